// Range checks of a printer's measurements before anything is sent, and the language and setup a
// job for that printer uses.
import { normalizeLabelSetup, type LabelSetup } from '../labels/labelModel';
import { languageFallbackOrder } from '../languages/registry';
import type { LanguageId } from '../languages/types';
import { PrintError } from '../printError';
import type { PrinterRecord } from '../registry/printerRecord';

const LANGS: readonly LanguageId[] = ['escpos', 'tspl', 'cpcl', 'zpl', 'epl'];

function numberOr(value: unknown, fallback: number): number {
  if (value === null || value === undefined || value === '') return fallback;
  const n = Number(value);
  return Number.isFinite(n) ? n : NaN;
}

const outside = (name: string, value: number, low: number, high: number) =>
  !(value >= low && value <= high) ? `${name} must be between ${low} and ${high}.` : '';

/** The label size's problems, as sentences; empty when it can be printed. */
export function validateLabelSize(size: { widthMm?: unknown; heightMm?: unknown } | null | undefined): string[] {
  const w = numberOr(size?.widthMm, NaN);
  const h = numberOr(size?.heightMm, NaN);
  const out: string[] = [];
  if (!(w >= 0.01 && w <= 220)) out.push('Label width must be between 0.01 and 220 mm.');
  if (!(h >= 0.01 && h <= 600)) out.push('Label height must be between 0.01 and 600 mm.');
  return out;
}

/** Every measurement outside its range, as sentences. */
export function validatePrinterSettings(record: Partial<PrinterRecord> | null | undefined): string[] {
  const r = (record ?? {}) as Partial<PrinterRecord>;
  const out: string[] = [];
  if (r.type === 'label' || r.type === 'auto' || r.type === undefined) out.push(...validateLabelSize(r.label));
  const checks: [string, unknown, number, number, number][] = [
    ['Gap', r.label?.gapMm, 0, 20, 2],
    ['Shift X', r.offsetXmm, -30, 30, 0],
    ['Shift Y', r.offsetYmm, -30, 30, 0],
    ['Head width', r.headWidthMm, 0, 220, 0],
    ['Density', r.density, 0, 15, 8],
    ['Speed', r.speed, 1, 5, 3],
    ['Copies', r.copies, 1, 9999, 1],
  ];
  for (const [name, value, low, high, dflt] of checks) {
    const problem = outside(name, numberOr(value, dflt), low, high);
    if (problem) out.push(problem);
  }
  return out;
}

export function assertPrinterSettings(record: Partial<PrinterRecord>): void {
  const problems = validatePrinterSettings(record);
  if (problems.length) throw new PrintError('INVALID_SETTINGS', problems.join(' '));
}

/** The language a job of this kind speaks to the printer. */
export function jobLanguage(printer: PrinterRecord, kind: 'receipt' | 'label'): LanguageId {
  if (printer.language !== 'auto') return printer.language;
  if (LANGS.includes(printer.lastTestLanguage as LanguageId)) return printer.lastTestLanguage as LanguageId;
  return languageFallbackOrder(printer.type === 'auto' ? kind : printer.type)[0];
}

/** The printer's setup for a job, with the job's own overrides on top. */
export function jobSetup(printer: PrinterRecord, overrides: Partial<LabelSetup> = {}): LabelSetup {
  return normalizeLabelSetup({
    dpi: printer.dpi === 'auto' ? 203 : printer.dpi,
    density: printer.density, speed: printer.speed, copies: printer.copies,
    orientation: printer.orientation, direction: printer.direction, rotation: printer.rotation,
    offsetXmm: printer.offsetXmm, offsetYmm: printer.offsetYmm, headWidthMm: printer.headWidthMm,
    media: printer.label.media, gapMm: printer.label.gapMm, feedAfter: printer.feedAfter, cutter: printer.cutter,
    edgeMm: printer.edgeMm,
    ...overrides,
  } as Record<string, unknown>);
}
