-- Deleting an employee or a payout needs the owner's password checked in the last minutes.
BEGIN;
\ir fixture.psql
SELECT no_plan();

INSERT INTO public.staff_members (id, store_id, name) VALUES
  ('31000000-0000-4000-8000-0000000000a1', tst.id('sA'), 'Ravi'),
  ('31000000-0000-4000-8000-0000000000b1', tst.id('sB'), 'Bala');
INSERT INTO public.staff_payouts (id, store_id, staff_id, amount, payout_type) VALUES
  ('32000000-0000-4000-8000-0000000000a1', tst.id('sA'), '31000000-0000-4000-8000-0000000000a1', 100, 'salary');
INSERT INTO public.staff_attendance (store_id, staff_id, date, status) VALUES
  (tst.id('sA'), '31000000-0000-4000-8000-0000000000a1', '2025-03-10', 'present');

SELECT is(tst.try(tst.id('a1'), stmt), '42501', 'without the password: ' || stmt)
  FROM (VALUES ($q$DELETE FROM public.staff_members WHERE name = 'Ravi'$q$),
               ($q$DELETE FROM public.staff_payouts WHERE amount = 100$q$)) v(stmt);
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.staff_attendance WHERE date = '2025-03-10'$q$), 'ok:1',
          'a day of attendance is deleted as before');

-- A grant older than ten minutes counts for nothing.
INSERT INTO kestrova_private.owner_reauth_grants (user_id, granted_at) VALUES (tst.id('a1'), now() - interval '11 minutes');
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.staff_members WHERE name = 'Ravi'$q$), '42501', 'a stale password check');

SELECT kestrova_private.grant_owner_reauth(tst.id('a1'));
SELECT is(tst.try(tst.id('a1'), stmt), 'ok:1', 'after the password: ' || stmt)
  FROM (VALUES ($q$DELETE FROM public.staff_payouts WHERE amount = 100$q$),
               ($q$DELETE FROM public.staff_members WHERE name = 'Ravi'$q$)) v(stmt);
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.staff_members WHERE name = 'Bala'$q$), 'ok:0',
          '... and still only in its own store');
SELECT is(tst.try(tst.id('b1'), $q$DELETE FROM public.staff_members WHERE name = 'Bala'$q$), '42501',
          'another owner''s grant is its own');
SELECT is(tst.try(tst.id('a1'), format('SELECT kestrova_private.grant_owner_reauth(%L)', tst.id('a1'))), '42501',
          'an API caller cannot grant itself');

SELECT * FROM finish();
ROLLBACK;
