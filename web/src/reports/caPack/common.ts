// Shared rules of the accountant's pack: which records count, and how dates and money are read.
import { toReportYmd } from '../../core/utils';
import { matchesCompanyScope } from '../../stores/companies';
import { num, roundMoney } from '../money';
import { lower, text, type Row } from '../records';

export type PackRow = Record<string, string | number>;

export interface PackScope { companyId: unknown; settings?: Row; from: string; to: string }

export function isValidRecord(r: Row): boolean {
  if (r.voided || r.isDeleted || r.deletedAt) return false;
  return !['cancelled', 'canceled', 'draft', 'void'].includes(lower(r.status ?? r.documentStatus));
}

export const recordDate = (r: Row) => toReportYmd(r.date ?? r.expense_date ?? r.deposit_date);

export function upToRange(r: Row, s: PackScope): boolean {
  if (!isValidRecord(r) || !matchesCompanyScope(r.companyId ?? r.company_id, s.companyId, s.settings)) return false;
  const d = recordDate(r);
  return !!d && d <= s.to;
}

export const inRange = (r: Row, s: PackScope) => upToRange(r, s) && recordDate(r) >= s.from;
export const before = (r: Row, s: PackScope) => upToRange(r, s) && recordDate(r) < s.from;

export function getCashReviewFlag(mode: unknown, amount: unknown): string {
  return lower(mode) === 'cash' && num(amount) > 10000 ? 'Cash above INR 10,000 - CA to review' : '';
}

export const money = roundMoney;
export const str = text;
