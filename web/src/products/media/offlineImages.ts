// Device copies of the store's pictures, so bills print and the catalogue shows without a network.
// A separate IndexedDB database keyed by the picture's address.
import Dexie, { type Table } from 'dexie';

interface ImageRow {
  url: string;
  blob: Blob;
}

class OfflineImageDb extends Dexie {
  images!: Table<ImageRow, string>;
  constructor() {
    super('KestrovaOfflineImages');
    this.version(1).stores({ images: 'url' });
  }
}

let db: OfflineImageDb | null = null;
const open = () => (db ??= new OfflineImageDb());

const isWebAddress = (v: unknown): v is string => typeof v === 'string' && /^https?:\/\//i.test(v);
const isImageBlob = (b: unknown): b is Blob => typeof Blob !== 'undefined' && b instanceof Blob && b.size > 0 && b.type.startsWith('image/');

function blobToDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const r = new FileReader();
    r.onload = () => resolve(String(r.result));
    r.onerror = () => reject(r.error);
    r.readAsDataURL(blob);
  });
}

/** Keeps a picture for offline use; true when stored. */
export async function rememberOfflineImage(url: string, blob: Blob): Promise<boolean> {
  if (!isWebAddress(url) || !isImageBlob(blob)) return false;
  try {
    await open().images.put({ url, blob });
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('offline-image-cached', { detail: { url } }));
    return true;
  } catch {
    return false;
  }
}

const online = () => typeof navigator === 'undefined' || navigator.onLine !== false;

/**
 * What an image element should show: a data or blob address as it is; a web address as its device
 * copy when there is one, else the address while online and nothing offline.
 */
export async function resolveOfflineImageSource(value: string | null | undefined): Promise<string | null> {
  if (!value) return null;
  if (!isWebAddress(value)) return value;
  try {
    const row = await open().images.get(value);
    if (row) return await blobToDataUrl(row.blob);
  } catch {
    // no device copy
  }
  return online() ? value : null;
}

export async function clearOfflineImages(): Promise<void> {
  try {
    await open().images.clear();
  } catch {
    // nothing kept
  }
}
