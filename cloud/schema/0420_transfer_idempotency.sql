-- Stock transfers sent again (a lost answer, an offline queue replayed twice) move stock once.
--
--   transfer_stock(p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric,
--                  p_idempotency_key text) -> jsonb
--     The same transfer as the four-argument form, remembered under the caller's key (a UUID). A call
--     with a key this caller already used answers the first call's result with "replayed": true and
--     moves nothing; a refused transfer leaves no key behind, so it may be tried again.

CREATE TABLE IF NOT EXISTS public.kestrova_transfer_ops (
  idempotency_key uuid        NOT NULL,
  user_id         uuid        NOT NULL,
  result          jsonb,
  created_at      timestamptz NOT NULL DEFAULT clock_timestamp(),
  PRIMARY KEY (user_id, idempotency_key)
);
ALTER TABLE public.kestrova_transfer_ops ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.kestrova_transfer_ops FORCE ROW LEVEL SECURITY;
REVOKE ALL ON public.kestrova_transfer_ops FROM PUBLIC, anon, authenticated;
GRANT ALL ON public.kestrova_transfer_ops TO service_role;

CREATE OR REPLACE FUNCTION public.transfer_stock(
  p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric, p_idempotency_key text)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  op uuid;
  done jsonb;
  outcome jsonb;
BEGIN
  IF uid IS NULL THEN
    RAISE EXCEPTION 'Only the owner can transfer stock' USING ERRCODE = '42501';
  END IF;
  IF coalesce(p_idempotency_key, '') !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'A stock transfer needs a UUID idempotency key' USING ERRCODE = '22023';
  END IF;
  op := p_idempotency_key::uuid;
  -- Claim the key first: a second call with it waits here until the first commits, then sees it.
  INSERT INTO public.kestrova_transfer_ops (idempotency_key, user_id) VALUES (op, uid)
  ON CONFLICT DO NOTHING;
  IF NOT FOUND THEN
    SELECT t.result INTO done FROM public.kestrova_transfer_ops t WHERE t.user_id = uid AND t.idempotency_key = op;
    RETURN coalesce(done, '{}'::jsonb) || jsonb_build_object('replayed', true);
  END IF;
  -- A refusal raises and rolls the claimed key back with everything else.
  outcome := public.transfer_stock(p_product_name, p_from_store_id, p_to_store_id, p_qty);
  UPDATE public.kestrova_transfer_ops SET result = outcome
   WHERE user_id = uid AND idempotency_key = op;
  RETURN outcome;
END $$;

REVOKE ALL ON FUNCTION public.transfer_stock(text, text, text, numeric, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.transfer_stock(text, text, text, numeric, text) TO authenticated, service_role;
