// What a scanned or typed code puts into the bill: an available serial first, then the code
// tiers of the catalogue, then names and ids. Pure: the screen shows the outcome's message and
// adds the product.
import { CodeIndex, sanitizeBarcode } from '../products/barcodes';
import type { ProductRecord } from '../products/productRecord';
import { NamePrefixIndex, nameKey, productFitsBill, type BillKind, type Toast } from './cartRules';

export interface SerialRow {
  imei?: string;
  status?: string;
  productId?: string;
  companyId?: string;
}

export type ScanOutcome =
  | { kind: 'empty' }
  | { kind: 'serial'; product: ProductRecord; imei: string; toast: Toast }
  | { kind: 'product'; product: ProductRecord; toasts: Toast[] }
  | { kind: 'refused'; toast: Toast };

export function resolveScan(
  raw: unknown,
  ctx: {
    products: readonly ProductRecord[];
    index?: CodeIndex<ProductRecord>;
    /** name-key and id indexes over `products`, so a code that matches nothing reads no list */
    names?: NamePrefixIndex<ProductRecord>;
    byId?: ReadonlyMap<unknown, ProductRecord>;
    serials?: readonly SerialRow[];
    billKind: BillKind;
    serialTracking?: boolean;
  },
): ScanOutcome {
  const code = sanitizeBarcode(raw);
  if (!code) return { kind: 'empty' };
  const byId = (id: unknown) => (ctx.byId ? ctx.byId.get(id) : ctx.products.find((p) => p.id === id));
  const serial = ctx.serials?.find((s) => s.imei === code);
  if (serial) {
    if (serial.status !== 'available') return { kind: 'refused', toast: { message: `Item ${code} is ${serial.status} !`, kind: 'error', key: 'serialStatus', vars: { code, status: String(serial.status) } } };
    const product = byId(serial.productId);
    if (product) return { kind: 'serial', product, imei: code, toast: { message: `Added ${product.name} (IMEI: ${code})`, kind: 'success', key: 'serialAdded', vars: { name: String(product.name), code } } };
  }
  const index = ctx.index ?? new CodeIndex(ctx.products);
  const names = ctx.names ?? new NamePrefixIndex(ctx.products);
  const fits = (p: ProductRecord) => productFitsBill(p, ctx.billKind);
  // The bill's kind first; a code only another kind carries still finds its product.
  let match = index.match(code, fits);
  if (!match.product && !match.ambiguous.length) match = index.match(code);
  if (match.ambiguous.length > 1) {
    const names = match.ambiguous.slice(0, 3).map((p) => p.name).join(', ');
    return { kind: 'refused', toast: { message: `More than one product matches "${code}": ${names}. Search by name.`, kind: 'warning', key: 'ambiguous', vars: { code, names } } };
  }
  let product = match.product;
  if (!product) {
    // a name equal but for case has the code's name key too
    const lower = code.toLowerCase();
    const same = names.all(nameKey(code));
    product = same.find((p) => String(p.name ?? '').toLowerCase() === lower) ?? same.find(fits) ?? (same.length === 1 ? same[0] : null);
  }
  if (!product) product = byId(code) ?? null;
  if (!product) return { kind: 'refused', toast: { message: `No product found for: ${code}`, kind: 'error', key: 'notFound', vars: { code } } };
  const toasts: Toast[] = [];
  if (ctx.serialTracking && product.isSerialized) toasts.push({ message: `Identify specific IMEI for ${product.name}`, kind: 'warning', key: 'identifyImei', vars: { name: String(product.name) } });
  toasts.push({ message: `${product.name} added to bill`, kind: 'success', key: 'added', vars: { name: String(product.name) } });
  return { kind: 'product', product, toasts };
}
