-- Delta sync. A device asks for the revision and row count of each table of a store, and pages through
-- the version of every row, to fetch only rows that are new or changed.
--
--   kestrova_sync_manifest(p_store_id text, p_tables text[], p_invoice_since text DEFAULT NULL)
--     -> {"scopes": {"<table>": {"revision": text, "count": int}}}; tables without delta support are left out.
--   kestrova_sync_record_versions(p_store_id text, p_table text, p_after_id text DEFAULT '',
--                                 p_limit int DEFAULT 500, p_invoice_since text DEFAULT NULL)
--     -> rows {id, version}, ids ascending by code unit and greater than p_after_id ('' starts the scan).
--
-- A row's version is the id of the transaction that last wrote it (xmin): every write of the row changes
-- it and a retried upload of an unchanged row does not (the tables skip redundant updates). The revision
-- is a digest of all (id, version) pairs in scope, so it changes when a row changes, appears or
-- disappears. The scope of each table is the set of rows the caller's policies let it read for that
-- store, so a device that fetches the listed ids gets exactly those rows back.

-- The WHERE clause of one table's scope; $1 is the store, $2 the invoice window start, $3 the caller.
-- Null for a table without delta support.
CREATE OR REPLACE FUNCTION public.kestrova_sync_scope(p_table text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN p_table = 'stores' THEN 'id = $1'
    WHEN p_table = 'audit_logs' THEN '(store_id = $1 OR (store_id IS NULL AND user_id = $3))'
    WHEN p_table = 'invoices' THEN 'store_id = $1 AND ($2 IS NULL OR created_at >= $2)'
    WHEN p_table IN (
      'products', 'customers', 'expenses', 'suppliers', 'purchases', 'tds_challans', 'damaged_products',
      'exchange_transactions', 'warehouses', 'commission_rules', 'staff_commissions', 'staff_payouts',
      'product_stock', 'quotations', 'vouchers', 'product_batches', 'product_serials', 'label_templates',
      'ledger_entries', 'held_orders', 'price_lists', 'product_prices', 'product_variations',
      'supplier_payouts', 'staff_notices', 'owner_list_categories', 'loan_items', 'loan_payments',
      'owner_notes', 'staff_members', 'staff_attendance', 'staff_advances', 'profiles', 'service_jobs',
      'stock_adjustments', 'customer_loyalty_points') THEN 'store_id = $1'
  END
$$;

-- The caller must belong to the store; answers the store id.
CREATE OR REPLACE FUNCTION public.kestrova_sync_store(p_store_id text) RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid;
BEGIN
  IF p_store_id IS NULL OR p_store_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Invalid store id: %', coalesce(p_store_id, 'null') USING ERRCODE = '22023';
  END IF;
  store := p_store_id::uuid;
  IF NOT public.kestrova_is_store_member(store) THEN
    RAISE EXCEPTION 'Not a member of store %', store USING ERRCODE = '42501';
  END IF;
  RETURN store;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_sync_manifest(
  p_store_id text, p_tables text[], p_invoice_since text DEFAULT NULL) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid := public.kestrova_sync_store(p_store_id);
  since timestamptz := nullif(p_invoice_since, '')::timestamptz;
  scopes jsonb := '{}'::jsonb;
  t text;
  cond text;
  n bigint;
  digest text;
BEGIN
  FOR t IN SELECT DISTINCT x FROM unnest(coalesce(p_tables, '{}')) x LOOP
    cond := public.kestrova_sync_scope(t);
    CONTINUE WHEN cond IS NULL;
    EXECUTE format(
      'SELECT count(*), md5(coalesce(string_agg(id::text || '':'' || xmin::text, '','' ORDER BY id::text COLLATE "C"), ''''))
         FROM public.%I WHERE %s', t, cond)
      INTO n, digest USING store, since, auth.uid();
    scopes := scopes || jsonb_build_object(t, jsonb_build_object('revision', n || '-' || digest, 'count', n));
  END LOOP;
  RETURN jsonb_build_object('scopes', scopes);
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_sync_record_versions(
  p_store_id text, p_table text, p_after_id text DEFAULT '', p_limit integer DEFAULT 500,
  p_invoice_since text DEFAULT NULL) RETURNS TABLE (id text, version text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid := public.kestrova_sync_store(p_store_id);
  since timestamptz := nullif(p_invoice_since, '')::timestamptz;
  cond text := public.kestrova_sync_scope(p_table);
BEGIN
  IF cond IS NULL THEN
    RAISE EXCEPTION 'Unsupported sync scope: %', coalesce(p_table, 'null') USING ERRCODE = '22023';
  END IF;
  RETURN QUERY EXECUTE format(
    'SELECT t.id::text, t.xmin::text FROM public.%I t
      WHERE %s AND t.id::text COLLATE "C" > $4
      ORDER BY t.id::text COLLATE "C" LIMIT $5', p_table, cond)
    USING store, since, auth.uid(), coalesce(p_after_id, ''), least(greatest(coalesce(p_limit, 500), 1), 5000);
END $$;

REVOKE ALL ON FUNCTION public.kestrova_sync_store(text) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION public.kestrova_sync_manifest(text, text[], text),
  public.kestrova_sync_record_versions(text, text, text, integer, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_sync_manifest(text, text[], text),
  public.kestrova_sync_record_versions(text, text, text, integer, text) TO authenticated, service_role;
