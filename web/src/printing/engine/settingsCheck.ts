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

export type SettingsField = 'labelWidth' | 'labelHeight' | 'gap' | 'shiftX' | 'shiftY' | 'headWidth' | 'density' | 'speed' | 'copies';

/** A measurement outside its range: which one and the range, for a sentence in any language. */
export interface SettingsProblem { field: SettingsField; low: number; high: number; mm: boolean }

const ENGLISH_NAMES: Record<SettingsField, string> = {
  labelWidth: 'Label width', labelHeight: 'Label height', gap: 'Gap', shiftX: 'Shift X', shiftY: 'Shift Y',
  headWidth: 'Head width', density: 'Density', speed: 'Speed', copies: 'Copies',
};

export const problemSentence = (p: SettingsProblem) => `${ENGLISH_NAMES[p.field]} must be between ${p.low} and ${p.high}${p.mm ? ' mm' : ''}.`;

function labelSizeProblems(size: { widthMm?: unknown; heightMm?: unknown } | null | undefined): SettingsProblem[] {
  const w = numberOr(size?.widthMm, NaN);
  const h = numberOr(size?.heightMm, NaN);
  const out: SettingsProblem[] = [];
  if (!(w >= 0.01 && w <= 220)) out.push({ field: 'labelWidth', low: 0.01, high: 220, mm: true });
  if (!(h >= 0.01 && h <= 600)) out.push({ field: 'labelHeight', low: 0.01, high: 600, mm: true });
  return out;
}

/** The label size's problems, as sentences; empty when it can be printed. */
export function validateLabelSize(size: { widthMm?: unknown; heightMm?: unknown } | null | undefined): string[] {
  return labelSizeProblems(size).map(problemSentence);
}

/** Every measurement outside its range. */
export function printerSettingsProblems(record: Partial<PrinterRecord> | null | undefined): SettingsProblem[] {
  const r = (record ?? {}) as Partial<PrinterRecord>;
  const out: SettingsProblem[] = [];
  if (r.type === 'label' || r.type === 'auto' || r.type === undefined) out.push(...labelSizeProblems(r.label));
  const checks: [SettingsField, unknown, number, number, number][] = [
    ['gap', r.label?.gapMm, 0, 20, 2],
    ['shiftX', r.offsetXmm, -30, 30, 0],
    ['shiftY', r.offsetYmm, -30, 30, 0],
    ['headWidth', r.headWidthMm, 0, 220, 0],
    ['density', r.density, 0, 15, 8],
    ['speed', r.speed, 1, 5, 3],
    ['copies', r.copies, 1, 9999, 1],
  ];
  for (const [field, value, low, high, dflt] of checks) {
    const n = numberOr(value, dflt);
    if (!(n >= low && n <= high)) out.push({ field, low, high, mm: false });
  }
  return out;
}

/** Every measurement outside its range, as sentences. */
export function validatePrinterSettings(record: Partial<PrinterRecord> | null | undefined): string[] {
  return printerSettingsProblems(record).map(problemSentence);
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
