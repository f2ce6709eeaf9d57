// Tax withheld on a purchase bill: the section's rate (its no-PAN rate when the supplier has no
// valid PAN), the amount on the taxable value, and how near the supplier is to a section's yearly
// limit in the bill's financial year. Pure.
import { roundMoney } from '../sales/money';
import { PAN_RE } from './supplierProfile';
import { isPaymentRow } from './supplierBalance';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export interface TdsSection { section: string; rate: number; noPanRate?: number | null; note?: string; yearlyLimit?: number | null }

export const BUILT_IN_TDS_SECTIONS: TdsSection[] = [
  { section: 'Sec 393 (Purchase of Goods)', rate: 0.1, noPanRate: 20 },
  { section: 'Sec 393 (Contractors)', rate: 1, noPanRate: 20 },
  { section: 'Sec 393 (Professional)', rate: 10, noPanRate: 20 },
  { section: 'Sec 393 (Commission/Brokerage)', rate: 5, noPanRate: 20 },
];

export function tdsSections(settings: Obj): TdsSection[] {
  const own = Array.isArray(settings.tdsSections) ? (settings.tdsSections as TdsSection[]).filter((s) => text(s?.section)) : [];
  return own.length ? own : BUILT_IN_TDS_SECTIONS;
}

export const validPan = (pan: unknown) => PAN_RE.test(text(pan).toUpperCase());

/** The section a tick picks: the company's default, else the first. */
export const defaultSection = (settings: Obj, sections: readonly TdsSection[]) => sections.find((s) => s.section === text(settings.defaultTdsSection)) ?? sections[0];

/** The rate of a section for a supplier, unless one was typed by hand. */
export function sectionRate(section: TdsSection, pan: unknown): number {
  if (validPan(pan) || section.noPanRate === undefined || section.noPanRate === null) return num(section.rate);
  return num(section.noPanRate);
}

export function tdsAmounts(taxable: number, grand: number, rate: number): { tds: number; net: number } {
  const tds = roundMoney((num(taxable) * num(rate)) / 100);
  return { tds, net: roundMoney(num(grand) - tds) };
}

/** The financial year (1 April to 31 March) a day falls in, as its first and last day. */
export function financialYear(day: string): { from: string; to: string } {
  const [y, m] = day.slice(0, 10).split('-').map(Number);
  const start = m >= 4 ? y : y - 1;
  return { from: `${start}-04-01`, to: `${start + 1}-03-31` };
}

/** 'reached' or 'near' (90%) a section's yearly limit with this bill, with the year's total; null without a limit or below. */
export function yearlyLimitHint(a: { bill: Obj; taxable: number; section: TdsSection; bills: readonly Obj[] }): { level: 'reached' | 'near'; total: number; limit: number } | null {
  const limit = num(a.section.yearlyLimit);
  if (!(limit > 0)) return null;
  const { from, to } = financialYear(text(a.bill.date));
  const sameSupplier = (b: Obj) => (text(a.bill.supplierId) && text(b.supplierId) === text(a.bill.supplierId)) || text(b.supplierName).toLowerCase() === text(a.bill.supplierName).toLowerCase();
  const others = a.bills.filter((b) => !isPaymentRow(b) && b.id !== a.bill.id && sameSupplier(b) && text(b.date).slice(0, 10) >= from && text(b.date).slice(0, 10) <= to);
  const total = roundMoney(others.reduce((s, b) => s + num(b.taxable ?? b.amount ?? b.total), 0) + num(a.taxable));
  if (total >= limit) return { level: 'reached', total, limit };
  if (total >= 0.9 * limit) return { level: 'near', total, limit };
  return null;
}
