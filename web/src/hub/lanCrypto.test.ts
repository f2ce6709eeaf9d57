import { beforeAll, describe, expect, it } from 'vitest';
import {
  decodeSalt, decryptText, deriveLanKey, encryptText, getOrCreateDeviceId, LAN_IV_BYTES, openChange, sealChange, SeenIds, toBase64,
} from './lanCrypto';

class MemoryStorage implements Storage {
  private m = new Map<string, string>();
  get length() { return this.m.size; }
  clear() { this.m.clear(); }
  getItem(k: string) { return this.m.has(k) ? this.m.get(k)! : null; }
  key(i: number) { return [...this.m.keys()][i] ?? null; }
  removeItem(k: string) { this.m.delete(k); }
  setItem(k: string, v: string) { this.m.set(k, v); }
}

const saltA = toBase64(new Uint8Array(32).fill(7));
const saltB = toBase64(new Uint8Array(32).fill(9));
let key: CryptoKey;
let wrongPin: CryptoKey;
let otherSalt: CryptoKey;

beforeAll(async () => {
  [key, wrongPin, otherSalt] = await Promise.all([deriveLanKey('12345678', saltA), deriveLanKey('12345679', saltA), deriveLanKey('12345678', saltB)]);
});

const change = { event: 'invoice_saved', payload: { id: 'inv-1', total: 10 }, device_id: 'dev-a' };

describe('deriving the key', () => {
  it('refuses to derive without the hub salt', async () => {
    for (const salt of [null, undefined, '']) await expect(deriveLanKey('12345678', salt)).rejects.toThrow('NO_SALT');
  });

  it('refuses a salt that is not base64 or is too short', () => {
    expect(() => decodeSalt('not base64!!')).toThrow();
    expect(() => decodeSalt(toBase64(new Uint8Array(4)))).toThrow('too short');
    expect(decodeSalt(`  ${saltA}\n`).length).toBe(32);
  });

  it('makes a key that cannot be exported', () => {
    expect(key.extractable).toBe(false);
  });
});

describe('envelopes', () => {
  const now = 1_800_000_000_000;

  it.each([
    ['sealed now', 0, {}, 'ok'],
    ['sealed 30 s ago', -30_000, {}, 'ok'],
    ['sealed 31 s ago', -31_000, {}, 'MESSAGE_EXPIRED'],
    ['sealed by a clock 4 s ahead', 4_000, {}, 'ok'],
    ['sealed by a clock 6 s ahead', 6_000, {}, 'MESSAGE_EXPIRED'],
    ['replayed by the hub an hour later', -3_600_000, { replayBefore: now - 1000 }, 'ok'],
    ['an hour old, sealed after the catch-up request', -3_600_000, { replayBefore: now - 4_000_000 }, 'MESSAGE_EXPIRED'],
  ])('%s', async (_name, offset, options, expected) => {
    const { envelope } = await sealChange(change, key, now + offset);
    const opened = openChange(envelope, key, new SeenIds(null), { now, ...options });
    if (expected === 'ok') await expect(opened).resolves.toMatchObject({ event: 'invoice_saved', payload: change.payload, device_id: 'dev-a' });
    else await expect(opened).rejects.toThrow(expected);
  });

  it.each([
    ['a wrong PIN', () => wrongPin],
    ['another hub salt', () => otherSalt],
  ])('does not open under %s', async (_name, other) => {
    const { envelope } = await sealChange(change, key, now);
    await expect(openChange(envelope, other(), new SeenIds(null), { now })).rejects.toThrow('DECRYPT_FAILED');
  });

  it.each([
    ['12 bytes', toBase64(new Uint8Array(LAN_IV_BYTES))],
    ['text that is not base64', '***'],
    ['plain JSON', '{"type":"broadcast"}'],
  ])('fails to decrypt %s', async (_name, text) => {
    await expect(decryptText(text, key)).rejects.toThrow('DECRYPT_FAILED');
  });

  it('fails on an altered byte', async () => {
    const sealed = await encryptText('hello', key);
    const bytes = Uint8Array.from(atob(sealed), (c) => c.charCodeAt(0));
    bytes[bytes.length - 1] ^= 1;
    await expect(decryptText(toBase64(bytes), key)).rejects.toThrow('DECRYPT_FAILED');
  });

  it('refuses a sealed text that is not a change', async () => {
    for (const text of ['[1,2]', '{"timestamp":1}', 'not json']) {
      await expect(openChange(await encryptText(text, key), key, new SeenIds(null), { now })).rejects.toThrow('DECRYPT_FAILED');
    }
    const noTime = await encryptText(JSON.stringify({ event: 'x', msg_id: 'm' }), key);
    await expect(openChange(noTime, key, new SeenIds(null), { now })).rejects.toThrow('MESSAGE_EXPIRED');
  });

  it('opens one envelope once, also after a reload and as a replay', async () => {
    const storage = new MemoryStorage();
    const { envelope } = await sealChange(change, key, now);
    await openChange(envelope, key, new SeenIds(storage), { now });
    await expect(openChange(envelope, key, new SeenIds(storage), { now, replayBefore: now })).rejects.toThrow('DUPLICATE_MESSAGE');
  });
});

describe('seen identifiers', () => {
  it('keeps 901 after 1,001, forgetting the first hundred', () => {
    const storage = new MemoryStorage();
    const seen = new SeenIds(storage);
    for (let i = 0; i < 1001; i++) seen.add(`m${i}`);
    expect(seen.size).toBe(901);
    expect(seen.has('m99')).toBe(false);
    expect(seen.has('m100')).toBe(true);
    const reloaded = new SeenIds(storage);
    expect(reloaded.size).toBe(901);
    expect(reloaded.has('m1000')).toBe(true);
  });

  it('starts empty from unreadable storage', () => {
    const storage = new MemoryStorage();
    storage.setItem('trova_lan_seen_ids', '{broken');
    expect(new SeenIds(storage).size).toBe(0);
  });
});

describe('device identifier', () => {
  it('is kept across restarts and made anew after storage is cleared', () => {
    const storage = new MemoryStorage();
    const first = getOrCreateDeviceId(storage);
    expect(first).toMatch(/^[0-9a-f-]{36}$/);
    expect(getOrCreateDeviceId(storage)).toBe(first);
    storage.clear();
    expect(getOrCreateDeviceId(storage)).not.toBe(first);
  });
});
