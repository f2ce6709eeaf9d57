// Staff sign-in with phone and PIN: accounts of this device first, then the back end with every
// address form. The back end limits the guessing; the PIN itself is never logged.
/* eslint-disable @typescript-eslint/no-explicit-any -- profile and device rows of several shapes */
import type { AuthController } from './authController';
import { hashPin, isPinHashRecord, verifyPin } from './pinHash';
import { resolveUserPermissions } from './permissions';
import { buildSessionUser, mergePermissionsFromProfileAndMetadata, type ProfileRecord } from './sessionUser';
import { CURRENT_SESSION_ID_KEY } from './sessionGuard';
import { LOCAL_ONLY_DOMAIN, digitsOf, staffSignInAttempts } from './staffAddresses';
import type { SessionUser } from './types';
import { applyLanguageFromServer, t } from '../core/i18n';
import { say } from './texts';

const list = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);
const pick = (row: Record<string, any>, camel: string, snake: string) => row[camel] ?? row[snake];

async function tryLocalAccount(ctl: AuthController, entered: string, pin: string): Promise<SessionUser | null> {
  const db = ctl.deps.db();
  if (!db) return null;
  const rows = (await db.tableOf('users').toArray().catch(() => [])) as Array<Record<string, any>>;
  const row = rows.find((r) => r.username === entered || r.phone === entered);
  if (!row || !row.isLocal) return null;
  if (row.active === false) throw new Error(say('accountInactive'));
  let ok = false;
  if (isPinHashRecord(row.pin)) ok = await verifyPin(pin, row.pin);
  else if (typeof row.pin === 'string' && row.pin !== '') {
    ok = row.pin === pin;
    if (ok) {
      try {
        await db.tableOf('users').update(row.id, { pin: await hashPin(pin) });
        console.info('Migrated legacy PIN to secure hash for user:', row.name);
      } catch (err) {
        console.warn('[Auth] PIN migration failed:', err);
      }
    }
  }
  if (!ok) return null;
  const storage = ctl.deps.storage();
  const storeId = row.storeId || storage?.getItem('activeStoreId') || null;
  if (storeId) ctl.setLocal('activeStoreId', storeId);
  const companies = list(pick(row, 'allowedCompanies', 'allowed_companies'));
  const user: SessionUser = {
    id: row.id,
    email: `${entered}@${LOCAL_ONLY_DOMAIN}`,
    user_metadata: { full_name: row.name },
    name: row.name,
    role: row.role || 'staff',
    permissions: {},
    storeId,
    store_id: storeId,
    permissionScope: pick(row, 'permissionScope', 'permission_scope') || 'global',
    allowedCategories: list(pick(row, 'allowedCategories', 'allowed_categories')),
    allowedProducts: list(pick(row, 'allowedProducts', 'allowed_products')),
    excludedCategories: list(pick(row, 'excludedCategories', 'excluded_categories')),
    excludedProducts: list(pick(row, 'excludedProducts', 'excluded_products')),
    allowedCompanies: companies,
    allowed_companies: companies,
    isLocal: true,
  };
  user.permissions = resolveUserPermissions({ ...user, permissions: row.permissions });
  return user;
}

export async function loginStaff(ctl: AuthController, phoneOrUsername: string, pin: string): Promise<unknown> {
  const entered = String(phoneOrUsername ?? '').trim();
  const local = await tryLocalAccount(ctl, entered, pin);
  if (local) {
    // lives in this page only: no cached user, so a reload returns to the sign-in screen
    ctl.publishUser(local, { persist: false });
    ctl.setState({ loading: false });
    return { user: local, session: null };
  }

  const client = ctl.client;
  console.info('[Auth] Staff sign-in attempt', { digits: digitsOf(entered), pinLength: pin.length });
  let lastError: unknown = null;
  let signedIn: Awaited<ReturnType<typeof client.auth.signInWithPassword>>['data'] | null = null;
  for (const attempt of staffSignInAttempts(entered, pin)) {
    const { data, error } = await client.auth.signInWithPassword(attempt);
    if (!error && data.user) {
      signedIn = data;
      break;
    }
    lastError = error;
    // a lock at the back end answers every further attempt the same way
    if ((error as { status?: number } | null)?.status === 429) break;
  }
  if (!signedIn?.user) {
    if ((lastError as { status?: number } | null)?.status === 429) throw new Error(say('tooManyAttempts'));
    throw lastError instanceof Error && lastError.message && !/invalid login credentials/i.test(lastError.message)
      ? lastError
      : new Error(t('auth.invalidPhonePin'));
  }

  const profile = (await ctl.readProfile(signedIn.user.id).catch(() => null)) as ProfileRecord | null;
  if (profile?.status === 'banned' || profile?.is_active === false) {
    await ctl.logout();
    throw new Error(say('accessRevoked'));
  }
  const user = buildSessionUser({ user: signedIn.user, profile, fallbackRole: 'staff' });
  user.permissions = resolveUserPermissions({ ...user, permissions: mergePermissionsFromProfileAndMetadata(profile) });
  ctl.publishUser(user);
  void applyLanguageFromServer(profile, user.id);
  ctl.sharingFromProfile(user, profile);

  // keep the PIN's hash on this device for the local row of this account
  try {
    const db = ctl.deps.db();
    const row = db ? await db.tableOf('users').get(user.id) : null;
    if (db && row) await db.tableOf('users').update(user.id, { pin: await hashPin(pin), permissions: user.permissions, allowedCompanies: user.allowedCompanies });
  } catch (err) {
    console.warn('[Auth] Could not cache the staff credentials:', err);
  }

  ctl.setLocal(CURRENT_SESSION_ID_KEY, ctl.newSessionToken());
  await ctl.startSessionWatch(user.id);
  return signedIn;
}
