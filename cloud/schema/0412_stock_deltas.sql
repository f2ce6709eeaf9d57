-- Stock travels as changes, not as absolute counts: two devices that each sold from one product both
-- reach the cloud. Each change carries an id chosen by the device, so a change sent again after a lost
-- answer is counted once.
CREATE SCHEMA IF NOT EXISTS kestrova_sync;
REVOKE ALL ON SCHEMA kestrova_sync FROM PUBLIC;
CREATE TABLE IF NOT EXISTS kestrova_sync.stock_ops (
  op_id      uuid        PRIMARY KEY,
  store_id   uuid        NOT NULL,
  table_name text        NOT NULL,
  row_id     uuid,
  delta      numeric     NOT NULL,
  applied_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX IF NOT EXISTS stock_ops_applied_idx ON kestrova_sync.stock_ops (applied_at);
REVOKE ALL ON kestrova_sync.stock_ops FROM PUBLIC;

-- p_ops: [{"op_id", "delta", and "id" (products) or "company_id" + "product_id" (product_stock)}].
-- Answers [{"op_id", "id", "qty"}] with the row's count after the change (rows not found are left out).
CREATE OR REPLACE FUNCTION public.kestrova_apply_stock_deltas(p_store_id text, p_table text, p_ops jsonb)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  store uuid := public.kestrova_sync_store(p_store_id);
  v_op jsonb;
  v_op_id uuid;
  v_delta numeric;
  v_target uuid;
  v_fresh boolean;
  v_qty numeric;
  v_out jsonb := '[]'::jsonb;
BEGIN
  IF p_table NOT IN ('products', 'product_stock') THEN
    RAISE EXCEPTION 'Unsupported stock table: %', coalesce(p_table, 'null') USING ERRCODE = '22023';
  END IF;
  IF jsonb_typeof(p_ops) <> 'array' OR jsonb_array_length(p_ops) > 1000 THEN
    RAISE EXCEPTION 'Stock changes must be a list of at most 1000' USING ERRCODE = '22023';
  END IF;
  FOR v_op IN SELECT * FROM jsonb_array_elements(p_ops) LOOP
    v_op_id := (v_op ->> 'op_id')::uuid;
    v_delta := coalesce((v_op ->> 'delta')::numeric, 0);
    -- NaN or infinity would stay in the count for good (NaN sorts above 0, so greatest keeps it).
    IF v_delta = 'NaN'::numeric OR abs(v_delta) > 1e12 THEN
      RAISE EXCEPTION 'Invalid stock change: %', v_op ->> 'delta' USING ERRCODE = '22023';
    END IF;
    IF p_table = 'products' THEN
      SELECT p.id INTO v_target FROM public.products p WHERE p.id = (v_op ->> 'id')::uuid AND p.store_id = store;
    ELSE
      SELECT s.id INTO v_target FROM public.product_stock s
       WHERE s.store_id = store AND s.company_id = coalesce(nullif(btrim(v_op ->> 'company_id'), ''), 'default')
         AND s.product_id = (v_op ->> 'product_id')::uuid;
    END IF;
    CONTINUE WHEN v_target IS NULL;
    INSERT INTO kestrova_sync.stock_ops (op_id, store_id, table_name, row_id, delta)
    VALUES (v_op_id, store, p_table, v_target, v_delta)
    ON CONFLICT (op_id) DO NOTHING;
    v_fresh := FOUND;
    IF p_table = 'products' THEN
      IF v_fresh AND v_delta <> 0 THEN
        UPDATE public.products SET stock_quantity = greatest(0, stock_quantity + v_delta) WHERE id = v_target;
      END IF;
      SELECT p.stock_quantity INTO v_qty FROM public.products p WHERE p.id = v_target;
    ELSE
      IF v_fresh AND v_delta <> 0 THEN
        UPDATE public.product_stock SET qty = greatest(0, qty + v_delta) WHERE id = v_target;
      END IF;
      SELECT s.qty INTO v_qty FROM public.product_stock s WHERE s.id = v_target;
    END IF;
    v_out := v_out || jsonb_build_array(jsonb_build_object('op_id', v_op_id, 'id', v_target, 'qty', v_qty));
  END LOOP;
  RETURN v_out;
END $$;

REVOKE ALL ON FUNCTION public.kestrova_apply_stock_deltas(text, text, jsonb) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_apply_stock_deltas(text, text, jsonb) TO authenticated, service_role;
