import { cpcl } from './cpcl';
import { epl } from './epl';
import { escpos } from './escpos';
import { tspl } from './tspl';
import type { LabelLanguage, LanguageId } from './types';
import { zpl } from './zpl';

export const labelLanguages: Record<LanguageId, LabelLanguage> = { escpos, tspl, cpcl, zpl, epl };

export const LANGUAGE_OPTIONS = [
  { value: 'auto', label: 'Auto' },
  { value: 'escpos', label: 'ESC/POS' },
  { value: 'tspl', label: 'TSPL' },
  { value: 'cpcl', label: 'CPCL' },
  { value: 'zpl', label: 'ZPL' },
  { value: 'epl', label: 'EPL' },
] as const;

export function getLabelLanguage(id: unknown): LabelLanguage | null {
  return typeof id === 'string' && Object.prototype.hasOwnProperty.call(labelLanguages, id) ? labelLanguages[id as LanguageId] : null;
}

export function languageFallbackOrder(printerType: unknown): LanguageId[] {
  if (printerType === 'receipt') return ['escpos'];
  if (printerType === 'label') return ['tspl', 'cpcl', 'zpl', 'epl', 'escpos'];
  return ['escpos', 'tspl', 'cpcl', 'zpl', 'epl'];
}
