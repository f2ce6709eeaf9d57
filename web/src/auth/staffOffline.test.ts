/* eslint-disable @typescript-eslint/no-explicit-any -- stand-in clients of several shapes */
import { afterEach, describe, expect, it, vi } from 'vitest';
import { i18n } from '../core/i18n';
import { MemoryStorage } from '../core/env/memoryStorage';
import { KestrovaDB } from '../sync/localDb';
import { AuthController } from './authController';
import { OwnerReauth } from './ownerReauth';
import { loginStaff } from './staffLogin';
import { createStaffAccountV2 } from './staffAccounts';
import { applyProfileChange, type GuardHandles } from './sessionGuard';

function ownerController(db: KestrovaDB, online: boolean, client: unknown = {}) {
  const toasts: string[] = [];
  const ctl = new AuthController({
    client: () => client as never,
    storage: () => new MemoryStorage(),
    session: () => new MemoryStorage(),
    online: () => online,
    toast: (m) => toasts.push(m),
    db: () => db,
  });
  ctl.publishUser(
    { id: 'o1', role: 'owner', permissions: {}, storeId: 's1', permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [], allowedCompanies: [], allowed_companies: [] },
    { persist: false },
  );
  return { ctl, toasts };
}

describe('staff accounts on this device', () => {
  it('made offline, signs in here with its PIN, and an inactive one is refused before the back end', async () => {
    const db = new KestrovaDB(`staff-offline-${Math.random()}`, { reloadOnVersionChange: false });
    const { ctl } = ownerController(db, false);
    await expect(createStaffAccountV2(ctl, 'Meena', '98765', '1234')).rejects.toThrow('Invalid phone number. Must be at least 10 digits.');
    const id = await createStaffAccountV2(ctl, 'Meena', '91234 56789', '1234', { invoicesCreate: true });
    const row = (await db.tableOf('users').get(id)) as Record<string, any>;
    expect(row).toMatchObject({ isLocal: true, synced: 0, username: '9123456789', role: 'staff', storeId: 's1' });
    expect(row.pin.algorithm).toBe('PBKDF2-SHA256');

    const device = new AuthController({ client: () => ({}) as never, storage: () => new MemoryStorage(), session: () => new MemoryStorage(), db: () => db });
    await loginStaff(device, '9123456789', '1234');
    expect(device.getState().user).toMatchObject({ id, isLocal: true, role: 'staff', storeId: 's1' });
    expect(device.getState().permissions.invoicesCreate).toBe(true);

    await db.tableOf('users').update(id, { active: false });
    await expect(loginStaff(device, '9123456789', '1234')).rejects.toThrow('Account is inactive');
  });

  it('replaces a plain PIN of an older row by a hash after the sign-in', async () => {
    const db = new KestrovaDB(`staff-legacy-${Math.random()}`, { reloadOnVersionChange: false });
    await db.tableOf('users').put({ id: 'l1', username: '9000000001', phone: '9000000001', name: 'Old', role: 'staff', pin: '4321', isLocal: true, storeId: 's1' });
    const device = new AuthController({ client: () => ({}) as never, storage: () => new MemoryStorage(), session: () => new MemoryStorage(), db: () => db });
    vi.spyOn(console, 'info').mockImplementation(() => {});
    await loginStaff(device, '9000000001', '4321');
    expect(((await db.tableOf('users').get('l1')) as any).pin.algorithm).toBe('PBKDF2-SHA256');
  });
});

describe('owner re-authentication', () => {
  it('locks after five wrong passwords and refuses the sixth before the dialog opens', async () => {
    const db = new KestrovaDB(`reauth-${Math.random()}`, { reloadOnVersionChange: false });
    const invoke = vi.fn(async (_n: string, { body }: { body: { password: string } }) =>
      body.password === 'right' ? { data: { ok: true }, error: null } : { data: null, error: { context: { status: 400 } } },
    );
    const storage = new MemoryStorage();
    const { ctl, toasts } = ownerController(db, true, { functions: { invoke } });
    (ctl.deps as any).storage = () => storage;
    const reauth = new OwnerReauth(ctl);
    const answer = reauth.require('full backup export');
    expect(reauth.getRequest()?.reason).toBe('full backup export');
    for (let i = 0; i < 5; i++) await reauth.submit('wrong');
    expect(await answer).toBe(false);
    expect(toasts.slice(0, 4)).toEqual([4, 3, 2, 1].map((k) => `Incorrect password. ${k} re-auth attempts remaining.`));
    expect(toasts[4]).toBe('Owner account locked for 30 minutes due to too many failed re-auth attempts.');
    expect(await reauth.require('restore from backup')).toBe(false);
    expect(toasts[5]).toMatch(/^Owner re-authentication is locked\. Try again in (30|29) minutes\.$/);
    expect(invoke).toHaveBeenCalledTimes(5);

    storage.clear();
    const ok = reauth.require('restore from backup');
    await reauth.submit('right');
    expect(await ok).toBe(true);
    const saved = JSON.parse(storage.getItem('kestrova_owner_reauth_o1')!);
    expect(saved).toMatchObject({ reauthAttempts: 0, reauthLockedUntil: null });
    expect(saved.reauthToken).toMatch(/^[0-9a-z]{20,}$/);
  });
});

describe('sign-in and staff-account messages', () => {
  afterEach(() => i18n.changeLanguage('en'));

  it('come in the interface language', async () => {
    const db = new KestrovaDB(`staff-lang-${Math.random()}`, { reloadOnVersionChange: false });
    await db.tableOf('users').put({ id: 'x1', username: '9000000002', phone: '9000000002', name: 'Gone', role: 'staff', pin: '1111', isLocal: true, active: false });
    const { ctl } = ownerController(db, false);
    const device = new AuthController({ client: () => ({}) as never, storage: () => new MemoryStorage(), session: () => new MemoryStorage(), db: () => db });
    const alerts: string[] = [];
    const guard = { logout: async () => {}, alert: (m: string) => alerts.push(m) } as unknown as GuardHandles;

    await i18n.changeLanguage('hi');
    await expect(createStaffAccountV2(ctl, 'Meena', '98765', '1234')).rejects.toThrow('फ़ोन नंबर सही नहीं है। कम से कम 10 अंक होने चाहिए।');
    await expect(loginStaff(device, '9000000002', '1111')).rejects.toThrow('खाता निष्क्रिय है');
    await i18n.changeLanguage('kn');
    await applyProfileChange({ id: 'u1', status: 'banned' }, guard);
    expect(alerts).toEqual(['ನಿರ್ವಾಹಕರು ನಿಮ್ಮ ಸೆಷನ್ ಅನ್ನು ರದ್ದುಗೊಳಿಸಿದ್ದಾರೆ.']);
  });
});
