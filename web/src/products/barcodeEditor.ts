// What the barcode popover shows and allows for the code being typed: the cleaned code, its
// check, a clash with another product, what the preview draws and whether saving is open.
import { useState } from 'react';
import { t } from '../core/i18n';
import { barcodeDisplayText, collectBarcodes, findBarcodeConflict, generateEan13Barcode, getBarcodeSource, sanitizeBarcode, validateBarcode, type BarcodeCheck, type CodedProduct } from './barcodes';
import { getProductCode } from './labels';
import './barcodeTexts';

export type BarcodeSource = 'auto' | 'manual';

export interface BarcodeEditorView<P> {
  cleaned: string;
  check: BarcodeCheck;
  conflict: { exact: P | null; similar: P | null };
  /** The code the preview draws; empty when nothing can be drawn. */
  drawCode: string;
  notes: string[];
  canSave: boolean;
}

export function codeKindName(product: CodedProduct): 'SKU' | 'HSN' | 'ID' | '' {
  if (String(product.sku ?? '').trim()) return 'SKU';
  if (String(product.hsn ?? '').trim()) return 'HSN';
  return product.id ? 'ID' : '';
}

export function barcodeEditorView<P extends CodedProduct>(product: P, input: string, source: BarcodeSource, allProducts: readonly P[], saving = false): BarcodeEditorView<P> {
  const check = validateBarcode(input);
  const cleaned = check.value;
  const conflict = check.errors.length ? { exact: null, similar: null } : findBarcodeConflict(allProducts, cleaned, product.id as string | undefined);
  const notes: string[] = [];
  if (cleaned !== input && input !== '') notes.push(t('barcodeEdit.savedAs', { code: barcodeDisplayText(cleaned) }));
  if (cleaned.includes(' ')) notes.push(t('barcodeEdit.spaces', { code: barcodeDisplayText(cleaned) }));
  if (conflict.exact) notes.push(t('barcodeEdit.usedOn', { name: conflict.exact.name }));
  else if (conflict.similar) {
    const theirs = [conflict.similar.barcode, ...(Array.isArray(conflict.similar.barcodeAliases) ? conflict.similar.barcodeAliases : [])].map(String).find((c) => c.toLowerCase().replace(/[\s-]/g, '') === cleaned.toLowerCase().replace(/[\s-]/g, ''));
    notes.push(t('barcodeEdit.similar', { code: theirs ?? '', name: conflict.similar.name }));
  }
  if (!check.errors.length && cleaned.length > 20) notes.push(t('barcodeEdit.long'));
  if (!cleaned) {
    const kind = codeKindName(product);
    notes.push(kind ? t('barcodeEdit.noneKind', { kind }) : t('barcodeEdit.none'));
  }
  const drawCode = check.errors.length ? '' : cleaned || getProductCode({ ...product, barcode: '' } as never);
  const unchanged = cleaned === sanitizeBarcode(product.barcode) && source === getBarcodeSource(product);
  return { cleaned, check, conflict, drawCode, notes, canSave: !saving && !check.errors.length && !conflict.exact && !unchanged };
}

export function useBarcodeEditor<P extends CodedProduct>(product: P | null, open: boolean, allProducts: readonly P[]) {
  const [input, setInputRaw] = useState(() => String(product?.barcode ?? ''));
  const [source, setSource] = useState<BarcodeSource>(() => getBarcodeSource(product));
  const [saving, setSaving] = useState(false);
  // opening for another product, or again, starts from its stored code
  const key = open && product ? `${product.id}:${product.barcode ?? ''}:${getBarcodeSource(product)}` : '';
  const [seen, setSeen] = useState(key);
  if (seen !== key) {
    setSeen(key);
    setInputRaw(String(product?.barcode ?? ''));
    setSource(getBarcodeSource(product));
    setSaving(false);
  }
  const setInput = (value: string) => {
    setInputRaw(value);
    setSource('manual');
  };
  const generate = () => {
    const code = generateEan13Barcode(collectBarcodes(allProducts));
    if (!code) return;
    setInputRaw(code);
    setSource('auto');
  };
  const view = product ? barcodeEditorView(product, input, source, allProducts, saving) : null;
  return { input, setInput, source, generate, view, check: view?.check, conflict: view?.conflict, saving, setSaving };
}
