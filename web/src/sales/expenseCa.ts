// The accounting view of an expense or purchase: who paid, for what, the GST in it and how much
// of that may be claimed as input tax credit; its checks, and the payments it may be linked to.
// Pure; the expense and purchase forms and the reports all read it here.
import { matchesCompanyScope } from '../stores/companies';
import { num, roundMoney as roundHalfUp } from './money';

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- saved records of several tables
type Row = Record<string, any>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const lower = (v: unknown) => text(v).trim().toLowerCase();
const firstOf = (row: Row | null | undefined, ...keys: string[]): unknown => {
  for (const k of keys) if (row && row[k] !== undefined && row[k] !== null && row[k] !== '') return row[k];
  return undefined;
};
/** Paise, half away from zero as the reports round, so a negative copy matches its positive one. */
const roundMoney = (v: unknown) => {
  const n = num(v);
  return n < 0 ? -roundHalfUp(-n) : roundHalfUp(n);
};

export const EXPENSE_PURPOSES = ['business', 'personal', 'owner_contribution', 'owner_withdrawal', 'reimbursement', 'tax_payment'] as const;
export type ExpensePurpose = (typeof EXPENSE_PURPOSES)[number];

export interface ExpenseCaView {
  purpose: ExpensePurpose;
  purposeAssumed: boolean;
  source: string;
  gross: number;
  taxable: number;
  tax: number;
  eligibleTax: number;
  review: string;
  tds: number;
  kind: 'gst' | 'income';
  ca: Row;
}

/** The claimable share of a credit: a partial claim's percentage, else all of it. */
export function itcShare(ca: Row): number {
  if (ca.itcStatus !== 'partial') return 1;
  return Math.min(100, Math.max(0, num(ca.itcPercent))) / 100;
}

export function getExpenseCaView(expense: Row): ExpenseCaView {
  const ca: Row = expense.ca && typeof expense.ca === 'object' ? expense.ca : {};
  const source = text(firstOf(ca, 'paymentSource') ?? firstOf(expense, 'paymentSource', 'payment_source') ?? 'business');
  const chosen = (EXPENSE_PURPOSES as readonly string[]).includes(ca.purpose);
  const purpose = (chosen ? ca.purpose : expense.user_id ? 'personal' : 'business') as ExpensePurpose;
  const base = roundMoney(ca.baseAmount ?? expense.amount);
  const rate = num(ca.gstRate);
  const exclusiveGst = !!ca.gstEnabled && !ca.inclusive;
  const tax = ca.gstEnabled
    ? roundMoney(ca.inclusive ? base - (base * 100) / (100 + rate) : (base * rate) / 100)
    : roundMoney(expense.taxAmount);
  const taxable = exclusiveGst ? base : roundMoney(base - tax);
  const gross = exclusiveGst ? roundMoney(base + tax) : base;
  const claimable = purpose === 'business' && (ca.itcStatus === 'eligible' || ca.itcStatus === 'partial');
  return {
    purpose, purposeAssumed: !chosen, source, gross, taxable, tax,
    eligibleTax: claimable ? roundMoney(tax * itcShare(ca)) : 0,
    review: ca.itcStatus ? String(ca.itcStatus) : 'unreviewed',
    tds: Math.min(gross, Math.max(0, roundMoney(ca.tdsAmount))),
    kind: ca.tdsKind === 'gst' ? 'gst' : 'income',
    ca,
  };
}

const inRange = (v: unknown, lo: number, hi: number) => typeof v === 'number' ? Number.isFinite(v) && v >= lo && v <= hi : v !== '' && v !== null && Number.isFinite(Number(v)) && Number(v) >= lo && Number(v) <= hi;

export function validateExpenseCaDetails(expense: Row): string {
  const ca: Row = expense.ca ?? {};
  const amount = Number(expense.amount);
  if (!(Number.isFinite(amount) && amount > 0)) return 'Enter an amount greater than zero.';
  if (ca.gstEnabled && !inRange(ca.gstRate, 0, 100)) return 'GST rate must be between 0 and 100.';
  if (ca.itcStatus === 'partial' && !inRange(ca.itcPercent, 0, 100)) return 'Eligible ITC share must be between 0 and 100.';
  if (ca.tdsAmount !== undefined && ca.tdsAmount !== null && ca.tdsAmount !== '') {
    const t = Number(ca.tdsAmount);
    if (!Number.isFinite(t) || t < 0 || t > getExpenseCaView(expense).gross) return 'TDS must be between zero and the gross amount.';
  }
  if ((ca.itcStatus === 'eligible' || ca.itcStatus === 'partial') && lower(ca.purpose || 'business') !== 'business') {
    return 'Only business use can be marked eligible for ITC.';
  }
  return '';
}

export function recordLinkKey(link: { table?: unknown; id?: unknown } | null | undefined): string {
  const table = text(link?.table);
  const id = text(link?.id);
  return table && id ? `${table}:${id}` : '';
}

export function getPaymentLinkLabel(ca: Row | null | undefined): string {
  if (!ca) return '';
  const parts = ca.paymentLink
    ? [text(ca.paymentLink.label), text(ca.paymentReference)]
    : [text(ca.linkedPaymentId), text(ca.paymentReference)];
  return parts.filter(Boolean).join(' · ');
}

export interface LinkChoice { table: string; id: string; label: string; date: string; amount: number; storeId: unknown; companyId: unknown }

export interface LinkOptions {
  personal?: boolean; userId?: string; storeId?: string; companyId?: string;
  settings?: Row; currentId?: string; currentTable?: string;
}

/** The payments an expense may point to as the money that paid it. */
export function collectLinkablePayments(tables: Record<string, readonly Row[]>, o: LinkOptions = {}): LinkChoice[] {
  const companyId = o.companyId ?? 'default';
  const out: LinkChoice[] = [];
  if (!o.storeId) return out;
  for (const [table, rows] of Object.entries(tables)) {
    const personalTable = table === 'personal_expenses';
    if (o.personal ? !personalTable : personalTable) continue;
    for (const r of rows ?? []) {
      if (o.personal && r.user_id !== o.userId) continue;
      if ((r.storeId ?? r.store_id) !== o.storeId) continue;
      if (!matchesCompanyScope(r.companyId ?? r.company_id, companyId, o.settings, o.storeId)) continue;
      if (o.currentId && String(r.id) === o.currentId && table === o.currentTable) continue;
      if (r.voided || r.isDeleted || r.deletedAt) continue;
      if (['cancelled', 'canceled', 'void', 'draft'].includes(lower(r.status))) continue;
      if (table === 'purchases' && r.type !== 'payment_out') continue;
      if (r.ca?.purpose === 'reimbursement') continue;
      const amount = num(r.paid ?? r.amount);
      if (!(amount > 0)) continue;
      const date = text(r.date ?? r.expense_date).slice(0, 10);
      const label = [
        table.endsWith('expenses') ? 'Expense' : 'Payment',
        text(r.supplierName || r.description || r.invoiceNo || r.category) || 'Payment',
        text(r.ref || r.invoiceNo),
        date,
        amount.toFixed(2),
      ].filter(Boolean).join(' · ');
      out.push({ table, id: String(r.id), label, date, amount, storeId: r.storeId ?? r.store_id, companyId: r.companyId ?? r.company_id });
    }
  }
  return out.sort((a, b) => (a.date === b.date ? a.label.localeCompare(b.label) : a.date < b.date ? 1 : -1));
}

export function checkPaymentLink(ca: Row | null | undefined, choices: readonly LinkChoice[]): string {
  if (!ca?.paymentLink) return '';
  const key = recordLinkKey(ca.paymentLink);
  return choices.some((c) => recordLinkKey(c) === key) ? '' : 'The linked record is unavailable in this store/company. Choose another record or remove the link.';
}
