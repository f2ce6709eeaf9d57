// The sign-in screen against the real back end: an owner registers with the mailed code, signs
// in again, and a staff member signs in from another browser profile.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, uniquePhone } from '../backend.mjs';

async function signedIn(page) {
  await page.getByTestId('first-screen').waitFor({ timeout: 20_000 });
  // the profile read after the sign-in fills in the store
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('currentUser') ?? 'null')?.storeId, null, { timeout: 20_000 });
  return page.evaluate(() => JSON.parse(localStorage.getItem('currentUser') ?? 'null'));
}

export const tests = [
  {
    name: 'an owner registers with the mailed code, then signs in again',
    backend: true,
    // the wrong password's 400 is logged by the browser
    allowConsoleErrors: true,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      await page.goto(b.origin + '/');
      await page.getByTestId('login-screen').waitFor();
      assert.equal(await page.getByRole('tab', { name: 'Business Login' }).getAttribute('aria-selected'), 'true');
      await page.screenshot({ path: join(artifactsDir, 'sign-in-business.png') });
      await page.getByRole('tab', { name: 'Staff Login' }).click();
      await page.getByLabel('Phone Number').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'sign-in-staff.png') });
      await page.getByRole('tab', { name: 'Business Login' }).click();

      await page.getByRole('button', { name: /Register your business/ }).click();
      const email = `asha${Date.now()}@gmail.com`;
      await page.getByLabel('Business or owner name').fill('Asha Traders');
      await page.getByLabel('Gmail address').fill('asha@yahoo.com');
      await page.getByLabel('Gmail address').blur();
      await page.getByText(/Only Gmail addresses are allowed/).waitFor();
      await page.getByLabel('Gmail address').fill(email);
      await page.getByLabel('Mobile number').fill('9876543210');
      await page.getByLabel('Password', { exact: true }).fill('Secret#123');
      await page.getByLabel('Confirm Password').fill('Secret#123');
      await page.getByRole('button', { name: 'Register Business' }).click();
      await page.getByText('Please enter a valid, real mobile number.').waitFor();
      await page.getByLabel('Mobile number').fill(uniquePhone());
      await page.getByRole('button', { name: 'Register Business' }).click();

      await page.getByText('Registration successful! Please check your email for the OTP.').waitFor();
      const code = await b.latestCode(email);
      await page.getByLabel('Six-digit code from the email').fill(code);
      await page.screenshot({ path: join(artifactsDir, 'sign-in-code.png') });
      await page.getByRole('button', { name: 'Verify and sign in' }).click();
      const owner = await signedIn(page);
      assert.equal(owner.email, email);
      assert.equal(owner.role, 'owner');
      assert.match(owner.storeId, /^[0-9a-f-]{36}$/);
      assert.equal(await b.sql(`select role || ' ' || (store_id is not null) from public.profiles where id = '${owner.id}'`), 'owner true');

      // a reload keeps the owner signed in; signing out and in again works with the password
      await page.reload();
      await signedIn(page);
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await page.getByTestId('login-screen').waitFor();
      await page.getByLabel('Email').fill(email);
      await page.getByLabel('Password', { exact: true }).fill('wrong-password');
      await page.getByRole('button', { name: 'Login', exact: true }).click();
      await page.getByRole('alert').filter({ hasText: /Invalid/ }).waitFor();
      await page.getByLabel('Password', { exact: true }).fill('Secret#123');
      await page.getByRole('button', { name: 'Login', exact: true }).click();
      assert.equal((await signedIn(page)).id, owner.id);

      // the owner adds a staff login, who signs in from another browser profile
      const staffPhone = uniquePhone();
      await page.getByLabel('Staff name').fill('Ravi');
      await page.getByLabel('Phone Number').fill(staffPhone);
      await page.getByLabel('4-Digit PIN').fill('2580');
      await page.getByRole('button', { name: 'Add staff login' }).click();
      await page.getByRole('list', { name: 'Staff logins' }).getByText('Ravi').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-logins.png'), fullPage: true });
      const staffPage = await (await newContext()).newPage();
      await staffPage.goto(b.origin + '/');
      await staffPage.getByRole('tab', { name: 'Staff Login' }).click();
      await staffPage.getByLabel('Phone Number').fill(staffPhone);
      await staffPage.getByLabel('4-Digit PIN').fill('2580');
      await staffPage.getByRole('button', { name: 'Login', exact: true }).click();
      const staff = await signedIn(staffPage);
      assert.equal(staff.role, 'staff');
      assert.equal(staff.storeId, owner.storeId);
      assert.equal(await staffPage.getByRole('heading', { name: 'Staff logins' }).count(), 0, 'staff do not manage logins');

      // removing the login keeps its history and it can no longer sign in
      await page.getByRole('button', { name: 'Remove Ravi' }).click();
      await page.getByRole('dialog').getByRole('button', { name: 'Remove' }).click();
      await page.getByText('No staff logins yet.').waitFor();
      assert.equal(await b.sql(`select count(*) from auth.users where id = '${staff.id}'`), '0');
      await page.getByRole('button', { name: 'Logout' }).click();
      await page.getByTestId('login-screen').waitFor();
    },
  },
  {
    name: 'a staff member signs in with phone and PIN from a second browser profile',
    backend: true,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '4321' });
      const other = await (await newContext()).newPage();
      await other.goto(b.origin + '/');
      await other.getByRole('tab', { name: 'Staff Login' }).click();
      await other.getByLabel('Phone Number').fill(staff.phone);
      await other.getByLabel('4-Digit PIN').fill('9999');
      await other.getByRole('button', { name: 'Login', exact: true }).click();
      await other.getByRole('alert').filter({ hasText: 'Invalid Phone or PIN' }).waitFor();
      await other.getByLabel('4-Digit PIN').fill('4321');
      await other.getByRole('button', { name: 'Login', exact: true }).click();
      const user = await signedIn(other);
      assert.equal(user.id, staff.id);
      assert.equal(user.role, 'staff');
      assert.equal(user.storeId, owner.storeId);
      assert.equal(user.permissions.invoicesDelete, false);
      assert.equal(user.permissions.invoicesShare, true);
      await other.screenshot({ path: join(artifactsDir, 'sign-in-staff-done.png') });
      // the owner's own profile page stays signed out: the profiles are separate
      await page.goto(b.origin + '/');
      await page.getByTestId('login-screen').waitFor();
    },
  },
];
