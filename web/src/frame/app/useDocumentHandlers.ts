// The document handlers the views call: loading a saved bill or quote into the billing form,
// opening the viewers, statuses and estimate conversion. The form and the viewers live in the
// frame; the open viewer follows its stored row, so a status change shows at once.
import { useCallback, useMemo, useState } from 'react';
import { nextNumberFor } from '../../billing/billingServices';
import { createDocumentHandlers } from '../../billing/documentHandlers';
import { emitWindowEvent, type ToastType } from '../../core/events';
import type { AuditDetails } from '../../core/views/viewProps';
import type { SessionUser } from '../../core/views/sessionUser';
import type { ViewId } from '../../core/views/viewIds';
import type { StoreRow } from '../../stores/activeStore';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { shownViewerDoc, viewerTableOf, type ViewerState } from './documentViewer';
import type { useBillDraft } from './useBillDraft';

/** The viewer state comes first: the navigation closes the viewers on Back. */
export function useDocumentViewer() {
  const [viewer, setViewer] = useState<ViewerState | null>(null);
  const closeViewers = useCallback(() => {
    setViewer(null);
    emitWindowEvent('app-close-drawer');
  }, []);
  return { viewer, setViewer, closeViewers };
}

export interface DocumentHandlerInputs {
  currentUser: SessionUser;
  storeId: string | null;
  storeName: string | null;
  activeCompanyId: string;
  storeSettings: StoreRow['settings'];
  seller: Record<string, unknown>;
  draft: Pick<ReturnType<typeof useBillDraft>, 'setInvoiceDetails' | 'setItems' | 'setBuyer' | 'setBillingMode'>;
  nav: { setCurrentView: (view: ViewId) => void; pushStateForModal: (name: string) => void; closeModalStep: () => void };
  showToast: (message: string, type?: ToastType) => void;
  requestConfirm: (title: string, message: string, onConfirm: () => void) => void;
  logAction: (action: string, details?: AuditDetails) => void;
  viewer: ReturnType<typeof useDocumentViewer>;
}

export function useDocumentHandlers(i: DocumentHandlerInputs) {
  const { currentUser, storeId, storeName, activeCompanyId, storeSettings, seller, showToast, requestConfirm, logAction } = i;
  const { setInvoiceDetails, setItems, setBuyer, setBillingMode } = i.draft;
  const { setCurrentView, pushStateForModal, closeModalStep } = i.nav;
  const { viewer, setViewer } = i.viewer;
  const [autoConvertEstimateId, setAutoConvertEstimateId] = useState<string | null>(null);
  const documents = useMemo(() => createDocumentHandlers({
    currentUser: currentUser as never, storeId, storeName, activeCompanyId: activeCompanyId || 'default',
    settings: storeSettings as never, seller, setInvoiceDetails: setInvoiceDetails as never, setItems, setBuyer: setBuyer as never, setBillingMode,
    setCurrentView: setCurrentView as never, showToast, requestConfirm, logAction: logAction as never,
    getNextInvoiceNumber: nextNumberFor(storeSettings as never, seller), pushStateForModal,
    openViewer: (doc, type = 'invoice') => setViewer(doc ? { doc, type } : null),
  }), [currentUser, storeId, storeName, activeCompanyId, storeSettings, seller, setInvoiceDetails, setItems, setBuyer, setBillingMode, setCurrentView, pushStateForModal, showToast, requestConfirm, logAction, setViewer]);

  const viewerId = viewer?.doc.id ? String(viewer.doc.id) : '';
  const viewerTable = viewerTableOf(viewer);
  const viewerRow = useLiveQuery(async () => (viewerId ? (await localDb.tableOf(viewerTable).get(viewerId)) ?? null : null), [viewerId, viewerTable]);
  const viewerDoc = shownViewerDoc(viewer, viewerRow);
  const closeViewer = () => {
    setViewer(null);
    closeModalStep();
  };
  return { documents, autoConvertEstimateId, setAutoConvertEstimateId, viewerDoc, closeViewer };
}
