// The shop's document hosting: bill PDFs and campaign pictures uploaded into the store's folder,
// answered with a public link that is checked before anyone sees it, and deleted again by name.
// Requests carry the signed-in user's access token; a 401 that blames the clock is repeated once.
import { buildSettings } from '../core/env/buildSettings';
import { getSessionSafe, refreshSupabaseSessionCoalesced } from '../backend/supabaseClient';
import { rememberOfflineImage } from '../sync/media/offlineImages';
import { withClockSkewRetry } from '../backend/hostFetch';

const trimSlash = (s: string) => s.replace(/\/+$/, '');
/** The upload endpoint; defaults to the local back end, which hosts the files itself. */
export function invoiceUploadUrl(): string {
  return buildSettings.invoicePdfUploadUrl || `${trimSlash(buildSettings.supabaseUrl)}/invoice-api/upload-invoice.php`;
}
export function invoiceDeleteUrl(): string {
  return buildSettings.invoicePdfDeleteUrl || invoiceUploadUrl().replace(/upload-invoice\.php(\?.*)?$/, 'delete-invoice.php');
}
const sibling = (file: string) => {
  const base = invoiceUploadUrl();
  if (!/upload-invoice\.php/.test(base)) throw new Error('VITE_KESTROVA_INVOICE_PDF_UPLOAD_URL is not set');
  return base.replace(/upload-invoice\.php(\?.*)?$/, file);
};
export const campaignMediaUploadUrl = () => sibling('upload-campaign-media.php');
export const campaignMediaDeleteUrl = () => sibling('delete-campaign-media.php');

/** "store_" + the id; only letters, digits, "_" and "-" may make the id. */
export function storeFolder(storeId: unknown): string {
  const id = String(storeId ?? '').trim();
  if (!id) throw new Error('store_id is required for invoice PDF operations');
  if (!/^[A-Za-z0-9_-]+$/.test(id)) throw new Error('Invalid store_id');
  return `store_${id}`;
}

const TOKEN_PATH = /\/invoice\/([0-9a-f]{32})\/?$/;

/** A link of the token form, or one inside the store's folder. */
export function checkHostedLink(link: string, storeId: string): string {
  let u: URL;
  try {
    u = new URL(link);
  } catch {
    throw new Error('Invalid PDF URL');
  }
  if (u.protocol !== 'https:' && u.protocol !== 'http:') throw new Error('Invalid PDF URL');
  if (TOKEN_PATH.test(u.pathname)) return link;
  if (u.pathname.includes(`/invoices/${storeFolder(storeId)}/`)) return link;
  throw new Error('PDF URL does not match store folder');
}

/** The 32-digit token of a token link, the file name of a folder link, else null. */
export function extractInvoiceShareToken(link: unknown): string | null {
  const text = String(link ?? '').trim();
  if (!text) return null;
  let path: string;
  try {
    path = new URL(text).pathname;
  } catch {
    path = text.split('?')[0];
  }
  const m = TOKEN_PATH.exec(path);
  if (m) return m[1];
  if (/\/invoices\/store_[A-Za-z0-9_-]+\//.test(path)) {
    const last = path.split('/').filter(Boolean).pop();
    return last ? decodeURIComponent(last) : null;
  }
  return null;
}

export async function getAccessToken(): Promise<string | null> {
  const session = await getSessionSafe().catch(() => null);
  const expiresAt = Number(session?.expires_at ?? 0) * 1000;
  if (session?.access_token && expiresAt - Date.now() > 60_000) return session.access_token;
  try {
    await refreshSupabaseSessionCoalesced({ force: true, source: 'invoice-host' });
    const fresh = await getSessionSafe().catch(() => null);
    return fresh?.access_token ?? session?.access_token ?? null;
  } catch {
    return session?.access_token ?? null;
  }
}

export async function withAccessToken<T extends Record<string, unknown>>(body: T): Promise<T & { access_token?: string }> {
  const token = await getAccessToken();
  return token ? { ...body, access_token: token } : body;
}

export { hostClockOffsetMs, hostHeaders, withClockSkewRetry, type HeaderProvider } from '../backend/hostFetch';
const hostFetch = withClockSkewRetry();

function withQuery(endpoint: string, values: Record<string, string>): string {
  try {
    const u = new URL(endpoint);
    for (const [k, v] of Object.entries(values)) u.searchParams.set(k, v);
    return u.toString();
  } catch {
    const q = Object.entries(values).map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v)}`).join('&');
    return `${endpoint}${endpoint.includes('?') ? '&' : '?'}${q}`;
  }
}

const baseName = (name: unknown, fallback: string) => String(name ?? '').split(/[\\/]/).pop()?.trim() || fallback;

async function postFile(endpoint: string, storeId: string, fileName: string, field: string, file: Blob, label: string) {
  const form = new FormData();
  form.set('store_id', storeId);
  form.set('filename', fileName);
  form.set(field, file, fileName);
  const token = await getAccessToken();
  if (token) form.set('access_token', token);
  const res = await hostFetch(withQuery(endpoint, { store_id: storeId, filename: fileName }), { method: 'POST', body: form });
  const text = await res.text();
  let json: { url?: unknown; filePath?: unknown; error?: unknown };
  try {
    json = JSON.parse(text);
  } catch {
    throw new Error(`${label}: invalid JSON (${res.status})`);
  }
  if (!res.ok) throw new Error(typeof json.error === 'string' && json.error ? json.error : `${label} failed (${res.status})`);
  if (typeof json.url !== 'string' || !json.url) throw new Error(`${label}: missing url in response`);
  return { url: json.url, filePath: typeof json.filePath === 'string' ? json.filePath : '' };
}

export async function uploadInvoicePdfToHost(pdf: Blob, fileName: string, storeId: string): Promise<{ publicUrl: string; filePath: string }> {
  storeFolder(storeId);
  const name = baseName(fileName, 'invoice.pdf');
  const { url, filePath } = await postFile(invoiceUploadUrl(), storeId, name, 'pdf', pdf, 'Hostinger upload');
  return { publicUrl: checkHostedLink(url, storeId), filePath };
}

function dataUrlToBlob(dataUrl: string): Blob {
  const m = /^data:([^;,]*)(;base64)?,(.*)$/s.exec(dataUrl);
  if (!m) throw new Error('Invalid image data');
  const type = m[1] || 'image/jpeg';
  const bytes = m[2] ? Uint8Array.from(atob(m[3]), (c) => c.charCodeAt(0)) : new TextEncoder().encode(decodeURIComponent(m[3]));
  return new Blob([bytes], { type });
}

export async function uploadMediaImage(image: string | Blob, fileName: string, storeId: string): Promise<{ publicUrl: string; filePath: string }> {
  storeFolder(storeId);
  const blob = typeof image === 'string' ? dataUrlToBlob(image) : image;
  const name = baseName(fileName, 'image.jpg');
  const { url, filePath } = await postFile(campaignMediaUploadUrl(), storeId, name, 'image', blob, 'Hostinger image upload');
  const publicUrl = checkHostedLink(url, storeId);
  await rememberOfflineImage(publicUrl, blob).catch(() => false);
  return { publicUrl, filePath };
}

export async function deleteHostedMedia(name: string, storeId: string): Promise<Record<string, unknown>> {
  storeFolder(storeId);
  const raw = String(name ?? '').trim();
  if (!raw) throw new Error('filename is required');
  if (raw.includes('..')) throw new Error('Invalid filename');
  const fromLink = /^https?:\/\//i.test(raw) ? extractInvoiceShareToken(raw) : raw;
  if (!fromLink || /[\\/]/.test(fromLink.split('?')[0])) throw new Error('Invalid filename');
  const file = fromLink.split('?')[0];
  const body = /^[0-9a-f]{32}$/i.test(file) ? { token: file.toLowerCase(), store_id: storeId } : { store_id: storeId, filename: file };
  const res = await hostFetch(campaignMediaDeleteUrl(), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(await withAccessToken(body)),
  });
  const text = await res.text();
  let json: Record<string, unknown>;
  try {
    json = JSON.parse(text);
  } catch {
    throw new Error(`Hostinger image delete: invalid JSON (${res.status})`);
  }
  if (!res.ok) throw new Error(typeof json.error === 'string' && json.error ? json.error : `Hostinger image delete failed (${res.status})`);
  return json;
}
