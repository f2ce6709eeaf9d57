// The owner's staff accounts: the back-end login and profile, and the copy in the device's
// `users` table. The server decides who may change which account (row-level security and the
// staff procedures); the checks here only give a clear message early.
/* eslint-disable @typescript-eslint/no-explicit-any -- profile and device rows of several shapes */
import type { AuthController } from './authController';
import { hashPin } from './pinHash';
import { isOwnerRole, resolveUserPermissions, ROLE_PERMISSION_PRESETS, type PermissionMap } from './permissions';
import { storeSessionUser } from './sessionUser';
import { digitsOf, legacyStaffEmail, paddedPin } from './staffAddresses';
import type { StaffListEntry, StaffOptions } from './types';
import { generateId } from '../core/utils';
import { say } from './texts';
import { sayAccount } from './accountTexts';

const OPTIONAL_COLUMNS = [
  'deduct_absent', 'monthly_salary', 'working_days', 'allowed_companies', 'permission_scope', 'allowed_categories',
  'allowed_products', 'excluded_categories', 'excluded_products',
];
const list = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

async function withTimeout<T>(p: PromiseLike<T>, ms: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    return await Promise.race([
      Promise.resolve(p),
      new Promise<never>((_, reject) => {
        timer = setTimeout(() => reject(new Error(message)), ms);
      }),
    ]);
  } finally {
    clearTimeout(timer);
  }
}

/** A refusal the server answered, as opposed to a network that did not answer. */
function isNetworkFailure(error: unknown): boolean {
  const e = error as { name?: string; message?: string; context?: unknown } | null;
  if (!e) return false;
  if (e.name === 'FunctionsFetchError' || e.name === 'FunctionsRelayError' || e.name === 'TypeError') return true;
  return /timeout|timed out|failed to fetch|networkerror|network request failed|load failed/i.test(e.message ?? '');
}

async function functionErrorMessage(error: unknown): Promise<string> {
  const e = error as { message?: string; context?: { json?: () => Promise<any>; clone?: () => any } } | null;
  try {
    const body = await e?.context?.json?.();
    if (body && typeof body.error === 'string') return body.error;
    if (body && typeof body.message === 'string') return body.message;
  } catch {
    // the body was not JSON
  }
  return e?.message || say('serverRefused');
}

function scopeColumns(o: StaffOptions) {
  const companies = list(o.allowedCompanies);
  return {
    permission_scope: o.permissionScope ?? 'global',
    allowed_categories: list(o.allowedCategories),
    allowed_products: list(o.allowedProducts),
    excluded_categories: list(o.excludedCategories),
    excluded_products: list(o.excludedProducts),
    allowed_companies: companies,
    monthly_salary: o.monthly_salary ?? 0,
    working_days: o.working_days ?? 26,
    deduct_absent: o.deduct_absent ?? true,
  };
}

function localScope(o: StaffOptions) {
  const companies = list(o.allowedCompanies);
  return {
    permissionScope: o.permissionScope ?? 'global',
    allowedCategories: list(o.allowedCategories),
    allowedProducts: list(o.allowedProducts),
    excludedCategories: list(o.excludedCategories),
    excludedProducts: list(o.excludedProducts),
    allowedCompanies: companies,
    allowed_companies: companies,
    monthly_salary: o.monthly_salary ?? 0,
    working_days: o.working_days ?? 26,
    deduct_absent: o.deduct_absent ?? true,
  };
}

/** A profile update that drops columns an older back end does not have (at most 5 tries). */
export async function updateProfileWithFallback(
  run: (patch: Record<string, unknown>) => PromiseLike<{ error: { message?: string } | null }>,
  patch: Record<string, unknown>,
): Promise<{ error: { message?: string } | null }> {
  let current = { ...patch };
  let last: { error: { message?: string } | null } = { error: null };
  for (let i = 0; i < 5; i++) {
    last = await run(current);
    if (!last.error) return last;
    const msg = last.error.message ?? '';
    const named = /Could not find the '([^']+)' column/.exec(msg)?.[1] ?? /column "([^"]+)" of relation/.exec(msg)?.[1];
    const drop = named && named in current ? named : OPTIONAL_COLUMNS.find((c) => c in current && new RegExp(`\\b${c}\\b`).test(msg));
    if (!drop) return last;
    const { [drop]: _dropped, ...rest } = current;
    current = rest;
  }
  return last;
}

function isOwner(ctl: AuthController): boolean {
  const { user, role } = ctl.getState();
  return isOwnerRole(role) || isOwnerRole(user?.role) || isOwnerRole((user?.user_metadata as Record<string, unknown> | undefined)?.role);
}

export async function createStaffAccountV2(
  ctl: AuthController,
  name: string,
  phone: string,
  pin: string,
  permissionsArg?: PermissionMap,
  storeIdArg?: string | null,
  options: StaffOptions = {},
): Promise<string> {
  if (!isOwner(ctl)) throw new Error(say('ownersOnlyCreateStaff'));
  // A login made without a choice of screens can sell: it starts from the cashier preset.
  const permissions: PermissionMap = permissionsArg && Object.keys(permissionsArg).length ? permissionsArg : { ...ROLE_PERMISSION_PRESETS.cashier };
  const digits = digitsOf(phone);
  if (digits.length < 10) throw new Error(say('phoneTooShort'));
  const owner = ctl.getState().user;
  const storeId = storeIdArg || owner?.storeId || owner?.store_id || null;
  if (!storeId) throw new Error(say('noStoreId'));
  const db = ctl.deps.db();
  const localRow = async (id: string, server: boolean) => ({
    id,
    username: digits,
    phone: digits,
    name,
    role: 'staff',
    pin: await hashPin(pin),
    permissions,
    active: true,
    ...(server ? {} : { isLocal: true }),
    storeId,
    synced: server ? 1 : 0,
    ...localScope(options),
  });
  const makeLocalOnly = async () => {
    const id = generateId();
    await db?.tableOf('users').put(await localRow(id, false));
    return id;
  };
  if (!ctl.deps.online()) return makeLocalOnly();

  const client = ctl.client;
  const email = legacyStaffEmail(digits);
  const password = paddedPin(pin);
  try {
    const { data: existing } = await withTimeout(
      client.from('profiles').select('id, role, store_id').or(`phone.eq.${digits},email.eq.${email}`).limit(1),
      5_000,
      'Profile check timeout (5s)',
    );
    const found = (existing ?? [])[0] as { id: string; role: string; store_id: string | null } | undefined;
    if (found && found.role === 'staff' && found.store_id === storeId) {
      await updateStaffAccount(ctl, found.id, name, digits, pin, permissions, 'staff', storeId, options);
      return found.id;
    }
  } catch (err) {
    console.warn('[Staff] profile check skipped:', err);
  }

  let id: string | null = null;
  try {
    const { data, error } = await withTimeout(
      client.functions.invoke('create-staff-user', {
        body: {
          email,
          password,
          store_id: storeId,
          user_metadata: {
            full_name: name,
            phone: digits,
            permissions,
            ...scopeColumns(options),
            store_id: storeId,
          },
        },
      }),
      15_000,
      'Edge Function timeout (15s)',
    );
    if (error) throw error;
    id = data?.user?.id ?? data?.data?.user?.id ?? data?.id ?? null;
  } catch (err) {
    if (!isNetworkFailure(err)) throw new Error(await functionErrorMessage(err), { cause: err });
    console.warn('[Staff] The back end did not answer; the account is made on this device only:', err);
    return makeLocalOnly();
  }
  if (!id) throw new Error(say('staffNoId'));

  const up = await updateProfileWithFallback(
    (patch) => client.from('profiles').update(patch).eq('id', id),
    { permissions, role: 'staff', ...scopeColumns(options), store_id: storeId },
  );
  if (up.error) console.warn('[Staff] profile update after creation failed:', up.error.message);
  await db?.tableOf('users').put(await localRow(id, true));
  void ctl.operations.logAuditAction('create_staff', { entity: 'Staff', entityId: id, entityLabel: name, metadata: { phone: digits, permissions } });
  return id;
}

export async function updateStaffAccount(
  ctl: AuthController,
  userId: string,
  name: string,
  phone: string,
  pin: string,
  permissions: PermissionMap,
  role = 'staff',
  storeIdArg?: string | null,
  options: StaffOptions = {},
): Promise<void> {
  if (!isOwner(ctl)) throw new Error(sayAccount('ownersOnlyChangeStaff'));
  const owner = ctl.getState().user;
  const client = ctl.client;
  let storeId = storeIdArg || owner?.storeId || null;
  if (!storeId && ctl.deps.online() && owner) {
    const { data } = await client.from('stores').select('id').eq('owner_id', owner.id).limit(1);
    storeId = (data?.[0] as { id?: string } | undefined)?.id ?? null;
  }
  const digits = digitsOf(phone);
  const db = ctl.deps.db();
  const existing = ((await db?.tableOf('users').get(userId)) ?? null) as Record<string, unknown> | null;
  const next: Record<string, unknown> = {
    ...(existing ?? { id: userId, active: true }),
    name,
    phone: digits || existing?.phone,
    username: digits || existing?.username,
    permissions,
    role,
    storeId,
    ...localScope(options),
  };
  if (pin) next.pin = await hashPin(pin);
  await db?.tableOf('users').put(next);

  if (owner && owner.id === userId) {
    const me = { ...owner, name, role, permissions: resolveUserPermissions({ role, permissions }), ...localScope(options) };
    ctl.publishUser(me);
    storeSessionUser(ctl.deps.storage(), me);
  }

  if (!ctl.deps.online() || existing?.isLocal) return;
  const markSynced = (v: 0 | 1) => db?.tableOf('users').update(userId, { synced: v });
  try {
    if (pin) {
      // the old PIN must stop working: the login's password changes on the server too
      const { error } = await withTimeout(
        client.functions.invoke('set-staff-pin', { body: { user_id: userId, password: paddedPin(pin) } }),
        15_000,
        'Supabase update timed out after 15000ms',
      );
      if (error) throw new Error(await functionErrorMessage(error));
    }
    const patch: Record<string, unknown> = {
      full_name: name,
      permissions,
      role,
      updated_at: new Date().toISOString(),
      ...scopeColumns(options),
      ...(storeId ? { store_id: storeId } : {}),
      ...(digits ? { phone: digits } : {}),
    };
    const r = await withTimeout(
      updateProfileWithFallback((p) => client.from('profiles').update(p).eq('id', userId).select('id'), patch),
      15_000,
      'Supabase update timed out after 15000ms',
    );
    if (r.error) {
      await markSynced(0);
      throw new Error(r.error.message || say('permissionsCloudFailed'));
    }
    const rows = (r as { data?: unknown[] }).data;
    if (Array.isArray(rows) && rows.length === 0) {
      // row-level security hid the row: not a staff member of this owner's store
      await markSynced(0);
      throw new Error(say('permissionsCloudFailed'));
    }
    await markSynced(1);
  } catch (err) {
    await markSynced(0);
    if (err instanceof Error && err.message) throw err;
    throw new Error(say('permissionsCloudTimeout'), { cause: err });
  }
}

export async function deleteStaffAccount(ctl: AuthController, userId: string): Promise<void> {
  if (!isOwner(ctl)) throw new Error(sayAccount('ownersOnlyChangeStaff'));
  const client = ctl.client;
  const db = ctl.deps.db();
  const online = ctl.deps.online();
  if (online) {
    let done: boolean;
    let lastError: unknown = null;
    const attempt = async (p: PromiseLike<{ error: unknown }>, ms: number, msg: string) => {
      try {
        const { error } = await withTimeout(p, ms, msg);
        if (error) throw error;
        return true;
      } catch (err) {
        lastError = err;
        return false;
      }
    };
    // the soft removal keeps the member's attendance, commission and payroll history
    done = await attempt(client.rpc('delete_staff_user', { p_user_id: userId }), 15_000, 'RPC timeout (15s)');
    if (!done) done = await attempt(client.rpc('hard_delete_staff_user', { target_user_id: userId }), 15_000, 'RPC2 timeout (15s)');
    if (!done) {
      await attempt(client.from('profiles').delete().eq('id', userId), 10_000, 'Profile delete timeout (10s)');
      done = await attempt(client.functions.invoke('delete-staff-user', { body: { user_id: userId } }), 15_000, 'Edge Function timeout (15s)');
    }
    if (!done) {
      console.warn('[Staff] delete failed:', lastError);
      throw new Error(say('staffDeleteIncomplete'));
    }
  }
  const step = async (name: string, fn: () => Promise<unknown>) => {
    try {
      await fn();
    } catch (err) {
      console.warn(`[Staff] ${name} failed:`, err);
    }
  };
  await step('local account removal', async () => db?.tableOf('users').delete(userId));
  await step('commission rules removal', async () => {
    const rules = (await db?.tableOf('commission_rules').where('staff_id').equals(userId).primaryKeys()) ?? [];
    await db?.tableOf('commission_rules').bulkDelete(rules as never[]);
    if (online) void Promise.resolve(client.from('commission_rules').delete().eq('staff_id', userId)).then(({ error }) => error && console.warn('[Staff] cloud rules removal:', error.message));
  });
  await step('staff member unlink', async () => {
    const members = ((await db?.tableOf('staff_members').toArray()) ?? []) as Array<Record<string, unknown>>;
    for (const m of members.filter((x) => x.pos_user_id === userId)) {
      await db?.tableOf('staff_members').update(m.id as string, { pos_user_id: null, updated_at: new Date().toISOString() });
    }
  });
  if (online) {
    await step('personal expenses removal', async () => {
      const { error } = await client.from('personal_expenses').delete().eq('user_id', userId);
      if (error) throw error;
    });
  }
}

function toListEntry(row: Record<string, any>): StaffListEntry {
  const companies = list(row.allowedCompanies ?? row.allowed_companies);
  return {
    id: row.id,
    name: row.name ?? '',
    phone: row.phone || row.username || '',
    username: row.username || row.phone || '',
    role: row.role || 'staff',
    permissions: row.permissions ?? {},
    active: row.active !== false,
    permissionScope: row.permissionScope || 'global',
    allowedCategories: list(row.allowedCategories),
    allowedProducts: list(row.allowedProducts),
    excludedCategories: list(row.excludedCategories),
    excludedProducts: list(row.excludedProducts),
    allowedCompanies: companies,
    allowed_companies: companies,
    storeId: row.storeId ?? null,
    store_id: row.storeId ?? null,
  };
}

/** A profile row as the device's `users` row, over what the device already had. */
export function profileToLocalRow(p: Record<string, any>, local: Record<string, any> | null, storeId: string | null): Record<string, unknown> {
  const emailPart = typeof p.email === 'string' && p.email.includes('@') ? p.email.split('@')[0] : null;
  const keep = (col: string, localKey: string) => (Array.isArray(p[col]) ? p[col] : Array.isArray(local?.[localKey]) ? local![localKey] : []);
  const companies = keep('allowed_companies', 'allowedCompanies');
  return {
    ...(local ?? {}),
    id: p.id,
    username: emailPart || p.phone,
    phone: p.phone || emailPart,
    name: p.full_name || p.name || local?.name || 'Unknown',
    role: p.role || 'staff',
    permissions: p.permissions ?? local?.permissions ?? {},
    active: p.is_active !== false,
    synced: 1,
    isLocal: false,
    storeId: p.store_id || storeId || local?.storeId || null,
    permissionScope: p.permission_scope || local?.permissionScope || 'global',
    allowedCategories: keep('allowed_categories', 'allowedCategories'),
    allowedProducts: keep('allowed_products', 'allowedProducts'),
    excludedCategories: keep('excluded_categories', 'excludedCategories'),
    excludedProducts: keep('excluded_products', 'excludedProducts'),
    allowedCompanies: companies,
    allowed_companies: companies,
  };
}

const LIST_COLUMNS =
  'id, store_id, role, full_name, phone, email, permissions, status, is_active, avatar_url, permission_scope, allowed_categories, allowed_products, excluded_categories, excluded_products, allowed_companies';

export async function fetchAllStaff(ctl: AuthController, storeIdArg?: string | null): Promise<StaffListEntry[]> {
  const db = ctl.deps.db();
  const { user, role } = ctl.getState();
  const storeId = storeIdArg || user?.storeId || (isOwnerRole(role) ? ctl.deps.storage()?.getItem('activeStoreId') ?? null : null);
  const localList = async () => {
    const rows = ((await db?.tableOf('users').toArray()) ?? []) as Array<Record<string, any>>;
    return rows.filter((r) => !isOwnerRole(r.role) && (r.name || r.phone)).map(toListEntry);
  };
  try {
    if (ctl.deps.online() && db) {
      const client = ctl.client;
      const query = (cols: string, withStore: boolean) => {
        let q = client.from('profiles').select(cols).neq('role', 'owner');
        if (withStore && storeId) q = q.or(`store_id.eq.${storeId},store_id.is.null`);
        return q;
      };
      let r = await query(LIST_COLUMNS, true);
      if (r.error) r = await query(LIST_COLUMNS, false);
      if (r.error && /allowed_companies/.test(r.error.message)) r = await query(LIST_COLUMNS.replace(', allowed_companies', ''), false);
      if (r.error) throw r.error;
      for (const p of (r.data ?? []) as unknown as Array<Record<string, any>>) {
        const local = ((await db.tableOf('users').get(p.id)) ?? null) as Record<string, any> | null;
        await db.tableOf('users').put(profileToLocalRow(p, local, storeId));
      }
    }
    return await localList();
  } catch (err) {
    console.warn('[Staff] fetchAllStaff fell back to this device:', err);
    return localList().catch(() => []);
  }
}
