-- Deleted rows stay deleted. A device that edited a row offline would otherwise upload it again after
-- another device deleted it, and the devices that had dropped it (and hold its tombstone) would never
-- see it come back: the shop's copies would part ways. The back end remembers each deleted id and an
-- upload of that id is skipped without an error, so the uploader marks it synced and its next pull
-- removes it.
-- The sync's own bookkeeping lives outside the API schema: no client reads or writes it directly.
CREATE SCHEMA IF NOT EXISTS kestrova_sync;
REVOKE ALL ON SCHEMA kestrova_sync FROM PUBLIC;
CREATE TABLE IF NOT EXISTS kestrova_sync.deleted_rows (
  table_name text        NOT NULL,
  id         uuid        NOT NULL,
  store_id   uuid        NOT NULL,
  deleted_at timestamptz NOT NULL DEFAULT clock_timestamp(),
  PRIMARY KEY (table_name, id)
);
CREATE INDEX IF NOT EXISTS deleted_rows_store_idx ON kestrova_sync.deleted_rows (store_id, deleted_at);
REVOKE ALL ON kestrova_sync.deleted_rows FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.kestrova_remember_deletion() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  -- a wipe of the shop's own data (kestrova_wipe_store_data) lets the rows come back later
  IF coalesce(current_setting('kestrova.keep_no_deletions', true), '') = 'on' THEN
    RETURN NULL;
  END IF;
  INSERT INTO kestrova_sync.deleted_rows (table_name, id, store_id)
  VALUES (TG_TABLE_NAME, OLD.id, OLD.store_id)
  ON CONFLICT (table_name, id) DO NOTHING;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_skip_deleted() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.id IS NOT NULL AND EXISTS (
       SELECT 1 FROM kestrova_sync.deleted_rows d WHERE d.table_name = TG_TABLE_NAME AND d.id = NEW.id) THEN
    RETURN NULL;
  END IF;
  RETURN NEW;
END $$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY[
    'invoices', 'quotations', 'products', 'customers', 'expenses', 'purchases', 'vouchers', 'damaged_products',
    'service_jobs', 'ledger_entries', 'stock_adjustments', 'customer_loyalty_points', 'owner_list_categories',
    'loan_items', 'loan_payments', 'owner_notes', 'suppliers', 'supplier_payouts', 'held_orders']
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS z_remember_deletion ON public.%I', t);
    EXECUTE format('CREATE TRIGGER z_remember_deletion AFTER DELETE ON public.%I
                    FOR EACH ROW EXECUTE FUNCTION public.kestrova_remember_deletion()', t);
    EXECUTE format('DROP TRIGGER IF EXISTS a0_skip_deleted ON public.%I', t);
    EXECUTE format('CREATE TRIGGER a0_skip_deleted BEFORE INSERT ON public.%I
                    FOR EACH ROW EXECUTE FUNCTION public.kestrova_skip_deleted()', t);
  END LOOP;
END $$;

-- Restoring a backup brings back rows on purpose: the owner forgets their deletions first.
CREATE OR REPLACE FUNCTION public.kestrova_forget_deletions(p_store_id text, p_table text, p_ids text[])
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid := public.kestrova_sync_store(p_store_id);
  n integer;
BEGIN
  IF NOT public.kestrova_owns_store(store) THEN
    RAISE EXCEPTION 'Only the store owner can restore deleted records' USING ERRCODE = '42501';
  END IF;
  DELETE FROM kestrova_sync.deleted_rows d
   WHERE d.store_id = store AND d.table_name = p_table
     AND d.id::text = ANY (coalesce(p_ids, '{}'));
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;

-- The owner's wipe of the shop's main tables: only the given store, and no deletion memory, so a later
-- restore can upload the same rows again.
CREATE OR REPLACE FUNCTION public.kestrova_wipe_store_data(p_store_id text, p_tables text[]) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid := public.kestrova_sync_store(p_store_id);
  t text;
  n bigint;
  result jsonb := '{}'::jsonb;
BEGIN
  IF NOT public.kestrova_owns_store(store) THEN
    RAISE EXCEPTION 'Only the store owner can wipe cloud data' USING ERRCODE = '42501';
  END IF;
  PERFORM set_config('kestrova.keep_no_deletions', 'on', true);
  FOREACH t IN ARRAY coalesce(p_tables, '{}') LOOP
    IF t NOT IN ('products', 'invoices', 'customers', 'expenses') THEN
      RAISE EXCEPTION 'Table % cannot be wiped', t USING ERRCODE = '22023';
    END IF;
    EXECUTE format('DELETE FROM public.%I WHERE store_id = $1', t) USING store;
    GET DIAGNOSTICS n = ROW_COUNT;
    result := result || jsonb_build_object(t, n);
  END LOOP;
  PERFORM set_config('kestrova.keep_no_deletions', '', true);
  RETURN result;
END $$;

REVOKE ALL ON FUNCTION public.kestrova_forget_deletions(text, text, text[]),
  public.kestrova_wipe_store_data(text, text[]) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_forget_deletions(text, text, text[]),
  public.kestrova_wipe_store_data(text, text[]) TO authenticated, service_role;
