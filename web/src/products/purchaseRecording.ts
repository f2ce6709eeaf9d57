// Stock added by hand is recorded as an unpaid purchase invoice of the product's supplier, so supplier
// payouts and cost of goods see it.
import { generateId, getTodayIST } from '../core/utils';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';

export interface PurchaseItemInput {
  name: string;
  qty: number;
  buyRate: number;
  unit?: string;
  hsn?: string;
  gstRate?: number;
  shadeCode?: string;
  size?: string;
  colour?: string;
}

const money = (n: number) => Math.round(n * 100) / 100;

export function purchaseLines(items: readonly PurchaseItemInput[], gst: boolean, addedAt: string): LocalRow[] {
  return items.filter((i) => Number(i.qty) > 0).map((i) => {
    const qty = Number(i.qty);
    const rate = Math.max(0, Number(i.buyRate) || 0);
    const gstRate = gst ? Math.max(0, Number(i.gstRate) || 0) : 0;
    const taxable = money(qty * rate);
    const tax = gst ? money((taxable * gstRate) / 100) : 0;
    return { name: i.name, qty, unit: i.unit || 'pcs', buyRate: rate, hsn: i.hsn ?? '', gstRate, taxable, tax, total: money(taxable + tax), stockAdded: true, stockAddedAt: addedAt,
      ...(i.shadeCode ? { shadeCode: i.shadeCode } : {}), ...(i.size ? { size: i.size } : {}), ...(i.colour ? { colour: i.colour } : {}) };
  });
}

export async function ensureSupplierAndCreatePurchaseInvoice(args: {
  db?: KestrovaDB; items: readonly PurchaseItemInput[]; vendorName: string; date?: string; addedAt?: string; storeId: string; companyId: string;
  scope: 'sales' | 'service'; gst: boolean; now?: () => number;
  /** Add the lines to the supplier's open bill holding the parent's name, else one of the same day. */
  appendToSupplierInvoice?: boolean; parentProductName?: string;
}): Promise<LocalRow | null> {
  const db = args.db ?? localDb;
  const name = String(args.vendorName ?? '').trim();
  if (!name) return null;
  const key = name.toLowerCase();
  const visible = (s: LocalRow) => (!s.storeId || s.storeId === args.storeId) && (!s.companyId || s.companyId === args.companyId || s.companyId === 'default');
  let supplier = (await db.suppliers.toArray()).find((s) => visible(s) && [s.name, s.shopName].some((n) => String(n ?? '').trim().toLowerCase() === key));
  if (!supplier) {
    supplier = await saveLocalRecord('suppliers', {
      id: generateId(), companyId: args.companyId || 'default', name, shopName: name, vendorType: args.scope === 'service' ? 'service' : 'inventory',
      supplierBucket: args.scope === 'service' ? 'service-standard' : 'sales-standard', phone: '', dailyPayments: {}, created_at: new Date().toISOString(), storeId: args.storeId,
    }, { action: 'INSERT', db });
  }
  const addedAt = args.addedAt ?? new Date().toISOString();
  const lines = purchaseLines(args.items, args.gst, addedAt);
  if (lines.length === 0) return supplier;
  const taxable = money(lines.reduce((s, l) => s + Number(l.taxable), 0));
  if (args.appendToSupplierInvoice) {
    const date = args.date || getTodayIST();
    const parentKey = String(args.parentProductName ?? '').trim().toLowerCase();
    const open = (await db.purchases.toArray()).filter((p) => p.type === 'purchase_invoice' && (p.companyId || 'default') === (args.companyId || 'default')
      && (p.supplierId === supplier!.id || String(p.supplierName ?? '').trim().toLowerCase() === key) && ['unpaid', ''].includes(String(p.paymentStatus ?? '').toLowerCase()));
    const items = (p: LocalRow) => (Array.isArray(p.items) ? (p.items as LocalRow[]) : []);
    const target = (parentKey ? open.filter((p) => items(p).some((l) => String(l.name ?? '').trim().toLowerCase().includes(parentKey))).pop() : undefined)
      ?? open.filter((p) => String(p.date ?? '').slice(0, 10) === date).pop();
    if (target) {
      const all = [...items(target), ...lines];
      const tx = money(all.reduce((s, l) => s + Number(l.taxable), 0));
      const tt = money(all.reduce((s, l) => s + Number(l.tax), 0));
      const applied = [...(Array.isArray(target.stockApplied) ? (target.stockApplied as LocalRow[]) : []), ...lines.map((l) => ({ invoiceItemName: l.name, qtyAdded: l.qty, wasNew: true }))];
      await saveLocalRecord('purchases', { ...target, items: all, taxable: tx, tax: tt, total: money(tx + tt), amount: money(tx + tt), stockAdded: true, stockAddedAt: target.stockAddedAt || addedAt, stockApplied: applied }, { action: 'UPDATE', db });
      return supplier;
    }
  }
  const tax = money(lines.reduce((s, l) => s + Number(l.tax), 0));
  const total = money(taxable + tax);
  await saveLocalRecord('purchases', {
    id: generateId(), companyId: args.companyId, storeId: args.storeId, type: 'purchase_invoice', supplierId: supplier.id, supplierName: name, scope: args.scope,
    date: args.date || getTodayIST(), status: 'Unpaid', paymentStatus: 'unpaid', paymentSource: 'unpaid', payment_source: 'unpaid',
    invoiceNo: 'INV-' + String((args.now ?? Date.now)()).slice(-6), stockAdded: true, stockAddedAt: addedAt,
    stockApplied: lines.map((l) => ({ invoiceItemName: l.name, qtyAdded: l.qty, wasNew: true })), items: lines, total, amount: total, taxable, tax, paid: 0, paidAmount: 0,
  }, { action: 'INSERT', db });
  return supplier;
}
