// Daily mode: a bill line that names a supplier for an unstocked item is the purchase. One purchase
// invoice per company, day, supplier and scope is derived from those lines and kept in step with the
// supplier's day book and the "Purchase" expenses. Every run rebuilds the set and writes only what
// changed, so it can run after every save.
import { roundMoney } from '../sales/money';
import { uuidV5 } from '../stores/nameUuid';
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { dayPaymentOf, indexStandardProducts, isDailyLine, mentionsSupplier, type SupplierDayPayment } from './payables';

export { mentionsSupplier };

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const key = (v: unknown) => text(v).toLowerCase();
const companyOf = (r: LocalRow) => text(r.companyId ?? r.company_id) || 'default';
const isService = (inv: LocalRow) => ['service', 'repair'].includes(key(inv.category));

/** The id of the daily purchase invoice of a company, day, supplier and scope: the same on every device. */
export function dailyPurchaseId(companyId: string, date: string, supplier: string, scope: 'sales' | 'service'): string {
  const supplierKey = key(supplier).replace(/[^a-z0-9]/g, '_');
  return uuidV5(`daily_${companyId || 'default'}_${date}_${supplierKey}_${scope}`, null);
}

export interface DailyInputs { invoices: readonly LocalRow[]; products: readonly LocalRow[]; suppliers: readonly LocalRow[]; expenses: readonly LocalRow[]; gst: boolean; companyId: string; storeId: string }

/** The daily purchase invoices the day's sales call for. */
export function buildDailyPurchases(a: DailyInputs): LocalRow[] {
  const index = indexStandardProducts(a.products as LocalRow[]);
  const groups = new Map<string, { date: string; supplier: string; scope: 'sales' | 'service'; lines: LocalRow[] }>();
  for (const inv of a.invoices) {
    if (inv.type === 'credit_note' || inv.deleted || !text(inv.date)) continue;
    const date = text(inv.date).split('T')[0];
    const scope = isService(inv) ? 'service' : 'sales';
    for (const l of (Array.isArray(inv.items) ? inv.items : []) as LocalRow[]) {
      if (!isDailyLine(l, index)) continue;
      const g = `${date}|${key(l.vendor)}|${scope}`;
      if (!groups.has(g)) groups.set(g, { date, supplier: text(l.vendor), scope, lines: [] });
      groups.get(g)!.lines.push(l);
    }
  }
  const names = [...new Set([...a.suppliers.flatMap((x) => [text(x.name), text(x.shopName)]), ...[...groups.values()].map((g) => g.supplier)].filter(Boolean))];
  const out: LocalRow[] = [];
  for (const g of groups.values()) {
    const items = g.lines.map((l) => {
      const qty = num(l.qty) || 1;
      const buyRate = num(l.buyRate ?? l.cost);
      const gstRate = a.gst && Number.isFinite(Number(l.gstRate)) && Number(l.gstRate) >= 0 ? Number(l.gstRate) : 0;
      return { name: text(l.description) || text(l.name), qty, buyRate, unit: text(l.unit) || 'pcs', gstRate, hsn: text(l.hsn) };
    });
    const taxable = roundMoney(items.reduce((s, i) => s + i.qty * i.buyRate, 0));
    const tax = roundMoney(items.reduce((s, i) => s + (i.qty * i.buyRate * i.gstRate) / 100, 0));
    const total = roundMoney(taxable + tax);
    const supplier = a.suppliers.find((s) => key(s.name) === key(g.supplier) || key(s.shopName) === key(g.supplier));
    const day: SupplierDayPayment = dayPaymentOf(supplier, g.date) ?? { status: 'unpaid', items: {} };
    const byName = new Map(Object.entries(day.items ?? {}).map(([k, e]) => [key(e?.name || k), e]));
    const lineValue = (i: (typeof items)[number]) => roundMoney(i.qty * i.buyRate * (1 + i.gstRate / 100));
    const paidNames = items.filter((i) => byName.get(key(i.name))?.status === 'paid').map((i) => i.name);
    let paid = day.status === 'paid' && byName.size === 0 ? total : roundMoney(items.filter((i) => paidNames.includes(i.name)).reduce((s, i) => s + lineValue(i), 0));
    const split = day.mode === 'split' && Array.isArray(day.splits) && day.splits.length > 0;
    if (split) paid = roundMoney(day.splits!.reduce((s, x) => s + num(x.amount), 0));
    const byExpense = roundMoney(a.expenses
      .filter((e) => e.category === 'Purchase' && text(e.date).slice(0, 10) === g.date)
      .filter((e) => key(e.supplierPayoutRef).startsWith(`${key(g.supplier)}|${g.date}|`) || mentionsSupplier(e.description, g.supplier, names))
      .reduce((s, e) => s + num(e.amount), 0));
    const follow = split || byExpense > paid;
    if (byExpense > paid) paid = byExpense;
    paid = Math.min(paid, total);
    const status = follow ? (paid >= total ? 'paid' : paid > 0 ? 'partial' : 'unpaid') : (['paid', 'partial'].includes(key(day.status)) ? key(day.status) : 'unpaid');
    out.push({
      id: dailyPurchaseId(a.companyId, g.date, g.supplier, g.scope), storeId: a.storeId, companyId: a.companyId, type: 'purchase_invoice', supplierId: supplier?.id ?? null,
      supplierName: g.supplier, gstin: text(supplier?.gstin), supplierAddress: text(supplier?.address), scope: g.scope, date: g.date, status: 'invoice', items, total, amount: total,
      taxable, tax, paymentStatus: status, paymentSource: 'business', paymentMode: text(day.mode), paymentSplits: split ? day.splits : [], paidItemNames: paidNames, paidAmount: paid, paid,
      isDailyMode: true,
    });
  }
  return out;
}

const changed = (old: LocalRow, row: LocalRow) => companyOf(old) !== companyOf(row) || num(old.total) !== num(row.total) || old.paymentStatus !== row.paymentStatus
  || num(old.paidAmount) !== num(row.paidAmount) || JSON.stringify(old.items) !== JSON.stringify(row.items);

/** Rebuilds the daily purchase invoices of a store and company; never throws. */
export async function syncDailyPurchases(_queue?: unknown, opts: { storeId?: string; companyId?: string; settings?: LocalRow; db?: KestrovaDB } = {}): Promise<void> {
  const db = opts.db ?? localDb;
  try {
    const storeId = opts.storeId || (typeof localStorage !== 'undefined' ? localStorage.getItem('activeStoreId') ?? '' : '');
    const companyId = opts.companyId || (typeof localStorage !== 'undefined' ? localStorage.getItem('activeCompanyId') ?? '' : '') || 'default';
    const inScope = (r: LocalRow) => (!r.storeId || r.storeId === storeId) && companyOf(r) === companyId;
    let gst = false;
    try {
      const seller = typeof localStorage !== 'undefined' ? localStorage.getItem('seller') : null;
      gst = seller ? JSON.parse(seller)?.isGSTEnabled === true : opts.settings?.isGSTEnabled === true;
    } catch (error) {
      console.warn('[syncDailyPurchases] Failed to parse seller configuration:', error);
    }
    const [invoices, products, suppliers, expenses, purchases] = await Promise.all([
      // only lines naming a supplier make daily purchases
      billsNamingSuppliers(db, 'any'), db.products.toArray(), db.suppliers.toArray(), db.expenses.toArray(), db.purchases.toArray(),
    ]);
    const rows = buildDailyPurchases({
      invoices: invoices.filter(inScope), products: products.filter((p) => !p.storeId || p.storeId === storeId), suppliers: suppliers.filter(inScope),
      expenses: expenses.filter(inScope), gst, companyId, storeId,
    });
    const existing = new Map(purchases.filter((p) => p.isDailyMode === true && inScope(p)).map((p) => [String(p.id), p]));
    for (const row of rows) {
      const old = existing.get(String(row.id));
      existing.delete(String(row.id));
      if (old && !changed(old, row)) continue;
      const merged = old ? { ...row, ownerName: old.ownerName ?? '', ownerGstin: old.ownerGstin ?? '' } : row;
      await saveLocalRecord('purchases', merged, { action: old ? 'UPDATE' : 'INSERT', db });
    }
    for (const stale of existing.values()) await deleteLocalRecord('purchases', stale.id, { storeId, db });
  } catch (error) {
    console.error('[syncDailyPurchases] Sync failed:', error);
  }
}
