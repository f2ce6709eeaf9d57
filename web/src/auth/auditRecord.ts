// Turning an action and its options into an audit record: summary, category, severity, company.
// Pure; the writer in auditLog.ts stores it.
import type { AuditOptions } from './types';

const STORE_WIDE = new Set([
  'login_success', 'login_failure', 'logout', 'store_create', 'store_update', 'store_delete', 'store_reset', 'factory_reset',
  'reset_data', 'backup_export', 'backup_restore', 'backup_created', 'backup_download', 'users_create', 'create_staff',
  'users_update', 'users_delete',
]);

export function isStoreWideAction(action: string): boolean {
  return STORE_WIDE.has(action) || /^(login_|backup_|store_)/.test(action) || action.includes('reset');
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
export const isUuid = (v: unknown): v is string => typeof v === 'string' && UUID.test(v);

function labelOf(o: AuditOptions): string {
  const m = (o.metadata ?? {}) as Record<string, unknown>;
  for (const v of [o.entityLabel, m.name, m.invoiceNo, m.customer]) {
    if (typeof v === 'string' && v.trim()) return v.trim();
    if (typeof v === 'number') return String(v);
  }
  return '';
}

const titleCase = (action: string) =>
  action
    .split('_')
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');

export function auditSummary(action: string, o: AuditOptions = {}): string {
  const L = labelOf(o);
  const m = (o.metadata ?? {}) as Record<string, unknown>;
  const opt = (pre: string) => (L ? `${pre}${L}` : '');
  const paren = L ? ` (${L})` : '';
  const q = (fallback = '') => `"${L || fallback}"`;
  const reason = typeof m.reason === 'string' && m.reason ? `. Reason: ${m.reason}` : '';
  const join = (...parts: string[]) => parts.join(' ').trim();
  switch (action) {
    case 'pos_checkout': return `POS checkout completed${opt(' for ')}`;
    case 'pos_hold_order': return `Order placed on hold${opt(' for ')}`;
    case 'pos_recall_order': return `Held order recalled${paren}`;
    case 'pos_delete_held_order': return 'Held order deleted';
    case 'invoice_create': return join('Created invoice', L);
    case 'invoice_edit': return join('Edited invoice', L);
    case 'invoice_share': return join('Shared invoice', L);
    case 'invoice_delete':
    case 'invoice_delete_bulk': return join('Deleted invoice', L);
    case 'invoice_bulk_discount': return `Applied discount${opt(' for ')}`;
    case 'quotation_create': return join('Created quotation', L);
    case 'quotation_update': return join('Updated quotation', L);
    case 'quotation_convert':
    case 'estimate_convert': return join('Converted quotation', L, 'to invoice').replace(/\s+/g, ' ');
    case 'quotation_delete':
    case 'estimate_delete': return join('Deleted quotation', L);
    case 'quotation_delete_bulk': return `Bulk deleted quotations (${L})`;
    case 'purchase_invoice_create': return `Created purchase bill${paren}`;
    case 'purchase_invoice_update': return `Updated purchase bill${paren}`;
    case 'purchase_invoice_delete': return `Deleted purchase bill${paren}`;
    case 'purchase_stock_applied': return `Applied stock to inventory from purchase bill${paren}`;
    case 'supplier_payout_daily': return `Recorded Daily Supplier payout${L ? ` to "${L}"` : ''}`;
    case 'supplier_payout_standard': return `Recorded Standard Supplier payout${L ? ` to "${L}"` : ''}`;
    case 'supplier_payout_delete': return `Deleted supplier payout record${L ? ` for "${L}"` : ''}`;
    case 'staff_commission_payout': return `Recorded staff commission payout${L ? ` for "${L}"` : ''}`;
    case 'report_export': return `Exported business report${paren}`;
    case 'product_create': return `Added new product ${q('Product')}`;
    case 'product_update': return `Updated product ${q('Product')}`;
    case 'product_price_change': return `Changed price for ${q('Product')}`;
    case 'product_stock_adjust': return `Adjusted stock for ${q('Product')}`;
    case 'product_delete':
    case 'product_bulk_delete': return `Deleted product ${q('Product')}`;
    case 'supplier_create': return `Added supplier ${q()}`;
    case 'supplier_delete': return `Deleted supplier ${q()}`;
    case 'purchase_create': return `Created purchase record${opt(' from ')}`;
    case 'purchase_payment':
    case 'supplier_payment': return `Recorded payment to supplier${paren}`;
    case 'expense_create': return `Recorded new expense${paren}`;
    case 'expense_delete': return 'Deleted expense record';
    case 'customer_create': return `Added new customer ${q()}`;
    case 'customer_delete': return `Deleted customer ${q()}`;
    case 'users_create':
    case 'create_staff': return `Created staff account ${q()}`;
    case 'users_update': return `Updated staff account ${q()}`;
    case 'users_delete': return `Deleted staff account ${q()}`;
    case 'login_success': return 'User logged in';
    case 'logout': return 'User logged out';
    case 'settings_update': return 'Updated system settings';
    case 'signature_skipped': return `Skipped customer signature${opt(' on ')}${reason}`;
    case 'signature_in_shop': return `Customer signed on this phone${opt(' for ')}${reason}`;
    case 'signature_phone': return `Customer signed on their phone${opt(' for ')}`;
    case 'attendance_staff_submit':
      return `Staff submitted attendance${opt(' — ')}${typeof m.time === 'string' && m.time ? ` — ${m.time}` : ''}`;
    default: return titleCase(action);
  }
}

export function auditCategory(action: string): string {
  if (/^(pos_|invoice_|quotation_|estimate_|report_|signature_)/.test(action)) return 'billing';
  if (action.startsWith('product_') || action.includes('stock') || action === 'BULK_VARIANT_STOCK_UPDATE' || action === 'purchase_stock_applied') return 'inventory';
  if (/^(expense_|supplier_|purchase_)/.test(action) || action.includes('khata') || action.includes('payment')) return 'cash';
  if (action.startsWith('users_') || action.includes('staff') || action.startsWith('login_') || action === 'logout' || action.includes('permission')) return 'staff';
  return 'system';
}

export function auditSeverity(action: string): string {
  if (/delete|permission|void/.test(action)) return 'critical';
  if (/discount|price|stock|update/.test(action) || action === 'pos_hold_order') return 'warning';
  return 'info';
}

export interface AuditContext {
  userId: string;
  userName: string;
  userRole: string;
  storeId: string | null;
  activeCompanyId: string | null;
  device: string;
  now: Date;
  newId: () => string;
}

export interface AuditLogRecord {
  id: string;
  userId: string;
  store_id: string | null;
  storeId: string | null;
  company_id: string | null;
  companyId: string | null;
  action: string;
  entity: string | null;
  entityId: string | null;
  details: Record<string, unknown>;
  created_at: string;
  timestamp: number;
  synced: 0;
}

export function buildAuditRecord(action: string, options: AuditOptions, ctx: AuditContext): AuditLogRecord {
  const o = options ?? {};
  const given = o.companyId ?? o.company_id;
  const company = typeof given === 'string' && given ? given : isStoreWideAction(action) ? null : ctx.activeCompanyId || 'default';
  const at = o.eventAt !== undefined ? new Date(o.eventAt as string | number | Date) : null;
  const when = at && !Number.isNaN(at.getTime()) ? at : ctx.now;
  const entityId = isUuid(o.entityId) ? o.entityId : null;
  const details: Record<string, unknown> = {
    user_name: ctx.userName,
    user_role: ctx.userRole,
    entity_label: o.entityLabel ?? null,
    entity_reference: o.entityId !== undefined && !entityId ? o.entityId : null,
    metadata: o.metadata ?? null,
    device: o.device ?? ctx.device,
    human_summary: o.human_summary ?? auditSummary(action, o),
    category: o.category ?? auditCategory(action),
    severity: o.severity ?? auditSeverity(action),
    ...o,
  };
  return {
    id: typeof o.id === 'string' && o.id ? o.id : ctx.newId(),
    userId: ctx.userId,
    store_id: ctx.storeId,
    storeId: ctx.storeId,
    company_id: company,
    companyId: company,
    action,
    entity: o.entity ?? null,
    entityId,
    details,
    created_at: when.toISOString(),
    timestamp: when.getTime(),
    synced: 0,
  };
}

/** A label to show for a row read back: the stored label, else the entity's kind, never "". */
export function displayEntityLabel(details: Record<string, unknown> | null | undefined, entity: string | null | undefined): string | null {
  const label = details?.entity_label;
  if (typeof label === 'string' && label.trim()) return label;
  return entity && entity.trim() ? entity : null;
}

/** Quotes a search text as one value of the REST filter language, so it cannot add conditions. */
export function quoteFilterValue(text: string): string {
  return `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
}
