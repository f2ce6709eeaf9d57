// The dialogs the frame draws over every view: the confirmation a view asked for, the backup
// password prompt and the document viewer.
import { Suspense, lazy } from 'react';
import type { ToastType } from '../../core/events';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import type { SessionUser } from '../../core/views/sessionUser';
import type { StoreRow } from '../../stores/activeStore';
import { getCompanyEffectiveSettings } from '../../stores/companies';
import { BackupPasswordDialog } from './BackupPasswordDialog';
import type { ViewerState } from './documentViewer';
import type { ConfirmRequest } from './useConfirmRequest';
import type { PasswordAsk } from './useBackupHandlers';

const InvoiceViewerModal = lazy(() => import('../../billing/InvoiceViewerModal'));

export interface FrameModalsProps {
  confirm: ConfirmRequest | null;
  closeConfirm: () => void;
  passwordAsk: PasswordAsk | null;
  settlePassword: (password: string | null) => void;
  viewer: ViewerState | null;
  viewerDoc: Record<string, unknown> | null;
  closeViewer: () => void;
  onFulfillmentStatusChange: (doc: Record<string, unknown>, status: string) => void;
  storeSettings: StoreRow['settings'];
  activeCompanyId: string;
  activeStoreId: string | undefined;
  seller: Record<string, unknown>;
  currentUser: SessionUser;
  showToast: (message: string, type?: ToastType) => void;
}

export function FrameModals(p: FrameModalsProps) {
  const { confirm, passwordAsk, viewer, viewerDoc } = p;
  return (
    <>
      <ConfirmDialog
        open={confirm !== null}
        title={confirm?.title ?? ''}
        message={confirm?.message ?? ''}
        onConfirm={() => {
          confirm?.onConfirm();
          p.closeConfirm();
        }}
        onCancel={p.closeConfirm}
      />
      {passwordAsk ? <BackupPasswordDialog key={passwordAsk.mode} mode={passwordAsk.mode} onDone={p.settlePassword} /> : null}
      {viewer && viewerDoc ? (
        <Suspense fallback={null}>
          <InvoiceViewerModal
            invoice={viewerDoc} isOpen onClose={p.closeViewer} seller={getCompanyEffectiveSettings(p.storeSettings, viewerDoc.companyId ?? p.activeCompanyId, p.seller)}
            currentUser={p.currentUser} type={viewer.type} showToast={p.showToast} activeStoreId={p.activeStoreId} onFulfillmentStatusChange={p.onFulfillmentStatusChange}
          />
        </Suspense>
      ) : null}
    </>
  );
}
