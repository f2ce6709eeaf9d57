import { describe, expect, it, vi } from 'vitest';
import { hostedEndpoint, requestAiImage, requestSmartScan, SmartScanError, type ScanDeps } from './smartScan';
vi.mock('../backend/supabaseClient', () => ({ getSessionSafe: async () => null, refreshSupabaseSessionExclusive: async () => ({ skipped: true }) }));

function deps(answer: (() => Promise<Response>) | { status?: number; body?: unknown }, over: Partial<ScanDeps> = {}) {
  const fetch = vi.fn(typeof answer === 'function' ? answer : async () => new Response(JSON.stringify(answer.body ?? {}), { status: answer.status ?? 200 }));
  return { fetch, d: { fetch: fetch as unknown as typeof globalThis.fetch, online: () => true, accessToken: async () => 'tok', endpoint: (f: string) => `http://h/${f}`, hostingMode: () => 'legacy', ...over } };
}
const photo = 'data:image/JPEG;base64,AAAA';
const scan = (d: ScanDeps, purpose: 'bill' | 'text' = 'bill', dataUrl = photo) => requestSmartScan({ purpose, dataUrl, stockNames: ['a'] }, d);

describe('Smart Scan client', () => {
  it.each([
    ['an https photo', { body: {} }, {}, 'https://x/p.jpg', 'bad_request', 'The photo could not be read. Please take it again.'],
    ['offline', { body: {} }, { online: () => false }, photo, 'offline', 'Smart Scan needs an internet connection.'],
    ['no token', { body: {} }, { accessToken: async () => null }, photo, 'unauthorized', 'Please sign in again.'],
    ['another hosting mode', { body: {} }, { hostingMode: () => 'cloud' }, photo, 'not_supported', 'Smart Scan is not available with this server setup.'],
    ['a busy server', { status: 500, body: { error: 'busy', message: 'Try later' } }, {}, photo, 'busy', 'Try later'],
    ['no items', { body: { ok: true, items: [] } }, {}, photo, 'failed', 'Smart Scan could not read the photo. Please try again.'],
    ['an unreadable body', async () => new Response('<html>', { status: 502 }), {}, photo, 'failed', 'Smart Scan could not read the photo. Please try again.'],
    ['a thrown request', async () => { throw new TypeError('boom'); }, {}, photo, 'network', 'Could not reach Smart Scan. Check your connection.'],
  ] as const)('%s', async (_, answer, over, dataUrl, code, message) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { fetch, d } = deps(answer as never, over as Partial<ScanDeps>);
    const error = await scan(d, 'bill', dataUrl).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(SmartScanError);
    expect([(error as SmartScanError).code, (error as Error).message]).toEqual([code, message]);
    if (['bad_request', 'offline', 'unauthorized', 'not_supported'].includes(code)) expect(fetch).not.toHaveBeenCalled();
  });

  it('sends the photo without its prefix and answers items, text or empty', async () => {
    const { fetch, d } = deps({ body: { ok: true, items: [{ name: 'Tea', qty: 2, rate: 5 }] } });
    expect(await scan(d)).toEqual({ empty: false, text: '', items: [{ name: 'Tea', qty: 2, rate: 5 }] });
    expect(JSON.parse(((fetch.mock.calls[0] as unknown[])[1] as RequestInit).body as string)).toEqual({ access_token: 'tok', step: 'scan', purpose: 'bill', image: 'AAAA', mime: 'image/jpeg', stock_names: ['a'] });
    expect(await scan(deps({ body: { ok: true, empty: true, items: [] } }).d)).toEqual({ empty: true, text: '', items: [] });
    expect((await scan(deps({ body: { ok: true, text: 'IMEI 1' } }).d, 'text')).text).toBe('IMEI 1');
  });

  it('gives up after 60 s as a network failure', async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const hanging = (_: unknown, init?: RequestInit) => new Promise<Response>((_, reject) => init?.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))));
    const { d } = deps(hanging as never);
    const p = scan(d).catch((e: SmartScanError) => e.code);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(await p).toBe('network');
    vi.useRealTimers();
  });

  it('lives beside the invoice upload, and the picture service reports not_supported as the server says', async () => {
    expect(hostedEndpoint('ai-scan.php', 'https://h/invoice-api/upload-invoice.php')).toBe('https://h/invoice-api/ai-scan.php');
    expect(hostedEndpoint('ai-scan.php', '')).toMatch(/\/invoice-api\/ai-scan\.php$/);
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { d } = deps({ status: 501, body: { ok: false, error: 'not_supported', message: 'AI images are not available with this server setup.' } });
    await expect(requestAiImage({ purpose: 'product' }, d)).rejects.toMatchObject({ code: 'not_supported' });
  });

  it.each([
    ['Smart Scan', (d: ScanDeps) => scan(d)],
    ['the picture service', (d: ScanDeps) => requestAiImage({ purpose: 'product' }, d)],
  ] as const)('%s repeats a 401 "clock" once; a second one comes back as the error', async (_, call) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const clock = () => new Response(JSON.stringify({ ok: false, error: 'clock', server_time: Date.now() / 1000 + 900 }), { status: 401 });
    const good = () => new Response(JSON.stringify({ ok: true, items: [{ name: 'Tea', qty: 1, rate: 5 }], image: 'data:image/png;base64,AA' }));
    const answers = [clock(), good()];
    const once = deps(async () => answers.shift()!);
    await expect(call(once.d)).resolves.toBeTruthy();
    expect(once.fetch).toHaveBeenCalledTimes(2);
    const twice = deps(async () => clock());
    await expect(call(twice.d)).rejects.toMatchObject({ code: 'clock' });
    expect(twice.fetch).toHaveBeenCalledTimes(2);
  });
});
