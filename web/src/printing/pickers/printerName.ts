// What a printer's name says about it: a roll printer and its width, or a page printer.
import type { PrinterInfo } from '../dispatch/shellPrint';

export interface NameDetection {
  kind: 'thermal' | 'laser';
  width?: '58mm' | '80mm' | '110mm';
}

const THERMAL_WORDS = ['pos', 'thermal', 'receipt', '58mm', '80mm', '110mm', 'xp-', 'tm-t', 'tsc', 'zebra', 'label', 'escpos', 'bill', 'ticket'];

export function detectPrinterKindFromName(name: unknown): NameDetection {
  const lower = typeof name === 'string' ? name.toLowerCase() : '';
  if (!lower || !THERMAL_WORDS.some((w) => lower.includes(w))) return { kind: 'laser' };
  const width = /58|2\s*inch/.test(lower) ? '58mm' : /80|3\s*inch/.test(lower) ? '80mm' : /110|4\s*inch/.test(lower) ? '110mm' : '80mm';
  return { kind: 'thermal', width };
}

/** The default first, then by name; the default marked. */
export function sortPrinters(list: readonly PrinterInfo[], defaultName: string): (PrinterInfo & { isDefault: boolean })[] {
  return list
    .map((p) => ({ ...p, isDefault: !!defaultName && p.name === defaultName }))
    .sort((a, b) => Number(b.isDefault) - Number(a.isDefault) || a.name.localeCompare(b.name));
}
