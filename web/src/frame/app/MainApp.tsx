// The signed-in application: starts the background services, holds what several views share,
// and draws the desktop or phone frame around the current view. The concerns live in the hooks
// beside this file; here they are put together in the order they start.
import { useCallback, useState } from 'react';
import { createPortal } from 'react-dom';
import { useStoreContext } from '../../stores/StoreContext';
import { isMultiCompanyStore } from '../../stores/companies';
import type { ToastType } from '../../core/events';
import { emitToast } from '../../core/toast';
import { CompanyAccessRestrictedScreen } from '../components/CompanyAccessRestrictedScreen';
import { DesktopLayout } from '../layout/DesktopLayout';
import { MobileLayout } from '../layout/MobileLayout';
import { RotateDeviceOverlay } from '../layout/RotateDeviceOverlay';
import { ScreenSlot, createScreenHost } from '../layout/ScreenSlot';
import { useIsPhone, useOnlineStatus } from '../../core/ui/useMedia';
import { ViewOutlet } from '../views/ViewOutlet';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { FrameAuthUser } from '../../auth/frameAuth';
import { FrameModals } from './FrameModals';
import { useAuditLog } from './useAuditLog';
import { useBackgroundServices } from './useBackgroundServices';
import { useBackupHandlers } from './useBackupHandlers';
import { useBackupReminder } from './useBackupReminder';
import { useBillDraft } from './useBillDraft';
import { useConfirmRequest } from './useConfirmRequest';
import { useDocumentHandlers, useDocumentViewer } from './useDocumentHandlers';
import { useFeatureEvents } from './useFeatureEvents';
import { useFrameUsers } from './useFrameUsers';
import { useNightlyRestockCheck } from './useNightlyRestockCheck';
import { useQueuedShares } from './useQueuedShares';
import { useReloadGuard } from './useReloadGuard';
import { useScheduledJobs } from './useScheduledJobs';
import { useSellerSettingsSync, useSellerStore } from './useSellerSettings';
import { useSessionUser } from './useSessionUser';
import { useStaffNotices } from './useStaffNotices';
import { useSupportUnread } from './useSupportUnread';
import { BusinessSetupDialog } from '../../settings/BusinessSetupDialog';
import { useFirstCloudPull, useInstantSyncListener, usePeriodicSyncTrigger, useStoreSync } from './useSyncTriggers';
import { useViewNavigation } from './useViewNavigation';
import './texts';
import { GlobalPrintStyles } from '../../templates/GlobalPrintStyles';
import { useCompanyTemplatesScope } from '../../templates/companyTemplates';
import { AssistantLauncher, AssistantRoom } from '../../support/AssistantLauncher';
import { useAssistantOwnerEmail } from '../../support/assistantOwner';

export interface MainAppProps {
  initialUser: FrameAuthUser;
  initialRole: string;
}

export function MainApp({ initialUser, initialRole }: MainAppProps) {
  const store = useStoreContext();
  const isPhone = useIsPhone();
  const online = useOnlineStatus();
  const { auth, role, isOwner, currentUser, subject } = useSessionUser(initialUser, initialRole);

  // document viewers are owned by their feature; the frame only closes them on Back
  const viewerState = useDocumentViewer();
  const nav = useViewNavigation(subject, isPhone, viewerState.closeViewers);

  // ---- shared state
  const { sellerStore, seller } = useSellerStore();
  const { users, setExtraUsers } = useFrameUsers();
  const { auditLogs, setAuditLogs, logAction } = useAuditLog(currentUser, auth);
  const { confirm, requestConfirm, closeConfirm } = useConfirmRequest();
  const draft = useBillDraft();
  const showToast = useCallback((message: string, type: ToastType = 'success') => emitToast(message, type), []);
  const { backup, passwordAsk, settlePassword } = useBackupHandlers(
    { currentUser, isOwner, seller, invoiceDetails: draft.invoiceDetails, users, setSeller: sellerStore.set, logAction },
    { auth, showToast, requestConfirm, setUsers: setExtraUsers, setAuditLogs },
  );

  // ---- services, settings and background work
  useBackgroundServices(initialRole);
  const storeSettings = store.activeStore?.settings ?? null;
  useSellerSettingsSync(sellerStore, storeSettings, store.activeCompanyId);
  // The active company's print settings and printers, for every screen that prints.
  useCompanyTemplatesScope(store.activeStore, store.activeCompanyId);
  const { settingsTab } = useFeatureEvents();
  useReloadGuard();
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  usePeriodicSyncTrigger(storeId, currentUser, isOwner);
  useInstantSyncListener(storeId);
  useBackupReminder(storeId, currentUser, isOwner);
  useScheduledJobs(storeId, currentUser, isOwner);
  useNightlyRestockCheck(storeId, currentUser, isOwner);
  const view = nav.view;
  const { supportUnread, setSupportUnread } = useSupportUnread(isOwner, view, currentUser.email);
  useStaffNotices(isOwner, currentUser.id);
  useQueuedShares();
  useFirstCloudPull(currentUser);
  useStoreSync(storeId, currentUser.id);
  // the assistant button stays off the support view, the diagnostics tab and the till, whose
  // cart column runs down the right edge to its Checkout button
  const assistantShown = (isOwner || String(role ?? '').trim().toLowerCase() === 'staff') && view !== 'support' && settingsTab !== 'debug' && view !== 'touchpos';
  const assistantEmail = useAssistantOwnerEmail({ isOwner, email: currentUser.email, storeId, online }, assistantShown);

  // ---- document handlers: the form and the viewers live here, the views call these
  const { documents, autoConvertEstimateId, setAutoConvertEstimateId, viewerDoc, closeViewer } = useDocumentHandlers({
    currentUser, storeId, storeName: (store.activeStore?.name as string | undefined) ?? null, activeCompanyId: store.activeCompanyId,
    storeSettings, seller, draft, nav, showToast, requestConfirm, logAction, viewer: viewerState,
  });

  // ---- drawing
  const viewProps: FrameViewProps = {
    viewId: view,
    isMobile: isPhone,
    currentUser,
    perms: currentUser.permissions,
    users,
    setUsers: setExtraUsers,
    seller,
    setSeller: sellerStore.set,
    showToast,
    requestConfirm,
    setCurrentView: nav.setCurrentView,
    logAction,
    pushStateForModal: nav.pushStateForModal,
    handlers: {
      invoiceDetails: draft.invoiceDetails,
      setInvoiceDetails: draft.setInvoiceDetails,
      items: draft.items,
      setItems: draft.setItems,
      buyer: draft.buyer,
      setBuyer: draft.setBuyer,
      billingMode: draft.billingMode,
      setBillingMode: draft.setBillingMode,
      quotes: draft.quotes,
      auditLogs,
      setAuditLogs,
      settingsTab,
      supportUnread,
      onSupportUnreadChange: setSupportUnread,
      activeCompanyId: store.activeCompanyId,
      ...documents,
      autoConvertEstimateId,
      setAutoConvertEstimateId,
      onAutoConvertHandled: () => setAutoConvertEstimateId(null),
      onBackup: backup.onBackup,
      onRestore: backup.onRestore,
      onReset: backup.onReset,
    },
  };

  // the screen keeps its place in this tree whichever frame shows it
  const [screenHost] = useState(createScreenHost);
  const restricted = !isOwner && isMultiCompanyStore(storeSettings) && store.companies.length === 0 && !store.loading;
  const layoutProps = {
    view,
    setView: nav.setCurrentView,
    subject,
    user: currentUser,
    companies: store.companies,
    activeCompanyId: store.activeCompanyId,
    storeId,
    storeSettings,
    switchCompany: store.switchCompany,
    syncingQueue: null,
    online,
    onLogout: async () => {
      await auth.logout({ uploadFirst: true });
    },
    onBack: nav.goBack,
    pushDrawer: nav.pushStateForDrawer,
    children: <ScreenSlot host={screenHost} />,
  };

  return (
    <div data-kestrova-main="1" data-printing-invoice={viewerState.viewer ? 'true' : undefined}>
      <GlobalPrintStyles />
      <FrameModals
        confirm={confirm} closeConfirm={closeConfirm} passwordAsk={passwordAsk} settlePassword={settlePassword}
        viewer={viewerState.viewer} viewerDoc={viewerDoc} closeViewer={closeViewer} onFulfillmentStatusChange={(doc, status) => void documents.onFulfillmentStatusChange(doc, status)}
        storeSettings={storeSettings} activeCompanyId={store.activeCompanyId} activeStoreId={store.activeStore?.id ?? undefined} seller={seller}
        currentUser={currentUser} showToast={showToast}
      />
      {isPhone ? <RotateDeviceOverlay /> : null}
      <AssistantLauncher shown={assistantShown} phone={isPhone} email={assistantEmail} userName={currentUser.name}
        storeName={String(store.activeStore?.name ?? '')} onOpenSupport={() => nav.setCurrentView('support')} showToast={showToast} />
      {isOwner ? <BusinessSetupDialog currentUser={currentUser} seller={seller} setSeller={sellerStore.set} showToast={showToast} /> : null}
      {restricted ? (
        <CompanyAccessRestrictedScreen user={currentUser as never} storeName={store.activeStore?.name as string | undefined} onLogout={() => void auth.logout()} />
      ) : isPhone ? (
        <MobileLayout {...layoutProps} />
      ) : (
        <DesktopLayout {...layoutProps} />
      )}
      {restricted ? null : createPortal(
        <>
          <ViewOutlet key={view === 'settings' ? `${storeId}::${store.activeCompanyId}` : view} {...viewProps} />
          {assistantShown ? <AssistantRoom /> : null}
        </>,
        screenHost,
      )}
    </div>
  );
}
