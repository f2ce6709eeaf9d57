// What a change message from another device may do to this device's data: which table an event
// writes, which events only the owner's computer may send, which tables a generic delete may touch,
// and the newer-only comparison. Pure: the receiver applies the decisions.
/* eslint-disable @typescript-eslint/no-explicit-any -- records arrive as free-form JSON */

export type Row = Record<string, any>;

/** Events that count only when the hub itself sent them (the owner's computer). */
export const OWNER_ONLY_EVENTS: ReadonlySet<string> = new Set([
  'permissions_changed', 'access_revoked', 'staff_saved', 'staff_updated', 'staff_deleted',
  'full_resync_data', 'commission_rule_saved', 'commission_rules_deleted',
]);

/** The shared tables a generic `entity_deleted` may delete from; any other name is refused. */
export const DELETABLE_TABLES: readonly string[] = [
  'invoices', 'products', 'customers', 'expenses', 'quotations', 'vouchers', 'product_batches', 'product_serials',
  'ledger_entries', 'price_lists', 'product_prices', 'purchases', 'staff_payouts', 'loan_payments',
];

export type Plan =
  | { kind: 'store'; table: string; ledger?: boolean }
  | { kind: 'delete'; table: string }
  | { kind: 'invoice_deleted' }
  | { kind: 'product_updated' }
  | { kind: 'serial_saved' }
  | { kind: 'stock_transferred' }
  | { kind: 'stock_deducted' }
  | { kind: 'loyalty_updated' }
  | { kind: 'staff_saved' }
  | { kind: 'staff_deleted' }
  | { kind: 'permissions_changed' }
  | { kind: 'access_revoked' }
  | { kind: 'commission_rules_deleted' }
  | { kind: 'settings'; key: string; windowEvent: string }
  | { kind: 'full_resync_data' }
  | { kind: 'entity_deleted' }
  | { kind: 'log' }
  | { kind: 'unknown' };

const STORES: Record<string, string> = {
  invoice_saved: 'invoices', invoice_updated: 'invoices',
  product_saved: 'products',
  batch_saved: 'product_batches', batch_updated: 'product_batches',
  serial_updated: 'product_serials',
  customer_saved: 'customers', customer_updated: 'customers',
  quotation_saved: 'quotations', quotation_updated: 'quotations',
  expense_saved: 'expenses', expense_updated: 'expenses',
  commission_rule_saved: 'commission_rules',
  staff_payout_saved: 'staff_payouts',
  price_list_saved: 'price_lists', price_list_updated: 'price_lists',
  product_price_updated: 'product_prices',
  voucher_saved: 'vouchers', voucher_updated: 'vouchers',
  param_updated: 'params',
  purchase_invoice_updated: 'purchases',
};

const DELETES: Record<string, string> = {
  product_deleted: 'products', batch_deleted: 'product_batches', serial_deleted: 'product_serials',
  customer_deleted: 'customers', quotation_deleted: 'quotations', expense_deleted: 'expenses',
  ledger_entry_deleted: 'ledger_entries', staff_payout_deleted: 'staff_payouts', price_list_deleted: 'price_lists',
  voucher_deleted: 'vouchers', loan_payment_deleted: 'loan_payments',
};

const SETTINGS: Record<string, { key: string; windowEvent: string }> = {
  store_settings_updated: { key: 'trova_store_settings', windowEvent: 'lan_settings_updated' },
  template_settings_updated: { key: 'trova_template_settings', windowEvent: 'lan_template_updated' },
  label_settings_updated: { key: 'trova_label_settings', windowEvent: 'lan_label_settings_updated' },
};

const LOG_ONLY = new Set([
  'customer_group_saved', 'customer_group_updated', 'customer_group_deleted',
  'supplier_saved', 'supplier_updated', 'supplier_deleted', 'vendor_payout_saved', 'full_resync_request',
]);

const SPECIAL = new Set([
  'invoice_deleted', 'product_updated', 'serial_saved', 'stock_transferred', 'stock_deducted', 'loyalty_updated',
  'staff_deleted', 'permissions_changed', 'access_revoked', 'commission_rules_deleted', 'full_resync_data', 'entity_deleted',
]);

export function planFor(event: string): Plan {
  if (event === 'ledger_entry_saved') return { kind: 'store', table: 'ledger_entries', ledger: true };
  if (STORES[event]) return { kind: 'store', table: STORES[event] };
  if (DELETES[event]) return { kind: 'delete', table: DELETES[event] };
  if (SETTINGS[event]) return { kind: 'settings', ...SETTINGS[event] };
  if (event === 'staff_saved' || event === 'staff_updated') return { kind: 'staff_saved' };
  if (SPECIAL.has(event)) return { kind: event } as Plan;
  if (LOG_ONLY.has(event)) return { kind: 'log' };
  return { kind: 'unknown' };
}

/** A message counts when it is not this device's own, and owner-only events came from the hub. */
export function acceptSender(event: string, sender: { deviceId: string; ownDeviceId: string; fromHub: boolean }): 'accept' | 'own' | 'not_owner' {
  if (sender.deviceId === sender.ownDeviceId) return 'own';
  if (OWNER_ONLY_EVENTS.has(event) && !sender.fromHub) return 'not_owner';
  return 'accept';
}

const stamp = (v: unknown): string | null => (typeof v === 'string' && v ? v : typeof v === 'number' && Number.isFinite(v) ? new Date(v).toISOString() : null);

/** Last writer wins: no local row, or a local row strictly older than the incoming one. */
export function isNewer(local: Row | undefined, incoming: Row): boolean {
  if (!local) return true;
  const theirs = stamp(incoming.updated_at);
  if (!theirs) return false;
  const ours = stamp(local.updated_at);
  if (!ours) return true;
  return ours < theirs;
}

/** Whether an incoming record replaces the local row; a ledger entry changed here and not yet pushed always stays. */
export function shouldStore(local: Row | undefined, incoming: Row, options: { ledger?: boolean } = {}): boolean {
  if (options.ledger && local && Number(local.synced) === 0) return false;
  return isNewer(local, incoming);
}

export const storeOf = (row: Row | undefined | null): string | null => {
  const v = row?.storeId ?? row?.store_id;
  return v === undefined || v === null || v === '' ? null : String(v);
};

/** A record naming another store than this device's active one is never written; nor anything without an active store. */
export function storeAllows(record: Row, activeStoreId: string | null): boolean {
  if (!activeStoreId) return false;
  const named = storeOf(record);
  return named === null || named === activeStoreId;
}

/** What deleting an invoice gives back to stock, per product id. */
export function stockToRestore(invoice: Row | undefined): Map<string, number> {
  const out = new Map<string, number>();
  const items = Array.isArray(invoice?.items) ? invoice!.items : [];
  for (const item of items) {
    if (!item || item.productId === undefined || item.productId === null || item.productId === '') continue;
    const raw = item.trueDeductQty !== undefined ? item.trueDeductQty : item.qty;
    const amount = Number(raw);
    if (!Number.isFinite(amount) || amount <= 0) continue;
    const id = String(item.productId);
    out.set(id, (out.get(id) ?? 0) + amount);
  }
  return out;
}

/** The fields of a one-field product update: everything but the id. Null when it is a whole record. */
export function partialFields(payload: Row): Row | null {
  if (payload.updated_at !== undefined) return null;
  const { id: _id, ...fields } = payload;
  return Object.keys(fields).length > 0 ? fields : null;
}

/** The serial numbers of a `serial_saved`, whether texts or records with `imei`/`serial`. */
export function serialNumbers(payload: Row): string[] {
  const list = Array.isArray(payload.serials) ? payload.serials : [];
  const out: string[] = [];
  for (const s of list) {
    const v = typeof s === 'string' ? s : s?.imei ?? s?.serial;
    if (typeof v === 'string' && v.trim()) out.push(v.trim());
  }
  return [...new Set(out)];
}
