// The harness itself: a confirmed owner with a store, a staff login, and the app built for this back end.
import assert from 'node:assert/strict';
import { backend, staffEmail, staffPassword } from '../backend.mjs';

export const tests = [
  {
    name: 'owners and staff made through the real back end, reachable from the page',
    backend: true,
    async run({ page }) {
      const b = await backend();
      const owner = await b.createOwner();
      assert.match(owner.storeId, /^[0-9a-f-]{36}$/);
      const { data: profile } = await owner.client.from('profiles').select('role, store_id').eq('id', owner.userId).single();
      assert.deepEqual(profile, { role: 'owner', store_id: owner.storeId });

      const staff = await b.createStaff(owner, { pin: '2468' });
      const signedIn = await b.signIn(staffEmail(staff.phone), staffPassword('2468'));
      const { data: staffProfile } = await signedIn.client.from('profiles').select('role, store_id').eq('id', staff.id).single();
      assert.deepEqual(staffProfile, { role: 'staff', store_id: owner.storeId });
      assert.equal(await b.sql(`select count(*) from auth.users where email = '${staff.email}'`), '1');

      await page.goto(b.origin + '/');
      const health = await page.evaluate((url) => fetch(url + '/auth/v1/health').then((r) => r.status), b.url);
      assert.equal(health, 200);
    },
  },
];
