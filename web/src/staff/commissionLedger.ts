// The commission ledger: what each sign-in user earned and was paid in commission, per company,
// and the records a commission payment writes. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { generateId } from '../core/utils';
import { getCompanies, getDefaultCompanyId, isDefaultCompanyId, isMultiCompanyStore, matchesCompanyScope } from '../stores/companies';
import { roundAmount2 } from './commissionEngine';
import { isSalaryPayout } from './payroll';
import { staffError } from './texts';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const ownerOf = (r: Row) => text(r.staff_id ?? r.staffId);
const companyOf = (r: Row) => text(r.company_id ?? r.companyId) || 'default';

/** Commission payouts: neither salary nor loan repayments. */
export const isCommissionPaid = (p: Row) => !isSalaryPayout(p) && text(p.payout_type).toLowerCase() !== 'advance_recovery';

export function getEmployeeCompanies(user: Row, settings: Row | null, storeId: string): Row[] {
  const companies = getCompanies(settings);
  const main = companies.find((c) => isDefaultCompanyId(c.id, settings, storeId)) ?? { id: getDefaultCompanyId(settings ?? {}, storeId), name: 'Default Company' };
  if (!isMultiCompanyStore(settings ?? {}) || companies.length <= 1) return [main];
  const allowed = user.allowedCompanies ?? user.allowed_companies ?? user.profile?.allowed_companies;
  if (Array.isArray(allowed) && allowed.length) {
    if (allowed.some((a) => ['all', 'both', '*'].includes(text(a)))) return companies;
    const picked = companies.filter((c) => allowed.some((a) => text(a) === text(c.id) || (isDefaultCompanyId(a, settings, storeId) && c === main)));
    return picked.length ? picked : [main];
  }
  if (typeof allowed === 'string') {
    if (['all', 'both', '*'].includes(allowed)) return companies;
    return companies.filter((c) => c.id === allowed).slice(0, 1).concat(companies.some((c) => c.id === allowed) ? [] : [main]);
  }
  return [main];
}

export interface LedgerRow {
  user: Row; assignedCompanies: Row[]; isBoth: boolean; company1: Row; company2: Row | null;
  earned1: number; paid1: number; balance1: number; earned2: number; paid2: number; balance2: number;
  totalEarned: number; totalPaid: number; balance: number; personalPaid: number; assignedCompanyName: string;
}

export function buildLedgerRows(users: Row[], commissions: Row[], payouts: Row[], settings: Row | null, storeId: string): LedgerRow[] {
  return users.map((user) => {
    const id = text(user.id);
    const mine = commissions.filter((c) => ownerOf(c) === id);
    const paid = payouts.filter((p) => ownerOf(p) === id && isCommissionPaid(p));
    const assigned = getEmployeeCompanies(user, settings, storeId);
    const isBoth = getCompanies(settings).length >= 2 && assigned.length >= 2;
    const company1 = isBoth ? assigned.find((c) => isDefaultCompanyId(c.id, settings, storeId)) ?? assigned[0] : assigned[0];
    const company2 = isBoth ? assigned.find((c) => c !== company1) ?? null : null;
    const sum = (rows: Row[]) => roundAmount2(rows.reduce((s, r) => s + num(r.amount), 0));
    const inMain = (r: Row) => isDefaultCompanyId(companyOf(r), settings, storeId);
    let earned1; let paid1; let earned2 = 0; let paid2 = 0;
    if (isBoth) {
      earned1 = sum(mine.filter(inMain)); earned2 = sum(mine.filter((r) => !inMain(r)));
      paid1 = sum(paid.filter(inMain)); paid2 = sum(paid.filter((r) => !inMain(r)));
    } else {
      const inScope = (r: Row) => matchesCompanyScope(companyOf(r), company1?.id, settings, storeId);
      earned1 = sum(mine.filter(inScope)); paid1 = sum(paid.filter(inScope));
    }
    const totalEarned = roundAmount2(earned1 + earned2);
    const totalPaid = roundAmount2(paid1 + paid2);
    return {
      user, assignedCompanies: assigned, isBoth, company1, company2, earned1, paid1, balance1: roundAmount2(earned1 - paid1),
      earned2, paid2, balance2: roundAmount2(earned2 - paid2), totalEarned, totalPaid, balance: roundAmount2(totalEarned - totalPaid),
      personalPaid: sum(paid.filter((p) => text(p.payment_source ?? p.paymentSource) === 'personal')),
      assignedCompanyName: isBoth ? 'Both Companies' : text(company1?.name) || 'Default Company',
    };
  });
}

export function payableOf(row: LedgerRow, activeCompanyId: string, settings: Row | null, storeId: string): number {
  if (!row.isBoth) return row.balance;
  const first = matchesCompanyScope(row.company1?.id, activeCompanyId, settings, storeId);
  return Math.max(0, first ? row.balance1 : row.balance2);
}

/** The company a two-company row pays from: the one matching the active company, else its second. */
export function payableCompanyOf(row: LedgerRow, activeCompanyId: string, settings: Row | null, storeId: string): Row | null {
  if (!row.isBoth) return row.company1;
  return matchesCompanyScope(row.company1?.id, activeCompanyId, settings, storeId) ? row.company1 : row.company2;
}

export interface CommissionPortion { companyId: string; companyName: string; amount: number }
export type SplitResult = { ok: true; portions: CommissionPortion[]; payAmount: number } | { ok: false; error: string };

/**
 * Checks a two-company payment company by company: a portion of 0 or less is skipped, one above
 * its company's balance (or for a company without id) refuses the whole payment.
 */
export function splitCommissionPayment(row: LedgerRow, portions: { companyId: string; amount: number }[]): SplitResult {
  const out: CommissionPortion[] = [];
  const sides = [[row.company1, row.balance1], [row.company2, row.balance2]] as const;
  for (const [company, balance] of sides) {
    if (!company) continue;
    const amount = roundAmount2(portions.filter((p) => text(p.companyId) === text(company.id)).reduce((s, p) => s + num(p.amount), 0));
    if (amount <= 0) continue;
    const name = text(company.name) || text(company.id) || 'Company';
    if (!text(company.id)) return { ok: false, error: staffError('commissionNoCompany', { name }) };
    const max = roundAmount2(Math.max(0, balance));
    if (amount > max + 0.001) return { ok: false, error: staffError('commissionOverCompany', { name, balance: max.toFixed(2) }) };
    out.push({ companyId: text(company.id), companyName: name, amount });
  }
  const payAmount = roundAmount2(out.reduce((s, p) => s + p.amount, 0));
  if (payAmount <= 0) return { ok: false, error: staffError('commissionAmount') };
  return { ok: true, portions: out, payAmount };
}

/** The payout and its "Staff Commission" expense for one payment. */
export function commissionPaymentRecords(o: { storeId: string; companyId: string; staff: Row; amount: number; method: 'cash' | 'bank'; source: 'business' | 'personal'; note: string; now?: Date }) {
  const iso = (o.now ?? new Date()).toISOString();
  const payoutId = generateId();
  const payout: Row = {
    id: payoutId, store_id: o.storeId, storeId: o.storeId, company_id: o.companyId, companyId: o.companyId, staff_id: o.staff.id, staffId: o.staff.id,
    staff_name: o.staff.name, amount: roundAmount2(o.amount), payout_type: 'commission', type: 'commission', category: 'commission',
    payment_method: o.method, paymentMethod: o.method, payment_source: o.source, paymentSource: o.source, notes: o.note,
    date: iso, created_at: iso, updated_at: iso,
  };
  const expense: Row = {
    id: generateId(), store_id: o.storeId, storeId: o.storeId, company_id: o.companyId, companyId: o.companyId, category: 'Staff Commission',
    amount: roundAmount2(o.amount), date: iso.slice(0, 10), payment_mode: o.method, paymentMode: o.method,
    description: `Staff commission — ${o.staff.name}${o.note ? ` · ${o.note}` : ''}`, staff_id: o.staff.id, staffPayoutId: payoutId,
    payment_source: o.source, created_at: iso, updated_at: iso,
  };
  return { payout, expense };
}

/** What resetting a ledger row deletes: the user's commissions and paid records (of its company unless it works for both) and their expenses. */
export function commissionResetRecords(row: LedgerRow, commissions: Row[], payouts: Row[], expenses: Row[], settings: Row | null, storeId: string) {
  const id = text(row.user.id);
  const inScope = (r: Row) => row.isBoth || matchesCompanyScope(companyOf(r), row.company1?.id, settings, storeId);
  const mine = commissions.filter((c) => ownerOf(c) === id && inScope(c)).map((c) => text(c.id));
  const paid = payouts.filter((p) => ownerOf(p) === id && isCommissionPaid(p) && inScope(p)).map((p) => text(p.id));
  const paidIds = new Set(paid);
  const linked = expenses.filter((e) => paidIds.has(text(e.staffPayoutId ?? e.staff_payout_id))).map((e) => text(e.id));
  return { commissions: mine, payouts: paid, expenses: linked };
}

/** A row's paid records, newest first: all of them for a user of two companies, else its company's only. */
export function commissionHistoryEntries(row: LedgerRow, payouts: Row[], settings: Row | null, storeId: string): Row[] {
  const id = text(row.user.id);
  return payouts.filter((p) => ownerOf(p) === id && isCommissionPaid(p) && (row.isBoth || matchesCompanyScope(companyOf(p), row.company1?.id, settings, storeId)))
    .sort((a, b) => text(b.date).localeCompare(text(a.date)));
}

/** The message of a refused passport reset; the back end answers "not_allowed" for a member of another store. */
export function lockResetErrorKey(code: string | undefined): string {
  switch (code) {
    case 'no_passport_to_reset': return 'staff.expenseLock.noPassport';
    case 'staff_not_in_store': case 'not_allowed': return 'staff.expenseLock.notInStore';
    case 'not_owner': return 'staff.expenseLock.notOwner';
    default: return 'staff.expenseLock.failed';
  }
}
