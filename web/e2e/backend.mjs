// Browser tests against the real local back end.
//
//   import { backend } from '../backend.mjs';
//   const b = await backend();                 // started once per run, stopped by run.mjs at the end
//   await page.goto(b.origin + '/');            // the app built against this back end (web/dist-e2e)
//   const owner = await b.createOwner();        // signed-up, code-confirmed owner with a store
//   const staff = await b.createStaff(owner, { name: 'Ravi', phone: '9812345670', pin: '4321' });
//   const { client, session } = await b.signIn(owner.email, owner.password);
//   b.mailbox(email)                           // messages the back end "mailed", newest first
//   b.sql('select ...')                        // superuser psql, for looking behind the API
//   await b.crash(); await b.restart();         // SIGKILL the server, then start it again on its port
//   page.evaluate(() => window.__kestrovaAuth.operations.fetchAllStaff())  // the app's own auth operations
//
// It starts a private PostgreSQL (scripts/cloud-db) and kestrova-cloud on free loopback ports in a
// temporary folder, builds the web application with that back end's URL and anon key into
// web/dist-e2e (so web/dist stays as the other tests expect it) and serves it on loopback. That build
// has no sign-in bridge page: a desktop Google sign-in returns straight to kestrova://login-callback.
// KESTROVA_BUILD names the CMake build folder holding bin/kestrova-cloud (default build).
import { execFile, spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { serveStatic } from './server.mjs';

const run = promisify(execFile);
const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '..');
const repoRoot = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(webDir, '..');
const buildDir = resolve(repoRoot, process.env.KESTROVA_BUILD ?? 'build');
export const E2E_DIST = join(webDir, 'dist-e2e');

// The address form new staff logins get; it must match web/src/auth/staffAddresses.ts.
export const STAFF_EMAIL_DOMAIN = 'staff.kestrova.invalid';
export const staffEmail = (digits) => `pos_${digits}@${STAFF_EMAIL_DOMAIN}`;
export const staffPassword = (pin) => (pin.length < 6 ? pin.padEnd(6, '0') : pin);

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once('error', fail);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitHealthy(url, child, log) {
  for (let i = 0; i < 300; i++) {
    if (child.exitCode !== null) throw new Error(`kestrova-cloud exited (${child.exitCode}):\n${log()}`);
    try {
      const r = await fetch(`${url}/auth/v1/health`);
      if (r.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  throw new Error(`kestrova-cloud did not answer at ${url}:\n${log()}`);
}

let counter = 0;
/** A fresh ten-digit mobile number that passes the sign-up rules. */
export function uniquePhone() {
  counter++;
  const tail = String((Date.now() * 7 + counter * 7919 + process.pid) % 100_000_000).padStart(8, '0');
  return `9${(counter % 9) + 1}${tail}`.slice(0, 10);
}

export async function startBackend() {
  const bin = join(buildDir, 'bin', 'kestrova-cloud');
  const tmp = mkdtempSync(join(tmpdir(), 'kestrova-e2e-'));
  chmodSync(tmp, 0o755);
  const dbPort = await freePort();
  const { stdout } = await run(join(repoRoot, 'scripts', 'cloud-db'), ['start', join(tmp, 'db'), String(dbPort)]);
  const superUrl = stdout.trim().split('\n').pop();
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  let logText = '';
  const keep = (d) => {
    logText = (logText + d).slice(-20_000);
  };
  const args = ['--data', join(tmp, 'server'), '--db', `postgresql://authenticator@127.0.0.1:${dbPort}/kestrova`, '--port', String(port), '--refresh-reuse-window', '2'];
  const launch = () => {
    const c = spawn(bin, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    c.stdout.on('data', keep);
    c.stderr.on('data', keep);
    return c;
  };
  let child = launch();
  const stop = async () => {
    if (child.exitCode === null) {
      child.kill('SIGTERM');
      await Promise.race([new Promise((r) => child.once('exit', r)), sleep(3000)]);
    }
    await run(join(repoRoot, 'scripts', 'cloud-db'), ['stop', join(tmp, 'db')]).catch(() => {});
    rmSync(tmp, { recursive: true, force: true });
  };
  // A crash as a power cut makes it: no clean shut-down, then the same server on the same port.
  const crash = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const gone = new Promise((r) => child.once('exit', r));
      child.kill('SIGKILL');
      await gone;
    }
  };
  const restart = async () => {
    await crash();
    child = launch();
    await waitHealthy(url, child, () => logText);
  };
  try {
    await waitHealthy(url, child, () => logText);
  } catch (err) {
    await stop();
    throw err;
  }
  const keys = JSON.parse(readFileSync(join(tmp, 'server', 'keys.json'), 'utf8'));
  return { url, anonKey: keys.anon_key, serviceKey: keys.service_role_key, superUrl, log: () => logText, stop, crash, restart };
}

/** Builds the web app pointed at `url` with `anonKey` into web/dist-e2e. */
export async function buildWebFor({ url, anonKey }, outDir = E2E_DIST) {
  const vite = join(webDir, 'node_modules', '.bin', 'vite');
  await run(vite, ['build', '--outDir', outDir, '--emptyOutDir', '--logLevel', 'warn'], {
    cwd: webDir,
    env: { ...process.env, VITE_SUPABASE_URL: url, VITE_SUPABASE_PUBLISHABLE_KEY: anonKey, VITE_KESTROVA_E2E: '1', VITE_KESTROVA_AUTH_BRIDGE_URL: 'none' },
    maxBuffer: 16 * 1024 * 1024,
  });
  return outDir;
}

function nodeClient(url, key) {
  // Node 20 has no WebSocket of its own for the realtime client
  return createClient(url, key, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: WebSocket },
  });
}

/** The helpers of `backend()` over a back end of `startBackend()`. */
export async function makeHelpers(server) {
  const { url, anonKey, serviceKey } = server;

  async function mailbox(email = '') {
    const r = await fetch(`${url}/auth/v1/kestrova/mailbox?email=${encodeURIComponent(email)}`, {
      headers: { apikey: serviceKey, authorization: `Bearer ${serviceKey}` },
    });
    if (!r.ok) throw new Error(`mailbox: ${r.status} ${await r.text()}`);
    return (await r.json()).messages;
  }

  async function latestCode(email, type) {
    for (let i = 0; i < 50; i++) {
      const m = (await mailbox(email)).find((x) => !type || x.type === type);
      if (m?.code) return m.code;
      await sleep(100);
    }
    throw new Error(`no code was mailed to ${email}`);
  }

  async function signIn(email, password) {
    const client = nodeClient(url, anonKey);
    const { data, error } = await client.auth.signInWithPassword({ email, password });
    if (error) throw error;
    return { client, session: data.session, user: data.user };
  }

  async function sql(text) {
    const { stdout } = await run('psql', ['-X', '-q', '-tA', '-v', 'ON_ERROR_STOP=1', server.superUrl, '-c', text]);
    return stdout.trim();
  }

  /** Signs an owner up, confirms the e-mailed code and claims a store, as the sign-up screen does. */
  async function createOwner({ email, password = 'Secret#123', fullName = 'Asha Traders', phone = uniquePhone() } = {}) {
    counter++;
    email ??= `owner${Date.now()}${counter}@gmail.com`;
    const client = nodeClient(url, anonKey);
    const { error } = await client.auth.signUp({ email, password, options: { data: { full_name: fullName, phone } } });
    if (error) throw error;
    const code = await latestCode(email);
    const v = await client.auth.verifyOtp({ email, token: code, type: 'signup' });
    if (v.error) throw v.error;
    const claim = await client.rpc('claim_owner');
    if (claim.error) throw claim.error;
    return { email, password, fullName, phone, userId: v.data.user.id, storeId: claim.data.store_id, client };
  }

  /** Creates a staff login for the owner's store through the back end's function. */
  async function createStaff(owner, { name = 'Ravi Kumar', phone = uniquePhone(), pin = '4321', permissions = {} } = {}) {
    const { data, error } = await owner.client.functions.invoke('create-staff-user', {
      body: {
        email: staffEmail(phone),
        password: staffPassword(pin),
        user_metadata: { full_name: name, phone, permissions, store_id: owner.storeId },
        store_id: owner.storeId,
      },
    });
    if (error) throw new Error(`create-staff-user: ${(await error.context?.text?.()) ?? error.message}`);
    return { id: data.id ?? data.user?.id, name, phone, pin, email: staffEmail(phone) };
  }

  return { mailbox, latestCode, signIn, sql, createOwner, createStaff, client: () => nodeClient(url, anonKey) };
}

let shared = null;

/** The run's back end and the app built for it, started on first use. */
export function backend() {
  shared ??= (async () => {
    const server = await startBackend();
    try {
      await buildWebFor(server);
      const web = await serveStatic(E2E_DIST);
      return { ...server, origin: web.origin, ...(await makeHelpers(server)), stop: async () => (await web.close(), await server.stop()) };
    } catch (err) {
      await server.stop();
      throw err;
    }
  })();
  return shared;
}

/** Origins the pages of a test may reach besides the static server: the back end and its app. */
export async function backendOrigins() {
  if (!shared) return [];
  const b = await shared.catch(() => null);
  return b ? [b.origin, b.url] : [];
}

export async function stopBackend() {
  if (!shared) return;
  const b = await shared.catch(() => null);
  shared = null;
  await b?.stop();
}
