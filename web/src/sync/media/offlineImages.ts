// Device copies of the store's pictures, so bills print and the catalogue shows without a network.
// A separate IndexedDB database keyed by the picture's address.
import Dexie, { liveQuery, type Table } from 'dexie';
import { followTableChanges } from '../tableChanges';
import { readTableCopy } from '../tableCache';
import { buildSettings } from '../../core/env/buildSettings';
import type { KestrovaDB } from '../localDb';

interface ImageRow {
  url: string;
  blob: Blob;
}

class OfflineImageDb extends Dexie {
  images!: Table<ImageRow, string>;
  constructor() {
    super('KestrovaOfflineImages');
    this.version(1).stores({ images: 'url' });
  }
}

let db: OfflineImageDb | null = null;
const open = () => (db ??= new OfflineImageDb());

const isWebAddress = (v: unknown): v is string => typeof v === 'string' && /^https?:\/\//i.test(v);

/** True for an address on the excluded media host or one of its sub-domains. */
export function isExcludedImageHost(url: string, host: string = buildSettings.offlineImageExcludedHost): boolean {
  const h = host.trim().toLowerCase();
  if (!h) return false;
  const m = /^https?:\/\/([^/?#:]*)(?:[/?#:]|$)/i.exec(url);
  const name = (m?.[1] ?? '').toLowerCase();
  return name === h || name.endsWith(`.${h}`);
}
const isKeptAddress = (v: unknown): v is string => isWebAddress(v) && !isExcludedImageHost(v);
const isImageBlob = (b: unknown): b is Blob => typeof Blob !== 'undefined' && b instanceof Blob && b.size > 0 && b.type.startsWith('image/');

async function blobToDataUrl(blob: Blob): Promise<string> {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return `data:${blob.type || 'application/octet-stream'};base64,${btoa(text)}`;
}

const failures = new Map<string, { until: number; missing: boolean }>();

/** Keeps a picture for offline use; true when stored. */
export async function rememberOfflineImage(url: string, blob: Blob): Promise<boolean> {
  if (!isWebAddress(url) || !isImageBlob(blob)) return false;
  try {
    await open().images.put({ url, blob });
    failures.delete(url);
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('offline-image-cached', { detail: { url } }));
    return true;
  } catch {
    return false;
  }
}

const online = () => typeof navigator === 'undefined' || navigator.onLine !== false;

const TIMEOUT_MS = 12_000;
const inFlight = new Map<string, Promise<Blob | null>>();

if (typeof window !== 'undefined') {
  // back online: passing failures are tried again, missing pictures are not
  window.addEventListener('online', () => {
    for (const [url, f] of failures) if (!f.missing) failures.delete(url);
  });
}

/** The device copy of a picture, downloading it once when there is none (one download per address). */
export function getOfflineImage(url: string, fetcher: typeof fetch = fetch, now: () => number = Date.now): Promise<Blob | null> {
  if (!isKeptAddress(url)) return Promise.resolve(null);
  const running = inFlight.get(url);
  if (running) return running;
  const job = (async () => {
    try {
      const row = await open().images.get(url);
      if (row) return row.blob;
    } catch {
      // no copy: download below
    }
    const f = failures.get(url);
    if (!online() || (f && f.until > now())) return null;
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
    try {
      const res = await fetcher(url, { credentials: 'omit', signal: abort.signal });
      if (!res.ok) {
        failures.set(url, res.status === 404 || res.status === 410 ? { until: now() + 300_000, missing: true } : { until: now() + 30_000, missing: false });
        return null;
      }
      const blob = await res.blob();
      if (!isImageBlob(blob)) {
        failures.set(url, { until: now() + 30_000, missing: false });
        return null;
      }
      await rememberOfflineImage(url, blob);
      failures.delete(url);
      return blob;
    } catch {
      failures.set(url, { until: now() + 30_000, missing: false });
      return null;
    } finally {
      clearTimeout(timer);
    }
  })().finally(() => inFlight.delete(url));
  inFlight.set(url, job);
  return job;
}

/**
 * What an image element should show: a data or blob address as it is; a web address as its device
 * copy when there is one (downloaded now if need be), else the address while online and nothing offline.
 */
export async function resolveOfflineImageSource(value: string | null | undefined): Promise<string | null> {
  if (!value) return null;
  if (!isWebAddress(value)) return value;
  if (isExcludedImageHost(value)) return null;
  const blob = await getOfflineImage(value);
  if (blob) return blobToDataUrl(blob);
  if (failures.get(value)?.missing) return null;
  return online() ? value : null;
}

const PICTURE_KEYS = ['image', 'imageUrl', 'image_url'] as const;
const STORE_KEYS = ['logo', 'signature', 'paymentQr', 'whatsappQr', 'facebookQr', 'instagramQr', 'youtubeQr'] as const;
const CAMPAIGN_KEYS = ['image1', 'image1Url', 'image2', 'image2Url'] as const;
type Obj = Record<string, unknown>;

/** The distinct web addresses of the store's pictures: settings, companies, products and stock rows. */
export function collectOfflineImageUrls(store: Obj | null | undefined, products: readonly Obj[] = [], stockRows: readonly Obj[] = []): string[] {
  const out = new Set<string>();
  const add = (v: unknown) => isKeptAddress(v) && out.add(v);
  const settings = (store?.settings ?? {}) as Obj;
  for (const k of STORE_KEYS) add(settings[k]);
  for (const c of (Array.isArray(settings.whatsapp_campaigns) ? settings.whatsapp_campaigns : []) as Obj[]) for (const k of CAMPAIGN_KEYS) add(c?.[k]);
  for (const c of (Array.isArray(settings.companies) ? settings.companies : []) as Obj[]) {
    for (const k of STORE_KEYS) add(c?.[k]);
    for (const k of STORE_KEYS) add((c?.settings as Obj | undefined)?.[k]);
  }
  const storeId = store?.id;
  const mine = (r: Obj) => !r.storeId || !storeId || r.storeId === storeId;
  for (const p of products) if (mine(p)) for (const k of PICTURE_KEYS) add(p[k]);
  for (const r of stockRows) if (mine(r)) for (const k of PICTURE_KEYS) { add(r[k]); add((r.productDetails as Obj | undefined)?.[k]); }
  return [...out];
}

/**
 * The warm-up over a changing address list: a new list starts a run in 500 ms, so does coming back
 * online; a run asked for while one is going makes that run repeat once; an incomplete run retries
 * after 31 s and then 62 s. Answers a stop function.
 */
export function warmOfflineImages(subscribe: (onList: (urls: string[]) => void) => () => void, get: (url: string) => Promise<Blob | null> = (u) => getOfflineImage(u)): () => void {
  let stopped = false;
  let list: string[] = [];
  let seen = '';
  let timer: ReturnType<typeof setTimeout> | null = null;
  let tries = 0;
  let running = false;
  let again = false;
  const schedule = (ms: number) => {
    if (timer) clearTimeout(timer);
    timer = setTimeout(() => void run(), ms);
  };
  const run = async () => {
    timer = null;
    if (stopped || !online()) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    let complete: boolean;
    try {
      do {
        again = false;
        complete = true;
        const queue = [...list];
        const worker = async () => {
          for (let url = queue.shift(); url && !stopped; url = queue.shift()) if (!(await get(url))) complete = false;
        };
        await Promise.all([worker(), worker()]);
      } while (again && !stopped && online());
    } finally {
      running = false;
    }
    if (!complete && !stopped && online() && tries < 2) {
      tries += 1;
      schedule(tries === 1 ? 31_000 : 62_000);
    }
  };
  const unsubscribe = subscribe((next) => {
    const text = JSON.stringify(next);
    if (stopped || text === seen) return;
    seen = text;
    list = next;
    tries = 0;
    schedule(500);
  });
  const onOnline = () => {
    tries = 0;
    schedule(500);
  };
  if (typeof window !== 'undefined') window.addEventListener('online', onOnline);
  return () => {
    stopped = true;
    if (timer) clearTimeout(timer);
    unsubscribe();
    if (typeof window !== 'undefined') window.removeEventListener('online', onOnline);
  };
}

/**
 * Keeps the open store's pictures on the device while it is open: the store context starts it. The
 * products are read whole once, a moment after the store opens; after that only the rows each write
 * names are read again (a shop with 100,000 products sells without re-reading them all).
 */
export function startOfflineImageWarmup(db: KestrovaDB, storeId: string, startAfterMs = 1000): () => void {
  return warmOfflineImages((onList) => {
    let stopped = false;
    let store: Obj | undefined;
    let stockRows: Obj[] = [];
    let built = false;
    // only the products that carry a picture address, by id
    const pictured = new Map<string, Obj>();
    const keep = (p: Obj | undefined, id: string) => {
      if (p && (p.storeId === storeId || !p.storeId) && PICTURE_KEYS.some((k) => isKeptAddress(p[k]))) pictured.set(id, p);
      else pictured.delete(id);
    };
    const publish = () => {
      if (!stopped && built) onList(collectOfflineImageUrls(store ? { ...store, id: storeId } : { id: storeId }, [...pictured.values()], stockRows));
    };
    // one step at a time, so a change read during the first build lands after it
    let chain = Promise.resolve();
    const step = (work: () => Promise<void>) => {
      chain = chain.then(() => (stopped ? undefined : work())).catch((e) => console.warn('[OfflineImages] warm-up list failed:', e));
    };
    const rebuild = () => step(async () => {
      pictured.clear();
      // the catalogue's in-memory copy: the selling screens read it anyway, so start-up reads it once
      for (const p of (await readTableCopy(db, 'products')) as Obj[]) keep(p, String(p.id));
      built = true;
      publish();
    });
    const stopChanges = followTableChanges(db, 'products', (keys) => {
      if (keys === 'all') return rebuild();
      if (!built) return;
      step(async () => {
        const rows = await db.products.bulkGet(keys);
        keys.forEach((k, i) => keep(rows[i] as Obj | undefined, k));
        publish();
      });
    });
    const timer = setTimeout(rebuild, startAfterMs);
    const sub = liveQuery(async () => [await db.stores.get(storeId), await db.product_stock.where('storeId').equals(storeId).toArray()] as const).subscribe({
      next: ([s, rows]) => {
        store = s as Obj | undefined;
        stockRows = rows as Obj[];
        publish();
      },
      error: (e) => console.warn('[OfflineImages] warm-up list failed:', e),
    });
    return () => {
      stopped = true;
      clearTimeout(timer);
      stopChanges();
      sub.unsubscribe();
    };
  });
}

export async function clearOfflineImages(): Promise<void> {
  try {
    await open().images.clear();
  } catch {
    // nothing kept
  }
}

const DECODE_LIMIT_MS = 2500;

/**
 * Before a print or a PDF capture: every picture inside the element shows its device copy, so a
 * bill printed offline keeps its logo and photos. A picture changed meanwhile is left alone.
 */
export async function prepareOfflineImages(root: ParentNode | null | undefined, resolve: (value: string) => Promise<string | null> = resolveOfflineImageSource): Promise<void> {
  if (!root) return;
  const images = [...root.querySelectorAll('img')];
  await Promise.all(images.map(async (img) => {
    const src = img.getAttribute('src') ?? '';
    const offline = img.getAttribute('data-offline-source') ?? '';
    const source = /^(data|blob):/i.test(src) ? src : offline || src;
    if (!source) return;
    const result = await resolve(source);
    if ((img.getAttribute('src') ?? '') !== src || (img.getAttribute('data-offline-source') ?? '') !== offline) return;
    if (result && result !== src) img.setAttribute('src', result);
    if (result && /^data:/i.test(result)) img.removeAttribute('crossorigin');
    if (typeof img.decode === 'function') {
      let timer: ReturnType<typeof setTimeout> | undefined;
      await Promise.race([img.decode().catch(() => undefined), new Promise((r) => (timer = setTimeout(r, DECODE_LIMIT_MS)))]);
      clearTimeout(timer);
    }
  }));
}
