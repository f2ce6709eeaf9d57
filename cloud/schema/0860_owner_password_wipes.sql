-- Deleting an employee or a payout needs the owner's password moments before. The password check
-- (the verify-owner-password function) leaves a grant here; deletes of those rows through the API
-- look for a grant of the caller from the last 10 minutes. Schema procedures (store removal and
-- the like) run as their owner and step aside.
CREATE SCHEMA IF NOT EXISTS kestrova_private;

CREATE TABLE IF NOT EXISTS kestrova_private.owner_reauth_grants (
  user_id    uuid PRIMARY KEY,
  granted_at timestamptz NOT NULL DEFAULT now()
);
REVOKE ALL ON kestrova_private.owner_reauth_grants FROM PUBLIC, anon, authenticated;

-- Called by the server's own login after it checked the password; no API role reaches it.
CREATE OR REPLACE FUNCTION kestrova_private.grant_owner_reauth(p_user uuid) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = kestrova_private, pg_temp AS $$
  INSERT INTO kestrova_private.owner_reauth_grants (user_id, granted_at) VALUES (p_user, now())
  ON CONFLICT (user_id) DO UPDATE SET granted_at = EXCLUDED.granted_at
$$;
REVOKE ALL ON FUNCTION kestrova_private.grant_owner_reauth(uuid) FROM PUBLIC, anon, authenticated;
GRANT USAGE ON SCHEMA kestrova_private TO authenticator;
GRANT EXECUTE ON FUNCTION kestrova_private.grant_owner_reauth(uuid) TO authenticator;

CREATE OR REPLACE FUNCTION public.kestrova_owner_reauthed() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM kestrova_private.owner_reauth_grants
                  WHERE user_id = auth.uid() AND granted_at > now() - interval '10 minutes')
$$;
REVOKE ALL ON FUNCTION public.kestrova_owner_reauthed() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_owner_reauthed() TO authenticated;

CREATE OR REPLACE FUNCTION public.kestrova_wipe_needs_reauth() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon') AND NOT public.kestrova_owner_reauthed() THEN
    RAISE EXCEPTION 'Confirm the owner password before deleting from %', TG_TABLE_NAME USING ERRCODE = '42501';
  END IF;
  RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS wipe_needs_reauth ON public.staff_members;
CREATE TRIGGER wipe_needs_reauth BEFORE DELETE ON public.staff_members
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_wipe_needs_reauth();
DROP TRIGGER IF EXISTS wipe_needs_reauth ON public.staff_payouts;
CREATE TRIGGER wipe_needs_reauth BEFORE DELETE ON public.staff_payouts
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_wipe_needs_reauth();
