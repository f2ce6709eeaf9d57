// What the audit trail viewer shows of each record: its category, risk, cleaned details and the CSV.
// Pure: every rule takes the records and the current time.
import { neutraliseFormula } from '../../core/files/cellSafety';

export type AuditRow = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any
export type AuditCategory = 'billing' | 'inventory' | 'cash' | 'staff' | 'system';
export type CategoryChip = 'all' | 'highRisk' | AuditCategory;
export type TimeChip = 'all' | 'today' | 'yesterday' | '7d' | '30d' | 'custom';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function isIdentifierKey(key: string): boolean {
  const k = key.toLowerCase().replace(/[\s-]+/g, '_');
  return k === 'id' || k.endsWith('_id') || k.includes('uuid');
}

/** The value without identifier keys or UUID values, nested objects likewise; empty results dropped. */
export function scrubIdentifiers(value: unknown): unknown {
  if (typeof value === 'string') return UUID.test(value.trim()) ? undefined : value;
  if (Array.isArray(value)) {
    const out = value.map(scrubIdentifiers).filter((v) => v !== undefined);
    return out.length ? out : undefined;
  }
  if (value && typeof value === 'object') {
    const out: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(value)) {
      if (isIdentifierKey(k)) continue;
      const c = scrubIdentifiers(v);
      if (c !== undefined) out[k] = c;
    }
    return Object.keys(out).length ? out : undefined;
  }
  return value;
}

export const details = (r: AuditRow): AuditRow => (r.details && typeof r.details === 'object' ? r.details : {});
const lowerAction = (r: AuditRow) => String(r.action ?? '').toLowerCase();

export function auditCategory(r: AuditRow): AuditCategory {
  const c = details(r).category;
  if (['billing', 'inventory', 'cash', 'staff', 'system'].includes(c)) return c;
  const a = lowerAction(r);
  if (/^(pos_|invoice_|quotation_|estimate_|report_)/.test(a)) return 'billing';
  if (a.startsWith('product_') || a.includes('stock')) return 'inventory';
  if (/^(expense_|supplier_|purchase_)/.test(a) || a.includes('khata')) return 'cash';
  if (a.startsWith('users_') || a.includes('staff') || a.startsWith('login_') || a.includes('permission') || a.includes('attendance')) return 'staff';
  return 'system';
}

const severity = (r: AuditRow) => String(details(r).severity ?? '').toLowerCase();

/** The high-risk chip: deletes and permission changes, or critical records. */
export function isHighRiskChip(r: AuditRow): boolean {
  const a = lowerAction(r);
  return a.includes('delete') || a.includes('permission') || severity(r) === 'critical';
}

/** The high-risk counter also counts discounts, voids, price changes and warnings. */
export function isHighRiskCount(r: AuditRow): boolean {
  const a = lowerAction(r);
  return isHighRiskChip(r) || a.includes('discount') || a.includes('void') || a.includes('price') || severity(r) === 'warning';
}

export function isPriceStock(r: AuditRow): boolean {
  const raw = String(r.action ?? '');
  const a = raw.toLowerCase();
  return a.includes('price') || a.includes('stock') || raw === 'BULK_VARIANT_STOCK_UPDATE' || a === 'product_update';
}

const CRITICAL = new Set(['users_delete', 'invoice_delete', 'invoice_delete_bulk', 'product_delete', 'product_bulk_delete', 'service_job_delete', 'permission_change', 'supplier_delete', 'ledger_entry_delete']);
const WARNING = new Set(['invoice_bulk_discount', 'product_price_change', 'product_stock_adjust', 'BULK_VARIANT_STOCK_UPDATE', 'users_update', 'settings_update']);

export function detailLevel(r: AuditRow): 'critical' | 'warning' | 'standard' {
  if (CRITICAL.has(String(r.action)) || severity(r) === 'critical') return 'critical';
  if (WARNING.has(String(r.action)) || severity(r) === 'warning') return 'warning';
  return 'standard';
}

export function summaryOf(r: AuditRow): string {
  const s = details(r).human_summary;
  if (s) return String(s);
  const a = String(r.action ?? '').replace(/_/g, ' ').trim();
  return a ? a.replace(/\b\w/g, (c) => c.toUpperCase()) : 'System Activity';
}

export interface Change { field: string; before: unknown; after: unknown }

export function changesOf(r: AuditRow): Change[] {
  const d = details(r).diff;
  if (Array.isArray(d)) return d.filter((c) => c && typeof c === 'object').map((c) => ({ field: String(c.field ?? ''), before: c.before, after: c.after }));
  if (d && typeof d === 'object') return Object.entries(d as Record<string, AuditRow>).map(([field, v]) => ({ field, before: v?.before ?? v?.old, after: v?.after ?? v?.new }));
  return [];
}

export function reasonOf(r: AuditRow): string {
  const d = details(r);
  const m: AuditRow = d.metadata && typeof d.metadata === 'object' ? d.metadata : {};
  const found = [d.reason, m.reason, d.overrideReason, m.override_reason, d.overrideReasonText, d.justification, m.justification, d.remarks, m.remarks]
    .find((v) => v !== undefined && v !== null && String(v).trim() !== '');
  if (found !== undefined) return String(found);
  const c = changesOf(r).find((x) => x.field === 'reason');
  return c?.after ? String(c.after) : '';
}

const SHOWN_KEYS = new Set(['user_name', 'user_role', 'entity_label', 'device', 'severity', 'human_summary', 'diff', 'reason', 'override_reason', 'overrideReason', 'overrideReasonText', 'justification', 'remarks']);

/** The metadata left to show: neither the fields shown elsewhere nor identifiers. */
export function eventDetails(r: AuditRow): Record<string, unknown> {
  const m = details(r).metadata;
  if (!m || typeof m !== 'object') return {};
  const kept = Object.fromEntries(Object.entries(m).filter(([k]) => !SHOWN_KEYS.has(k)));
  return (scrubIdentifiers(kept) as Record<string, unknown>) ?? {};
}

const localYmd = (t: number) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};
export const timeOf = (r: AuditRow) => {
  const t = Date.parse(String(r.created_at ?? ''));
  return Number.isFinite(t) ? t : Number(r.timestamp) || 0;
};

export interface AuditFilters { search: string; category: CategoryChip; time: TimeChip; customDate: string; actor: string }
export const NO_FILTERS: AuditFilters = { search: '', category: 'all', time: 'all', customDate: '', actor: '' };

export function matchesFilters(r: AuditRow, f: AuditFilters, now: number): boolean {
  const d = details(r);
  if (f.search) {
    const q = f.search.toLowerCase();
    const hay = [r.action, d.human_summary, d.entity_label, d.user_name, JSON.stringify(d.metadata ?? {})].map((v) => String(v ?? '').toLowerCase());
    if (!hay.some((h) => h.includes(q))) return false;
  }
  if (f.category === 'highRisk' && !isHighRiskChip(r)) return false;
  if (f.category !== 'all' && f.category !== 'highRisk' && auditCategory(r) !== f.category) return false;
  if (f.actor && String(r.userId ?? r.user_id ?? '') !== f.actor && String(d.user_name ?? '') !== f.actor) return false;
  const t = timeOf(r);
  const midnight = new Date(now);
  midnight.setHours(0, 0, 0, 0);
  const m = midnight.getTime();
  switch (f.time) {
    case 'today': return localYmd(t) === localYmd(now);
    case 'yesterday': return t >= m - 86_400_000 && t < m;
    case '7d': return t >= m - 7 * 86_400_000;
    case '30d': return t >= m - 30 * 86_400_000;
    case 'custom': return !f.customDate || localYmd(t) === f.customDate;
    default: return true;
  }
}

type Say = (key: string, vars?: Record<string, unknown>) => string;
const ENGLISH: Record<string, string> = { justNow: 'Just now', minutes: '{{n}}m ago', hours: '{{n}}h ago', yesterday: 'Yesterday', days: '{{n}}d ago' };
const inEnglish: Say = (key, vars) => ENGLISH[key].replace('{{n}}', String(vars?.n ?? ''));

/** "Just now", minutes, hours, "Yesterday", days, then day and short month; `say` gives the language's words. */
export function relativeTime(t: number, now: number, say: Say = inEnglish, locale = 'en-IN'): string {
  const s = (now - t) / 1000;
  if (s < 60) return say('justNow');
  if (s < 3600) return say('minutes', { n: Math.floor(s / 60) });
  if (s < 86_400) return say('hours', { n: Math.floor(s / 3600) });
  if (s < 2 * 86_400) return say('yesterday');
  if (s < 7 * 86_400) return say('days', { n: Math.floor(s / 86_400) });
  return new Date(t).toLocaleDateString(locale, { day: 'numeric', month: 'short' });
}

export function auditCounters(records: readonly AuditRow[], today: string, istDay: (t: number) => string) {
  return {
    today: records.filter((r) => istDay(timeOf(r)) === today).length,
    highRisk: records.filter(isHighRiskCount).length,
    priceStock: records.filter(isPriceStock).length,
    pending: records.filter((r) => r.synced === 0).length,
    synced: records.filter((r) => r.synced !== 0).length,
  };
}

const q = (v: unknown) => `"${neutraliseFormula(String(v ?? '')).replace(/"/g, '""')}"`;

/** Every value quoted with inner quotes doubled; formula-like text led by an apostrophe. */
export function auditCsvText(records: readonly AuditRow[]): string {
  const head = 'Timestamp,Date,Time,User,Role,Action,Summary,Entity,Device,Severity,Synced,Details';
  const rows = records.map((r) => {
    const d = details(r);
    const t = timeOf(r);
    const iso = t ? new Date(t).toISOString() : '';
    return [r.created_at ?? iso, iso.slice(0, 10), t ? new Date(t).toLocaleTimeString('en-IN') : '', d.user_name || 'Staff', d.user_role || 'staff', r.action,
      d.human_summary || r.action, d.entity_label || r.entity, d.device || 'Unknown', d.severity || 'info', r.synced === 0 ? 'NO' : 'YES',
      JSON.stringify(scrubIdentifiers(d.metadata ?? {}) ?? {})].map(q).join(',');
  });
  return [head, ...rows].join('\n');
}

export const PAGE_SIZE = 40;
