// Hands a bill's PDF to WhatsApp: the phone build's share sheet, else the page's Web Share, else a
// download and the chat opened with the message. The desktop has no share sheet: it always ends in
// one of the later ways. Never fails; each way that fails is logged and the next is tried.
import { safeLocalStorage } from '../core/env/browserEnv';
import { t } from '../core/i18n';
import { invoke, isNativeShell } from '../core/platform';
import { openExternalUrl } from '../core/platform/openExternal';
import { chatLink } from '../core/platform/whatsappLinks';
import { emitToast } from '../core/toast';
import { fetchOwnerWhatsAppSettingsForStore } from './settingsService';
import { buildWhatsAppMessageForInvoice, fitWhatsAppPrefillText } from './shareMessage';
import './texts';
import { saveFileToDevice } from '../core/files/saveFile';

type Toast = (message: string, type: string) => void;
export interface PdfShareOptions {
  invoiceNo?: string; customerName?: string; customerPhone?: string; amount?: number; storeName?: string; storeId?: string; invoiceDate?: string; showToast?: Toast;
}

export const pdfShareFileName = (invoiceNo?: string) => `Invoice_${String(invoiceNo || 'bill').replace(/[^A-Za-z0-9._-]/g, '_')}.pdf`;
export const pdfSharePhone = (phone?: string) => {
  const d = String(phone ?? '').replace(/\D/g, '');
  return d.length === 10 ? `91${d}` : d;
};

/** The share data tried in order with the page's Web Share. */
export function webShareAttempts(file: File, invoiceNo: string | undefined, text: string): ShareData[] {
  const title = invoiceNo ? `Invoice ${invoiceNo}` : 'Invoice';
  const cut = text.length > 400 ? `${text.slice(0, 380)}…` : text;
  return [{ files: [file], title }, { files: [file] }, { files: [file], title, text: cut }, { files: [file], text: cut }, { files: [file], text }];
}

export async function sharePdfWithWhatsApp(pdf: Blob, o: PdfShareOptions = {}): Promise<'native' | 'web-share' | 'fallback'> {
  const toast: Toast = o.showToast ?? ((m, type) => emitToast(m, type as never));
  const store = o.storeId || safeLocalStorage()?.getItem('activeStoreId') || '';
  if (store) await fetchOwnerWhatsAppSettingsForStore(store).catch(() => undefined);
  const bill = { invoiceNo: o.invoiceNo, customerName: o.customerName || 'Customer', amount: o.amount ?? 0, storeName: o.storeName || 'Our Store', invoiceDate: o.invoiceDate };
  const text = fitWhatsAppPrefillText(bill, null, buildWhatsAppMessageForInvoice(bill, null, true));
  const name = pdfShareFileName(o.invoiceNo);
  const phone = pdfSharePhone(o.customerPhone);

  if (isNativeShell()) {
    try {
      const dir = await invoke<string>('plugin:path|resolve_directory', { directory: 'AppCache' });
      const path = `${dir.replace(/[\\/]+$/, '')}/share_${Date.now()}_${String(o.invoiceNo || 'bill').replace(/[^A-Za-z0-9._-]/g, '_')}.pdf`;
      await invoke('plugin:fs|write_file', { path, data: Array.from(new Uint8Array(await pdf.arrayBuffer())) });
      await invoke('plugin:share|share_file', { path, mime: 'application/pdf' });
      toast(t('sharing.pdfAttachedHint'), 'success');
      return 'native';
    } catch (e) {
      console.warn('[sharePdfWithWhatsApp] share sheet unavailable:', e);
    }
  }
  const nav = typeof navigator === 'undefined' ? undefined : navigator;
  if (nav && typeof nav.share === 'function' && typeof nav.canShare === 'function' && typeof File !== 'undefined') {
    const file = new File([pdf], name, { type: 'application/pdf' });
    for (const data of webShareAttempts(file, o.invoiceNo, text)) {
      if (!nav.canShare(data)) continue;
      try {
        await nav.share(data);
        toast(t('sharing.webShareHint'), 'success');
        return 'web-share';
      } catch (e) {
        if ((e as Error)?.name === 'AbortError') return 'web-share';
        console.warn('[sharePdfWithWhatsApp] web share failed:', e);
      }
    }
  }
  try {
    await saveFileToDevice(name, pdf, 'application/pdf', { openAfterSave: false });
  } catch (e) {
    console.warn('[sharePdfWithWhatsApp] download failed:', e);
  }
  toast(t('sharing.savedAttachHint'), 'info');
  if (phone) await openExternalUrl(chatLink(phone, text)).catch((e) => console.warn('[sharePdfWithWhatsApp] chat failed:', e));
  return 'fallback';
}
