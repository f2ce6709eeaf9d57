// The tax desk's rules: GST set-off by head, TDS quarters and deadlines, the challan record, the
// Form 140 file and the TDS report sheet. Pure.
import { neutraliseFormula } from '../../core/files/cellSafety';
import { getDateInIST } from '../../core/utils/dates';
import type { InputTaxCreditSummary, OutwardGstSummary } from '../gstSummary';
import { num, roundMoney } from '../money';
import { text, type Row } from '../records';

type Head = 'igst' | 'cgst' | 'sgst';
const HEADS: Head[] = ['igst', 'cgst', 'sgst'];
const r0 = (v: number) => Math.round(v);

export interface GstSetOff { igst: number; cgst: number; sgst: number; total: number; creditCarried: Record<Head, number>; utilisation: Array<{ From: string; To: string; Amount: number }>; reviewed: boolean }

/** IGST credit goes first (to IGST, then CGST and SGST in the chosen order); CGST and SGST credit never cross. */
export function computeGstSetOff(outward: Pick<OutwardGstSummary, Head>, credit: Pick<InputTaxCreditSummary, Head>, review?: Row | null): GstSetOff {
  const s: Row = review?.snapshot ?? review ?? {};
  const liability = Object.fromEntries(HEADS.map((h) => [h, Math.max(0, r0(num(outward[h])))])) as Record<Head, number>;
  const left = Object.fromEntries(HEADS.map((h) => [h, Math.max(0, r0(num(credit[h]) + num(s[`opening_${h}`]) + num(s[`reclaim_${h}`]) - num(s[`reversal_${h}`])))])) as Record<Head, number>;
  const utilisation: GstSetOff['utilisation'] = [];
  const spend = (from: Head, to: Head) => {
    const amount = Math.min(left[from], liability[to]);
    if (amount > 0) {
      left[from] -= amount;
      liability[to] -= amount;
      utilisation.push({ From: from.toUpperCase(), To: to.toUpperCase(), Amount: amount });
    }
  };
  spend('igst', 'igst');
  for (const h of s.igstPriority === 'sgst' ? (['sgst', 'cgst'] as const) : (['cgst', 'sgst'] as const)) spend('igst', h);
  spend('cgst', 'cgst');
  spend('cgst', 'igst');
  spend('sgst', 'sgst');
  spend('sgst', 'igst');
  const cash = Object.fromEntries(HEADS.map((h) => [h, Math.max(0, r0(liability[h] + num(s[`rcm_${h}`]) - num(s[`cash_${h}`])))])) as Record<Head, number>;
  return { ...cash, total: r0(cash.igst + cash.cgst + cash.sgst), creditCarried: left, utilisation, reviewed: s.reviewed === true };
}

export interface Quarter { quarter: 'Q1' | 'Q2' | 'Q3' | 'Q4'; financialYear: string; months: string[] }

/** The financial-year quarter of a YYYY-MM month. */
export function quarterOf(month: string): Quarter {
  const y = Number(month.slice(0, 4));
  const m = Number(month.slice(5, 7));
  const fy = (start: number) => `${start}-${String((start + 1) % 100).padStart(2, '0')}`;
  const months = (ms: number[], yr: number) => ms.map((k) => `${yr}-${String(k).padStart(2, '0')}`);
  if (m >= 4 && m <= 6) return { quarter: 'Q1', financialYear: fy(y), months: months([4, 5, 6], y) };
  if (m >= 7 && m <= 9) return { quarter: 'Q2', financialYear: fy(y), months: months([7, 8, 9], y) };
  if (m >= 10) return { quarter: 'Q3', financialYear: fy(y), months: months([10, 11, 12], y) };
  return { quarter: 'Q4', financialYear: fy(y - 1), months: months([1, 2, 3], y) };
}

/** Deposit deadline of a deduction made on `ymd`: the 7th of the next month, or 30 April for March. */
export function tdsDeadline(ymd: string): string {
  const y = Number(ymd.slice(0, 4));
  const m = Number(ymd.slice(5, 7));
  if (m === 3) return `${y}-04-30`;
  return m === 12 ? `${y + 1}-01-07` : `${y}-${String(m + 1).padStart(2, '0')}-07`;
}

/** Late once the deadline's last second (IST) has passed. */
export function isLateDeduction(ymd: string, now: Date): boolean {
  const end = Date.parse(`${tdsDeadline(ymd)}T23:59:59+05:30`);
  return now.getTime() > end;
}

export const purchaseDay = (p: Row) => getDateInIST((p.date ?? p.createdAt) as string);

export function quarterDeductions(purchases: readonly Row[], q: Quarter): Row[] {
  return purchases.filter((p) => num(p.tdsAmount) > 0 && q.months.includes(purchaseDay(p).slice(0, 7)));
}

export function quarterChallans(challans: readonly Row[], q: Quarter): Row[] {
  return challans.filter((c) => !c.voided && c.quarter === q.quarter && c.financial_year === q.financialYear);
}

export function tdsTotals(deductions: readonly Row[], challans: readonly Row[], now: Date) {
  const deducted = roundMoney(deductions.reduce((s, p) => s + num(p.tdsAmount), 0));
  const deposited = roundMoney(challans.reduce((s, c) => s + num(c.tax_amount), 0));
  const late = deductions.filter((p) => p.tdsStatus !== 'deposited' && isLateDeduction(purchaseDay(p), now)).length;
  return { deducted, deposited, pending: roundMoney(Math.max(0, deducted - deposited)), late };
}

export const SECTION_CODES = ['Sec 393 (Contractors)', 'Sec 393 (Professional)', 'Sec 393 (Purchase of Goods)', 'Sec 393 (Commission/Brokerage)'] as const;

export interface ChallanForm { bsr: string; serial: string; depositDate: string; section: string; interest: string; fees: string; selected: string[] }

export const digitsOnly = (v: string, max: number) => v.replace(/\D/g, '').slice(0, max);

/** The first thing wrong with the form, or ''. */
export function challanProblem(f: ChallanForm): string {
  if (!/^\d{7}$/.test(f.bsr)) return 'BSR Code must be exactly 7 digits';
  if (!/^\d{5}$/.test(f.serial)) return 'Challan Serial Number must be exactly 5 digits';
  if (!f.selected.length) return 'Please select at least one TDS deduction to link';
  return '';
}

export function buildChallanRecord(f: ChallanForm, picked: readonly Row[], q: Quarter, scope: { storeId: string | null; companyId: string | null }, id: string): Row {
  const tax = roundMoney(picked.reduce((s, p) => s + num(p.tdsAmount), 0));
  const interest = roundMoney(Math.max(0, num(f.interest)));
  const fees = roundMoney(Math.max(0, num(f.fees)));
  return {
    id, storeId: scope.storeId, companyId: scope.companyId || 'default', bsr_code: f.bsr, challan_no: f.serial, deposit_date: f.depositDate, date: f.depositDate,
    amount: tax, tax_amount: tax, interest_amount: interest, fees_amount: fees, total_amount: roundMoney(tax + interest + fees), section_code: f.section, section: f.section,
    quarter: q.quarter, financial_year: q.financialYear, allocations: picked.map((p) => ({ eventId: `purchase:${p.id}`, amount: num(p.tdsAmount) })), synced: 0,
  };
}

export interface Seller { storeTan?: string; tan?: string; storePan?: string; pan?: string; storeName?: string; name?: string; gstin?: string; address?: string; state?: string }

/** Form 140: each challan with its own interest and fees, so the total is tax + interest + fees. */
export function buildForm140(seller: Seller, q: Quarter, challans: readonly Row[], purchases: readonly Row[], suppliers: readonly Row[]) {
  const supplierPan = (p: Row) => text(suppliers.find((s) => text(s.id) === text(p.supplierId))?.pan);
  return {
    form: 'Form 140', financialYear: q.financialYear, quarter: q.quarter, exporter: 'Kestrova Compliance Engine',
    deductor: { tan: text(seller.storeTan ?? seller.tan), pan: text(seller.storePan ?? seller.pan), name: text(seller.storeName || seller.name), gstin: text(seller.gstin) || 'N/A',
      address: `${text(seller.address)} ${text(seller.state)}`.trim() },
    challans: challans.map((c) => {
      const tax = num(c.tax_amount), interest = num(c.interest_amount), fees = num(c.fees_amount);
      return {
        bsrCode: text(c.bsr_code), depositDate: text(c.deposit_date ?? c.date), challanNo: text(c.challan_no), taxAmount: tax, interestAmount: interest, feesAmount: fees,
        totalAmount: roundMoney(tax + interest + fees), section: text(c.section_code ?? c.section) || 'Sec 393',
        deductees: purchases.filter((p) => text(p.tdsChallanId) === text(c.id)).map((p) => ({
          name: text(p.supplierName ?? p.vendor), pan: text(p.pan) || supplierPan(p) || 'PANNOTAVBL', paymentDate: purchaseDay(p), transactionAmount: num(p.taxable ?? p.amount),
          tdsRate: num(p.tdsRate), tdsAmount: num(p.tdsAmount), dateOfDeduction: purchaseDay(p),
        })),
      };
    }),
  };
}

const esc = (v: unknown) => neutraliseFormula(String(v ?? '')).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const ddmmyyyy = (ymd: string) => (ymd ? `${ymd.slice(8, 10)}-${ymd.slice(5, 7)}-${ymd.slice(0, 4)}` : '');

/** The TDS report as an office spreadsheet's HTML: every text escaped and formula-like text made text. */
export function buildTdsReportXls(seller: Seller, q: Quarter, deductions: readonly Row[], suppliers: readonly Row[]): string {
  const pan = (p: Row) => text(p.pan) || text(suppliers.find((s) => text(s.id) === text(p.supplierId))?.pan) || 'N/A';
  const rows = deductions.map((p) => `<tr><td>${esc(ddmmyyyy(purchaseDay(p)))}</td><td>${esc(text(p.supplierName ?? p.vendor) || 'General Payment')}</td><td>${esc(pan(p))}</td>`
    + `<td>${esc(text(p.tdsSection) || 'Sec 393')}</td><td>${num(p.taxable ?? p.amount)}</td><td>${num(p.tdsRate)}</td><td>${num(p.tdsAmount)}</td>`
    + `<td>${esc(text(p.tdsStatus) || 'pending')}</td><td>${esc(text(p.tdsChallanId) || '-')}</td></tr>`).join('');
  const head = ['Date', 'Supplier', 'PAN', 'Section', 'Taxable Amt (₹)', 'TDS Rate (%)', 'TDS Deducted (₹)', 'Status', 'Challan ID'].map((h) => `<th>${esc(h)}</th>`).join('');
  return `<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel" xmlns="http://www.w3.org/TR/REC-html40">`
    + `<head><meta charset="UTF-8"><style>table{border-collapse:collapse}td,th{border:1px solid #999;padding:8px}th{background:#eee;font-weight:bold}</style></head><body>`
    + `<h2>${esc(`TDS Deductions Report - ${q.quarter} (FY ${q.financialYear})`)}</h2><p>${esc(`TAN: ${text(seller.storeTan ?? seller.tan) || 'N/A'} | PAN: ${text(seller.storePan ?? seller.pan) || 'N/A'}`)}</p>`
    + `<table><thead><tr>${head}</tr></thead><tbody>${rows}</tbody></table></body></html>`;
}
