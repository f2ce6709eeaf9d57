-- The duplicate-product check of an upload: for new products, another product of the store with the
-- same name (ignoring case) and unit. One call per upload chunk, answered from an index.
CREATE INDEX IF NOT EXISTS products_store_lower_name_idx ON public.products (store_id, lower(name));

-- p_items: [{"id", "name", "unit"}]; answers [{"id" (the new product), "cloud_id"}] for each match.
CREATE OR REPLACE FUNCTION public.kestrova_find_duplicate_products(p_store_id text, p_items jsonb) RETURNS jsonb
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = public, pg_temp AS $$
  WITH items AS (
    SELECT i.id, lower(i.name) AS key, coalesce(nullif(i.unit, ''), 'pcs') AS unit
      FROM jsonb_to_recordset(CASE WHEN jsonb_typeof(p_items) = 'array' THEN p_items ELSE '[]'::jsonb END)
           AS i(id text, name text, unit text)
  ), matches AS (
    SELECT DISTINCT ON (i.id) i.id, p.id AS cloud_id
      FROM items i
      JOIN public.products p
        ON p.store_id = p_store_id::uuid AND lower(p.name) = i.key
       AND coalesce(nullif(p.unit, ''), 'pcs') = i.unit AND p.id::text <> i.id
     ORDER BY i.id, p.created_at, p.id
  )
  SELECT coalesce(jsonb_agg(jsonb_build_object('id', id, 'cloud_id', cloud_id)), '[]'::jsonb) FROM matches
$$;

REVOKE ALL ON FUNCTION public.kestrova_find_duplicate_products(text, jsonb) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_find_duplicate_products(text, jsonb) TO authenticated, service_role;
