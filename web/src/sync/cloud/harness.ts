// Devices of one shop on the local back end, for the sync tests that talk to it: each device has
// its own local database, storage, client and sync objects, and can be cut off or restarted.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { randomUUID } from 'node:crypto';
import { KestrovaDB } from '../localDb';
import { MemoryStorage } from '../../core/env/memoryStorage';
import { KestrovaSyncVersionsDB } from '../sisterDbs';
import { createSyncVersionStorage } from '../deltaSync';
import { createSyncService } from '../syncService';
import { createPuller } from '../pull';
import { createPingSender } from '../realtimePing';
import { applyServerStoreSettings, isSettingsRevisionStale, saveStoreSettingsWithRevision } from '../storeSettings';

export const cloudUrl = process.env.KESTROVA_CLOUD_URL ?? '';
export const anonKey = process.env.KESTROVA_CLOUD_ANON_KEY ?? '';
export const serviceKey = process.env.KESTROVA_CLOUD_SERVICE_KEY ?? '';
export const haveCloud = cloudUrl !== '' && anonKey !== '';

export interface Wire {
  offline: boolean;
  /** Requests reach the back end but their answers are lost. */
  loseAnswers: boolean;
  requests: { method: string; url: string; rows: number }[];
  /** Runs once an answer has arrived, before the caller sees it (to put another write in between). */
  afterAnswer?: (url: string) => Promise<void>;
}

function wiredFetch(wire: Wire): typeof fetch {
  return async (input, init) => {
    if (wire.offline) throw new TypeError('fetch failed');
    const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
    let rows = 0;
    if (typeof init?.body === 'string' && init.body.startsWith('[')) {
      try {
        rows = JSON.parse(init.body).length;
      } catch {
        rows = 0;
      }
    }
    wire.requests.push({ method: init?.method ?? 'GET', url, rows });
    const res = await fetch(input, init);
    if (wire.afterAnswer) await wire.afterAnswer(url);
    if (wire.loseAnswers && (init?.method ?? 'GET') !== 'GET') {
      await res.arrayBuffer();
      throw new TypeError('fetch failed');
    }
    return res;
  };
}

export function newClient(wire?: Wire, key = anonKey) {
  return createClient(cloudUrl, key, {
    auth: { persistSession: true, autoRefreshToken: false, detectSessionInUrl: false, storage: new MemoryStorage() },
    realtime: { transport: WebSocket as any, timeout: 5000 },
    global: wire ? { fetch: wiredFetch(wire) } : {},
  });
}

export const serviceClient = () => newClient(undefined, serviceKey);

async function latestCode(email: string): Promise<string> {
  const res = await fetch(`${cloudUrl}/auth/v1/kestrova/mailbox?email=${encodeURIComponent(email)}`, {
    headers: { apikey: serviceKey, Authorization: `Bearer ${serviceKey}` },
  });
  const messages = (await res.json()).messages as { type: string; code: string }[];
  const m = messages.find((x) => x.type === 'confirmation');
  if (!m) throw new Error(`no code for ${email}`);
  return m.code;
}

export interface Account {
  email: string;
  password: string;
  userId: string;
}

async function signUp(tag: string): Promise<Account> {
  const c = newClient();
  const email = `${tag}-${randomUUID().slice(0, 8)}@gmail.com`;
  const password = 'secret-' + randomUUID();
  const { error } = await c.auth.signUp({ email, password });
  if (error) throw error;
  const { data, error: verr } = await c.auth.verifyOtp({ email, token: await latestCode(email), type: 'signup' });
  if (verr) throw verr;
  return { email, password, userId: data.user!.id };
}

export interface Shop {
  storeId: string;
  owner: Account;
  staff: Account[];
}

/** An owner with a store and staff accounts, made through the service role. */
export async function createShop(staffCount = 0, staffPermissions: Record<string, boolean> = { billing: true }): Promise<Shop> {
  const owner = await signUp('owner');
  const storeId = randomUUID();
  const admin = serviceClient();
  let r = await admin.from('stores').insert({ id: storeId, owner_id: owner.userId, name: 'Shop ' + storeId.slice(0, 4) });
  if (r.error) throw new Error(r.error.message);
  r = await admin.from('profiles').upsert({ id: owner.userId, store_id: storeId, role: 'owner', permissions: { all: true } });
  if (r.error) throw new Error(r.error.message);
  const staff: Account[] = [];
  for (let i = 0; i < staffCount; i++) {
    const s = await signUp('staff');
    r = await admin.from('profiles').upsert({ id: s.userId, store_id: storeId, role: 'staff', permissions: staffPermissions });
    if (r.error) throw new Error(r.error.message);
    staff.push(s);
  }
  return { storeId, owner, staff };
}

let deviceNo = 0;

export interface Device {
  name: string;
  storeId: string;
  db: KestrovaDB;
  storage: MemoryStorage;
  wire: Wire;
  client: ReturnType<typeof newClient>;
  service: ReturnType<typeof createSyncService>;
  puller: ReturnType<typeof createPuller>;
  pings: { table: string; deletedIds?: string[] }[];
  tabId: string;
  /** A page reload: fresh in-memory sync state over the same database and storage. */
  restart(): void;
  close(): Promise<void>;
}

export async function openDevice(account: Account, storeId: string, label = 'device', options: { realtime?: boolean } = {}): Promise<Device> {
  const wire: Wire = { offline: false, loseAnswers: false, requests: [] };
  const client = newClient(wire);
  const { data, error } = await client.auth.signInWithPassword({ email: account.email, password: account.password });
  if (error) throw error;
  const name = `${label}-${++deviceNo}-${randomUUID().slice(0, 6)}`;
  const db = new KestrovaDB(`kestrova-${name}`, { reloadOnVersionChange: false });
  await db.open();
  const versionsDb = new KestrovaSyncVersionsDB(`versions-${name}`);
  const storage = new MemoryStorage();
  storage.setItem('activeStoreId', storeId);
  const pings: Device['pings'] = [];
  const tabId = randomUUID();
  const sender = options.realtime ? createPingSender({ client: () => client, deviceId: () => name, tabId: () => tabId }) : null;
  const build = () => {
    const service = createSyncService({
      db, storage, client: () => client,
      canSync: () => !wire.offline,
      isConfirmed: () => true,
      refreshSession: async () => !(await client.auth.refreshSession()).error,
      sendPings: async (store, items) => {
        pings.push(...items);
        if (sender) await sender.sendRealtimePings(store, items);
      },
      saveStoreRow: async (row, cloud) => saveStoreSettingsWithRevision(db, client, row.id, cloud),
      emit: () => {},
    });
    const puller = createPuller({
      db, storage, client: () => client, versions: createSyncVersionStorage(versionsDb),
      canSync: () => !wire.offline, isConfirmed: () => true, principal: () => data.user?.id ?? null, emit: () => {},
      applyStoreRows: (rows) => applyServerStoreSettings(db, rows),
      storeRowStale: (store) => isSettingsRevisionStale(db, client, store),
    });
    return { service, puller };
  };
  const device: Device = {
    name, storeId, db, storage, wire, client, pings, ...build(),
    restart() {
      Object.assign(device, build());
    },
    tabId,
    async close() {
      sender?.close();
      await client.removeAllChannels();
      await db.delete();
      await versionsDb.delete();
    },
  };
  return device;
}
