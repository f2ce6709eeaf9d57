// Smart Scan and the picture service on the host beside the hosted-invoice upload: plain JSON POSTs
// that carry the user's access token. Every failure becomes an error with a code and a sentence the
// screens show as they are.
import { buildSettings } from '../core/env/buildSettings';
import { isBrowserOnline } from '../core/env/browserEnv';
import { t } from '../core/i18n';
import { getSessionSafe, refreshSupabaseSessionExclusive } from '../backend/supabaseClient';
import { hostHeaders, withClockSkewRetry } from '../backend/hostFetch';
import './visionTexts';

const SCAN_CODES = ['not_supported', 'offline', 'bad_request', 'unauthorized', 'network'] as const;
const IMAGE_CODES = ['not_supported', 'offline', 'unauthorized', 'network'] as const;

export class SmartScanError extends Error {
  constructor(readonly code: string, message?: string) {
    super(message || t(`vision.scanError.${(SCAN_CODES as readonly string[]).includes(code) ? code : 'failed'}`));
    this.name = 'SmartScanError';
  }
}

export class AiImageError extends Error {
  constructor(readonly code: string, message?: string) {
    super(message || t(`vision.imageError.${(IMAGE_CODES as readonly string[]).includes(code) ? code : 'failed'}`));
    this.name = 'AiImageError';
  }
}

export interface ScanDeps {
  fetch: typeof fetch;
  online: () => boolean;
  accessToken: () => Promise<string | null>;
  endpoint: (file: string) => string;
  hostingMode: () => string;
  timeoutMs?: number;
}

/** The endpoint beside the hosted-invoice upload: its file name replaced. */
export function hostedEndpoint(file: string, uploadUrl = buildSettings.invoicePdfUploadUrl): string {
  const upload = uploadUrl || `${buildSettings.supabaseUrl.replace(/\/+$/, '')}/invoice-api/upload-invoice.php`;
  return upload.replace(/upload-invoice\.php(?=$|[?#])/, file);
}

/** The session's token when it lives more than a minute more; else a refreshed one, else the old one. */
async function sessionToken(): Promise<string | null> {
  const session = await getSessionSafe();
  if (session?.access_token && (session.expires_at ?? 0) * 1000 - Date.now() > 60_000) return session.access_token;
  const refreshed = await refreshSupabaseSessionExclusive({ force: true, source: 'smart-scan' });
  if ('ok' in refreshed && refreshed.ok) return refreshed.session.access_token;
  return session?.access_token ?? null;
}

const defaults: ScanDeps = {
  fetch: (...a) => fetch(...a),
  online: isBrowserOnline,
  accessToken: sessionToken,
  endpoint: (file) => hostedEndpoint(file),
  hostingMode: () => 'legacy',
};

async function post(deps: ScanDeps, file: string, body: Record<string, unknown>, ms: number, tag: string) {
  const ctl = new AbortController();
  const timer = setTimeout(() => ctl.abort(), ms);
  try {
    const res = await withClockSkewRetry(hostHeaders, deps.fetch)(deps.endpoint(file), { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body), signal: ctl.signal });
    const data = (await res.json().catch(() => null)) as Record<string, unknown> | null;
    return { res, data: data && typeof data === 'object' ? data : {} };
  } catch (error) {
    console.warn(`${tag} request failed:`, error);
    return null;
  } finally {
    clearTimeout(timer);
  }
}

export interface ScanItem { name: string; match?: string; qty: number; rate: number; vendor?: string }
export interface ScanResult { empty: boolean; text: string; items: ScanItem[] }

export async function requestSmartScan(
  { purpose, dataUrl, stockNames = [] }: { step?: 'scan'; purpose: 'bill' | 'text'; dataUrl: string; stockNames?: readonly string[] },
  deps: ScanDeps = defaults,
): Promise<ScanResult> {
  if (deps.hostingMode() !== 'legacy') throw new SmartScanError('not_supported');
  if (!deps.online()) throw new SmartScanError('offline');
  const m = /^data:(image\/[a-z0-9.+-]+);base64,(.+)$/is.exec(String(dataUrl ?? ''));
  if (!m) throw new SmartScanError('bad_request');
  const token = await deps.accessToken();
  if (!token) throw new SmartScanError('unauthorized');
  const body = { access_token: token, step: 'scan', purpose, image: m[2], mime: m[1].toLowerCase(), stock_names: purpose === 'bill' ? stockNames.slice(0, 400) : [] };
  const got = await post(deps, 'ai-scan.php', body, deps.timeoutMs ?? 60_000, '[Smart Scan]');
  if (!got) throw new SmartScanError('network');
  const { res, data } = got;
  if (!res.ok || data.ok !== true) {
    console.warn('[Smart Scan] server answered:', res.status, { error: data.error, upstream: data.upstream, upstream_reason: data.upstream_reason, supabase_status: data.supabase_status, where: data.where });
    throw new SmartScanError(typeof data.error === 'string' && data.error ? data.error : 'failed', typeof data.message === 'string' ? data.message : undefined);
  }
  if (data.empty === true) return { empty: true, text: '', items: [] };
  const items = Array.isArray(data.items) ? (data.items as ScanItem[]) : [];
  const text = typeof data.text === 'string' ? data.text : '';
  if ((purpose === 'bill' && !items.length) || (purpose === 'text' && !text.trim())) throw new SmartScanError('failed');
  return { empty: false, text, items };
}

export interface AiImageRequest {
  name?: string; category?: string; subCategory?: string; customPrompt?: string; currentImage?: string;
  purpose: 'campaign' | 'product'; campaignTitle?: string; step?: 'understand' | 'generate';
}
export type AiImageResult =
  | { sentence: string; textInImage?: string; corrected: boolean; limit?: number; remaining?: number }
  | { dataUrl: string; sharedUrl?: string; shared: boolean; limit?: number; remaining?: number };

export async function requestAiImage(req: AiImageRequest, deps: ScanDeps = defaults): Promise<AiImageResult> {
  if (deps.hostingMode() !== 'legacy') throw new AiImageError('not_supported');
  if (!deps.online()) throw new AiImageError('offline');
  const token = await deps.accessToken();
  if (!token) throw new AiImageError('unauthorized');
  const step = req.purpose === 'campaign' && req.step === 'understand' ? 'understand' : 'generate';
  const current = /^https?:\/\//i.test(req.currentImage ?? '') ? String(req.currentImage).slice(0, 600) : '';
  const body = {
    access_token: token, name: req.name ?? '', category: req.category ?? '', sub_category: req.subCategory ?? '', custom_prompt: req.customPrompt ?? '',
    current_image: current, purpose: req.purpose, campaign_title: req.campaignTitle ?? '', step,
  };
  const got = await post(deps, 'ai-product-image.php', body, deps.timeoutMs ?? 75_000, '[AI image]');
  if (!got) throw new AiImageError('network');
  const { res, data } = got;
  if (!res.ok || data.ok !== true) {
    console.warn('[AI image] server answered:', res.status, { error: data.error });
    throw new AiImageError(typeof data.error === 'string' && data.error ? data.error : 'failed', typeof data.message === 'string' ? data.message : undefined);
  }
  const extra = { limit: typeof data.limit === 'number' ? data.limit : undefined, remaining: typeof data.remaining === 'number' ? data.remaining : undefined };
  if (step === 'understand') {
    if (typeof data.sentence !== 'string' || !data.sentence.trim()) throw new AiImageError('failed');
    return { sentence: data.sentence, textInImage: typeof data.text_in_image === 'string' ? data.text_in_image : '', corrected: data.corrected === true, ...extra };
  }
  if (typeof data.image !== 'string' || !data.image.startsWith('data:image/')) throw new AiImageError('failed');
  const sharedUrl = data.shared === true && typeof data.shared_url === 'string' && /^https:\/\//i.test(data.shared_url) ? data.shared_url : undefined;
  return { dataUrl: data.image, sharedUrl, shared: !!sharedUrl, ...extra };
}

/** The product and campaign picture request the other screens use. */
export const requestAiProductImage = requestAiImage;
