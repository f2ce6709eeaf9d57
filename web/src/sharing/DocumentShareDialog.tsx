// The share dialog for documents that are not sales bills (a purchase bill, a supplier statement):
// the PDF uploaded once for a link sent with the shop's message over WhatsApp, SMS or e-mail or the
// share sheet, the file itself through the share sheet, or the file saved.
import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { saveFileToDevice } from '../core/files/saveFile';
import { openExternalUrl } from '../core/platform/openExternal';
import type { DocumentShareRequest } from '../core/views/frameServices';
import type { ToastType } from '../core/toast';
import { uploadInvoicePdfForShare } from './InvoiceShareService';
import { formatWhatsAppMessage, generateMailtoLink, generateSmsLink, generateWhatsAppLink, getWhatsAppSettings } from './settingsService';
import { sharePdfWithWhatsApp } from './sharePdfWithWhatsApp';
import { ShareModal } from './ShareModal';
import './documentShareTexts';

type Channel = 'wa' | 'sms' | 'email';
const LOG = '[DocumentShare]';
const NO_LINK = 'Upload failed - no link generated';

/** The message around a document's link, from the shop's share template. */
export async function documentShareText(r: DocumentShareRequest, link: string): Promise<string> {
  const s = await getWhatsAppSettings(r.storeId);
  return formatWhatsAppMessage(s.messageTemplate, {
    customerName: r.partyName, invoiceNo: r.documentNo, amount: (Number(r.amount) || 0).toFixed(2), date: r.date, link, storeName: r.storeName || 'Our Store',
  }, s.customLinks);
}

export function DocumentShareDialog({ request: r, onClose, showToast }: { request: DocumentShareRequest; onClose(): void; showToast(message: string, type?: ToastType): void }) {
  const { t } = useTranslation();
  const toast = (message: string, kind?: string) => showToast(message, kind as ToastType);
  const pdf = useRef<Promise<Blob> | null>(null);
  const hosted = useRef<Promise<string> | null>(null);
  const makePdf = () => (pdf.current ??= r.makePdf().catch((e) => ((pdf.current = null), Promise.reject(e))));
  // one upload per dialog, however many channels are tried
  const link = () => (hosted.current ??= makePdf().then((blob) => uploadInvoicePdfForShare(blob, r.fileName, r.storeId)).then(({ publicUrl }) => {
    if (!publicUrl) throw new Error(NO_LINK);
    return publicUrl;
  }).catch((e) => ((hosted.current = null), Promise.reject(e))));

  const online = (channel: Channel) => async () => {
    showToast(t('docShare.generating'), 'info');
    try {
      const url = await link();
      const text = await documentShareText(r, url);
      const href = channel === 'wa' ? generateWhatsAppLink(r.phone, text) : channel === 'sms' ? generateSmsLink(r.phone, text) : generateMailtoLink(r.email ?? '', r.emailSubject, text);
      if (!(await openExternalUrl(href))) {
        showToast(t(`docShare.${channel}NotOpened`), 'error');
        return { cancelled: true };
      }
      showToast(t(`docShare.${channel}Opened`), 'success');
      return { success: true };
    } catch (error) {
      console.warn(LOG, `${channel} share failed:`, error);
      showToast(error instanceof Error && error.message === NO_LINK ? t('docShare.noLink') : t(`docShare.${channel}Failed`), 'error');
      return { cancelled: true };
    }
  };
  const sheet = async () => {
    showToast(t('docShare.preparing'), 'info');
    try {
      const url = await link();
      await navigator.share({ title: r.title, text: await documentShareText(r, url), url });
      return { success: true };
    } catch (error) {
      if ((error as Error)?.name === 'AbortError') return { cancelled: true };
      console.warn(LOG, 'share sheet failed:', error);
      showToast(t('docShare.shareFailed'), 'error');
      return { cancelled: true };
    }
  };
  const shareFile = async () => {
    showToast(t('docShare.generatingPdf'), 'info');
    try {
      await sharePdfWithWhatsApp(await makePdf(), { invoiceNo: r.documentNo, customerName: r.partyName, customerPhone: r.phone, amount: r.amount, storeName: r.storeName, storeId: r.storeId, invoiceDate: r.date, showToast: toast });
      return { success: true };
    } catch (error) {
      console.warn(LOG, 'file share failed:', error);
      showToast(t('docShare.pdfShareFailed'), 'error');
      return { cancelled: true };
    }
  };
  const download = async () => {
    try {
      await saveFileToDevice(r.fileName, await makePdf(), 'application/pdf', { showToast: toast });
      return { success: true };
    } catch (error) {
      console.warn(LOG, 'download failed:', error);
      showToast(t('docShare.downloadFailed'), 'error');
      return { cancelled: true };
    }
  };

  return (
    <ShareModal isOpen onClose={onClose} title={r.heading} customerName={r.partyName} customerPhone={r.phone} customerEmail={r.email}
      onOnlineShare={online('wa')} onSmsOnlineShare={online('sms')} onEmailOnlineShare={online('email')} onNativeOnlineShare={sheet}
      onDownloadShare={shareFile} onDownloadOnly={download} />
  );
}
