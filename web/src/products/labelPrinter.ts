// Barcode labels sent straight to the shop's label or receipt printer as ESC/POS, beside the A4
// sheet. The printer comes from the device's label printer profile (the printer screens write it);
// without one, or off the desktop shell, the caller prints the sheet instead.
import { encodeCode128Data, fitBarcodeModule } from '../printing';
import { getProductCode } from './labels';
import { validateBarcode } from './barcodes';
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

export function getLabelPrinterProfile(store: Storage | null = storage()): LabelPrinterProfile | null {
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

const ESC = 0x1b;
const GS = 0x1d;

/** ESC/POS bytes of the labels; throws when a code cannot be scanned at the label's width. */
export function encodeEscPosLabels(products: readonly LabelJobProduct[], widthMm = 50, gapMm = 3): Uint8Array {
  const out: number[] = [ESC, 0x40];
  const big = widthMm > 30;
  const height = big ? 80 : 50;
  for (const p of products) {
    const code = getProductCode(p as never);
    if (!code || validateBarcode(code).errors.length) {
      console.warn('[printBarcodeLabel] Skipping label — no scannable barcode/SKU for', p.name);
      continue;
    }
    const module = fitBarcodeModule(code, widthMm, 203);
    if (!module) throw new Error(`Barcode "${code}" is too long to scan on a ${widthMm} mm label. Use a shorter barcode or a wider label.`);
    const data = encodeCode128Data(code);
    const name = new TextEncoder().encode(Array.from(String(p.name ?? '')).slice(0, 30).join(''));
    const copies = Math.max(1, Math.floor(Number(p.copies) || 1));
    for (let c = 0; c < copies; c++) {
      out.push(ESC, 0x61, 1);
      if (big) out.push(ESC, 0x21, 0x10);
      out.push(...name, 0x0a);
      if (big) out.push(ESC, 0x21, 0);
      out.push(GS, 0x68, height, GS, 0x77, module, GS, 0x48, 2, GS, 0x6b, 73, data.length, ...data);
      if (gapMm > 0) out.push(GS, 0x0c);
      else out.push(0x0a, 0x0a);
    }
  }
  out.push(ESC, 0x61, 0);
  if (gapMm <= 0) out.push(0x0a, 0x0a, 0x0a);
  return Uint8Array.from(out);
}

export async function printBarcodeLabel(job: { products: readonly LabelJobProduct[]; category?: string }, profile = getLabelPrinterProfile()): Promise<LabelPrintOutcome> {
  if (!profile || MAC.test(profile.printerName) || !isDesktopShell()) return { method: 'fallback-required' };
  const data = encodeEscPosLabels(job.products, profile.widthMm, profile.gapMm);
  console.info('[printBarcodeLabel] Desktop RAW ESC/POS →', profile.printerName, `${profile.widthMm}x${profile.heightMm} mm`);
  await invoke('kestrova_win_print_raw', { printerName: profile.printerName, data: Array.from(data) });
  return { method: 'desktop-raw-escpos', silent: true };
}
