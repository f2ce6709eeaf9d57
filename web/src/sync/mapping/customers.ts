// Cloud form of what a customer holds beyond the ledger: loyalty points, exchanges, service
// jobs and vouchers. Pure.
import {
  type Row,
  applyDefaultCompany,
  cloudCompanyId,
  first,
  firstSet,
  conditional,
  nowIso,
  num,
  renameKeys,
  snakeToCamel,
  storeRule,
  toUuidOrNull,
} from './rules';
import type { MapperPair } from './selling';
import { companyOrDefault, renamingPull } from './shared';

export const customer_loyalty_points: MapperPair = {
  toCloud(row, storeId) {
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
      points: num(firstSet(row, ['points'], 0)),
      updated_at: nowIso(),
    };
  },
  fromCloud: renamingPull({ store_id: 'storeId', customer_id: 'customerId' }),
};

export const exchange_transactions: MapperPair = {
  toCloud(row, storeId) {
    const numOrNull = (v: unknown) => (v === undefined || v === null ? null : num(v, 0));
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row, firstSet),
      invoice_id: firstSet(row, ['invoiceId', 'invoice_id']),
      type: row.type,
      condition: firstSet(row, ['condition'], null),
      refund_mode: firstSet(row, ['refundMode', 'refund_mode'], null),
      amount: num(row.amount, 0),
      return_value: numOrNull(row.returnValue),
      new_items_value: numOrNull(row.newItemsValue),
      items: firstSet(row, ['items'], []),
      return_items: firstSet(row, ['returnItems'], []),
      new_items: firstSet(row, ['newItems'], []),
      date: row.date,
      updated_at: nowIso(),
    };
  },
  fromCloud(cloud) {
    const row: Row = {
      id: cloud.id,
      storeId: cloud.store_id,
      companyId: cloud.company_id || 'default',
      invoiceId: cloud.invoice_id,
      type: cloud.type,
      condition: cloud.condition,
      refundMode: cloud.refund_mode,
      amount: num(cloud.amount, 0),
      items: cloud.items ?? [],
      returnItems: cloud.return_items ?? [],
      newItems: cloud.new_items ?? [],
      date: cloud.date,
      synced: 1,
    };
    if (cloud.return_value != null) row.returnValue = cloud.return_value;
    if (cloud.new_items_value != null) row.newItemsValue = cloud.new_items_value;
    return row;
  },
};

const SERVICE_TEXT = ['customer_name', 'customer_phone', 'device_type', 'device_model'];
const SERVICE_MONEY = ['estimated_cost', 'final_cost', 'advance_paid'];

export const service_jobs: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
    };
    for (const col of SERVICE_TEXT) out[col] = first(row, [snakeToCamel(col), col], null);
    out.imei = first(row, ['imei'], null);
    out.issue = first(row, ['issue'], null);
    out.status = first(row, ['status'], 'pending');
    for (const col of SERVICE_MONEY) out[col] = num(first(row, [snakeToCamel(col), col], 0));
    out.technician_id = toUuidOrNull(firstSet(row, ['technicianId', 'technician_id']));
    out.notes = first(row, ['notes'], null);
    out.parts_used = first(row, ['partsUsed', 'parts_used'], []);
    out.date_received = first(row, ['dateReceived', 'date_received'], null);
    out.date_completed = first(row, ['dateCompleted', 'date_completed'], null);
    out.updated_at = nowIso();
    return out;
  },
  fromCloud: (cloud) => {
    const cols = ['store_id', 'customer_id', ...SERVICE_TEXT, ...SERVICE_MONEY, 'technician_id', 'parts_used', 'date_received', 'date_completed'];
    return renameKeys({ ...cloud }, Object.fromEntries(cols.map((c) => [c, snakeToCamel(c)])));
  },
};

const VOUCHER_SCOPE_DEFAULTS: Row = {
  scope: 'all', applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '',
};

export const vouchers: MapperPair = {
  toCloud(row, storeId) {
    const maxUses = row.maxUses === undefined || row.maxUses === null || row.maxUses === '' ? null : num(row.maxUses, 0);
    const details: Row = {};
    for (const [key, fallback] of Object.entries(VOUCHER_SCOPE_DEFAULTS)) details[key] = row[key] ?? fallback;
    details.maxUses = maxUses;
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      details,
      max_uses: maxUses,
      code: row.code,
      type: first(row, ['type'], 'percentage'),
      status: first(row, ['status'], 'active'),
    };
    conditional(out, row, 'value', ['value'], () => num(row.value, 0));
    out.expiry_date = first(row, ['expiryDate', 'expiry_date'], null);
    out.created_at = first(row, ['createdAt', 'created_at'], nowIso());
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    renameKeys(row, {
      store_id: 'storeId', expiry_date: 'expiryDate', min_order: 'minOrder', usage_limit: 'usageLimit',
      used_count: 'usedCount',
    });
    if (row.value === null) delete row.value;
    if ('company_id' in row) applyDefaultCompany(row);
    if (row.details && typeof row.details === 'object') {
      const d = row.details as Row;
      for (const [key, fallback] of Object.entries(VOUCHER_SCOPE_DEFAULTS)) row[key] = d[key] ?? fallback;
      row.maxUses = d.maxUses ?? null;
    }
    delete row.details;
    delete row.max_uses;
    return row;
  },
};

/** A pulled voucher completed with what only this device knows. */
export function keepLocalVoucherFields(pulled: Row, local: Row | null | undefined): Row {
  if (!local) return pulled;
  const out: Row = { ...pulled };
  if (out.companyId === undefined && local.companyId !== undefined) out.companyId = local.companyId;
  if (out.scope === undefined) {
    for (const key of [...Object.keys(VOUCHER_SCOPE_DEFAULTS), 'maxUses']) if (key in local) out[key] = local[key];
  }
  return out;
}
