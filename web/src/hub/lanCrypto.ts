// Sealed change messages between the shop's devices: AES-GCM under a key derived with PBKDF2 from
// the hub PIN and the hub's own salt. There is no fallback salt: a device that has not been given
// the hub's salt can neither seal nor open, so a PIN alone never makes a usable key.

export const LAN_PBKDF2_ITERATIONS = 100_000;
export const LAN_IV_BYTES = 12;
export const LAN_MAX_AGE_MS = 30_000;
export const LAN_MAX_FUTURE_MS = 5_000;
export const SEEN_IDS_LIMIT = 1_000;
export const SEEN_IDS_FORGET = 100;

export const DEVICE_ID_KEY = 'trova_lan_device_id';
export const SALT_KEY = 'trova_lan_salt_b64';
export const SEEN_IDS_KEY = 'trova_lan_seen_ids';

export type LanCryptoError = 'DECRYPT_FAILED' | 'MESSAGE_EXPIRED' | 'DUPLICATE_MESSAGE' | 'NO_SALT';

export class LanEnvelopeError extends Error {
  constructor(readonly code: LanCryptoError) {
    super(code);
  }
}

const subtle = () => globalThis.crypto.subtle;

export function toBase64(bytes: Uint8Array): string {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
}

export function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const s = atob(text);
  const out = new Uint8Array(new ArrayBuffer(s.length));
  for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
  return out;
}

/** This device's LAN identifier, made once and kept. */
export function getOrCreateDeviceId(storage: Storage | null): string {
  const kept = storage?.getItem(DEVICE_ID_KEY);
  if (kept) return kept;
  const id = globalThis.crypto.randomUUID();
  try {
    storage?.setItem(DEVICE_ID_KEY, id);
  } catch {
    // unavailable storage: the identifier lasts for this page
  }
  return id;
}

/** The salt bytes of a base64 text, or an error for text that is not base64 or is empty. */
export function decodeSalt(text: string): Uint8Array<ArrayBuffer> {
  const trimmed = text.trim();
  if (!trimmed) throw new Error('Empty LAN salt');
  const bytes = fromBase64(trimmed);
  if (bytes.length < 16) throw new Error('LAN salt too short');
  return bytes;
}

/** A non-extractable AES-GCM key for one PIN under one hub salt. */
export async function deriveLanKey(pin: string, saltB64: string | null | undefined): Promise<CryptoKey> {
  if (!saltB64) throw new LanEnvelopeError('NO_SALT');
  const salt = decodeSalt(saltB64);
  const base = await subtle().importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveKey']);
  return subtle().deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt, iterations: LAN_PBKDF2_ITERATIONS },
    base,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

export async function encryptText(plaintext: string, key: CryptoKey): Promise<string> {
  const iv = globalThis.crypto.getRandomValues(new Uint8Array(LAN_IV_BYTES));
  const sealed = new Uint8Array(await subtle().encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(plaintext)));
  const out = new Uint8Array(iv.length + sealed.length);
  out.set(iv);
  out.set(sealed, iv.length);
  return toBase64(out);
}

export async function decryptText(envelope: string, key: CryptoKey): Promise<string> {
  try {
    const bytes = fromBase64(envelope);
    if (bytes.length <= LAN_IV_BYTES) throw new Error('short');
    const plain = await subtle().decrypt({ name: 'AES-GCM', iv: bytes.subarray(0, LAN_IV_BYTES) }, key, bytes.subarray(LAN_IV_BYTES));
    return new TextDecoder('utf-8', { fatal: true }).decode(plain);
  } catch {
    throw new LanEnvelopeError('DECRYPT_FAILED');
  }
}

/**
 * The `msg_id`s already accepted, oldest first, kept across reloads so a replayed message applies
 * once. Bounded: past the limit the oldest hundred are forgotten.
 */
export class SeenIds {
  private ids: string[];
  private set: Set<string>;

  constructor(private readonly storage: Storage | null) {
    let kept: unknown;
    try {
      kept = JSON.parse(storage?.getItem(SEEN_IDS_KEY) ?? '[]');
    } catch {
      kept = [];
    }
    this.ids = Array.isArray(kept) ? kept.filter((v): v is string => typeof v === 'string').slice(-SEEN_IDS_LIMIT) : [];
    this.set = new Set(this.ids);
  }

  has(id: string): boolean {
    return this.set.has(id);
  }

  add(id: string): void {
    if (this.set.has(id)) return;
    this.ids.push(id);
    this.set.add(id);
    if (this.ids.length > SEEN_IDS_LIMIT) {
      for (const old of this.ids.splice(0, SEEN_IDS_FORGET)) this.set.delete(old);
    }
    try {
      this.storage?.setItem(SEEN_IDS_KEY, JSON.stringify(this.ids));
    } catch {
      // storage full: the memory copy still holds them for this page
    }
  }

  get size(): number {
    return this.ids.length;
  }
}

/** What is sealed: the change itself and who made it. */
export interface SealedChange {
  event: string;
  payload: unknown;
  device_id: string;
  msg_id: string;
  timestamp: number;
}

export async function sealChange(
  change: { event: string; payload: unknown; device_id: string },
  key: CryptoKey,
  now = Date.now(),
): Promise<{ envelope: string; sealed: SealedChange }> {
  const sealed: SealedChange = { event: change.event, payload: change.payload, device_id: change.device_id, msg_id: globalThis.crypto.randomUUID(), timestamp: now };
  return { envelope: await encryptText(JSON.stringify(sealed), key), sealed };
}

export interface OpenOptions {
  now?: number;
  /**
   * Changes sealed at or before this time are what the hub replays after a catch-up request: old
   * by nature, so only the duplicate check applies to them.
   */
  replayBefore?: number;
}

/** Opens an envelope: authentic, fresh (unless replayed) and not seen before; then remembers it. */
export async function openChange(envelope: string, key: CryptoKey, seen: SeenIds, options: OpenOptions = {}): Promise<SealedChange> {
  const text = await decryptText(envelope, key);
  let change: Partial<SealedChange>;
  try {
    change = JSON.parse(text);
  } catch {
    throw new LanEnvelopeError('DECRYPT_FAILED');
  }
  if (!change || typeof change !== 'object' || typeof change.event !== 'string' || !change.event) throw new LanEnvelopeError('DECRYPT_FAILED');
  if (typeof change.timestamp !== 'number' || !Number.isFinite(change.timestamp)) throw new LanEnvelopeError('MESSAGE_EXPIRED');
  const age = (options.now ?? Date.now()) - change.timestamp;
  const replayed = options.replayBefore !== undefined && change.timestamp <= options.replayBefore;
  if (!replayed && (age > LAN_MAX_AGE_MS || age < -LAN_MAX_FUTURE_MS)) throw new LanEnvelopeError('MESSAGE_EXPIRED');
  if (typeof change.msg_id !== 'string' || !change.msg_id) throw new LanEnvelopeError('DECRYPT_FAILED');
  if (seen.has(change.msg_id)) throw new LanEnvelopeError('DUPLICATE_MESSAGE');
  seen.add(change.msg_id);
  return change as SealedChange;
}
