// The bulk stock grid filled from a purchase bill, and the grid's rows back as line intakes. Pure.
import { t } from '../core/i18n';
import { createBulkStockRow, normalizeProductNameKey, smartMatchProduct } from '../core/utils';
import { splitSerials } from '../products/bulkSave';
import type { GridRow } from '../products/bulkSaveTypes';
import { getPurchaseLineImport, type LineIntake } from './purchaseStock';
import './purchaseListTexts';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const plain = (p: Obj) => !text(p.parentId ?? p.parent_id);

/** One row per line not yet in stock, with what a matching product already knows. */
export function buildPurchaseGridRows(bill: Obj, products: readonly Obj[], gst: boolean): GridRow[] {
  const items = (Array.isArray(bill.items) ? bill.items : []) as Obj[];
  const parents = products.filter(plain);
  const rows: GridRow[] = [];
  items.forEach((line, index) => {
    const left = getPurchaseLineImport(bill, index).remaining;
    if (!text(line.name) || left <= 0) return;
    const row: GridRow = {
      ...createBulkStockRow(), name: text(line.name), qty: String(left), buy: String(num(line.buyRate ?? line.buyPrice)), unit: text(line.unit) || 'pcs',
      hsn: text(line.hsn), gst: String(gst ? num(line.gstRate) : 0), vendor: text(bill.supplierName), stockDate: text(bill.date).slice(0, 10) || createBulkStockRow().stockDate,
      billLine: { invoiceId: String(bill.id), itemName: text(line.name), itemIndex: index },
    };
    const key = normalizeProductNameKey(line.name);
    const found = parents.find((p) => normalizeProductNameKey(p.name) === key) ?? smartMatchProduct(text(line.name), parents as never[]).match as Obj | null;
    if (found) {
      Object.assign(row, {
        existingProductId: String(found.id), hsn: row.hsn || text(found.hsn), category: text(found.category), subCategory: text(found.subCategory),
        sell: text(found.sellPrice), wholesale: text(found.wholesalePrice), party: text(found.partyPrice), barcode: text(found.barcode),
        unit: text(found.unit) || row.unit, min: text(found.minStock) || '5', vendor: row.vendor || text(found.vendor),
      });
    }
    rows.push(row);
  });
  return rows.length ? rows : [{ ...createBulkStockRow(), vendor: text(bill.supplierName) }];
}

/** The rows of the grid that take a bill line in. */
export function gridIntakes(rows: readonly GridRow[]): { intakes: LineIntake[]; error: string | null } {
  const wanted = rows.filter((r) => r.includedInSave !== false && text(r.name) && r.billLine);
  if (wanted.length === 0) return { intakes: [], error: t('purchaseList.gridNoRows') };
  const noVendor = wanted.find((r) => !text(r.vendor));
  if (noVendor) return { intakes: [], error: t('purchaseList.gridNoSupplier', { name: noVendor.name }) };
  const batchless = wanted.find((r) => r.trackingType === 'batch' && (!text(r.batchNumber) || !text(r.expiryDate)));
  if (batchless) return { intakes: [], error: t('purchaseList.gridNoBatch', { name: batchless.name }) };
  const miscounted = wanted.find((r) => r.trackingType === 'serial' && splitSerials(r.serialList).length !== num(r.qty));
  if (miscounted) return { intakes: [], error: t('purchaseList.gridSerials', { count: splitSerials(miscounted.serialList).length, qty: num(miscounted.qty), name: miscounted.name }) };
  const intakes = wanted.map((r) => {
    const fields: Obj = { name: text(r.name), vendor: text(r.vendor), unit: text(r.unit) || 'pcs', minStock: num(r.min) || 5 };
    if (text(r.sell)) fields.sellPrice = num(r.sell);
    if (text(r.wholesale)) fields.wholesalePrice = num(r.wholesale);
    if (text(r.party)) fields.partyPrice = num(r.party);
    if (text(r.category)) fields.category = text(r.category);
    if (text(r.subCategory)) fields.subCategory = text(r.subCategory);
    if (text(r.hsn)) fields.hsn = text(r.hsn);
    if (text(r.barcode)) fields.barcode = text(r.barcode);
    if (text(r.gst)) fields.gstRate = num(r.gst);
    // a row left untracked keeps what the product already tracks
    if (r.trackingType === 'batch') Object.assign(fields, { isBatchTracked: true, isSerialized: false });
    if (r.trackingType === 'serial') Object.assign(fields, { isSerialized: true, isBatchTracked: false });
    return {
      index: r.billLine!.itemIndex, qty: num(r.qty), rate: num(r.buy), productId: r.existingProductId, fields, allowOver: true,
      ...(r.trackingType === 'batch' ? { batch: { batchNumber: text(r.batchNumber), expiryDate: text(r.expiryDate) } } : {}),
      ...(r.trackingType === 'serial' ? { serials: splitSerials(r.serialList) } : {}),
    };
  }).filter((i) => i.qty > 0);
  return { intakes, error: intakes.length ? null : t('purchaseList.gridNoRows') };
}
