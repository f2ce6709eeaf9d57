import { expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { clearSignedInSession } from './sessionKeys';

it('"Clear & Login Again" removes the session and keeps the device\'s own state', () => {
  const local = new MemoryStorage();
  const tab = new MemoryStorage();
  const kept = {
    kestrova_device_id: 'dev-1',
    kestrova_del_invoices: '{"a":1}',
    pending_whatsapp_shares: '[{"id":"s1"}]',
    kestrova_last_sync_products: '2026-01-01',
    kestrova_local_data_owner: '{"storeId":"s"}',
    activeStoreId: 's',
  };
  for (const [k, v] of Object.entries(kept)) local.setItem(k, v);
  for (const k of ['currentUser', 'cached_role', 'cached_permissions', 'sb-127-auth-token', 'kestrova_last_session_refresh']) local.setItem(k, 'x');
  tab.setItem('kestrova_session_token', 't');
  tab.setItem('kestrova_tab_id', 'tab-1');

  clearSignedInSession(local, tab);

  expect(Object.fromEntries(Array.from({ length: local.length }, (_, i) => [local.key(i)!, local.getItem(local.key(i)!)]))).toEqual(kept);
  expect(tab.getItem('kestrova_session_token')).toBeNull();
  expect(tab.getItem('kestrova_tab_id')).toBe('tab-1');
});
