// Barcode labels sent straight to the shop's label or receipt printer as ESC/POS, beside the A4
// sheet. The printer comes from the device's label printer profile (the printer screens write it);
// without one, or off the desktop shell, the caller prints the sheet instead.
import { encodeEscPosLabels, escPosPageOptions, printerRegistry, type LabelJobItem } from '../printing';
import { invoke, isDesktopShell } from '../core/platform';

export const LABEL_PRINTER_KEY = 'kestrova_label_printer';

export interface LabelPrinterProfile {
  printerName: string;
  widthMm: number;
  heightMm: number;
  gapMm: number;
}

export interface LabelJobProduct {
  id?: unknown;
  name?: unknown;
  barcode?: unknown;
  sku?: unknown;
  hsn?: unknown;
  copies?: number;
}

export type LabelPrintOutcome = { method: 'desktop-raw-escpos'; silent: true } | { method: 'fallback-required'; silent?: false };

const MAC = /^([0-9a-f]{2}:){5}[0-9a-f]{2}$/i;

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

/** The registry's label printer on a system queue, else what an older version kept on this device. */
export function getLabelPrinterProfile(store: Storage | null = storage(), registry: Pick<typeof printerRegistry, 'getLabelPrinter'> | null = store === storage() ? printerRegistry : null): LabelPrinterProfile | null {
  const saved = (() => {
    try {
      return registry?.getLabelPrinter() ?? null;
    } catch {
      return null;
    }
  })();
  const queue = saved && saved.connection === 'usb' && saved.language === 'escpos' ? String(saved.address || saved.name || '').trim() : '';
  if (queue) return { printerName: queue, widthMm: saved!.label.widthMm, heightMm: saved!.label.heightMm, gapMm: saved!.label.gapMm };
  try {
    const raw = JSON.parse(store?.getItem(LABEL_PRINTER_KEY) ?? 'null');
    const name = String(raw?.printerName ?? '').trim();
    if (!name) return null;
    const mm = (v: unknown, d: number) => (Number(v) > 0 ? Number(v) : d);
    return { printerName: name, widthMm: mm(raw.widthMm, 50), heightMm: mm(raw.heightMm, 25), gapMm: Number(raw.gapMm) >= 0 ? Number(raw.gapMm) : 3 };
  } catch {
    return null;
  }
}

export function hasLabelPrinter(store: Storage | null = storage()): boolean {
  return getLabelPrinterProfile(store) !== null;
}

/** ESC/POS bytes of the labels (the printing encoder); throws when a code cannot be scanned at the label's width. */
export { encodeEscPosLabels };

export async function printBarcodeLabel(job: { products: readonly LabelJobProduct[]; category?: string }, profile = getLabelPrinterProfile()): Promise<LabelPrintOutcome> {
  if (!profile || MAC.test(profile.printerName) || !isDesktopShell()) return { method: 'fallback-required' };
  const data = encodeEscPosLabels(job.products as LabelJobItem[], profile.widthMm, profile.heightMm, profile.gapMm, await escPosPageOptions());
  console.info('[printBarcodeLabel] Desktop RAW ESC/POS →', profile.printerName, `${profile.widthMm}x${profile.heightMm} mm`);
  await invoke('kestrova_win_print_raw', { printerName: profile.printerName, data: Array.from(data) });
  return { method: 'desktop-raw-escpos', silent: true };
}
