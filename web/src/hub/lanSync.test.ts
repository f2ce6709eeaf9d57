import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { deriveLanKey, openChange, sealChange, SeenIds, toBase64 } from './lanCrypto';
import { createLanSync, deviceModel, reconnectDelay, signInDropText, type LanSecrets, type LanStatus } from './lanSync';
import type { LanChange } from './lanReceiver';

class MemoryStorage implements Storage {
  private m = new Map<string, string>();
  get length() { return this.m.size; }
  clear() { this.m.clear(); }
  getItem(k: string) { return this.m.has(k) ? this.m.get(k)! : null; }
  key(i: number) { return [...this.m.keys()][i] ?? null; }
  removeItem(k: string) { this.m.delete(k); }
  setItem(k: string, v: string) { this.m.set(k, v); }
}

/** A socket the test drives as the hub would. */
class FakeSocket {
  static all: FakeSocket[] = [];
  readyState = 0;
  sent: Record<string, unknown>[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((e: { data: string }) => void) | null = null;
  onclose: ((e: { code: number; reason: string }) => void) | null = null;
  constructor(readonly url: string) {
    FakeSocket.all.push(this);
  }
  send(text: string) { this.sent.push(JSON.parse(text)); }
  close() { this.drop(1000); }
  open() { this.readyState = 1; this.onopen?.(); }
  receive(frame: unknown) { this.onmessage?.({ data: typeof frame === 'string' ? frame : JSON.stringify(frame) }); }
  drop(code = 1006, reason = '') {
    if (this.readyState === 3) return;
    this.readyState = 3;
    this.onclose?.({ code, reason });
  }
}

const SALT = toBase64(new Uint8Array(32).fill(3));
const PIN = '12345678';
let hubKey: CryptoKey;
beforeAll(async () => {
  hubKey = await deriveLanKey(PIN, SALT);
});

let storage: MemoryStorage;
let statuses: LanStatus[];
let changes: LanChange[];
let kept: { key: CryptoKey; salt: string } | null;

const secrets: LanSecrets = {
  loadOwnerPin: async () => null,
  saveOwnerPin: async () => {},
  loadNodeKey: async () => kept,
  saveNodeKey: async (key, salt) => { kept = { key, salt }; },
  clearNodeKey: async () => { kept = null; },
};

function client(random = () => 0) {
  const lan = createLanSync({
    storage, WebSocket: FakeSocket as unknown as typeof WebSocket, inShell: () => false,
    invoke: async () => { throw new Error('no shell'); }, listen: async () => () => {}, secrets, random, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Chrome',
  });
  lan.onStatus((s) => statuses.push(s));
  lan.onMessage((c) => { changes.push(c); });
  return lan;
}
const last = () => FakeSocket.all[FakeSocket.all.length - 1];
const settle = async (lan: { idle(): Promise<void> }) => {
  for (let i = 0; i < 5; i++) {
    await vi.advanceTimersByTimeAsync(0);
    await lan.idle();
  }
};

async function signedIn(lan: ReturnType<typeof client>) {
  lan.connectToHubWithPin('127.0.0.1', 48732, PIN);
  last().open();
  last().receive({ type: 'auth_ok', session_token: 'tok-1', role: 'staff', lan_salt_b64: SALT });
  await settle(lan);
}

async function sealedBroadcast(event: string, payload: unknown, at = Date.now(), origin = 'device') {
  const { envelope } = await sealChange({ event, payload, device_id: 'dev-b' }, hubKey, at);
  return { type: 'broadcast', session_token: null, timestamp: at, envelope, origin };
}

beforeEach(() => {
  vi.useFakeTimers({ now: Date.parse('2026-12-19T10:00:00Z'), toFake: ['setTimeout', 'setInterval', 'clearTimeout', 'clearInterval', 'Date'] });
  FakeSocket.all = [];
  storage = new MemoryStorage();
  statuses = [];
  changes = [];
  kept = null;
});
afterEach(() => {
  vi.useRealTimers();
});

describe('texts', () => {
  it.each([
    [0, 0, 250], [0, 0.4999, 500], [1, 0, 500], [2, 0.25, 1500], [6, 0, 15000], [7, 0.4999, 29997], [12, 0.3, 24000],
  ])('reconnect attempt %i with r=%f waits %i ms', (n, r, ms) => {
    expect(reconnectDelay(n, r)).toBe(ms);
  });

  it.each([
    [1006, '', 48732, /^Connection dropped before sign-in completed\. Common causes:\n[\s\S]*port 48732[\s\S]*\n\(close code 1006\)$/],
    [1006, '', undefined, /blocking port 48732/],
    [1000, 'bye', 48733, /^Could not complete sign-in\. [^\n]*port 48733\.\n\(bye\)$/],
  ])('close %i before an answer', (code, reason, port, pattern) => {
    expect(signInDropText(code, reason, port)).toMatch(pattern);
  });

  it.each([
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) Chrome', 'Pixel 8'],
    ['Mozilla/5.0 (Linux; Android) Chrome', 'Android Device'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)', 'iPhone'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Windows PC'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Linux'],
    ['curl/8', 'Unknown Device'],
  ])('device model of %s', (ua, model) => {
    expect(deviceModel(ua)).toBe(model);
  });
});

describe('signing in with the PIN', () => {
  it('keeps the token and the derived key, never the PIN, and catches up from the start', async () => {
    const lan = client();
    await signedIn(lan);
    expect(FakeSocket.all[0].sent[0]).toMatchObject({ type: 'auth_staff_pin', pin: PIN, staff_name: 'Staff', staff_id: 'unknown', device_model: 'Pixel 8' });
    expect(statuses.map((s) => s.status)).toContain('connected');
    expect(storage.getItem('trova_lan_session_token')).toBe('tok-1');
    expect(storage.getItem('trova_lan_role')).toBe('node');
    expect([...Array(storage.length).keys()].map((i) => storage.getItem(storage.key(i)!))).not.toContain(PIN);
    expect(kept?.key.extractable).toBe(false);
    expect(FakeSocket.all[0].sent[1]).toEqual({ type: 'flush_request', since: 0, session_token: 'tok-1' });
  });

  it('a wrong PIN reports the reason and does not retry', async () => {
    const lan = client();
    lan.connectToHubWithPin('127.0.0.1', 48732, '99999999');
    last().open();
    last().receive({ type: 'auth_rejected', reason: 'invalid_pin' });
    await settle(lan);
    last().drop(1006);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(statuses.find((s) => s.status === 'auth_failed')?.reason).toBe('invalid_pin');
    expect(statuses.some((s) => s.status === 'connection_failed')).toBe(false);
    expect(FakeSocket.all).toHaveLength(1);
    expect(storage.getItem('trova_lan_session_token')).toBeNull();
  });

  it('a drop before any answer explains itself', async () => {
    const lan = client();
    lan.connectToHubWithPin('10.0.0.5', 48734, PIN);
    last().drop(1006);
    await settle(lan);
    const failed = statuses.find((s) => s.status === 'connection_failed');
    expect(String(failed?.error)).toMatch(/^Connection dropped before sign-in completed\.[\s\S]*port 48734[\s\S]*\(close code 1006\)$/);
  });

  it('refuses a hub that hands out no salt', async () => {
    const lan = client();
    lan.connectToHubWithPin('127.0.0.1', 48732, PIN);
    last().open();
    last().receive({ type: 'auth_ok', session_token: 'tok-1', role: 'staff' });
    await settle(lan);
    expect(statuses.some((s) => s.status === 'connection_failed')).toBe(true);
    expect(statuses.some((s) => s.status === 'connected')).toBe(false);
    expect(kept).toBeNull();
  });

  it('missing arguments say so', () => {
    const lan = client();
    lan.connectToHubWithPin('127.0.0.1', 0, PIN);
    expect(statuses[0]).toEqual({ status: 'missing_params', message: 'Please enter IP, Port, and PIN' });
  });

  it('a sign-in while a reconnect is opening leaves one live connection', async () => {
    const lan = client();
    await signedIn(lan);
    last().drop(1006);
    await vi.advanceTimersByTimeAsync(300);
    const reconnecting = last();
    lan.connectToHubWithPin('127.0.0.1', 48732, PIN);
    const fresh = last();
    expect(fresh).not.toBe(reconnecting);
    fresh.open();
    fresh.receive({ type: 'auth_ok', session_token: 'tok-2', role: 'staff', lan_salt_b64: SALT });
    await settle(lan);
    const before = FakeSocket.all.length;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(FakeSocket.all.length).toBe(before);
    expect(lan.isNodeConnected()).toBe(true);
  });
});

describe('reconnecting', () => {
  it('backs off after drops and resumes with a catch-up from the last change received', async () => {
    const lan = client(() => 0);
    await signedIn(lan);
    const at = Date.now() - 1000;
    last().receive(await sealedBroadcast('invoice_saved', { id: 'i1' }, at));
    await settle(lan);
    expect(changes.map((c) => c.event)).toEqual(['invoice_saved']);

    const delays: number[] = [];
    for (let n = 0; n < 4; n++) {
      const count = FakeSocket.all.length;
      last().drop(1006);
      const start = Date.now();
      while (FakeSocket.all.length === count) await vi.advanceTimersByTimeAsync(10);
      delays.push(Date.now() - start);
    }
    expect(delays).toEqual([250, 500, 1000, 2000]);
    last().open();
    expect(last().sent[0]).toEqual({ type: 'auth_resume', session_token: 'tok-1' });
    last().receive({ type: 'auth_ok', session_token: 'tok-1' });
    await settle(lan);
    expect(last().sent[1]).toEqual({ type: 'flush_request', since: at - 60_000, session_token: 'tok-1' });

    // the hub replays the same change (deduplicated) and an older one (not dropped for its age)
    last().receive(await sealedBroadcast('invoice_saved', { id: 'i0' }, at - 45_000));
    await settle(lan);
    expect(changes.map((c) => (c.payload as { id: string }).id)).toEqual(['i1', 'i0']);
  });

  it('after a reload resumes 1 s after init with the kept key', async () => {
    await signedIn(client());
    const lan = client();
    const sockets = FakeSocket.all.length;
    await lan.init();
    await vi.advanceTimersByTimeAsync(1000);
    expect(FakeSocket.all.length).toBe(sockets + 1);
    last().open();
    last().receive({ type: 'auth_ok', session_token: 'tok-1', lan_salt_b64: SALT });
    await settle(lan);
    last().receive(await sealedBroadcast('product_saved', { id: 'p1' }));
    await settle(lan);
    expect(changes.map((c) => c.event)).toEqual(['product_saved']);
    lan.destroy();
  });
});

describe('change messages', () => {
  it('drops plain broadcasts, envelopes of another hub and replays; marks what the hub itself sent', async () => {
    const lan = client();
    await signedIn(lan);
    const otherKey = await deriveLanKey('87654321', toBase64(new Uint8Array(32).fill(4)));
    const foreign = await sealChange({ event: 'invoice_saved', payload: { id: 'x' }, device_id: 'dev-z' }, otherKey);
    const good = await sealedBroadcast('permissions_changed', { userId: 'u' }, Date.now(), 'hub');
    last().receive({ type: 'broadcast', event: 'invoice_saved', payload: { id: 'plain' }, device_id: 'dev-z', timestamp: Date.now() });
    last().receive({ type: 'broadcast', envelope: foreign.envelope, timestamp: Date.now(), origin: 'device' });
    last().receive(good);
    last().receive(good);
    last().receive('not json');
    await settle(lan);
    expect(changes).toEqual([{ event: 'permissions_changed', payload: { userId: 'u' }, device_id: 'dev-b', fromHub: true }]);
  });

  it('sends sealed, keeping plain only what the hub reads', async () => {
    const lan = client();
    await signedIn(lan);
    await lan.send('invoice_saved', { id: 'bill-of-asha', total: 99 });
    const frame = last().sent.at(-1)!;
    expect(Object.keys(frame).sort()).toEqual(['envelope', 'session_token', 'timestamp', 'type']);
    expect(JSON.stringify(frame)).not.toContain('asha');
    const opened = await openChange(String(frame.envelope), hubKey, new SeenIds(null));
    expect(opened).toMatchObject({ event: 'invoice_saved', payload: { id: 'bill-of-asha', total: 99 } });
  });

  it('sends nothing while not connected', async () => {
    const lan = client();
    await lan.send('invoice_saved', { id: 'i1' });
    expect(FakeSocket.all).toHaveLength(0);
  });
});
