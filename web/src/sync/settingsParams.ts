// Key/value rows of the local `params` table.
import { localDb, type KestrovaDB } from './localDb';

export async function readParam(key: string, db: KestrovaDB = localDb): Promise<unknown> {
  const row = await db.params.where('key').equals(key).first();
  return row?.value ?? null;
}

/**
 * Stores one settings row, marked as changed on this device unless `synced` says otherwise;
 * older duplicates of the key go.
 */
export async function writeParam(key: string, value: unknown, db: KestrovaDB = localDb, synced: 0 | 1 = 0): Promise<void> {
  await db.transaction('rw', db.params, async () => {
    const rows = await db.params.where('key').equals(key).toArray();
    const [keep, ...extra] = rows;
    if (extra.length) await db.params.bulkDelete(extra.map((r) => r.id));
    await db.params.put(keep ? { ...keep, value, synced } : { key, value, synced });
  });
}
