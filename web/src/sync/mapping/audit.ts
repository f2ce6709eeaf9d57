// Cloud form of the audit log. Pure.
import { cloudCompanyId, first, nowIso, storeRule } from './rules';
import type { MapperPair } from './selling';
import { renamingPull } from './shared';

export const audit_logs: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    user_id: first(row, ['userId', 'user_id'], null),
    action: row.action,
    entity: first(row, ['entity'], null),
    entity_id: first(row, ['entityId', 'entity_id'], null),
    details: first(row, ['details'], {}),
    ip_address: first(row, ['ipAddress', 'ip_address'], null),
    created_at: first(row, ['createdAt', 'created_at'], nowIso()),
  }),
  fromCloud(cloud) {
    const row = renamingPull({
      store_id: 'storeId', user_id: 'userId', entity_id: 'entityId', entity_label: 'entityLabel',
      user_name: 'userName', user_role: 'userRole', ip_address: 'ipAddress',
    })(cloud);
    if ('storeId' in row) row.store_id = row.storeId;
    return row;
  },
};
