-- Moving stock between the owner's places.
--
--   transfer_stock(p_product_name text, p_from_store_id text, p_to_store_id text, p_qty numeric) -> jsonb
--     Each place is a store id or a warehouse id of the caller's stores; the caller must own both.
--     The product is found at the source by name (trimmed, any case) among the main company's products of
--     that place (a store's own stock is its products outside any warehouse). Its stock_quantity goes down
--     by p_qty; the product of the same name at the destination goes up by p_qty, or is created there as
--     a copy holding p_qty. Answers {success, product_id, to_product_id, qty, remaining}; refuses with
--     42501 (not the owner), 22023 (bad quantity, same place, unknown place) or P0002 (no such product)
--     or 22003 (not enough stock), changing nothing.

CREATE OR REPLACE FUNCTION public.kestrova_stock_place(p_place text, OUT store_id uuid, OUT warehouse_id uuid)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  place uuid;
BEGIN
  IF coalesce(p_place, '') !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Unknown store or warehouse: %', coalesce(p_place, 'null') USING ERRCODE = '22023';
  END IF;
  place := p_place::uuid;
  SELECT s.id, NULL::uuid INTO store_id, warehouse_id FROM public.stores s WHERE s.id = place;
  IF store_id IS NULL THEN
    SELECT w.store_id, w.id INTO store_id, warehouse_id FROM public.warehouses w WHERE w.id = place;
  END IF;
  IF store_id IS NULL THEN
    RAISE EXCEPTION 'Unknown store or warehouse: %', place USING ERRCODE = '22023';
  END IF;
  IF NOT public.kestrova_owns_store(store_id) THEN
    RAISE EXCEPTION 'Only the owner can transfer stock' USING ERRCODE = '42501';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION public.transfer_stock(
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

REVOKE ALL ON FUNCTION public.kestrova_stock_place(text) FROM PUBLIC, anon, authenticated;
REVOKE ALL ON FUNCTION public.transfer_stock(text, text, text, numeric) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.transfer_stock(text, text, text, numeric) TO authenticated, service_role;
