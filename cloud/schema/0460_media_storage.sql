-- Pictures a store uploads (product photos, logos, signatures): kept in the database, read by anyone
-- who has the address, written and deleted only by members of the store the name starts with.
--
--   object names: "<store id>/<folder>/.../<file>"; the server checks the form, these functions the store.
--   kestrova_media.put_object(bucket, name, content_type, data, upsert) -> jsonb {Key, Id}
--   kestrova_media.read_object(bucket, name) -> (content_type, data)
--   kestrova_media.delete_objects(bucket, names[]) -> setof text (the names removed)
--     Refuses the whole call when a name is another store's. A picture that a bill's share link
--     points to stays: the customer's link must keep working.
-- Its own schema, so the change events of public tables never carry picture bytes.

CREATE SCHEMA IF NOT EXISTS kestrova_media;
REVOKE ALL ON SCHEMA kestrova_media FROM PUBLIC;
GRANT USAGE ON SCHEMA kestrova_media TO anon, authenticated, service_role;

CREATE TABLE IF NOT EXISTS kestrova_media.objects (
  id           uuid        NOT NULL DEFAULT gen_random_uuid() UNIQUE,
  bucket       text        NOT NULL,
  name         text        NOT NULL,
  store_id     uuid        NOT NULL,
  content_type text        NOT NULL,
  data         bytea       NOT NULL,
  owner_id     uuid,
  created_at   timestamptz NOT NULL DEFAULT now(),
  updated_at   timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (bucket, name)
);
CREATE INDEX IF NOT EXISTS objects_store_idx ON kestrova_media.objects (store_id);
ALTER TABLE kestrova_media.objects ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON kestrova_media.objects FROM PUBLIC, anon, authenticated;
GRANT ALL ON kestrova_media.objects TO service_role;

CREATE OR REPLACE FUNCTION kestrova_media.store_of(p_name text) RETURNS uuid
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE head text := split_part(coalesce(p_name, ''), '/', 1);
BEGIN
  IF head !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN RETURN NULL; END IF;
  RETURN head::uuid;
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.check_member(p_name text) RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE s uuid := kestrova_media.store_of(p_name);
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'Sign in to change pictures' USING ERRCODE = '42501';
  END IF;
  IF s IS NULL OR NOT public.kestrova_is_store_member(s) THEN
    RAISE EXCEPTION 'This picture belongs to another store' USING ERRCODE = '42501';
  END IF;
  RETURN s;
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.put_object(
  p_bucket text, p_name text, p_content_type text, p_data bytea, p_upsert boolean DEFAULT false) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  s uuid := kestrova_media.check_member(p_name);
  out_id uuid;
BEGIN
  INSERT INTO kestrova_media.objects AS o (bucket, name, store_id, content_type, data, owner_id)
  VALUES (p_bucket, p_name, s, p_content_type, p_data, auth.uid())
  ON CONFLICT (bucket, name) DO UPDATE
     SET content_type = EXCLUDED.content_type, data = EXCLUDED.data, owner_id = EXCLUDED.owner_id, updated_at = now()
   WHERE p_upsert
  RETURNING o.id INTO out_id;
  IF out_id IS NULL THEN
    RAISE EXCEPTION 'The resource already exists' USING ERRCODE = '23505';
  END IF;
  RETURN jsonb_build_object('Key', p_bucket || '/' || p_name, 'Id', out_id);
END $$;

CREATE OR REPLACE FUNCTION kestrova_media.read_object(p_bucket text, p_name text)
RETURNS TABLE (content_type text, data bytea)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT o.content_type, o.data FROM kestrova_media.objects o WHERE o.bucket = p_bucket AND o.name = p_name
$$;

CREATE OR REPLACE FUNCTION kestrova_media.delete_objects(p_bucket text, p_names text[]) RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE n text;
BEGIN
  FOREACH n IN ARRAY coalesce(p_names, ARRAY[]::text[]) LOOP
    PERFORM kestrova_media.check_member(n);
  END LOOP;
  RETURN QUERY
    DELETE FROM kestrova_media.objects o
     WHERE o.bucket = p_bucket AND o.name = ANY (p_names)
       AND NOT EXISTS (
         SELECT 1 FROM public.invoices i
          WHERE i.store_id = o.store_id
            AND right(i.pdf_url, length('/storage/v1/object/public/' || o.bucket || '/' || o.name))
                = '/storage/v1/object/public/' || o.bucket || '/' || o.name)
    RETURNING o.name;
END $$;

REVOKE ALL ON FUNCTION kestrova_media.check_member(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.put_object(text, text, text, bytea, boolean) FROM PUBLIC;
REVOKE ALL ON FUNCTION kestrova_media.delete_objects(text, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kestrova_media.check_member(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.put_object(text, text, text, bytea, boolean) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.delete_objects(text, text[]) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION kestrova_media.read_object(text, text) TO anon, authenticated, service_role;
