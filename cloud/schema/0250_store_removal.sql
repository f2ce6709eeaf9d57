-- Removing a company's records and an owner's whole account.
--
--   delete_company_records(p_store_id text, p_company_id text, p_expected_name text) -> jsonb
--     The owner deletes every cloud row of one company of its store (bills, quotations, purchases,
--     expenses, payouts, commissions, batches, serials, stock, loyalty, audit entries, suppliers and
--     products) and drops the company from its staff's allowed companies. The company must be listed in
--     the store settings under that exact name (trimmed). Errors: "owner_only" (42501), "protected" for the
--     main company (42501), "name_mismatch" (22023). A company the cloud settings do not list answers
--     {ok: false, reason: "company_not_found"}; success answers {ok: true, counts: {table: rows}}.
--   delete_my_account_and_store() -> jsonb {success: true}
--     The owner erases its stores with every row in them, the logins of their staff (recorded in
--     deleted_users so their devices sign out) and its own profile and login.

CREATE OR REPLACE FUNCTION public.delete_company_records(
  p_store_id text, p_company_id text, p_expected_name text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid;
  settings jsonb;
  company jsonb;
  cid text := btrim(coalesce(p_company_id, ''));
  counts jsonb := '{}'::jsonb;
  t text;
  n bigint;
BEGIN
  IF coalesce(p_store_id, '') ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    store := p_store_id::uuid;
  END IF;
  IF store IS NULL OR NOT public.kestrova_owns_store(store) OR public.kestrova_staff_store() IS NOT NULL THEN
    RAISE EXCEPTION 'owner_only: only the store owner can delete a company' USING ERRCODE = '42501';
  END IF;
  SELECT s.settings INTO settings FROM public.stores s WHERE s.id = store FOR UPDATE;
  SELECT c INTO company FROM jsonb_array_elements(
           CASE WHEN jsonb_typeof(settings -> 'companies') = 'array' THEN settings -> 'companies' ELSE '[]' END) c
   WHERE c ->> 'id' = cid LIMIT 1;
  IF cid IN ('', 'default') OR cid = settings ->> 'defaultCompanyId'
     OR coalesce(company ->> 'isDefault', 'false') = 'true' THEN
    RAISE EXCEPTION 'protected: the default company cannot be deleted' USING ERRCODE = '42501';
  END IF;
  IF company IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'company_not_found');
  END IF;
  IF btrim(coalesce(company ->> 'name', '')) IS DISTINCT FROM btrim(coalesce(p_expected_name, '')) THEN
    RAISE EXCEPTION 'name_mismatch: the company name does not match' USING ERRCODE = '22023';
  END IF;
  -- Children first: commissions name invoices, purchases name suppliers.
  FOREACH t IN ARRAY ARRAY['staff_commissions', 'commission_rules', 'staff_payouts', 'supplier_payouts',
                           'purchases', 'invoices', 'quotations', 'expenses', 'product_batches',
                           'product_serials', 'product_stock', 'stock_adjustments', 'customer_loyalty_points',
                           'audit_logs', 'suppliers', 'products'] LOOP
    EXECUTE format('DELETE FROM public.%I WHERE store_id = $1 AND company_id = $2', t) USING store, cid;
    GET DIAGNOSTICS n = ROW_COUNT;
    counts := counts || jsonb_build_object(t, n);
  END LOOP;
  UPDATE public.profiles SET allowed_companies = allowed_companies - cid, updated_at = now()
   WHERE store_id = store AND jsonb_typeof(allowed_companies) = 'array' AND allowed_companies ? cid;
  RETURN jsonb_build_object('ok', true, 'counts', counts);
END $$;

CREATE OR REPLACE FUNCTION public.delete_my_account_and_store() RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := public.kestrova_require_user();
  v_stores uuid[];
  t record;
  staff record;
BEGIN
  IF public.kestrova_staff_store() IS NOT NULL
     OR EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = uid AND NOT public.kestrova_is_owner_role(p.role)) THEN
    RAISE EXCEPTION 'Only a store owner can delete the account and store' USING ERRCODE = '42501';
  END IF;
  SELECT coalesce(array_agg(id), '{}') INTO v_stores FROM public.stores WHERE owner_id = uid;
  PERFORM 1 FROM public.stores WHERE id = ANY (v_stores) FOR UPDATE;

  FOR staff IN SELECT p.*, u.email AS login FROM public.profiles p LEFT JOIN auth.users u ON u.id = p.id
                WHERE p.store_id = ANY (v_stores) OR p.id = uid LOOP
    INSERT INTO public.deleted_users (id, email, phone, full_name, role, deleted_by, reason)
    VALUES (staff.id, coalesce(staff.login, staff.email), staff.phone, staff.full_name, staff.role, uid, 'store_deleted')
    ON CONFLICT (id) DO UPDATE SET deleted_by = EXCLUDED.deleted_by, reason = EXCLUDED.reason, deleted_at = now();
  END LOOP;

  -- Rows that point at other rows go first, then everything else of the stores.
  FOR t IN SELECT c.relname::text AS name FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
            ORDER BY c.relname NOT IN ('staff_commissions', 'purchases', 'products'), c.relname LOOP
    EXECUTE format('DELETE FROM public.%I WHERE store_id = ANY ($1)', t.name) USING v_stores;
  END LOOP;
  DELETE FROM public.audit_logs WHERE store_id = ANY (v_stores) OR (store_id IS NULL AND user_id = uid);

  FOR staff IN SELECT p.id FROM public.profiles p WHERE p.store_id = ANY (v_stores) AND p.id <> uid LOOP
    PERFORM public.kestrova_delete_login(staff.id);
  END LOOP;
  DELETE FROM public.stores WHERE id = ANY (v_stores);
  PERFORM public.kestrova_delete_login(uid);
  RETURN jsonb_build_object('success', true);
END $$;

REVOKE ALL ON FUNCTION public.delete_company_records(text, text, text), public.delete_my_account_and_store()
  FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.delete_company_records(text, text, text), public.delete_my_account_and_store()
  TO authenticated, service_role;
