// The code a product's label prints, and finding a product by a scanned code.
export type ProductCodeKind = 'barcode' | 'sku' | 'hsn' | 'id' | 'none';

export interface CodedProduct {
  id?: string | number;
  name?: string;
  barcode?: string | null;
  barcodeAliases?: string[] | null;
  sku?: string | null;
  hsn?: string | null;
  hsnCode?: string | null;
  [key: string]: unknown;
}

/** Printable ASCII words one space apart stay as they are; otherwise invisible and control characters go and spaces collapse. */
export function sanitizeBarcode(text: unknown): string {
  const s = text == null ? '' : String(text);
  if (/^[\x21-\x7e]+( [\x21-\x7e]+)*$/.test(s)) return s;
  return s
    .replace(/[\u200b-\u200d\u2060\ufeff]/g, '')
    // eslint-disable-next-line no-control-regex -- printer bytes are control characters
    .replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/g, '')
    .replace(/\s+/g, ' ')
    .trim();
}

export function validateBarcode(text: unknown): { errors: string[]; warnings: string[] } {
  const s = sanitizeBarcode(text);
  const errors: string[] = [];
  const warnings: string[] = [];
  if (s.length > 48) errors.push('Barcode is too long. Use up to 48 characters.');
  if (s.includes('"')) errors.push('Barcode cannot contain double quotes.');
  if (/[^\x20-\x7e]/.test(s)) errors.push('Barcode can use only printable ASCII characters.');
  if (s.length > 20) warnings.push('Long barcodes may not fit small labels.');
  return { errors, warnings };
}

const clean = (v: unknown) => sanitizeBarcode(v);

export function getProductCodeKind(product: CodedProduct | null | undefined): ProductCodeKind {
  if (!product) return 'none';
  if (clean(product.barcode)) return 'barcode';
  if (clean(product.sku)) return 'sku';
  if (clean(product.hsn ?? product.hsnCode)) return 'hsn';
  const id = String(product.id ?? '').trim();
  if (id && id.length <= 20 && /^[A-Za-z0-9]+$/.test(id)) return 'id';
  return 'none';
}

export function getProductCode(product: CodedProduct | null | undefined): string {
  switch (getProductCodeKind(product)) {
    case 'barcode': return clean(product!.barcode);
    case 'sku': return clean(product!.sku);
    case 'hsn': return clean(product!.hsn ?? product!.hsnCode);
    case 'id': return String(product!.id).trim();
    default: return '';
  }
}

export interface CodeMatch<P> {
  product: P | null;
  ambiguous: P[];
  tier: 0 | 1 | 2 | 3;
}

const loose = (v: unknown) => clean(v).toUpperCase().replace(/[\s-]/g, '');

/** Exact barcode or alias first, then the same code ignoring case, spaces and dashes, then an exact SKU. */
export function matchProductByCode<P extends CodedProduct>(products: P[], code: unknown, filter: (p: P) => boolean = () => true): CodeMatch<P> {
  const wanted = clean(code);
  if (!wanted) return { product: null, ambiguous: [], tier: 0 };
  const pool = (products ?? []).filter(filter);
  const pick = (hits: P[], tier: 1 | 2 | 3): CodeMatch<P> | null =>
    hits.length === 1 ? { product: hits[0], ambiguous: [], tier } : hits.length > 1 ? { product: null, ambiguous: hits, tier } : null;
  const exact = pool.filter((p) => clean(p.barcode) === wanted || (p.barcodeAliases ?? []).some((a) => clean(a) === wanted));
  const w = loose(wanted);
  return (
    pick(exact, 1) ??
    pick(pool.filter((p) => loose(p.barcode) === w || (p.barcodeAliases ?? []).some((a) => loose(a) === w)), 2) ??
    pick(pool.filter((p) => clean(p.sku) === wanted || String(p.id ?? '') === wanted), 3) ?? { product: null, ambiguous: [], tier: 0 }
  );
}

export function lookupProductByCode<P extends CodedProduct>(products: P[], code: unknown, filter?: (p: P) => boolean): CodeMatch<P> {
  return matchProductByCode(products, code, filter);
}

export function findProductByCode<P extends CodedProduct>(products: P[], code: unknown, filter?: (p: P) => boolean): P | null {
  return matchProductByCode(products, code, filter).product;
}
