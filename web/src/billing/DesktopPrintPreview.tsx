// The desktop shell's print preview: the document as it will print, with print, WhatsApp and
// e-mail beside it.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { PrintError } from '../printing/printError';
import type { ViewerTotals } from './invoiceHistory';
import { TemplatedDocument } from '../templates/TemplatedDocument';
import { documentShareText, hasValidSharePhone } from './viewerShare';
import { openDocumentInWhatsApp, printDocument } from './viewerActions';
import './documentTexts';
import './texts';
import './historyTexts';

type Obj = Record<string, unknown>;

export function DesktopPrintPreview({ isOpen, onClose, invoice, seller, title, totals, gstOn: _gstOn, showToast, activeStoreId }: {
  isOpen: boolean;
  onClose: () => void;
  invoice: Obj;
  seller: Obj;
  title: string;
  totals: ViewerTotals;
  gstOn: boolean;
  showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
  activeStoreId?: string;
}) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState<'' | 'print' | 'whatsapp' | 'email'>('');
  if (!isOpen) return null;
  const storeId = activeStoreId || String(invoice.storeId ?? '');
  const phoneOk = hasValidSharePhone(invoice.customerPhone);
  const email = String(invoice.customerEmail ?? '').trim();

  const whatsapp = () => {
    if (!phoneOk) return showToast(t('docMsg.phoneForShare'), 'error');
    if (!storeId) return showToast(t('docMsg.noStoreUpload'), 'error');
    setBusy('whatsapp');
    try {
      if (!openDocumentInWhatsApp(invoice, seller, title, totals.total)) showToast(t('docMsg.whatsAppShareFailed'), 'error');
    } finally {
      setBusy('');
    }
  };
  const mail = () => {
    if (!email) return showToast(t('docMsg.emailForShare'), 'error');
    if (!storeId) return showToast(t('docMsg.noStore'), 'error');
    setBusy('email');
    try {
      const subject = `${title} #${String(invoice.invoiceNo ?? '').trim()}`;
      window.location.href = `mailto:${encodeURIComponent(email)}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(documentShareText(invoice, seller, title, totals.total))}`;
    } catch (error) {
      console.warn('[Preview] Email failed:', error);
      showToast(t('docMsg.emailFailed'), 'error');
    } finally {
      setBusy('');
    }
  };
  const print = async () => {
    setBusy('print');
    try {
      // let the button show its state before the print dialog takes the page
      await new Promise((r) => setTimeout(r, 0));
      printDocument();
    } catch (error) {
      const message = error instanceof Error ? error.message : '';
      showToast(error instanceof PrintError ? message : t('docMsg.printFailed', { message: message || t('docMsg.printerSilent') }), 'error');
    } finally {
      setBusy('');
    }
  };

  const btn = 'rounded border px-3 py-1 font-semibold disabled:opacity-50';
  return (
    <div role="dialog" aria-modal="true" aria-label={t('billing.printPreviewOf', { title })} className="fixed inset-0 z-[60] flex items-center justify-center bg-black/50 print:static print:bg-white">
      <div className="flex max-h-[94vh] w-[52rem] flex-col overflow-hidden rounded-lg bg-gray-100 shadow-2xl print:shadow-none">
        <div className="flex items-center justify-between gap-2 border-b bg-white px-4 py-2 print:hidden">
          <div>
            <h2 className="font-bold">{t('billing.printPreviewOf', { title })}</h2>
            <p className="text-sm text-gray-600">{String(invoice.invoiceNo ?? '').trim()} · {formatCurrency(totals.total)}</p>
          </div>
          <div className="flex gap-2">
            <button type="button" className={`${btn} border-green-600 text-green-700`} disabled={busy !== '' || !phoneOk} onClick={whatsapp}>{t('docs.whatsapp')}</button>
            <button type="button" className={btn} disabled={busy !== '' || !email} onClick={mail}>{t('docs.email')}</button>
            <button type="button" className={`${btn} bg-indigo-600 text-white`} disabled={busy !== ''} onClick={() => void print()}>{busy === 'print' ? t('docs.openingPrint') : t('docs.print')}</button>
            <button type="button" className={btn} onClick={onClose}>{t('docs.close')}</button>
          </div>
        </div>
        <div className="overflow-auto p-4">
          <TemplatedDocument invoice={invoice} seller={seller} title={title} />
        </div>
      </div>
    </div>
  );
}
