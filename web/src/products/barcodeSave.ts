// What saving a product's barcode from its row or the barcode popover does before any write: the
// check, the source, a clash with another product, and whether the old code must be asked about.
import { t } from '../core/i18n';
import { findBarcodeConflict, getBarcodeCodes, getBarcodeSource, sanitizeBarcode, validateBarcode, type CodedProduct } from './barcodes';
import { sayBarcodeProblem } from './barcodeTexts';

export type BarcodeSaveSource = 'auto' | 'manual';

export type BarcodeSavePlan =
  | { kind: 'error'; message: string }
  | { kind: 'unchanged' }
  | { kind: 'save'; code: string; source: BarcodeSaveSource; warning: string | null; askKeepOld: boolean };

/** A generated code stays "auto"; an unchanged code keeps the product's source; anything else is typed. */
export function resolveBarcodeSource(product: CodedProduct, code: string, requested?: BarcodeSaveSource): BarcodeSaveSource {
  if (requested === 'auto' && code) return 'auto';
  if (code === sanitizeBarcode(product.barcode)) return getBarcodeSource(product);
  return 'manual';
}

export function planBarcodeSave<P extends CodedProduct>(product: P, typed: unknown, others: readonly P[], opts: { source?: BarcodeSaveSource; keepOld?: boolean } = {}): BarcodeSavePlan {
  const check = validateBarcode(typed);
  if (check.errors.length) return { kind: 'error', message: sayBarcodeProblem(check.problems[0]) };
  const code = check.value;
  const source = resolveBarcodeSource(product, code, opts.source);
  const stored = sanitizeBarcode(product.barcode);
  if (code === stored && source === getBarcodeSource(product)) return { kind: 'unchanged' };
  const clash = findBarcodeConflict(others, code, product.id as string | undefined);
  if (clash.exact) return { kind: 'error', message: t('barcodeEdit.check.usedOn', { name: clash.exact.name }) };
  let warning: string | null = null;
  if (clash.similar) {
    const loose = (s: string) => s.toLowerCase().replace(/[\s-]/g, '');
    const theirs = getBarcodeCodes(clash.similar).find((c) => loose(c) === loose(code)) ?? code;
    warning = t('barcodeEdit.check.similar', { code: theirs, name: clash.similar.name });
  }
  return { kind: 'save', code, source, warning, askKeepOld: !!stored && stored !== code && opts.keepOld === undefined };
}
