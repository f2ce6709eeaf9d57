// Staff accounts through the app's own operations against the real back end, and the
// single-session guard between two browser profiles.
import assert from 'node:assert/strict';
import { backend, uniquePhone } from '../backend.mjs';

async function signInOwnerInPage(page, b, owner) {
  await page.goto(b.origin + '/');
  await page.getByLabel('Email').fill(owner.email);
  await page.getByLabel('Password', { exact: true }).fill(owner.password);
  await page.getByRole('button', { name: 'Login', exact: true }).click();
  await page.getByTestId('first-screen').waitFor();
}

async function signInStaffInPage(page, b, phone, pin) {
  await page.goto(b.origin + '/');
  await page.getByRole('tab', { name: 'Staff Login' }).click();
  await page.getByLabel('Phone Number').fill(phone);
  await page.getByLabel('4-Digit PIN').fill(pin);
  await page.getByRole('button', { name: 'Login', exact: true }).click();
}

const op = (page, name, ...args) =>
  page.evaluate(
    async ([n, a]) => {
      try {
        return { ok: await window.__kestrovaAuth.operations[n](...a) };
      } catch (e) {
        return { error: String(e?.message ?? e) };
      }
    },
    [name, args],
  );

export const tests = [
  {
    name: 'an owner creates, changes and removes a staff account; staff cannot',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, newContext }) {
      const b = await backend();
      const owner = await b.createOwner();
      await signInOwnerInPage(page, b, owner);
      const phone = uniquePhone();
      const created = await op(page, 'createStaffAccountV2', 'Meena', phone, '1234', { invoicesCreate: true });
      assert.ok(created.ok, created.error);
      assert.equal(await b.sql(`select role || ':' || (store_id = '${owner.storeId}') || ':' || (permissions->>'invoicesCreate') from public.profiles where id = '${created.ok}'`), 'staff:true:true');
      assert.match(await b.sql(`select email from auth.users where id = '${created.ok}'`), /\.invalid$/, 'staff logins use a reserved domain');
      assert.deepEqual(await op(page, 'createStaffAccountV2', 'Short', '98765', '1234'), { error: 'Invalid phone number. Must be at least 10 digits.' });

      // the staff member signs in elsewhere; a staff session cannot manage accounts, on the page or on the server
      const staffPage = await (await newContext()).newPage();
      await signInStaffInPage(staffPage, b, phone, '1234');
      await staffPage.getByTestId('first-screen').waitFor();
      assert.deepEqual(await op(staffPage, 'createStaffAccountV2', 'X', uniquePhone(), '1111'), { error: 'Unauthorized: Only owners can create staff accounts.' });
      const direct = await staffPage.evaluate(async (id) => {
        const c = window.__kestrovaAuth.client;
        const del = await c.rpc('delete_staff_user', { p_user_id: id });
        const pin = await c.functions.invoke('set-staff-pin', { body: { user_id: id, password: '000000' } });
        const upd = await c.from('profiles').update({ permissions: { invoicesDelete: true } }).eq('id', id).select('id');
        return { del: del.error?.code, pin: pin.error?.context?.status, upd: upd.error?.code ?? upd.data?.length };
      }, created.ok);
      assert.deepEqual(direct, { del: '42501', pin: 403, upd: '42501' });

      // a new PIN replaces the old one at the back end
      const updated = await op(page, 'updateStaffAccount', created.ok, 'Meena K', phone, '5678', { invoicesCreate: true, invoicesDelete: false }, 'staff', owner.storeId, {});
      assert.ok(!updated.error, updated.error);
      await assert.rejects(b.signIn(`pos_${phone}@staff.kestrova.invalid`, '123400'), /Invalid login credentials/);
      assert.ok((await b.signIn(`pos_${phone}@staff.kestrova.invalid`, '567800')).session);
      assert.equal(await b.sql(`select full_name from public.profiles where id = '${created.ok}'`), 'Meena K');
      const list = await op(page, 'fetchAllStaff');
      assert.deepEqual(list.ok.map((s) => [s.id, s.name]), [[created.ok, 'Meena K']]);

      // another shop's owner cannot take the phone over: the refusal is shown, no device-only account is made
      const other = await b.createOwner();
      const otherPage = await (await newContext()).newPage();
      await signInOwnerInPage(otherPage, b, other);
      const taken = await op(otherPage, 'createStaffAccountV2', 'Hijack', phone, '9999');
      assert.ok(taken.error, 'refused');
      assert.equal(await otherPage.evaluate(async () => (await indexedDB.databases()).length >= 0 && window.__kestrovaAuth.deps.db().tableOf('users').filter((r) => r.isLocal).count()), 0);

      // removal keeps the shop's history of the member
      await b.sql(`insert into public.staff_commissions (store_id, staff_id) values ('${owner.storeId}', '${created.ok}')`);
      const removed = await op(page, 'deleteStaffAccount', created.ok);
      assert.ok(!removed.error, removed.error);
      assert.equal(await b.sql(`select count(*) from auth.users where id = '${created.ok}'`), '0');
      assert.equal(await b.sql(`select count(*) from public.staff_commissions where staff_id = '${created.ok}'`), '1');
      assert.equal(await b.sql(`select reason from public.deleted_users where id = '${created.ok}'`), 'deleted_by_owner');
    },
  },
  {
    name: 'signing in on a second browser signs the first out, and only the first',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, newContext }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '2468' });
      const alerts = [];
      page.on('dialog', (d) => {
        alerts.push(d.message());
        void d.accept();
      });
      await signInStaffInPage(page, b, staff.phone, '2468');
      await page.getByTestId('first-screen').waitFor();
      // the first browser's own write is ignored for 12 s; the second signs in after that
      await page.waitForTimeout(12_500);
      const second = await (await newContext()).newPage();
      await signInStaffInPage(second, b, staff.phone, '2468');
      await second.getByTestId('first-screen').waitFor();
      await page.getByTestId('login-screen').waitFor({ timeout: 15_000 });
      for (let i = 0; i < 50 && alerts.length === 0; i++) await page.waitForTimeout(100);
      assert.deepEqual(alerts, ['You have been logged out because you signed in on another device.']);
      await second.waitForTimeout(1_000);
      assert.equal(await second.getByTestId('first-screen').count(), 1, 'the newer sign-in stays');
      const stillValid = await second.evaluate(async () => {
        const { data } = await window.__kestrovaAuth.client.auth.getUser();
        return data.user?.id ?? null;
      });
      assert.equal(stillValid, staff.id, 'its session still works at the back end');
    },
  },
];
