// Which companies an employee of a multi-company store works for, as the editor offers it: all of
// them (the salary split equally) or one, and when a change of company is a mid-month transfer. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { roundRupee } from './payroll';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const shared = (c: string) => !c || ['both', 'all', '*'].includes(c.toLowerCase());

export type CompanyChoice = { mode: 'all' } | { mode: 'one'; companyId: string };

/** How a stored member opens in the editor; a new one starts on all companies. */
export function editorCompanyChoice(member: Row): CompanyChoice {
  const assigned = Array.isArray(member.assigned_companies) ? member.assigned_companies : [];
  const company = text(member.company_id);
  if (shared(company) || assigned.length > 1) return { mode: 'all' };
  return { mode: 'one', companyId: company };
}

/** The stored company fields of a choice. */
export function memberCompanyFields(choice: CompanyChoice, companies: Row[]): { company_id: string; assigned_companies: string[] } {
  if (companies.length <= 1) return { company_id: 'default', assigned_companies: ['default'] };
  if (choice.mode === 'all') return { company_id: 'both', assigned_companies: companies.map((c) => text(c.id)) };
  const id = companies.some((c) => text(c.id) === choice.companyId) ? choice.companyId : text(companies[0].id);
  return { company_id: id, assigned_companies: [id] };
}

/** The per-company share of a monthly salary split over every company. */
export const splitSalaryShare = (salary: number, companies: number) => (companies > 0 ? roundRupee(salary / companies) : salary);

/** Moving an edited member from one specific company to another. */
export function isCompanyTransfer(before: Row, choice: CompanyChoice): boolean {
  const was = editorCompanyChoice(before);
  return !!before.id && was.mode === 'one' && choice.mode === 'one' && !!was.companyId && was.companyId !== choice.companyId;
}
