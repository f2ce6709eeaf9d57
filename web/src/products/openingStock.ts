// Opening stock of a company: the goods it already holds, entered once as a paid purchase invoice of
// an automatic supplier, so cost and stock reports start from the right values.
import { generateId, getTodayIST, normalizeProductNameKey } from '../core/utils';
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { applyCompanyStockDelta } from './companyStock';
import type { ProductRecord } from './productRecord';
import { addOpeningStockLot, getStockDateKey } from './purchaseLots';
import { getStockTag, type ProductStockRecord } from './stockRules';

export interface OpeningStockRow {
  id: string;
  productId: string;
  name: string;
  qty: string | number;
  buyRate: string | number;
  gstRate: string | number;
}

export const newOpeningStockRow = (): OpeningStockRow => ({ id: generateId(), productId: '', name: '', qty: '', buyRate: '', gstRate: 18 });

export interface OpeningCompany {
  id: string;
  name?: string;
  isGSTEnabled?: boolean;
}

const money = (n: number) => Math.round(n * 100) / 100;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export interface OpeningLine {
  name: string;
  qty: number;
  unit: string;
  buyRate: number;
  hsn: string;
  gstRate: number;
  taxable: number;
  tax: number;
  total: number;
}

/** The invoice lines and totals of the rows that count (a name and a quantity above 0). */
export function openingStockLines(rows: readonly OpeningStockRow[], gst: boolean): { lines: OpeningLine[]; taxable: number; tax: number; total: number } {
  const lines: OpeningLine[] = [];
  for (const r of rows) {
    const name = String(r.name ?? '').trim();
    const qty = num(r.qty);
    if (!name || !(qty > 0)) continue;
    const buyRate = Math.max(0, num(r.buyRate));
    const gstRate = gst ? Math.max(0, num(r.gstRate)) : 0;
    const taxable = money(qty * buyRate);
    const tax = gst ? money((taxable * gstRate) / 100) : 0;
    lines.push({ name, qty, unit: 'pcs', buyRate, hsn: '', gstRate, taxable, tax, total: money(taxable + tax) });
  }
  const taxable = money(lines.reduce((s, l) => s + l.taxable, 0));
  const tax = money(lines.reduce((s, l) => s + l.tax, 0));
  return { lines, taxable, tax, total: money(taxable + tax) };
}

export const openingSupplierName = (company: OpeningCompany) => `Opening Stock — ${company.name || 'Company'}`;

export type OpeningStockResult = { ok: true; invoice: LocalRow } | { ok: false; reason?: 'empty_rows' };

export interface OpeningStockArgs {
  db?: KestrovaDB;
  company: OpeningCompany | null | undefined;
  rows: readonly OpeningStockRow[] | null | undefined;
  stockDate?: string | null;
  settings: CompanySettingsSource | null | undefined;
  storeId: string;
  logAuditAction?: (action: string, details: Record<string, unknown>) => unknown;
  now?: () => number;
}

export async function createOpeningStock(args: OpeningStockArgs): Promise<OpeningStockResult> {
  const db = args.db ?? localDb;
  const { company, rows, settings, storeId } = args;
  if (!company || !rows) return { ok: false };
  const gst = company.isGSTEnabled === true;
  const { lines, taxable, tax, total } = openingStockLines(rows, gst);
  if (lines.length === 0) return { ok: false, reason: 'empty_rows' };
  const date = getStockDateKey(args.stockDate || getTodayIST());
  const now = args.now ?? Date.now;

  // one transaction: a failure part way leaves no paid invoice without its stock (a retry would
  // otherwise record the opening stock twice)
  const supplierName = openingSupplierName(company);
  const invoiceNo = 'OS-' + String(now()).slice(-6);
  const invoice = await db.transaction('rw', [db.suppliers, db.purchases, db.products, db.product_stock, db.syncQueue], async () => {
    const key = supplierName.trim().toLowerCase();
    const suppliers = await db.suppliers.toArray();
    let supplier = suppliers.find((s) => String(s.name ?? '').trim().toLowerCase() === key);
    if (!supplier) {
      supplier = await saveLocalRecord('suppliers', {
        id: generateId(), name: supplierName, shopName: supplierName, vendorType: 'inventory', supplierBucket: 'sales-standard',
        phone: '', dailyPayments: {}, created_at: new Date(now()).toISOString(), storeId, companyId: company.id,
      }, { action: 'INSERT', db });
    }

    const invoice = await saveLocalRecord('purchases', {
      id: generateId(), storeId, companyId: company.id, type: 'purchase_invoice', supplierId: supplier.id, supplierName,
      scope: 'sales', date, status: 'Paid', paymentStatus: 'paid', paymentSource: 'opening_stock', payment_source: 'opening_stock',
      invoiceNo, stockAdded: true, items: lines, total, amount: total, taxable, tax, paid: total, paidAmount: total,
      notes: `Opening stock for ${company.name || 'company'} (${gst ? 'GST' : 'Non-GST'})`,
    }, { action: 'INSERT', db });

    const tag = getStockTag(settings, company.id);
    const multi = tag !== null && isMultiCompanyStore(settings);
    const byName = new Map<string, ProductRecord>();
    for (const p of (await db.products.toArray()) as ProductRecord[]) {
      const k = normalizeProductNameKey(String(p.name ?? '').trim());
      if (k && !byName.has(k)) byName.set(k, p);
    }

    for (const line of lines) {
      const found = byName.get(normalizeProductNameKey(line.name));
      let product = found;
      if (!product) {
        product = (await saveLocalRecord('products', {
          id: generateId(), storeId, name: line.name, hsn: line.hsn, category: 'General', vendor: supplierName,
          buyPrice: line.buyRate, sellPrice: line.buyRate, qty: multi ? 0 : line.qty, purchaseQty: multi ? 0 : line.qty,
          purchaseHistory: multi ? [] : addOpeningStockLot([], 0, line.qty, date, line.buyRate, supplierName),
          unit: line.unit, minStock: 5, gstRate: line.gstRate, vendorStatus: 'paid', type: 'product', dateAdded: date,
          createdFromBill: false, companyId: company.id,
        }, { action: 'INSERT', db })) as ProductRecord;
        byName.set(normalizeProductNameKey(line.name), product);
        if (!multi) continue;
      }
      if (multi) {
        const before = (await db.product_stock.where('[companyId+productId]').equals([tag, String(product.id)]).first()) as ProductStockRecord | undefined;
        const previous = Number(before?.qty) || 0;
        const result = await applyCompanyStockDelta({ db, storeId, productId: String(product.id), qtyDelta: line.qty, settings, activeCompanyId: company.id });
        const row = (await db.product_stock.where('[companyId+productId]').equals([tag, String(product.id)]).first()) as ProductStockRecord | undefined;
        if (row) {
          // the new stock is its own lot on the opening date; lots already there keep theirs
          const lots = addOpeningStockLot(row.purchaseHistory, before ? previous : Math.max(0, result.newQty - line.qty), line.qty, date, line.buyRate, supplierName, (row.productDetails as Record<string, unknown> | undefined)?.dateAdded ?? product.dateAdded);
          await saveLocalRecord('product_stock', { ...row, purchaseHistory: lots }, { action: 'UPDATE', db });
        }
      } else if (found) {
        const qty = Number(found.qty) || 0;
        await saveLocalRecord('products', {
          ...found, qty: qty + line.qty, purchaseQty: (Number(found.purchaseQty ?? found.qty) || 0) + line.qty,
          purchaseHistory: addOpeningStockLot(found.purchaseHistory, qty, line.qty, date, line.buyRate, supplierName, found.dateAdded),
          dateAdded: found.dateAdded || date,
        }, { action: 'UPDATE', db });
      }
    }
    return invoice;
  });

  try {
    const qty = lines.reduce((s, l) => s + l.qty, 0);
    await args.logAuditAction?.('opening_stock_created', {
      entity: 'purchase_invoice', entityId: invoice.id, invoiceNo, category: 'inventory', severity: 'info',
      summary: `Opening stock for ${company.name || 'company'}: ${qty} qty via ${invoiceNo}`,
    });
  } catch {
    // the audit trail never blocks the stock
  }
  return { ok: true, invoice };
}
