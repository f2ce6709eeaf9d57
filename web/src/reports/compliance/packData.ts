// What the accountant's pack reads from the device for one store and company.
import type { CaPackInput } from '../caPack/buildCaPack';
import type { SellerSettings } from '../gstBreakdown';
import { text, type Row } from '../records';
import { allRows, inScope, type Scope } from '../screen/reportsData';

export interface PackChoice { from: string; to: string; sections: { accounts: boolean; tds: boolean; gst: boolean }; includePersonal: boolean }
export type PackLoader = (c: PackChoice) => Promise<CaPackInput>;

const TABLES = ['invoices', 'purchases', 'suppliers', 'products', 'expenses', 'supplier_payouts', 'tds_challans', 'ledger_entries', 'staff_payouts',
  'loan_items', 'loan_payments', 'customers', 'staff_advances'] as const;

export async function loadCaPackInput(a: { from: string; to: string; scope: Scope; seller: SellerSettings; ownerId: string; includePersonal: boolean; sections: CaPackInput['sections'] }): Promise<CaPackInput> {
  const keep = inScope(a.scope);
  const [rows, personal] = await Promise.all([Promise.all(TABLES.map((t) => allRows(t))), a.includePersonal ? allRows('personal_expenses') : Promise.resolve([] as Row[])]);
  const r = Object.fromEntries(TABLES.map((t, i) => [t, rows[i].filter(keep)])) as Record<(typeof TABLES)[number], Row[]>;
  const store = a.scope.storeId;
  return {
    invoices: r.invoices, purchases: r.purchases, suppliers: r.suppliers, products: new Map(r.products.map((p) => [text(p.id), p])), stockProducts: r.products,
    expenses: r.expenses, supplierPayouts: r.supplier_payouts, tdsChallans: r.tds_challans, ledgerEntries: r.ledger_entries, staffPayouts: r.staff_payouts,
    loanItems: r.loan_items, loanPayments: r.loan_payments, customers: r.customers, staffAdvances: r.staff_advances,
    personalExpenses: personal.filter((p) => text(p.user_id) === a.ownerId && (!store || !text(p.storeId ?? p.store_id) || text(p.storeId ?? p.store_id) === store)),
    ownerId: a.ownerId, includePersonal: a.includePersonal, sections: a.sections, seller: a.seller, companyId: a.scope.companyId,
    storeSettings: (a.scope.settings ?? undefined) as Row | undefined, from: a.from, to: a.to,
  };
}

/** Each YYYY-MM month a range touches, in order. */
export function monthsOf(from: string, to: string): string[] {
  const out: string[] = [];
  let y = Number(from.slice(0, 4)), m = Number(from.slice(5, 7));
  const end = to.slice(0, 7);
  for (let k = 0; k < 240; k++) {
    const ym = `${y}-${String(m).padStart(2, '0')}`;
    if (ym > end) break;
    out.push(ym);
    if (++m > 12) { m = 1; y++; }
  }
  return out;
}
