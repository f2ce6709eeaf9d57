// "Record Purchase" on a supplier's ledger: a bill with an amount and what was paid, optionally with
// stock items from the bulk grid. The grid's save only stages the stock; "Save Record" writes the
// bill first and then the staged products and batches, so a cancelled entry writes nothing.
import { generateId, getTodayIST, normalizeProductNameKey } from '../core/utils';
import { sanitizeBarcode } from '../products/barcodes';
import { mergeDuplicateRows } from '../products/bulkSave';
import type { GridRow } from '../products/bulkSaveTypes';
import { newBatchRecord } from '../products/productRecord';
import { roundMoney } from '../sales/money';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { PurchaseError } from './purchaseErrors';

const n = (v: unknown, fallback = 0) => (v === '' || v === null || v === undefined || !Number.isFinite(Number(v)) ? fallback : Number(v));
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

export interface StagedStock { total: number; items: LocalRow[]; products: { row: LocalRow; isNew: boolean }[]; batches: LocalRow[] }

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
    let id: string;
    if (already) {
      already.row.qty = n(already.row.qty) + qty;
      id = String(already.row.id);
    } else if (existing) {
      staged.products.push({ row: { ...existing, ...fields, qty: n(existing.qty) + qty }, isNew: false });
      id = String(existing.id);
    } else {
      id = generateId();
      staged.products.push({ row: { id, ...fields, dateAdded: a.date || getTodayIST(), type: 'product', storeId: a.storeId, companyId: a.companyId }, isNew: true });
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

/** Writes the record as a bill, then the staged stock; answers the bill. */
export async function saveRecordPurchase(a: {
  supplier: LocalRow; date: string; invoiceNo: string; amount: string; paid: string; staged: StagedStock | null; storeId: string; companyId: string; db?: KestrovaDB;
}): Promise<LocalRow> {
  const db = a.db ?? localDb;
  if (!text(a.amount) || !(n(a.amount) > 0)) throw new PurchaseError('amountRequired');
  if (!text(a.date)) throw new PurchaseError('dateRequired');
  const amount = roundMoney(n(a.amount));
  const paid = roundMoney(Math.max(0, n(a.paid)));
  const status = purchaseStatus(amount, paid);
  const bill = await saveLocalRecord('purchases', {
    id: generateId(), type: 'purchase_invoice', storeId: a.storeId, companyId: a.companyId, supplierId: a.supplier.id, supplierName: text(a.supplier.name),
    date: a.date, invoiceNo: text(a.invoiceNo), items: a.staged?.items ?? [], amount, total: amount, paid, paidAmount: paid, paidAtSave: paid, status, paymentStatus: status.toLowerCase(),
    // the staged stock is written right after: the bill is already in stock
    ...(a.staged ? { stockAdded: true, stockAddedAt: new Date().toISOString(), items: a.staged.items.map((i) => ({ ...i, stockAdded: true, stockImportedQty: i.qty })) } : {}),
  }, { action: 'INSERT', db });
  for (const p of a.staged?.products ?? []) await saveLocalRecord('products', p.row, { action: p.isNew ? 'INSERT' : 'UPDATE', db });
  for (const b of a.staged?.batches ?? []) await saveLocalRecord('product_batches', b, { action: 'INSERT', db });
  return bill;
}
