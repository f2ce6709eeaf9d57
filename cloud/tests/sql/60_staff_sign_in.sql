-- Who may change a staff PIN, and a staff removal that keeps the member's history.
BEGIN;
\ir fixture.psql
SELECT no_plan();

SELECT is(tst.val(tst.id(who), format('SELECT public.kestrova_can_manage_staff(%L)', tst.id(target))), want,
          who || ' managing ' || target)
  FROM (VALUES ('a1', 'sa', 'true'), ('b1', 'sa', 'false'), ('sb', 'sa', 'false'), ('sa', 'sa', 'false'),
               ('a1', 'a1', 'false'), ('a1', 'b1', 'false'), ('a1', 'sb', 'false')) v(who, target, want);
SELECT is(tst.val(NULL, format('SELECT public.kestrova_can_manage_staff(%L)', tst.id('sa'))), 'ERR:42501:permission denied for function kestrova_can_manage_staff',
          'anon cannot ask');

INSERT INTO public.staff_commissions (store_id, staff_id) VALUES (tst.id('sA'), tst.id('sa'));
INSERT INTO public.commission_rules (store_id, staff_id, name) VALUES (tst.id('sA'), tst.id('sa'), 'Tea 2%');
INSERT INTO public.staff_members (store_id, name, pos_user_id) VALUES (tst.id('sA'), 'Staff A', tst.id('sa'));
SELECT matches(tst.val(tst.id('b1'), format('SELECT public.hard_delete_staff_user(%L)', tst.id('sa'))), '^ERR:42501',
               'another owner cannot remove the member');
SELECT is((SELECT count(*) FROM public.commission_rules WHERE staff_id = tst.id('sa')), 1::bigint, '... and its refusal changes nothing');
SELECT is(tst.val(tst.id('a1'), format('SELECT public.hard_delete_staff_user(%L) ->> ''success''', tst.id('sa'))), 'true',
          'the owner removes the member');
SELECT is((SELECT count(*) FROM auth.users WHERE id = tst.id('sa')), 0::bigint, '... the login is gone');
SELECT is((SELECT count(*) FROM public.staff_commissions WHERE staff_id = tst.id('sa')), 1::bigint, '... the commissions earned stay');
SELECT is((SELECT count(*) FROM public.commission_rules WHERE staff_id = tst.id('sa')), 0::bigint, '... the rules go');
SELECT is((SELECT count(*)::text || ':' || count(pos_user_id) FROM public.staff_members WHERE name = 'Staff A'), '1:0',
          '... the staff record stays, unlinked from the login');

SELECT * FROM finish();
ROLLBACK;
