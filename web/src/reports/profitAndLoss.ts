// Profit and loss of a range: revenue and cost from bill lines (tax excluded), operating expenses,
// the part actually received, and the GST collected that is owed to the government.
import { num, roundMoney } from './money';
import { firstOf, lines, lower, type Row } from './records';

export interface ProfitAndLoss {
  totalRevenue: number;
  totalCost: number;
  totalTax: number;
  grossProfit: number;
  totalExpenses: number;
  netProfit: number;
  realizedProfit: number;
  realizedRevenue: number;
  creditSalesAmount: number;
}

// Money that leaves the till without being a cost of running the shop.
const NOT_OPERATING = new Set(['purchase', 'refund', 'khata given', 'staff commission', 'salary']);

export function isOperatingExpense(e: Row): boolean {
  const ca: Row = e.ca ?? {};
  const businessUse = ca.purpose === 'business' || (e.paymentSource ?? e.payment_source ?? ca.paymentSource) !== 'personal';
  if (!businessUse) return false;
  if (ca.purpose && ca.purpose !== 'business' && ca.purpose !== 'unreviewed') return false;
  if (NOT_OPERATING.has(lower(e.category))) return false;
  return !firstOf(e, 'staffPayoutId', 'staff_payout_id', 'payout_id', 'payoutId');
}

function paidShare(inv: Row, credit: { unpaid: number }): number {
  const grand = num(inv.grandTotal);
  const paid = (Array.isArray(inv.payments) ? inv.payments : []).reduce((s: number, p: Row) => s + num(p.amount), 0);
  const method = lower(inv.paymentMethod ?? inv.paymentMode);
  if (method === 'credit') {
    if (!(grand > 0)) return 1;
    credit.unpaid += Math.max(0, grand - paid);
    return Math.min(paid / grand, 1);
  }
  if (method === 'split') {
    const sp: Row = inv.paymentSplit ?? { cash: 100 };
    const creditPart = (num(sp.credit) / 100) * grand;
    if (!(grand > 0)) return 1;
    const paidOfCredit = Math.min(paid, creditPart);
    credit.unpaid += Math.max(0, creditPart - paidOfCredit);
    return (num(sp.cash) + num(sp.upi) + num(sp.card)) / 100 + paidOfCredit / grand;
  }
  return 1;
}

export function computeProfitAndLoss(invoices: readonly Row[], expenses: readonly Row[], staffPayouts: readonly Row[] = []): ProfitAndLoss {
  let revenue = 0, cost = 0, tax = 0, realizedRevenue = 0, realizedCost = 0;
  const credit = { unpaid: 0 };
  for (const inv of invoices) {
    const note = inv.type === 'credit_note';
    let r = 0, c = 0;
    for (const l of lines(inv)) {
      r += num(l.rate) * num(l.qty);
      c += num(l.buyRate) * num(l.qty);
    }
    const t = num(firstOf(inv, 'totalTax', 'taxTotal', 'taxAmount'));
    // A note reduces every figure once, whether it was stored with positive or negative amounts.
    const rv = note ? -Math.abs(r) : r;
    const cv = note ? -Math.abs(c) : c;
    revenue += rv;
    cost += cv;
    tax += note ? -Math.abs(t) : t;
    const share = note ? 1 : paidShare(inv, credit);
    realizedRevenue += rv * share;
    realizedCost += cv * share;
  }
  let totalExpenses = 0;
  for (const e of expenses) if (isOperatingExpense(e)) totalExpenses += num(e.amount);
  for (const p of staffPayouts) if ((p.payment_source ?? p.paymentSource) !== 'personal') totalExpenses += num(p.amount);
  const grossProfit = roundMoney(revenue - cost);
  totalExpenses = roundMoney(totalExpenses);
  return {
    totalRevenue: roundMoney(revenue), totalCost: roundMoney(cost), totalTax: roundMoney(tax), grossProfit, totalExpenses,
    netProfit: roundMoney(grossProfit - totalExpenses),
    realizedProfit: roundMoney(realizedRevenue - realizedCost - totalExpenses),
    realizedRevenue: roundMoney(realizedRevenue),
    creditSalesAmount: roundMoney(credit.unpaid),
  };
}
