// A shop in a private local back end for the window tests that start signed in, made with the
// browser tests' own helpers: the back end on free loopback ports, an owner with a store, the
// seed's products in the cloud and its store settings. Writes { url, anonKey, email, password,
// storeId } to <out.json> and runs until SIGTERM, then stops the back end.
// Usage: node cloud-shop.mjs <out.json> [seed.json: { products: [...], settings: {...} }]
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { makeHelpers, startBackend } from '../../../web/e2e/backend.mjs';
import { product, putInCloud } from '../../../web/e2e/shop.mjs';

const [out, seedFile] = process.argv.slice(2);
const server = await startBackend();
let stopping = false;
const stop = async (code) => {
  if (stopping) return;
  stopping = true;
  await server.stop().catch(() => {});
  process.exit(code);
};
process.on('SIGTERM', () => void stop(0));
process.on('SIGINT', () => void stop(0));

try {
  const b = { ...server, ...(await makeHelpers(server)) };
  const owner = await b.createOwner();
  const seed = seedFile ? JSON.parse(readFileSync(seedFile, 'utf8')) : {};
  await putInCloud(b, { products: (seed.products ?? []).map((p) => product(owner.storeId, p)) });
  if (seed.settings) {
    const lit = (v) => `'${String(v).replace(/'/g, "''")}'`;
    await b.sql(`update public.stores set settings = settings || ${lit(JSON.stringify(seed.settings))}::jsonb where id = ${lit(owner.storeId)}`);
  }
  const shop = { url: server.url, anonKey: server.anonKey, email: owner.email, password: owner.password, storeId: owner.storeId };
  writeFileSync(`${out}.part`, JSON.stringify(shop));
  renameSync(`${out}.part`, out);
  console.log(`cloud-shop: ${owner.email} at ${server.url}`);
} catch (err) {
  console.error(err);
  console.error(server.log());
  await stop(1);
}
setInterval(() => {}, 1 << 30);
