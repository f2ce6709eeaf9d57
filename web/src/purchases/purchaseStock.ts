// Stock that comes in from a purchase bill, line by line, and the books of that intake: how much of
// each line is in, which product and which lot it went to, and taking exactly that back when the bill
// is deleted. A bill's own lots are tagged with the bill and line, and every stock change from a line
// carries an id derived from bill, line and quantity, so a replay or the same import on a second
// device is counted once by the back end.
import { generateId, normalizeProductNameKey, productNameMatcher } from '../core/utils';
import { saveLocalRecordsBulk } from '../products/bulkWrite';
import { addCompanyStockLot, applyCompanyStockDelta } from '../products/companyStock';
import { getPurchaseLineImport } from '../products/purchaseLineImport';
import { getStockTag, withStockOp } from '../products/stockRules';
import type { CompanySettingsSource } from '../stores/companies';
import { newBatchRecord, newSerialRecord } from '../products/productRecord';
import { roundMoney } from '../sales/money';
import { uuidV5 } from '../stores/nameUuid';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { getDailyPaymentStatus, type SupplierDayPayment } from './payables';
import { PurchaseError } from './purchaseErrors';

type Obj = LocalRow;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const itemsOf = (b: Obj): Obj[] => (Array.isArray(b?.items) ? b.items : []);
const appliedOf = (b: Obj): Obj[] => (Array.isArray(b?.stockApplied) ? b.stockApplied : []);
const nameForm = (v: unknown) => text(v).toLowerCase().replace(/[-_\s]+/g, ' ');
const companyOf = (r: Obj) => text(r.companyId ?? r.company_id) || 'default';

export const lineKeyOf = (line: Obj, index: number) => text(line.lineId) || String(index);
export { getPurchaseLineImport };

const stockTables = (db: KestrovaDB) => (db.tables.some((t) => t.name === 'product_stock') ? [db.tableOf('product_stock')] : []);
/** The company's stock row tag in a store of several companies; null where the product's own count is the stock. */
const companyStockTag = (db: KestrovaDB, settings: CompanySettingsSource | null | undefined, company: string) =>
  (stockTables(db).length ? getStockTag(settings ?? null, company) : null);

export function getPurchaseStockStatus(bill: Obj): { isFullyAdded: boolean; isPartiallyAdded: boolean; addedCount: number; totalCount: number } {
  const lines = itemsOf(bill);
  let added = 0;
  let partly = false;
  lines.forEach((_l, i) => {
    const p = getPurchaseLineImport(bill, i);
    if (p.total > 0 && p.remaining === 0) added += 1;
    else if (p.imported > 0) partly = true;
  });
  return { isFullyAdded: lines.length > 0 && added === lines.length, isPartiallyAdded: partly || (added > 0 && added < lines.length), addedCount: added, totalCount: lines.length };
}

/** The id of the stock change one import of a line makes: the same on every device and every retry. */
export const lineStockOpId = (billId: string, lineKey: string, importedBefore: number, qty: number, kind = 'in') =>
  uuidV5(`purchase-stock|${kind}|${billId}|${lineKey}|${importedBefore}|${qty}`, null);
/** A product created for a bill line gets an id from the line, so two devices create one product. */
export const lineProductId = (billId: string, lineKey: string) => uuidV5(`purchase-product|${billId}|${lineKey}`, null);

export interface LineIntake {
  index: number; qty: number; rate: number;
  /** the product the user picked for the line */
  productId?: string;
  /** a product to make for this intake (a new variant, say) in place of the line's own */
  create?: Obj;
  /** product fields typed in the grid (selling price, category, barcode...) */
  fields?: Obj;
  /** the grid may take in more than the bill says; the line then reads fully stocked */
  allowOver?: boolean;
  /** a batch-tracked row's batch, or a serial-tracked row's serial numbers */
  batch?: { batchNumber: string; expiryDate: string };
  serials?: readonly string[];
}

/** Finds the product of a bill line: by id, by name (a compatible supplier first), else by a single close name. */
function productFinder(products: Obj[], supplier: string) {
  const byId = new Map(products.map((p) => [String(p.id), p]));
  const byName = new Map<string, Obj[]>();
  const index = (p: Obj) => {
    if (text(p.parentId ?? p.parent_id)) return;
    for (const k of new Set([nameForm(p.name), normalizeProductNameKey(p.name)])) byName.set(k, [...(byName.get(k) ?? []), p]);
  };
  products.forEach(index);
  // built once over the catalogue; products made by this import are found by name
  const match = productNameMatcher(products.filter((p) => !text(p.parentId ?? p.parent_id)) as never[]);
  const fits = (p: Obj) => !supplier || !text(p.vendor) || nameForm(p.vendor).includes(nameForm(supplier)) || nameForm(supplier).includes(nameForm(p.vendor));
  return {
    find(line: Obj, wantedId?: string): Obj | null {
      const id = wantedId || text(line.productId);
      if (id && byId.has(id)) return byId.get(id)!;
      const same = [...(byName.get(nameForm(line.name)) ?? []), ...(byName.get(normalizeProductNameKey(line.name)) ?? [])];
      const found = same.find(fits) ?? same[0];
      if (found) return byId.get(String(found.id)) ?? found;
      const m = match(text(line.name));
      return m.match && !m.multiple ? byId.get(String((m.match as Obj).id)) ?? (m.match as Obj) : null;
    },
    put(p: Obj) {
      const isNew = !byId.has(String(p.id));
      byId.set(String(p.id), p);
      if (isNew) index(p);
    },
  };
}

export interface IntakeResult { bill: Obj; count: number; created: number; updated: number }

/**
 * Takes lines of a bill into stock in one local transaction: each line's quantity lands on its
 * product (found, else created) as a lot tagged with the bill and line, and the bill records it.
 * A line asks for no more than it has left; the rest stays importable.
 */
export async function importPurchaseLines(args: {
  billId: string; lines?: readonly LineIntake[]; storeId?: string | null; markup?: number; db?: KestrovaDB; now?: () => Date;
  /** the store's settings: in a store of several companies each company's stock lives in its own stock row */
  settings?: CompanySettingsSource | null;
}): Promise<IntakeResult> {
  const db = args.db ?? localDb;
  const now = (args.now ?? (() => new Date()))();
  const iso = now.toISOString();
  return db.transaction('rw', [db.products, db.purchases, db.suppliers, db.syncQueue, db.tableOf('product_batches'), db.tableOf('product_serials'), ...stockTables(db)], async () => {
    const bill = await db.purchases.get(args.billId);
    if (!bill) throw new PurchaseError('billNotFound');
    if (bill.isDailyMode === true || text(bill.id).startsWith('daily_')) throw new PurchaseError('dailyNotImportable');
    if (['draft', 'cancelled'].includes(text(bill.status).toLowerCase())) throw new PurchaseError('notImportable');
    const company = companyOf(bill);
    const tag = companyStockTag(db, args.settings, company);
    const supplier = text(bill.supplierName);
    const day = text(bill.date).slice(0, 10);
    const moves: { productId: string; qty: number; rate: number; opId: string }[] = [];
    const products = (await db.products.toArray()).filter((p) => companyOf(p) === company && (!p.storeId || !bill.storeId || p.storeId === bill.storeId));
    const items = itemsOf(bill).map((l) => ({ ...l }));
    const work = bill as Obj;
    const wanted: readonly LineIntake[] = args.lines ?? items.map((l, index) => ({ index, qty: getPurchaseLineImport(work, index).remaining, rate: num(l.buyRate ?? l.buyPrice ?? l.cost) }));
    const applied = [...appliedOf(bill)];
    const finder = productFinder(products, supplier);
    const newRows = new Map<string, Obj>();
    const changedRows = new Map<string, Obj>();
    const touched = new Set<string>();
    const batches: Obj[] = [];
    const serials: Obj[] = [];
    let created = 0;
    let updated = 0;
    let count = 0;
    for (const w of wanted) {
      const line = items[w.index];
      if (!line || !text(line.name) || !(w.qty > 0)) continue;
      const progress = getPurchaseLineImport({ ...work, items, stockApplied: applied }, w.index);
      if (w.qty > progress.remaining && !w.allowOver) throw new PurchaseError('overQty');
      const lineKey = lineKeyOf(line, w.index);
      const opId = lineStockOpId(String(bill.id), lineKey, progress.imported, w.qty);
      const lot = { date: day, at: iso, qty: w.qty, buyPrice: w.rate, vendor: supplier || undefined, invoiceId: String(bill.id), lineKey };
      const found = w.create ? null : finder.find(line, w.productId);
      let product: Obj;
      let wasNew = false;
      if (w.create) {
        wasNew = true;
        // the id comes from the stock change, so the same import on two devices makes one product
        product = {
          storeId: bill.storeId ?? args.storeId ?? undefined, companyId: company, vendor: supplier, dateAdded: day, createdFromBill: false, ...w.create,
          id: uuidV5(`purchase-product|${opId}`, null), qty: tag === null ? w.qty : 0, purchaseQty: w.qty, purchaseHistory: [lot], createdByPurchaseId: String(bill.id),
        };
        created += 1;
      } else if (found) {
        const history = Array.isArray(found.purchaseHistory) ? found.purchaseHistory : [];
        // a company's stock moves through its stock row, which sets the product's own count
        product = {
          ...(tag === null ? withStockOp(found, num(found.qty) + w.qty, opId) : found), purchaseQty: num(found.purchaseQty ?? found.qty) + w.qty, purchaseHistory: [...history, lot],
          buyPrice: w.rate > 0 ? w.rate : found.buyPrice, vendor: text(found.vendor) || supplier, ...(w.fields ?? {}),
        };
        updated += 1;
      } else {
        wasNew = true;
        product = {
          id: lineProductId(String(bill.id), lineKey), storeId: bill.storeId ?? args.storeId ?? undefined, companyId: company, name: text(line.name),
          buyPrice: w.rate, sellPrice: Math.round(w.rate * (1 + (args.markup ?? 0.25))), wholesalePrice: w.rate, partyPrice: 0, qty: tag === null ? w.qty : 0, purchaseQty: w.qty,
          unit: text(line.unit) || 'pcs', category: text(line.category) || 'General', vendor: supplier, hsn: text(line.hsn), gstRate: num(line.gstRate), minStock: 5,
          ...(tag === null || tag === 'default' ? { dateAdded: day } : {}), createdFromBill: false, type: bill.scope === 'service' ? 'spare' : 'product', purchaseHistory: [lot], createdByPurchaseId: String(bill.id), ...(w.fields ?? {}),
        };
        created += 1;
      }
      const saved = product;
      moves.push({ productId: String(saved.id), qty: w.qty, rate: w.rate, opId });
      finder.put(saved);
      (wasNew && !touched.has(String(saved.id)) ? newRows : changedRows).set(String(saved.id), saved);
      touched.add(String(saved.id));
      bookLineImport(line, applied, { index: w.index, importedBefore: progress.imported, qty: w.qty, productId: String(saved.id), wasNew, opId, at: iso });
      // ids from the stock change's own id, so the same intake on two devices writes one batch
      const tracked = { storeId: text(saved.storeId) || undefined, companyId: company === 'default' ? undefined : company, productId: String(saved.id), dateAdded: iso };
      if (w.batch) batches.push(newBatchRecord({ ...tracked, id: uuidV5(`purchase-batch|${opId}`, null), batchNumber: w.batch.batchNumber, expiryDate: w.batch.expiryDate, qty: w.qty }) as unknown as Obj);
      for (const imei of w.serials ?? []) serials.push(newSerialRecord({ ...tracked, id: uuidV5(`purchase-serial|${opId}|${imei}`, null), imei }) as unknown as Obj);
      count += 1;
    }
    // a product made earlier in this import and topped up again is written once, as new
    for (const [id, p] of changedRows) {
      if (!newRows.has(id)) continue;
      newRows.set(id, p);
      changedRows.delete(id);
    }
    await saveLocalRecordsBulk([
      { table: 'products', rows: [...newRows.values()], action: 'INSERT' }, { table: 'products', rows: [...changedRows.values()], action: 'UPDATE' },
      { table: 'product_batches', rows: batches, action: 'INSERT' }, { table: 'product_serials', rows: serials, action: 'INSERT' },
    ], db);
    if (tag !== null) {
      for (const m of moves) {
        await applyCompanyStockDelta({ db, storeId: bill.storeId ?? args.storeId, productId: m.productId, qtyDelta: m.qty, settings: args.settings, activeCompanyId: company, opId: m.opId });
        try {
          await addCompanyStockLot({ db, stockTag: tag, productId: m.productId, stockDate: day, qty: m.qty, buyPrice: m.rate });
        } catch (error) {
          console.error('[PurchaseInvoicesView] updateCompanyStockDate failed:', error);
        }
      }
    }
    const all = items.length > 0 && items.every((l) => l.stockAdded === true);
    await markPrepaidStocked(db, bill, items.filter((l) => l.stockAdded === true).map((l) => text(l.name).toLowerCase()), iso);
    const next = await saveLocalRecord('purchases', { ...bill, items, stockApplied: applied, stockAdded: all, stockAddedAt: all ? (bill.stockAddedAt || iso) : null }, { action: 'UPDATE', db });
    return { bill: next, count, created, updated };
  });
}

/** A line's own books after `qty` of it went into `productId`: its count, its marks and the bill's application entry. */
function bookLineImport(line: Obj, applied: Obj[], a: {
  index: number; importedBefore: number; qty: number; productId: string; wasNew: boolean; opId: string; at: string; parentId?: string | null; variantName?: string;
}): void {
  const imported = Math.min(num(line.qty), a.importedBefore + a.qty);
  line.stockImportedQty = imported;
  line.productId = a.productId;
  line.stockAdded = imported >= num(line.qty);
  line.stockAddedAt = line.stockAdded ? a.at : null;
  applied.push({
    lineId: line.lineId, lineKey: lineKeyOf(line, a.index), itemIndex: a.index, productId: a.productId, ...(a.parentId ? { parentId: a.parentId } : {}),
    ...(a.variantName ? { variantName: a.variantName } : {}), invoiceItemName: text(line.name), qtyAdded: a.qty, wasNew: a.wasNew, opId: a.opId, lotAt: a.at,
  });
}

/**
 * Records on the bill that `qty` of one line went into a product some other save stocked (a
 * company's stock save): the line's count and marks, the application entry under the stock
 * change's id, and the day-book marks. Runs inside the caller's transaction when there is one.
 */
export async function recordPurchaseLineImport(a: {
  db?: KestrovaDB; billId: string; index: number; qty: number; product: Obj; wasNew: boolean; opId: string; parentId?: string | null; now?: Date;
}): Promise<Obj> {
  const db = a.db ?? localDb;
  const bill = await db.purchases.get(a.billId);
  if (!bill) throw new PurchaseError('billNotFound');
  const progress = getPurchaseLineImport(bill, a.index);
  if (a.qty > progress.remaining) throw new PurchaseError('lineChanged');
  const iso = (a.now ?? new Date()).toISOString();
  const items = itemsOf(bill).map((l) => ({ ...l }));
  const applied = [...appliedOf(bill)];
  bookLineImport(items[a.index], applied, {
    index: a.index, importedBefore: progress.imported, qty: a.qty, productId: String(a.product.id), wasNew: a.wasNew, opId: a.opId, at: iso,
    parentId: a.parentId, variantName: text(a.product.name),
  });
  const all = items.length > 0 && items.every((l) => l.stockAdded === true);
  if (items[a.index].stockAdded === true) await markPrepaidStocked(db, bill, [text(items[a.index].name).toLowerCase()], iso);
  return saveLocalRecord('purchases', { ...bill, items, stockApplied: applied, stockAdded: all, stockAddedAt: all ? (bill.stockAddedAt || iso) : null }, { action: 'UPDATE', db });
}

/** Day-book entries paid before their stock arrived now say the stock is in. */
async function markPrepaidStocked(db: KestrovaDB, bill: Obj, names: readonly string[], at: string): Promise<void> {
  const supplier = bill.supplierId ? await db.suppliers.get(bill.supplierId) : null;
  const day = text(bill.date).slice(0, 10);
  const entry = supplier?.dailyPayments?.[day];
  if (!entry?.items || names.length === 0) return;
  const wanted = new Set(names);
  let touched = false;
  const items = { ...entry.items };
  for (const [k, item] of Object.entries(items) as [string, Obj][]) {
    if (!item || item.stockAdded === true || !wanted.has(text(item.name ?? k.split('|')[0]).toLowerCase())) continue;
    items[k] = { ...item, stockAdded: true, stockAddedAt: at };
    touched = true;
  }
  if (touched) await saveLocalRecord('suppliers', { ...supplier, dailyPayments: { ...supplier!.dailyPayments, [day]: { ...entry, items } } }, { action: 'UPDATE', db });
}

/** The id of the change that takes one application back: the same on every device and every retry. */
export const takeBackOpId = (entry: Obj) => (entry.opId ? uuidV5(`purchase-stock|out|${entry.opId}`, null) : generateId());

/**
 * The product after one application of a bill is taken back: its own lot, by tag; older books by the
 * lot's time. Stock already sold cannot come back, so the count stops at 0 and `short` says by how much.
 */
/**
 * Lots after one application is taken off them: the bill's own lot, by tag, or the lot of the
 * application's time. Given `day`, what no such lot held comes off that day's untagged lots,
 * newest first (a company stock row's lot of a purchase carries no tag).
 */
function takeBackLots(history: unknown, entry: Obj, billId: string, day?: string): Obj[] {
  const lots: Obj[] = Array.isArray(history) ? history.map((l: Obj) => ({ ...l })) : [];
  let left = num(entry.qtyAdded);
  const own = (l: Obj) => l.invoiceId === billId && (!entry.lineKey || l.lineKey === entry.lineKey) && (!entry.lotAt || l.at === entry.lotAt);
  const byTime = (l: Obj) => !l.invoiceId && entry.lotAt && l.at === entry.lotAt;
  const sameDay = (l: Obj) => !!day && !l.invoiceId && text(l.date).slice(0, 10) === day;
  for (const fits of [(l: Obj) => own(l) || byTime(l), sameDay]) {
    for (let i = lots.length - 1; i >= 0 && left > 0; i--) {
      if (!fits(lots[i])) continue;
      const take = Math.min(left, num(lots[i].qty));
      lots[i].qty = num(lots[i].qty) - take;
      left -= take;
    }
  }
  return lots.filter((l) => num(l.qty) > 0);
}

export function takeBackApplication(product: Obj, entry: Obj, billId: string): { product: Obj; short: number } {
  const lots = takeBackLots(product.purchaseHistory, entry, billId);
  const q = num(entry.qtyAdded);
  const have = num(product.qty);
  // a count already below 0 is not raised by a delete
  const taken = Math.min(q, Math.max(0, have));
  return {
    short: q - taken,
    product: {
      ...withStockOp(product, have - taken, takeBackOpId(entry)), purchaseQty: Math.max(0, num(product.purchaseQty ?? product.qty) - q),
      purchaseHistory: lots,
    },
  };
}

/** Nothing but this bill ever touched the product: all of its lots were the bill's and all its stock is still there. */
function onlyThisBill(before: Obj, added: number, billId: string, have = num(before.qty)): boolean {
  const lots: Obj[] = Array.isArray(before.purchaseHistory) ? before.purchaseHistory : [];
  return before.createdByPurchaseId === billId && lots.every((l) => l.invoiceId === billId) && have === added;
}

export interface DeleteBillResult {
  found: boolean;
  /** some of the bill's stock was already sold, so a count stopped at 0 */
  stockShort: boolean;
  productsReverted: number; productsDeleted: number; expensesDeleted: number; paymentsDeleted: number; reversedAmount: number; personalMirrorId: string | null }

/**
 * Deletes a purchase bill and everything it added, in one local transaction: the stock of each line
 * comes off the product and lot it went to, a product it created goes when nothing else touched it,
 * its payment rows and expenses go, and its entries leave the supplier's day book. A retry finds no
 * bill and changes nothing.
 */
export async function deletePurchaseBill(billId: string, opts: { db?: KestrovaDB; storeId?: string | null; settings?: CompanySettingsSource | null } = {}): Promise<DeleteBillResult> {
  const db = opts.db ?? localDb;
  const batches = db.tableOf('product_batches');
  const serials = db.tableOf('product_serials');
  return db.transaction('rw', [db.products, db.purchases, db.suppliers, db.expenses, db.syncQueue, batches, serials, ...stockTables(db)], async () => {
    const out: DeleteBillResult = { found: false, stockShort: false, productsReverted: 0, productsDeleted: 0, expensesDeleted: 0, paymentsDeleted: 0, reversedAmount: 0, personalMirrorId: null };
    const bill = await db.purchases.get(billId);
    if (!bill) return out;
    out.found = true;
    out.personalMirrorId = text(bill.personalExpenseMirrorId) || null;
    const storeId = opts.storeId ?? bill.storeId ?? null;
    const tag = companyStockTag(db, opts.settings, companyOf(bill));
    // the bill's batches and serials go with its stock; ids come from the stock change's own id
    const dropTracked = async (pid: string, entries: readonly Obj[] | null) => {
      const ops = entries ? entries.map((e) => text(e.opId)).filter(Boolean) : [];
      const batchIds = new Set(ops.map((op) => uuidV5(`purchase-batch|${op}`, null)));
      for (const b of (await batches.where('productId').equals(pid).toArray()) as Obj[]) {
        if (!entries || batchIds.has(String(b.id))) await deleteLocalRecord('product_batches', b.id, { storeId, db });
      }
      for (const x of (await serials.where('productId').equals(pid).toArray()) as Obj[]) {
        // a serial already sold stays with its sale
        const own = !entries || ops.some((op) => uuidV5(`purchase-serial|${op}|${x.imei}`, null) === String(x.id));
        if (own && (!entries || text(x.status || 'available') === 'available')) await deleteLocalRecord('product_serials', x.id, { storeId, db });
      }
    };
    const byProduct = new Map<string, Obj[]>();
    for (const e of appliedOf(bill)) if (text(e.productId) && num(e.qtyAdded) > 0) byProduct.set(e.productId, [...(byProduct.get(e.productId) ?? []), e]);
    for (const [pid, entries] of byProduct) {
      const before = await db.products.get(pid);
      if (!before) continue;
      const added = entries.reduce((s, e) => s + num(e.qtyAdded), 0);
      // in a store of several companies the count that matters is the company's stock row
      const have = tag === null ? num(before.qty) : num((await db.product_stock.where('[companyId+productId]').equals([tag, pid]).first())?.qty);
      if (entries.some((e) => e.wasNew) && onlyThisBill(before, added, billId, have)) {
        await deleteLocalRecord('products', pid, { storeId, db });
        await dropTracked(pid, null);
        if (tag !== null) for (const row of (await db.product_stock.where('productId').equals(pid).toArray()) as Obj[]) await deleteLocalRecord('product_stock', row.id, { storeId, db });
        out.productsDeleted += 1;
        continue;
      }
      let p: Obj = before;
      for (const e of entries) {
        const back = takeBackApplication(p, e, billId);
        p = back.product;
        if (tag === null && back.short > 0) out.stockShort = true;
      }
      await dropTracked(pid, entries);
      if (tag === null) await saveLocalRecord('products', p, { action: 'UPDATE', db });
      else {
        // the company's stock row takes the stock back and sets the product's own count
        await saveLocalRecord('products', { ...p, qty: before.qty, stockPendingOp: before.stockPendingOp }, { action: 'UPDATE', db });
        const opId = entries.length === 1 ? takeBackOpId(entries[0]) : entries.every((e) => e.opId) ? uuidV5(`purchase-stock|out|${entries.map((e) => e.opId).join('|')}`, null) : null;
        const r = await applyCompanyStockDelta({ db, storeId, productId: pid, qtyDelta: -added, settings: opts.settings, activeCompanyId: companyOf(bill), opId });
        if (r.applied && r.delta > -added) out.stockShort = true;
        // the row's purchase entries of the bill go too, or the supplier's day still shows them as owed
        const row = await db.product_stock.where('[companyId+productId]').equals([tag, pid]).first();
        if (row) {
          const lots = entries.reduce<unknown>((l, e) => takeBackLots(l, e, billId, text(bill.date).slice(0, 10)), row.purchaseHistory);
          await saveLocalRecord('product_stock', { ...row, purchaseHistory: lots, purchaseQty: Math.max(0, num(row.purchaseQty ?? row.qty) - added) }, { action: 'UPDATE', db });
        }
      }
      out.productsReverted += 1;
    }
    for (const row of await db.purchases.toArray()) {
      if (row.id === billId) continue;
      if (row.linkedPurchaseId === billId) {
        await deleteLocalRecord('purchases', row.id, { storeId, db });
        out.paymentsDeleted += 1;
      } else if (Array.isArray(row.settledBills) && row.settledBills.some((x: Obj) => x.billId === billId)) {
        // a lump sum that also settled this bill keeps the money as an advance
        await saveLocalRecord('purchases', { ...row, settledBills: row.settledBills.filter((x: Obj) => x.billId !== billId) }, { action: 'UPDATE', db });
      }
    }
    for (const e of await db.expenses.toArray()) {
      if (e.purchaseInvoiceId !== billId) continue;
      out.reversedAmount += num(e.amount);
      await deleteLocalRecord('expenses', e.id, { storeId, db });
      out.expensesDeleted += 1;
    }
    out.reversedAmount = roundMoney(out.reversedAmount);
    const supplier = bill.supplierId ? await db.suppliers.get(bill.supplierId) : null;
    if (supplier?.dailyPayments) {
      const day = text(bill.date).slice(0, 10);
      const book = { ...(supplier.dailyPayments as Record<string, SupplierDayPayment>) };
      const entry = book[day];
      if (entry?.items && Object.values(entry.items).some((x) => x?.purchaseInvoiceId === billId)) {
        const items = Object.fromEntries(Object.entries(entry.items).filter(([, x]) => x?.purchaseInvoiceId !== billId));
        book[day] = { ...entry, items, status: getDailyPaymentStatus(items) };
        await saveLocalRecord('suppliers', { ...supplier, dailyPayments: book }, { action: 'UPDATE', db });
      }
    }
    await deleteLocalRecord('purchases', billId, { storeId, db });
    return out;
  });
}

export type { LocalRow };
