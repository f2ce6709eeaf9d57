-- Change events for realtime subscribers: every public table with a primary key gets a row trigger that
-- sends the changed row's keys (never the row itself) on the channel the server listens to. The server
-- reads the row again under each subscriber's role, so row-level security decides who sees it.
-- Tables created later get the trigger from the event trigger below.

CREATE SCHEMA IF NOT EXISTS kestrova_realtime;
REVOKE ALL ON SCHEMA kestrova_realtime FROM PUBLIC;

CREATE OR REPLACE FUNCTION kestrova_realtime.notify_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  pk   text[];
  rec  jsonb;
  keys jsonb := '{}'::jsonb;
  gone jsonb := '{}'::jsonb;
  k    text;
BEGIN
  SELECT array_agg(a.attname::text ORDER BY array_position(i.indkey::int2[], a.attnum))
    INTO pk
    FROM pg_index i
    JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
   WHERE i.indrelid = TG_RELID AND i.indisprimary;
  IF pk IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    rec := to_jsonb(NEW);
    FOREACH k IN ARRAY pk LOOP keys := keys || jsonb_build_object(k, rec -> k); END LOOP;
  END IF;
  IF TG_OP <> 'INSERT' THEN
    rec := to_jsonb(OLD);
    FOREACH k IN ARRAY pk LOOP gone := gone || jsonb_build_object(k, rec -> k); END LOOP;
    -- The store a deleted row belonged to decides who hears of the deletion.
    IF rec ? 'store_id' THEN gone := gone || jsonb_build_object('store_id', rec -> 'store_id'); END IF;
  END IF;
  PERFORM pg_notify('kestrova_realtime', jsonb_build_object(
    'schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP, 'keys', keys, 'old', gone,
    'at', to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'))::text);
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION kestrova_realtime.attach_all() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT c.oid::regclass AS rel
      FROM pg_class c
      JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND NOT c.relispartition
       AND EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary)
       AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'kestrova_realtime_changes')
  LOOP
    EXECUTE format('CREATE TRIGGER kestrova_realtime_changes AFTER INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION kestrova_realtime.notify_change()', r.rel);
  END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION kestrova_realtime.on_ddl() RETURNS event_trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kestrova_realtime.attach_all();
END
$$;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'kestrova_realtime_attach') THEN
    CREATE EVENT TRIGGER kestrova_realtime_attach ON ddl_command_end
      WHEN TAG IN ('CREATE TABLE', 'ALTER TABLE', 'CREATE TABLE AS')
      EXECUTE FUNCTION kestrova_realtime.on_ddl();
  END IF;
END
$$;

SELECT kestrova_realtime.attach_all();
