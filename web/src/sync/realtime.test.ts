/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPingSender } from './realtimePing';
import { MAX_FAILURES, RealtimeReceiver, reconnectDelay } from './realtimeReceiver';

// A realtime client whose channels answer subscriptions as the test says.
function fakeClient(answer: () => string) {
  const sent: any[] = [];
  const channels: any[] = [];
  const client = {
    sent,
    channels,
    channel(name: string) {
      const ch: any = {
        name, state: 'closed', handlers: [] as any[],
        on(_type: string, _filter: unknown, cb: (m: unknown) => void) {
          ch.handlers.push(cb);
          return ch;
        },
        subscribe(cb: (status: string) => void) {
          const status = answer();
          if (status === 'SUBSCRIBED') ch.state = 'joined';
          queueMicrotask(() => cb(status));
          return ch;
        },
        async send(msg: unknown) {
          sent.push(msg);
          return 'ok';
        },
      };
      channels.push(ch);
      return ch;
    },
    removeChannel: async () => 'ok',
  };
  return client;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('ping sender', () => {
  it('collapses sends of one table within 220 ms into one ping carrying every deleted id', async () => {
    const client = fakeClient(() => 'SUBSCRIBED');
    const sender = createPingSender({ client: () => client, deviceId: () => 'dev', tabId: () => 'tab' });
    const done = [
      sender.sendRealtimePing('s', 'invoices'),
      sender.sendRealtimePing('s', 'invoices', { deletedIds: ['a', '', null] }),
      sender.sendRealtimePing('s', 'invoices', { deletedIds: ['b'] }),
      sender.sendRealtimePing('s', 'products'),
    ];
    await vi.advanceTimersByTimeAsync(200);
    expect(client.sent).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(100);
    await Promise.all(done);
    expect(client.channels.map((c) => c.name)).toEqual(['store-sync:s']);
    expect(client.sent.map((m) => [m.payload.table, m.payload.deletedIds])).toEqual([['invoices', ['a', 'b']], ['products', undefined]]);
    expect(client.sent[0]).toMatchObject({ type: 'broadcast', event: 'sync-ping', payload: { deviceId: 'dev', senderTabId: 'tab' } });
  });
});

describe('ping receiver', () => {
  const make = (answer: () => string, extra: Partial<ConstructorParameters<typeof RealtimeReceiver>[0]> = {}) => {
    const client = fakeClient(answer);
    const pulls: [string, string[]][] = [];
    const statuses: string[] = [];
    const r = new RealtimeReceiver({
      client: () => client, storeId: 's', tabId: () => 'me', onPing: async (t, ids) => void pulls.push([t, ids]),
      online: () => true, cloudUnreachable: () => false, emit: (s) => void statuses.push(s), random: () => 0, firstDelayMs: 0, ...extra,
    });
    return { r, client, pulls, statuses };
  };

  it('pulls a table once, 2 s after the last of its pings, and ignores its own tab unless it deletes', async () => {
    const { r, pulls } = make(() => 'SUBSCRIBED');
    for (let i = 0; i < 10; i++) r.receive({ table: 'invoices', ts: i, deviceId: 'd', senderTabId: 'other' });
    r.receive({ table: 'invoices', ts: 0, deviceId: 'd', senderTabId: 'other', deletedIds: ['x'] });
    r.receive({ table: 'products', ts: 0, deviceId: 'd', senderTabId: 'me' });
    r.receive({ table: 'customers', ts: 0, deviceId: 'd', senderTabId: 'me', deletedIds: ['c1'] });
    await vi.advanceTimersByTimeAsync(1_999);
    expect(pulls).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(pulls).toEqual([['invoices', ['x']], ['customers', ['c1']]]);
  });

  it('backs off, opens the circuit after 10 failures for 60 s, and reconnects at once when back online', async () => {
    const { r, statuses, client } = make(() => 'CHANNEL_ERROR');
    r.start();
    let waited = 0;
    for (let i = 0; i < MAX_FAILURES - 1; i++) {
      await vi.advanceTimersByTimeAsync(0);
      const delay = reconnectDelay(i, () => 0);
      waited += delay;
      await vi.advanceTimersByTimeAsync(delay);
    }
    await vi.advanceTimersByTimeAsync(0);
    expect(statuses.filter((s) => s === 'CHANNEL_ERROR')).toHaveLength(MAX_FAILURES);
    expect(statuses.at(-1)).toBe('CIRCUIT_OPEN');
    expect(waited).toBe(1_000 + 2_000 + 4_000 + 8_000 + 16_000 + 30_000 * 4);
    const attempts = client.channels.length;
    await vi.advanceTimersByTimeAsync(59_000);
    expect(client.channels.length).toBe(attempts);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(statuses.at(-1)).toBe('CIRCUIT_CLOSED');
    r.wentOnline();
    await vi.advanceTimersByTimeAsync(0);
    expect(client.channels.length).toBe(attempts + 1);
    expect(statuses).toContain('RECONNECTING');
    r.stop();
  });

  it('reconnects as soon as the cloud answers again, not after the pause', async () => {
    let unreachable = true;
    let answer = 'TIMED_OUT';
    const { r, client } = make(() => answer, { cloudUnreachable: () => unreachable });
    r.start();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(client.channels).toHaveLength(1);
    unreachable = false;
    answer = 'SUBSCRIBED';
    r.cloudAnswered();
    await vi.advanceTimersByTimeAsync(0);
    expect(client.channels).toHaveLength(2);
    expect(r.state.subscribed).toBe(true);
    r.cloudAnswered();
    expect(client.channels).toHaveLength(2);
    r.stop();
  });

  it('waits for the network when offline and 60 s when the cloud is unreachable', async () => {
    let unreachable = false;
    let online = false;
    const { r, client } = make(() => 'TIMED_OUT', { online: () => online, cloudUnreachable: () => unreachable });
    r.start();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(client.channels).toHaveLength(1);
    online = true;
    unreachable = true;
    r.wentOnline();
    await vi.advanceTimersByTimeAsync(59_000);
    expect(client.channels).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(client.channels).toHaveLength(3);
    r.stop();
  });
});
