// Which companies of a store a signed-in person may use. Pure.
//
// The assignment is read only from the user record's own fields, which the sign-in layer fills
// from the profile row the back end controls; the user-editable sign-up metadata is never asked.
import { getCompanies, isDefaultCompanyId, type CompanyProfile } from './companies';

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- store settings are free-form JSON
type Settings = Record<string, any> | null | undefined;

export interface CompanyAccessUser {
  role?: unknown;
  allowedCompanies?: unknown;
  allowed_companies?: unknown;
}

/** No assignment at all: such a person may use the main company only. */
export const NO_ASSIGNMENT = Object.freeze({ kind: 'none' as const });
export type CompanyRestriction = null | typeof NO_ASSIGNMENT | string[];

const EVERY = new Set(['all', 'both', '*']);

function assignmentOf(user: CompanyAccessUser | null | undefined): unknown {
  if (!user) return undefined;
  return user.allowedCompanies ?? user.allowed_companies;
}

function listOf(raw: unknown): string[] | 'every' | null {
  if (raw === undefined || raw === null) return null;
  let items: unknown[];
  if (Array.isArray(raw)) items = raw;
  else if (typeof raw === 'string') {
    const textValue = raw.trim();
    if (EVERY.has(textValue.toLowerCase())) return 'every';
    if (textValue.startsWith('[') && textValue.endsWith(']')) {
      try {
        const parsed: unknown = JSON.parse(textValue);
        items = Array.isArray(parsed) ? parsed : [textValue];
      } catch {
        items = [textValue];
      }
    } else items = textValue.split(',');
  } else return null;
  const ids = items.map((v) => (v === null || v === undefined ? '' : String(v).trim())).filter((v) => v !== '');
  if (ids.some((id) => EVERY.has(id.toLowerCase()))) return 'every';
  return ids;
}

/** null: every company; NO_ASSIGNMENT: none given; else the assigned ids. */
export function getStaffCompanyRestriction(user: CompanyAccessUser | null | undefined): CompanyRestriction {
  const role = typeof user?.role === 'string' ? user.role.trim().toLowerCase() : '';
  if (role === 'owner' || role === 'admin') return null;
  const list = listOf(assignmentOf(user));
  if (list === 'every') return null;
  if (!list || list.length === 0) return NO_ASSIGNMENT;
  return list;
}

function mainAssigned(ids: string[], settings: Settings): boolean {
  return ids.some((id) => id === 'default' || isDefaultCompanyId(id, settings));
}

export function canAccessCompany(user: CompanyAccessUser | null | undefined, companyId: unknown, settings: Settings): boolean {
  const restriction = getStaffCompanyRestriction(user);
  if (restriction === null) return true;
  const isMain = isDefaultCompanyId(companyId, settings);
  if (restriction === NO_ASSIGNMENT) return isMain;
  const ids = restriction as string[];
  if (isMain) return mainAssigned(ids, settings);
  return ids.includes(String(companyId));
}

export function getAccessibleCompanies(user: CompanyAccessUser | null | undefined, settings: Settings): CompanyProfile[] {
  const companies = getCompanies(settings);
  const restriction = getStaffCompanyRestriction(user);
  if (restriction === null) return companies;
  const isMain = (c: CompanyProfile) => isDefaultCompanyId(c.id, settings);
  if (restriction === NO_ASSIGNMENT) return companies.filter(isMain);
  const ids = restriction as string[];
  const withMain = mainAssigned(ids, settings);
  return companies.filter((c) => (isMain(c) ? withMain : ids.includes(String(c.id))));
}

/** The same company, counting two spellings of the main company as one. */
export function sameCompany(a: unknown, b: unknown, settings: Settings): boolean {
  if (String(a) === String(b)) return true;
  return isDefaultCompanyId(a, settings) && isDefaultCompanyId(b, settings);
}
