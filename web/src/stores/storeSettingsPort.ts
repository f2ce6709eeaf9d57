// The save protocol of the store settings document, as the store context uses it. The sync layer
// installs its revision-checked protocol with `setStoreSettingsProtocol`; until then a plain
// local save and cloud update stand in, which never lose a change but do not detect conflicts.
import type { SupabaseClient } from '@supabase/supabase-js';
import type { KestrovaDB, LocalRow } from '../sync/localDb';

export type CloudWriteResult =
  | { error: null; skipped: true }
  | { error: null; unchanged: true; resolved?: boolean }
  | { data?: unknown; error: unknown };

export interface StoreSettingsProtocol {
  saveStoreSettingsLocal(db: KestrovaDB, storeId: string, changes: LocalRow, fallbackRow?: LocalRow | null): Promise<LocalRow | null>;
  saveStoreSettingsWithRevision(db: KestrovaDB, client: Pick<SupabaseClient, 'from'>, storeId: string, cloudRow: LocalRow): Promise<CloudWriteResult>;
  markStoreSettingsPushed(db: KestrovaDB, pushedRow: LocalRow): Promise<boolean>;
  /** The revision a saved row carries, when the protocol keeps one. */
  revisionOf?(row: LocalRow | null | undefined): number | null;
}

const plainProtocol: StoreSettingsProtocol = {
  async saveStoreSettingsLocal(db, storeId, changes, fallbackRow) {
    if (!storeId) throw new Error('A store is required to save settings');
    const current = ((await db.stores.get(storeId)) as LocalRow | undefined) ?? fallbackRow ?? { id: storeId };
    const settings = changes.settings ? { ...(current.settings ?? {}), ...changes.settings } : current.settings;
    const row = { ...current, ...changes, id: storeId, settings, synced: 0, updated_at: new Date().toISOString() };
    await db.stores.put(row);
    return row;
  },
  async saveStoreSettingsWithRevision(_db, client, storeId, cloudRow) {
    const { data, error } = await client.from('stores').update(cloudRow).eq('id', storeId).select('id');
    return { data, error };
  },
  async markStoreSettingsPushed(db, pushedRow) {
    const current = (await db.stores.get(pushedRow.id)) as LocalRow | undefined;
    if (!current || current.updated_at !== pushedRow.updated_at) return false;
    await db.stores.put({ ...current, synced: 1 });
    return true;
  },
};

let protocol: StoreSettingsProtocol = plainProtocol;

export function setStoreSettingsProtocol(next: StoreSettingsProtocol | null): void {
  protocol = next ?? plainProtocol;
}

export function storeSettingsProtocol(): StoreSettingsProtocol {
  return protocol;
}
