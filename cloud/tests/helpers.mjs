// Shared set-up for the protocol tests: clients on the server the test script started.
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { randomUUID } from 'node:crypto';

export const url = process.env.KESTROVA_CLOUD_URL;
export const anonKey = process.env.KESTROVA_CLOUD_ANON_KEY;
export const serviceKey = process.env.KESTROVA_CLOUD_SERVICE_KEY;
export const jwtSecret = process.env.KESTROVA_CLOUD_JWT_SECRET;
if (!url || !anonKey || !serviceKey) throw new Error('run through scripts/tests/50-cloud-server.sh');

export function memoryStorage() {
  const m = new Map();
  return {
    map: m,
    getItem: (k) => (m.has(k) ? m.get(k) : null),
    setItem: (k, v) => void m.set(k, v),
    removeItem: (k) => void m.delete(k),
  };
}

export function client(key = anonKey, auth = {}) {
  return createClient(url, key, {
    auth: { persistSession: true, autoRefreshToken: false, detectSessionInUrl: false, storage: memoryStorage(), ...auth },
    realtime: { transport: WebSocket, timeout: 5000 },
  });
}

export const service = () => client(serviceKey);

export function uniqueEmail(tag = 'user') {
  return `${tag}-${randomUUID().slice(0, 8)}@gmail.com`;
}

export async function mailbox(email) {
  const res = await fetch(`${url}/auth/v1/kestrova/mailbox?email=${encodeURIComponent(email)}`, {
    headers: { apikey: serviceKey, Authorization: `Bearer ${serviceKey}` },
  });
  if (!res.ok) throw new Error(`mailbox: ${res.status}`);
  return (await res.json()).messages;
}

export async function latestCode(email, type = 'confirmation') {
  const m = (await mailbox(email)).find((x) => x.type === type);
  if (!m) throw new Error(`no ${type} message for ${email}`);
  return m.code;
}

// A confirmed, signed-in user on a client of its own.
export async function signedInUser(tag = 'user', metadata = {}) {
  const c = client();
  const email = uniqueEmail(tag);
  const password = 'secret-' + randomUUID();
  const { error } = await c.auth.signUp({ email, password, options: { data: metadata } });
  if (error) throw error;
  const { data, error: verr } = await c.auth.verifyOtp({ email, token: await latestCode(email), type: 'signup' });
  if (verr) throw verr;
  return { client: c, email, password, user: data.user, session: data.session };
}

// An owner with a store, and optionally staff members of it; profiles give the token claims.
export async function shop(staffCount = 0) {
  const owner = await signedInUser('owner');
  const storeId = randomUUID();
  const admin = service();
  const name = 'Shop ' + storeId.slice(0, 4);
  // The shop schema's own stores table, when present, holds the same store (membership checks use it).
  let r = await admin.from('stores').insert({ id: storeId, owner_id: owner.user.id, name });
  if (r.error && r.error.code !== 'PGRST205') throw new Error(r.error.message);
  r = await admin.from('fx_stores').insert({ id: storeId, owner_id: owner.user.id, name });
  if (r.error) throw new Error(r.error.message);
  r = await admin.from('profiles').upsert({ id: owner.user.id, store_id: storeId, role: 'owner', permissions: { all: true } });
  if (r.error) throw new Error(r.error.message);
  const staff = [];
  for (let i = 0; i < staffCount; i++) {
    const s = await signedInUser('staff');
    r = await admin.from('fx_members').insert({ store_id: storeId, user_id: s.user.id });
    if (r.error) throw new Error(r.error.message);
    r = await admin.from('profiles').upsert({ id: s.user.id, store_id: storeId, role: 'staff', permissions: { billing: true } });
    if (r.error) throw new Error(r.error.message);
    staff.push(s);
  }
  // New tokens carry the profile claims.
  for (const u of [owner, ...staff]) {
    const { data, error: rerr } = await u.client.auth.refreshSession();
    if (rerr) throw rerr;
    u.session = data.session;
  }
  return { owner, staff, storeId };
}

export function waitFor(predicate, ms = 5000, label = 'condition') {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const tick = () => {
      const v = predicate();
      if (v) return resolve(v);
      if (Date.now() - started > ms) return reject(new Error(`timed out waiting for ${label}`));
      setTimeout(tick, 25);
    };
    tick();
  });
}

export function subscribe(channel) {
  return new Promise((resolve, reject) => {
    channel.subscribe((status, err) => {
      if (status === 'SUBSCRIBED') resolve(channel);
      else if (status === 'CHANNEL_ERROR' || status === 'TIMED_OUT') reject(err ?? new Error(status));
    });
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
