-- Staff sign-in: who may change a staff member's PIN, and removal that keeps a member's history.
--
--   kestrova_can_manage_staff(p_user_id uuid) -> boolean
--       True when the caller is the owner of the store the staff member belongs to (the member is not
--       an owner, and the caller is not staff). The set-staff-pin function asks this under the caller.
--   hard_delete_staff_user(target_user_id uuid) -> jsonb {success, user_id}
--       As delete_staff_user, and also removes the member's commission rules and unlinks staff_members
--       rows from the login. Commissions earned, attendance and payouts stay: they are the shop's history.

CREATE OR REPLACE FUNCTION public.kestrova_can_manage_staff(p_user_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT auth.uid() IS NOT NULL
     AND p_user_id IS DISTINCT FROM auth.uid()
     AND EXISTS (SELECT 1 FROM public.profiles p
                  WHERE p.id = p_user_id AND NOT public.kestrova_is_owner_role(p.role)
                    AND public.kestrova_owns_store(p.store_id))
     AND NOT EXISTS (SELECT 1 FROM public.profiles me
                      WHERE me.id = auth.uid() AND NOT public.kestrova_is_owner_role(me.role))
$$;
REVOKE ALL ON FUNCTION public.kestrova_can_manage_staff(uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_can_manage_staff(uuid) TO authenticated;

CREATE OR REPLACE FUNCTION public.hard_delete_staff_user(target_user_id uuid) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_store uuid;
  result jsonb;
BEGIN
  SELECT store_id INTO v_store FROM public.profiles WHERE id = target_user_id;
  -- the soft removal checks the caller's right first and records the member in deleted_users
  result := public.kestrova_remove_staff(target_user_id, false);
  DELETE FROM public.commission_rules WHERE store_id = v_store AND staff_id = target_user_id;
  UPDATE public.staff_members SET pos_user_id = NULL, updated_at = now()
   WHERE store_id = v_store AND pos_user_id = target_user_id;
  RETURN result;
END $$;
REVOKE ALL ON FUNCTION public.hard_delete_staff_user(uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.hard_delete_staff_user(uuid) TO authenticated;
