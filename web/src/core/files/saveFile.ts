// Where every export ends: on the Android shell through the app cache into Downloads, elsewhere
// (the desktop shell included) as a download of the browser engine.
import { platform } from '../platform';
import { writeXlsxAsync, XLSX_MIME, type Workbook } from './workbook';

export function isShell(): boolean {
  return platform().isNativeShell;
}

export function isAndroidShell(): boolean {
  return isShell() && platform().userAgent.toLowerCase().includes('android');
}

export function sanitizeFileName(name: string): string {
  const clean = String(name ?? '').replace(/[^A-Za-z0-9._-]/g, '_');
  return clean || 'file';
}

export interface SaveOptions { showToast?: (message: string, kind?: string) => void; openAfterSave?: boolean }

type FileData = Blob | Uint8Array | ArrayBuffer | string;

async function toBytes(data: FileData): Promise<Uint8Array> {
  if (typeof data === 'string') return new TextEncoder().encode(data);
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  return new Uint8Array(await data.arrayBuffer());
}

function randomBase36(n: number): string {
  const bytes = globalThis.crypto.getRandomValues(new Uint8Array(n));
  return Array.from(bytes, (b) => (b % 36).toString(36)).join('');
}

/** Errors are the caller's to show. */
export async function saveFileToDevice(fileName: string, data: FileData, type = 'application/octet-stream', options: SaveOptions = {}): Promise<void> {
  const name = sanitizeFileName(fileName);
  if (isAndroidShell()) {
    const p = platform();
    const bytes = await toBytes(data);
    const cacheName = `dl_${Date.now()}_${randomBase36(5)}_${name}`;
    await p.invoke('plugin:fs|write_file', { path: cacheName, data: Array.from(bytes), options: { baseDir: 'AppCache' } });
    const dir = await p.invoke<string>('plugin:path|resolve_directory', { directory: 'AppCache' });
    const sourcePath = await p.invoke<string>('plugin:path|join', { paths: [dir, cacheName] });
    await p.invoke('plugin:contactpicker|save_pdf_to_downloads', {
      payload: { sourcePath, fileName: name, mimeType: type, openAfterSave: options.openAfterSave ?? true },
    });
    options.showToast?.(`Saved to Downloads: ${name}`, 'success');
    return;
  }
  const blob = data instanceof Blob ? data : new Blob([(await toBytes(data)) as BlobPart], { type });
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.rel = 'noopener';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

export async function saveWorkbook(book: Workbook, fileName: string, options: SaveOptions = {}): Promise<void> {
  await saveFileToDevice(fileName, await writeXlsxAsync(book), XLSX_MIME, options);
}
