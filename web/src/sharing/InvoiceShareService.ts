// Sends a bill to the customer: its PDF made and uploaded for a 3-day link (reused while it lives),
// the shop's message around it, and WhatsApp, an SMS draft, an e-mail draft or the share sheet
// opened with it. A second share of one bill within 90 s is refused; an upload that fails leaves a
// text-only message. No share throws to its caller.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form bill rows */
import { refreshSupabaseSessionCoalesced, getSessionSafe } from '../backend/supabaseClient';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { t } from '../core/i18n';
import { openExternalUrl } from '../core/platform/openExternal';
import { emitToast } from '../core/toast';
import { isReturnOrExchangeInvoice } from '../sales/invoiceRecord';
import { localDb } from '../sync/localDb';
import { getInvoiceTemplateCacheKey } from '../templates/settings';
import { documentTemplates } from '../templates/companyTemplates';
import { uploadInvoicePdfToHost } from './hostClient';
import { persistInvoicePdfUrl } from './pdfUrl';
import { generateSharePDF, pickInvoiceFieldsForPdfShare, type ShareProgress } from './sharePdf';
import { buildWhatsAppMessageForInvoice, couponTicket, fitWhatsAppPrefillText, linkForm, shareInvoiceNo, textOnlyForm, type Voucher } from './shareMessage';
import {
  fetchOwnerWhatsAppSettingsForStore, formatWhatsAppMessage, generateMailtoLink, generateSmsLink, generateWhatsAppLink, getWhatsAppSettings,
  recordInvoiceShare, uploadInvoiceForSharing,
} from './settingsService';
import './texts';

type Obj = Record<string, any>;
type Toast = (message: string, type: string) => void;
const LOG = '[InvoiceShareService]';

export { buildWhatsAppMessageForInvoice, fitWhatsAppPrefillText, pickInvoiceFieldsForPdfShare };
export { generateSharePDF, printInvoice, downloadInvoicePDF, mapInvoiceLineForPdfPayload } from './sharePdf';
export { persistInvoicePdfUrl };

// ---- device link cache

export const LINK_TTL_MS = 259_200_000;
const PLACEHOLDER_NUMBERS = new Set(['', 'temp', 'draft', 'pending', 'new', 'none', 'n/a']);
export const isRealInvoiceNo = (no: unknown) => !PLACEHOLDER_NUMBERS.has(String(no ?? '').trim().toLowerCase());
export const usableShareLink = (u: unknown) => typeof u === 'string' && /^https?:\/\//i.test(u) && !u.includes('sign.php') && !u.includes('customer-signature');

export function deviceCacheKey(storeId: string, invoiceId: string, templateKey: string): string {
  return `kestrova_inv_share_v4:${[storeId, invoiceId, templateKey].join('|')}`;
}
const legacyKey = (storeId: string, invoiceId: string, no: string) => `kestrova_inv_share_v3:${[storeId, invoiceId || '_', no].join('|')}`;

export function readDeviceLink(storage: Storage | null, storeId: string, invoiceId: string, no: string, templateKey: string, now = Date.now()): string | null {
  if (!storage || !storeId || !invoiceId || !isRealInvoiceNo(no)) return null;
  const keys = templateKey ? [deviceCacheKey(storeId, invoiceId, templateKey)] : [legacyKey(storeId, invoiceId, no)];
  for (const key of keys) {
    try {
      const entry = JSON.parse(storage.getItem(key) ?? 'null');
      if (!entry) continue;
      if (typeof entry.exp !== 'number' || entry.exp <= now || !usableShareLink(entry.u)) {
        storage.removeItem(key);
        continue;
      }
      return entry.u;
    } catch {
      storage.removeItem(key);
    }
  }
  return null;
}

export function writeDeviceLink(storage: Storage | null, storeId: string, invoiceId: string, no: string, templateKey: string, link: string, now = Date.now()): void {
  if (!storage || !storeId || !invoiceId || !isRealInvoiceNo(no) || !usableShareLink(link)) return;
  try {
    storage.setItem(deviceCacheKey(storeId, invoiceId, templateKey), JSON.stringify({ u: link, exp: now + LINK_TTL_MS }));
  } catch {
    /* full storage: the next share uploads again */
  }
}

function dropDeviceLinks(storage: Storage | null, storeId: string, invoiceId: string): void {
  if (!storage) return;
  const prefixes = [`kestrova_inv_share_v4:${storeId}|${invoiceId}|`, `kestrova_inv_share_v3:${storeId}|${invoiceId || '_'}|`];
  for (let i = storage.length - 1; i >= 0; i--) {
    const k = storage.key(i);
    if (k && prefixes.some((p) => k.startsWith(p))) storage.removeItem(k);
  }
}

// ---- memory cache and share guard

const memoryLinks = new Map<string, { url: string; exp: number }>();
const MEMORY_TTL_MS = 4 * 60_000;
const memoryKey = (store: string, company: string, no: string, phone: string, templateKey: string) =>
  [store, company || 'default', no, String(phone ?? '').replace(/\D/g, '').slice(-10), templateKey].join('|');

export function cacheInvoiceSharePublicUrl(storeId: string, invoiceNo: string, phone: string, url: string, companyId = 'default'): void {
  if (!usableShareLink(url)) return;
  memoryLinks.set(memoryKey(storeId, companyId, invoiceNo, phone, ''), { url, exp: Date.now() + MEMORY_TTL_MS });
}
export function clearInvoiceSharePdfCache(): void {
  memoryLinks.clear();
}

export const SHARE_GUARD_MS = 90_000;
const guard = new Map<string, number>();
const guardKey = (store: string, company: string, no: string, phone: string) => [store, company || 'default', no, phone].join('_');

/** True when the share may start (and marks it running); false for a repeat within 90 s. */
export function takeShareGuard(key: string, now = Date.now()): boolean {
  const started = guard.get(key);
  if (started !== undefined && now - started < SHARE_GUARD_MS) return false;
  guard.set(key, now);
  return true;
}
export const releaseShareGuard = (key: string) => void guard.delete(key);

export function clearShareLocks(): void {
  guard.clear();
  memoryLinks.clear();
}

// ---- helpers

export function storeOfShare(r: Obj): string {
  return String(r.storeId ?? r.store_id ?? r.invoice?.storeId ?? r.invoice?.store_id ?? safeLocalStorage()?.getItem('activeStoreId') ?? '').trim();
}

async function freshSession(): Promise<void> {
  try {
    const s = await getSessionSafe();
    const exp = Number(s?.expires_at ?? 0) * 1000;
    if (!s || exp - Date.now() < 5 * 60_000) await refreshSupabaseSessionCoalesced({ force: true, source: 'invoice-share' });
  } catch (e) {
    console.warn(LOG, 'session refresh failed:', e);
  }
}

async function loadVouchers(): Promise<Voucher[]> {
  try {
    return (await localDb.table('vouchers').toArray()) as Voucher[];
  } catch {
    return [];
  }
}

function copy(text: string): boolean {
  try {
    void navigator.clipboard?.writeText(text).catch(() => {});
    return !!navigator.clipboard;
  } catch {
    return false;
  }
}

const randomSuffix = () => {
  const chars = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
  const bytes = crypto.getRandomValues(new Uint8Array(6));
  return [...bytes].map((b) => chars[b % chars.length]).join('');
};

function timed<T>(p: Promise<T>, ms: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout>;
  return Promise.race([p.finally(() => clearTimeout(timer)), new Promise<never>((_, reject) => { timer = setTimeout(() => reject(new Error(message)), ms); })]);
}

export async function uploadInvoicePdfForShare(pdf: Blob, fileName: string, storeId: string): Promise<{ publicUrl: string; filePath: string }> {
  if (!storeId) throw new Error('store_id is required — cannot upload invoice PDF');
  const name = String(fileName ?? '').split(/[\\/]/).pop() || 'invoice.pdf';
  await freshSession();
  return timed(uploadInvoicePdfToHost(pdf, name, storeId), 60_000,
    'Invoice PDF upload timed out after 60 s. Check the invoice hosting endpoint and its configuration.');
}

export interface ShareResult { success: boolean; publicUrl?: string | null; message?: string; textOnly?: boolean; error?: string; whatsappOpened?: boolean }

function normalizeInput(input: Obj): { record: Obj; toast: Toast | null } {
  if (input && input.invoice && typeof input.invoice === 'object') {
    const inv = input.invoice;
    return {
      record: {
        ...inv, ...pickInvoiceFieldsForPdfShare(inv), invoiceNo: shareInvoiceNo(inv), invoiceDate: inv.date ?? inv.invoiceDate,
        amount: inv.grandTotal ?? inv.total ?? inv.amount, seller: input.seller, templateSettings: input.templateSettings,
        storeId: input.storeId ?? inv.storeId, storeName: input.seller?.storeName || input.seller?.name || inv.storeName,
      },
      toast: input.showToast ?? null,
    };
  }
  return { record: { ...input }, toast: input?.showToast ?? null };
}

interface WhatsAppOptions { toast: Toast; progress?: (p: ShareProgress) => void; initialUploadToast?: boolean; compact?: boolean; forceNewUpload?: boolean }

async function runWhatsAppShare(r: Obj, store: string, o: WhatsAppOptions): Promise<{ publicUrl: string | null; whatsappOpened: boolean; message: string; textOnly: boolean }> {
  const storage = safeLocalStorage();
  const templates = r.templateSettings && Object.keys(r.templateSettings).length ? r.templateSettings : documentTemplates(r);
  await freshSession();
  if (!storage?.getItem('wa_custom_message')) await fetchOwnerWhatsAppSettingsForStore(store).catch(() => undefined);
  const no = shareInvoiceNo(r);
  const templateKey = getInvoiceTemplateCacheKey(r, templates);
  let link: string | null = null;
  if (o.forceNewUpload) {
    dropDeviceLinks(storage, store, String(r.id ?? ''));
    console.info(LOG, 'Making a fresh PDF for this share.');
  } else {
    link = readDeviceLink(storage, store, String(r.id ?? ''), no, templateKey);
    if (link) console.info(LOG, 'Using existing invoice link (no new upload).');
  }
  if (!link) {
    o.progress?.('generating');
    if (o.initialUploadToast) o.toast(t('sharing.uploadingForWhatsApp'), 'info');
    let pdf: Blob | null = null;
    try {
      pdf = await generateSharePDF({ ...r, templateSettings: templates });
    } catch (e) {
      o.toast((e as Error)?.message || t('sharing.pdfFailed'), 'warning');
    }
    if (pdf) {
      o.progress?.('uploading');
      try {
        const up = await uploadInvoicePdfForShare(pdf, `${no}-${randomSuffix()}.pdf`, store);
        if (up.publicUrl) {
          link = up.publicUrl;
          await recordInvoiceShare(link, up.filePath, {
            storeId: store, invoiceId: r.id ?? null, invoiceNumber: no, customerPhone: r.customerPhone, customerName: r.customerName, amount: Number(r.amount ?? 0),
          });
          if (r.id) await persistInvoicePdfUrl(r.id, store, link);
          writeDeviceLink(storage, store, String(r.id ?? ''), no, templateKey, link);
        } else o.toast(t('sharing.noLinkReturned'), 'warning');
      } catch (e) {
        o.toast((e as Error)?.message || t('sharing.uploadFailed'), 'warning');
      }
    }
  }
  const ticket = couponTicket(r, await loadVouchers());
  const message = buildWhatsAppMessageForInvoice(r, link) + ticket;
  o.progress?.('opening');
  let opened = false;
  if (link) {
    copy(link);
    const text = linkForm(r, link, o.compact ? 'short' : 'full') + ticket;
    try {
      opened = await openExternalUrl(generateWhatsAppLink(r.customerPhone, fitWhatsAppPrefillText(r, link, text)));
      copy(link);
      o.toast(t('sharing.completeInWhatsApp'), 'success');
    } catch {
      if (copy(link)) o.toast(t('sharing.linkCopied'), 'success');
      else o.toast(`PDF: ${link}`, 'info');
    }
  } else {
    o.toast(t('sharing.textOnly'), 'info');
    try {
      opened = await openExternalUrl(generateWhatsAppLink(r.customerPhone, textOnlyForm(r) + ticket));
    } catch {
      o.toast(t('sharing.couldNotOpen'), 'warning');
    }
  }
  if (opened) o.progress?.('done');
  return { publicUrl: link, whatsappOpened: opened, message, textOnly: !link };
}

const PROGRESS_TOASTS: Partial<Record<ShareProgress, [string, string]>> = {
  generating: ['sharing.progressGenerating', 'info'], uploading: ['sharing.progressUploading', 'info'], opening: ['sharing.progressOpening', 'info'],
  done: ['sharing.progressDone', 'success'], error: ['sharing.progressError', 'error'],
};

export async function shareInvoiceViaWhatsApp(input: Obj, onProgress?: (p: ShareProgress) => void): Promise<ShareResult> {
  const { record: r, toast: given } = normalizeInput(input ?? {});
  const toast: Toast = given ?? ((m, type) => emitToast(m, type as never));
  const withInvoice = !!input?.invoice;
  const progress = (p: ShareProgress) => {
    onProgress?.(p);
    const pt = PROGRESS_TOASTS[p];
    if (withInvoice && pt) toast(t(pt[0]), pt[1]);
  };
  if (r.documentStatus === 'draft' || r.document_status === 'draft') {
    toast(t('sharing.draftWarning'), 'warning');
    return { success: false, error: 'Draft invoices cannot be shared.' };
  }
  const store = storeOfShare(r);
  const no = shareInvoiceNo(r);
  const key = guardKey(store, String(r.companyId ?? 'default'), no, String(r.customerPhone ?? ''));
  if (!takeShareGuard(key)) {
    console.info(LOG, 'Duplicate share blocked:', key);
    return { success: false, error: 'Share already in progress' };
  }
  try {
    if (!store) return { success: false, error: 'Missing storeId' };
    if (!no) return { success: false, error: 'Missing invoiceNo' };
    if (!String(r.customerPhone ?? '').trim()) return { success: false, error: 'Missing customerPhone' };
    const out = await runWhatsAppShare(r, store, {
      toast, progress, forceNewUpload: !!r.forceNewPdfUpload || isReturnOrExchangeInvoice(r as never), initialUploadToast: !!input?.__initialUploadToast,
    });
    if (!out.whatsappOpened) {
      progress('error');
      return { success: false, error: 'Could not open WhatsApp', publicUrl: out.publicUrl, message: out.message, textOnly: out.textOnly };
    }
    if (out.textOnly) toast(t('sharing.sharedAsText'), 'warning');
    if (out.publicUrl) cacheInvoiceSharePublicUrl(store, no, String(r.customerPhone ?? ''), out.publicUrl, String(r.companyId ?? 'default'));
    return { success: true, publicUrl: out.publicUrl, message: out.message, textOnly: out.textOnly };
  } catch (e) {
    console.warn(LOG, 'share failed:', e);
    progress('error');
    return { success: false, error: (e as Error)?.message || 'Share failed' };
  } finally {
    releaseShareGuard(key);
  }
}

export async function shareInvoice(invoice: Obj, seller: Obj, totals: Obj | null, toast: Toast, onProgress?: (p: ShareProgress) => void, templates?: Obj): Promise<ShareResult> {
  if (!String(invoice?.customerPhone ?? '').trim()) {
    toast(t('sharing.noPhone'), 'error');
    return { success: false, error: 'No phone number' };
  }
  const result = await shareInvoiceViaWhatsApp({
    ...invoice, ...pickInvoiceFieldsForPdfShare(invoice), invoiceNo: shareInvoiceNo(invoice), invoiceDate: invoice.date,
    amount: invoice.grandTotal ?? invoice.total, subTotal: totals?.subTotal ?? invoice.subTotal, tax: totals?.totalTax ?? invoice.totalTax,
    discount: totals?.discount ?? invoice.discount, storeName: seller?.storeName || seller?.name || 'Kestrova Store', seller, templateSettings: templates,
    showToast: toast,
  }, onProgress);
  if (!result.success) toast(result.error || t('sharing.shareFailed'), 'error');
  return result;
}

export async function shareInvoiceInstant(record: Obj): Promise<{ whatsappOpened: boolean; uploadPromise: Promise<{ publicUrl: string | null }>; success?: boolean; publicUrl?: string | null }> {
  const none = { whatsappOpened: false, uploadPromise: Promise.resolve({ publicUrl: null }) };
  if (!String(record?.customerPhone ?? '').trim()) return none;
  if (!storeOfShare(record)) {
    console.warn('WhatsApp share skipped: missing store.');
    return none;
  }
  const r = await shareInvoiceViaWhatsApp({ ...record, __initialUploadToast: true });
  return { whatsappOpened: r.success, success: r.success, publicUrl: r.publicUrl ?? null, uploadPromise: Promise.resolve({ publicUrl: r.publicUrl ?? null }) };
}

// ---- SMS, e-mail and the share sheet

type Channel = 'sms' | 'email' | 'native';

async function resolveShareLink(r: Obj, store: string, force: boolean): Promise<{ link: string | null; fromCache: boolean }> {
  const templates = r.templateSettings && Object.keys(r.templateSettings).length ? r.templateSettings : documentTemplates(r);
  const key = memoryKey(store, String(r.companyId ?? 'default'), shareInvoiceNo(r), String(r.customerPhone ?? ''), '');
  if (!force) {
    const hit = memoryLinks.get(key);
    if (hit && hit.exp > Date.now()) return { link: hit.url, fromCache: true };
  }
  const pdf = await generateSharePDF({
    ...r, storeName: r.storeName || 'Kestrova Store', templateSettings: templates,
    isWholesale: !!r.isWholesale || r.priceListId === 'wholesale',
  }).catch(() => null);
  if (!pdf) throw new Error('Failed to generate PDF');
  try {
    const up = await timed(uploadInvoiceForSharing(pdf, `invoice_${shareInvoiceNo(r)}_${Date.now()}.pdf`, {
      storeId: store, invoiceId: r.id ?? null, invoiceNumber: shareInvoiceNo(r), customerPhone: r.customerPhone, customerName: r.customerName, amount: Number(r.amount ?? 0),
    }), 60_000, 'Upload timed out');
    if (!force) memoryLinks.set(key, { url: up.publicUrl, exp: Date.now() + MEMORY_TTL_MS });
    return { link: up.publicUrl, fromCache: false };
  } catch (e) {
    console.warn(LOG, 'upload for sharing failed:', e);
    return { link: null, fromCache: false };
  }
}

async function shareOnChannel(channel: Channel, input: Obj): Promise<ShareResult & { link?: string | null; fromCache?: boolean; cancelled?: boolean }> {
  if (channel === 'native' && typeof navigator?.share !== 'function') return { success: false, error: 'Web Share not supported on this device' };
  if (!input || typeof input !== 'object') return { success: false, error: 'Invalid share data' };
  const { record: r, toast: given } = normalizeInput(input);
  const toast: Toast = given ?? ((m, type) => emitToast(m, type as never));
  const label = channel === 'sms' ? 'SMS' : channel === 'email' ? 'Email' : 'Share';
  try {
    if (!isBrowserOnline()) {
      toast(t(channel === 'native' ? 'sharing.noInternetShort' : 'sharing.noInternet'), 'warning');
      return { success: false, error: 'No network connection' };
    }
    if (channel === 'sms' && !String(r.customerPhone ?? '').trim()) return { success: false, error: 'No customer phone number' };
    if (channel === 'email' && !String(r.customerEmail ?? '').trim()) return { success: false, error: 'No customer email' };
    const store = storeOfShare(r);
    if (!store) return { success: false, error: 'Missing store ID' };
    const settings = await getWhatsAppSettings(store);
    if (channel === 'sms' && !settings.smsSharingEnabled) return { success: false, error: 'SMS sharing disabled' };
    if (channel === 'email' && !settings.emailSharingEnabled) return { success: false, error: 'Email sharing disabled' };
    if (channel === 'native' && !settings.enabled && !settings.smsSharingEnabled && !settings.emailSharingEnabled) return { success: false, error: 'Bill sharing is turned off in settings' };
    toast(t(channel === 'sms' ? 'sharing.openingSms' : channel === 'email' ? 'sharing.openingEmail' : 'sharing.preparing'), 'info');
    const force = !!r.forceNewPdfUpload || isReturnOrExchangeInvoice(r as never);
    const { link, fromCache } = await resolveShareLink(r, store, force);
    const storeName = r.storeName || r.seller?.storeName || 'Our Store';
    let text = formatWhatsAppMessage(settings.messageTemplate, {
      customerName: r.customerName || 'Customer', invoiceNo: shareInvoiceNo(r), amount: Number(r.amount ?? r.grandTotal ?? 0).toFixed(2),
      date: r.invoiceDate, link: link ?? '', storeName,
    }, settings.customLinks);
    const oldTicket = safeLocalStorage()?.getItem('wa_linked_voucher_ticket');
    if (oldTicket) text += `\n\n${oldTicket}`;
    text += couponTicket(r, await loadVouchers());
    if (channel === 'native') {
      const data: ShareData = { title: `Invoice ${shareInvoiceNo(r)}`, text, ...(link ? { url: link } : {}) };
      if (typeof navigator.canShare === 'function' && !navigator.canShare(data)) return { success: false, error: 'Cannot share this invoice from the browser' };
      try {
        await navigator.share(data);
        return { success: true, publicUrl: link, textOnly: !link, fromCache };
      } catch (e) {
        if ((e as Error)?.name === 'AbortError') return { success: false, cancelled: true };
        toast(t('sharing.shareCancelled'), 'error');
        return { success: false, error: (e as Error)?.message || 'Share failed' };
      }
    }
    const href = channel === 'sms'
      ? generateSmsLink(r.customerPhone, text)
      : generateMailtoLink(r.customerEmail, `Invoice ${shareInvoiceNo(r)} — ${r.seller?.storeName || r.seller?.name || r.storeName || 'Bill'}`, text);
    if (!(await openExternalUrl(href))) throw new Error(channel === 'sms' ? 'Could not open SMS link' : 'Could not open email link');
    const k = channel === 'sms' ? 'Sms' : 'Email';
    if (!link) toast(t(`sharing.opened${k}TextOnly`), 'warning');
    else toast(t(fromCache ? `sharing.opened${k}Cached` : `sharing.opened${k}`), 'success');
    return { success: true, link, publicUrl: link, textOnly: !link };
  } catch (e) {
    console.warn(LOG, `${label} share failed:`, e);
    toast(t(channel === 'sms' ? 'sharing.smsFailed' : 'sharing.emailFailed'), 'error');
    return { success: false, error: (e as Error)?.message || `${label} share failed` };
  }
}

export const shareInvoiceViaSms = (input: Obj) => shareOnChannel('sms', input);
export const shareInvoiceViaEmail = (input: Obj) => shareOnChannel('email', input);
export const shareInvoiceViaNativeSheet = (input: Obj) => shareOnChannel('native', input);
