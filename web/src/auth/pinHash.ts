// PIN and local password hashes: PBKDF2-SHA256, 100,000 iterations, 16-byte salt, 256-bit hash.
export interface PinHashRecord {
  algorithm: 'PBKDF2-SHA256' | 'SHA-256-fallback';
  iterations: number;
  salt: string;
  hash: string;
}

const ITERATIONS = 100_000;

const toB64 = (bytes: Uint8Array) => btoa(String.fromCharCode(...bytes));
const fromB64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

async function derive(pin: string, salt: Uint8Array, iterations: number): Promise<string> {
  const key = await crypto.subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveBits']);
  const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: salt as BufferSource, iterations }, key, 256);
  return toB64(new Uint8Array(bits));
}

export async function hashPin(pin: string): Promise<PinHashRecord> {
  const salt = crypto.getRandomValues(new Uint8Array(16));
  return { algorithm: 'PBKDF2-SHA256', iterations: ITERATIONS, salt: toB64(salt), hash: await derive(pin, salt, ITERATIONS) };
}

/** Constant-time comparison of two base64 texts. */
function sameText(a: string, b: string): boolean {
  if (a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i++) diff |= a.charCodeAt(i) ^ b.charCodeAt(i);
  return diff === 0;
}

export function isPinHashRecord(v: unknown): v is PinHashRecord {
  return typeof v === 'object' && v !== null && typeof (v as PinHashRecord).hash === 'string';
}

export async function verifyPin(pin: string, record: unknown): Promise<boolean> {
  try {
    if (!isPinHashRecord(record) || !record.hash) return false;
    if (record.algorithm === 'SHA-256-fallback') {
      const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(`${pin}|fallback`));
      return sameText(toB64(new Uint8Array(digest)), record.hash);
    }
    const iterations = Number.isInteger(record.iterations) && record.iterations > 0 ? record.iterations : ITERATIONS;
    return sameText(await derive(pin, fromB64(record.salt ?? ''), iterations), record.hash);
  } catch (err) {
    console.error('Password verification error:', err);
    return false;
  }
}
