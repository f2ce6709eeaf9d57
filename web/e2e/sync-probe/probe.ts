// A page for the browser tests only: one device of a shop running the real sync modules in the
// browser (IndexedDB, realtime socket, Web Locks), with a list of the local invoices and a form
// that saves one. The test opens it in two browser profiles.
import { createClient } from '@supabase/supabase-js';
import { liveQuery } from 'dexie';
import { createSyncVersionStorage } from '../../src/sync/deltaSync';
import { localDb } from '../../src/sync/localDb';
import { saveLocalRecord } from '../../src/sync/localWrite';
import { createPuller } from '../../src/sync/pull';
import { createPingSender } from '../../src/sync/realtimePing';
import { RealtimeReceiver } from '../../src/sync/realtimeReceiver';
import { syncVersionsDb } from '../../src/sync/sisterDbs';
import { createSyncService } from '../../src/sync/syncService';

const params = new URLSearchParams(location.hash.slice(1));
const [url, key, email, password, storeId] = ['url', 'key', 'email', 'password', 'store'].map((k) => params.get(k) ?? '');
const client = createClient(url, key, { auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false } });
const $ = (id: string) => document.getElementById(id)!;
const tabId = crypto.randomUUID();

async function main() {
  const { data, error } = await client.auth.signInWithPassword({ email, password });
  if (error) throw error;
  $('who').textContent = `Signed in as ${data.user.email}`;
  const sender = createPingSender({ client: () => client, deviceId: () => tabId, tabId: () => tabId });
  const service = createSyncService({
    db: localDb, client: () => client, storage: localStorage, canSync: () => navigator.onLine, isConfirmed: () => true,
    sendPings: (store, items) => sender.sendRealtimePings(store, items),
  });
  const puller = createPuller({
    db: localDb, client: () => client, storage: localStorage, versions: createSyncVersionStorage(syncVersionsDb),
    canSync: () => navigator.onLine, isConfirmed: () => true, principal: () => data.user.id,
  });
  await puller.pullChanges(storeId);
  const receiver = new RealtimeReceiver({
    client: () => client, storeId, tabId: () => tabId,
    onPing: (table, ids) => puller.pingPull(storeId, table, ids),
    online: () => navigator.onLine, cloudUnreachable: () => false,
    emit: (status) => ($('status').textContent = `Realtime: ${status}`), firstDelayMs: 0,
  });
  receiver.start();

  liveQuery(() => localDb.invoices.toArray()).subscribe((rows) => {
    $('list').replaceChildren(...rows.filter((r) => r.storeId === storeId).map((r) => {
      const li = document.createElement('li');
      li.textContent = `${r.invoiceNo}${Number(r.synced) === 0 ? ' (not uploaded yet)' : ''}`;
      return li;
    }));
  });

  $('new').addEventListener('submit', async (event) => {
    event.preventDefault();
    const input = $('number') as HTMLInputElement;
    await saveLocalRecord('invoices', { storeId, invoiceNo: input.value, items: [], date: new Date().toISOString().slice(0, 10) });
    input.value = '';
    await service.processQueue(storeId, { force: true });
  });
}

main().catch((error) => {
  $('status').textContent = `Failed: ${error?.message ?? error}`;
  console.error(error);
});
