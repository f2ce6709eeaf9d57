-- A store moved to another owner account: ids written inside JSON values (the products in a bill's
-- items, the lines of a purchase) name the copied rows too, mapped as the uuid columns are.

CREATE OR REPLACE FUNCTION kestrova_migration.remap_ids(doc jsonb, target uuid) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
  s text;
BEGIN
  CASE jsonb_typeof(doc)
    WHEN 'object' THEN
      RETURN (SELECT coalesce(jsonb_object_agg(e.key, kestrova_migration.remap_ids(e.value, target)), '{}'::jsonb) FROM jsonb_each(doc) e);
    WHEN 'array' THEN
      RETURN (SELECT coalesce(jsonb_agg(kestrova_migration.remap_ids(e.value, target) ORDER BY e.n), '[]'::jsonb)
                FROM jsonb_array_elements(doc) WITH ORDINALITY e(value, n));
    WHEN 'string' THEN
      s := doc #>> '{}';
      IF s ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
         AND EXISTS (SELECT 1 FROM migration_ids WHERE id = s::uuid) THEN
        RETURN to_jsonb(md5(target::text || s::uuid::text)::uuid::text);
      END IF;
      RETURN doc;
    ELSE
      RETURN doc;
  END CASE;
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
  -- column that names a copied row is mapped the same way, so the copy keeps its links; so are ids
  -- written inside JSON values (the products in a bill's items).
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
                        WHEN a.atttypid = 'jsonb'::regtype THEN format('kestrova_migration.remap_ids(%I, $2)', a.attname)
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

REVOKE ALL ON FUNCTION public.migration_receive_store_data(text, text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.migration_receive_store_data(text, text, text) TO authenticated, service_role;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA kestrova_migration FROM PUBLIC, anon, authenticated;
