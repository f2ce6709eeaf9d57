-- Personal expense books: each user's private rows, written idempotently by a device's client id,
-- and the optional expense passport in front of a staff member's book.
--
-- The passport's hash lives in kestrova_private, out of reach of every API role: store members read
-- each other's profiles, so nothing secret may sit there. The back end checks the passport itself and
-- slows guessing down after 5 wrong tries. Only the time of the owner's last reset is on the profile,
-- so the staff member's open screen hears of the reset through the profile's change events.

ALTER TABLE public.personal_expenses
  ADD COLUMN IF NOT EXISTS client_uuid uuid,
  ADD COLUMN IF NOT EXISTS metadata jsonb NOT NULL DEFAULT '{}'::jsonb;
CREATE UNIQUE INDEX IF NOT EXISTS personal_expenses_user_client_uuid_key
  ON public.personal_expenses (user_id, client_uuid);
CREATE INDEX IF NOT EXISTS personal_expenses_user_date_idx ON public.personal_expenses (user_id, store_id, expense_date);

ALTER TABLE public.profiles ADD COLUMN IF NOT EXISTS personal_expense_lock_reset_at timestamptz;

CREATE SCHEMA IF NOT EXISTS kestrova_private;
REVOKE ALL ON SCHEMA kestrova_private FROM PUBLIC, anon, authenticated;

CREATE TABLE IF NOT EXISTS kestrova_private.personal_expense_locks (
  user_id          uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  pin_hash         text,
  passport_skipped boolean NOT NULL DEFAULT false,
  failed_attempts  integer NOT NULL DEFAULT 0,
  locked_until     timestamptz,
  updated_at       timestamptz NOT NULL DEFAULT now()
);
REVOKE ALL ON kestrova_private.personal_expense_locks FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION public.kestrova_valid_passport(p_pin text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p_pin ~ '^[0-9]{4,8}$', false) $$;

-- The caller's own lock state (the hash never leaves the database).
CREATE OR REPLACE FUNCTION public.get_my_personal_expense_lock_status() RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  l kestrova_private.personal_expense_locks;
BEGIN
  IF uid IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  SELECT * INTO l FROM kestrova_private.personal_expense_locks WHERE user_id = uid;
  RETURN jsonb_build_object('ok', true,
    'has_lock', coalesce(l.pin_hash IS NOT NULL, false),
    'passport_skipped', coalesce(l.passport_skipped, false),
    'lock_reset_at', (SELECT p.personal_expense_lock_reset_at FROM public.profiles p WHERE p.id = uid));
END $$;

CREATE OR REPLACE FUNCTION public.set_my_personal_expense_pin(p_pin text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
BEGIN
  IF uid IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  IF NOT public.kestrova_valid_passport(p_pin) THEN RETURN jsonb_build_object('ok', false, 'error', 'invalid_pin'); END IF;
  INSERT INTO kestrova_private.personal_expense_locks AS l (user_id, pin_hash, passport_skipped, failed_attempts, locked_until)
    VALUES (uid, crypt(p_pin, gen_salt('bf', 8)), false, 0, NULL)
  ON CONFLICT (user_id) DO UPDATE SET pin_hash = EXCLUDED.pin_hash, passport_skipped = false,
    failed_attempts = 0, locked_until = NULL, updated_at = now();
  UPDATE public.profiles SET personal_expense_lock_reset_at = NULL
   WHERE id = uid AND personal_expense_lock_reset_at IS NOT NULL;
  RETURN jsonb_build_object('ok', true);
END $$;

-- Checks a passport. From the 5th wrong try on, each further try waits 30 s, doubling, at most an hour.
CREATE OR REPLACE FUNCTION public.verify_my_personal_expense_pin(p_pin text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  l kestrova_private.personal_expense_locks;
  fails integer;
BEGIN
  IF uid IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  SELECT * INTO l FROM kestrova_private.personal_expense_locks WHERE user_id = uid FOR UPDATE;
  IF l.pin_hash IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'no_lock'); END IF;
  IF l.locked_until IS NOT NULL AND l.locked_until > clock_timestamp() THEN
    RETURN jsonb_build_object('ok', false, 'error', 'too_many_attempts',
      'retry_after', ceil(extract(epoch FROM l.locked_until - clock_timestamp()))::int);
  END IF;
  IF public.kestrova_valid_passport(p_pin) AND crypt(p_pin, l.pin_hash) = l.pin_hash THEN
    UPDATE kestrova_private.personal_expense_locks SET failed_attempts = 0, locked_until = NULL WHERE user_id = uid;
    RETURN jsonb_build_object('ok', true, 'valid', true);
  END IF;
  fails := l.failed_attempts + 1;
  UPDATE kestrova_private.personal_expense_locks
     SET failed_attempts = fails,
         locked_until = CASE WHEN fails >= 5
           THEN clock_timestamp() + least(interval '1 hour', interval '30 seconds' * power(2, least(fails - 5, 20))) END
   WHERE user_id = uid;
  RETURN jsonb_build_object('ok', true, 'valid', false, 'attempts', fails);
END $$;

CREATE OR REPLACE FUNCTION public.decline_my_personal_expense_passport() RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
BEGIN
  IF uid IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  INSERT INTO kestrova_private.personal_expense_locks AS l (user_id, passport_skipped) VALUES (uid, true)
  ON CONFLICT (user_id) DO UPDATE SET passport_skipped = true, updated_at = now();
  UPDATE public.profiles SET personal_expense_lock_reset_at = NULL
   WHERE id = uid AND personal_expense_lock_reset_at IS NOT NULL;
  RETURN jsonb_build_object('ok', true);
END $$;

-- Staff accounts of stores the caller owns.
CREATE OR REPLACE FUNCTION public.kestrova_owned_staff(p_ids uuid[]) RETURNS SETOF uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.id FROM public.profiles p
   WHERE p.id = ANY (coalesce(p_ids, '{}')) AND p.id <> auth.uid()
     AND NOT public.kestrova_is_owner_role(p.role) AND public.kestrova_owns_store(p.store_id)
$$;

CREATE OR REPLACE FUNCTION public.reset_staff_personal_expense_lock(p_staff_user_id uuid) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  IF NOT EXISTS (SELECT 1 FROM public.kestrova_owned_staff(ARRAY[p_staff_user_id])) THEN
    RETURN jsonb_build_object('ok', false, 'error', 'not_allowed');
  END IF;
  INSERT INTO kestrova_private.personal_expense_locks AS l (user_id) VALUES (p_staff_user_id)
  ON CONFLICT (user_id) DO UPDATE SET pin_hash = NULL, passport_skipped = false, failed_attempts = 0,
    locked_until = NULL, updated_at = now();
  UPDATE public.profiles SET personal_expense_lock_reset_at = clock_timestamp() WHERE id = p_staff_user_id;
  RETURN jsonb_build_object('ok', true);
END $$;

CREATE OR REPLACE FUNCTION public.get_staff_personal_expense_lock_status(p_staff_ids uuid[]) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN RETURN jsonb_build_object('ok', false, 'error', 'not_authenticated'); END IF;
  RETURN jsonb_build_object('ok', true, 'staff', coalesce((
    SELECT jsonb_agg(jsonb_build_object('id', p.id, 'has_lock', coalesce(l.pin_hash IS NOT NULL, false),
                                        'lock_reset_at', p.personal_expense_lock_reset_at) ORDER BY p.id)
      FROM public.profiles p
      LEFT JOIN kestrova_private.personal_expense_locks l ON l.user_id = p.id
     WHERE p.id IN (SELECT public.kestrova_owned_staff(p_staff_ids))), '[]'::jsonb));
END $$;

-- One write of a device's personal outbox. Runs with the caller's rights, so the table's policy decides;
-- a repeat of the same client id updates the row it wrote before instead of adding a second one.
CREATE OR REPLACE FUNCTION public.kestrova_personal_accounting_write(p_event jsonb) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY INVOKER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  op text := coalesce(p_event ->> 'operation', 'save');
  cid uuid;
  cloud uuid;
  store uuid;
  saved public.personal_expenses;
  gone uuid;
BEGIN
  IF uid IS NULL THEN RAISE EXCEPTION 'Sign in to save personal expenses' USING ERRCODE = '42501'; END IF;
  BEGIN
    cid := nullif(p_event ->> 'client_uuid', '')::uuid;
    cloud := nullif(p_event ->> 'cloud_id', '')::uuid;
    store := nullif(p_event ->> 'store_id', '')::uuid;
  EXCEPTION WHEN invalid_text_representation THEN
    RAISE EXCEPTION 'Invalid id in personal expense write' USING ERRCODE = '22023';
  END;
  IF op = 'delete' THEN
    DELETE FROM public.personal_expenses
     WHERE user_id = uid AND ((cloud IS NOT NULL AND id = cloud) OR (cid IS NOT NULL AND client_uuid = cid))
    RETURNING id INTO gone;
    RETURN jsonb_build_object('id', gone, 'deleted', true);
  ELSIF op <> 'save' THEN
    RAISE EXCEPTION 'Unknown operation: %', op USING ERRCODE = '22023';
  END IF;
  IF cid IS NULL AND cloud IS NULL THEN
    RAISE EXCEPTION 'A personal expense needs its client id' USING ERRCODE = '22023';
  END IF;
  IF cloud IS NOT NULL THEN
    UPDATE public.personal_expenses SET
      expense_date = p_event ->> 'expense_date', amount = coalesce((p_event ->> 'amount')::numeric, 0),
      description = p_event ->> 'description', category = p_event ->> 'category',
      payment_mode = p_event ->> 'payment_mode', notes = p_event ->> 'notes',
      metadata = coalesce(p_event -> 'metadata', metadata), client_uuid = coalesce(client_uuid, cid), updated_at = now()
     WHERE id = cloud AND user_id = uid
    RETURNING * INTO saved;
    IF saved.id IS NOT NULL THEN RETURN to_jsonb(saved); END IF;
  END IF;
  INSERT INTO public.personal_expenses AS e
    (user_id, store_id, company_id, client_uuid, expense_date, amount, description, category, payment_mode, notes, metadata)
  VALUES (uid, store, nullif(p_event ->> 'company_id', ''), cid, p_event ->> 'expense_date',
          coalesce((p_event ->> 'amount')::numeric, 0), p_event ->> 'description', p_event ->> 'category',
          p_event ->> 'payment_mode', p_event ->> 'notes', coalesce(p_event -> 'metadata', '{}'::jsonb))
  ON CONFLICT (user_id, client_uuid) DO UPDATE SET
    expense_date = EXCLUDED.expense_date, amount = EXCLUDED.amount, description = EXCLUDED.description,
    category = EXCLUDED.category, payment_mode = EXCLUDED.payment_mode, notes = EXCLUDED.notes,
    metadata = EXCLUDED.metadata, updated_at = now()
  RETURNING * INTO saved;
  RETURN to_jsonb(saved);
END $$;

-- Several outbox writes in one call and one transaction: all of them or none.
CREATE OR REPLACE FUNCTION public.kestrova_personal_accounting_write_batch(p_events jsonb) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY INVOKER SET search_path = public, pg_temp AS $$
DECLARE
  out jsonb := '[]'::jsonb;
  e jsonb;
BEGIN
  IF jsonb_typeof(p_events) IS DISTINCT FROM 'array' OR jsonb_array_length(p_events) > 500 THEN
    RAISE EXCEPTION 'A batch is a list of at most 500 writes' USING ERRCODE = '22023';
  END IF;
  FOR e IN SELECT value FROM jsonb_array_elements(p_events) LOOP
    out := out || jsonb_build_array(public.kestrova_personal_accounting_write(e));
  END LOOP;
  RETURN out;
END $$;

REVOKE ALL ON FUNCTION public.kestrova_personal_accounting_write_batch(jsonb) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_personal_accounting_write_batch(jsonb) TO authenticated, service_role;

REVOKE ALL ON FUNCTION public.kestrova_valid_passport(text), public.get_my_personal_expense_lock_status(),
  public.set_my_personal_expense_pin(text), public.verify_my_personal_expense_pin(text),
  public.decline_my_personal_expense_passport(), public.kestrova_owned_staff(uuid[]),
  public.reset_staff_personal_expense_lock(uuid), public.get_staff_personal_expense_lock_status(uuid[]),
  public.kestrova_personal_accounting_write(jsonb) FROM PUBLIC, anon;
REVOKE ALL ON FUNCTION public.kestrova_owned_staff(uuid[]) FROM authenticated;
GRANT EXECUTE ON FUNCTION public.get_my_personal_expense_lock_status(), public.set_my_personal_expense_pin(text),
  public.verify_my_personal_expense_pin(text), public.decline_my_personal_expense_passport(),
  public.reset_staff_personal_expense_lock(uuid), public.get_staff_personal_expense_lock_status(uuid[]),
  public.kestrova_personal_accounting_write(jsonb) TO authenticated, service_role;

-- Delta sync of a personal book: the caller's own rows of the store, within the month that the
-- manifest's "since" falls in (Indian dates).
CREATE OR REPLACE FUNCTION public.kestrova_sync_scope(p_table text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN p_table = 'stores' THEN 'id = $1'
    WHEN p_table = 'audit_logs' THEN '(store_id = $1 OR (store_id IS NULL AND user_id = $3))'
    WHEN p_table = 'invoices' THEN 'store_id = $1 AND ($2 IS NULL OR created_at >= $2)'
    WHEN p_table = 'personal_expenses' THEN
      'store_id = $1 AND user_id = $3 AND ($2 IS NULL OR (expense_date >= to_char(date_trunc(''month'', $2 AT TIME ZONE ''Asia/Kolkata''), ''YYYY-MM-DD'')'
      || ' AND expense_date < to_char(date_trunc(''month'', $2 AT TIME ZONE ''Asia/Kolkata'') + interval ''1 month'', ''YYYY-MM-DD'')))'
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
