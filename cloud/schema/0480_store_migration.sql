-- Moving a store's cloud data to another owner account.
--
--   migration_send_pin(p_target_email text) -> jsonb {pin, expires_at} | {error}
--     The sending owner asks for a one-time 6-digit PIN bound to the recipient's login e-mail. At most 3
--     new PINs per store in a rolling hour (cancelling does not give one back), one active at a time.
--     Only a hash of the PIN is kept.
--   migration_cancel_token(p_target_email text) -> jsonb {success}
--   migration_receive_store_data(p_sender_email text, p_pin text, p_target_store_id text) -> jsonb
--     The receiving owner, signed in with the e-mail the PIN was issued for, replaces its own store's
--     rows with a copy of the sender's. {success: true, counts} or {success: false, error,
--     failed_attempts}. A PIN locks after 5 wrong tries and serves once.
-- Every check reads the caller from its token; the recipient is never taken from the arguments.

CREATE SCHEMA IF NOT EXISTS kestrova_migration;
REVOKE ALL ON SCHEMA kestrova_migration FROM PUBLIC, anon, authenticated;

CREATE TABLE IF NOT EXISTS kestrova_migration.tokens (
  id              uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  source_store_id uuid NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  sender_id       uuid NOT NULL,
  target_email    text NOT NULL,
  pin_hash        text NOT NULL,
  created_at      timestamptz NOT NULL DEFAULT now(),
  expires_at      timestamptz NOT NULL,
  failed_attempts integer NOT NULL DEFAULT 0,
  cancelled_at    timestamptz,
  used_at         timestamptz
);
CREATE INDEX IF NOT EXISTS tokens_store_created ON kestrova_migration.tokens (source_store_id, created_at);

CREATE OR REPLACE FUNCTION kestrova_migration.pin_lifetime() RETURNS interval
LANGUAGE sql IMMUTABLE AS $$ SELECT interval '15 minutes' $$;

CREATE OR REPLACE FUNCTION kestrova_migration.is_email(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p ~ '^[^@\s]+@[^@\s]+\.[^@\s]+$', false) $$;

-- The caller's own login e-mail and store, when the caller is an owner (not staff).
CREATE OR REPLACE FUNCTION kestrova_migration.owner_self(OUT uid uuid, OUT email text, OUT store uuid)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  uid := auth.uid();
  IF uid IS NULL THEN RETURN; END IF;
  SELECT lower(btrim(u.email)) INTO email FROM auth.users u WHERE u.id = uid;
  IF public.kestrova_staff_store() IS NULL
     AND NOT EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = uid AND NOT public.kestrova_is_owner_role(p.role)) THEN
    store := public.kestrova_owner_store();
  END IF;
END $$;

CREATE OR REPLACE FUNCTION public.migration_send_pin(p_target_email text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me record;
  target text := lower(btrim(coalesce(p_target_email, '')));
  pin text;
  expires timestamptz;
BEGIN
  SELECT * INTO me FROM kestrova_migration.owner_self();
  IF me.uid IS NULL THEN RETURN jsonb_build_object('error', 'not_authenticated'); END IF;
  IF me.store IS NULL THEN RETURN jsonb_build_object('error', 'owner_only'); END IF;
  IF NOT kestrova_migration.is_email(target) THEN RETURN jsonb_build_object('error', 'invalid_target_email'); END IF;
  IF target = me.email THEN RETURN jsonb_build_object('error', 'cannot_migrate_to_self'); END IF;
  PERFORM pg_advisory_xact_lock(hashtext('kestrova_migration:' || me.store::text));
  IF EXISTS (SELECT 1 FROM kestrova_migration.tokens t WHERE t.source_store_id = me.store
              AND t.cancelled_at IS NULL AND t.used_at IS NULL AND t.failed_attempts < 5 AND t.expires_at > now()) THEN
    RETURN jsonb_build_object('error', 'pin_already_active');
  END IF;
  IF (SELECT count(*) FROM kestrova_migration.tokens t
       WHERE t.source_store_id = me.store AND t.created_at > now() - interval '1 hour') >= 3 THEN
    RETURN jsonb_build_object('error', 'rate_limited');
  END IF;
  -- uniform over 000000-999999: 4 random bytes reduced, the bias is below one in four thousand
  pin := lpad(((('x' || encode(gen_random_bytes(4), 'hex'))::bit(32)::bigint & 4294967295) % 1000000)::text, 6, '0');
  expires := now() + kestrova_migration.pin_lifetime();
  INSERT INTO kestrova_migration.tokens (source_store_id, sender_id, target_email, pin_hash, expires_at)
  VALUES (me.store, me.uid, target, crypt(pin, gen_salt('bf', 8)), expires);
  RETURN jsonb_build_object('pin', pin, 'expires_at', expires);
END $$;

CREATE OR REPLACE FUNCTION public.migration_cancel_token(p_target_email text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me record;
  n bigint;
BEGIN
  SELECT * INTO me FROM kestrova_migration.owner_self();
  IF me.uid IS NULL THEN RAISE EXCEPTION 'not_authenticated' USING ERRCODE = '42501'; END IF;
  IF me.store IS NULL THEN RAISE EXCEPTION 'owner_only' USING ERRCODE = '42501'; END IF;
  UPDATE kestrova_migration.tokens t SET cancelled_at = now()
   WHERE t.source_store_id = me.store AND t.cancelled_at IS NULL AND t.used_at IS NULL
     AND (nullif(btrim(coalesce(p_target_email, '')), '') IS NULL OR t.target_email = lower(btrim(p_target_email)));
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN jsonb_build_object('success', true, 'cancelled', n);
END $$;

CREATE OR REPLACE FUNCTION public.migration_receive_store_data(
  p_sender_email text, p_pin text, p_target_store_id text DEFAULT NULL) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me record;
  sender_email text := lower(btrim(coalesce(p_sender_email, '')));
  sender uuid;
  source uuid;
  tok kestrova_migration.tokens%ROWTYPE;
  target uuid;
  counts jsonb := '{}'::jsonb;
  t record;
  cols text;
  sel text;
  n bigint;
BEGIN
  SELECT * INTO me FROM kestrova_migration.owner_self();
  IF me.uid IS NULL THEN RETURN jsonb_build_object('success', false, 'error', 'not_authenticated'); END IF;
  IF me.store IS NULL THEN RETURN jsonb_build_object('success', false, 'error', 'owner_only'); END IF;
  IF NOT kestrova_migration.is_email(sender_email) THEN
    RETURN jsonb_build_object('success', false, 'error', 'invalid_sender_email');
  END IF;
  target := me.store;
  IF nullif(btrim(coalesce(p_target_store_id, '')), '') IS NOT NULL THEN
    IF btrim(p_target_store_id) !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
      RETURN jsonb_build_object('success', false, 'error', 'invalid_target_store_id');
    END IF;
    IF btrim(p_target_store_id)::uuid <> me.store THEN
      RETURN jsonb_build_object('success', false, 'error', 'target_store_mismatch');
    END IF;
  END IF;
  SELECT u.id INTO sender FROM auth.users u JOIN public.stores s ON s.owner_id = u.id
   WHERE lower(btrim(u.email)) = sender_email LIMIT 1;
  IF sender IS NULL THEN RETURN jsonb_build_object('success', false, 'error', 'sender_not_found'); END IF;

  -- the newest PIN of the sender issued for this caller's own login; one issued for anyone else is not seen
  SELECT * INTO tok FROM kestrova_migration.tokens k
   WHERE k.sender_id = sender AND k.target_email = me.email AND k.cancelled_at IS NULL
   ORDER BY k.created_at DESC LIMIT 1 FOR UPDATE;
  IF tok.id IS NULL THEN RETURN jsonb_build_object('success', false, 'error', 'no_active_token'); END IF;
  IF tok.used_at IS NOT NULL THEN RETURN jsonb_build_object('success', false, 'error', 'token_already_used'); END IF;
  IF tok.failed_attempts >= 5 THEN RETURN jsonb_build_object('success', false, 'error', 'locked'); END IF;
  IF tok.expires_at <= now() THEN RETURN jsonb_build_object('success', false, 'error', 'no_active_token'); END IF;
  source := tok.source_store_id;
  IF source = target THEN RETURN jsonb_build_object('success', false, 'error', 'same_store'); END IF;
  IF crypt(regexp_replace(coalesce(p_pin, ''), '\D', '', 'g'), tok.pin_hash) <> tok.pin_hash THEN
    UPDATE kestrova_migration.tokens SET failed_attempts = failed_attempts + 1 WHERE id = tok.id;
    RETURN jsonb_build_object('success', false, 'error',
                              CASE WHEN tok.failed_attempts + 1 >= 5 THEN 'locked' ELSE 'wrong_pin' END,
                              'failed_attempts', tok.failed_attempts + 1);
  END IF;
  UPDATE kestrova_migration.tokens SET used_at = now() WHERE id = tok.id;

  PERFORM 1 FROM public.stores WHERE id IN (source, target) FOR UPDATE;
  -- Copied rows get ids of their own, derived from the target store and the old id, and every uuid
  -- column that names a copied row is mapped the same way, so the copy keeps its links.
  CREATE TEMP TABLE IF NOT EXISTS migration_ids (id uuid PRIMARY KEY) ON COMMIT DROP;
  TRUNCATE migration_ids;
  FOR t IN SELECT c.relname::text AS name FROM pg_class c JOIN pg_namespace ns ON ns.oid = c.relnamespace
            WHERE ns.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'id'
                           AND a.atttypid = 'uuid'::regtype) LOOP
    EXECUTE format('INSERT INTO migration_ids SELECT id FROM public.%I WHERE store_id = $1 ON CONFLICT DO NOTHING', t.name)
      USING source;
  END LOOP;

  -- the target's rows go first, children before parents; then the copy, parents before children
  FOR t IN SELECT c.relname::text AS name FROM pg_class c JOIN pg_namespace ns ON ns.oid = c.relnamespace
            WHERE ns.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
            ORDER BY c.relname NOT IN ('staff_commissions', 'purchases', 'products'), c.relname LOOP
    EXECUTE format('DELETE FROM public.%I WHERE store_id = $1', t.name) USING target;
  END LOOP;
  FOR t IN SELECT c.oid, c.relname::text AS name FROM pg_class c JOIN pg_namespace ns ON ns.oid = c.relnamespace
            WHERE ns.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
            ORDER BY c.relname IN ('staff_commissions', 'purchases', 'products'), c.relname LOOP
    SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum),
           string_agg(CASE
                        WHEN a.attname = 'store_id' THEN '$2'
                        WHEN a.atttypid = 'uuid'::regtype THEN format(
                          'CASE WHEN %1$I IN (SELECT id FROM migration_ids) THEN md5($2::text || %1$I::text)::uuid ELSE %1$I END', a.attname)
                        ELSE format('%I', a.attname) END, ', ' ORDER BY a.attnum)
      INTO cols, sel
      FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '';
    EXECUTE format('INSERT INTO public.%I (%s) SELECT %s FROM public.%I WHERE store_id = $1', t.name, cols, sel, t.name)
      USING source, target;
    GET DIAGNOSTICS n = ROW_COUNT;
    counts := counts || jsonb_build_object(t.name, n);
  END LOOP;
  UPDATE public.stores d SET settings = s.settings, updated_at = now()
    FROM public.stores s WHERE s.id = source AND d.id = target;
  RETURN jsonb_build_object('success', true, 'counts', counts);
END $$;

REVOKE ALL ON FUNCTION public.migration_send_pin(text), public.migration_cancel_token(text),
  public.migration_receive_store_data(text, text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.migration_send_pin(text), public.migration_cancel_token(text),
  public.migration_receive_store_data(text, text, text) TO authenticated, service_role;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA kestrova_migration FROM PUBLIC, anon, authenticated;
