import { afterEach, describe, expect, it, vi } from 'vitest';
import { mediaObjectName, ownMediaPath } from './mediaStorage';
import { KestrovaDB } from '../localDb';
import { collectOfflineImageUrls, getOfflineImage, isExcludedImageHost, prepareOfflineImages, rememberOfflineImage, resolveOfflineImageSource, startOfflineImageWarmup, warmOfflineImages } from './offlineImages';

const BASE = 'http://127.0.0.1:54321';
const S = '11111111-2222-3333-4444-555555555555';

describe('media addresses', () => {
  it('names are in the store folder with 128 random bits', () => {
    const a = mediaObjectName(S, 'products', 'product_p1', 'JPG', 1700000000000);
    expect(a).toMatch(new RegExp(`^${S}/products/product_p1_1700000000000_[0-9a-f]{32}\\.jpg$`));
    expect(mediaObjectName(S, '../x', 'a/b', 'png')).toMatch(new RegExp(`^${S}/x/ab_`));
    expect(a).not.toBe(mediaObjectName(S, 'products', 'product_p1', 'JPG', 1700000000000));
  });

  it.each<[string, unknown, string | null]>([
    ['this store\'s picture', `${BASE}/storage/v1/object/public/media/${S}/products/a.jpg?v=2`, `${S}/products/a.jpg`],
    ['another store\'s picture', `${BASE}/storage/v1/object/public/media/99999999-2222-3333-4444-555555555555/products/a.jpg`, null],
    ['another host', `https://elsewhere.example/storage/v1/object/public/media/${S}/a.jpg`, null],
    ['a climb out of the folder', `${BASE}/storage/v1/object/public/media/${S}/../other/a.jpg`, null],
    ['a data URL', 'data:image/png;base64,AAAA', null],
  ])('%s', (_t, url, want) => {
    expect(ownMediaPath(url, S, BASE)).toBe(want);
  });
});

describe('offline pictures', () => {
  it('collects each web address once from settings, companies, products and stock rows of the store', () => {
    const store = { id: S, settings: { logo: 'https://x/logo.png', signature: 'data:image/png;base64,A', companies: [{ id: 'c', settings: { paymentQr: 'https://x/qr.png' } }] } };
    const urls = collectOfflineImageUrls(store, [{ storeId: S, image: 'https://x/p.jpg', imageUrl: 'https://x/p.jpg' }, { storeId: 'other', image: 'https://x/no.jpg' }], [{ storeId: S, productDetails: { image_url: 'https://x/row.jpg' } }]);
    expect(urls).toEqual(['https://x/logo.png', 'https://x/qr.png', 'https://x/p.jpg', 'https://x/row.jpg']);
  });

  it('a missing picture is not asked for again for five minutes; a failed one after 30 s; one download at a time', async () => {
    let t = 1_000_000;
    const fetcher = vi.fn(async (url: string) => (url.endsWith('gone.png') ? new Response('', { status: 404 }) : url.endsWith('down.png') ? new Response('', { status: 503 }) : new Response(new Blob([new Uint8Array([1, 2, 3])], { type: 'image/png' }))));
    const f = fetcher as unknown as typeof fetch;
    expect(await getOfflineImage('https://x/gone.png', f, () => t)).toBeNull();
    t += 299_000;
    expect(await getOfflineImage('https://x/gone.png', f, () => t)).toBeNull();
    expect(fetcher).toHaveBeenCalledTimes(1);
    await getOfflineImage('https://x/down.png', f, () => t);
    t += 31_000;
    await getOfflineImage('https://x/down.png', f, () => t);
    expect(fetcher).toHaveBeenCalledTimes(3);
    const [a, b] = await Promise.all([getOfflineImage('https://x/ok.png', f, () => t), getOfflineImage('https://x/ok.png', f, () => t)]);
    expect(a?.size).toBe(3);
    expect(b).toBe(a);
    expect(fetcher).toHaveBeenCalledTimes(4);
    // kept on the device: no further download
    await getOfflineImage('https://x/ok.png', f, () => t);
    expect(fetcher).toHaveBeenCalledTimes(4);
  });
});

describe('pictures prepared for a print', () => {
  type Img = { attrs: Record<string, string>; decoded: number; getAttribute(k: string): string | null; setAttribute(k: string, v: string): void; removeAttribute(k: string): void; decode(): Promise<void> };
  const img = (attrs: Record<string, string>): Img => ({
    attrs: { ...attrs }, decoded: 0,
    getAttribute(k) { return k in this.attrs ? this.attrs[k] : null; },
    setAttribute(k, v) { this.attrs[k] = v; },
    removeAttribute(k) { delete this.attrs[k]; },
    async decode() { this.decoded += 1; },
  });
  const root = (imgs: Img[]) => ({ querySelectorAll: () => imgs }) as unknown as ParentNode;

  it('shows the device copy of each picture and leaves one changed meanwhile alone', async () => {
    const web = img({ src: 'https://cdn.example/logo.png', crossorigin: 'anonymous' });
    const placeholder = img({ src: '', 'data-offline-source': 'https://cdn.example/p1.png' });
    const data = img({ src: 'data:image/png;base64,AAAA', 'data-offline-source': 'https://cdn.example/old.png' });
    const moved = img({ src: 'https://cdn.example/a.png' });
    const missing = img({ src: 'https://cdn.example/gone.png' });
    const seen: string[] = [];
    await prepareOfflineImages(root([web, placeholder, data, moved, missing]), async (v) => {
      seen.push(v);
      if (v.endsWith('a.png')) moved.attrs.src = 'https://cdn.example/b.png';
      return v.endsWith('gone.png') ? null : v.startsWith('data:') ? v : `data:image/png;base64,${v.length}`;
    });
    expect(seen).toEqual(['https://cdn.example/logo.png', 'https://cdn.example/p1.png', 'data:image/png;base64,AAAA', 'https://cdn.example/a.png', 'https://cdn.example/gone.png']);
    expect(web.attrs).toEqual({ src: 'data:image/png;base64,28' });
    expect(placeholder.attrs.src).toBe('data:image/png;base64,26');
    expect(data.attrs.src).toBe('data:image/png;base64,AAAA');
    expect(moved.attrs.src).toBe('https://cdn.example/b.png');
    expect(missing.attrs.src).toBe('https://cdn.example/gone.png');
    expect([web, placeholder, data, moved, missing].map((i) => i.decoded)).toEqual([1, 1, 1, 0, 1]);
  });
});

describe('offline picture warm-up', () => {
  afterEach(() => vi.useRealTimers());

  const start = (get: (url: string) => Promise<Blob | null>) => {
    let push: (urls: string[]) => void = () => {};
    const stop = warmOfflineImages((onList) => ((push = onList), () => {}), get);
    return { push: (urls: string[]) => push(urls), stop };
  };
  const blob = new Blob([new Uint8Array([1])], { type: 'image/png' });

  it('a changed list is fetched 500 ms later; an unchanged one is not fetched again', async () => {
    vi.useFakeTimers();
    const get = vi.fn(async (_url: string) => blob);
    const w = start(get);
    w.push(['https://x/a.png']);
    await vi.advanceTimersByTimeAsync(499);
    expect(get).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(get.mock.calls.map((c) => c[0])).toEqual(['https://x/a.png']);
    w.push(['https://x/a.png']);
    await vi.advanceTimersByTimeAsync(1000);
    expect(get).toHaveBeenCalledTimes(1);
    // a product photo moved to a new address
    w.push(['https://x/b.png']);
    await vi.advanceTimersByTimeAsync(500);
    expect(get.mock.calls.map((c) => c[0])).toEqual(['https://x/a.png', 'https://x/b.png']);
    w.stop();
  });

  it('an incomplete run is tried again after 31 s and 62 s, then waits for a change', async () => {
    vi.useFakeTimers();
    const get = vi.fn(async (_url: string) => null);
    const w = start(get);
    w.push(['https://x/down.png']);
    await vi.advanceTimersByTimeAsync(500);
    await vi.advanceTimersByTimeAsync(30_999);
    expect(get).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(get).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(62_000);
    expect(get).toHaveBeenCalledTimes(3);
    await vi.advanceTimersByTimeAsync(600_000);
    expect(get).toHaveBeenCalledTimes(3);
    w.stop();
  });

  it('a run asked for while one is going repeats it once, with two downloads at a time', async () => {
    vi.useFakeTimers();
    let active = 0;
    let most = 0;
    const get = vi.fn(async (_url: string) => {
      most = Math.max(most, ++active);
      await new Promise((r) => setTimeout(r, 1000));
      active -= 1;
      return blob;
    });
    const w = start(get);
    w.push(['https://x/1.png', 'https://x/2.png', 'https://x/3.png']);
    await vi.advanceTimersByTimeAsync(600);
    w.push(['https://x/1.png', 'https://x/2.png', 'https://x/3.png', 'https://x/4.png']);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(most).toBe(2);
    // the first run's three, then one repetition over the new list of four
    expect(get).toHaveBeenCalledTimes(7);
    w.stop();
    await vi.advanceTimersByTimeAsync(100_000);
    expect(get).toHaveBeenCalledTimes(7);
  });

  it('the live list follows the store, its campaigns and its products', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const db = new KestrovaDB('warmup-list', { reloadOnVersionChange: false });
    await db.open();
    const fetched: string[] = [];
    vi.stubGlobal('fetch', vi.fn(async (url: string) => (fetched.push(url), new Response(blob))));
    try {
      await db.stores.put({ id: S, settings: { logo: 'https://x/logo.png', whatsapp_campaigns: [{ id: 'c', image1Url: 'https://x/offer.png' }] } });
      await db.products.put({ id: 'p', storeId: S, name: 'Tea', image: 'https://x/tea-1.png' });
      const stop = startOfflineImageWarmup(db, S);
      await vi.waitFor(async () => {
        await vi.advanceTimersByTimeAsync(500);
        expect(fetched).toEqual(['https://x/logo.png', 'https://x/offer.png', 'https://x/tea-1.png']);
      });
      await db.products.put({ id: 'p', storeId: S, name: 'Tea', image: 'https://x/tea-2.png' });
      await vi.waitFor(async () => {
        await vi.advanceTimersByTimeAsync(500);
        expect(fetched).toContain('https://x/tea-2.png');
      });
      stop();
    } finally {
      vi.unstubAllGlobals();
      await db.delete();
    }
  });
});

describe('excluded media host', () => {
  it.each<[string, boolean]>([
    ['https://media.maker.example/a.png', true],
    ['https://cdn.media.maker.example/a.png', true],
    ['https://media.maker.example:8443/a.png', true],
    ['https://media.maker.example?x=1', true],
    ['https://media.maker.example.evil.test/a.png', false],
    ['https://notmedia.maker.example/a.png', false],
  ])('%s excluded: %s', (url, want) => {
    expect(isExcludedImageHost(url, 'media.maker.example')).toBe(want);
  });

  it('nothing is excluded without the setting', () => {
    expect(isExcludedImageHost('https://media.maker.example/a.png', '')).toBe(false);
  });
});

describe('a picture kept after a failure', () => {
  it('resolves to its device copy even while its address was marked missing', async () => {
    const url = 'https://x/late.png';
    expect(await getOfflineImage(url, (async () => new Response('', { status: 404 })) as unknown as typeof fetch)).toBeNull();
    expect(await resolveOfflineImageSource(url)).toBeNull();
    expect(await rememberOfflineImage(url, new Blob([new Uint8Array([7])], { type: 'image/png' }))).toBe(true);
    expect(await resolveOfflineImageSource(url)).toMatch(/^data:image\/png;base64,/);
    expect(await resolveOfflineImageSource('data:image/png;base64,AAAA')).toBe('data:image/png;base64,AAAA');
  });
});
