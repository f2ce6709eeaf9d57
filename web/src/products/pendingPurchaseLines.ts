// Purchase bill lines not yet taken into stock, and marking a line stocked once the products screen
// takes it in, so the same line is never added twice.
import { getTodayIST, normalizeProductNameKey } from '../core/utils';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { getProductVariation, isVariantInvoiceLine } from './productRecord';

export interface PurchaseStockRow {
  invoiceId: string; invoiceNo: string; invoiceDate: string; supplierId: string; supplierName: string; itemName: string; itemIndex: number;
  qty: number; unit: string; buyRate: number; gstRate: number; hsn: string; isVariant: boolean; shadeCode: string; size: string; colour: string; scope: string;
  /** variant lines: the line's id, its billed quantity and what is in already */
  lineId?: string; originalQty?: number; importedQty?: number;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const itemsOf = (p: LocalRow): LocalRow[] => (Array.isArray(p.items) ? (p.items as LocalRow[]) : []);
const nameForm = (v: unknown) => text(v).toLowerCase().replace(/[-_\s]+/g, ' ');
const agree = (a: unknown, b: unknown) => {
  const x = nameForm(a);
  const y = nameForm(b);
  return !!x && !!y && (x === y || x.includes(y) || y.includes(x));
};
const lower = (v: unknown) => text(v).toLowerCase();
const isVariantProduct = (p: LocalRow) => !!text(p.parentId ?? p.parent_id);
const lineAttrs = (l: LocalRow) => ({ shadeCode: lower(l.shadeCode ?? l.shade), size: lower(l.size), colour: lower(l.colour ?? l.color) });
const productAttrs = (p: LocalRow) => {
  const v = getProductVariation(p);
  return { shadeCode: lower(v.shadeCode), size: lower(v.size), colour: lower(v.colour) };
};
const stopped = (v: unknown) => ['draft', 'cancelled'].includes(lower(v));

/** How much of a line is already in stock. */
function importedQty(line: LocalRow): number {
  if (line.stockImportedQty !== undefined && line.stockImportedQty !== null) return Math.max(0, num(line.stockImportedQty));
  return line.stockAdded === true ? num(line.qty) : 0;
}

interface Catalogue {
  byId: Map<string, LocalRow>; byForm: Map<string, LocalRow[]>; byKey: Map<string, LocalRow[]>; tagged: Map<string, LocalRow[]>;
  /** variants and products with a size, colour or shade: the ones a variant line's name is matched against loosely */
  shaped: [string, string, LocalRow][];
}

// a product's name forms and bill-tagged lots, kept per row object: a write replaces only the rows it changed
const rowForms = new WeakMap<LocalRow, { form: string; key: string; tagged: LocalRow[]; shaped: boolean }>();
const formsOf = (p: LocalRow) => {
  let f = rowForms.get(p);
  if (!f) {
    const lots = Array.isArray(p.purchaseHistory) ? (p.purchaseHistory as LocalRow[]) : [];
    const a = productAttrs(p);
    f = { form: nameForm(p.name), key: normalizeProductNameKey(p.name), tagged: lots.filter((l) => l?.invoiceId), shaped: isVariantProduct(p) || !!(a.shadeCode || a.size || a.colour) };
    rowForms.set(p, f);
  }
  return f;
};

const catalogues = new WeakMap<readonly LocalRow[], Catalogue>();

/** The company's products indexed once for the evidence tests; built only when a line needs them, once per list. */
function catalogueOf(products: readonly LocalRow[]): () => Catalogue {
  return () => {
    const kept = catalogues.get(products);
    if (kept) return kept;
    const c: Catalogue = { byId: new Map(), byForm: new Map(), byKey: new Map(), tagged: new Map(), shaped: [] };
    const file = (m: Map<string, LocalRow[]>, k: string, p: LocalRow) => {
      const same = m.get(k);
      if (same) same.push(p);
      else m.set(k, [p]);
    };
    for (const p of products) {
      const { form, key, tagged, shaped } = formsOf(p);
      c.byId.set(text(p.id), p);
      file(c.byForm, form, p);
      file(c.byKey, key, p);
      if (shaped) c.shaped.push([form, key, p]);
      for (const l of tagged) c.tagged.set(text(l.invoiceId), [...(c.tagged.get(text(l.invoiceId)) ?? []), l]);
    }
    catalogues.set(products, c);
    return c;
  };
}

/**
 * Signs that a line is in stock though its own books do not say so (older bills, stock taken in
 * on another screen): an application entry of the bill, or a product that came from it.
 */
function evidenceOf(bill: LocalRow, catalogue: (() => Catalogue) | null) {
  const applied = (Array.isArray(bill.stockApplied) ? bill.stockApplied : []) as LocalRow[];
  const supplier = text(bill.supplierName);
  const day = text(bill.date).slice(0, 10);
  const fits = (p: LocalRow) => !supplier || !text(p.vendor) || agree(p.vendor, supplier);
  const lotsOf = (p: LocalRow): LocalRow[] => (Array.isArray(p.purchaseHistory) ? (p.purchaseHistory as LocalRow[]) : []);
  const fromBill = (p: LocalRow, rate: number) => p.createdFromBill === true
    || (text(p.dateAdded ?? p.stockDate).slice(0, 10) === day && num(p.buyPrice) === rate)
    || lotsOf(p).some((l) => (text(l.date).slice(0, 10) === day || l.invoiceId === bill.id) && num(l.buyPrice ?? l.rate) === rate);
  return {
    applied(line: LocalRow, index: number, variant: boolean): boolean {
      const lineId = text(line.lineId);
      const sameProduct = (e: LocalRow) => !!text(line.productId) && e.productId === line.productId;
      if (variant) return applied.some((e) => (lineId && e.lineId === lineId) || e.itemIndex === index || sameProduct(e) || nameForm(e.invoiceItemName) === nameForm(line.name));
      return applied.some((e) => sameProduct(e) || nameForm(e.invoiceItemName) === nameForm(line.name));
    },
    product(line: LocalRow, index: number, variant: boolean): boolean {
      if (!catalogue) return false;
      const c = catalogue();
      if (text(line.productId) && c.byId.has(text(line.productId))) return true;
      const rate = num(line.buyRate ?? line.buyPrice);
      if (!variant) return (c.byForm.get(nameForm(line.name)) ?? []).some((p) => !isVariantProduct(p) && fits(p) && fromBill(p, rate));
      const key = text(line.lineId) || String(index);
      if ((c.tagged.get(text(bill.id)) ?? []).some((l) => !l.lineKey || l.lineKey === key)) return true;
      const form = nameForm(line.name);
      const nameKey = normalizeProductNameKey(line.name);
      const want = lineAttrs(line);
      const sameAttrs = (p: LocalRow) => {
        const has = productAttrs(p);
        return (Object.keys(want) as (keyof typeof want)[]).every((k) => !want[k] || want[k] === has[k]);
      };
      const holds = (p: LocalRow) => fits(p) && sameAttrs(p) && (num(p.qty) > 0 || num(p.purchaseQty) > 0 || p.createdFromBill === true);
      if (c.shaped.some(([f, k, p]) => {
        const agrees = !!f && !!form && (f === form || f.includes(form) || form.includes(f));
        return (agrees && isVariantProduct(p) && num(p.qty) > 0) || ((agrees || k === nameKey) && holds(p));
      })) return true;
      // a plain product can only hold a line that names no size, colour or shade
      return !want.shadeCode && !want.size && !want.colour && [...(c.byForm.get(form) ?? []), ...(c.byKey.get(nameKey) ?? [])].some(holds);
    },
  };
}

/**
 * The lines of the company's bills still to be taken into stock. A line that keeps its own count
 * offers what is left of it; one without is looked for in the bill's entries and, when the
 * company's products are given, among them, so stock already in is never offered twice.
 */
export function buildPurchaseStockRows(purchases: readonly LocalRow[], opts: { companyId?: string | null; supplierName?: string; existingProducts?: readonly LocalRow[] }): PurchaseStockRow[] {
  const company = text(opts.companyId) || 'default';
  const supplier = text(opts.supplierName);
  const out: PurchaseStockRow[] = [];
  const catalogue = opts.existingProducts ? catalogueOf(opts.existingProducts) : null;
  for (const p of purchases) {
    if (text(p.type || 'purchase_invoice') !== 'purchase_invoice' || p.isDailyMode === true || text(p.id).startsWith('daily_') || p.isRestockDraft === true) continue;
    if (p.stockAdded === true || stopped(p.status) || stopped(p.paymentStatus)) continue;
    if ((text(p.companyId ?? p.company_id) || 'default') !== company) continue;
    const supplierName = text(p.supplierName);
    if (supplier && !agree(supplierName, supplier)) continue;
    const evidence = evidenceOf(p, catalogue);
    itemsOf(p).forEach((line, itemIndex) => {
      const variant = isVariantInvoiceLine(p, line);
      const counted = line.stockImportedQty !== undefined && line.stockImportedQty !== null;
      const left = num(line.qty) - importedQty(line);
      if (!text(line.name) || left <= 0 || line.stockAdded === true) return;
      if (!counted && (evidence.applied(line, itemIndex, variant) || evidence.product(line, itemIndex, variant))) return;
      out.push({
        invoiceId: String(p.id), invoiceNo: text(p.invoiceNo), invoiceDate: text(p.date).slice(0, 10), supplierId: text(p.supplierId), supplierName,
        itemName: text(line.name), itemIndex, qty: left, unit: text(line.unit) || 'pcs', buyRate: num(line.buyRate ?? line.rate), gstRate: num(line.gstRate), hsn: text(line.hsn),
        isVariant: variant, shadeCode: text(line.shadeCode ?? line.shade), size: text(line.size), colour: text(line.colour ?? line.color), scope: text(p.scope) || 'sales',
        ...(variant ? { lineId: text(line.lineId) || undefined, originalQty: num(line.qty), importedQty: importedQty(line) } : {}),
      });
    });
  }
  return out;
}

/** Supplier names with their counts, for the filter. */
export function pendingSuppliers(rows: readonly PurchaseStockRow[]): { name: string; count: number }[] {
  const counts = new Map<string, { name: string; count: number }>();
  for (const r of rows) {
    const key = r.supplierName.toLowerCase();
    const c = counts.get(key) ?? { name: r.supplierName, count: 0 };
    c.count += 1;
    counts.set(key, c);
  }
  return [...counts.values()];
}

/** The product form's fields filled from a line; what the user already typed stays where noted. */
export function formFromPurchaseLine(line: PurchaseStockRow, form: { vendor: string; sellPrice: string; wholesalePrice: string; unit: string; hsn: string; category: string }) {
  return {
    name: line.itemName, vendor: line.supplierName || form.vendor, buyPrice: String(line.buyRate),
    sellPrice: form.sellPrice || String(Math.round(line.buyRate * 1.25)), wholesalePrice: form.wholesalePrice || String(line.buyRate),
    qty: String(line.qty), unit: line.unit || form.unit || 'pcs', hsn: line.hsn || form.hsn, category: form.category || 'General',
    stockDate: line.invoiceDate || getTodayIST(),
  };
}

/** Marks `qtyAdded` of a bill line as taken into stock and queues the bill. */
export async function reconcilePurchaseStock(
  args: { invoiceId: string; itemName: string; itemIndex?: number; productId: string; parentId?: string; variantName?: string; qtyAdded: number; wasNew: boolean },
  db: KestrovaDB = localDb,
): Promise<void> {
  const bill = await db.purchases.get(args.invoiceId);
  if (!bill) throw new Error('Purchase bill not found');
  const items = itemsOf(bill).map((l) => ({ ...l }));
  const index = args.itemIndex !== undefined && text(items[args.itemIndex]?.name) === text(args.itemName)
    ? args.itemIndex
    : items.findIndex((l) => text(l.name).toLowerCase() === text(args.itemName).toLowerCase() && num(l.qty) > importedQty(l));
  if (index < 0) throw new Error(`Line "${args.itemName}" not found on the bill`);
  const line = items[index];
  const imported = Math.min(num(line.qty), importedQty(line) + Math.max(0, num(args.qtyAdded)));
  const now = new Date().toISOString();
  line.stockImportedQty = imported;
  line.stockAdded = imported >= num(line.qty);
  line.productId = args.productId;
  if (line.stockAdded) line.stockAddedAt = now;
  const applied = Array.isArray(bill.stockApplied) ? [...(bill.stockApplied as LocalRow[])] : [];
  applied.push({ invoiceItemName: args.itemName, itemIndex: index, productId: args.productId, parentId: args.parentId, variantName: args.variantName, qtyAdded: args.qtyAdded, wasNew: args.wasNew });
  const all = items.every((l) => l.stockAdded === true);
  await saveLocalRecord('purchases', { ...bill, items, stockApplied: applied, stockAdded: all, stockAddedAt: all ? now : null }, { action: 'UPDATE', db });
}
