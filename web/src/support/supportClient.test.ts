import { afterEach, describe, expect, it, vi } from 'vitest';
vi.mock('../backend/supabaseClient', () => ({ getSessionSafe: async () => null }));
import { createSupportTicket, fetchSupportTickets, readAnswer, setSupportDeps, SupportError } from './supportClient';

afterEach(() => setSupportDeps(null));

describe('the support answer rule', () => {
  it.each([
    [new Response(JSON.stringify({ message: 'Slow down' }), { status: 429 }), 'Slow down', 429],
    [new Response(JSON.stringify({ error: 'bad_ticket' }), { status: 400 }), 'bad_ticket', 400],
    [new Response('<html>', { status: 502 }), 'Request failed (502)', 502],
    [new Response(JSON.stringify({ success: false }), { status: 200 }), 'Request failed', 200],
  ])('%#', async (res, message, status) => {
    const e = await readAnswer(res).catch((x: SupportError) => x);
    expect([(e as SupportError).message, (e as SupportError).status]).toEqual([message, status]);
  });

  it('sends the token, the app key and the time; a list request gives up after 4 s', async () => {
    const fetch = vi.fn(async () => new Response(JSON.stringify({ success: true, ticket_id: 3 })));
    setSupportDeps({ fetch: fetch as unknown as typeof globalThis.fetch, base: () => 'http://s/wp-json/kestrova/v1', appKey: () => 'k'.repeat(64), accessToken: async () => 'tok', now: () => 42 });
    await createSupportTicket({ email: ' Me@Shop.in ', storeName: '' }, { subject: 'S', category: 'technical', message: 'M' });
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('http://s/wp-json/kestrova/v1/support/create-ticket');
    expect(init.headers).toEqual({ 'X-Kestrova-App': 'k'.repeat(64), 'X-Kestrova-Time': '42', 'Content-Type': 'application/json' });
    expect(JSON.parse(init.body as string)).toEqual({ owner_email: 'me@shop.in', store_name: 'Kestrova Store', subject: 'S', category: 'technical', message: 'M', access_token: 'tok' });

    vi.useFakeTimers();
    setSupportDeps({ fetch: ((_: string, i: RequestInit) => new Promise((_, reject) => i.signal?.addEventListener('abort', () => reject(new Error('aborted'))))) as unknown as typeof globalThis.fetch, accessToken: async () => 'tok' });
    const p = fetchSupportTickets('me@shop.in').catch((e: Error) => e.message);
    await vi.advanceTimersByTimeAsync(4_000);
    expect(await p).toBe('Could not load tickets');
    vi.useRealTimers();
  });
});
