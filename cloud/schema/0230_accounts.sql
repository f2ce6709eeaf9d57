-- Account procedures: owners claiming their store, the Google business setup, and the owner's staff
-- accounts. Called by signed-in users (role authenticated, claims in request.jwt.claims) unless noted.
--
--   claim_owner() -> jsonb {success, store_id}
--       Makes the caller the owner of a store of its own: keeps the store its profile already points at
--       when the caller owns it, else takes the caller's oldest store, else opens a new one. Refuses
--       (42501) a caller whose profile is a staff profile or points at a store someone else owns.
--   complete_google_owner_registration(p_owner_name text, p_shop_name text, p_shop_address text,
--                                      p_phone text, p_source_channel text) -> jsonb {success, store_id}
--       Finishes a Google owner's setup. A phone held by an active staff member raises P0001 with
--       "STAFF_PHONE_CONFLICT"; a phone of another owner raises 23505.
--   create_staff_user(p_email, p_password, p_name, p_phone text, p_permissions jsonb,
--                     p_permission_scope text, p_allowed_categories, p_allowed_products,
--                     p_excluded_categories, p_excluded_products jsonb) -> uuid
--       The owner creates (or, for the same login already on the owner's staff, refreshes) a staff login
--       with an e-mail confirmed password account; the password is stored as a bcrypt hash ("$2a$").
--   delete_staff_user(p_user_id uuid) -> jsonb {success, user_id}
--       The owner removes a staff member's profile, sessions and login and records them in deleted_users.
--   hard_delete_staff_user(target_user_id uuid) -> jsonb {success, user_id}
--       As delete_staff_user, and also removes the staff member's commission rules and commissions and
--       unlinks staff_members rows from the login.
--   kestrova_attach_staff_profile(p_owner_id uuid, p_user_id uuid, p_metadata jsonb) -> uuid
--       Service role only: for a staff login the server created itself (function create-staff-user),
--       writes the staff profile from the request's user_metadata, after the same owner checks.
-- Every staff procedure refuses (42501) a caller who does not own the staff member's store.
--   kestrova_bcrypt_matches(p_hash text, p_password text) -> boolean
--       Service role only: checks a password against a "$2a$"/"$2b$" hash as create_staff_user stores it.

CREATE OR REPLACE FUNCTION public.kestrova_digits(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(coalesce(p, ''), '\D', '', 'g') $$;

-- Phones compare on their last ten digits ("91" prefix or not).
CREATE OR REPLACE FUNCTION public.kestrova_phone_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(right(public.kestrova_digits(p), 10), '') $$;

CREATE OR REPLACE FUNCTION public.kestrova_bcrypt_matches(p_hash text, p_password text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
  SELECT coalesce(p_hash ~ '^\$2[aby]\$' AND p_password IS NOT NULL AND crypt(p_password, p_hash) = p_hash, false)
$$;

CREATE OR REPLACE FUNCTION public.kestrova_require_user() RETURNS uuid
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'Sign in first' USING ERRCODE = '42501';
  END IF;
  RETURN auth.uid();
END $$;

-- The store a caller may claim as its own: the store its profile points at (which it must own), else its
-- oldest store, else null. Refuses staff profiles. Serialises claims of the same user.
CREATE OR REPLACE FUNCTION public.kestrova_claim_target(p_uid uuid) RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  prof public.profiles%ROWTYPE;
  store uuid;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('kestrova_claim:' || p_uid::text));
  SELECT * INTO prof FROM public.profiles WHERE id = p_uid FOR UPDATE;
  IF prof.id IS NOT NULL AND NOT public.kestrova_is_owner_role(prof.role) THEN
    RAISE EXCEPTION 'A staff account cannot become a store owner' USING ERRCODE = '42501';
  END IF;
  IF prof.store_id IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM public.stores WHERE id = prof.store_id AND owner_id = p_uid) THEN
      RAISE EXCEPTION 'This profile belongs to a store owned by another account' USING ERRCODE = '42501';
    END IF;
    RETURN prof.store_id;
  END IF;
  SELECT id INTO store FROM public.stores WHERE owner_id = p_uid ORDER BY created_at, id LIMIT 1;
  RETURN store;
END $$;

CREATE OR REPLACE FUNCTION public.claim_owner() RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := public.kestrova_require_user();
  u auth.users%ROWTYPE;
  store uuid;
  v_phone text;
  google boolean;
BEGIN
  SELECT * INTO u FROM auth.users WHERE id = uid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Account not found' USING ERRCODE = '42501';
  END IF;
  store := public.kestrova_claim_target(uid);
  google := coalesce(u.raw_app_meta_data ->> 'provider', '') = 'google'
            OR coalesce(u.raw_app_meta_data -> 'providers', '[]'::jsonb) ? 'google';
  IF store IS NULL THEN
    INSERT INTO public.stores (owner_id, name, phone, email)
    VALUES (uid,
            coalesce(nullif(btrim(u.raw_user_meta_data ->> 'shop_name'), ''),
                     nullif(btrim(u.raw_user_meta_data ->> 'full_name'), ''), 'My Store'),
            nullif(public.kestrova_digits(u.raw_user_meta_data ->> 'phone'), ''), u.email)
    RETURNING id INTO store;
  END IF;

  -- The sign-up phone goes on the profile unless another owner already holds it.
  v_phone := nullif(public.kestrova_digits(u.raw_user_meta_data ->> 'phone'), '');
  IF v_phone IS NOT NULL AND EXISTS (SELECT 1 FROM public.profiles p WHERE p.role = 'owner' AND p.phone = v_phone
                                                                       AND p.id <> uid) THEN
    v_phone := NULL;
  END IF;

  INSERT INTO public.profiles (id, store_id, role, full_name, phone, email, auth_provider, is_onboarding_complete)
  VALUES (uid, store, 'owner', nullif(btrim(u.raw_user_meta_data ->> 'full_name'), ''), v_phone, u.email,
          CASE WHEN google THEN 'google' ELSE 'email' END, NOT google)
  ON CONFLICT (id) DO UPDATE
    SET role = 'owner', store_id = EXCLUDED.store_id,
        full_name = coalesce(profiles.full_name, EXCLUDED.full_name),
        phone = coalesce(profiles.phone, EXCLUDED.phone),
        email = coalesce(profiles.email, EXCLUDED.email),
        auth_provider = coalesce(profiles.auth_provider, EXCLUDED.auth_provider),
        updated_at = now()
    WHERE profiles.role IS DISTINCT FROM 'owner' OR profiles.store_id IS DISTINCT FROM EXCLUDED.store_id;
  RETURN jsonb_build_object('success', true, 'store_id', store);
END $$;

CREATE OR REPLACE FUNCTION public.complete_google_owner_registration(
  p_owner_name text, p_shop_name text, p_shop_address text, p_phone text, p_source_channel text)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := public.kestrova_require_user();
  u auth.users%ROWTYPE;
  v_phone text := public.kestrova_digits(p_phone);
  store uuid;
BEGIN
  IF nullif(btrim(coalesce(p_owner_name, '')), '') IS NULL OR nullif(btrim(coalesce(p_shop_name, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Owner name and shop name are required' USING ERRCODE = '22023';
  END IF;
  IF length(v_phone) < 8 THEN
    RAISE EXCEPTION 'Enter a valid mobile number (at least 8 digits)' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO u FROM auth.users WHERE id = uid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Account not found' USING ERRCODE = '42501';
  END IF;
  store := public.kestrova_claim_target(uid);
  IF EXISTS (SELECT 1 FROM public.profiles p
              WHERE p.id <> uid AND NOT public.kestrova_is_owner_role(p.role) AND p.status <> 'banned'
                AND p.is_active AND public.kestrova_phone_key(p.phone) = public.kestrova_phone_key(v_phone)) THEN
    RAISE EXCEPTION 'STAFF_PHONE_CONFLICT: this number belongs to an active staff member';
  END IF;
  IF EXISTS (SELECT 1 FROM public.profiles p
              WHERE p.id <> uid AND public.kestrova_is_owner_role(p.role)
                AND public.kestrova_phone_key(p.phone) = public.kestrova_phone_key(v_phone)) THEN
    RAISE EXCEPTION 'This mobile number is already registered to another business owner' USING ERRCODE = '23505';
  END IF;

  IF store IS NULL THEN
    INSERT INTO public.stores (owner_id, name, address, phone, email)
    VALUES (uid, btrim(p_shop_name), nullif(btrim(coalesce(p_shop_address, '')), ''), v_phone, u.email)
    RETURNING id INTO store;
  ELSE
    UPDATE public.stores
       SET name = btrim(p_shop_name),
           address = coalesce(nullif(btrim(coalesce(p_shop_address, '')), ''), address),
           phone = v_phone, updated_at = now()
     WHERE id = store;
  END IF;

  INSERT INTO public.profiles (id, store_id, role, full_name, phone, email, auth_provider, source_channel,
                               is_onboarding_complete)
  VALUES (uid, store, 'owner', btrim(p_owner_name), v_phone, u.email, 'google', nullif(btrim(p_source_channel), ''), true)
  ON CONFLICT (id) DO UPDATE
    SET role = 'owner', store_id = EXCLUDED.store_id, full_name = EXCLUDED.full_name, phone = EXCLUDED.phone,
        email = coalesce(profiles.email, EXCLUDED.email), auth_provider = 'google',
        source_channel = EXCLUDED.source_channel, is_onboarding_complete = true, updated_at = now();
  RETURN jsonb_build_object('success', true, 'store_id', store);
END $$;

-- The staff profile of p_user_id in p_store, from the fields the owner set. p_owner must own p_store,
-- and the login must be new or already on that owner's staff.
CREATE OR REPLACE FUNCTION public.kestrova_write_staff_profile(
  p_owner uuid, p_store uuid, p_user_id uuid, p_fields jsonb) RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  prof public.profiles%ROWTYPE;
  f jsonb := coalesce(p_fields, '{}'::jsonb);
  v_email text;
BEGIN
  IF p_owner IS NULL OR p_store IS NULL
     OR NOT EXISTS (SELECT 1 FROM public.stores WHERE id = p_store AND owner_id = p_owner) THEN
    RAISE EXCEPTION 'Only the store owner can manage staff accounts' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO prof FROM public.profiles WHERE id = p_user_id FOR UPDATE;
  IF FOUND AND (public.kestrova_is_owner_role(prof.role) OR prof.store_id IS NULL
                OR NOT EXISTS (SELECT 1 FROM public.stores WHERE id = prof.store_id AND owner_id = p_owner)) THEN
    RAISE EXCEPTION 'This login belongs to another account' USING ERRCODE = '42501';
  END IF;
  SELECT u.email INTO v_email FROM auth.users u WHERE u.id = p_user_id;
  INSERT INTO public.profiles AS p (id, store_id, role, full_name, phone, email, permissions, permission_scope,
                                    allowed_categories, allowed_products, excluded_categories, excluded_products,
                                    allowed_companies, auth_provider, is_onboarding_complete, status, is_active)
  VALUES (p_user_id, p_store, 'staff', nullif(btrim(f ->> 'full_name'), ''),
          nullif(public.kestrova_digits(f ->> 'phone'), ''), v_email,
          public.kestrova_permissions_object(f -> 'permissions'),
          coalesce(nullif(f ->> 'permission_scope', ''), 'global'),
          coalesce(f -> 'allowed_categories', '[]'), coalesce(f -> 'allowed_products', '[]'),
          coalesce(f -> 'excluded_categories', '[]'), coalesce(f -> 'excluded_products', '[]'),
          coalesce(f -> 'allowed_companies', '[]'), 'email', true, 'active', true)
  ON CONFLICT (id) DO UPDATE
    SET store_id = EXCLUDED.store_id, role = 'staff',
        full_name = coalesce(EXCLUDED.full_name, p.full_name), phone = coalesce(EXCLUDED.phone, p.phone),
        email = coalesce(EXCLUDED.email, p.email), permissions = EXCLUDED.permissions,
        permission_scope = EXCLUDED.permission_scope, allowed_categories = EXCLUDED.allowed_categories,
        allowed_products = EXCLUDED.allowed_products, excluded_categories = EXCLUDED.excluded_categories,
        excluded_products = EXCLUDED.excluded_products,
        allowed_companies = CASE WHEN f ? 'allowed_companies' THEN EXCLUDED.allowed_companies ELSE p.allowed_companies END,
        status = 'active', is_active = true, updated_at = now();
  -- The login names its store, which also marks it as this owner's staff should the profile go.
  UPDATE auth.users SET raw_user_meta_data = raw_user_meta_data || jsonb_build_object('store_id', p_store)
   WHERE id = p_user_id AND raw_user_meta_data ->> 'store_id' IS DISTINCT FROM p_store::text;
  DELETE FROM public.deleted_users WHERE id = p_user_id;
  RETURN p_user_id;
END $$;

CREATE OR REPLACE FUNCTION public.create_staff_user(
  p_email text, p_password text, p_name text, p_phone text, p_permissions jsonb DEFAULT '{}'::jsonb,
  p_permission_scope text DEFAULT 'global', p_allowed_categories jsonb DEFAULT '[]'::jsonb,
  p_allowed_products jsonb DEFAULT '[]'::jsonb, p_excluded_categories jsonb DEFAULT '[]'::jsonb,
  p_excluded_products jsonb DEFAULT '[]'::jsonb) RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := public.kestrova_require_user();
  store uuid := public.kestrova_owner_store();
  v_email text := lower(btrim(coalesce(p_email, '')));
  target uuid;
  meta jsonb;
BEGIN
  IF store IS NULL OR EXISTS (SELECT 1 FROM public.profiles p
                               WHERE p.id = uid AND NOT public.kestrova_is_owner_role(p.role)) THEN
    RAISE EXCEPTION 'Only the store owner can create staff accounts' USING ERRCODE = '42501';
  END IF;
  IF v_email !~ '^[^@\s]+@[^@\s]+\.[^@\s]+$' THEN
    RAISE EXCEPTION 'Invalid staff login address' USING ERRCODE = '22023';
  END IF;
  IF length(coalesce(p_password, '')) < 6 THEN
    RAISE EXCEPTION 'The staff password must have at least 6 characters' USING ERRCODE = '22023';
  END IF;
  meta := jsonb_build_object('full_name', p_name, 'phone', public.kestrova_digits(p_phone), 'store_id', store,
                             'permissions', public.kestrova_permissions_object(p_permissions),
                             'permission_scope', coalesce(p_permission_scope, 'global'),
                             'allowed_categories', coalesce(p_allowed_categories, '[]'),
                             'allowed_products', coalesce(p_allowed_products, '[]'),
                             'excluded_categories', coalesce(p_excluded_categories, '[]'),
                             'excluded_products', coalesce(p_excluded_products, '[]'));

  SELECT a.id INTO target FROM auth.users a WHERE lower(a.email) = v_email FOR UPDATE;
  IF target IS NOT NULL THEN
    -- Same login again: only when it is this owner's staff; the password is reset. A login without a
    -- profile is someone's account between sign-up and setup unless its metadata names a store of this
    -- owner (staff logins carry their store): taking that over would hand the owner a stranger's account.
    IF EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = target
                  AND (public.kestrova_is_owner_role(p.role) OR p.store_id IS NULL
                       OR NOT public.kestrova_owns_store(p.store_id)))
       OR (NOT EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = target)
           AND NOT EXISTS (SELECT 1 FROM auth.users a WHERE a.id = target
                            AND public.kestrova_owns_store(CASE WHEN a.raw_user_meta_data ->> 'store_id'
                              ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                              THEN (a.raw_user_meta_data ->> 'store_id')::uuid END))) THEN
      RAISE EXCEPTION 'This login belongs to another account' USING ERRCODE = '42501';
    END IF;
    UPDATE auth.users
       SET encrypted_password = crypt(p_password, gen_salt('bf', 10)),
           email_confirmed_at = coalesce(email_confirmed_at, now()),
           raw_user_meta_data = raw_user_meta_data || meta, banned_until = NULL, deleted_at = NULL,
           updated_at = now()
     WHERE id = target;
  ELSE
    INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, raw_app_meta_data, raw_user_meta_data)
    VALUES (v_email, crypt(p_password, gen_salt('bf', 10)), now(),
            jsonb_build_object('provider', 'email', 'providers', jsonb_build_array('email')), meta)
    RETURNING id INTO target;
  END IF;
  RETURN public.kestrova_write_staff_profile(uid, store, target, meta);
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_attach_staff_profile(
  p_owner_id uuid, p_user_id uuid, p_metadata jsonb) RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM auth.users WHERE id = p_user_id) THEN
    RAISE EXCEPTION 'Unknown staff login %', p_user_id USING ERRCODE = '22023';
  END IF;
  IF EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = p_owner_id AND NOT public.kestrova_is_owner_role(p.role)) THEN
    RAISE EXCEPTION 'Only the store owner can create staff accounts' USING ERRCODE = '42501';
  END IF;
  store := CASE WHEN coalesce(p_metadata ->> 'store_id', '') ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                THEN (p_metadata ->> 'store_id')::uuid END;
  IF store IS NULL THEN
    SELECT s.id INTO store FROM public.stores s LEFT JOIN public.profiles p ON p.id = p_owner_id
     WHERE s.owner_id = p_owner_id ORDER BY (s.id = p.store_id) DESC NULLS LAST, s.created_at, s.id LIMIT 1;
  END IF;
  RETURN public.kestrova_write_staff_profile(p_owner_id, store, p_user_id, p_metadata);
END $$;

-- Deletes a login with its profile, and its sessions and every other row of the auth schema naming it.
CREATE OR REPLACE FUNCTION public.kestrova_delete_login(p_user_id uuid) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  t record;
BEGIN
  DELETE FROM public.profiles WHERE id = p_user_id;
  FOR t IN SELECT c.table_name FROM information_schema.columns c
            WHERE c.table_schema = 'auth' AND c.column_name = 'user_id' AND c.table_name <> 'users'
              AND EXISTS (SELECT 1 FROM information_schema.tables x
                           WHERE x.table_schema = 'auth' AND x.table_name = c.table_name AND x.table_type = 'BASE TABLE')
  LOOP
    EXECUTE format('DELETE FROM auth.%I WHERE user_id::text = $1', t.table_name) USING p_user_id::text;
  END LOOP;
  DELETE FROM auth.users WHERE id = p_user_id;
END $$;

-- Removes a staff login (the owner's procedures below).
CREATE OR REPLACE FUNCTION public.kestrova_remove_staff(p_user_id uuid, p_hard boolean) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := public.kestrova_require_user();
  prof public.profiles%ROWTYPE;
  u auth.users%ROWTYPE;
BEGIN
  SELECT * INTO prof FROM public.profiles WHERE id = p_user_id FOR UPDATE;
  IF NOT FOUND OR p_user_id = uid OR public.kestrova_is_owner_role(prof.role)
     OR NOT public.kestrova_owns_store(prof.store_id)
     OR EXISTS (SELECT 1 FROM public.profiles p WHERE p.id = uid AND NOT public.kestrova_is_owner_role(p.role)) THEN
    RAISE EXCEPTION 'Only the store owner can delete this staff account' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO u FROM auth.users WHERE id = p_user_id;
  INSERT INTO public.deleted_users (id, store_id, email, phone, full_name, role, deleted_by, reason)
  VALUES (p_user_id, prof.store_id, coalesce(u.email, prof.email), prof.phone, prof.full_name, prof.role, uid,
          CASE WHEN p_hard THEN 'hard_deleted_by_owner' ELSE 'deleted_by_owner' END)
  ON CONFLICT (id) DO UPDATE SET store_id = EXCLUDED.store_id, deleted_by = EXCLUDED.deleted_by,
                                 reason = EXCLUDED.reason, deleted_at = now();
  IF p_hard THEN
    DELETE FROM public.commission_rules WHERE store_id = prof.store_id AND staff_id = p_user_id;
    DELETE FROM public.staff_commissions WHERE store_id = prof.store_id AND staff_id = p_user_id;
    UPDATE public.staff_members SET pos_user_id = NULL, updated_at = now()
     WHERE store_id = prof.store_id AND pos_user_id = p_user_id;
  END IF;
  PERFORM public.kestrova_delete_login(p_user_id);
  RETURN jsonb_build_object('success', true, 'user_id', p_user_id);
END $$;

CREATE OR REPLACE FUNCTION public.delete_staff_user(p_user_id uuid) RETURNS jsonb
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kestrova_remove_staff(p_user_id, false)
$$;

CREATE OR REPLACE FUNCTION public.hard_delete_staff_user(target_user_id uuid) RETURNS jsonb
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kestrova_remove_staff(target_user_id, true)
$$;

REVOKE ALL ON FUNCTION public.kestrova_require_user(), public.kestrova_write_staff_profile(uuid, uuid, uuid, jsonb),
  public.kestrova_delete_login(uuid), public.kestrova_claim_target(uuid),
  public.kestrova_remove_staff(uuid, boolean) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION public.kestrova_attach_staff_profile(uuid, uuid, jsonb) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION public.kestrova_attach_staff_profile(uuid, uuid, jsonb) TO service_role;
REVOKE ALL ON FUNCTION public.kestrova_bcrypt_matches(text, text) FROM PUBLIC, anon, authenticated;
GRANT EXECUTE ON FUNCTION public.kestrova_bcrypt_matches(text, text) TO service_role;
REVOKE ALL ON FUNCTION public.claim_owner(),
  public.complete_google_owner_registration(text, text, text, text, text),
  public.create_staff_user(text, text, text, text, jsonb, text, jsonb, jsonb, jsonb, jsonb),
  public.delete_staff_user(uuid), public.hard_delete_staff_user(uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.claim_owner(),
  public.complete_google_owner_registration(text, text, text, text, text),
  public.create_staff_user(text, text, text, text, jsonb, text, jsonb, jsonb, jsonb, jsonb),
  public.delete_staff_user(uuid), public.hard_delete_staff_user(uuid) TO authenticated, service_role;
