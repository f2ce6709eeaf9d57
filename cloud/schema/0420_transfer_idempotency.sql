-- Stock transfers sent again (a lost answer, an offline queue replayed twice) move stock once.
--
--   transfer_stock(p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric,
--                  p_idempotency_key text DEFAULT NULL) -> jsonb
--     The transfer of 0240, remembered under the caller's key (a UUID) when one is given. A call with a
--     key this caller already used answers the first call's result with "replayed": true and moves
--     nothing; a refused transfer leaves no key behind, so it may be tried again. Without a key it
--     moves as before (entries queued by older builds).
--   One function of that name, so a call by argument names always reaches this one: the four-argument
--   form of 0240 is replaced by it (its body lives on as kestrova_move_stock).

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

-- The transfer itself, as 0240 wrote it.
CREATE OR REPLACE FUNCTION public.kestrova_move_stock(
  p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  src record;
  dst record;
  prod public.products%ROWTYPE;
  target public.products%ROWTYPE;
  name_key text := lower(btrim(coalesce(p_product_name, '')));
BEGIN
  IF uid IS NULL OR public.kestrova_staff_store() IS NOT NULL THEN
    RAISE EXCEPTION 'Only the owner can transfer stock' USING ERRCODE = '42501';
  END IF;
  IF p_qty IS NULL OR p_qty <= 0 THEN
    RAISE EXCEPTION 'The quantity to move must be more than 0' USING ERRCODE = '22023';
  END IF;
  IF name_key = '' THEN
    RAISE EXCEPTION 'Name the product to move' USING ERRCODE = '22023';
  END IF;
  src := public.kestrova_stock_place(p_from_store_id);
  dst := public.kestrova_stock_place(p_to_store_id);
  IF src.store_id = dst.store_id AND src.warehouse_id IS NOT DISTINCT FROM dst.warehouse_id THEN
    RAISE EXCEPTION 'Source and Destination cannot be the same' USING ERRCODE = '22023';
  END IF;

  SELECT * INTO prod FROM public.products p
   WHERE p.store_id = src.store_id AND p.warehouse_id IS NOT DISTINCT FROM src.warehouse_id
     AND p.company_id IS NULL AND lower(btrim(p.name)) = name_key
   ORDER BY p.stock_quantity DESC, p.id LIMIT 1 FOR UPDATE;
  IF prod.id IS NULL THEN
    RAISE EXCEPTION 'Product "%" not found at the source', btrim(p_product_name) USING ERRCODE = 'P0002';
  END IF;
  IF prod.stock_quantity < p_qty THEN
    RAISE EXCEPTION 'Not enough stock of "%" at the source: % available', prod.name, prod.stock_quantity
      USING ERRCODE = '22003';
  END IF;

  SELECT * INTO target FROM public.products p
   WHERE p.store_id = dst.store_id AND p.warehouse_id IS NOT DISTINCT FROM dst.warehouse_id
     AND p.company_id IS NULL AND lower(btrim(p.name)) = name_key
   ORDER BY p.stock_quantity DESC, p.id LIMIT 1 FOR UPDATE;

  UPDATE public.products SET stock_quantity = stock_quantity - p_qty, updated_at = now() WHERE id = prod.id;
  IF target.id IS NOT NULL THEN
    UPDATE public.products SET stock_quantity = stock_quantity + p_qty, updated_at = now() WHERE id = target.id;
  ELSE
    target := jsonb_populate_record(prod, jsonb_build_object(
      'id', gen_random_uuid(), 'store_id', dst.store_id, 'warehouse_id', dst.warehouse_id,
      'stock_quantity', p_qty, 'parent_id', NULL, 'created_at', now(), 'updated_at', now()));
    INSERT INTO public.products SELECT target.*;
  END IF;
  RETURN jsonb_build_object('success', true, 'product_id', prod.id, 'to_product_id', target.id,
                            'qty', p_qty, 'remaining', prod.stock_quantity - p_qty);
END $$;

-- 0240 runs again on every migration pass; its four-argument form is dropped again here.
DROP FUNCTION IF EXISTS public.transfer_stock(text, text, text, numeric);

CREATE OR REPLACE FUNCTION public.transfer_stock(
  p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric, p_idempotency_key text DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := auth.uid();
  op uuid;
  done jsonb;
  outcome jsonb;
BEGIN
  IF p_idempotency_key IS NULL THEN
    RETURN public.kestrova_move_stock(p_product_name, p_from_store_id, p_to_store_id, p_qty);
  END IF;
  IF uid IS NULL THEN
    RAISE EXCEPTION 'Only the owner can transfer stock' USING ERRCODE = '42501';
  END IF;
  IF p_idempotency_key !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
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
  outcome := public.kestrova_move_stock(p_product_name, p_from_store_id, p_to_store_id, p_qty);
  UPDATE public.kestrova_transfer_ops SET result = outcome WHERE user_id = uid AND idempotency_key = op;
  RETURN outcome;
END $$;

REVOKE ALL ON FUNCTION public.kestrova_move_stock(text, text, text, numeric) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION public.transfer_stock(text, text, text, numeric, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.transfer_stock(text, text, text, numeric, text) TO authenticated, service_role;
