-- Tables for the protocol tests, applied by scripts/tests/50-cloud-server.sh after the migrations.
-- They stand apart from the shop schema (prefix fx_) so both can live in one database.

-- The sign-in service reads token claims from profiles; the shop schema provides the real table.
CREATE TABLE IF NOT EXISTS public.profiles (
  id          uuid PRIMARY KEY,
  store_id    uuid,
  role        text,
  permissions jsonb NOT NULL DEFAULT '{}'::jsonb,
  full_name   text
);

CREATE TABLE IF NOT EXISTS public.fx_stores (
  id       uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  owner_id uuid NOT NULL,
  name     text NOT NULL,
  settings jsonb NOT NULL DEFAULT '{}'::jsonb
);

CREATE TABLE IF NOT EXISTS public.fx_members (
  store_id uuid NOT NULL REFERENCES public.fx_stores (id) ON DELETE CASCADE,
  user_id  uuid NOT NULL,
  PRIMARY KEY (store_id, user_id)
);

CREATE TABLE IF NOT EXISTS public.fx_suppliers (
  id       text PRIMARY KEY,
  store_id uuid NOT NULL REFERENCES public.fx_stores (id),
  name     text NOT NULL
);

CREATE TABLE IF NOT EXISTS public.fx_purchases (
  id          text PRIMARY KEY,
  store_id    uuid NOT NULL REFERENCES public.fx_stores (id),
  supplier_id text CONSTRAINT fx_purchases_supplier_id_fkey REFERENCES public.fx_suppliers (id),
  total       numeric(12, 2),
  status      text,
  note        text,
  tags        text[],
  created_at  timestamptz NOT NULL DEFAULT now(),
  updated_at  timestamptz NOT NULL DEFAULT now()
);

-- Every column has a default: rows sent empty are still rows.
CREATE TABLE IF NOT EXISTS public.fx_tickets (
  id      bigserial PRIMARY KEY,
  note    text NOT NULL DEFAULT 'walk-in',
  made_at timestamptz NOT NULL DEFAULT now()
);
GRANT SELECT, INSERT, DELETE ON public.fx_tickets TO service_role;
GRANT USAGE ON SEQUENCE public.fx_tickets_id_seq TO service_role;

CREATE TABLE IF NOT EXISTS public.fx_stock (
  id         bigserial PRIMARY KEY,
  store_id   uuid NOT NULL REFERENCES public.fx_stores (id),
  company_id text NOT NULL,
  product_id text NOT NULL,
  qty        numeric NOT NULL DEFAULT 0,
  version    integer NOT NULL DEFAULT 1,
  UNIQUE (store_id, company_id, product_id)
);

-- Counts real row writes, so a test can tell a no-op upsert from a rewrite.
CREATE OR REPLACE FUNCTION public.fx_bump_version() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.version := OLD.version + 1;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS fx_stock_version ON public.fx_stock;
CREATE TRIGGER fx_stock_version BEFORE UPDATE ON public.fx_stock FOR EACH ROW EXECUTE FUNCTION public.fx_bump_version();

CREATE OR REPLACE FUNCTION public.fx_is_member(p_store uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public AS $$
  SELECT EXISTS (SELECT 1 FROM fx_stores s WHERE s.id = p_store AND s.owner_id = auth.uid())
      OR EXISTS (SELECT 1 FROM fx_members m WHERE m.store_id = p_store AND m.user_id = auth.uid())
$$;

ALTER TABLE public.fx_stores ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.fx_members ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.fx_suppliers ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.fx_purchases ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.fx_stock ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.profiles ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS fx_stores_read ON public.fx_stores;
CREATE POLICY fx_stores_read ON public.fx_stores FOR SELECT USING (public.fx_is_member(id));
DROP POLICY IF EXISTS fx_stores_write ON public.fx_stores;
CREATE POLICY fx_stores_write ON public.fx_stores FOR ALL USING (owner_id = auth.uid()) WITH CHECK (owner_id = auth.uid());
DROP POLICY IF EXISTS fx_members_read ON public.fx_members;
CREATE POLICY fx_members_read ON public.fx_members FOR SELECT USING (public.fx_is_member(store_id));
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['fx_suppliers', 'fx_purchases', 'fx_stock'] LOOP
    EXECUTE format('DROP POLICY IF EXISTS %I ON public.%I', t || '_member', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR ALL USING (public.fx_is_member(store_id)) '
                   'WITH CHECK (public.fx_is_member(store_id))', t || '_member', t);
  END LOOP;
END
$$;
DROP POLICY IF EXISTS fx_profiles_own ON public.profiles;
CREATE POLICY fx_profiles_own ON public.profiles FOR SELECT USING (id = auth.uid());

GRANT SELECT, INSERT, UPDATE, DELETE ON public.fx_stores, public.fx_members, public.fx_suppliers, public.fx_purchases,
  public.fx_stock, public.profiles TO anon, authenticated, service_role;
GRANT USAGE ON SEQUENCE public.fx_stock_id_seq TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.fx_store_total(p_store_id uuid) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(total), 0) FROM public.fx_purchases WHERE store_id = p_store_id
$$;

CREATE OR REPLACE FUNCTION public.fx_purchases_of(p_status text, p_limit integer DEFAULT 100)
RETURNS SETOF public.fx_purchases LANGUAGE sql STABLE AS $$
  SELECT * FROM public.fx_purchases WHERE status = p_status ORDER BY id LIMIT p_limit
$$;

CREATE OR REPLACE FUNCTION public.fx_whoami() RETURNS jsonb LANGUAGE sql STABLE AS $$
  SELECT jsonb_build_object('uid', auth.uid(), 'role', current_user, 'claims', auth.jwt())
$$;

-- Holds a database connection for a while: requests that must not wait behind it.
CREATE OR REPLACE FUNCTION public.fx_nap(p_seconds float8) RETURNS boolean LANGUAGE sql AS $$
  SELECT true FROM pg_sleep(least(p_seconds, 10))
$$;
GRANT EXECUTE ON FUNCTION public.fx_nap(float8) TO anon, authenticated;

CREATE OR REPLACE FUNCTION public.fx_fail(p_message text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION '%', p_message USING HINT = 'raised on purpose';
END
$$;

CREATE OR REPLACE FUNCTION public.fx_tag_purchase(p_id text, p_tags text[]) RETURNS text[]
LANGUAGE sql AS $$
  UPDATE public.fx_purchases SET tags = p_tags WHERE id = p_id RETURNING tags
$$;

-- Channel membership for the tests, unless the shop schema already defines the real check.
DO $$
BEGIN
  IF to_regprocedure('public.kestrova_can_join_channel(text)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION public.kestrova_can_join_channel(topic text) RETURNS boolean
      LANGUAGE sql STABLE AS $b$
        SELECT topic LIKE 'store-sync:%'
           AND substr(topic, 12) ~ '^[0-9a-f-]{36}$'
           AND public.fx_is_member(substr(topic, 12)::uuid)
      $b$
    $f$;
    GRANT EXECUTE ON FUNCTION public.kestrova_can_join_channel(text) TO authenticated;
  END IF;
END
$$;



-- Staff management for the function tests, unless the shop schema defines the real ones. The login may
-- already exist (the create-staff-user function makes it first); otherwise one is made here.
DO $$
BEGIN
  IF to_regproc('public.create_staff_user') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION public.create_staff_user(p_email text, p_password text, p_name text, p_phone text,
        p_permissions jsonb DEFAULT '{}'::jsonb, p_permission_scope text DEFAULT 'global',
        p_allowed_categories text[] DEFAULT '{}', p_allowed_products text[] DEFAULT '{}',
        p_excluded_categories text[] DEFAULT '{}', p_excluded_products text[] DEFAULT '{}')
      RETURNS uuid LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $b$
      DECLARE
        v_store uuid;
        v_user uuid;
      BEGIN
        SELECT id INTO v_store FROM fx_stores WHERE owner_id = auth.uid() LIMIT 1;
        IF v_store IS NULL THEN
          RAISE EXCEPTION 'Only a store owner can add staff' USING ERRCODE = '42501';
        END IF;
        SELECT id INTO v_user FROM auth.users WHERE lower(email) = lower(p_email);
        IF v_user IS NULL THEN
          INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, raw_user_meta_data)
          VALUES (lower(p_email), crypt(p_password, gen_salt('bf')), now(), jsonb_build_object('full_name', p_name))
          RETURNING id INTO v_user;
          INSERT INTO auth.identities (provider_id, user_id, identity_data, provider)
          VALUES (v_user::text, v_user, jsonb_build_object('sub', v_user, 'email', lower(p_email)), 'email');
        END IF;
        INSERT INTO fx_members (store_id, user_id) VALUES (v_store, v_user) ON CONFLICT DO NOTHING;
        INSERT INTO profiles (id, store_id, role, permissions, full_name)
        VALUES (v_user, v_store, 'staff', coalesce(p_permissions, '{}'), p_name)
        ON CONFLICT (id) DO UPDATE SET store_id = EXCLUDED.store_id, role = 'staff', permissions = EXCLUDED.permissions;
        RETURN v_user;
      END
      $b$
    $f$;
    GRANT EXECUTE ON FUNCTION public.create_staff_user(text, text, text, text, jsonb, text, text[], text[], text[], text[]) TO authenticated;
  END IF;
  IF to_regproc('public.delete_staff_user') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION public.delete_staff_user(p_user_id uuid) RETURNS void
      LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $b$
      BEGIN
        IF NOT EXISTS (SELECT 1 FROM profiles p JOIN fx_stores s ON s.id = p.store_id
                        WHERE p.id = p_user_id AND p.role = 'staff' AND s.owner_id = auth.uid()) THEN
          RAISE EXCEPTION 'Only the owner of the store can remove this staff member' USING ERRCODE = '42501';
        END IF;
        DELETE FROM fx_members WHERE user_id = p_user_id;
        DELETE FROM profiles WHERE id = p_user_id;
      END
      $b$
    $f$;
    GRANT EXECUTE ON FUNCTION public.delete_staff_user(uuid) TO authenticated;
  END IF;
END
$$;
-- Owners see their staff's profiles (the delete function checks the caller can see the row).
DROP POLICY IF EXISTS fx_profiles_store ON public.profiles;
CREATE POLICY fx_profiles_store ON public.profiles FOR SELECT USING (
  EXISTS (SELECT 1 FROM public.fx_stores s WHERE s.id = profiles.store_id AND s.owner_id = auth.uid()));
SELECT kestrova_realtime.attach_all();
