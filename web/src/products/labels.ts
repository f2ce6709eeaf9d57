// Barcode labels: which code a product's label carries, how many copies, and the A4 sheet layout.
import type { ProductRecord } from './productRecord';

/** The code printed on a product's label: its barcode, else SKU, HSN, else a short id. */
export function getProductCode(p: Partial<ProductRecord> | null | undefined): string {
  if (!p) return '';
  for (const v of [p.barcode, p.sku, p.hsn]) {
    const s = String(v ?? '').trim();
    if (s) return s;
  }
  return String(p.id ?? '').replace(/-/g, '').slice(0, 8).toUpperCase();
}

/** Code 128 takes printable ASCII only; anything else draws nothing rather than a wrong code. */
export const isPrintableCode = (code: string) => code.length > 0 && /^[\x20-\x7e]+$/.test(code);

/** Bar width and quiet zone that keep a code inside a label of the given size. */
export function getLabelBarcodeMetrics(maxWidthMm: number, heightPx: number, code: string): { width: number; margin: number } {
  const modules = 11 * (code.length + 3) + 2;
  const px = (maxWidthMm / 25.4) * 96 * 4;
  const width = Math.max(1, Math.min(2, Math.floor((px / modules) * 10) / 10));
  return { width, margin: Math.max(4, Math.round(heightPx / 4)) };
}

export interface LabelChoice {
  product: ProductRecord;
  name: string;
  copies: number;
}

/** Starting copies: one per unit in stock, at least one. */
export const defaultCopies = (p: Partial<ProductRecord>) => Math.max(1, Math.floor(Number(p.qty) || 0));

export function labelChoices(products: readonly ProductRecord[]): LabelChoice[] {
  return products.map((p) => ({ product: p, name: p.name, copies: defaultCopies(p) }));
}

export interface SheetLabel {
  key: string;
  code: string;
  name: string;
}

/** Every label repeated its number of copies, names left out when they are hidden. */
export function sheetLabels(choices: readonly LabelChoice[], showNames: boolean): SheetLabel[] {
  const out: SheetLabel[] = [];
  for (const c of choices) {
    const code = getProductCode(c.product);
    const copies = Math.max(1, Math.floor(Number(c.copies) || 1));
    for (let i = 0; i < copies; i++) out.push({ key: `${c.product.id}-${i}`, code, name: showNames ? c.name : '' });
  }
  return out;
}
