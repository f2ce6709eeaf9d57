-- Owner claims, the Google setup, staff accounts, token claims and channel admission.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.staff_call(uid uuid, email text, pin text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format($q$SELECT public.create_staff_user(%L, %L, 'Ravi', '98765 43210',
    '{"invoicesCreate": true}', 'category', '["Tea"]', '[]', '[]', '[]')$q$, email, pin))
$$;

CREATE FUNCTION tst.as_service(q text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text;
BEGIN
  SET LOCAL ROLE service_role;
  EXECUTE q INTO v;
  RESET ROLE;
  RETURN v;
EXCEPTION WHEN others THEN
  RETURN 'ERR:' || SQLSTATE || ':' || SQLERRM;
END $$;

-- claim_owner
SELECT is(tst.val(tst.id('nu'), 'SELECT public.claim_owner() ->> ''success'''), 'true', 'a new user claims owner rights');
SELECT is((SELECT p.role || ':' || (p.store_id = s.id) || ':' || p.phone FROM public.profiles p
             JOIN public.stores s ON s.owner_id = p.id WHERE p.id = tst.id('nu')),
          'owner:true:9123456780', '... gets an owner profile on a new store of its own, with its sign-up phone');
SELECT is(tst.val(tst.id('nu'), 'SELECT public.claim_owner() ->> ''store_id'''),
          (SELECT id::text FROM public.stores WHERE owner_id = tst.id('nu')), 'claiming again keeps the same store');
SELECT is((SELECT count(*) FROM public.stores WHERE owner_id = tst.id('nu')), 1::bigint, '... and opens no second one');
SELECT matches(tst.val(tst.id('sa'), 'SELECT public.claim_owner()'), '^ERR:42501', 'staff cannot claim owner rights');
SELECT is((SELECT role FROM public.profiles WHERE id = tst.id('sa')), 'staff', '... and stays staff');
UPDATE public.profiles SET store_id = tst.id('sB') WHERE id = tst.id('nu');
SELECT matches(tst.val(tst.id('nu'), 'SELECT public.claim_owner()'), '^ERR:42501',
               'a profile pointing at another owner''s store cannot claim it');
SELECT matches(tst.val(NULL, 'SELECT public.claim_owner()'), '^ERR:42501', 'anon cannot claim');

-- complete_google_owner_registration
INSERT INTO auth.users (id, email, raw_app_meta_data) VALUES ('00000000-0000-4000-8000-0000000000e1', 'g@example.com', '{"provider": "google"}');
SELECT is(tst.val('00000000-0000-4000-8000-0000000000e1', 'SELECT public.claim_owner() ->> ''success'''), 'true', 'a Google user claims a store');
SELECT is((SELECT is_onboarding_complete FROM public.profiles WHERE id = '00000000-0000-4000-8000-0000000000e1'), false,
          '... with its business setup still to do');
SELECT matches(tst.val('00000000-0000-4000-8000-0000000000e1',
                 $q$SELECT public.complete_google_owner_registration('G', 'G Shop', '', '+91 90000 00001', 'google')$q$),
               'STAFF_PHONE_CONFLICT', 'a phone of an active staff member is refused');
SELECT matches(tst.val('00000000-0000-4000-8000-0000000000e1',
                 $q$SELECT public.complete_google_owner_registration('G', 'G Shop', '', '9800000002', 'google')$q$),
               '^ERR:23505', 'a phone of another owner is a unique violation');
SELECT is(tst.val('00000000-0000-4000-8000-0000000000e1',
                 $q$SELECT public.complete_google_owner_registration(' G ', 'G Shop', 'MG Road', '9811111111', 'youtube') ->> 'success'$q$),
          'true', 'the Google setup completes');
SELECT is((SELECT s.name || '|' || s.address || '|' || p.full_name || '|' || p.source_channel || '|' || p.is_onboarding_complete
             FROM public.profiles p JOIN public.stores s ON s.id = p.store_id WHERE p.id = '00000000-0000-4000-8000-0000000000e1'),
          'G Shop|MG Road|G|youtube|true', '... naming the claimed store and finishing the profile');
SELECT is((SELECT count(*) FROM public.stores WHERE owner_id = '00000000-0000-4000-8000-0000000000e1'), 1::bigint,
          '... without a second store');

-- create_staff_user
SELECT matches(tst.staff_call(tst.id(who), 'pos_9876543210@example.com', '123400'), '^ERR:42501',
               who || ' cannot create staff accounts')
  FROM unnest(ARRAY['sa', 'sb']) who;
SELECT matches(tst.staff_call(NULL, 'pos_9876543210@example.com', '123400'), '^ERR:42501', 'anon cannot create staff accounts');
SELECT matches(tst.staff_call(tst.id('a1'), 'pos_9876543210@example.com', '12'), '^ERR:22023', 'a short password is refused');
CREATE TABLE tst.new_staff AS SELECT tst.staff_call(tst.id('a1'), 'POS_9876543210@example.com', '123400')::uuid AS id;
SELECT is((SELECT role || '|' || store_id || '|' || phone || '|' || permission_scope || '|' || (permissions ->> 'invoicesCreate')
                  || '|' || allowed_categories::text FROM public.profiles WHERE id = (SELECT id FROM tst.new_staff)),
          'staff|' || tst.id('sA') || '|9876543210|category|true|["Tea"]', 'the owner creates a staff profile in its store');
SELECT ok((SELECT encrypted_password = crypt('123400', encrypted_password) AND email_confirmed_at IS NOT NULL
             AND email = 'pos_9876543210@example.com' FROM auth.users WHERE id = (SELECT id FROM tst.new_staff)),
          '... with a confirmed login whose password is stored as a bcrypt hash');
SELECT is(tst.staff_call(tst.id('a1'), 'pos_9876543210@example.com', '567800'), (SELECT id::text FROM tst.new_staff),
          'creating the same login again refreshes the same account');
SELECT ok((SELECT encrypted_password = crypt('567800', encrypted_password) FROM auth.users WHERE id = (SELECT id FROM tst.new_staff)),
          '... with the new password');
SELECT matches(tst.staff_call(tst.id('b1'), 'pos_9876543210@example.com', '111100'), '^ERR:42501',
               'another owner cannot take over that login');
SELECT matches(tst.staff_call(tst.id('a1'), 'owner.b@example.com', '111100'), '^ERR:42501',
               'an owner cannot turn another owner''s login into staff');

-- The server's own staff creation (service role only).
INSERT INTO auth.users (id, email) VALUES ('00000000-0000-4000-8000-0000000000e2', 'staff_2@example.com');
SELECT is(tst.try(tst.id('a1'), $q$SELECT public.kestrova_attach_staff_profile(auth.uid(), '00000000-0000-4000-8000-0000000000e2', '{}')$q$),
          '42501', 'signed-in users cannot call the server''s staff attach');
SELECT is(tst.as_service(format($q$SELECT public.kestrova_attach_staff_profile(%L, '00000000-0000-4000-8000-0000000000e2',
            '{"full_name": "Mira", "store_id": "%s", "permissions": {"posAccess": true}}')$q$, tst.id('a1'), tst.id('sA2'))),
          '00000000-0000-4000-8000-0000000000e2', 'the service role attaches a staff profile for the owner');
SELECT matches(tst.as_service(format($q$SELECT public.kestrova_attach_staff_profile(%L, '00000000-0000-4000-8000-0000000000e2', '{}')$q$, tst.id('b1'))),
               '^ERR:42501', '... but not for an owner of another shop');
SELECT is((SELECT store_id FROM public.profiles WHERE id = '00000000-0000-4000-8000-0000000000e2'), tst.id('sA2'),
          'the attached profile is in the requested store of that owner');

-- A login without a profile (signed up, setup not done) is not the owner's to take over; a staff login
-- whose profile the owner deleted still is, by the store its metadata names.
INSERT INTO auth.users (id, email, encrypted_password)
VALUES ('00000000-0000-4000-8000-0000000000e3', 'signing.up@example.com', crypt('victim-pass', gen_salt('bf', 4)));
SELECT matches(tst.staff_call(tst.id('a1'), 'signing.up@example.com', '111100'), '^ERR:42501',
               'an owner cannot turn a login still being set up into staff');
SELECT ok((SELECT encrypted_password = crypt('victim-pass', encrypted_password) FROM auth.users
            WHERE id = '00000000-0000-4000-8000-0000000000e3') AND NOT EXISTS (
            SELECT 1 FROM public.profiles WHERE id = '00000000-0000-4000-8000-0000000000e3'),
          '... its password and profile stay as they were');
DELETE FROM public.profiles WHERE id = '00000000-0000-4000-8000-0000000000e2';
SELECT is(tst.staff_call(tst.id('a1'), 'staff_2@example.com', '222200'), '00000000-0000-4000-8000-0000000000e2',
          'the owner re-creates its own staff login after deleting its profile');
SELECT matches(tst.staff_call(tst.id('b1'), 'staff_2@example.com', '333300'), '^ERR:42501',
               '... which another owner cannot');

-- Token claims and realtime channels.
SELECT is(public.kestrova_jwt_claims(tst.id('sa')),
          jsonb_build_object('user_role', 'staff', 'user_permissions', '{"invoicesCreate": true}'::jsonb, 'user_store_id', tst.id('sA')),
          'token claims come from the profile');
SELECT is(public.kestrova_jwt_claims(gen_random_uuid()) ->> 'user_role', NULL, 'a user without profile has no role claim');
SELECT is(tst.val(tst.id(who), format('SELECT public.kestrova_can_join_channel(%L)', 'store-sync:' || tst.id('sA'))), want,
          who || ' joining shop A''s sync channel')
  FROM (VALUES ('a1', 'true'), ('sa', 'true'), ('b1', 'false'), ('sb', 'false')) v(who, want);
SELECT is(tst.val(tst.id('a1'), format('SELECT public.kestrova_can_join_channel(%L)', topic)), 'false', 'no admission to ' || topic)
  FROM unnest(ARRAY['store-sync:not-a-uuid', 'other:' || tst.id('sA')::text, '']) topic;
UPDATE public.profiles SET status = 'banned' WHERE id = tst.id('sa');
SELECT is(tst.val(tst.id('sa'), format('SELECT public.kestrova_can_join_channel(%L)', 'store-sync:' || tst.id('sA'))), 'false',
          'banned staff are no longer members');
UPDATE public.profiles SET status = 'active' WHERE id = tst.id('sa');

-- delete_staff_user and hard_delete_staff_user
SELECT matches(tst.val(tst.id(who), format('SELECT public.delete_staff_user(%L)', tst.id('sa'))), '^ERR:42501',
               who || ' cannot delete shop A''s staff')
  FROM unnest(ARRAY['b1', 'sb', 'sa']) who;
SELECT matches(tst.val(tst.id('a1'), format('SELECT public.hard_delete_staff_user(%L)', tst.id('b1'))), '^ERR:42501',
               'an owner cannot delete another owner');
SELECT is(tst.val(tst.id('a1'), format('SELECT public.delete_staff_user(%L) ->> ''success''', tst.id('sa'))), 'true',
          'the owner deletes its staff member');
SELECT is((SELECT (SELECT count(*) FROM auth.users WHERE id = tst.id('sa')) || '|' ||
                  (SELECT count(*) FROM public.profiles WHERE id = tst.id('sa')) || '|' ||
                  (SELECT reason || ':' || deleted_by FROM public.deleted_users WHERE id = tst.id('sa'))),
          '0|0|deleted_by_owner:' || tst.id('a1'), '... login and profile gone, the removal recorded');
INSERT INTO public.commission_rules (store_id, staff_id, name) VALUES (tst.id('sA'), (SELECT id FROM tst.new_staff), 'Tea 2%');
SELECT is(tst.val(tst.id('a1'), format('SELECT public.hard_delete_staff_user(%L) ->> ''success''', (SELECT id FROM tst.new_staff))),
          'true', 'the owner hard-deletes another staff member');
SELECT is((SELECT count(*) FROM public.commission_rules WHERE staff_id = (SELECT id FROM tst.new_staff)), 0::bigint,
          '... and its commission rules go with it');

SELECT * FROM finish();
ROLLBACK;
