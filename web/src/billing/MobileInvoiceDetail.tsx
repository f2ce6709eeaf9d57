// The viewer on a phone: the number and title on top, the document below, and Print, PDF and
// Share as large buttons; Share opens the share dialog (links over WhatsApp, SMS and e-mail, the
// share sheet, the downloads). Failures show as a banner that goes after 8 seconds.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import type { FulfillmentFamily } from '../sales/invoiceRecord';
import type { ViewerTotals } from './invoiceHistory';
import { indianDate } from './documentFormat';
import { ViewerDocument } from './ViewerDocument';
import { shownTitle } from './viewerTitle';
import { documentPdfBytes, printDocument, saveDocumentPdf } from './viewerActions';
import { ShareModal } from '../sharing/ShareModal';
import { shareInvoiceViaEmail, shareInvoiceViaNativeSheet, shareInvoiceViaSms, shareInvoiceViaWhatsApp, type ShareResult } from '../sharing/InvoiceShareService';
import { sharePdfWithWhatsApp } from '../sharing/sharePdfWithWhatsApp';
import './documentTexts';
import './historyTexts';

type Obj = Record<string, unknown>;
export function MobileInvoiceDetail({ invoice, onClose, seller, title, totals, gstOn, showToast, draft, fulfillmentTrackingEnabled, fulfillmentType, canUpdateFulfillment, onFulfillmentStatusChange, storeId }: {
  invoice: Obj;
  onClose: () => void;
  seller: Obj;
  title: string;
  totals: ViewerTotals;
  gstOn: boolean;
  showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
  draft: boolean;
  fulfillmentTrackingEnabled: boolean;
  fulfillmentType: FulfillmentFamily;
  canUpdateFulfillment: boolean;
  onFulfillmentStatusChange: (doc: Obj, status: string) => void;
  storeId?: string;
}) {
  const { t } = useTranslation();
  const [banner, setBanner] = useState('');
  const [shareOpen, setShareOpen] = useState(false);
  const [pdfBusy, setPdfBusy] = useState(false);

  useEffect(() => {
    if (!banner) return;
    const timer = setTimeout(() => setBanner(''), 8000);
    return () => clearTimeout(timer);
  }, [banner]);
  const fail = (message: string) => setBanner((b) => (b === message ? b : message));

  const print = () => {
    if (draft) return showToast(t('docMsg.draftNoPrint'), 'error');
    try {
      printDocument();
    } catch (error) {
      fail(error instanceof Error && error.message ? error.message : t('docMsg.printFailedHint'));
    }
  };
  const pdf = async () => {
    if (draft) return showToast(t('docMsg.draftNoExport'), 'error');
    setPdfBusy(true);
    try {
      await saveDocumentPdf(invoice, seller, title, totals, gstOn);
    } catch (error) {
      console.warn('[MobileInvoiceDetail] PDF failed:', error);
      fail(t('docMsg.savePdfFailed'));
    } finally {
      setPdfBusy(false);
    }
  };
  const doShare = () => {
    if (draft) return showToast(t('docMsg.draftNoShare'), 'error');
    setShareOpen(true);
  };
  const shareInput = { invoice, seller, storeId: storeId ?? invoice.storeId, showToast };
  const outcome = (r: ShareResult) => {
    if (!r.success) fail(r.error || t('sharing.shareFailed'));
    return r;
  };
  const pdfAndShare = async () => {
    const bytes = await documentPdfBytes(invoice, seller, title, totals, gstOn);
    await sharePdfWithWhatsApp(new Blob([bytes], { type: 'application/pdf' }), {
      invoiceNo: String(invoice.invoiceNo ?? ''), customerName: String(invoice.customerName ?? ''), customerPhone: String(invoice.customerPhone ?? ''),
      amount: totals.total, storeName: String(seller.name ?? ''), storeId: String(shareInput.storeId ?? ''), showToast: (m, type) => showToast(m, type as never),
    });
  };
  const big = 'flex-1 rounded-lg py-3 text-base font-semibold disabled:opacity-50';

  return (
    <div role="dialog" aria-modal="true" aria-label={shownTitle(title)} className="fixed inset-0 z-50 flex flex-col bg-white print:static">
      <header className="flex items-center justify-between gap-2 border-b px-3 py-2 print:hidden">
        <div>
          <div className="flex items-center gap-2">
            <h2 className="font-mono text-lg font-bold">#{String(invoice.invoiceNo ?? '').trim()}</h2>
            <span className="rounded bg-indigo-100 px-1.5 text-xs font-bold text-indigo-800">{shownTitle(title)}</span>
          </div>
          <p className="text-xs text-gray-600">{indianDate(invoice.date)} · {String(invoice.paymentMethod || 'Cash')}</p>
        </div>
        <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('docs.close')}</button>
      </header>
      {fulfillmentTrackingEnabled && (
        <div className="border-b px-3 py-2 print:hidden">
          <FulfillmentStatusSelector type={fulfillmentType} document={invoice} variant="compact" disabled={!canUpdateFulfillment} onChange={(s) => onFulfillmentStatusChange(invoice, s)} />
        </div>
      )}
      {banner && (
        <div role="alert" className="flex items-center justify-between bg-red-50 px-3 py-2 text-sm text-red-800 print:hidden">
          <span>{banner}</span>
          <button type="button" aria-label={t('docs.dismiss')} className="px-2" onClick={() => setBanner('')}>×</button>
        </div>
      )}
      <div className="flex-1 overflow-auto p-3">
        <ViewerDocument invoice={invoice} seller={seller} title={title} heading={shownTitle(title)} totals={totals} gstOn={gstOn} />
      </div>
      {!draft && (
        <footer className="flex gap-2 border-t p-3 print:hidden">
          <button type="button" className={`${big} bg-indigo-600 text-white`} onClick={print}>{t('docs.print')}</button>
          <button type="button" className={`${big} border`} disabled={pdfBusy} onClick={() => void pdf()}>{pdfBusy ? 'PDF...' : t('docs.pdf')}</button>
          <button type="button" className={`${big} bg-green-600 text-white`} onClick={doShare}>{t('docs.share')}</button>
        </footer>
      )}
      <ShareModal
        isOpen={shareOpen} onClose={() => setShareOpen(false)}
        customerName={String(invoice.customerName ?? '')} customerPhone={String(invoice.customerPhone ?? '')} customerEmail={String(invoice.customerEmail ?? '')}
        onNativeOnlineShare={async () => outcome(await shareInvoiceViaNativeSheet(shareInput))}
        onOnlineShare={async () => outcome(await shareInvoiceViaWhatsApp(shareInput))}
        onSmsOnlineShare={async () => outcome(await shareInvoiceViaSms(shareInput))}
        onEmailOnlineShare={async () => outcome(await shareInvoiceViaEmail(shareInput))}
        onDownloadOnly={() => pdf()}
        onDownloadShare={() => pdfAndShare()}
      />
    </div>
  );
}
