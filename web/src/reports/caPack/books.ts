// The books side of the pack: purchases and supplier payments, expenses and what the owner funded,
// staff pay, loans and rent, closing stock, staff advances.
import { getExpenseCaView } from '../../sales/expenseCa';
import { getPaymentLinkLabel } from '../../sales/expenseCa';
import { num } from '../money';
import { firstOf, lower, text, type Row } from '../records';
import { before, getCashReviewFlag, inRange, isValidRecord, money, recordDate, upToRange, type PackRow, type PackScope } from './common';
import { matchesCompanyScope } from '../../stores/companies';

export interface DeductionSource { id: string; date: string; party: string; kind: string; section: string; amount: number }

const source = (r: Row, fallback = 'business') => text(r.ca?.paymentSource ?? r.paymentSource ?? r.payment_source ?? fallback);
const supplierName = (r: Row, suppliers: Map<string, Row>) => {
  const s = suppliers.get(text(r.supplierId));
  return text(r.supplierName || s?.shopName || s?.name);
};
const tdsOf = (r: Row) => money(r.ca?.tdsAmount ?? r.tdsAmount ?? r.tds_amount);

export function buildPurchasePart(purchases: readonly Row[], payouts: readonly Row[], suppliersList: readonly Row[], s: PackScope) {
  const suppliers = new Map(suppliersList.map((x) => [text(x.id), x]));
  const purchaseRows: PackRow[] = [], paymentRows: PackRow[] = [], fundingRows: PackRow[] = [], tdsPaidRows: PackRow[] = [];
  const deductions: DeductionSource[] = [];
  const bills = new Map(purchases.filter((p) => p.type !== 'payment_out').map((p) => [text(p.id), p]));
  for (const p of purchases) {
    if (!upToRange(p, s)) continue;
    const isPayment = p.type === 'payment_out';
    const date = recordDate(p);
    const tds = tdsOf(p);
    const bill = isPayment ? bills.get(text(p.linkedPurchaseId ?? p.ca?.linkedPurchaseId ?? p.purchaseId)) : undefined;
    const sameTdsAsBill = !!bill && tdsOf(bill) === tds && !p.ca?.additionalTds;
    if (tds > 0 && !sameTdsAsBill) {
      deductions.push({ id: `purchase:${p.id}`, date, party: supplierName(p, suppliers), kind: text(p.ca?.tdsKind) || 'income', section: text(p.ca?.tdsSection), amount: tds });
    }
    if (!inRange(p, s)) continue;
    if (isPayment) {
      paymentRows.push({ Date: date, ID: text(p.id), Supplier: supplierName(p, suppliers), Type: 'Payment against a bill', Amount: money(p.paid ?? p.amount),
        'Paid from': source(p), Mode: text(p.paymentMode ?? p.payment_method), Reference: text(p.ref ?? p.invoiceNo), 'CA review': getCashReviewFlag(p.paymentMode ?? p.payment_method, p.paid ?? p.amount) });
    } else {
      purchaseRows.push({ Date: date, ID: text(p.id), Supplier: supplierName(p, suppliers), Number: text(p.invoiceNo), Gross: money(p.amount ?? p.total),
        Paid: money(p.paid), 'Paid from': text(p.ca?.paymentSource ?? p.paymentSource) || 'unpaid', 'ITC review': text(p.ca?.itcStatus) || 'unreviewed' });
    }
    if (tds > 0 && !sameTdsAsBill) {
      const sup = suppliers.get(text(p.supplierId));
      tdsPaidRows.push({ Date: date, 'Bill/payment no': text(p.invoiceNo ?? p.ref), Supplier: supplierName(p, suppliers), PAN: text(p.pan ?? sup?.pan), Section: text(p.ca?.tdsSection),
        Taxable: isPayment ? money(num(p.paid) + tds) : money(p.taxable ?? p.amount ?? p.total), 'Rate %': num(p.ca?.tdsRate), 'TDS paid': tds });
    }
    if (source(p, '') === 'personal') {
      fundingRows.push({ Date: date, ID: `purchase:${p.id}`, Purpose: 'business', 'Paid from': 'personal', Amount: Math.max(0, money(num(p.paid ?? p.amount) - tds)),
        Reference: `${isPayment ? 'Supplier payment' : 'Purchase'} - ${text(p.invoiceNo)}`, 'Owner account': 'Owner funded supplier payment' });
    }
  }
  for (const po of payouts) {
    if (!upToRange(po, s)) continue;
    const tds = tdsOf(po);
    const billId = text(po.purchaseId ?? po.linkedPurchaseId);
    if (tds > 0 && !(billId && bills.has(billId))) deductions.push({ id: `payout:${po.id}`, date: recordDate(po), party: text(po.vendorName ?? po.supplierName), kind: text(po.ca?.tdsKind) || 'income', section: text(po.ca?.tdsSection), amount: tds });
    if (!inRange(po, s)) continue;
    paymentRows.push({ Date: recordDate(po), ID: text(po.id), Supplier: text(po.vendorName ?? po.supplierName), Type: 'Supplier payout (daily / standard)', Amount: money(po.amount),
      'Paid from': source(po), Mode: text(po.paymentMode ?? po.mode), Reference: text(po.ref ?? po.note), 'CA review': getCashReviewFlag(po.paymentMode ?? po.mode, po.amount) });
    if (source(po) === 'personal') fundingRows.push({ Date: recordDate(po), ID: `payout:${po.id}`, Purpose: 'business', 'Paid from': 'personal', Amount: money(po.amount), Reference: `Supplier payout - ${text(po.vendorName ?? po.supplierName)}`, 'Owner account': 'Owner funded supplier payment' });
  }
  return { purchaseRows, paymentRows, fundingRows, tdsPaidRows, deductions };
}

export function buildStaffPart(payouts: readonly Row[], expenses: readonly Row[], s: PackScope) {
  const staffRows: PackRow[] = [], fundingRows: PackRow[] = [];
  const expenseByPayout = new Map<string, string>();
  for (const e of expenses) {
    const id = text(firstOf(e, 'staffPayoutId', 'staff_payout_id', 'payout_id', 'payoutId'));
    if (id) expenseByPayout.set(id, text(e.id));
  }
  for (const p of payouts) {
    if (!inRange(p, s)) continue;
    const t = lower(p.payout_type);
    const type = t.includes('commission') ? 'Commission' : t.includes('daily') ? 'Daily wage' : t.includes('advance') ? 'Advance' : 'Salary';
    const from = text(p.payment_source ?? p.paymentSource) || 'business';
    const staff = text(p.staff_name ?? p.user_name ?? p.staffName) || 'Staff';
    staffRows.push({ Date: recordDate(p), ID: text(p.id), Staff: staff, Type: type, 'Payroll month': text(p.payroll_month ?? p.month), Gross: money(p.gross_amount ?? p.amount),
      'Advance deducted': money(p.advance_deducted), 'Amount paid': money(p.amount), 'Paid from': from, Mode: text(p.payment_mode ?? p.mode) || 'cash',
      'Linked expense ID': expenseByPayout.get(text(p.id)) ?? '', 'Accounting role': from === 'personal' ? 'Business salary cost paid from owner pocket (owner funding)' : 'Business salary cost',
      'CA review': getCashReviewFlag(p.payment_mode ?? p.mode ?? 'cash', p.amount) });
    if (from === 'personal' && num(p.amount) > 0) {
      fundingRows.push({ Date: recordDate(p), ID: `staff:${p.id}`, Purpose: 'business', 'Paid from': 'personal', Amount: money(p.amount), Reference: `${type} - ${staff} ${text(p.payroll_month ?? p.month)}`.trim(), 'Owner account': 'Owner funded staff pay' });
    }
  }
  return { staffRows, fundingRows, payoutIds: new Set(payouts.map((p) => text(p.id))) };
}

const isCharge = (p: Row) => lower(p.mode).startsWith('charge');
const paidDate = (p: Row) => text(p.paidDate || text(p.paidAt).slice(0, 10));

export function buildLoanPart(loans: readonly Row[], payments: readonly Row[], s: PackScope, includePersonal: boolean) {
  const loanRows: PackRow[] = [], loanPaymentRows: PackRow[] = [], fundingRows: PackRow[] = [];
  const totals = { interest: 0, principal: 0, rent: 0 };
  const paymentIds = new Set<string>();
  for (const loan of loans) {
    if (!isValidRecord(loan) || !matchesCompanyScope(loan.company_id ?? loan.companyId, s.companyId, s.settings)) continue;
    const taken = text(loan.takenDate ?? loan.taken_date).slice(0, 10);
    if (taken && taken > s.to) continue;
    const category = lower(loan.category || 'rent');
    const who = text(loan.payFrom) || 'business';
    let purpose: 'rent' | 'personal' | 'business';
    let basis: string;
    if (category === 'rent') { purpose = 'rent'; basis = `category ${loan.category || 'Rent'}`; }
    else if (category === 'personal loan') { purpose = 'personal'; basis = `category ${loan.category}`; }
    else if (['business loan', 'emi', 'vehicle emi', 'machinery / equipment'].includes(category)) { purpose = 'business'; basis = `category ${loan.category}`; }
    else { purpose = who === 'personal' ? 'personal' : 'business'; basis = `assumed from who repays (${who}) - CA to review`; }
    if (purpose === 'personal' && !includePersonal) continue;
    const takenAmount = num(loan.takenAmount ?? loan.taken_amount ?? loan.amount);
    const repay = Math.max(takenAmount, num(loan.amount));
    const extra = money(repay - takenAmount);
    const own = payments.filter((p) => text(p.loanItemId ?? p.loan_item_id) === text(loan.id));
    const ordinary = own.filter((p) => !isCharge(p) && num(p.amount) > 0);
    const paidSoFar = money(ordinary.filter((p) => paidDate(p) <= s.to).reduce((a, p) => a + num(p.amount), 0));
    const rent = purpose === 'rent';
    loanRows.push({ Lender: text(loan.personName), Title: text(loan.title), Category: text(loan.category || 'Rent'), Kind: rent ? 'rent' : 'loan', Purpose: purpose, 'Purpose basis': basis,
      'Taken date': taken, 'Amount taken': rent ? '' : takenAmount, 'Amount to repay': rent ? '' : repay, 'Extra (interest/charges)': rent ? '' : extra,
      'Extra %': rent || !takenAmount ? '' : money((extra / takenAmount) * 100), 'Paid so far': paidSoFar, 'Balance to repay': rent ? '' : Math.max(0, money(repay - paidSoFar)),
      'Late fees / extra charges added': money(own.filter(isCharge).reduce((a, p) => a + Math.abs(num(p.amount)), 0)), 'Repays from': who });
    for (const p of ordinary) {
      const d = paidDate(p);
      if (!(d >= s.from && d <= s.to)) continue;
      paymentIds.add(text(p.id));
      const amount = num(p.amount);
      const interest = rent ? 0 : money(amount * Math.min(1, Math.max(0, repay ? extra / repay : 0)));
      const principal = money(amount - interest);
      const cost = purpose === 'personal' ? 0 : rent ? amount : interest;
      const from = text(p.pocket) === 'personal' ? 'personal' : 'business';
      loanPaymentRows.push({ Date: d, ID: text(p.id), Lender: text(loan.personName), Kind: rent ? 'rent' : 'loan', Purpose: purpose, 'Amount paid': money(amount),
        'Interest part': interest, 'Principal part': rent ? 0 : principal, 'Business cost (income tax)': money(cost), 'Paid from': from, Mode: text(p.mode),
        'How split': rent ? 'Rent - full amount is the cost' : extra > 0 ? 'Estimated: extra spread evenly over the repay amount - CA may replace with the lender statement' : 'No extra amount on this loan',
        'CA review': getCashReviewFlag(p.mode, amount) });
      if (rent) totals.rent = money(totals.rent + amount);
      else { totals.interest = money(totals.interest + interest); totals.principal = money(totals.principal + principal); }
      if (purpose !== 'personal' && from === 'personal') {
        fundingRows.push({ Date: d, ID: `loan:${p.id}`, Purpose: 'business', 'Paid from': 'personal', Amount: money(amount), Reference: `${rent ? 'Rent' : 'Loan repayment'} - ${text(loan.title)}`, 'Owner account': rent ? 'Owner funded rent' : 'Owner funded business loan repayment' });
      } else if (purpose === 'personal' && from === 'business') {
        fundingRows.push({ Date: d, ID: `loan:${p.id}`, Purpose: 'owner_withdrawal', 'Paid from': 'business', Amount: money(amount), Reference: `Personal loan repaid from business - ${text(loan.title)}`, 'Owner account': 'Owner movement - review entity treatment' });
      }
    }
  }
  return { loanRows, loanPaymentRows, fundingRows, totals, paymentIds };
}

const MIRROR_CATEGORIES = new Set(['Supplier Payout — Standard', 'Supplier Payout — Daily']);

export function buildExpensePart(expenses: readonly Row[], personal: readonly Row[], s: PackScope, staffPayoutIds: Set<string>, loanPaymentIds: Set<string>, includePersonal: boolean) {
  const expenseRows: PackRow[] = [], fundingRows: PackRow[] = [];
  const deductions: DeductionSource[] = [];
  const seen = new Set<string>();
  const rows = [...expenses.map((e) => ({ e, personalRow: false })), ...(includePersonal ? personal.map((e) => ({ e, personalRow: true })) : [])];
  let recorded = 0;
  for (const { e, personalRow } of rows) {
    if (!upToRange(e, s)) continue;
    const key = text(e.ca?.canonicalId || e.id);
    if (seen.has(key)) continue;
    seen.add(key);
    const v = getExpenseCaView(e);
    const notes = text(e.notes);
    const payoutId = text(firstOf(e, 'staffPayoutId', 'staff_payout_id', 'payout_id', 'payoutId'));
    const loanPay = text(e.loanPaymentId ?? /loanPaymentId:([^\s·]+)/.exec(notes)?.[1]);
    let copyOf = '';
    if (payoutId && staffPayoutIds.has(payoutId)) copyOf = 'Staff pay';
    else if (loanPay && loanPaymentIds.has(loanPay)) copyOf = 'Loan payments';
    else if (personalRow && (e.category === 'Supplier Payouts' || notes.includes('supplierPayoutRef:'))) copyOf = 'Supplier payments';
    else if (personalRow && e.category === 'Staff Payouts') copyOf = 'Staff pay';
    const mirror = !!copyOf || !!e.linkedPurchaseId || !!e.supplierPayoutRef || !!e.ca?.linkedPurchaseId || MIRROR_CATEGORIES.has(e.category);
    if (v.tds > 0 && !mirror) deductions.push({ id: `expense:${e.id}`, date: recordDate(e), party: text(e.ca?.supplierName || e.description), kind: v.kind, section: text(e.ca?.tdsSection), amount: v.tds });
    if (!inRange(e, s)) continue;
    if (!mirror) recorded = money(recorded + v.gross);
    expenseRows.push({ Date: recordDate(e), ID: text(e.id), Description: text(e.description || e.category), Purpose: v.purpose, 'Purpose basis': v.purposeAssumed ? 'assumed - not chosen' : 'chosen',
      'Paid from': v.source, Method: text(e.paymentMode ?? e.payment_method), Gross: v.gross, Taxable: v.taxable, GST: v.tax, 'Eligible ITC': v.eligibleTax, 'ITC review': v.review,
      'ITC reason': text(v.ca.itcReason), 'Linked payment': getPaymentLinkLabel(v.ca) || text(e.linkedInvoiceId), 'Linked record ID': text(v.ca.paymentLink?.id), 'Linked record table': text(v.ca.paymentLink?.table),
      'Accounting role': copyOf ? `Copy of a payment in the ${copyOf} sheet - not another expense` : mirror ? 'Payment mirror - not another expense' : 'Expense/movement' });
    if (mirror) continue;
    let account = '';
    if (v.source === 'personal' && v.purpose === 'business') account = 'Owner funded business cost';
    else if (v.purpose === 'reimbursement') account = 'Owner reimbursement';
    else if ((v.source === 'business' && v.purpose === 'personal') || v.purpose.startsWith('owner_')) account = 'Owner movement - review entity treatment';
    if (account) fundingRows.push({ Date: recordDate(e), ID: text(e.id), Purpose: v.purpose, 'Paid from': v.source, Amount: v.gross, Reference: text(e.description || e.category), 'Owner account': account });
  }
  return { expenseRows, fundingRows, deductions, recorded };
}

export function buildStockPart(products: readonly Row[], today: string, to: string) {
  const rows: PackRow[] = [];
  let value = 0, units = 0, missingCost = 0, negative = 0;
  const live = products.filter((p) => !p.isDeleted && !p.deletedAt && !p.archivedAt && !p.isArchived);
  const parents = new Set(live.map((p) => text(p.parent_id)).filter(Boolean));
  const byId = new Map(live.map((p) => [text(p.id), p]));
  for (const p of live) {
    if (parents.has(text(p.id))) continue;
    const qty = num(p.qty);
    if (qty < 0) { negative += 1; continue; }
    if (qty === 0) continue;
    const cost = firstOf(p, 'buyPrice', 'purchase_price', 'buyRate', 'costPrice');
    const hasCost = cost !== undefined && num(cost) > 0;
    const v = hasCost ? money(qty * num(cost)) : 0;
    if (!hasCost) missingCost += 1;
    value = money(value + v);
    units += qty;
    rows.push({ Product: text(p.name), 'Variant of': text(byId.get(text(p.parent_id))?.name), Category: text(p.category), Qty: qty, Unit: text(p.unit),
      'Cost price': hasCost ? num(cost) : '', 'Stock value (at cost)': hasCost ? v : '', 'CA review': hasCost ? '' : 'No cost price saved - value unknown' });
  }
  rows.sort((a, b) => String(a.Product).localeCompare(String(b.Product)));
  const asOfNote = to < today ? `Stock is as on ${today}, not as on ${to}: the app keeps no stock history` : `Stock as on ${today}`;
  return { stockRows: rows, stockTotals: { value, units, missingCost, negative, asOfNote } };
}

export function buildAdvancePart(advances: readonly Row[], s: PackScope) {
  const advanceRows: PackRow[] = [], fundingRows: PackRow[] = [];
  let outstandingTotal = 0;
  for (const a of advances) {
    if (!upToRange(a, s)) continue;
    const given = money(a.amount);
    const outstanding = Math.max(0, money(given - num(a.recovered_amount)));
    if (before(a, s) && outstanding === 0) continue;
    outstandingTotal = money(outstandingTotal + outstanding);
    const from = text(a.payment_source ?? a.paymentSource) || 'business';
    advanceRows.push({ Date: recordDate(a), ID: text(a.id), Staff: text(a.staff_name ?? a.user_name) || 'Staff', 'Advance given': given, 'Recovered so far': money(a.recovered_amount),
      Outstanding: outstanding, Status: text(a.status) || (outstanding > 0 ? 'open' : 'closed'), 'Given from': from, Mode: text(a.payment_mode ?? a.mode), Note: text(a.note ?? a.notes),
      'Accounting role': 'Money lent to staff, owed back - not an expense', 'CA review': getCashReviewFlag(a.payment_mode ?? a.mode, given) });
    if (inRange(a, s) && from === 'personal') fundingRows.push({ Date: recordDate(a), ID: `advance:${a.id}`, Purpose: 'business', 'Paid from': 'personal', Amount: given, Reference: `Staff advance - ${text(a.staff_name ?? a.user_name)}`, 'Owner account': 'Owner funded staff advance' });
  }
  return { advanceRows, fundingRows, outstandingTotal };
}
