// "Record Purchase" on a supplier's ledger: a bill with an amount and what was paid, optionally with
// stock items from the bulk grid. The grid's save only stages the stock; "Save Record" writes the
// bill first and then the staged products and batches, so a cancelled entry writes nothing.
import { generateId, getTodayIST, normalizeProductNameKey } from '../core/utils';
import { sanitizeBarcode } from '../products/barcodes';
import { mergeDuplicateRows } from '../products/bulkSave';
import { saveCompanyProductChanges, splitSerialList } from '../products/companyProductService';
import type { GridRow } from '../products/bulkSaveTypes';
import { newBatchRecord } from '../products/productRecord';
import { createPurchaseLot, extendPurchaseHistory } from '../products/purchaseLots';
import { roundMoney } from '../sales/money';
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { uuidV5 } from '../stores/nameUuid';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { PurchaseError } from './purchaseErrors';

const n = (v: unknown, fallback = 0) => (v === '' || v === null || v === undefined || !Number.isFinite(Number(v)) ? fallback : Number(v));
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

export interface StagedStock {
  total: number; items: LocalRow[]; batches: LocalRow[];
  /** `fields` are what the grid typed, without counts: a company's save takes only those */
  products: { row: LocalRow; isNew: boolean; added: number; fields: LocalRow; serials: string[] }[];
}

/** The grid's rows as stock waiting for the record, or the first reason they cannot be. */
export function stagePurchaseRows(rows: readonly GridRow[], a: {
  supplierName: string; products: readonly LocalRow[]; gst: boolean; date: string; storeId: string; companyId: string; now?: Date;
}): StagedStock | { error: string } {
  const wanted = rows.filter((r) => r.includedInSave !== false && text(r.name));
  if (wanted.length === 0) return { error: 'Add at least one product row' };
  const merged = mergeDuplicateRows(wanted).rows;
  const batchless = merged.find((r) => r.trackingType === 'batch' && (!text(r.batchNumber) || !text(r.expiryDate)));
  if (batchless) return { error: `Batch # and Expiry required for ${text(batchless.name)}` };
  const byId = new Map(a.products.map((p) => [String(p.id), p]));
  const byKey = new Map<string, LocalRow>();
  for (const p of a.products) {
    const k = normalizeProductNameKey(p.name);
    if (k && !byKey.has(k) && !p.parentId && !p.parent_id) byKey.set(k, p);
  }
  const staged: StagedStock = { total: 0, items: [], products: [], batches: [] };
  const now = a.now ?? new Date();
  for (const r of merged) {
    const qty = Math.max(0, n(r.qty));
    const buy = n(r.buy);
    staged.total += buy * qty;
    const fields: LocalRow = {
      name: text(r.name), barcode: sanitizeBarcode(r.barcode), hsn: text(r.hsn), category: text(r.category) || 'General', subCategory: text(r.subCategory),
      vendor: a.supplierName, buyPrice: buy, sellPrice: n(r.sell), qty, unit: text(r.unit) || 'pcs', minStock: n(r.min, 5), gstRate: a.gst ? Math.max(0, n(r.gst)) : 0,
      vendorStatus: 'unpaid', isBatchTracked: r.trackingType === 'batch', isSerialized: r.trackingType === 'serial',
    };
    // a product changed earlier in the same grid is taken from the staged list, so two rows add up
    const existing = byId.get(text(r.existingProductId)) ?? byKey.get(normalizeProductNameKey(r.name));
    const already = existing ? staged.products.find((s) => s.row.id === existing.id) : undefined;
    const serials = r.trackingType === 'serial' ? splitSerialList(r.serialList) : [];
    let id: string;
    if (already) {
      already.serials.push(...serials);
      already.row.qty = n(already.row.qty) + qty;
      already.row.purchaseQty = n(already.row.purchaseQty) + qty;
      already.added += qty;
      id = String(already.row.id);
    } else if (existing) {
      staged.products.push({ row: { ...existing, ...fields, qty: n(existing.qty) + qty, purchaseQty: n(existing.purchaseQty ?? existing.qty) + qty }, isNew: false, added: qty, fields, serials });
      id = String(existing.id);
    } else {
      id = generateId();
      staged.products.push({ row: { id, ...fields, purchaseQty: qty, dateAdded: a.date || getTodayIST(), type: 'product', storeId: a.storeId, companyId: a.companyId }, isNew: true, added: qty, fields, serials });
    }
    if (r.trackingType === 'batch') {
      staged.batches.push(newBatchRecord({ storeId: a.storeId, productId: id, batchNumber: text(r.batchNumber), expiryDate: text(r.expiryDate), qty, dateAdded: now.toISOString() }) as unknown as LocalRow);
    }
    staged.items.push({ name: fields.name, qty, unit: fields.unit, buyRate: buy, total: roundMoney(buy * qty), hsn: fields.hsn, productId: id });
  }
  staged.total = roundMoney(staged.total);
  return staged;
}

export const purchaseStatus = (amount: number, paid: number) => (paid >= amount ? 'Paid' : paid > 0 ? 'Partial' : 'Unpaid');

/**
 * Writes the record as a bill, then the staged stock, in one local transaction. The bill keeps what
 * each product took in, so deleting it takes exactly that back (and a product it made, when nothing
 * else touched it); a batch's id comes from that entry, so the delete finds it too.
 */
export async function saveRecordPurchase(a: {
  supplier: LocalRow; date: string; invoiceNo: string; amount: string; paid: string; staged: StagedStock | null; storeId: string; companyId: string; db?: KestrovaDB;
  /** the store's settings: in a store of several companies the stock goes to the company's own stock rows */
  settings?: CompanySettingsSource | null;
}): Promise<LocalRow> {
  const db = a.db ?? localDb;
  if (!text(a.amount) || !(n(a.amount) > 0)) throw new PurchaseError('amountRequired');
  if (!text(a.date)) throw new PurchaseError('dateRequired');
  const amount = roundMoney(n(a.amount));
  const paid = roundMoney(Math.max(0, n(a.paid)));
  const status = purchaseStatus(amount, paid);
  const id = generateId();
  const opOf = (productId: unknown) => uuidV5(`record-purchase|${id}|${productId}`, null);
  const staged = a.staged;
  const applied = (staged?.products ?? []).map((p) => ({ productId: p.row.id, qtyAdded: p.added, wasNew: p.isNew, opId: opOf(p.row.id) }));
  const writeBill = (stockApplied: LocalRow[]) => saveLocalRecord('purchases', {
    id, type: 'purchase_invoice', storeId: a.storeId, companyId: a.companyId, supplierId: a.supplier.id, supplierName: text(a.supplier.name),
    date: a.date, invoiceNo: text(a.invoiceNo), items: staged?.items ?? [], amount, total: amount, paid, paidAmount: paid, paidAtSave: paid, status, paymentStatus: status.toLowerCase(),
    // the staged stock is written with it: the bill is already in stock
    ...(staged ? { stockAdded: true, stockAddedAt: new Date().toISOString(), stockApplied, items: staged.items.map((i) => ({ ...i, stockAdded: true, stockImportedQty: i.qty })) } : {}),
  }, { action: 'INSERT', db });
  if (staged && staged.products.length > 0 && isMultiCompanyStore(a.settings)) {
    const batchOf = new Map(staged.batches.map((b) => [String(b.productId), b]));
    let bill: LocalRow | null = null;
    await saveCompanyProductChanges({
      db, storeId: a.storeId, settings: a.settings as never, companyId: a.companyId,
      changes: staged.products.map((p) => {
        const { qty: _qty, ...fields } = p.fields;
        const b = batchOf.get(String(p.row.id));
        return {
          id: String(p.row.id), patch: p.isNew ? { ...fields, dateAdded: p.row.dateAdded, type: 'product', createdByPurchaseId: id } : fields,
          quantityMode: 'add' as const, quantity: p.added, stockDate: a.date, stockOpId: opOf(p.row.id),
          ...(p.serials.length ? { serialList: p.serials.join('\n'), serialIdOf: (imei: string) => uuidV5(`purchase-serial|${opOf(p.row.id)}|${imei}`, null) } : {}),
          ...(b ? { batchNumber: text(b.batchNumber), expiryDate: text(b.expiryDate), batchId: uuidV5(`purchase-batch|${opOf(p.row.id)}`, null) } : {}),
        };
      }),
      // the lot each product got is named on the bill, so a delete takes back that lot
      afterSave: async (results) => {
        bill = await writeBill(applied.map((e, i) => {
          const lotAt = results[i]?.purchaseHistory?.at(-1)?.at;
          return e.qtyAdded > 0 && lotAt ? { ...e, lotAt } : e;
        }));
      },
    });
    return bill!;
  }
  // each rise leaves a purchase entry dated the record's day
  const lotted = (staged?.products ?? []).map((p) => {
    const vendor = text(a.supplier.name);
    const lots = p.isNew ? (p.added > 0 ? createPurchaseLot(a.date, p.added, p.fields.buyPrice, vendor) : [])
      : extendPurchaseHistory({ ...p.row, qty: n(p.row.qty) - p.added }, p.row.qty, p.fields.buyPrice, vendor, a.date);
    // the new lot carries the bill, so a delete takes back that lot and knows a product only the bill stocked
    if (p.added > 0 && lots.length) lots[lots.length - 1] = { ...lots[lots.length - 1], invoiceId: id };
    return { ...p, row: { ...p.row, purchaseHistory: lots } };
  });
  return db.transaction('rw', [db.purchases, db.products, db.tableOf('product_batches'), db.syncQueue], async () => {
    const bill = await writeBill(applied.map((e, i) => {
      const lotAt = lotted[i].added > 0 ? lotted[i].row.purchaseHistory.at(-1)?.at : undefined;
      return lotAt ? { ...e, lotAt } : e;
    }));
    for (const p of lotted) {
      await saveLocalRecord('products', p.isNew ? { ...p.row, createdByPurchaseId: id } : p.row, { action: p.isNew ? 'INSERT' : 'UPDATE', db });
    }
    const named = new Set<string>();
    for (const b of staged?.batches ?? []) {
      // two rows of one product (rare: the grid merges rows by name) keep their own ids
      const own = uuidV5(`purchase-batch|${opOf(b.productId)}`, null);
      await saveLocalRecord('product_batches', named.has(own) ? b : { ...b, id: own }, { action: 'INSERT', db });
      named.add(own);
    }
    return bill;
  });
}
