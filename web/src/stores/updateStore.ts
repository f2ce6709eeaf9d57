// Saving a store's settings from a screen: the local row and its queue entry first, so a failed
// cloud write never loses the change, then the cloud write when online.
import { cloudRecovery } from '../backend/supabaseClient';
import type { LocalRow } from '../sync/localDb';
import type { StoreRow } from './activeStore';
import { mayUpdateStore, type StoreActor, type StoreOpsDeps } from './storeOperations';
import { storeSettingsProtocol } from './storeSettingsPort';

export interface UpdateStoreOptions {
  background?: boolean;
  onLocalSaved?: (info: { savedLocally: true; pending: true }) => void;
}

export type UpdateStoreResult =
  | { skipped: true; savedLocally?: boolean; pending?: boolean }
  | { savedLocally: true; synced: true }
  | { savedLocally: true; pending: true; conflict?: boolean; error?: unknown };

/** Tells other devices a store row changed; the realtime layer installs it. */
let settingsPing: ((storeId: string) => Promise<void>) | null = null;
export function setStoreSettingsPing(ping: ((storeId: string) => Promise<void>) | null): void {
  settingsPing = ping;
}

function cloudRowOf(row: LocalRow): LocalRow {
  const pick = (v: unknown) => (v === undefined ? null : v);
  return {
    name: pick(row.name),
    address: pick(row.address),
    phone: pick(row.phone),
    email: pick(row.email),
    currency: pick(row.currency),
    logo_url: pick(row.logoUrl ?? row.logo_url),
    settings: pick(row.settings),
    owner_id: pick(row.ownerId ?? row.owner_id),
    updated_at: row.updated_at ?? new Date().toISOString(),
  };
}

export async function updateStoreSettings(
  ctx: StoreOpsDeps & { actor: StoreActor; activeStore: StoreRow | null },
  storeId: string,
  changes: LocalRow,
  options: UpdateStoreOptions = {},
): Promise<UpdateStoreResult> {
  if (!mayUpdateStore(ctx.actor)) {
    console.warn('updateStore Unauthorized:', ctx.actor.role, ctx.actor.permissions);
    throw new Error('Unauthorized');
  }
  const protocol = storeSettingsProtocol();
  const fallback = ctx.activeStore?.id === storeId ? (ctx.activeStore as LocalRow) : null;
  const saved = await protocol.saveStoreSettingsLocal(ctx.db, storeId, changes, fallback);
  if (!saved) return { skipped: true };

  const cloudRow = cloudRowOf(saved);
  const queued = (await ctx.queue.add('stores', 'UPDATE', { id: storeId, ...cloudRow })) as { id?: number } | undefined;
  try {
    options.onLocalSaved?.({ savedLocally: true, pending: true });
  } catch {
    // the caller's notice must not stop the save
  }

  const cloudStep = async (): Promise<UpdateStoreResult> => {
    if (!ctx.online()) {
      console.info('[StoreContext] Queued settings for sync (offline)');
      return { savedLocally: true, pending: true };
    }
    try {
      const current = (await ctx.db.stores.get(storeId)) as LocalRow | undefined;
      const savedRev = protocol.revisionOf?.(saved) ?? null;
      const currentRev = protocol.revisionOf?.(current) ?? null;
      if (savedRev !== null && currentRev !== null && savedRev < currentRev) {
        console.info('[StoreContext] Skipping stale cloud settings write');
        return { skipped: true, savedLocally: true };
      }
      const result = await protocol.saveStoreSettingsWithRevision(ctx.db, ctx.client(), storeId, { id: storeId, ...cloudRow });
      if ('skipped' in result && result.skipped) return { skipped: true, savedLocally: true, pending: true };
      if (result.error) {
        console.warn('[StoreContext] Supabase sync error:', result.error);
        cloudRecovery.reportSyncResult('store-settings', false);
        return { savedLocally: true, pending: true, error: result.error };
      }
      await protocol.markStoreSettingsPushed(ctx.db, saved);
      if (typeof queued?.id === 'number' && queued.id >= 0) await ctx.db.syncQueue.delete(queued.id);
      if ((await ctx.db.syncQueue.count()) === 0) cloudRecovery.reportSyncResult('store-settings', true);
      console.info('[StoreContext] ✅ Settings synced to cloud');
      if (!('unchanged' in result && result.unchanged) && settingsPing) {
        await settingsPing(storeId).catch((error) => console.warn('[StoreContext] Failed to send realtime settings sync ping:', error));
      }
      return { savedLocally: true, synced: true };
    } catch (error) {
      console.warn('[StoreContext] Sync error:', error);
      cloudRecovery.reportSyncResult('store-settings', false);
      return { savedLocally: true, pending: true, error };
    }
  };

  if (options.background) {
    void cloudStep();
    return { savedLocally: true, pending: true };
  }
  return cloudStep();
}
