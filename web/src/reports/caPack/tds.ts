// TDS in the pack: what was deducted and deposited, what customers deducted, and the balances.
import { lower, text, type Row } from '../records';
import type { DeductionSource } from './books';
import { money, recordDate, upToRange, type PackRow, type PackScope } from './common';
import type { SalesPart } from './sales';

export function buildTdsPart(deductions: DeductionSource[], receipts: SalesPart['receiptSources'], challans: readonly Row[], ledger: readonly Row[], s: PackScope) {
  const deposits = challans.filter((c) => upToRange(c, s)).map((c) => ({ id: text(c.id), date: recordDate(c), kind: text(c.kind ?? c.tdsKind) || 'income', reference: text(c.challan_no), amount: money(c.tax_amount ?? c.amount) }));
  const events = ledger.filter((e) => e.accountType === 'ca_tds_credit' && upToRange(e, s))
    .map((e) => ({ id: text(e.id), date: recordDate(e), invoiceId: text(e.invoiceId), action: lower(e.caAction), kind: text(e.tdsKind) || 'income', amount: money(e.amount), reference: text(e.note) }));
  const upTo = <T extends { date: string }>(xs: T[]) => xs.filter((x) => x.date && x.date <= s.to);
  const ded = upTo(deductions);
  const rec = upTo(receipts);
  const tdsDeductedRows: PackRow[] = ded.filter((d) => d.date >= s.from).map((d) => ({ Date: d.date, ID: d.id, Supplier: d.party, Kind: d.kind, Section: d.section, 'TDS deducted': d.amount }));
  const tdsDepositRows: PackRow[] = deposits.filter((d) => d.date >= s.from).map((d) => ({ Date: d.date, ID: d.id, Kind: d.kind, Reference: d.reference, Principal: d.amount }));
  const tdsCreditRows: PackRow[] = events.filter((e) => e.date >= s.from).map((e) => ({ Date: e.date, ID: e.id, 'Invoice ID': e.invoiceId, Action: e.action, Kind: e.kind, Amount: e.amount, Reference: e.reference }));
  const independentReceivedRows: PackRow[] = rec.filter((r) => r.date >= s.from).map((r) => ({ Date: r.date, 'Invoice ID': r.id, 'Invoice no': r.invoiceNo, Customer: r.customer, Kind: r.kind, 'TDS received': r.amount }));
  const sum = <T extends { amount: number }>(xs: T[]) => money(xs.reduce((a, x) => a + x.amount, 0));
  const tdsBalanceRows: PackRow[] = ['income', 'gst'].map((kind) => {
    const k = <T extends { kind: string }>(xs: T[]) => xs.filter((x) => x.kind === kind);
    const d = k(ded), dep = k(deposits), r = k(rec), ev = k(events);
    const adjusted = ev.filter((e) => e.action === 'adjusted' || e.action === 'refunded');
    const early = <T extends { date: string }>(xs: T[]) => xs.filter((x) => x.date < s.from);
    const late = <T extends { date: string }>(xs: T[]) => xs.filter((x) => x.date >= s.from);
    const confirmed = sum(ev.filter((e) => e.action === 'confirmed'));
    return {
      Kind: kind, 'Opening payable': money(sum(early(d)) - sum(early(dep))), Deducted: sum(late(d)), Deposited: sum(late(dep)), Payable: money(sum(d) - sum(dep)),
      'Opening receivable': money(sum(early(r)) - sum(early(adjusted))), 'Customer deducted': sum(late(r)), Adjusted: sum(late(adjusted)),
      Receivable: money(sum(r) - sum(adjusted)), 'Confirmed credit': confirmed, 'Unconfirmed credit': Math.max(0, money(sum(r) - confirmed)),
    };
  });
  return { tdsDeductedRows, tdsDepositRows, tdsCreditRows, tdsBalanceRows, independentReceivedRows, tdsDeposits: deposits, tdsCreditEvents: events };
}
