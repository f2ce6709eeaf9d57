// How the shop shares bills: the owner's choices live on the owner's profile in the cloud and are
// mirrored in local storage on every device; staff read the owner's copy through a procedure.
import { supabase } from '../backend/supabaseClient';
import { safeLocalStorage } from '../core/env/browserEnv';
import { chatLink } from '../core/platform/whatsappLinks';
import { uploadInvoicePdfToHost } from './hostClient';
import { persistInvoicePdfUrl } from './pdfUrl';
import { restoreRequiredTags } from './placeholders';

export const WA_SETTINGS_SAVE_TIMEOUT_ERROR = 'WA_SETTINGS_SAVE_TIMEOUT';

export const DEFAULT_SHARE_TEMPLATE = [
  'Hi {customerName},', '', 'Thank you for shopping with us! {storeName}', '', 'Invoice: {invoiceNo}', 'Amount: Rs.{amount}', '',
  'Download your invoice:', '{link}', '', '(Link valid for 3 days)', '', '{customLinks}', '', 'Thank you!',
].join('\n');

export const SCREEN_DEFAULT_TEMPLATE = [
  'Hi {customerName},', '', 'Thank you for shopping with us!', '', 'Invoice: {invoiceNo}', 'Amount: Rs. {amount}', '',
  'Download your invoice:', '{link}', '', '(Link valid for 3 days)', '', '{customLinks}', '', 'Thank you!', '{storeName}',
].join('\n');

export interface CustomLink { label: string; url: string }
export interface WhatsAppSettingsRecord {
  enabled: boolean;
  messageTemplate: string;
  autoSend: boolean;
  customLinks: CustomLink[];
  smsSharingEnabled: boolean;
  emailSharingEnabled: boolean;
}

const ls = () => safeLocalStorage();

export function readCustomLinks(): CustomLink[] {
  try {
    const parsed = JSON.parse(ls()?.getItem('wa_custom_links') ?? '[]');
    return Array.isArray(parsed) ? parsed.filter((l) => l && typeof l === 'object').map((l) => ({ label: String(l.label ?? ''), url: String(l.url ?? '') })) : [];
  } catch {
    return [];
  }
}

export function localWhatsAppSettings(): WhatsAppSettingsRecord {
  const s = ls();
  const enabled = s?.getItem('wa_sharing_enabled') === 'true';
  return {
    enabled,
    messageTemplate: s?.getItem('wa_custom_message') || DEFAULT_SHARE_TEMPLATE,
    autoSend: enabled,
    customLinks: readCustomLinks(),
    smsSharingEnabled: s?.getItem('sms_sharing_enabled') === 'true',
    emailSharingEnabled: s?.getItem('email_sharing_enabled') === 'true',
  };
}

export function notifySharingChanged(): void {
  if (typeof window === 'undefined') return;
  const s = localWhatsAppSettings();
  window.dispatchEvent(new CustomEvent('wa-sharing-changed', { detail: { enabled: s.enabled } }));
  window.dispatchEvent(new CustomEvent('invoice-share-channels-changed', { detail: { wa: s.enabled, sms: s.smsSharingEnabled, email: s.emailSharingEnabled } }));
}

export function formatCustomLinks(links: readonly CustomLink[]): string {
  return links.filter((l) => l.label?.trim() && l.url?.trim()).map((l) => `${l.label.trim()}:\n${l.url.trim()}`).join('\n\n');
}

export function indianDate(value?: unknown): string {
  const d = value ? new Date(String(value)) : new Date();
  const ok = Number.isFinite(d.getTime()) ? d : new Date();
  return ok.toLocaleDateString('en-IN', { day: '2-digit', month: 'short', year: 'numeric' });
}

export interface MessageValues { customerName?: string; invoiceNo?: string; invoiceNumber?: string; amount?: string | number; date?: string; link?: string; storeName?: string }

export function formatWhatsAppMessage(template: string, values: MessageValues, links: readonly CustomLink[] = readCustomLinks()): string {
  const raw = String(template ?? '');
  let text = restoreRequiredTags('', raw).text;
  const custom = formatCustomLinks(links);
  const invoiceNo = String(values.invoiceNo ?? values.invoiceNumber ?? '');
  const map: Array<[string, string]> = [
    ['{customerName}', values.customerName || 'Customer'], ['{invoiceNumber}', invoiceNo], ['{invoiceNo}', invoiceNo],
    ['{amount}', values.amount === undefined || values.amount === '' ? '0' : String(values.amount)], ['{date}', values.date || indianDate()],
    ['{link}', values.link || ''], ['{storeName}', values.storeName || 'Our Store'], ['{customLinks}', custom],
  ];
  for (const [tag, v] of map) text = text.split(tag).join(v);
  if (!raw.includes('{customLinks}') && custom) text = `${text}\n\n${custom}`;
  if (values.link && !text.includes(values.link)) text = `${text}\n\nDownload your invoice:\n${values.link}`;
  return text;
}

/** Digits without leading zeros; 12 beginning 91 stay, 10 get 91, 11 or more than 12 become 91 + the last 10. */
export function sharePhone(phone: unknown): string {
  const d = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  if (d.length === 12 && d.startsWith('91')) return d;
  if (d.length === 10) return `91${d}`;
  if (d.length === 11 || d.length > 12) return `91${d.slice(-10)}`;
  return d;
}

export const generateWhatsAppLink = (phone: unknown, text: string) => chatLink(sharePhone(phone), text);

export function generateSmsLink(phone: unknown, text: string): string {
  const body = text.length > 900 ? `${text.slice(0, 868)}\n...[truncated]` : text;
  return `sms:+${sharePhone(phone)}?body=${encodeURIComponent(body)}`;
}

const MAIL_NOTICE = '[Message truncated — open PDF link above]';
export function generateMailtoLink(address: string, subject: string, body: string): string {
  const make = (b: string) => `mailto:${String(address ?? '').trim()}?subject=${encodeURIComponent(subject || 'Invoice')}&body=${encodeURIComponent(b)}`;
  let message = String(body ?? '');
  let link = make(message);
  let cut = false;
  while (link.length > 1900 && message.length > 80) {
    message = message.slice(0, Math.floor(message.length * 0.85));
    cut = true;
    link = make(`${message}\n\n${MAIL_NOTICE}`);
  }
  return cut ? make(`${message}\n\n${MAIL_NOTICE}`) : link;
}

// ---- the cloud copy

type Row = Record<string, unknown>;
const FIELDS = ['wa_sharing_enabled', 'wa_custom_message', 'wa_custom_links', 'sms_sharing_enabled', 'email_sharing_enabled'] as const;

export function applyOwnerWhatsAppSettingsToLocal(row: Row | null | undefined): boolean {
  const s = ls();
  if (!row || !s) return false;
  for (const k of ['wa_sharing_enabled', 'sms_sharing_enabled', 'email_sharing_enabled']) {
    if (row[k] !== undefined && row[k] !== null) s.setItem(k, row[k] ? 'true' : 'false');
  }
  if ('wa_custom_message' in row) {
    const m = row.wa_custom_message;
    if (m === null || m === '') s.removeItem('wa_custom_message');
    else s.setItem('wa_custom_message', String(m));
  }
  if ('wa_custom_links' in row) {
    const l = row.wa_custom_links;
    if (l === null || l === '') s.removeItem('wa_custom_links');
    else s.setItem('wa_custom_links', typeof l === 'string' ? l : JSON.stringify(l));
  }
  return true;
}

const missingColumn = (e: { code?: string; message?: string } | null | undefined) =>
  !!e && (e.code === '42703' || /wa_custom_links|sms_sharing_enabled|email_sharing_enabled/.test(e.message ?? ''));

export async function fetchOwnerWhatsAppSettingsForStore(storeId: unknown): Promise<{ ok: boolean; source?: 'select' | 'select_legacy' | 'rpc' }> {
  const store = String(storeId ?? '').trim();
  if (!store) return { ok: false };
  try {
    const r = await supabase.from('profiles').select(FIELDS.join(',')).eq('store_id', store).eq('role', 'owner').limit(1).maybeSingle();
    const row = r.data as Row | null;
    if (!r.error && row && FIELDS.some((f) => row[f] !== undefined && row[f] !== null)) {
      applyOwnerWhatsAppSettingsToLocal(row);
      return { ok: true, source: 'select' };
    }
    if (missingColumn(r.error)) {
      const legacy = await supabase.from('profiles').select('wa_sharing_enabled,wa_custom_message').eq('store_id', store).eq('role', 'owner').limit(1).maybeSingle();
      if (!legacy.error && legacy.data) {
        applyOwnerWhatsAppSettingsToLocal(legacy.data as Row);
        return { ok: true, source: 'select_legacy' };
      }
    }
  } catch (e) {
    console.warn('[Owner WA] fetch failed:', e);
  }
  const rpc = await supabase.rpc('get_store_whatsapp_settings', { p_store_id: store });
  if (rpc.error) {
    if (rpc.error.code === '42883' || /does not exist/.test(rpc.error.message ?? '')) {
      console.warn('[Owner WA] get_store_whatsapp_settings is missing on the back end; staff devices cannot follow the owner\'s template.');
    } else console.warn('[Owner WA] rpc failed:', rpc.error);
    return { ok: false };
  }
  const row = (Array.isArray(rpc.data) ? rpc.data[0] : rpc.data) as Row | undefined;
  if (!row) return { ok: false };
  applyOwnerWhatsAppSettingsToLocal(row);
  return { ok: true, source: 'rpc' };
}

function timeout<T>(p: Promise<T>, ms: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout>;
  return Promise.race([p.finally(() => clearTimeout(timer)), new Promise<never>((_, reject) => { timer = setTimeout(() => reject(new Error(message)), ms); })]);
}

export async function getWhatsAppSettings(storeId?: unknown): Promise<WhatsAppSettingsRecord> {
  if (!String(storeId ?? '').trim()) {
    console.info('[WhatsAppSettings] Missing storeId, using cached settings');
    return localWhatsAppSettings();
  }
  try {
    await timeout(fetchOwnerWhatsAppSettingsForStore(storeId), 10_000, 'WA settings fetch timed out');
  } catch (e) {
    console.warn('[WhatsAppSettings] fetch failed:', e);
    if (missingColumn(e as { message?: string })) await fetchOwnerWhatsAppSettingsForStore(storeId).catch(() => undefined);
  }
  return localWhatsAppSettings();
}

export interface SaveSettingsInput {
  enabled: boolean;
  messageTemplate: string;
  customLinks: CustomLink[];
  smsSharingEnabled: boolean;
  emailSharingEnabled: boolean;
  desktopChannel?: string;
}

export async function saveWhatsAppSettings(storeId: unknown, settings: SaveSettingsInput): Promise<true> {
  if (!String(storeId ?? '').trim()) throw new Error('MISSING_STORE_ID');
  const s = ls();
  s?.setItem('wa_sharing_enabled', settings.enabled ? 'true' : 'false');
  s?.setItem('sms_sharing_enabled', settings.smsSharingEnabled ? 'true' : 'false');
  s?.setItem('email_sharing_enabled', settings.emailSharingEnabled ? 'true' : 'false');
  s?.setItem('wa_custom_message', settings.messageTemplate);
  s?.setItem('wa_custom_links', JSON.stringify(settings.customLinks ?? []));
  if (settings.desktopChannel) s?.setItem('wa_desktop_channel', settings.desktopChannel);
  notifySharingChanged();
  const cloud = async () => {
    const { data } = await supabase.auth.getSession();
    const uid = data.session?.user?.id;
    if (!uid) throw new Error('Not signed in');
    const full: Row = {
      wa_sharing_enabled: settings.enabled, wa_custom_message: settings.messageTemplate, wa_custom_links: settings.customLinks ?? [],
      sms_sharing_enabled: settings.smsSharingEnabled, email_sharing_enabled: settings.emailSharingEnabled, updated_at: new Date().toISOString(),
    };
    const without = (...keys: string[]) => Object.fromEntries(Object.entries(full).filter(([k]) => !keys.includes(k)));
    const tryUpdate = async (row: Row) => (await supabase.from('profiles').update(row).eq('id', uid)).error;
    let error = await tryUpdate(full);
    if (error && missingColumn(error)) {
      const linksFirst = /wa_custom_links/.test(error.message ?? '') && error.code !== '42703';
      error = await tryUpdate(linksFirst ? without('wa_custom_links') : without('sms_sharing_enabled', 'email_sharing_enabled'));
      if (error && missingColumn(error)) error = await tryUpdate(without('wa_custom_links', 'sms_sharing_enabled', 'email_sharing_enabled'));
    }
    if (error) throw error;
  };
  try {
    await timeout(cloud(), 20_000, WA_SETTINGS_SAVE_TIMEOUT_ERROR);
  } catch (e) {
    console.warn('[WhatsAppSettings] save failed:', e);
    throw e;
  }
  return true;
}

// ---- uploads for sharing

export async function uploadInvoicePDF(pdf: Blob, fileName: string, storeId: string, invoiceId: string | null): Promise<string> {
  if (!String(storeId ?? '').trim()) throw new Error('store_id is required for invoice PDF upload');
  const { publicUrl } = await uploadInvoicePdfToHost(pdf, String(fileName ?? '').split(/[\\/]/).pop() || 'invoice.pdf', storeId);
  if (invoiceId) await persistInvoicePdfUrl(invoiceId, storeId, publicUrl);
  return publicUrl;
}

export interface ShareRecordOptions { storeId: string; invoiceId?: string | null; invoiceNumber?: string; customerPhone?: string; customerName?: string; amount?: number }

export async function recordInvoiceShare(publicUrl: string, filePath: string, o: ShareRecordOptions): Promise<void> {
  const { error } = await supabase.from('invoice_shares').insert({
    store_id: o.storeId, invoice_id: o.invoiceId ?? null, invoice_number: o.invoiceNumber ?? null, file_path: filePath, public_url: publicUrl,
    customer_phone: o.customerPhone ?? null, customer_name: o.customerName ?? null, amount: o.amount ?? null,
    expires_at: new Date(Date.now() + 3 * 86_400_000).toISOString(),
  });
  if (error) console.warn('[WhatsAppShare] Could not record the share:', error);
}

export async function uploadInvoiceForSharing(pdf: Blob, fileName: string, o: ShareRecordOptions): Promise<{ filePath: string; publicUrl: string }> {
  if (!String(o.storeId ?? '').trim()) throw new Error('store_id is required');
  try {
    const { publicUrl, filePath } = await uploadInvoicePdfToHost(pdf, String(fileName ?? '').split(/[\\/]/).pop() || 'invoice.pdf', o.storeId);
    await recordInvoiceShare(publicUrl, filePath, o).catch((e) => console.warn('[WhatsAppShare] record failed:', e));
    if (o.invoiceId) await persistInvoicePdfUrl(o.invoiceId, o.storeId, publicUrl);
    return { filePath, publicUrl };
  } catch (e) {
    console.warn('[WhatsAppShare] Upload Error:', e);
    throw e;
  }
}
