-- Personal books: rows only their own user reaches, writes idempotent by client id, the passport kept
-- out of every readable table and checked with an attempt limit, the owner's reset, the month scope.
BEGIN;
\ir fixture.psql
SELECT no_plan();

-- Writes by client id: a retried save updates the same row.
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.kestrova_personal_accounting_write(jsonb_build_object(
  'operation', 'save', 'client_uuid', '50000000-0000-4000-8000-000000000001', 'store_id', '10000000-0000-4000-8000-00000000000a',
  'expense_date', '2025-03-05', 'amount', 120, 'description', 'Lunch', 'category', 'Food', 'payment_mode', 'Cash',
  'metadata', '{"ca": null}'::jsonb)) ->> 'amount'$q$), '120', 'staff saves a personal expense');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.kestrova_personal_accounting_write(jsonb_build_object(
  'operation', 'save', 'client_uuid', '50000000-0000-4000-8000-000000000001', 'store_id', '10000000-0000-4000-8000-00000000000a',
  'expense_date', '2025-03-05', 'amount', 150, 'description', 'Lunch')) ->> 'amount'$q$), '150', '... and the same client id again');
SELECT is((SELECT count(*) FROM public.personal_expenses WHERE user_id = tst.id('sa')), 1::bigint, '... leaves one row');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.kestrova_personal_accounting_write(jsonb_build_object(
  'operation', 'save', 'client_uuid', '50000000-0000-4000-8000-000000000002', 'store_id', '10000000-0000-4000-8000-00000000000b',
  'expense_date', '2025-03-05', 'amount', 1))::text$q$), 'ERR:42501:new row violates row-level security policy for table "personal_expenses"',
  'a row for a store the user is not in is refused');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.kestrova_personal_accounting_write('{"operation": "save", "client_uuid": "x"}')::text$q$),
  'ERR:22023:Invalid id in personal expense write', 'a malformed client id is refused');

-- A batch writes all of its entries or none.
SELECT is(tst.val(tst.id('sa'), $q$SELECT jsonb_array_length(public.kestrova_personal_accounting_write_batch(jsonb_build_array(
  jsonb_build_object('client_uuid', '50000000-0000-4000-8000-0000000000b1', 'store_id', '10000000-0000-4000-8000-00000000000a', 'expense_date', '2025-03-06', 'amount', 1),
  jsonb_build_object('client_uuid', '50000000-0000-4000-8000-0000000000b2', 'store_id', '10000000-0000-4000-8000-00000000000a', 'expense_date', '2025-03-06', 'amount', 2))))::text$q$),
  '2', 'a batch of two writes answers two rows');
SELECT is(tst.try(tst.id('sa'), $q$SELECT public.kestrova_personal_accounting_write_batch(jsonb_build_array(
  jsonb_build_object('client_uuid', '50000000-0000-4000-8000-0000000000b3', 'store_id', '10000000-0000-4000-8000-00000000000a', 'expense_date', '2025-03-06', 'amount', 3),
  jsonb_build_object('client_uuid', 'bad', 'amount', 4)))$q$), '22023', 'a batch with a bad entry fails');
SELECT is((SELECT count(*) FROM public.personal_expenses WHERE client_uuid = '50000000-0000-4000-8000-0000000000b3'), 0::bigint, '... and writes none of it');
DELETE FROM public.personal_expenses WHERE client_uuid IN ('50000000-0000-4000-8000-0000000000b1', '50000000-0000-4000-8000-0000000000b2');

-- Nobody else reads or changes them, not even the store's owner.
SELECT is(tst.seen(tst.id(who), 'SELECT 1 FROM public.personal_expenses'), want, who || ' reads ' || want || ' personal rows')
  FROM (VALUES ('sa', 1::bigint), ('a1', 0::bigint), ('sb', 0::bigint)) v(who, want);
SELECT is(tst.try(tst.id('a1'), 'UPDATE public.personal_expenses SET amount = 1'), 'ok:0', 'the owner changes none of them');
SELECT is(tst.val(tst.id('a1'), $q$SELECT public.kestrova_personal_accounting_write(jsonb_build_object(
  'operation', 'delete', 'client_uuid', '50000000-0000-4000-8000-000000000001')) ->> 'id'$q$), NULL, '... nor deletes one by its client id');

-- The month scope of the delta sync.
INSERT INTO public.personal_expenses (user_id, store_id, expense_date, amount, client_uuid) VALUES
  (tst.id('sa'), tst.id('sA'), '2025-04-01', 5, '50000000-0000-4000-8000-000000000003'),
  (tst.id('a1'), tst.id('sA'), '2025-03-10', 7, '50000000-0000-4000-8000-000000000004');
SELECT is(tst.val(tst.id(who), format($q$SELECT public.kestrova_sync_manifest(%L, ARRAY['personal_expenses'], '2025-03-01')
  #>> '{scopes,personal_expenses,count}'$q$, tst.id('sA'))), want, who || ' has ' || want || ' row in the March scope')
  FROM (VALUES ('sa', '1'), ('a1', '1')) v(who, want);
SELECT is(tst.val(tst.id('sa'), format($q$SELECT count(*) FROM public.kestrova_sync_record_versions(%L, 'personal_expenses', '', 500, '2025-04-01T00:00:00+05:30')$q$,
  tst.id('sA'))), '1', 'the April scope holds the April row only');

-- The passport: no readable column holds it; wrong tries slow down after the fifth.
SELECT is((SELECT count(*) FROM information_schema.columns WHERE table_schema = 'public' AND column_name ILIKE '%pin_hash%'), 0::bigint,
  'no API table holds a passport hash');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.set_my_personal_expense_pin('12a4')::text$q$), '{"ok": false, "error": "invalid_pin"}', 'letters are refused');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.set_my_personal_expense_pin('2468')::text$q$), '{"ok": true}', 'staff sets a passport');
SELECT is(tst.try(tst.id('sa'), 'SELECT * FROM kestrova_private.personal_expense_locks'), '42501', 'the lock table is out of reach');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.verify_my_personal_expense_pin('2468') ->> 'valid'$q$), 'true', 'the right passport opens');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.verify_my_personal_expense_pin('1111') ->> 'valid'$q$), 'false', 'a wrong one does not')
  FROM generate_series(1, 5);
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.verify_my_personal_expense_pin('2468') ->> 'error'$q$), 'too_many_attempts',
  'after 5 wrong tries even the right one waits');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.get_my_personal_expense_lock_status() ->> 'has_lock'$q$), 'true', 'the status shows the lock');

-- The owner of the staff member's store resets it; other owners and staff cannot.
SELECT is(tst.val(tst.id(who), format('SELECT public.reset_staff_personal_expense_lock(%L)::text', tst.id('sa'))), want, who || ' resets: ' || want)
  FROM (VALUES ('b1', '{"ok": false, "error": "not_allowed"}'), ('sb', '{"ok": false, "error": "not_allowed"}')) v(who, want);
SELECT is(tst.val(tst.id('b1'), format('SELECT public.get_staff_personal_expense_lock_status(ARRAY[%L]::uuid[]) ->> ''staff''', tst.id('sa'))), '[]',
  'another owner reads no status');
SELECT is(tst.val(tst.id('a1'), format('SELECT public.get_staff_personal_expense_lock_status(ARRAY[%L]::uuid[]) #>> ''{staff,0,has_lock}''', tst.id('sa'))), 'true',
  'the owner sees that a lock exists');
SELECT is(tst.val(tst.id('a1'), format('SELECT public.reset_staff_personal_expense_lock(%L)::text', tst.id('sa'))), '{"ok": true}', 'the owner resets it');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.get_my_personal_expense_lock_status() ->> 'has_lock'$q$), 'false', '... the lock is gone');
SELECT isnt((SELECT personal_expense_lock_reset_at FROM public.profiles WHERE id = tst.id('sa')), NULL, '... and the profile carries the reset time');
SELECT is(tst.val(tst.id('sa'), $q$SELECT public.decline_my_personal_expense_passport()::text$q$), '{"ok": true}', 'staff skips the passport');
SELECT is(tst.val(tst.id('sa'), $q$SELECT (public.get_my_personal_expense_lock_status() ->> 'passport_skipped') || coalesce(public.get_my_personal_expense_lock_status() ->> 'lock_reset_at', '-')$q$),
  'true-', '... which clears the reset notice');

SELECT * FROM finish();
ROLLBACK;
