-- The stores the caller belongs to, worked out once per statement. The policies used to unnest a
-- set-returning SQL helper, which PostgreSQL plans afresh on every call (a SECURITY DEFINER SQL
-- function is never inlined) and which asked for the staff store twice. This helper is PL/pgSQL, so
-- its queries keep their plans for the session, and the policies call it through a scalar sub-select,
-- which the planner runs once per statement as an init plan. Who belongs stays exactly as before:
-- the owner of a store, and active, unbanned, non-owner staff whose profile points at it.

CREATE OR REPLACE FUNCTION public.kestrova_member_store_array() RETURNS uuid[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  owned uuid[];
  staff uuid;
BEGIN
  IF uid IS NULL THEN
    RETURN '{}'::uuid[];
  END IF;
  SELECT coalesce(array_agg(s.id), '{}'::uuid[]) INTO owned FROM public.stores s WHERE s.owner_id = uid;
  SELECT p.store_id INTO staff FROM public.profiles p
   WHERE p.id = uid AND NOT public.kestrova_is_owner_role(p.role) AND p.status <> 'banned' AND p.is_active;
  IF staff IS NOT NULL AND NOT staff = ANY (owned) THEN
    owned := owned || staff;
  END IF;
  RETURN owned;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_member_store_ids() RETURNS SETOF uuid ROWS 2
LANGUAGE sql STABLE AS $$
  SELECT unnest(public.kestrova_member_store_array())
$$;

CREATE OR REPLACE FUNCTION public.kestrova_is_store_member(p_store uuid) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p_store IS NOT NULL AND p_store = ANY (public.kestrova_member_store_array())
$$;

REVOKE ALL ON FUNCTION public.kestrova_member_store_array() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_member_store_array() TO authenticated, service_role;

DO $$
DECLARE
  t text;
BEGIN
  -- Only the shop tables' plain membership policy; a table whose policy says more keeps its own.
  FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             JOIN pg_policy p ON p.polrelid = c.oid AND p.polname = 'store_members'
            WHERE n.nspname = 'public' AND c.relkind = 'r' AND c.relname <> 'audit_logs'
              AND pg_get_expr(p.polqual, p.polrelid) = '(store_id = ANY (ARRAY( SELECT kestrova_member_store_ids() AS kestrova_member_store_ids)))'
              AND pg_get_expr(p.polwithcheck, p.polrelid) = pg_get_expr(p.polqual, p.polrelid)
  LOOP
    EXECUTE format('DROP POLICY IF EXISTS store_members ON public.%I', t);
    EXECUTE format($p$CREATE POLICY store_members ON public.%I FOR ALL TO authenticated
                      USING (store_id = ANY ((SELECT public.kestrova_member_store_array())::uuid[]))
                      WITH CHECK (store_id = ANY ((SELECT public.kestrova_member_store_array())::uuid[]))$p$, t);
  END LOOP;
END $$;

DROP POLICY IF EXISTS store_members ON public.audit_logs;
CREATE POLICY store_members ON public.audit_logs FOR ALL TO authenticated
  USING (store_id = ANY ((SELECT public.kestrova_member_store_array())::uuid[])
         OR (store_id IS NULL AND user_id IS NOT NULL AND user_id = (SELECT auth.uid())))
  WITH CHECK (store_id = ANY ((SELECT public.kestrova_member_store_array())::uuid[])
              OR (store_id IS NULL AND user_id IS NOT NULL AND user_id = (SELECT auth.uid())));

DROP POLICY IF EXISTS stores_read ON public.stores;
CREATE POLICY stores_read ON public.stores FOR SELECT TO authenticated
  USING (id = ANY ((SELECT public.kestrova_member_store_array())::uuid[]));

DROP POLICY IF EXISTS profiles_read ON public.profiles;
CREATE POLICY profiles_read ON public.profiles FOR SELECT TO authenticated
  USING (id = (SELECT auth.uid()) OR store_id = ANY ((SELECT public.kestrova_member_store_array())::uuid[]));
