// The encrypted backup container: AES-GCM under a PBKDF2-SHA256 key from the owner's password,
// with a SHA-256 checksum of the ciphertext so a damaged file is refused before any restore.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */

export const BACKUP_ITERATIONS = 200_000;
export const APP_VERSION = '1.1.7';
const KNOWN_VERSIONS = ['2.5.0', '2.6.0', APP_VERSION];

export interface BackupContainer {
  version: string;
  encrypted: true;
  algo: 'AES-GCM';
  kdf: 'PBKDF2-SHA256';
  iterations: number;
  salt: string;
  iv: string;
  timestamp: string;
  checksum: string;
  ciphertext: string;
}

const subtle = () => (globalThis.crypto && globalThis.crypto.subtle ? globalThis.crypto.subtle : null);

function toBase64(bytes: Uint8Array): string {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
}
function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const s = atob(text);
  const out = new Uint8Array(new ArrayBuffer(s.length));
  for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
  return out;
}

async function deriveKey(password: string, salt: Uint8Array<ArrayBuffer>, iterations: number): Promise<CryptoKey> {
  const c = subtle()!;
  const base = await c.importKey('raw', new TextEncoder().encode(password), 'PBKDF2', false, ['deriveKey']);
  return c.deriveKey({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, base, { name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
}

export async function encryptBackup(object: Record<string, any>, password: string | null | undefined):
  Promise<{ encrypted: true; container: BackupContainer } | { encrypted: false; payload: Record<string, any>; error?: string }> {
  const c = subtle();
  if (!c || !password) return { encrypted: false, payload: object };
  try {
    const salt = crypto.getRandomValues(new Uint8Array(16));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const key = await deriveKey(password, salt, BACKUP_ITERATIONS);
    const cipher = new Uint8Array(await c.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(JSON.stringify(object))));
    const checksum = new Uint8Array(await c.digest('SHA-256', cipher));
    return {
      encrypted: true,
      container: {
        version: object.version ?? APP_VERSION, encrypted: true, algo: 'AES-GCM', kdf: 'PBKDF2-SHA256', iterations: BACKUP_ITERATIONS,
        salt: toBase64(salt), iv: toBase64(iv), timestamp: new Date().toISOString(), checksum: toBase64(checksum), ciphertext: toBase64(cipher),
      },
    };
  } catch (error) {
    console.error('Encryption failed:', error);
    return { encrypted: false, payload: object, error: (error as Error)?.message ?? String(error) };
  }
}

export async function decryptBackup(container: Record<string, any>, password: string | null | undefined): Promise<Record<string, any>> {
  const c = subtle();
  if (!c || !password) throw new Error('Crypto not available');
  if (!container?.ciphertext || !container.salt || !container.iv) throw new Error('Invalid backup container structure');
  if (!KNOWN_VERSIONS.includes(container.version)) console.warn(`Backup version ${container.version} may not be fully compatible`);
  try {
    const cipher = fromBase64(container.ciphertext);
    if (container.checksum) {
      const digest = new Uint8Array(await c.digest('SHA-256', cipher));
      const expected = fromBase64(container.checksum);
      if (digest.length !== expected.length || digest.some((b, i) => b !== expected[i])) {
        throw new Error('Backup integrity check failed - data may be corrupted');
      }
    }
    const key = await deriveKey(password, fromBase64(container.salt), Number(container.iterations) || 150_000);
    let plain: ArrayBuffer;
    try {
      plain = await c.decrypt({ name: 'AES-GCM', iv: fromBase64(container.iv) }, key, cipher);
    } catch {
      throw new Error('decrypt failed');
    }
    const object = JSON.parse(new TextDecoder().decode(plain));
    object._decryptionMetadata = { decryptedAt: new Date().toISOString(), algorithm: container.algo, version: container.version };
    return object;
  } catch (error) {
    const message = (error as Error)?.message ?? String(error);
    if (/decrypt/i.test(message)) throw new Error('Decryption failed - incorrect password or corrupted data', { cause: error });
    throw error;
  }
}

export function validateBackupContainer(json: any): { valid: true; encrypted: boolean } | { valid: false; error: string } {
  if (json === null || json === undefined) return { valid: false, error: 'Container is null or undefined' };
  if (json.encrypted && json.ciphertext) {
    if (!json.salt || !json.iv || !json.algo) return { valid: false, error: 'Missing required encryption metadata' };
    if (json.algo !== 'AES-GCM') return { valid: false, error: 'Unsupported encryption algorithm' };
    return { valid: true, encrypted: true };
  }
  if (json.seller && Array.isArray(json.products)) return { valid: true, encrypted: false };
  return { valid: false, error: 'Invalid backup format' };
}
