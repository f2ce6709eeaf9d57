// A bill line of sizes, colours or shades shared out over the variants of one parent product: the
// parent the line belongs to, the default share, new parents and variants, and saving the share as
// stock through the bill's intake books.
import { generateId, getTodayIST, smartMatchProduct } from '../core/utils';
import { getProductVariation } from '../products/productRecord';
import type { CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { revertPurchaseStockOnProductDelete } from '../products/purchaseRevert';
import { defaultVariant, detectVariation } from './detectVariation';
import { importPurchaseLines, type IntakeResult } from './purchaseStock';

type Obj = LocalRow;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const parentOf = (p: Obj) => text(p.parentId ?? p.parent_id);
const lower = (v: unknown) => text(v).toLowerCase();

export const PARENT_UNITS = ['pcs', 'pair', 'set', 'box', 'packet', 'meter'] as const;

/** The parent a line's stock goes under: a close name among plain products, else the one already chosen when the names contain each other. */
export function findParent(line: { name: string; cleanBaseName: string }, products: readonly Obj[], chosen: Obj | null): Obj | null {
  const plain = products.filter((p) => !parentOf(p));
  const match = (smartMatchProduct(line.cleanBaseName, plain as never[]).match ?? smartMatchProduct(line.name, plain as never[]).match) as Obj | null;
  if (match) return match;
  if (!chosen) return null;
  const n = lower(chosen.name);
  const fits = (s: string) => !!s && (n.includes(lower(s)) || lower(s).includes(n));
  return fits(line.name) || fits(line.cleanBaseName) ? chosen : null;
}

export const variantsOf = (parentId: string | null | undefined, products: readonly Obj[]) => (parentId ? products.filter((p) => parentOf(p) === parentId) : []);

/** The whole line on one variant: the only one, an exact match of the line's attributes, else the best scored. */
export function defaultAllocation(line: { name: string; qty: number; isAdded: boolean }, variants: readonly Obj[]): Record<string, number> {
  if (variants.length === 0 || line.isAdded || !(line.qty > 0)) return {};
  const v = defaultVariant({ name: line.name }, variants.map((p) => ({ ...p, ...getProductVariation(p) })));
  return v ? { [String(v.id)]: line.qty } : {};
}

export type AllocationState = { kind: 'full' } | { kind: 'left'; n: number } | { kind: 'over'; n: number };

export function allocationState(allocation: Record<string, number>, qty: number): { sum: number; state: AllocationState } {
  const sum = Object.values(allocation).reduce((s, q) => s + Math.max(0, num(q)), 0);
  return { sum, state: sum === qty ? { kind: 'full' } : sum < qty ? { kind: 'left', n: qty - sum } : { kind: 'over', n: sum - qty } };
}

export interface VariantDraft { shadeCode?: string; size?: string; colour?: string; name?: string; barcode?: string; sellPrice?: string }

/** A variant's name: the one typed, else the parent's with its attributes, else the parent's with " - Variant". */
export function variantName(parentName: string, d: VariantDraft): string {
  if (text(d.name)) return text(d.name);
  const attrs = [d.shadeCode, d.size, d.colour].map(text).filter(Boolean);
  return attrs.length ? `${parentName} - ${attrs.join(' · ')}` : `${parentName} - Variant`;
}

const rateOf = (line: Obj) => num(line.buyRate ?? line.buyPrice ?? line.cost);
const dayOf = (bill: Obj) => text(bill.date ?? bill.invoiceDate).slice(0, 10) || getTodayIST();

export async function createParentProduct(bill: Obj, line: Obj, form: { name: string; category?: string; subCategory?: string; hsn?: string; unit?: string }, db: KestrovaDB = localDb): Promise<Obj> {
  if (!text(form.name)) throw new Error('Enter parent product name');
  const rate = rateOf(line);
  return saveLocalRecord('products', {
    id: generateId(), storeId: bill.storeId, companyId: text(bill.companyId) || 'default', name: text(form.name), category: text(form.category) || 'General',
    subCategory: text(form.subCategory), vendor: text(bill.supplierName), hsn: text(form.hsn), unit: text(form.unit) || 'pcs', buyPrice: rate,
    sellPrice: Math.round(rate * 1.25), wholesalePrice: rate, qty: 0, purchaseQty: 0, purchaseHistory: [], dateAdded: getTodayIST(),
    type: bill.scope === 'service' ? 'spare' : 'product', isParent: true,
  }, { action: 'INSERT', db });
}

/** A new variant under a parent, with no stock yet: its stock comes with the allocation. */
export async function createVariantProduct(bill: Obj, line: Obj, parent: Obj, d: VariantDraft, db: KestrovaDB = localDb): Promise<Obj> {
  if (!parent) throw new Error('Select a parent product first');
  const attrs = { shadeCode: text(d.shadeCode), size: text(d.size), colour: text(d.colour) };
  if (!attrs.shadeCode && !attrs.size && !attrs.colour && !text(d.name)) throw new Error('Enter Shade code, Size, or Colour for the variant');
  const rate = rateOf(line) || num(parent.buyPrice);
  const day = dayOf(bill);
  return saveLocalRecord('products', {
    id: generateId(), storeId: bill.storeId, companyId: text(bill.companyId) || 'default', name: variantName(text(parent.name), d), barcode: text(d.barcode),
    parentId: parent.id, parent_id: parent.id, category: text(parent.category) || 'General', subCategory: text(parent.subCategory),
    vendor: text(bill.supplierName) || text(parent.vendor), hsn: text(parent.hsn) || text(line.hsn), gstRate: parent.gstRate ?? num(line.gstRate),
    unit: text(parent.unit) || text(line.unit) || 'pcs', buyPrice: rate, sellPrice: text(d.sellPrice) ? num(d.sellPrice) : parent.sellPrice ?? Math.round(rate * 1.25),
    wholesalePrice: parent.wholesalePrice ?? rate, partyPrice: parent.partyPrice ?? 0, minStock: parent.minStock ?? 5, qty: 0, purchaseQty: 0,
    purchaseHistory: [{ date: day, qty: 0, buyPrice: rate }], dateAdded: day, ...attrs, variationData: attrs, variation_data: attrs,
    type: text(parent.type) || 'product', vendorStatus: 'unpaid', createdFromBill: false,
  }, { action: 'INSERT', db });
}

/** A variant edited from the allocation: its name, barcode, selling price and attributes. */
export async function updateVariantProduct(variant: Obj, parent: Obj, d: VariantDraft, db: KestrovaDB = localDb): Promise<Obj> {
  if (!parent) throw new Error('Select a parent product first');
  const attrs = { shadeCode: text(d.shadeCode), size: text(d.size), colour: text(d.colour) };
  if (!attrs.shadeCode && !attrs.size && !attrs.colour && !text(d.name)) throw new Error('Enter Shade code, Size, or Colour for the variant');
  const sellPrice = text(d.sellPrice) ? num(d.sellPrice) : variant.sellPrice ?? 0;
  return saveLocalRecord('products', {
    ...variant, name: variantName(text(parent.name), d), barcode: text(d.barcode), sellPrice, ...attrs, variationData: attrs, variation_data: attrs,
  }, { action: 'UPDATE', db });
}

/** Deletes a variant and takes its stock back off the bills it came in from. */
export async function deleteVariantProduct(variant: Obj, storeId?: string | null, db: KestrovaDB = localDb): Promise<void> {
  await deleteLocalRecord('products', String(variant.id), { storeId: storeId ?? variant.storeId ?? null, db });
  const r = await revertPurchaseStockOnProductDelete([String(variant.id)], db);
  if (r.error) console.error('[PurchaseStockImport] variant stock revert failed', r.error);
}

/**
 * Saves the share of one line as stock of each variant, through the bill's own intake so a line is
 * never counted twice. Sharing out less than the line leaves the rest importable; more marks it stocked.
 */
export async function allocatePurchaseLineToVariants(args: {
  billId: string; index: number; parentId: string | null; allocation: Record<string, number>; storeId?: string | null; db?: KestrovaDB; settings?: CompanySettingsSource | null;
}): Promise<IntakeResult> {
  if (!args.parentId) throw new Error('Please select or create a parent product first');
  const shares = Object.entries(args.allocation).map(([productId, q]) => ({ productId, qty: Math.max(0, Math.floor(num(q))) })).filter((s) => s.qty > 0);
  if (shares.length === 0) throw new Error('Enter quantity to allocate to at least one variant');
  const db = args.db ?? localDb;
  const bill = await db.purchases.get(args.billId);
  const line = (Array.isArray(bill?.items) ? bill!.items : [])[args.index] as Obj | undefined;
  if (!bill || !line || !(await db.products.get(args.parentId))) throw new Error('Could not save variant stock');
  const rate = rateOf(line);
  return importPurchaseLines({ billId: args.billId, storeId: args.storeId, settings: args.settings, db, lines: shares.map((s) => ({ index: args.index, qty: s.qty, rate, productId: s.productId, allowOver: true })) });
}

/** The attributes of a line, as given on the bill or read from its name. */
export function lineAttributes(line: Obj) {
  const v = detectVariation(line);
  return { shadeCode: v.shade, size: v.size, colour: v.colour, cleanBaseName: v.cleanBaseName };
}
