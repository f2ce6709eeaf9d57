// A personal outbox flush of 1,000 entries through kestrova_personal_accounting_write, in batches of
// 200 in key order as the device flushes (and, for comparison, one call per entry as after a failed
// batch), beside one bulk insert of the same rows through the REST API, against the real local back
// end in one run.
import { randomUUID } from 'node:crypto';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const { backend, stopBackend } = await import(pathToFileURL(join(root, 'web', 'e2e', 'backend.mjs')).href);
const N = Number(process.env.KESTROVA_BENCH_ENTRIES ?? 1000);

const rowOf = (userId, storeId, i) => ({
  client_uuid: randomUUID(), user_id: userId, store_id: storeId, expense_date: `2025-03-${String((i % 28) + 1).padStart(2, '0')}`,
  amount: 10 + (i % 90), description: `Lunch ${i}`, category: 'Food', payment_mode: 'Cash', metadata: { ca: null },
});

try {
  const b = await backend();
  const owner = await b.createOwner();
  const { client } = await b.signIn(owner.email, owner.password);
  const bulkRows = Array.from({ length: N }, (_, i) => rowOf(owner.userId, owner.storeId, i));
  let t0 = performance.now();
  const bulk = await client.from('personal_expenses').insert(bulkRows).select('id');
  if (bulk.error) throw new Error(bulk.error.message);
  const bulkMs = performance.now() - t0;

  const eventsOf = () => Array.from({ length: N }, (_, i) => ({ ...rowOf(owner.userId, owner.storeId, i), operation: 'save', cloud_id: null }))
    .sort((a, b) => (a.client_uuid < b.client_uuid ? -1 : 1));
  let events = eventsOf();
  t0 = performance.now();
  for (let i = 0; i < events.length; i += 200) {
    const { error } = await client.rpc('kestrova_personal_accounting_write_batch', { p_events: events.slice(i, i + 200) });
    if (error) throw new Error(error.message);
  }
  const flushMs = performance.now() - t0;
  events = eventsOf();
  t0 = performance.now();
  for (const event of events) {
    const { error } = await client.rpc('kestrova_personal_accounting_write', { p_event: event });
    if (error) throw new Error(error.message);
  }
  const singleMs = performance.now() - t0;
  const count = await b.sql(`select count(*) from public.personal_expenses where user_id = '${owner.userId}'`);
  console.log(`personal outbox: ${N} entries (${count} rows in the cloud)`);
  console.log(`bulk insert through REST   ${bulkMs.toFixed(0).padStart(7)} ms   baseline`);
  console.log(`flush, batches of 200      ${flushMs.toFixed(0).padStart(7)} ms   ${(flushMs / bulkMs).toFixed(1)}× the bulk insert   aim: within 3×`);
  console.log(`  one call per entry       ${singleMs.toFixed(0).padStart(7)} ms   ${(singleMs / bulkMs).toFixed(1)}× (the path after a failed batch)`);
} finally {
  await stopBackend?.();
}
