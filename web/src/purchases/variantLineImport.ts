// One variant line of a bill taken into one variant: an existing variant topped up, a new variant
// made under a parent, or a new base product, each through the bill's own intake so the line is
// never counted twice. The checks answer in English; the dialog shows them from its table.
import { emitWindowEvent } from '../core/events';
import { getTodayIST, normalizeProductNameKey } from '../core/utils';
import { getProductVariation, isSameVariation, type ProductVariation } from '../products/productRecord';
import { saveCompanyProductChanges } from '../products/companyProductService';
import { isSameStockCompany } from '../products/stockRules';
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { uuidV5 } from '../stores/nameUuid';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { detectVariation } from './detectVariation';
import { getPurchaseLineImport, importPurchaseLines, lineKeyOf, lineStockOpId, recordPurchaseLineImport, type LineIntake } from './purchaseStock';

type Obj = LocalRow;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const parentOf = (p: Obj) => text(p.parentId ?? p.parent_id);
const given = (v: unknown) => !(v === undefined || v === null || text(v) === '');
const money = (v: unknown) => Number(v);
const okMoney = (v: number) => Number.isFinite(v) && v >= 0;

export const isVariantBill = (bill: Obj) => bill.invoiceKind === 'variant' || bill.isVariantInvoice === true;
export const isVariantLine = (bill: Obj, line: Obj | undefined) => !!line && (isVariantBill(bill) || !!(line.shadeCode || line.shade || line.size || line.colour || line.color));

/** The line's attributes: as written on the bill, else read from its name. */
export function lineVariation(line: Obj): ProductVariation & { cleanBaseName: string } {
  const d = detectVariation(line);
  return { shadeCode: d.shade, size: d.size, colour: d.colour, cleanBaseName: d.cleanBaseName };
}

export interface VariantLineArgs {
  invoiceId: string; itemIndex: number; companyId: string; activeCompanyId: string; storeId: string | null; settings?: CompanySettingsSource | null;
  parentId?: string | null; parentDraft?: { name?: string; category?: string; subCategory?: string; unit?: string; hsn?: string; minStock?: string | number };
  variantId?: string | null; variantDraft: { shadeCode?: string; size?: string; colour?: string; name?: string };
  qty: number; buyPrice: number | string; sellPrice: number | string; wholesalePrice?: number | string; partyPrice?: number | string; minStock?: number | string;
  mismatchConfirmed?: boolean; db?: KestrovaDB;
  /** the company the screen shows now; it may change while a save runs */
  readActiveCompany?: () => string;
}

/** The parents a line of this bill may go under, and the family of one of them. */
export function candidateParents(products: readonly Obj[], bill: Obj, storeId: string | null): Obj[] {
  const type = bill.scope === 'service' ? 'spare' : 'product';
  return products.filter((p) => !parentOf(p) && (text(p.type) || 'product') === type && (!p.storeId || !storeId || p.storeId === storeId));
}
export function familyOf(parent: Obj, products: readonly Obj[], type: string): Obj[] {
  return [parent, ...products.filter((p) => parentOf(p) === String(parent.id) && (text(p.type) || 'product') === type)];
}

export async function importPurchaseVariantLine(a: VariantLineArgs): Promise<{ invoice: Obj; productId: string; parentId: string | null; name: string }> {
  const db = a.db ?? localDb;
  const qty = Number(a.qty);
  if (!Number.isInteger(qty) || qty <= 0) throw new Error('Enter a positive whole-number quantity.');
  const buy = money(a.buyPrice);
  const sell = money(a.sellPrice);
  if (!given(a.buyPrice) || !given(a.sellPrice) || !okMoney(buy) || !okMoney(sell)) throw new Error('Enter valid buying and selling prices.');
  const wholesale = given(a.wholesalePrice) ? money(a.wholesalePrice) : buy;
  const party = given(a.partyPrice) ? money(a.partyPrice) : sell;
  if (!okMoney(wholesale) || !okMoney(party)) throw new Error('Enter valid wholesale and party prices.');
  const settings = a.settings ?? null;
  if (!isSameStockCompany(settings, a.companyId, a.activeCompanyId)) throw new Error('Company changed. Reopen the invoice item.');
  if (!text(a.storeId)) throw new Error('Active store is required.');
  const bill = await db.purchases.get(a.invoiceId);
  const line = bill ? ((Array.isArray(bill.items) ? bill.items : []) as Obj[])[a.itemIndex] : undefined;
  if (!bill || !isVariantLine(bill, line)) throw new Error('Variant invoice item not found.');
  if (bill.isDailyMode === true || text(bill.id).startsWith('daily_')) throw new Error('Daily purchases cannot be imported here.');
  if (['draft', 'cancelled'].includes(text(bill.status).toLowerCase())) throw new Error('This invoice cannot be imported.');
  if (!isSameStockCompany(settings, text(bill.companyId ?? bill.company_id) || 'default', a.activeCompanyId)) throw new Error('Invoice company changed. Reopen the item.');
  if (text(bill.storeId) && text(bill.storeId) !== text(a.storeId)) throw new Error('Invoice belongs to another store.');
  if (getPurchaseLineImport(bill, a.itemIndex).remaining < qty) throw new Error('Quantity exceeds the remaining invoice quantity.');

  const type = bill.scope === 'service' ? 'spare' : 'product';
  const company = text(bill.companyId ?? bill.company_id) || 'default';
  const all = (await db.products.toArray()).filter((p) => isSameStockCompany(settings, text(p.companyId ?? p.company_id) || 'default', company));
  const parents = candidateParents(all, bill, a.storeId);
  const parent = a.parentId ? parents.find((p) => String(p.id) === a.parentId) : undefined;
  if (a.parentId && !parent) throw new Error('Parent product is not available in this company and scope.');
  const draft = a.parentDraft ?? {};
  const minStock = given(a.minStock) && Number(a.minStock) >= 0 ? Number(a.minStock)
    : given(draft.minStock) && Number(draft.minStock) >= 0 ? Number(draft.minStock) : Number(parent?.minStock) > 0 ? Number(parent!.minStock) : 5;
  if (!parent) {
    if (!text(draft.name)) throw new Error('Enter a parent product name.');
    const key = normalizeProductNameKey(draft.name);
    if (parents.some((p) => normalizeProductNameKey(p.name) === key)) throw new Error('This parent product already exists. Select it from the list.');
  }
  const attrs = { shadeCode: text(a.variantDraft.shadeCode), size: text(a.variantDraft.size), colour: text(a.variantDraft.colour) };
  if (!attrs.shadeCode && !attrs.size && !attrs.colour) throw new Error('Enter a size, colour, or shade.');
  const family = parent ? familyOf(parent, all, type) : [];
  const chosen = a.variantId ? family.find((p) => String(p.id) === a.variantId) : undefined;
  if (a.variantId && !chosen) throw new Error('Selected variant is not available in this company.');
  if (chosen && !isSameVariation(getProductVariation(chosen), attrs) && !a.mismatchConfirmed) throw new Error('Confirm the variant mismatch before saving.');
  if (!chosen && family.some((p) => isSameVariation(getProductVariation(p), attrs))) throw new Error('This variant already exists. Choose Update existing variant.');

  const day = text(bill.date ?? bill.invoiceDate).slice(0, 10) || getTodayIST();
  const supplier = text(bill.supplierName);
  const prices = { buyPrice: buy, sellPrice: sell, wholesalePrice: wholesale, partyPrice: party, minStock };
  const variation = { variationData: attrs, variation_data: attrs, ...attrs };
  let intake: LineIntake[];
  if (chosen) {
    intake = [{ index: a.itemIndex, qty, rate: buy, productId: String(chosen.id), fields: {
      category: text(chosen.category) || text(parent!.category) || 'General', subCategory: text(chosen.subCategory) || text(parent!.subCategory),
      vendor: supplier || text(chosen.vendor), hsn: text(chosen.hsn) || text(parent!.hsn), ...prices, dateAdded: text(chosen.dateAdded) || day, createdFromBill: false,
    } }];
  } else if (parent) {
    const parentName = text(parent.name);
    const name = text(a.variantDraft.name) || (text(line!.name) && normalizeProductNameKey(line!.name) !== normalizeProductNameKey(parentName) ? text(line!.name)
      : [parentName, attrs.shadeCode, attrs.size, attrs.colour].filter(Boolean).join(' - '));
    intake = [{ index: a.itemIndex, qty, rate: buy, create: {
      name, type, parentId: parent.id, parent_id: parent.id, category: text(parent.category) || 'General', subCategory: text(parent.subCategory),
      unit: text(parent.unit) || text(line!.unit) || 'pcs', hsn: text(parent.hsn) || text(line!.hsn), gstRate: parent.gstRate ?? Number(line!.gstRate ?? 0), ...prices, ...variation,
    } }];
  } else {
    intake = [{ index: a.itemIndex, qty, rate: buy, create: {
      name: text(draft.name), type, category: text(draft.category) || 'General', subCategory: text(draft.subCategory), hsn: text(draft.hsn) || text(line!.hsn),
      unit: text(draft.unit) || text(line!.unit) || 'pcs', gstRate: Number(line!.gstRate ?? 0), ...prices, ...variation,
    } }];
  }
  if (isMultiCompanyStore(settings)) return importThroughCompanySave(a, db, settings!, bill, intake[0], parent ?? null, day);
  const r = await importPurchaseLines({ billId: a.invoiceId, storeId: a.storeId, settings, lines: intake, db });
  const applied = (r.bill.stockApplied as Obj[]).at(-1)!;
  if (typeof navigator === 'undefined' || navigator.onLine) emitWindowEvent('sync-trigger');
  return { invoice: r.bill, productId: String(applied.productId), parentId: parent ? String(parent.id) : null, name: text(applied.variantName) || text((await db.products.get(String(applied.productId)))?.name) };
}

/**
 * A store of several companies keeps each company's stock in its own row, written by the company
 * save. The company may change while that save runs, and the line may be taken in from elsewhere,
 * so both are checked again after it, before the bill records the import; a refusal there undoes
 * the save, since it runs in the save's own transaction.
 */
async function importThroughCompanySave(a: VariantLineArgs, db: KestrovaDB, settings: CompanySettingsSource, bill: Obj, intake: LineIntake, parent: Obj | null, day: string) {
  const company = text(bill.companyId ?? bill.company_id) || 'default';
  const active = a.readActiveCompany ?? (() => a.activeCompanyId);
  const stillHere = () => {
    if (!isSameStockCompany(settings, a.companyId, active())) throw new Error('Company changed. Reopen the invoice item.');
  };
  const line = ((bill.items as Obj[]) ?? [])[a.itemIndex];
  const opId = lineStockOpId(String(bill.id), lineKeyOf(line, a.itemIndex), getPurchaseLineImport(bill, a.itemIndex).imported, intake.qty);
  const wasNew = !!intake.create;
  const id = wasNew ? uuidV5(`purchase-product|${opId}`, null) : String(intake.productId);
  const patch = wasNew
    ? { storeId: a.storeId ?? undefined, companyId: company, vendor: text(bill.supplierName), dateAdded: day, createdFromBill: false, ...intake.create, createdByPurchaseId: String(bill.id) }
    : intake.fields ?? {};
  let invoice: Obj | null = null;
  const [saved] = await saveCompanyProductChanges({
    db, storeId: a.storeId, settings: settings as never, companyId: company, assertScope: stillHere,
    changes: [{ id, patch, quantityMode: 'add', quantity: intake.qty, stockDate: day, stockOpId: opId }],
    afterSave: async (results) => {
      const now = await db.purchases.get(String(bill.id));
      stillHere();
      if (!now || !isSameStockCompany(settings, text(now.companyId ?? now.company_id) || 'default', active())) throw new Error('Invoice company changed.');
      if (getPurchaseLineImport(now, a.itemIndex).remaining < intake.qty) throw new Error('Quantity already imported. Reopen the item.');
      invoice = await recordPurchaseLineImport({ db, billId: String(bill.id), index: a.itemIndex, qty: intake.qty, product: results.at(-1)!, wasNew, opId, parentId: parent ? String(parent.id) : null });
    },
  });
  return { invoice: invoice!, productId: String(saved.id), parentId: parent ? String(parent.id) : null, name: text(saved.name) };
}
