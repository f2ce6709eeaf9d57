-- Pull cursors follow the server's clock. A device's own clock can be hours off, so a row it wrote with
-- its own updated_at could fall behind another device's cursor and never be pulled. The server stamps
-- created_at when a row arrives (devices never send it) and updated_at whenever an update changes the
-- row; an upload identical to the stored row still writes nothing, so it moves no cursor and no
-- revision. A pull asks for rows created or updated since its cursor.
CREATE OR REPLACE FUNCTION public.kestrova_row_defaults() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.id := coalesce(NEW.id, gen_random_uuid());
    NEW.created_at := coalesce(NEW.created_at, clock_timestamp());
    NEW.updated_at := coalesce(NEW.updated_at, clock_timestamp());
  ELSE
    NEW.created_at := OLD.created_at;
    IF NEW IS DISTINCT FROM OLD THEN
      NEW.updated_at := clock_timestamp();
    END IF;
  END IF;
  RETURN NEW;
END $$;

-- The server's time, which a device takes as the cursor of the pull it is about to run.
CREATE OR REPLACE FUNCTION public.kestrova_sync_now() RETURNS timestamptz
LANGUAGE sql VOLATILE AS $$ SELECT clock_timestamp() $$;

REVOKE ALL ON FUNCTION public.kestrova_sync_now() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_sync_now() TO authenticated, service_role;
