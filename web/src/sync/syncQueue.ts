// The queue of pending cloud operations, shared by every tab of this device.
import { emitWindowEvent } from '../core/events';
import { isBrowserOnline } from '../core/env/browserEnv';
import { ensureLocalDbOpen, localDb, type KestrovaDB } from './localDb';
import type { QueueAction, SyncQueueEntry } from './queueBatch';

export type { SyncQueueEntry, QueueAction } from './queueBatch';

export function createSyncQueue(db: KestrovaDB = localDb) {
  return {
    async init(): Promise<void> {
      try {
        await ensureLocalDbOpen(db);
      } catch (error) {
        console.warn('[SyncQueue] Could not open the local database:', error);
      }
    },

    /** Stores the write for the next push; a row already in step with the cloud is not queued. */
    async add(table: string, action: QueueAction | string, payload: unknown): Promise<SyncQueueEntry> {
      const entry: SyncQueueEntry = { table, action, payload, timestamp: Date.now() };
      if (payload && typeof payload === 'object' && (payload as { synced?: unknown }).synced === 1) {
        return { ...entry, id: -1 };
      }
      try {
        const id = (await db.syncQueue.add(entry)) as number;
        if (isBrowserOnline()) emitWindowEvent('sync-trigger');
        return { ...entry, id };
      } catch (error) {
        console.error('[SyncQueue] Could not queue', table, action, error);
        throw error;
      }
    },

    async getAll(): Promise<SyncQueueEntry[]> {
      try {
        return (await db.syncQueue.orderBy('id').toArray()) as SyncQueueEntry[];
      } catch (error) {
        console.error('[SyncQueue] Could not read the queue:', error);
        return [];
      }
    },

    getQueueCount: (): Promise<number> => db.syncQueue.count(),

    async remove(id: number): Promise<void> {
      try {
        await db.syncQueue.delete(id);
      } catch (error) {
        console.error('[SyncQueue] Could not remove entry', id, error);
        throw error;
      }
    },

    clear: (): Promise<void> => db.syncQueue.clear(),
  };
}

export const SyncQueue = createSyncQueue();
