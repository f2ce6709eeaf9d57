// The store settings document (`stores.settings`) and its save protocol. Several devices edit the
// document, partly offline; every cloud write is a conditional update against the revision it
// started from, so a stale copy never wipes another device's edits.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { generateId } from '../core/utils';
import type { KestrovaDB, LocalRow } from './localDb';
import { mergeLosingCampaigns } from './campaignLists';

export type SellerSettings = Record<string, any>;

export interface RevisionView {
  revision: number;
  writeId: string | null;
  updated_at: string | null;
  baseRev: number | null;
  savedAt: number;
  contender: string | null;
}

const num = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
const revOf = (doc: SellerSettings | null | undefined) => num(doc?.__settingsRev);
const baseTime = (v: unknown) => {
  const t = Date.parse(String(v ?? ''));
  return Number.isFinite(t) ? t : 0;
};

/** A complete revisioned write replaces the document; a partial change overlays it. */
export function mergeSettingsWrite(current: SellerSettings | null | undefined, incoming: SellerSettings | null | undefined): SellerSettings {
  if (incoming && incoming.__settingsWriteId) return { ...incoming };
  return { ...(current ?? {}), ...(incoming ?? {}) };
}

export async function saveStoreSettingsLocal(db: KestrovaDB, storeId: string, changes: LocalRow, fallback?: LocalRow | null): Promise<LocalRow | null> {
  if (!storeId) throw new Error('A store is required to save settings');
  return db.transaction('rw', db.stores, async () => {
    const old: LocalRow = (await db.stores.get(storeId)) ?? (fallback && fallback.id === storeId ? fallback : { id: storeId });
    const incomingRev = revOf(changes.settings);
    const localRev = revOf(old.settings);
    if (incomingRev && localRev && incomingRev < localRev) return null;
    const now = new Date();
    const baseRev = old.settingsBaseRev ?? localRev;
    const baseUpdatedAt = 'settingsBaseUpdatedAt' in old ? old.settingsBaseUpdatedAt : old.updated_at ?? null;
    const row: LocalRow = {
      ...old, ...changes, id: storeId, synced: 0, syncRetryCount: 0, updated_at: now.toISOString(),
      settingsBaseRev: baseRev, settingsBaseUpdatedAt: baseUpdatedAt,
    };
    const oldDoc: SellerSettings = old.settings ?? {};
    const keepRun = Number(old.synced) === 0 && oldDoc.__settingsContender;
    const doc: SellerSettings = {
      ...oldDoc, ...(changes.settings ?? {}),
      __settingsRev: Math.max(incomingRev, now.getTime(), localRev + 1, num(baseRev) + 1),
      __settingsWriteId: generateId(),
      __settingsSavedAt: keepRun ? oldDoc.__settingsSavedAt : now.getTime(),
      __settingsContender: keepRun ? oldDoc.__settingsContender : generateId(),
      __settingsBaseAt: keepRun ? oldDoc.__settingsBaseAt : baseTime(baseUpdatedAt),
      __settingsBaseRev: baseRev,
    };
    row.settings = doc;
    if (changes.settings) {
      for (const key of ['name', 'phone', 'email', 'address', 'currency']) if (changes.settings[key] !== undefined) row[key] = changes.settings[key];
      if (changes.settings.logo !== undefined) row.logo_url = changes.settings.logo;
    }
    await db.stores.put(row);
    return row;
  });
}

/** After a cloud write of `pushed`: in step when the local row is still that save. */
export async function markStoreSettingsPushed(db: KestrovaDB, pushed: LocalRow, cloud?: { rev?: number; updated_at?: string | null }): Promise<boolean> {
  return db.transaction('rw', db.stores, async () => {
    const local = await db.stores.get(pushed.id);
    if (!local || local.settings?.__settingsWriteId !== pushed.settings?.__settingsWriteId) return false;
    await db.stores.put({
      ...local, synced: 1, syncRetryCount: 0,
      settingsBaseRev: cloud?.rev ?? revOf(local.settings),
      settingsBaseUpdatedAt: cloud?.updated_at ?? local.settingsBaseUpdatedAt ?? null,
    });
    return true;
  });
}

export async function readStoreSettingsRevision(client: any, storeId: string): Promise<RevisionView> {
  const { data, error } = await client.from('stores')
    .select('rev:settings->>__settingsRev, writeId:settings->>__settingsWriteId, baseRev:settings->>__settingsBaseRev, savedAt:settings->>__settingsSavedAt, contender:settings->>__settingsContender, updated_at')
    .eq('id', storeId).maybeSingle();
  if (error) throw error;
  if (!data) throw new Error('Shop settings are unavailable or access was denied');
  return {
    revision: num(data.rev),
    writeId: data.writeId ?? null,
    updated_at: data.updated_at ?? null,
    baseRev: data.baseRev === null || data.baseRev === undefined ? null : num(data.baseRev),
    savedAt: num(data.savedAt),
    contender: data.contender ?? null,
  };
}

export async function isSettingsRevisionStale(db: KestrovaDB, client: any, storeId: string): Promise<boolean> {
  const local = await db.stores.get(storeId);
  if (!local) return true;
  if (Number(local.synced) === 0) return false;
  const view = await readStoreSettingsRevision(client, storeId);
  const localAt = local.settingsBaseUpdatedAt ?? local.updated_at ?? null;
  return view.revision !== revOf(local.settings) || view.writeId !== (local.settings?.__settingsWriteId ?? null)
    || String(view.updated_at) !== String(localAt);
}

const chains = new WeakMap<object, Map<string, Promise<unknown>>>();

export interface SettingsWriteResult {
  error: any;
  data?: unknown;
  skipped?: boolean;
  unchanged?: boolean;
  resolved?: boolean;
}

/** The conditional cloud write of a store row; one write per store in flight at a time. */
export function saveStoreSettingsWithRevision(db: KestrovaDB, client: any, storeId: string, cloudRow: LocalRow): Promise<SettingsWriteResult> {
  let perDb = chains.get(db);
  if (!perDb) chains.set(db, (perDb = new Map()));
  const previous = perDb.get(storeId) ?? Promise.resolve();
  const run = previous.catch(() => {}).then(() => writeWithRevision(db, client, storeId, cloudRow));
  perDb.set(storeId, run);
  const clear = () => {
    if (perDb!.get(storeId) === run) perDb!.delete(storeId);
  };
  run.then(clear, clear);
  return run;
}

async function writeWithRevision(db: KestrovaDB, client: any, storeId: string, cloudRow: LocalRow): Promise<SettingsWriteResult> {
  const doc: SellerSettings = cloudRow.settings ?? {};
  const local0 = await db.stores.get(storeId);
  if (local0 && revOf(local0.settings) > revOf(doc)) return { error: null, skipped: true };
  const baseRev = num(doc.__settingsBaseRev ?? local0?.settingsBaseRev ?? 0);
  const writeId = doc.__settingsWriteId ?? null;

  for (let attempt = 0; attempt < 4; attempt++) {
    const view = await readStoreSettingsRevision(client, storeId);
    const local = await db.stores.get(storeId);
    if (writeId && view.writeId === writeId) {
      await markInStep(db, storeId, writeId, { rev: view.revision, updated_at: view.updated_at });
      return { error: null, unchanged: true };
    }
    const sameContender = !!doc.__settingsContender && view.contender === doc.__settingsContender;
    const mySaved = num(doc.__settingsSavedAt);
    const winsTie = view.baseRev === baseRev && mySaved > 0 && view.savedAt > 0
      && (mySaved < view.savedAt || (mySaved === view.savedAt && String(doc.__settingsContender ?? '') < String(view.contender ?? '')));
    const atBase = view.revision === baseRev
      && (baseRev !== 0 || !local?.settingsBaseUpdatedAt || view.updated_at === local.settingsBaseUpdatedAt);
    if (!atBase && !sameContender && !winsTie) {
      await loseRace(db, client, storeId, writeId);
      return { error: null, unchanged: true, resolved: true };
    }
    const sent: SellerSettings = {
      ...doc,
      __settingsBaseRev: sameContender ? view.baseRev : baseRev,
      __settingsRev: Math.max(revOf(doc), view.revision + 1),
    };
    const { id: _id, owner_id: _owner, updated_at: _at, created_at: _c, ...columns } = cloudRow;
    let q = client.from('stores').update({ ...columns, settings: sent }).eq('id', storeId);
    q = view.updated_at === null ? q.is('updated_at', null) : q.eq('updated_at', view.updated_at);
    q = view.revision === 0
      ? q.or('settings->>__settingsRev.is.null,settings->>__settingsRev.eq.0')
      : q.eq('settings->>__settingsRev', String(view.revision));
    const response = await q.select('id, updated_at');
    if (response.error) return response;
    if ((response.data ?? []).length === 1) {
      const updatedAt = response.data[0].updated_at ?? null;
      await db.transaction('rw', db.stores, async () => {
        const now = await db.stores.get(storeId);
        if (!now) return;
        if (now.settings?.__settingsWriteId === writeId) {
          await db.stores.put({ ...now, settings: sent, synced: 1, syncRetryCount: 0, settingsBaseRev: revOf(sent), settingsBaseUpdatedAt: updatedAt });
        } else {
          await db.stores.put({ ...now, settingsBaseRev: revOf(sent), settingsBaseUpdatedAt: updatedAt });
        }
      });
      return response;
    }
  }
  throw new Error('Settings changed during recovery. Retrying…');
}

async function markInStep(db: KestrovaDB, storeId: string, writeId: string, cloud: { rev: number; updated_at: string | null }) {
  await db.transaction('rw', db.stores, async () => {
    const local = await db.stores.get(storeId);
    if (!local || local.settings?.__settingsWriteId !== writeId) return;
    await db.stores.put({
      ...local, settings: { ...local.settings, __settingsRev: cloud.rev }, synced: 1, syncRetryCount: 0,
      settingsBaseRev: cloud.rev, settingsBaseUpdatedAt: cloud.updated_at,
    });
  });
}

async function loseRace(db: KestrovaDB, client: any, storeId: string, writeId: string | null) {
  const { data, error } = await client.from('stores').select('*').eq('id', storeId).maybeSingle();
  if (error) throw error;
  if (!data) throw new Error('Winning settings are unavailable');
  let rescue: unknown[] | null = null;
  await db.transaction('rw', db.stores, async () => {
    const local = await db.stores.get(storeId);
    if (!local || local.settings?.__settingsWriteId !== writeId) return;
    const { owner_id: ownerId, ...cloud } = data;
    rescue = mergeLosingCampaigns(local.settings, cloud.settings, local.settingsBaseUpdatedAt);
    await db.stores.put({
      ...local, ...cloud, ownerId, synced: 1, syncRetryCount: 0,
      settingsBaseRev: revOf(cloud.settings), settingsBaseUpdatedAt: cloud.updated_at ?? null,
      settingsLosingSave: { settings: local.settings, savedAt: local.updated_at },
    });
  });
  if (rescue) await saveStoreSettingsLocal(db, storeId, { settings: { whatsapp_campaigns: rescue } });
}

/** Pulled store rows, under the document's rules; answers the rows stored. */
export async function applyServerStoreSettings(db: KestrovaDB, serverRows: LocalRow[]): Promise<LocalRow[]> {
  const stored: LocalRow[] = [];
  const rescues: { id: string; list: unknown[] }[] = [];
  await db.transaction('rw', db.stores, async () => {
    for (const pulled of serverRows) {
      const local = await db.stores.get(pulled.id);
      const lr = revOf(local?.settings);
      const pr = revOf(pulled.settings);
      if (local && Number(local.synced) === 0) continue;
      if (lr && pr && lr > pr) continue;
      if (lr && !pr && pulled.settings && 'companies' in pulled.settings) continue;
      const localDoc = local?.settings ?? {};
      const pulledDoc = pulled.settings ?? {};
      let losing = local?.settingsLosingSave;
      if (localDoc.__settingsContender && pulledDoc.__settingsContender && localDoc.__settingsContender !== pulledDoc.__settingsContender
        && localDoc.__settingsBaseRev === pulledDoc.__settingsBaseRev) {
        losing = { settings: localDoc, savedAt: local?.updated_at };
        const list = mergeLosingCampaigns(localDoc, pulledDoc, local?.settingsBaseUpdatedAt);
        if (list) rescues.push({ id: pulled.id, list });
      }
      const row: LocalRow = {
        ...(local ?? {}), ...pulled, synced: 1, settingsBaseRev: pr, settingsBaseUpdatedAt: pulled.updated_at ?? null,
        settings: mergeSettingsWrite(localDoc, pulledDoc),
      };
      if (losing) row.settingsLosingSave = losing;
      await db.stores.put(row);
      stored.push(row);
    }
  });
  for (const r of rescues) await saveStoreSettingsLocal(db, r.id, { settings: { whatsapp_campaigns: r.list } });
  return stored;
}

/** After image uploads: new logo, signature and campaigns, each only if the local value did not move on. */
export async function saveStoreMediaFields(db: KestrovaDB, serverRow: LocalRow, values: SellerSettings): Promise<LocalRow | null> {
  const local = await db.stores.get(serverRow.id);
  const started = serverRow.settings ?? {};
  const changes: SellerSettings = {};
  for (const key of ['logo', 'signature', 'whatsapp_campaigns']) {
    if (!(key in values)) continue;
    if (JSON.stringify(values[key]) === JSON.stringify(started[key])) continue;
    if (JSON.stringify(local?.settings?.[key]) !== JSON.stringify(started[key])) continue;
    changes[key] = values[key];
  }
  if (Object.keys(changes).length === 0) return null;
  return saveStoreSettingsLocal(db, serverRow.id, { settings: changes });
}
