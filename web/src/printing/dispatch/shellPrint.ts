// The page's one door to the shell's printer commands. Outside the desktop shell every call
// answers a harmless empty value; two short caches keep a print from waiting on the printer
// system each time (the default printer for 10 s, a printer's roll width for 5 min).
import { hasFacility, invoke, isDesktopShell, isNativeShell as platformIsNativeShell } from '../../core/platform';

const TAG = '[ShellPrint]';
const DEFAULT_TTL_MS = 10_000;
const PAPER_TTL_MS = 300_000;
const PAPER_FAILED_TTL_MS = 60_000;

export interface PrinterInfo {
  name: string;
  is_default?: boolean;
  status?: string;
}

let defaultCache = { name: '', until: 0 };
let paperCache: { key: string; mm: number | null; until: number } | null = null;

const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : '');
const messageOf = (err: unknown) => (err instanceof Error ? err.message : typeof err === 'string' ? err : String(err));

function isNativeShell(): boolean {
  try {
    return platformIsNativeShell();
  } catch {
    return false;
  }
}

export function primeDefaultPrinterCache(name: unknown): void {
  const n = trimmed(name);
  if (n) defaultCache = { name: n, until: Date.now() + DEFAULT_TTL_MS };
}

export function invalidateDefaultPrinterCache(): void {
  defaultCache = { name: '', until: 0 };
}

export function invalidateThermalPaperMmCache(): void {
  paperCache = null;
}

export async function getDefaultPrinter(): Promise<string> {
  if (!isDesktopShell()) return '';
  if (defaultCache.name && Date.now() < defaultCache.until) return defaultCache.name;
  try {
    const name = trimmed(await invoke<string | null>('get_default_printer'));
    defaultCache = { name, until: Date.now() + DEFAULT_TTL_MS };
    return name;
  } catch (err) {
    console.warn(TAG, 'get_default_printer failed:', messageOf(err));
    return '';
  }
}

export async function getInstalledPrinters(): Promise<PrinterInfo[]> {
  if (!isDesktopShell()) return [];
  try {
    const list = await invoke<PrinterInfo[] | null>('list_printers');
    return Array.isArray(list) ? list : [];
  } catch (err) {
    console.warn(TAG, 'list_printers failed:', messageOf(err));
    return [];
  }
}
export const getPrinters = getInstalledPrinters;

/** Makes the printer the system default; answers the previous default. */
export async function setDefaultPrinter(name: string): Promise<string> {
  if (!isDesktopShell() || !trimmed(name)) return '';
  try {
    const old = trimmed(await invoke<string | null>('set_default_printer', { printerName: name }));
    primeDefaultPrinterCache(name);
    console.info(TAG, 'default printer:', name, '(was:', old || 'none', ')');
    return old;
  } catch (err) {
    console.warn(TAG, 'set_default_printer failed:', messageOf(err));
    throw err;
  }
}

/** Puts a default back; never rejects, so a restore timer cannot break a later print. */
export async function restoreDefaultPrinter(name: string): Promise<void> {
  if (!isDesktopShell() || !trimmed(name)) return;
  try {
    await invoke('restore_default_printer', { printerName: name });
    invalidateDefaultPrinterCache();
    primeDefaultPrinterCache(name);
    console.info(TAG, 'restored default printer:', name);
  } catch (err) {
    console.warn(TAG, 'restore_default_printer failed:', messageOf(err));
  }
}

export async function detectThermalPaperMm(name: string): Promise<number | null> {
  const key = trimmed(name);
  if (!isDesktopShell() || !key) return null;
  if (paperCache && paperCache.key === key && Date.now() < paperCache.until) return paperCache.mm;
  try {
    const answer = await invoke<number | null>('detect_printer_paper_width_mm', { printerName: key });
    const n = answer == null ? null : Number(answer);
    const mm = n != null && Number.isFinite(n) && n > 0 ? n : null;
    paperCache = { key, mm, until: Date.now() + PAPER_TTL_MS };
    return mm;
  } catch (err) {
    console.warn(TAG, 'paper width detection failed:', messageOf(err));
    paperCache = { key, mm: null, until: Date.now() + PAPER_FAILED_TTL_MS };
    return null;
  }
}

/** Raw bytes to a named queue, untouched, with no dialog. */
export async function winPrintRaw(name: unknown, bytes: Uint8Array | readonly number[] | null | undefined): Promise<{ method: 'win-raw-escpos'; silent: true }> {
  if (!isDesktopShell()) throw new Error('Raw printing needs the Kestrova desktop app');
  if (!hasFacility('raw-printing')) throw new Error('Raw print is not available on this desktop');
  const printerName = trimmed(name);
  if (!printerName) throw new Error('No printer name for raw print');
  const data = Array.from(bytes ?? []);
  if (!data.length) throw new Error('No data for raw print');
  try {
    await invoke('kestrova_win_print_raw', { printerName, data });
  } catch (err) {
    throw err instanceof Error ? err : new Error(messageOf(err));
  }
  return { method: 'win-raw-escpos', silent: true };
}

/** The page's own print inside the shell, which shows the system dialog; never silent. */
export async function shellNativePrint(): Promise<{ method: 'window-print'; silent: false }> {
  if (!isDesktopShell()) throw new Error('Native printing needs the Kestrova desktop app');
  try {
    console.info(TAG, 'native print: opening the print dialog');
    window.print();
    console.info(TAG, 'native print: dialog done');
  } catch (err) {
    console.warn(TAG, 'native print failed:', messageOf(err));
    throw err;
  }
  return { method: 'window-print', silent: false };
}

export { isNativeShell, isDesktopShell };
