-- Staff payroll rows: one attendance row a day, staff reading only their own rows, commissions
-- within a bill's margin, shifts paid once, the staff check-in and the attendance links.
BEGIN;
\ir fixture.psql
SELECT no_plan();

INSERT INTO public.staff_members (id, store_id, name, pos_user_id) VALUES
  ('30000000-0000-4000-8000-0000000000a1', tst.id('sA'), 'Asha (login)', tst.id('sa')),
  ('30000000-0000-4000-8000-0000000000a2', tst.id('sA'), 'Ravi', NULL),
  ('30000000-0000-4000-8000-0000000000b1', tst.id('sB'), 'Bala', NULL);
CREATE FUNCTION tst.m(label text) RETURNS uuid LANGUAGE sql IMMUTABLE AS $$
  SELECT ('30000000-0000-4000-8000-0000000000' || label)::uuid $$;

-- One row per store, staff member and date.
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.staff_attendance (store_id, staff_id, date, status)
            VALUES (%L, %L, '2025-03-10', 'present')$q$, tst.id('sA'), tst.id('sa'))), 'ok:1', 'the owner marks a day');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.staff_attendance (store_id, staff_id, date, status)
            VALUES (%L, %L, '2025-03-10', 'absent')$q$, tst.id('sA'), tst.id('sa'))), '23505', 'a second row for that day answers 23505');
SELECT is(tst.try(tst.id('b1'), format($q$INSERT INTO public.staff_attendance (store_id, staff_id, date, status)
            VALUES (%L, %L, '2025-03-10', 'present')$q$, tst.id('sB'), tst.id('sa'))), 'ok:1', '... while another store keeps its own day');
INSERT INTO public.staff_attendance (store_id, staff_id, date, status) VALUES
  (tst.id('sA'), tst.m('a2'), '2025-03-10', 'present'), (tst.id('sA'), tst.m('a1'), '2025-03-11', 'present');
INSERT INTO public.staff_payouts (store_id, staff_id, amount, payout_type) VALUES
  (tst.id('sA'), tst.id('sa'), 100, 'salary'), (tst.id('sA'), tst.m('a2'), 200, 'salary');
INSERT INTO public.staff_advances (store_id, staff_id, amount) VALUES (tst.id('sA'), tst.m('a2'), 500);
INSERT INTO public.staff_notices (id, store_id, staff_id, message) VALUES
  ('40000000-0000-4000-8000-000000000001', tst.id('sA'), tst.id('sa'), 'hello'),
  ('40000000-0000-4000-8000-000000000002', tst.id('sA'), tst.m('a2'), 'other');

-- Staff read their own rows, under the login id and the register id linked to it.
SELECT is(tst.seen(tst.id('sa'), format('SELECT 1 FROM public.%I', t)), want, 'staff sees its own rows of ' || t)
  FROM (VALUES ('staff_attendance', 2::bigint), ('staff_payouts', 1::bigint), ('staff_advances', 0::bigint),
               ('staff_members', 1::bigint), ('staff_notices', 1::bigint)) v(t, want);
SELECT is(tst.seen(tst.id('a1'), 'SELECT 1 FROM public.staff_attendance'), 3::bigint, 'the owner sees every row of its store');

-- ... and write none of the owner's.
SELECT is(tst.try(tst.id('sa'), stmt), want, 'staff: ' || stmt)
  FROM (VALUES
    (format($q$INSERT INTO public.staff_attendance (store_id, staff_id, date, status) VALUES (%L, %L, '2025-03-12', 'present')$q$, tst.id('sA'), tst.id('sa')), '42501'),
    (format($q$INSERT INTO public.staff_payouts (store_id, staff_id, amount) VALUES (%L, %L, 5000)$q$, tst.id('sA'), tst.id('sa')), '42501'),
    (format($q$INSERT INTO public.staff_advances (store_id, staff_id, amount) VALUES (%L, %L, 5000)$q$, tst.id('sA'), tst.id('sa')), '42501'),
    ($q$UPDATE public.staff_payouts SET amount = 9999$q$, 'ok:0'),
    ($q$UPDATE public.staff_members SET monthly_salary = 99999$q$, 'ok:0'),
    ($q$DELETE FROM public.staff_attendance$q$, 'ok:0'),
    ($q$UPDATE public.staff_notices SET read = 1 WHERE id = '40000000-0000-4000-8000-000000000001'$q$, 'ok:1'),
    ($q$UPDATE public.staff_notices SET message = 'x' WHERE id = '40000000-0000-4000-8000-000000000001'$q$, '42501'),
    ($q$UPDATE public.staff_notices SET read = 1 WHERE id = '40000000-0000-4000-8000-000000000002'$q$, 'ok:0')) v(stmt, want);

-- Commissions from a staff device: on its own bill, once, within the margin.
INSERT INTO public.invoices (id, store_id, creator_id, grand_total, items) VALUES
  ('50000000-0000-4000-8000-000000000001', tst.id('sA'), tst.id('sa'), 300, '[{"rate": 150, "buyRate": 100, "qty": 2}]'),
  ('50000000-0000-4000-8000-000000000002', tst.id('sA'), tst.id('a1'), 300, '[{"rate": 150, "buyRate": 100, "qty": 2}]');
CREATE FUNCTION tst.commission(inv text, amount numeric, details text DEFAULT '{"mode": "classic"}', staff uuid DEFAULT tst.id('sa'), cid text DEFAULT NULL)
RETURNS text LANGUAGE sql AS $$
  SELECT format('INSERT INTO public.staff_commissions (id, store_id, staff_id, invoice_id, amount, details) VALUES (%L, %L, %L, %L, %s, %L)',
                coalesce(cid, gen_random_uuid()::text), tst.id('sA'), staff, '50000000-0000-4000-8000-0000000000' || inv, amount, details)
$$;
SELECT is(tst.try(tst.id('sa'), tst.commission('02', 10)), '42501', 'not on the owner''s bill');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 10, staff => tst.m('a2'))), '42501', 'not for someone else');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 100.01)), '42501', 'not above the bill''s margin');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 60, cid => '60000000-0000-4000-8000-000000000001')), 'ok:1', 'its own bill within the margin');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 10)), '23505', 'a second line commission on that bill is refused');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.staff_commissions SET amount = 90 WHERE id = '60000000-0000-4000-8000-000000000001'$q$),
          '42501', 'an amount cannot be raised');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.staff_commissions SET amount = 40 WHERE id = '60000000-0000-4000-8000-000000000001'$q$),
          'ok:1', '... but lowered by a refund');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.staff_commissions$q$), 'ok:0', 'staff delete no commission');
INSERT INTO public.commission_rules (id, store_id, commission_type, tier_config) VALUES
  ('70000000-0000-4000-8000-000000000001', tst.id('sA'), 'tiered_step', '{"steps": [{"min_sales": 100, "payout": 200}, {"min_sales": 500, "payout": 600}]}');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 600, '{"mode": "tiered_step", "ruleId": "70000000-0000-4000-8000-000000000001", "tierPeriodKey": "month:2025-03"}')),
          'ok:1', 'a milestone record up to the rule''s top payout');
SELECT is(tst.try(tst.id('sa'), tst.commission('01', 1, '{"mode": "tiered_step", "ruleId": "70000000-0000-4000-8000-000000000001", "tierPeriodKey": "month:2025-03"}')),
          '42501', '... and nothing past it in that period');

-- A shift is never paid twice.
CREATE FUNCTION tst.daily(pid text, day text, notes text DEFAULT NULL) RETURNS text LANGUAGE sql AS $$
  SELECT format($q$INSERT INTO public.staff_payouts (id, store_id, staff_id, amount, payout_type, daily_payout_date, notes)
                   VALUES (%L, %L, %L, 500, 'daily_wage', %L, %L)
                   ON CONFLICT (id) DO UPDATE SET updated_at = clock_timestamp()$q$, pid, tst.id('sA'), tst.m('a2'), day, notes)
$$;
SELECT is(tst.try(tst.id('a1'), tst.daily('80000000-0000-4000-8000-000000000001', '2025-03-12', 'wage [DATES:2025-03-10,2025-03-12]')), 'ok:1', 'two shifts paid');
SELECT is(tst.try(tst.id('a1'), tst.daily('80000000-0000-4000-8000-000000000001', '2025-03-12', 'wage [DATES:2025-03-10,2025-03-12]')), 'ok:1', 'the same payout uploaded again');
SELECT is(tst.try(tst.id('a1'), tst.daily('80000000-0000-4000-8000-000000000002', '2025-03-10')), '23P01', 'a payout for a shift already paid is refused');
SELECT is(tst.try(tst.id('a1'), tst.daily('80000000-0000-4000-8000-000000000003', '2025-03-13')), 'ok:1', 'the next shift is paid');

-- The staff member's own check-in (today in India time).
SELECT is(tst.val(tst.id('sa'), 'SELECT public.my_staff_attendance(NULL, false)::text'), '{"record": null, "created": false}', 'nothing marked today');
SELECT is(tst.val(tst.id('sa'), 'SELECT public.my_staff_attendance(''all'', true)'), 'ERR:22023:Select a specific company before marking attendance.',
          'a submission needs a company');
SELECT is(tst.val(tst.id('sa'), 'SELECT (r->>''created'') || '':'' || (r->''record''->>''status'') || '':'' || (r->''record''->>''date'') FROM public.my_staff_attendance(''c1'', true) r'),
          'true:pending:' || ((now() AT TIME ZONE 'Asia/Kolkata')::date)::text, 'a pending row for today');
SELECT is(tst.val(tst.id('sa'), 'SELECT (r->>''created'') FROM public.my_staff_attendance(''c1'', true) r'), 'false', 'a second submission finds it');
SELECT matches(tst.val(tst.id('a1'), 'SELECT public.my_staff_attendance(''c1'', true)'), '^ERR:42501', 'the owner has no staff check-in');

-- Attendance links.
SELECT tst.val(tst.id('a1'), format('SELECT public.issue_staff_attendance_link(%L, ''c1'', NULL)', tst.m('a2'))) AS tok \gset
SELECT matches(:'tok'::text, '^[a-f0-9]{64}$', 'the owner gets a 256-bit token');
SELECT is((SELECT count(*) FROM kestrova_private.staff_attendance_links WHERE token_hash = sha256(decode(:'tok', 'hex'))
              AND encode(token_hash, 'hex') <> :'tok' AND attendance_date = ((now() AT TIME ZONE 'Asia/Kolkata')::date)::text), 1::bigint,
          'only its hash is stored, for today''s India date');
SELECT matches(tst.val(tst.id(who), format('SELECT public.issue_staff_attendance_link(%L, ''c1'', NULL)', tst.m(member))), '^ERR:42501', label)
  FROM (VALUES ('b1', 'a2', 'another store''s owner cannot issue one'), ('sa', 'a2', 'staff cannot issue one'),
               ('a1', 'b1', 'an owner cannot issue one for another store''s member')) v(who, member, label);
SELECT is(tst.val(tst.id('a1'), format('SELECT public.issue_staff_attendance_link(%L, ''c1'', ''2020-01-01'')', tst.m('a2'))),
          'ERR:22023:Attendance links can only be created for today.', 'links are for today only');
SELECT is(tst.val(NULL, 'SELECT count(*) FROM kestrova_private.staff_attendance_links'), 'ERR:42501:permission denied for schema kestrova_private',
          'anon cannot read the links');

SELECT is(tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L) ->> ''valid''', tok)), want, label)
  FROM (VALUES (:'tok', 'true', 'the link opens'), (repeat('a', 64), 'false', 'a wrong token'), (left(:'tok', 63), 'false', 'a short token'),
               (upper(:'tok'), 'false', 'capitals')) v(tok, want, label);
SELECT is(tst.val(NULL, format($q$SELECT public.submit_staff_attendance_link(%L, %L, 'Location Not Shared', NULL, NULL, 'Mobile (Android)') ->> 'reason'$q$,
                               :'tok', 'data:image/png;base64,AAAA')), 'ERR:22023:The signature must be a JPEG image under 100 KB.', 'a PNG signature is refused ...');
SELECT is(tst.val(NULL, format($q$SELECT public.submit_staff_attendance_link(%L, %L, NULL, NULL, NULL, NULL)::text$q$,
                               :'tok', 'data:image/jpeg;base64,' || repeat('A', 110000))), 'ERR:22023:The signature must be a JPEG image under 100 KB.',
          '... and so is one over 100 KB');
SELECT is(tst.val(NULL, format($q$SELECT public.submit_staff_attendance_link(%L, %L, '12.9, 77.5', 12.9, 77.5, 'Mobile (Android)') ->> 'ok'$q$,
                               :'tok', 'data:image/jpeg;base64,/9j/AAAA')), 'true', 'one check-in');
SELECT is((SELECT status || ':' || marked_by || ':' || (device_info ->> 'signature') FROM public.staff_attendance WHERE staff_id = tst.m('a2')
             AND date = ((now() AT TIME ZONE 'Asia/Kolkata')::date)::text), 'pending:staff_link:data:image/jpeg;base64,/9j/AAAA',
          '... recorded as a pending link row with its signature');
SELECT is(tst.val(NULL, format($q$SELECT public.submit_staff_attendance_link(%L, NULL, NULL, NULL, NULL, NULL) ->> 'reason'$q$, :'tok')),
          'already_submitted', 'the link cannot check in twice');
SELECT is(tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L) ->> ''link_submission''', :'tok')), 'true', 'reopened, it knows the check-in');
SELECT is(tst.val(NULL, format('SELECT public.checkout_staff_attendance_link(%L) ->> ''ok''', :'tok')), 'true', 'then one check-out');
SELECT is(tst.val(NULL, format('SELECT public.checkout_staff_attendance_link(%L) ->> ''reason''', :'tok')), 'already_checked_out', '... only one');

SELECT tst.val(tst.id('a1'), format('SELECT public.issue_staff_attendance_link(%L, ''c1'', NULL)', tst.m('a1'))) AS tok2 \gset
SELECT is(tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L) ->> ''already_submitted''', :'tok2')), 'true',
          'a member whose day exists under its login id reads as already recorded');
UPDATE kestrova_private.staff_attendance_links SET attendance_date = '2020-01-01' WHERE token_hash = sha256(decode(:'tok2', 'hex'));
SELECT is(tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L) ->> ''valid''', :'tok2')), 'false', 'yesterday''s link is dead');
UPDATE kestrova_private.staff_attendance_links SET attendance_date = ((now() AT TIME ZONE 'Asia/Kolkata')::date)::text,
       expires_at = now() - interval '1 second' WHERE token_hash = sha256(decode(:'tok2', 'hex'));
SELECT is(tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L) ->> ''valid''', :'tok2')), 'false', 'an expired link is dead');
SELECT is(tst.val(NULL, format($q$SELECT public.submit_staff_attendance_link(%L, NULL, NULL, NULL, NULL, NULL) ->> 'ok'$q$, :'tok2')), 'false',
          '... and records nothing');

SELECT tst.val(tst.id('a1'), format('SELECT public.issue_staff_attendance_link(%L, ''c1'', NULL)', tst.m('a2'))) AS tok3 \gset
SELECT is((SELECT count(*) FILTER (WHERE v = 'true') || ':' || string_agg(r, ',') FROM (
             SELECT a ->> 'valid' v, a ->> 'reason' r FROM (SELECT tst.val(NULL, format('SELECT public.get_staff_attendance_link(%L)', :'tok3'))::jsonb a
                                                             FROM generate_series(1, 31)) q) q2),
          '30:rate_limited', 'a link answers 30 times a minute');

SELECT * FROM finish();
ROLLBACK;
