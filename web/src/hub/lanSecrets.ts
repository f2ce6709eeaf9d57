// Where the LAN secrets live, never in clear local storage: the owner's hub PIN in the shell's
// credential store (the hub commands `lan_pin_save` / `lan_pin_load`), a staff device's
// non-extractable key in its own IndexedDB store (the browser keeps the key material out of reach
// of the page, and the PIN itself is never kept).
import { invoke, isNativeShell } from '../core/platform';
import { decryptText, encryptText } from './lanCrypto';
import type { LanSecrets } from './lanSync';

const DB_NAME = 'KestrovaLanKeys';
const STORE = 'keys';
const HUB_KEY = 'hub';

function openDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB_NAME, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function withStore<T>(mode: IDBTransactionMode, act: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await openDb();
  try {
    return await new Promise<T>((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      const request = act(tx.objectStore(STORE));
      tx.oncomplete = () => resolve(request.result);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  } finally {
    db.close();
  }
}

export const lanSecrets: LanSecrets = {
  async loadOwnerPin() {
    if (!isNativeShell()) return null;
    const pin = await invoke<string | null>('lan_pin_load');
    return typeof pin === 'string' && pin ? pin : null;
  },
  async saveOwnerPin(pin) {
    if (!isNativeShell()) throw new Error('The hub PIN is kept by the installed Kestrova app.');
    await invoke('lan_pin_save', { pin });
  },
  async loadNodeKey() {
    const kept = await withStore<{ key?: unknown; salt?: unknown } | undefined>('readonly', (s) => s.get(HUB_KEY));
    return kept && kept.key instanceof CryptoKey && typeof kept.salt === 'string' ? { key: kept.key, salt: kept.salt } : null;
  },
  async saveNodeKey(key, salt) {
    await withStore('readwrite', (s) => s.put({ key, salt }, HUB_KEY));
  },
  async clearNodeKey() {
    await withStore('readwrite', (s) => s.delete(HUB_KEY));
  },
};

const LOCAL_KEY = 'local';

// A key of this device alone, for what it keeps encrypted in local storage (the Wi-Fi passwords).
async function localKey(): Promise<CryptoKey> {
  const kept = await withStore<unknown>('readonly', (s) => s.get(LOCAL_KEY));
  if (kept instanceof CryptoKey) return kept;
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
  await withStore('readwrite', (s) => s.put(key, LOCAL_KEY));
  return key;
}

/** Stores a Wi-Fi password encrypted under this device's own key; an empty one removes it. */
export async function saveWifiPassword(storageKey: string, password: string): Promise<void> {
  if (!password) {
    localStorage.removeItem(storageKey);
    return;
  }
  localStorage.setItem(storageKey, await encryptText(password, await localKey()));
}

export async function loadWifiPassword(storageKey: string): Promise<string> {
  const sealed = localStorage.getItem(storageKey);
  if (!sealed) return '';
  try {
    return await decryptText(sealed, await localKey());
  } catch {
    return '';
  }
}
