// Emptying this device's local database from the support tools: the upload queue goes up first,
// and nothing is cleared while a change of this device has not reached the cloud. The shop's owner
// mark stays, so the next sign-in does not take the empty device for another shop's.
import type { KestrovaDB } from './localDb';
import { readLocalDataOwnerWithFallback, writeLocalDataOwner } from './ownerGuard';
import { countUnsyncedRows, type UnsyncedCount } from './unsynced';

export type LocalResetResult = { cleared: true } | { cleared: false; unsynced: UnsyncedCount };

export async function clearLocalDatabaseSafely(deps: {
  db: KestrovaDB;
  storage: Storage | null;
  /** Sends the upload queue now; its outcome is read back from the rows themselves. */
  pushQueue: () => Promise<unknown>;
}): Promise<LocalResetResult> {
  const { db, storage } = deps;
  try {
    await deps.pushQueue();
  } catch {
    // what stayed unsent is counted below
  }
  const mark = await readLocalDataOwnerWithFallback(db, storage);
  const held: { unsynced: UnsyncedCount | null } = { unsynced: null };
  await db.transaction('rw', db.tables, async () => {
    // counted inside the clearing transaction: a change saved meanwhile is never wiped
    const unsynced = await countUnsyncedRows(db);
    if (unsynced.total > 0) {
      held.unsynced = unsynced;
      return;
    }
    await Promise.all(db.tables.map((t) => t.clear()));
  });
  if (held.unsynced) return { cleared: false, unsynced: held.unsynced };
  if (mark?.storeId) await writeLocalDataOwner(db, storage, mark.storeId, mark.storeName ?? null);
  return { cleared: true };
}
