-- Moving a store to another owner account: the PIN rules and the copy.
BEGIN;
\ir fixture.psql
SELECT no_plan();

-- a third owner, to try a PIN issued for someone else
INSERT INTO auth.users (id, email) VALUES ('00000000-0000-4000-8000-0000000000c1', 'owner.c@example.com');
INSERT INTO public.stores (id, owner_id, name) VALUES ('10000000-0000-4000-8000-00000000000c', '00000000-0000-4000-8000-0000000000c1', 'Shop C');
INSERT INTO public.profiles (id, store_id, role, full_name) VALUES
  ('00000000-0000-4000-8000-0000000000c1', '10000000-0000-4000-8000-00000000000c', 'owner', 'Owner C');

CREATE FUNCTION tst.send(uid uuid, email text) RETURNS jsonb LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.migration_send_pin(%L)', email))::jsonb
$$;
CREATE FUNCTION tst.receive(uid uuid, sender text, pin text, store text DEFAULT NULL) RETURNS jsonb LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.migration_receive_store_data(%L, %L, %L)', sender, pin, store))::jsonb
$$;
CREATE TABLE tst.pins (label text PRIMARY KEY, pin text);

SELECT is(tst.send(tst.id(who), 'owner.b@example.com') ->> 'error', 'owner_only', who || ' cannot send a migration')
  FROM unnest(ARRAY['sa', 'nu']) who;
SELECT is(tst.send(tst.id('a1'), e) ->> 'error', want, 'sending to ' || e)
  FROM (VALUES ('not-an-email', 'invalid_target_email'), (' Owner.A@example.com ', 'cannot_migrate_to_self')) v(e, want);
INSERT INTO tst.pins SELECT 'first', tst.send(tst.id('a1'), 'Owner.B@example.com ') ->> 'pin';
SELECT matches((SELECT pin FROM tst.pins WHERE label = 'first'), '^[0-9]{6}$', 'the sender gets a 6-digit PIN');
SELECT is(tst.send(tst.id('a1'), 'owner.b@example.com') ->> 'error', 'pin_already_active', 'one active PIN at a time');
SELECT is((SELECT count(*) FROM kestrova_migration.tokens WHERE pin_hash = (SELECT pin FROM tst.pins WHERE label = 'first')),
          0::bigint, 'the PIN itself is not stored');
SELECT is(tst.try(tst.id('a1'), 'SELECT * FROM kestrova_migration.tokens'), '42501', 'the API roles cannot read the tokens');

-- wrong PINs count down and lock the PIN
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', '000000x') ->> 'error', 'wrong_pin', 'a wrong PIN is refused')
  WHERE (SELECT pin FROM tst.pins WHERE label = 'first') <> '000000';
SELECT is(tst.receive('00000000-0000-4000-8000-0000000000c1'::uuid, 'owner.a@example.com', (SELECT pin FROM tst.pins WHERE label = 'first')) ->> 'error',
          'no_active_token', 'the right PIN from another recipient finds nothing');
SELECT is(tst.receive(tst.id('b1'), 'nobody@example.com', '123456') ->> 'error', 'sender_not_found', 'an unknown sender');
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', '1', 'not-a-uuid') ->> 'error', 'invalid_target_store_id', 'a malformed store id');
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', '1', tst.id('sA')::text) ->> 'error', 'target_store_mismatch',
          'a store id that is not the caller''s');
UPDATE kestrova_migration.tokens SET failed_attempts = 3;
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', 'bad') ->> 'failed_attempts', '4', 'the fourth wrong try is counted');
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', 'bad') ->> 'error', 'locked', 'the fifth locks the PIN');
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', (SELECT pin FROM tst.pins WHERE label = 'first')) ->> 'error',
          'locked', 'a locked PIN refuses even the right digits');

-- expiry, then the rolling-hour limit that cancelling does not reset
SELECT is(tst.val(tst.id('a1'), 'SELECT public.migration_cancel_token(NULL) ->> ''success'''), 'true', 'the sender cancels');
INSERT INTO tst.pins SELECT 'second', tst.send(tst.id('a1'), 'owner.b@example.com') ->> 'pin';
UPDATE kestrova_migration.tokens SET expires_at = now() - interval '1 second' WHERE cancelled_at IS NULL;
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', (SELECT pin FROM tst.pins WHERE label = 'second')) ->> 'error',
          'no_active_token', 'an expired PIN is refused');
INSERT INTO tst.pins SELECT 'third', tst.send(tst.id('a1'), 'owner.b@example.com') ->> 'pin';
SELECT isnt((SELECT pin FROM tst.pins WHERE label = 'third'), NULL, 'a new PIN once the old one expired');
SELECT is(tst.val(tst.id('a1'), 'SELECT public.migration_cancel_token(''owner.b@example.com'') ->> ''success'''), 'true', 'cancelled by recipient');
SELECT is(tst.send(tst.id('a1'), 'owner.b@example.com') ->> 'error', 'rate_limited', 'a fourth PIN within the hour is refused');

-- the copy
UPDATE kestrova_migration.tokens SET created_at = now() - interval '2 hours';
UPDATE public.stores SET settings = '{"name": "Shop A business", "upiId": "shopa@upi"}' WHERE id = tst.id('sA');
INSERT INTO public.products (id, store_id, name) VALUES ('30000000-0000-4000-8000-000000000001', tst.id('sA'), 'Kurta');
INSERT INTO public.products (store_id, name, parent_id) VALUES (tst.id('sA'), 'Kurta XL', '30000000-0000-4000-8000-000000000001');
INSERT INTO public.customers (store_id, name) VALUES (tst.id('sB'), 'B customer');
INSERT INTO public.invoices (store_id, items) VALUES (tst.id('sA'),
  '[{"id": "30000000-0000-4000-8000-000000000001", "name": "Kurta", "ref": "30000000-0000-4000-8000-00000000ffff", "tags": ["30000000-0000-4000-8000-000000000001"]}]');
INSERT INTO tst.pins SELECT 'fourth', tst.send(tst.id('a1'), 'owner.b@example.com') ->> 'pin';
SELECT is(tst.receive(tst.id('b1'), ' OWNER.A@example.com', ' ' || (SELECT pin FROM tst.pins WHERE label = 'fourth'), tst.id('sB')::text)
          #>> '{counts,products}', '2', 'the receiver imports the sender''s products');
SELECT is(ARRAY[(SELECT count(*) FROM public.customers WHERE store_id = tst.id('sB')),
                (SELECT count(*) FROM public.products WHERE store_id = tst.id('sA')),
                (SELECT count(*) FROM public.products c JOIN public.products p ON p.id = c.parent_id
                  WHERE c.store_id = tst.id('sB') AND p.store_id = tst.id('sB'))],
          ARRAY[0, 2, 1]::bigint[], '... its own rows are replaced, the sender keeps its own, the variant names the copied parent');
SELECT is((SELECT settings ->> 'upiId' FROM public.stores WHERE id = tst.id('sB')), 'shopa@upi', '... with the sender''s settings');
SELECT is((SELECT ARRAY[i.items -> 0 ->> 'id' = p.id::text, i.items -> 0 -> 'tags' ->> 0 = p.id::text, i.items -> 0 ->> 'ref' = '30000000-0000-4000-8000-00000000ffff']
             FROM public.invoices i, public.products p
            WHERE i.store_id = tst.id('sB') AND p.store_id = tst.id('sB') AND p.name = 'Kurta'),
          ARRAY[true, true, true], '... a bill''s items name the copied product; an id of no copied row stays as it was');
SELECT is(tst.receive(tst.id('b1'), 'owner.a@example.com', (SELECT pin FROM tst.pins WHERE label = 'fourth')) ->> 'error',
          'token_already_used', 'a PIN serves once');

SELECT * FROM finish();
ROLLBACK;
