-- A device deletes a company in two steps that may reach the back end in either order: the settings
-- without the company, and the call that deletes its rows (queued when offline). The company's name is
-- remembered when the settings drop it, so the later call still finds it and still checks the name.

CREATE SCHEMA IF NOT EXISTS kestrova_company_removal;
REVOKE ALL ON SCHEMA kestrova_company_removal FROM PUBLIC, anon, authenticated;
CREATE TABLE IF NOT EXISTS kestrova_company_removal.removed (
  store_id   uuid NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id text NOT NULL,
  name       text,
  removed_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (store_id, company_id)
);

CREATE OR REPLACE FUNCTION kestrova_company_removal.remember() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO kestrova_company_removal.removed (store_id, company_id, name)
  SELECT NEW.id, o ->> 'id', o ->> 'name'
    FROM jsonb_array_elements(CASE WHEN jsonb_typeof(OLD.settings -> 'companies') = 'array'
                                   THEN OLD.settings -> 'companies' ELSE '[]' END) o
   WHERE coalesce(o ->> 'id', '') <> ''
     AND NOT EXISTS (SELECT 1 FROM jsonb_array_elements(CASE WHEN jsonb_typeof(NEW.settings -> 'companies') = 'array'
                                   THEN NEW.settings -> 'companies' ELSE '[]' END) n WHERE n ->> 'id' = o ->> 'id')
  ON CONFLICT (store_id, company_id) DO UPDATE SET name = EXCLUDED.name, removed_at = now();
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS stores_remember_removed_companies ON public.stores;
CREATE TRIGGER stores_remember_removed_companies AFTER UPDATE OF settings ON public.stores
  FOR EACH ROW WHEN (OLD.settings -> 'companies' IS DISTINCT FROM NEW.settings -> 'companies')
  EXECUTE FUNCTION kestrova_company_removal.remember();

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
  IF company IS NULL THEN
    SELECT jsonb_build_object('id', r.company_id, 'name', r.name) INTO company
      FROM kestrova_company_removal.removed r WHERE r.store_id = store AND r.company_id = cid
     ORDER BY r.removed_at DESC LIMIT 1;
  END IF;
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

