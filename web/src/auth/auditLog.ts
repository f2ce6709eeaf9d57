// The audit writer (local table, pushed by sync) and the audit search against the back end.
import type { SupabaseClient } from '@supabase/supabase-js';
import { generateId } from '../core/utils';
import { saveLocalRecord } from '../sync/localWrite';
import { buildAuditRecord, displayEntityLabel, quoteFilterValue } from './auditRecord';
import { isOwnerRole } from './permissions';
import type { AuditLogFilters, AuditLogRow, AuditOptions, SessionUser } from './types';

export interface AuditWriterDeps {
  user: () => SessionUser | null;
  role: () => string | null;
  storage: () => Storage | null;
  save?: (record: Record<string, unknown>) => Promise<unknown>;
}

function detectDevice(): string {
  if (typeof window === 'undefined') return 'Desktop Web';
  const ua = typeof navigator === 'undefined' ? '' : navigator.userAgent;
  return window.innerWidth < 768 || /android|iphone|ipad|ipod/i.test(ua) ? 'Mobile PWA' : 'Desktop Web';
}

const read = (s: Storage | null, key: string) => {
  try {
    return s?.getItem(key) || null;
  } catch {
    return null;
  }
};

export async function logAuditAction(deps: AuditWriterDeps, action: string, options: AuditOptions = {}): Promise<void> {
  try {
    const user = deps.user();
    if (!user) return;
    const storage = deps.storage();
    const meta = (user.user_metadata ?? {}) as Record<string, unknown>;
    const record = buildAuditRecord(action, options, {
      userId: user.id,
      userName: (typeof meta.full_name === 'string' && meta.full_name) || user.email || '',
      userRole: String(deps.role() ?? user.role ?? ''),
      storeId: user.storeId || user.store_id || read(storage, 'activeStoreId'),
      activeCompanyId: read(storage, 'activeCompanyId'),
      device: detectDevice(),
      now: new Date(),
      newId: generateId,
    });
    // saving queues the upload and asks sync to push now
    await (deps.save ? deps.save(record as unknown as Record<string, unknown>) : saveLocalRecord('audit_logs', record as unknown as Record<string, unknown>));
  } catch (err) {
    console.error('Audit log exception:', err);
  }
}

const escapeLike = (text: string) => text.replace(/[\\%_]/g, (c) => `\\${c}`);

export async function fetchAuditLogs(
  client: SupabaseClient,
  user: SessionUser | null,
  role: string | null,
  storage: Storage | null,
  page = 0,
  limit = 50,
  filters: AuditLogFilters = {},
): Promise<{ data: AuditLogRow[]; count: number }> {
  try {
    const store = user?.storeId || user?.store_id || (isOwnerRole(role ?? user?.role) ? read(storage, 'activeStoreId') : null);
    if (!store) return { data: [], count: 0 };
    let q = client
      .from('audit_logs')
      .select('*, profiles!audit_logs_user_id_fkey(full_name, role)', { count: 'exact' })
      .eq('store_id', store);
    if (filters.action && filters.action !== 'all') q = q.eq('action', filters.action);
    if (filters.userId) q = q.eq('user_id', filters.userId);
    if (filters.entityId) q = q.eq('entity_id', filters.entityId);
    if (filters.search && filters.search.trim()) {
      // the label lives in details; the whole text goes as one quoted value
      const v = quoteFilterValue(`*${escapeLike(filters.search.trim())}*`);
      q = q.or(`details->>entity_label.ilike.${v},action.ilike.${v}`);
    }
    const from = page * limit;
    const { data, error, count } = await q.order('created_at', { ascending: false }).range(from, from + limit - 1);
    if (error) throw error;
    // eslint-disable-next-line @typescript-eslint/no-explicit-any -- rows of the audit table as the API answers them
    const rows = (data ?? []).map((row: Record<string, any>) => {
      // eslint-disable-next-line @typescript-eslint/no-explicit-any
      const details = (row.details ?? {}) as Record<string, any>;
      const prof = row.profiles as { full_name?: string; role?: string } | null;
      return {
        ...row,
        user_name: prof?.full_name || details.user_name || 'Unknown',
        user_role: prof?.role || details.user_role || 'unknown',
        entity_label: displayEntityLabel(details, row.entity),
        metadata: details.metadata || {},
      } as AuditLogRow;
    });
    return { data: rows, count: count ?? rows.length };
  } catch (err) {
    console.warn('[Audit] fetch failed:', err);
    return { data: [], count: 0 };
  }
}
