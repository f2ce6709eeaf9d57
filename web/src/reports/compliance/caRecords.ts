// The owner's compliance records kept as ledger entries and challans: the month's GST review,
// government TDS deposits, tax-credit events and the void copies. Pure.
import { num, roundMoney } from '../money';
import { text, type Row } from '../records';

export const REVIEW_GROUPS = ['opening', 'cash', 'reversal', 'reclaim', 'rcm'] as const;
export const REVIEW_HEADS = ['igst', 'cgst', 'sgst'] as const;
export const REVIEW_KEYS = REVIEW_GROUPS.flatMap((g) => REVIEW_HEADS.map((h) => `${g}_${h}`));

export interface ReviewForm { amounts: Record<string, string>; igstPriority: 'cgst' | 'sgst'; reviewed: boolean; filingReference: string; paymentReference: string }

export interface Scope { storeId: string | null; companyId: string }

/** A blank amount reads as 0; anything else must be a number of at least 0. */
export function reviewSnapshot(f: ReviewForm, month: string): { snapshot: Row } | { problem: string } {
  const amounts: Row = {};
  for (const k of REVIEW_KEYS) {
    const raw = text(f.amounts[k]);
    const v = raw === '' ? 0 : Number(raw);
    if (!Number.isFinite(v) || v < 0) return { problem: 'GST review amounts must be nonnegative numbers.' };
    amounts[k] = v;
  }
  return { snapshot: { period: month, ...amounts, igstPriority: f.igstPriority === 'sgst' ? 'sgst' : 'cgst', reviewed: !!f.reviewed, filingReference: text(f.filingReference), paymentReference: text(f.paymentReference) } };
}

const live = (r: Row) => !r.voided && !r.isDeleted && !r.deletedAt;

/** The month's review of this company, if one was saved. */
export function findReview(ledger: readonly Row[], month: string, companyId: string): Row | undefined {
  return ledger.find((e) => live(e) && e.accountType === 'ca_gst_review' && text(e.companyId || 'default') === (companyId || 'default')
    && (text(e.snapshot?.period) === month || text(e.date).slice(0, 7) === month));
}

export function reviewForm(entry: Row | undefined): ReviewForm {
  const s: Row = entry?.snapshot ?? {};
  return {
    amounts: Object.fromEntries(REVIEW_KEYS.map((k) => [k, String(num(s[k]))])), igstPriority: s.igstPriority === 'sgst' ? 'sgst' : 'cgst',
    reviewed: s.reviewed === true, filingReference: text(s.filingReference), paymentReference: text(s.paymentReference),
  };
}

/** One review per company and month: saving again keeps the entry's id. */
export function buildReviewEntry(existing: Row | undefined, snapshot: Row, month: string, scope: Scope, newId: string): Row {
  return { ...(existing ?? {}), id: existing?.id ?? newId, storeId: scope.storeId, companyId: scope.companyId || 'default', accountType: 'ca_gst_review', type: 'GOT', amount: 0, date: `${month}-01`, snapshot, synced: 0 };
}

export interface Deduction { id: string; date: string; party: string; kind: string; section: string; amount: number }

/** What deposits not voided already place on a deduction. */
export function allocatedTo(deductionId: string, challans: readonly Row[]): number {
  return roundMoney(challans.filter(live).reduce((s, c) => s + ((c.allocations ?? []) as Row[]).filter((a) => text(a.eventId) === deductionId).reduce((t, a) => t + num(a.amount), 0), 0));
}

export interface DepositForm { kind: string; deductionId: string; date: string; amount: string; reference: string }

export const DEPOSIT_PROBLEM = 'Choose a deduction, valid date/reference and an amount no greater than its unallocated balance.';

export function depositProblem(f: DepositForm, deductions: readonly Deduction[], challans: readonly Row[]): string {
  const d = deductions.find((x) => x.id === f.deductionId && x.kind === f.kind);
  const amount = Number(f.amount);
  if (!d || !/^\d{4}-\d{2}-\d{2}$/.test(f.date) || !text(f.reference).trim() || !Number.isFinite(amount) || amount <= 0) return DEPOSIT_PROBLEM;
  return amount > d.amount - allocatedTo(d.id, challans) + 0.005 ? DEPOSIT_PROBLEM : '';
}

export function buildDepositChallan(f: DepositForm, d: Deduction, scope: Scope, id: string): Row {
  const amount = roundMoney(Number(f.amount));
  return {
    id, storeId: scope.storeId, companyId: scope.companyId || 'default', date: f.date, deposit_date: f.date, amount, tax_amount: amount, tdsKind: f.kind,
    challan_no: text(f.reference).trim(), section: d.section, section_code: d.section, allocations: [{ eventId: d.id, amount }], synced: 0,
  };
}

export type CreditAction = 'confirmed' | 'adjusted' | 'refunded';
export interface CreditForm { kind: string; invoiceId: string; action: CreditAction; amount: string; reference: string }
export interface Receipt { id: string; kind: string; amount: number }

/** Confirmations count against confirmations; adjustments and refunds against each other. */
export function creditEventProblem(f: CreditForm, receipts: readonly Receipt[], ledger: readonly Row[]): string {
  const amount = Number(f.amount);
  const r = receipts.find((x) => x.id === f.invoiceId && x.kind === f.kind);
  if (!r || !Number.isFinite(amount) || amount <= 0 || !text(f.reference).trim()) return 'Select the invoice, amount and evidence reference.';
  const confirm = f.action === 'confirmed';
  const used = ledger.filter((e) => live(e) && e.accountType === 'ca_tds_credit' && text(e.invoiceId) === f.invoiceId && (text(e.tdsKind) || 'income') === f.kind
    && (e.caAction === 'confirmed') === confirm).reduce((s, e) => s + num(e.amount), 0);
  return amount + used > r.amount + 0.005 ? 'Credit events cannot exceed TDS recorded on the invoice.' : '';
}

export function buildCreditEvent(f: CreditForm, scope: Scope, id: string, today: string): Row {
  return { id, storeId: scope.storeId, companyId: scope.companyId || 'default', accountType: 'ca_tds_credit', type: 'GOT', invoiceId: f.invoiceId, caAction: f.action, tdsKind: f.kind, amount: roundMoney(Number(f.amount)), note: text(f.reference).trim(), date: today, synced: 0 };
}

/** The audit copy kept before an event is voided. */
export function buildVoidRecord(table: 'tds_challans' | 'ledger_entries', original: Row, scope: Scope, id: string, today: string): Row {
  return { id, storeId: scope.storeId, companyId: scope.companyId || 'default', accountType: 'ca_tds_void', type: 'GOT', amount: 0, date: today, snapshot: { table, original }, note: `Voided accounting event ${text(original.id)}`, synced: 0 };
}
