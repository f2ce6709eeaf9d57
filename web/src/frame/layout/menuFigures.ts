// The figures under the phone's menu screen. Pure.
import { canAccessCompany } from '../../stores/companyAccess';
import { matchesCompanyScope } from '../../stores/companies';

type Row = Record<string, unknown>;

export interface MenuFigureInput {
  invoices: readonly Row[];
  users: readonly Row[];
  storeId: string | null;
  companyId: string;
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the store settings document
  settings: Record<string, any> | null;
  lastBackup: number | null;
  now: Date;
}

const isQuotation = (r: Row) => [r.category, r.type, r.billingMode].some((v) => v === 'quotation' || v === 'quote');

function sameLocalDay(value: unknown, now: Date): boolean {
  if (typeof value !== 'string' && typeof value !== 'number') return false;
  // a bare date is a calendar day already; a time is read on this device's clock
  if (typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value)) {
    const [y, m, d] = value.split('-').map(Number);
    return y === now.getFullYear() && m === now.getMonth() + 1 && d === now.getDate();
  }
  const at = new Date(value);
  return !Number.isNaN(at.getTime()) && at.toDateString() === now.toDateString();
}

export function menuFigures(i: MenuFigureInput) {
  const storeOf = (r: Row) => (r.storeId ?? r.store_id ?? null) as string | null;
  const sameStore = (r: Row) => !i.storeId || !storeOf(r) || storeOf(r) === i.storeId;
  const invoicesToday = i.invoices.filter(
    (r) => !isQuotation(r) && sameStore(r) && matchesCompanyScope(r.companyId ?? r.company_id, i.companyId, i.settings, i.storeId) && sameLocalDay(r.date, i.now),
  ).length;
  const activeStaff = i.users.filter(
    (u) => u.role === 'staff' && u.active !== false && u.status !== 'inactive' && sameStore(u) && canAccessCompany(u, i.companyId, i.settings),
  ).length;
  const backupAgeMinutes = i.lastBackup ? Math.max(0, Math.floor((i.now.getTime() - i.lastBackup) / 60_000)) : null;
  const backupDate = i.lastBackup ? new Date(i.lastBackup).toLocaleDateString('en-IN', { day: 'numeric', month: 'short' }) : '';
  return { invoicesToday, activeStaff, backupAgeMinutes, backupDate };
}
