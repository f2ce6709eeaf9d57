-- Staff attendance and payroll on the back end.
--
--   One attendance row per store, staff member and date (a second row answers 23505, so a device
--   adopts the existing row and merges into it).
--   Staff read only their own rows of the payroll tables; the owner writes them. Staff write their
--   own commissions (on their own bills, within the bill's margin) and the read mark of their notices.
--   A daily-wage payout may not settle a shift another payout of that member already settled.
--
--   my_staff_attendance(p_company_id text, p_submit boolean) -> jsonb {record, created}
--       Today's row (India date) of the signed-in staff member; with p_submit, a pending submission
--       for the company is created first when none exists.
--   issue_staff_attendance_link(p_staff_id text, p_company_id text, p_attendance_date text) -> text
--       The owner of the member's store gets a 64-hex token for today's India date; only its SHA-256
--       is kept, and it expires at the end of that date.
--   get_staff_attendance_link(p_token text) -> jsonb
--   submit_staff_attendance_link(p_token, p_signature, p_submission_location, p_location_lat,
--                                p_location_lng, p_device_info) -> jsonb {ok, reason, check_in_time}
--   checkout_staff_attendance_link(p_token text) -> jsonb {ok, reason, check_out_time}
--       Anonymous callers; one check-in, then one check-out per token; rate-limited per token.

CREATE SCHEMA IF NOT EXISTS kestrova_private;
REVOKE ALL ON SCHEMA kestrova_private FROM PUBLIC, anon, authenticated;

-- ---------------------------------------------------------------------------------------------------
-- One row per store, staff member and date. Older duplicates (the newest kept) are removed first.

DELETE FROM public.staff_attendance a
 USING public.staff_attendance b
 WHERE a.store_id = b.store_id AND a.staff_id = b.staff_id AND a.date = b.date
   AND (a.updated_at, a.id) < (b.updated_at, b.id);
CREATE UNIQUE INDEX IF NOT EXISTS staff_attendance_store_staff_date_key
  ON public.staff_attendance (store_id, staff_id, date);

-- ---------------------------------------------------------------------------------------------------
-- Helpers.

CREATE OR REPLACE FUNCTION public.kestrova_today_ist() RETURNS date
LANGUAGE sql STABLE AS $$ SELECT (now() AT TIME ZONE 'Asia/Kolkata')::date $$;

CREATE OR REPLACE FUNCTION public.kestrova_time12_ist(t timestamptz DEFAULT now()) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT to_char(t AT TIME ZONE 'Asia/Kolkata', 'HH12:MI AM') $$;

-- The ids a signed-in staff user's rows may carry: the sign-in id and the register members linked to it.
CREATE OR REPLACE FUNCTION public.kestrova_my_staff_ids() RETURNS uuid[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE WHEN auth.uid() IS NULL THEN '{}'::uuid[] ELSE
    array_append(ARRAY(SELECT m.id FROM public.staff_members m
                        WHERE m.pos_user_id = auth.uid() AND m.store_id = public.kestrova_staff_store()), auth.uid()) END
$$;

CREATE OR REPLACE FUNCTION public.kestrova_is_specific_company(c text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(btrim(c), '') NOT IN ('', 'all', 'both', '*') $$;

-- ---------------------------------------------------------------------------------------------------
-- Row policies of the staff tables: the owner everything, staff their own rows to read.

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['staff_members', 'staff_attendance', 'staff_advances', 'staff_payouts',
                           'staff_notices', 'staff_commissions', 'commission_rules'] LOOP
    EXECUTE format('DROP POLICY IF EXISTS store_members ON public.%I', t);
    EXECUTE format('DROP POLICY IF EXISTS staff_owner ON public.%I', t);
    EXECUTE format('DROP POLICY IF EXISTS staff_own_read ON public.%I', t);
    EXECUTE format($p$CREATE POLICY staff_owner ON public.%I FOR ALL TO authenticated
                      USING (public.kestrova_owns_store(store_id)) WITH CHECK (public.kestrova_owns_store(store_id))$p$, t);
  END LOOP;
END $$;

CREATE POLICY staff_own_read ON public.staff_members FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND (pos_user_id = auth.uid() OR id = auth.uid()));
CREATE POLICY staff_own_read ON public.staff_attendance FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()));
CREATE POLICY staff_own_read ON public.staff_advances FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()));
CREATE POLICY staff_own_read ON public.staff_payouts FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()));
CREATE POLICY staff_own_read ON public.staff_notices FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()));
CREATE POLICY staff_own_read ON public.staff_commissions FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = auth.uid());
CREATE POLICY staff_own_read ON public.commission_rules FOR SELECT TO authenticated
  USING (store_id = public.kestrova_staff_store() AND (staff_id IS NULL OR staff_id = auth.uid()));

DROP POLICY IF EXISTS staff_own_write ON public.staff_commissions;
CREATE POLICY staff_own_write ON public.staff_commissions FOR INSERT TO authenticated
  WITH CHECK (store_id = public.kestrova_staff_store() AND staff_id = auth.uid());
DROP POLICY IF EXISTS staff_own_change ON public.staff_commissions;
CREATE POLICY staff_own_change ON public.staff_commissions FOR UPDATE TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = auth.uid())
  WITH CHECK (store_id = public.kestrova_staff_store() AND staff_id = auth.uid());
DROP POLICY IF EXISTS staff_own_change ON public.staff_notices;
CREATE POLICY staff_own_change ON public.staff_notices FOR UPDATE TO authenticated
  USING (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()))
  WITH CHECK (store_id = public.kestrova_staff_store() AND staff_id = ANY (public.kestrova_my_staff_ids()));

-- A staff user marks a notice read; nothing else of it changes.
CREATE OR REPLACE FUNCTION public.kestrova_guard_staff_notice() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR public.kestrova_owns_store(OLD.store_id) THEN
    RETURN NEW;
  END IF;
  IF (NEW.id, NEW.store_id, NEW.staff_id, NEW.title, NEW.message, NEW.type)
     IS DISTINCT FROM (OLD.id, OLD.store_id, OLD.staff_id, OLD.title, OLD.message, OLD.type) THEN
    RAISE EXCEPTION 'Staff can only mark a notice read' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS b_guard_staff_notice ON public.staff_notices;
CREATE TRIGGER b_guard_staff_notice BEFORE UPDATE ON public.staff_notices
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_staff_notice();

-- ---------------------------------------------------------------------------------------------------
-- Commissions a staff device writes: for the caller, on the caller's own bill in that store, a first
-- line commission per bill within the bill's margin, a milestone record within its rule's top payout.
-- Later changes only lower an amount.

CREATE OR REPLACE FUNCTION public.kestrova_invoice_margin(p_items jsonb, p_grand_total numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  total numeric := 0;
  line jsonb;
  rate numeric;
  buy numeric;
  qty numeric;
BEGIN
  IF p_items IS NULL OR jsonb_typeof(p_items) <> 'array' OR jsonb_array_length(p_items) = 0 THEN
    -- items kept compressed cannot be read here: the bill's total bounds the margin
    RETURN greatest(coalesce(p_grand_total, 0), 0);
  END IF;
  FOR line IN SELECT * FROM jsonb_array_elements(p_items) LOOP
    BEGIN
      rate := coalesce((line ->> 'rate')::numeric, 0);
      buy := coalesce((line ->> 'buyRate')::numeric, (line ->> 'buyPrice')::numeric, 0);
      qty := coalesce((line ->> 'qty')::numeric, 0);
    EXCEPTION WHEN others THEN
      CONTINUE;
    END;
    total := total + greatest(0, (rate - buy) * qty);
  END LOOP;
  RETURN total;
END $$;

CREATE OR REPLACE FUNCTION public.kestrova_guard_staff_commission() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  inv record;
  mode text := coalesce(NEW.details ->> 'mode', 'classic');
  cap numeric;
  earlier numeric;
  steps jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR public.kestrova_owns_store(NEW.store_id) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF (NEW.store_id, NEW.staff_id, NEW.invoice_id) IS DISTINCT FROM (OLD.store_id, OLD.staff_id, OLD.invoice_id)
       OR NEW.amount > OLD.amount THEN
      RAISE EXCEPTION 'Staff can only reduce a commission already recorded' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END IF;
  IF NEW.amount <= 0 THEN
    RETURN NEW;  -- a clawback of the caller's own commission
  END IF;
  SELECT i.id, i.store_id, i.items, i.grand_total, i.creator_id, i.created_by INTO inv
    FROM public.invoices i WHERE i.id = NEW.invoice_id;
  IF inv.id IS NULL OR inv.store_id <> NEW.store_id
     OR NOT (coalesce(inv.creator_id = auth.uid(), false) OR coalesce(inv.created_by = auth.uid(), false)) THEN
    RAISE EXCEPTION 'A commission can only be recorded on the staff member''s own bill' USING ERRCODE = '42501';
  END IF;
  IF mode = 'tiered_step' THEN
    SELECT r.tier_config -> 'steps' INTO steps FROM public.commission_rules r
     WHERE r.id::text = NEW.details ->> 'ruleId' AND r.store_id = NEW.store_id
       AND (r.staff_id IS NULL OR r.staff_id = auth.uid()) AND r.commission_type = 'tiered_step';
    SELECT coalesce(max((s ->> 'payout')::numeric), 0) INTO cap
      FROM jsonb_array_elements(CASE WHEN jsonb_typeof(steps) = 'array' THEN steps ELSE '[]'::jsonb END) s;
    SELECT coalesce(sum(c.amount), 0) INTO earlier FROM public.staff_commissions c
     WHERE c.store_id = NEW.store_id AND c.staff_id = NEW.staff_id AND c.id <> NEW.id
       AND c.details ->> 'mode' = 'tiered_step' AND c.details ->> 'ruleId' = NEW.details ->> 'ruleId'
       AND c.details ->> 'tierPeriodKey' = NEW.details ->> 'tierPeriodKey';
    IF NEW.amount + earlier > cap THEN
      RAISE EXCEPTION 'A milestone commission cannot exceed the rule''s top payout' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END IF;
  IF EXISTS (SELECT 1 FROM public.staff_commissions c
              WHERE c.invoice_id = NEW.invoice_id AND c.staff_id = NEW.staff_id AND c.id <> NEW.id
                AND c.amount > 0 AND coalesce(c.details ->> 'mode', 'classic') = 'classic') THEN
    RAISE EXCEPTION 'This bill already has its commission' USING ERRCODE = '23505';
  END IF;
  IF NEW.amount > public.kestrova_invoice_margin(inv.items, inv.grand_total) THEN
    RAISE EXCEPTION 'A commission cannot exceed the bill''s margin' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS b_guard_staff_commission ON public.staff_commissions;
CREATE TRIGGER b_guard_staff_commission BEFORE INSERT OR UPDATE ON public.staff_commissions
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_staff_commission();

-- ---------------------------------------------------------------------------------------------------
-- A shift is paid once: a daily-wage payout may not settle a date another payout of the member settles.
-- The dates are the payout's daily_payout_date and the "[DATES:...]" list in its notes.

CREATE OR REPLACE FUNCTION public.kestrova_payout_dates(p_date text, p_notes text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY(SELECT DISTINCT d FROM (
    SELECT btrim(p_date) AS d WHERE coalesce(btrim(p_date), '') <> ''
    UNION
    SELECT btrim(x) FROM regexp_split_to_table(coalesce(substring(p_notes FROM '\[DATES:([^\]]*)\]'), ''), ',') x
     WHERE btrim(x) <> '') q)
$$;

CREATE OR REPLACE FUNCTION public.kestrova_guard_daily_payout() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  mine text[];
  clash text;
BEGIN
  IF coalesce(NEW.payout_type, '') <> 'daily_wage' THEN
    RETURN NEW;
  END IF;
  mine := public.kestrova_payout_dates(NEW.daily_payout_date, NEW.notes);
  IF cardinality(mine) = 0 THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtextextended('staff_payout:' || NEW.store_id || ':' || coalesce(NEW.staff_id::text, ''), 0));
  SELECT d INTO clash FROM public.staff_payouts p, unnest(public.kestrova_payout_dates(p.daily_payout_date, p.notes)) d
   WHERE p.store_id = NEW.store_id AND p.staff_id = NEW.staff_id AND p.id <> NEW.id
     AND coalesce(p.payout_type, '') IN ('daily_wage', 'salary') AND d = ANY (mine)
   LIMIT 1;
  IF clash IS NOT NULL THEN
    RAISE EXCEPTION 'The shift of % is already paid', clash USING ERRCODE = '23P01';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS b_guard_daily_payout ON public.staff_payouts;
CREATE TRIGGER b_guard_daily_payout BEFORE INSERT OR UPDATE ON public.staff_payouts
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_daily_payout();

-- ---------------------------------------------------------------------------------------------------
-- The staff member's own check-in.

CREATE OR REPLACE FUNCTION public.my_staff_attendance(p_company_id text DEFAULT NULL, p_submit boolean DEFAULT false)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_store uuid := public.kestrova_staff_store();
  v_today text := public.kestrova_today_ist()::text;
  v_ids uuid[] := public.kestrova_my_staff_ids();
  v_row public.staff_attendance;
  v_name text;
  v_created boolean := false;
BEGIN
  IF auth.uid() IS NULL OR v_store IS NULL THEN
    RAISE EXCEPTION 'Only a signed-in staff member can mark attendance' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO v_row FROM public.staff_attendance
   WHERE store_id = v_store AND date = v_today AND staff_id = ANY (v_ids)
   ORDER BY (staff_id = auth.uid()) DESC LIMIT 1;
  IF v_row.id IS NULL AND p_submit THEN
    IF NOT public.kestrova_is_specific_company(p_company_id) THEN
      RAISE EXCEPTION 'Select a specific company before marking attendance.' USING ERRCODE = '22023';
    END IF;
    SELECT coalesce(full_name, 'Staff') INTO v_name FROM public.profiles WHERE id = auth.uid();
    INSERT INTO public.staff_attendance (store_id, company_id, staff_id, staff_name, date, status, marked_by,
                                         check_in_time, submitted_at)
    VALUES (v_store, btrim(p_company_id), auth.uid(), v_name, v_today, 'pending', 'staff',
            public.kestrova_time12_ist(), to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'))
    ON CONFLICT (store_id, staff_id, date) DO NOTHING
    RETURNING * INTO v_row;
    v_created := v_row.id IS NOT NULL;
    IF NOT v_created THEN
      SELECT * INTO v_row FROM public.staff_attendance
       WHERE store_id = v_store AND date = v_today AND staff_id = auth.uid();
    END IF;
  END IF;
  RETURN jsonb_build_object('record', CASE WHEN v_row.id IS NULL THEN NULL ELSE to_jsonb(v_row) END, 'created', v_created);
END $$;
REVOKE ALL ON FUNCTION public.my_staff_attendance(text, boolean) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.my_staff_attendance(text, boolean) TO authenticated;

-- ---------------------------------------------------------------------------------------------------
-- Attendance links.

CREATE TABLE IF NOT EXISTS kestrova_private.staff_attendance_links (
  token_hash      bytea PRIMARY KEY,
  store_id        uuid NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  member_id       uuid NOT NULL,
  staff_id        uuid NOT NULL,
  company_id      text NOT NULL,
  attendance_date text NOT NULL,
  expires_at      timestamptz NOT NULL,
  issued_by       uuid NOT NULL,
  checked_in_at   timestamptz,
  checked_out_at  timestamptz,
  window_start    timestamptz NOT NULL DEFAULT now(),
  window_hits     integer NOT NULL DEFAULT 0,
  created_at      timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS staff_attendance_links_expires_idx ON kestrova_private.staff_attendance_links (expires_at);

-- A lookup answers nothing when the token is unknown, expired or not for today's date; over the
-- budget it also sets kestrova.link_limited, which the procedures report (a raise would undo the count).
-- Unknown tokens share one budget, so guessing is slow as well as hopeless.
CREATE TABLE IF NOT EXISTS kestrova_private.link_misses (
  id           integer PRIMARY KEY CHECK (id = 1),
  window_start timestamptz NOT NULL DEFAULT now(),
  hits         integer NOT NULL DEFAULT 0
);
INSERT INTO kestrova_private.link_misses (id) VALUES (1) ON CONFLICT DO NOTHING;
REVOKE ALL ON ALL TABLES IN SCHEMA kestrova_private FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION kestrova_private.link_for(p_token text, p_limit integer DEFAULT 30)
RETURNS kestrova_private.staff_attendance_links
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
  v kestrova_private.staff_attendance_links;
  misses integer;
BEGIN
  PERFORM set_config('kestrova.link_limited', 'off', true);
  IF p_token IS NULL OR p_token !~ '^[a-f0-9]{64}$' THEN
    RETURN NULL;
  END IF;
  SELECT * INTO v FROM kestrova_private.staff_attendance_links
   WHERE token_hash = sha256(decode(p_token, 'hex')) FOR UPDATE;
  IF v.token_hash IS NULL THEN
    UPDATE kestrova_private.link_misses
       SET hits = CASE WHEN window_start < now() - interval '1 minute' THEN 1 ELSE hits + 1 END,
           window_start = CASE WHEN window_start < now() - interval '1 minute' THEN now() ELSE window_start END
     WHERE id = 1 RETURNING hits INTO misses;
    IF misses > 300 THEN
      PERFORM set_config('kestrova.link_limited', 'on', true);
    END IF;
    RETURN NULL;
  END IF;
  UPDATE kestrova_private.staff_attendance_links
     SET window_hits = CASE WHEN window_start < now() - interval '1 minute' THEN 1 ELSE window_hits + 1 END,
         window_start = CASE WHEN window_start < now() - interval '1 minute' THEN now() ELSE window_start END
   WHERE token_hash = v.token_hash RETURNING * INTO v;
  IF v.window_hits > p_limit THEN
    PERFORM set_config('kestrova.link_limited', 'on', true);
    RETURN NULL;
  END IF;
  IF now() >= v.expires_at OR v.attendance_date <> public.kestrova_today_ist()::text THEN
    RETURN NULL;
  END IF;
  RETURN v;
END $$;
REVOKE ALL ON FUNCTION kestrova_private.link_for(text, integer) FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION public.issue_staff_attendance_link(p_staff_id text, p_company_id text, p_attendance_date text DEFAULT NULL)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_member public.staff_members;
  v_today date := public.kestrova_today_ist();
  v_token text;
  v_recent integer;
BEGIN
  IF p_staff_id IS NULL OR p_staff_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Staff member not found.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO v_member FROM public.staff_members WHERE id = p_staff_id::uuid;
  IF v_member.id IS NULL OR NOT public.kestrova_owns_store(v_member.store_id)
     OR public.kestrova_staff_store() IS NOT NULL THEN
    RAISE EXCEPTION 'Only the store owner can send an attendance link.' USING ERRCODE = '42501';
  END IF;
  IF p_attendance_date IS NOT NULL AND btrim(p_attendance_date) <> v_today::text THEN
    RAISE EXCEPTION 'Attendance links can only be created for today.' USING ERRCODE = '22023';
  END IF;
  IF NOT public.kestrova_is_specific_company(p_company_id) THEN
    RAISE EXCEPTION 'Select a company before sharing an attendance invitation.' USING ERRCODE = '22023';
  END IF;
  SELECT count(*) INTO v_recent FROM kestrova_private.staff_attendance_links
   WHERE issued_by = auth.uid() AND created_at > now() - interval '1 minute';
  IF v_recent >= 60 THEN
    RAISE EXCEPTION 'Too many attendance links. Please try again in a minute.' USING ERRCODE = '54000';
  END IF;
  DELETE FROM kestrova_private.staff_attendance_links WHERE expires_at < now() - interval '1 day';
  v_token := encode(gen_random_bytes(32), 'hex');
  INSERT INTO kestrova_private.staff_attendance_links
    (token_hash, store_id, member_id, staff_id, company_id, attendance_date, expires_at, issued_by)
  VALUES (sha256(decode(v_token, 'hex')), v_member.store_id, v_member.id, coalesce(v_member.pos_user_id, v_member.id),
          btrim(p_company_id), v_today::text, ((v_today + 1)::timestamp AT TIME ZONE 'Asia/Kolkata'), auth.uid());
  RETURN v_token;
END $$;
REVOKE ALL ON FUNCTION public.issue_staff_attendance_link(text, text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.issue_staff_attendance_link(text, text, text) TO authenticated;

CREATE OR REPLACE FUNCTION public.get_staff_attendance_link(p_token text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v kestrova_private.staff_attendance_links := kestrova_private.link_for(p_token);
  v_row public.staff_attendance;
  v_store public.stores;
  v_member public.staff_members;
  v_company text;
BEGIN
  IF v.token_hash IS NULL THEN
    RETURN jsonb_build_object('valid', false, 'reason', CASE WHEN current_setting('kestrova.link_limited', true) = 'on' THEN 'rate_limited' ELSE 'invalid' END);
  END IF;
  SELECT * INTO v_store FROM public.stores WHERE id = v.store_id;
  SELECT * INTO v_member FROM public.staff_members WHERE id = v.member_id;
  SELECT * INTO v_row FROM public.staff_attendance
   WHERE store_id = v.store_id AND staff_id = v.staff_id AND date = v.attendance_date;
  SELECT c ->> 'name' INTO v_company FROM jsonb_array_elements(
    CASE WHEN jsonb_typeof(v_store.settings -> 'companies') = 'array' THEN v_store.settings -> 'companies' ELSE '[]'::jsonb END) c
   WHERE c ->> 'id' = v.company_id LIMIT 1;
  RETURN jsonb_build_object(
    'valid', true,
    'staff_name', coalesce(v_member.name, v_row.staff_name, 'Staff'),
    'store_name', v_store.name,
    'company_name', coalesce(v_company, v_store.name),
    'attendance_date', v.attendance_date,
    'require_signature', coalesce(v_store.settings ->> 'attendance_require_signature', 'true') <> 'false',
    'already_submitted', v_row.id IS NOT NULL,
    'link_submission', v_row.id IS NOT NULL AND v.checked_in_at IS NOT NULL AND v_row.marked_by = 'staff_link',
    'check_in_time', v_row.check_in_time,
    'check_out_time', v_row.check_out_time);
END $$;

CREATE OR REPLACE FUNCTION public.submit_staff_attendance_link(
  p_token text, p_signature text DEFAULT NULL, p_submission_location text DEFAULT NULL,
  p_location_lat numeric DEFAULT NULL, p_location_lng numeric DEFAULT NULL, p_device_info text DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v kestrova_private.staff_attendance_links := kestrova_private.link_for(p_token);
  v_member public.staff_members;
  v_id uuid;
  v_time text := public.kestrova_time12_ist();
  v_lat numeric := CASE WHEN p_location_lat BETWEEN -90 AND 90 THEN round(p_location_lat, 6) END;
  v_lng numeric := CASE WHEN p_location_lng BETWEEN -180 AND 180 THEN round(p_location_lng, 6) END;
BEGIN
  IF v.token_hash IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', CASE WHEN current_setting('kestrova.link_limited', true) = 'on' THEN 'rate_limited' ELSE 'invalid' END);
  END IF;
  IF p_signature IS NOT NULL AND (p_signature !~ '^data:image/jpeg;base64,[A-Za-z0-9+/=]+$' OR length(p_signature) > 102400) THEN
    RAISE EXCEPTION 'The signature must be a JPEG image under 100 KB.' USING ERRCODE = '22023';
  END IF;
  IF v.checked_in_at IS NOT NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'already_submitted');
  END IF;
  SELECT * INTO v_member FROM public.staff_members WHERE id = v.member_id;
  INSERT INTO public.staff_attendance (store_id, company_id, staff_id, staff_name, date, status, marked_by, check_in_time,
                                       submitted_at, submission_location, location_lat, location_lng, device_info)
  VALUES (v.store_id, v.company_id, v.staff_id, coalesce(v_member.name, 'Staff'), v.attendance_date, 'pending', 'staff_link',
          v_time, to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
          to_jsonb(left(coalesce(nullif(btrim(p_submission_location), ''), 'Location Not Shared'), 120)), v_lat, v_lng,
          jsonb_strip_nulls(jsonb_build_object('device', left(coalesce(p_device_info, 'Attendance link'), 120), 'signature', p_signature)))
  ON CONFLICT (store_id, staff_id, date) DO NOTHING
  RETURNING id INTO v_id;
  IF v_id IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'already_submitted');
  END IF;
  UPDATE kestrova_private.staff_attendance_links SET checked_in_at = now() WHERE token_hash = v.token_hash;
  RETURN jsonb_build_object('ok', true, 'check_in_time', v_time);
END $$;

CREATE OR REPLACE FUNCTION public.checkout_staff_attendance_link(p_token text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v kestrova_private.staff_attendance_links := kestrova_private.link_for(p_token);
  v_time text := public.kestrova_time12_ist();
  v_id uuid;
BEGIN
  IF v.token_hash IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', CASE WHEN current_setting('kestrova.link_limited', true) = 'on' THEN 'rate_limited' ELSE 'invalid' END);
  END IF;
  IF v.checked_in_at IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'not_checked_in');
  END IF;
  IF v.checked_out_at IS NOT NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'already_checked_out');
  END IF;
  UPDATE public.staff_attendance SET check_out_time = v_time, updated_at = now()
   WHERE store_id = v.store_id AND staff_id = v.staff_id AND date = v.attendance_date
     AND marked_by = 'staff_link' AND coalesce(check_out_time, '') = ''
  RETURNING id INTO v_id;
  IF v_id IS NULL THEN
    RETURN jsonb_build_object('ok', false, 'reason', 'already_checked_out');
  END IF;
  UPDATE kestrova_private.staff_attendance_links SET checked_out_at = now() WHERE token_hash = v.token_hash;
  RETURN jsonb_build_object('ok', true, 'check_out_time', v_time);
END $$;

REVOKE ALL ON FUNCTION public.get_staff_attendance_link(text),
  public.submit_staff_attendance_link(text, text, text, numeric, numeric, text),
  public.checkout_staff_attendance_link(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.get_staff_attendance_link(text),
  public.submit_staff_attendance_link(text, text, text, numeric, numeric, text),
  public.checkout_staff_attendance_link(text) TO anon, authenticated;
REVOKE ALL ON FUNCTION public.kestrova_guard_staff_commission(), public.kestrova_guard_daily_payout(),
  public.kestrova_guard_staff_notice() FROM PUBLIC, anon, authenticated;
