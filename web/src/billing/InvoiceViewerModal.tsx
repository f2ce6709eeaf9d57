// The viewer of one saved bill, quote or estimate: the document as printed, its job status and
// its actions (print, PDF, WhatsApp). Phones get MobileInvoiceDetail; the desktop shell prints
// through its preview.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isDesktopShell } from '../core/utils';
import { checkUserPermission, isOwnerRole } from '../auth/permissions';
import { DesktopPrintPreview } from './DesktopPrintPreview';
import { getFulfillmentType, isStatusTrackingEnabled } from './fulfillment';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import { documentTitle, restockPhoneLines, viewerTotals } from './invoiceHistory';
import { MobileInvoiceDetail } from './MobileInvoiceDetail';
import { ViewerDocument } from './ViewerDocument';
import { shownTitle } from './viewerTitle';
import { isNarrowScreen, printDocument, saveDocumentPdf } from './viewerActions';
import { documentShareText } from './viewerShare';
import { ShareChannelDialog } from '../sharing/ShareChannelDialog';
import { shareInvoiceViaEmail, shareInvoiceViaSms, shareInvoiceViaWhatsApp } from '../sharing/InvoiceShareService';
import './documentTexts';
import './historyTexts';

type Obj = Record<string, unknown>;
type Toast = (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;

export default function InvoiceViewerModal({ invoice, isOpen, onClose, seller, currentUser, onFulfillmentStatusChange, showToast, type = 'invoice', activeStoreId }: {
  invoice: Obj | null;
  isOpen: boolean;
  onClose: () => void;
  seller: Obj;
  currentUser: { role?: string | null; permissions?: unknown };
  onFulfillmentStatusChange: (doc: Obj, status: string) => void;
  showToast: Toast;
  type?: 'invoice' | 'quote';
  activeStoreId?: string;
}) {
  const { t } = useTranslation();
  const [pdfBusy, setPdfBusy] = useState(false);
  const [preview, setPreview] = useState(false);
  const [sharing, setSharing] = useState(false);
  if (!isOpen || !invoice) return null;
  const gstOn = seller.isGSTEnabled === true;
  const draft = invoice.documentStatus === 'draft';
  const title = draft ? t('docMsg.draftTitle') : documentTitle(type === 'quote' ? { ...invoice, type: 'quotation' } : invoice, gstOn);
  const totals = viewerTotals(invoice, gstOn);
  const user = currentUser as never;
  const mayChange = isOwnerRole(currentUser.role) || ['invoicesEdit', 'invoicesCreate', 'serviceInvoicesCreate', 'quotesEdit'].some((k) => checkUserPermission(user, k));
  const tracking = isStatusTrackingEnabled(seller as never) && !draft;

  const print = () => {
    if (draft) return showToast(t('docMsg.draftNoPrint'), 'error');
    if (isDesktopShell() && !isNarrowScreen()) return setPreview(true);
    try {
      printDocument();
    } catch (error) {
      console.warn('[Viewer] Print failed:', error);
    }
  };
  const pdf = async () => {
    if (draft) return showToast(t('docMsg.draftNoExport'), 'error');
    setPdfBusy(true);
    try {
      await saveDocumentPdf(invoice, seller, title, totals, gstOn);
      showToast(t('docMsg.pdfDownloaded'), 'success');
    } catch (error) {
      console.warn('[Viewer] PDF failed:', error);
      showToast(t('docMsg.pdfFailed'), 'error');
    } finally {
      setPdfBusy(false);
    }
  };
  const whatsapp = () => {
    if (draft) return showToast(t('docMsg.draftNoShare'), 'error');
    setSharing(true);
  };
  const shareInput = { invoice, seller, storeId: activeStoreId ?? invoice.storeId, showToast };
  const shareFailed = (r: { success?: boolean; error?: string }) => {
    if (!r.success) showToast(r.error || t('docMsg.shareFailedShort'), 'error');
    return r;
  };

  if (isNarrowScreen() && invoice.docType === 'restock') {
    return (
      <div role="dialog" aria-modal="true" aria-label={t('docMsg.restockRequest')} className="fixed inset-0 z-50 overflow-auto bg-white p-4 text-sm">
        <div className="mb-3 flex items-start justify-between gap-2">
          <div>
            <h2 className="text-lg font-bold">{t('docMsg.restockRequest')}</h2>
            <p><span className="rounded bg-amber-100 px-1 text-xs font-bold text-amber-800">{t('docMsg.restockBadge')}</span> <span className="font-mono">{String(invoice.invoiceNo ?? '')}</span></p>
          </div>
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('docs.close')}</button>
        </div>
        <ul className="divide-y">
          {restockPhoneLines(invoice).map((l, i) => (
            <li key={i} className="py-2">
              <p className="font-semibold">{l.description}</p>
              <p className="flex gap-3 text-xs text-gray-600"><span>Vendor: {l.vendor}</span><span>Qty: {l.qty}</span><span>Stock: {l.stock}</span></p>
            </li>
          ))}
        </ul>
      </div>
    );
  }
  if (isNarrowScreen()) {
    return (
      <MobileInvoiceDetail
        invoice={invoice} onClose={onClose} seller={seller} title={title} totals={totals} gstOn={gstOn} showToast={showToast} draft={draft}
        fulfillmentTrackingEnabled={tracking} fulfillmentType={getFulfillmentType(invoice)} canUpdateFulfillment={mayChange} onFulfillmentStatusChange={onFulfillmentStatusChange}
        storeId={activeStoreId}
      />
    );
  }
  return (
    <>
      <div role="dialog" aria-modal="true" aria-label={shownTitle(title)} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 print:static print:bg-white">
        <div className="max-h-[92vh] w-[44rem] overflow-auto rounded-lg bg-white p-5 shadow-xl print:shadow-none">
          <div className="mb-3 flex items-start justify-between gap-2 print:hidden">
            <div className="flex gap-2">
              {!draft && (
                <>
                  <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white" onClick={print}>{t('docs.print')}</button>
                  <button type="button" className="rounded border px-3 py-1" disabled={pdfBusy} onClick={() => void pdf()}>{pdfBusy ? t('docs.generating') : t('docs.pdf')}</button>
                  <button type="button" className="rounded border border-green-600 px-3 py-1 text-green-700" onClick={whatsapp}>{t('docs.whatsapp')}</button>
                </>
              )}
            </div>
            <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('docs.close')}</button>
          </div>
          <ViewerDocument invoice={invoice} seller={seller} title={title} heading={shownTitle(title)} totals={totals} gstOn={gstOn} />
          {tracking && (
            <div className="mt-3 print:hidden">
              <FulfillmentStatusSelector type={getFulfillmentType(invoice)} document={invoice} disabled={!mayChange} onChange={(s) => onFulfillmentStatusChange(invoice, s)} />
            </div>
          )}
        </div>
      </div>
      <ShareChannelDialog
        isOpen={sharing} onClose={() => setSharing(false)} customerEmail={String(invoice.customerEmail ?? '')}
        data={{ phone: String(invoice.customerPhone ?? ''), customerName: String(invoice.customerName ?? ''), message: documentShareText(invoice, seller, title, totals.total) }}
        onAutoShare={async () => shareFailed(await shareInvoiceViaWhatsApp(shareInput))}
        onSmsPdfShare={async () => shareFailed(await shareInvoiceViaSms(shareInput))}
        onEmailPdfShare={async () => shareFailed(await shareInvoiceViaEmail(shareInput))}
        onSavePdf={() => pdf()}
      />
      {preview && (
        <DesktopPrintPreview isOpen onClose={() => setPreview(false)} invoice={invoice} seller={seller} title={title} totals={totals} gstOn={gstOn} showToast={showToast} activeStoreId={activeStoreId} />
      )}
    </>
  );
}
