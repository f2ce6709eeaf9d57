-- Who may see and change what. A shop row belongs to its store: the store's owner (stores.owner_id) and
-- the store's staff (profiles.store_id, not banned, not deactivated) may read and write it; nobody else
-- can, and anon reads nothing. Table privileges are granted as a hosted project grants them; the policies
-- decide. Helpers are SECURITY DEFINER with a fixed search_path so that policies can call them without
-- recursing into the policies of stores and profiles.

CREATE OR REPLACE FUNCTION public.kestrova_is_owner_role(p_role text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(btrim(coalesce(p_role, ''))) = 'owner'
$$;

-- Permissions are an object of booleans; older rows hold the object as JSON text.
CREATE OR REPLACE FUNCTION public.kestrova_permissions_object(p jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF jsonb_typeof(p) = 'object' THEN RETURN p; END IF;
  IF jsonb_typeof(p) = 'string' THEN
    BEGIN
      p := (p #>> '{}')::jsonb;
      IF jsonb_typeof(p) = 'object' THEN RETURN p; END IF;
    EXCEPTION WHEN others THEN
      NULL;
    END;
  END IF;
  RETURN '{}'::jsonb;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_owns_store(p_store uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT auth.uid() IS NOT NULL
     AND EXISTS (SELECT 1 FROM public.stores s WHERE s.id = p_store AND s.owner_id = auth.uid())
$$;

-- Stores the caller works in as staff (an active, non-owner profile pointing at the store).
CREATE OR REPLACE FUNCTION public.kestrova_staff_store() RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.store_id FROM public.profiles p
   WHERE p.id = auth.uid() AND NOT public.kestrova_is_owner_role(p.role)
     AND p.status <> 'banned' AND p.is_active
$$;

CREATE OR REPLACE FUNCTION public.kestrova_member_store_ids() RETURNS SETOF uuid ROWS 2
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.id FROM public.stores s WHERE auth.uid() IS NOT NULL AND s.owner_id = auth.uid()
  UNION
  SELECT public.kestrova_staff_store() WHERE public.kestrova_staff_store() IS NOT NULL
$$;

CREATE OR REPLACE FUNCTION public.kestrova_is_store_member(p_store uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_store IS NOT NULL AND p_store IN (SELECT public.kestrova_member_store_ids())
$$;

-- The store an owner acts for: the store on the owner's profile when the owner owns it, else the
-- owner's oldest store. Null for anyone who owns no store.
CREATE OR REPLACE FUNCTION public.kestrova_owner_store() RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.id FROM public.stores s
    LEFT JOIN public.profiles p ON p.id = auth.uid()
   WHERE auth.uid() IS NOT NULL AND s.owner_id = auth.uid()
   ORDER BY (s.id = p.store_id) DESC NULLS LAST, s.created_at, s.id
   LIMIT 1
$$;

-- Store rows (name, address, settings) may be changed by the owner and by staff the owner allowed to
-- edit settings.
CREATE OR REPLACE FUNCTION public.kestrova_can_edit_store(p_store uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kestrova_owns_store(p_store) OR EXISTS (
    SELECT 1 FROM public.profiles p
     WHERE p.id = auth.uid() AND p.store_id = p_store AND p_store = public.kestrova_staff_store()
       AND EXISTS (SELECT 1 FROM jsonb_each(public.kestrova_permissions_object(p.permissions)) e
                    WHERE e.value = 'true'::jsonb
                      AND e.key IN ('businessInfoView', 'posConfigView', 'upiView', 'taxView', 'bankView',
                                    'brandingView', 'termsView', 'qrView', 'vouchersView', 'vouchersCreate',
                                    'vouchers_view', 'vouchers_create')))
$$;

-- The realtime server asks this before it lets the caller join a private channel.
CREATE OR REPLACE FUNCTION public.kestrova_can_join_channel(topic text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  t text := regexp_replace(coalesce(topic, ''), '^realtime:', '');
  store text;
BEGIN
  IF t !~ '^store-sync:' THEN
    RETURN false;
  END IF;
  store := substr(t, length('store-sync:') + 1);
  IF store !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RETURN false;
  END IF;
  RETURN public.kestrova_is_store_member(store::uuid);
END $$;

-- Claims the server puts into every access token it issues or refreshes for the user.
CREATE OR REPLACE FUNCTION public.kestrova_jwt_claims(uid uuid) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT jsonb_build_object(
           'user_role', p.role,
           'user_permissions', public.kestrova_permissions_object(p.permissions),
           'user_store_id', p.store_id)
    FROM (SELECT 1) one LEFT JOIN public.profiles p ON p.id = uid
$$;

-- ---------------------------------------------------------------------------------------------------
-- Column guards. Policies decide which rows a user reaches; these triggers decide which columns a
-- signed-in user may change in them. Procedures of the schema (SECURITY DEFINER) run as the table owner
-- and pass untouched, as does the service role.

CREATE OR REPLACE FUNCTION public.kestrova_guard_profile() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  -- Inside a schema procedure current_user is the procedure's owner, so the guard steps aside.
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF NEW.id IS DISTINCT FROM OLD.id OR NEW.email IS DISTINCT FROM OLD.email
     OR NEW.is_onboarding_complete IS DISTINCT FROM OLD.is_onboarding_complete
     OR NEW.auth_provider IS DISTINCT FROM OLD.auth_provider
     OR NEW.source_channel IS DISTINCT FROM OLD.source_channel THEN
    RAISE EXCEPTION 'These profile fields are set by the sign-in service only'
      USING ERRCODE = '42501';
  END IF;
  IF OLD.id = auth.uid() THEN
    IF NEW.role IS DISTINCT FROM OLD.role
       OR NEW.permissions IS DISTINCT FROM OLD.permissions
       OR NEW.status IS DISTINCT FROM OLD.status
       OR NEW.is_active IS DISTINCT FROM OLD.is_active
       OR NEW.permission_scope IS DISTINCT FROM OLD.permission_scope
       OR NEW.allowed_categories IS DISTINCT FROM OLD.allowed_categories
       OR NEW.allowed_products IS DISTINCT FROM OLD.allowed_products
       OR NEW.excluded_categories IS DISTINCT FROM OLD.excluded_categories
       OR NEW.excluded_products IS DISTINCT FROM OLD.excluded_products
       OR NEW.allowed_companies IS DISTINCT FROM OLD.allowed_companies
       OR NEW.monthly_salary IS DISTINCT FROM OLD.monthly_salary
       OR NEW.working_days IS DISTINCT FROM OLD.working_days
       OR NEW.deduct_absent IS DISTINCT FROM OLD.deduct_absent THEN
      RAISE EXCEPTION 'Only the store owner can change role, permissions, status or access of an account'
        USING ERRCODE = '42501';
    END IF;
    IF NEW.store_id IS DISTINCT FROM OLD.store_id AND NOT public.kestrova_owns_store(NEW.store_id) THEN
      RAISE EXCEPTION 'A profile can only be linked to a store its user owns' USING ERRCODE = '42501';
    END IF;
  ELSE
    -- The owner changing a staff account (the row policy admitted only staff of the owner's stores).
    IF public.kestrova_is_owner_role(NEW.role) THEN
      RAISE EXCEPTION 'A staff account cannot be made an owner' USING ERRCODE = '42501';
    END IF;
    IF NOT public.kestrova_owns_store(NEW.store_id) THEN
      RAISE EXCEPTION 'Staff can only be assigned to a store the owner owns' USING ERRCODE = '42501';
    END IF;
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS b_guard_profile ON public.profiles;
CREATE TRIGGER b_guard_profile BEFORE UPDATE ON public.profiles
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_profile();

CREATE OR REPLACE FUNCTION public.kestrova_guard_store() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF NEW.id IS DISTINCT FROM OLD.id OR NEW.owner_id IS DISTINCT FROM OLD.owner_id THEN
    RAISE EXCEPTION 'A store''s owner cannot be changed here' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS b_guard_store ON public.stores;
CREATE TRIGGER b_guard_store BEFORE UPDATE ON public.stores
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_store();

-- An audit entry written by a device-only staff account names a user the cloud does not know; keep the
-- entry (its details carry the name) without the link rather than refuse it.
CREATE OR REPLACE FUNCTION public.kestrova_audit_user_link() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.user_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = NEW.user_id) THEN
    NEW.user_id := NULL;
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS b_audit_user_link ON public.audit_logs;
CREATE TRIGGER b_audit_user_link BEFORE INSERT OR UPDATE ON public.audit_logs
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_audit_user_link();

-- ---------------------------------------------------------------------------------------------------
-- Row-level security.

DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT unnest(ARRAY['stores', 'profiles', 'deleted_users', 'audit_logs']) UNION ALL
           SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
  LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('ALTER TABLE public.%I FORCE ROW LEVEL SECURITY', t);
  END LOOP;

  -- Every synced shop table: the store's members, for every operation.
  FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'public' AND c.relkind = 'r'
              AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'store_id' AND a.attnotnull)
  LOOP
    EXECUTE format('DROP POLICY IF EXISTS store_members ON public.%I', t);
    EXECUTE format($p$CREATE POLICY store_members ON public.%I FOR ALL TO authenticated
                      USING (store_id = ANY (ARRAY(SELECT public.kestrova_member_store_ids())))
                      WITH CHECK (store_id = ANY (ARRAY(SELECT public.kestrova_member_store_ids())))$p$, t);
  END LOOP;
END $$;

-- Audit entries without a store (written before a store existed) belong to the user who wrote them.
DROP POLICY IF EXISTS store_members ON public.audit_logs;
CREATE POLICY store_members ON public.audit_logs FOR ALL TO authenticated
  USING (store_id = ANY (ARRAY(SELECT public.kestrova_member_store_ids()))
         OR (store_id IS NULL AND user_id IS NOT NULL AND user_id = auth.uid()))
  WITH CHECK (store_id = ANY (ARRAY(SELECT public.kestrova_member_store_ids()))
              OR (store_id IS NULL AND user_id IS NOT NULL AND user_id = auth.uid()));

DROP POLICY IF EXISTS stores_read ON public.stores;
CREATE POLICY stores_read ON public.stores FOR SELECT TO authenticated
  USING (id = ANY (ARRAY(SELECT public.kestrova_member_store_ids())));
-- A new store belongs to the caller; staff accounts cannot open stores of their own.
DROP POLICY IF EXISTS stores_create ON public.stores;
CREATE POLICY stores_create ON public.stores FOR INSERT TO authenticated
  WITH CHECK (owner_id = auth.uid() AND public.kestrova_staff_store() IS NULL
              AND NOT EXISTS (SELECT 1 FROM public.profiles p
                               WHERE p.id = auth.uid() AND NOT public.kestrova_is_owner_role(p.role)));
DROP POLICY IF EXISTS stores_change ON public.stores;
CREATE POLICY stores_change ON public.stores FOR UPDATE TO authenticated
  USING (public.kestrova_can_edit_store(id)) WITH CHECK (public.kestrova_can_edit_store(id));
DROP POLICY IF EXISTS stores_remove ON public.stores;
CREATE POLICY stores_remove ON public.stores FOR DELETE TO authenticated
  USING (owner_id = auth.uid());

DROP POLICY IF EXISTS profiles_read ON public.profiles;
CREATE POLICY profiles_read ON public.profiles FOR SELECT TO authenticated
  USING (id = auth.uid() OR store_id = ANY (ARRAY(SELECT public.kestrova_member_store_ids())));
-- Profiles are created by the sign-in procedures only; a user edits their own, an owner their staff.
DROP POLICY IF EXISTS profiles_change ON public.profiles;
CREATE POLICY profiles_change ON public.profiles FOR UPDATE TO authenticated
  USING (id = auth.uid() OR (public.kestrova_owns_store(store_id) AND NOT public.kestrova_is_owner_role(role)))
  WITH CHECK (id = auth.uid() OR public.kestrova_owns_store(store_id));
DROP POLICY IF EXISTS profiles_remove ON public.profiles;
CREATE POLICY profiles_remove ON public.profiles FOR DELETE TO authenticated
  USING (id <> auth.uid() AND public.kestrova_owns_store(store_id) AND NOT public.kestrova_is_owner_role(role));

DROP POLICY IF EXISTS deleted_users_read ON public.deleted_users;
CREATE POLICY deleted_users_read ON public.deleted_users FOR SELECT TO authenticated
  USING (id = auth.uid() OR public.kestrova_owns_store(store_id));

-- ---------------------------------------------------------------------------------------------------
-- Privileges as a hosted project has them: the API roles may read and write every table and the
-- policies filter the rows. TRUNCATE, which no policy governs, stays with the service role.

GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO anon, authenticated;
REVOKE TRUNCATE, REFERENCES, TRIGGER ON ALL TABLES IN SCHEMA public FROM anon, authenticated;
GRANT ALL ON ALL TABLES IN SCHEMA public TO service_role;
GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO anon, authenticated, service_role;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO anon, authenticated;
ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE TRUNCATE, REFERENCES, TRIGGER ON TABLES FROM anon, authenticated;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON TABLES TO service_role;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO anon, authenticated, service_role;

REVOKE ALL ON FUNCTION public.kestrova_jwt_claims(uuid) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION public.kestrova_jwt_claims(uuid) TO service_role;
REVOKE ALL ON FUNCTION public.kestrova_can_join_channel(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_can_join_channel(text) TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.kestrova_guard_profile(), public.kestrova_guard_store(),
  public.kestrova_audit_user_link() FROM PUBLIC, anon, authenticated;
