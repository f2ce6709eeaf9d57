// What "Clear & Login Again" and the cache reset may clear: the session and the caches, never
// the device's identity, its tombstones, its owner mark or its queue of unsent changes.
import { localDb, type KestrovaDB } from './localDb';
import { removeKeys } from './ownerGuard';
import { survivesSessionReset } from './ownerRules';

/**
 * Clears what belongs to the signed-in session ("Clear & Login Again", the cache reset) and
 * keeps the device's identity, its tombstones and its owner mark. The sync queue is in the
 * database and is not touched here.
 */
export function clearSessionState(storage: Storage | null, session: Storage | null): string[] {
  const removed = removeKeys(storage, survivesSessionReset);
  removeKeys(session, () => false);
  return removed;
}

/** Tables that only cache what can be fetched again; the sync queue is not one of them. */
export const CACHE_ONLY_TABLES = ['pincode_cache', 'template_thumbnails'] as const;

export async function clearCacheTables(db: KestrovaDB = localDb): Promise<void> {
  for (const table of CACHE_ONLY_TABLES) {
    try {
      await db.tableOf(table).clear();
    } catch (error) {
      console.warn(`[CacheReset] Could not empty ${table}:`, error);
    }
  }
}
