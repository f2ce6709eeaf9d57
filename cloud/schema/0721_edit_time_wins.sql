-- A resent upload never overwrites a newer edit from another device. Devices send the time of their
-- edit as updated_at; the server keeps it as edited_at and still stamps updated_at with its own
-- clock (the pull cursors follow that). An upload whose edit is older than the stored row's edit
-- leaves the row as it is, and moves its updated_at on so that the sender pulls the newer row.
DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT DISTINCT c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
             JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND g.tgname = 'a_row_defaults' AND NOT g.tgisinternal
  LOOP
    EXECUTE format('ALTER TABLE public.%I ADD COLUMN IF NOT EXISTS edited_at timestamptz', t);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_row_defaults() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  -- a table that came later without the column keeps the plain rules
  edits boolean := to_jsonb(NEW) ? 'edited_at';
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.id := coalesce(NEW.id, gen_random_uuid());
    NEW.created_at := coalesce(NEW.created_at, clock_timestamp());
    NEW.updated_at := coalesce(NEW.updated_at, clock_timestamp());
    IF edits THEN
      NEW.edited_at := coalesce(NEW.edited_at, NEW.updated_at);
    END IF;
    RETURN NEW;
  END IF;
  NEW.created_at := OLD.created_at;
  IF edits THEN
    IF NEW.updated_at IS DISTINCT FROM OLD.updated_at AND NEW.updated_at IS NOT NULL THEN
      IF OLD.edited_at IS NOT NULL AND NEW.updated_at < OLD.edited_at THEN
        NEW := OLD;
        NEW.updated_at := clock_timestamp();
        RETURN NEW;
      END IF;
      NEW.edited_at := NEW.updated_at;
    ELSE
      -- a server-side change (a stock delta, a procedure) keeps the edit time it found
      NEW.edited_at := coalesce(NEW.edited_at, OLD.edited_at);
    END IF;
    -- an upload identical to the stored row writes nothing
    NEW.updated_at := OLD.updated_at;
  END IF;
  IF NEW IS DISTINCT FROM OLD THEN
    NEW.updated_at := clock_timestamp();
  END IF;
  RETURN NEW;
END $$;
