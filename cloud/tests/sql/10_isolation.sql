-- Shop isolation across every synced table, and the policies that make it.
BEGIN;
\ir fixture.psql
SELECT no_plan();

SELECT is(tst.isolation_failures(t), '{}'::text[], t || ': shop A reaches nothing of shop B, and anon nothing')
  FROM tst.synced_tables() t;

-- The check above depends on the policy: with a permissive one it sees the leak, without one the
-- owner loses its own rows.
SELECT ok('a1 reads shop B' = ANY (tst.failures_without_policy('products', true)),
          'a permissive policy on products is caught by the isolation check');
SELECT ok('a1 cannot read its own row' = ANY (tst.failures_without_policy('products', false)),
          'a dropped policy on products is caught by the isolation check');
SELECT is(tst.isolation_failures('products'), '{}'::text[], 'the products policy is back after the check');

SELECT is((SELECT array_agg(c.relname::text ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND (NOT c.relrowsecurity OR has_table_privilege('authenticated', c.oid, 'TRUNCATE')
                   OR has_table_privilege('anon', c.oid, 'TRUNCATE'))),
          NULL, 'every public table has row-level security and API roles cannot truncate any');

-- Stores: members read their stores; only the owner changes ownership or deletes.
SELECT is(tst.seen(tst.id('a1'), 'SELECT 1 FROM public.stores'), 2::bigint, 'owner A sees its two stores');
SELECT is(tst.seen(tst.id('sa'), 'SELECT id FROM public.stores'), 1::bigint, 'staff A sees its own store only');
SELECT is(tst.seen(NULL, 'SELECT 1 FROM public.stores'), 0::bigint, 'anon sees no store');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.stores SET name = %L WHERE id = %L', 'x', tst.id('sB'))),
          'ok:0', 'owner A cannot rename shop B');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.stores SET owner_id = %L WHERE id = %L', tst.id('b1'), tst.id('sA'))),
          '42501', 'an owner cannot hand its store to someone else');
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.stores SET settings = %L WHERE id = %L', '{"a":1}', tst.id('sA'))),
          'ok:0', 'staff without a settings permission cannot change the store');
UPDATE public.profiles SET permissions = '{"businessInfoView": true}' WHERE id = tst.id('sa');
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.stores SET settings = %L WHERE id = %L', '{"a":1}', tst.id('sA'))),
          'ok:1', 'staff with a settings permission can change the store settings');
SELECT is(tst.try(tst.id('sa'), format('DELETE FROM public.stores WHERE id = %L', tst.id('sA'))),
          'ok:0', 'staff cannot delete the store');
SELECT is(tst.try(tst.id('sa'), format('INSERT INTO public.stores (owner_id, name) VALUES (%L, %L)', tst.id('sa'), 'mine')),
          '42501', 'staff cannot open a store of their own');

-- Profiles: a user edits only the safe fields of their own; the owner manages staff of its stores.
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.profiles SET full_name = %L, app_language = %L, session_id = %L WHERE id = %L',
                                       'Asha', 'hi', 'tok', tst.id('sa'))), 'ok:1', 'staff edits its own name, language and session');
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.profiles SET %s WHERE id = %L', change, tst.id('sa'))), '42501',
          'staff cannot change its own ' || change)
  FROM unnest(ARRAY['role = ''owner''', 'permissions = ''{"invoicesDelete": true}''', 'status = ''vip''',
                    'is_active = false', 'allowed_companies = ''["x"]''', 'permission_scope = ''category''',
                    format('store_id = %L', tst.id('sB')), format('store_id = %L', tst.id('sA2'))]) change;
SELECT is(tst.val(tst.id('sa'), format('SELECT role FROM public.profiles WHERE id = %L', tst.id('sa'))), 'staff',
          'staff is still staff');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET permissions = %L, allowed_companies = %L, store_id = %L WHERE id = %L',
                                       '{"invoicesDelete": true}', '"none"', tst.id('sA2'), tst.id('sa'))),
          'ok:1', 'the owner changes its staff''s permissions, companies and store');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET role = %L WHERE id = %L', 'Owner', tst.id('sa'))),
          '42501', 'the owner cannot make staff an owner');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET store_id = %L WHERE id = %L', tst.id('sB'), tst.id('sa'))),
          '42501', 'the owner cannot move staff into another owner''s store');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET permissions = %L WHERE id = %L', '{}', tst.id('sb'))),
          'ok:0', 'owner A cannot change shop B''s staff');
SELECT is(tst.try(tst.id('a1'), format('DELETE FROM public.profiles WHERE id = %L', tst.id('b1'))),
          'ok:0', 'owner A cannot delete owner B');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET store_id = %L WHERE id = %L', tst.id('sA2'), tst.id('a1'))),
          'ok:1', 'an owner links its profile to another store it owns');
SELECT is(tst.try(tst.id('a1'), format('UPDATE public.profiles SET store_id = %L WHERE id = %L', tst.id('sB'), tst.id('a1'))),
          '42501', 'an owner cannot link its profile to a store it does not own');
SELECT is(tst.seen(tst.id('b1'), format('SELECT 1 FROM public.profiles WHERE id IN (%L, %L)', tst.id('a1'), tst.id('sa'))),
          0::bigint, 'owner B reads no profile of shop A');
SELECT is(tst.seen(NULL, 'SELECT 1 FROM public.profiles'), 0::bigint, 'anon reads no profile');

-- Audit entries without a store belong to their writer; deleted_users to the user and its owner.
INSERT INTO public.audit_logs (store_id, user_id, action) VALUES (NULL, tst.id('a1'), 'login_success');
SELECT is(tst.seen(tst.id('a1'), 'SELECT 1 FROM public.audit_logs WHERE store_id IS NULL'), 1::bigint,
          'a store-less audit entry is visible to its writer');
SELECT is(tst.seen(tst.id('b1'), 'SELECT 1 FROM public.audit_logs'), 0::bigint, '... and to nobody else');
SELECT is(tst.try(tst.id('a1'), format('INSERT INTO public.audit_logs (store_id, user_id, action) VALUES (%L, %L, %L)',
                                       tst.id('sA'), gen_random_uuid(), 'create_staff')),
          'ok:1', 'an audit entry naming a device-only user is kept');
INSERT INTO public.deleted_users (id, store_id) VALUES (tst.id('nu'), tst.id('sB'));
SELECT is(tst.seen(tst.id('nu'), 'SELECT 1 FROM public.deleted_users'), 1::bigint, 'a removed user finds its removal');
SELECT is(tst.seen(tst.id('a1'), 'SELECT 1 FROM public.deleted_users'), 0::bigint, 'another shop''s owner does not');

SELECT * FROM finish();
ROLLBACK;
