-- One owner, one store and 10,000 products for the REST read benchmark. Product n has the id
-- 00000000-0000-0000-0000-<n, 12 digits>, so the load and pgbench can pick rows at random.
INSERT INTO auth.users (id, email, email_confirmed_at)
  VALUES ('11111111-1111-1111-1111-111111111111', 'bench-owner@example.com', now()) ON CONFLICT DO NOTHING;
INSERT INTO public.stores (id, owner_id, name)
  VALUES ('22222222-2222-2222-2222-222222222222', '11111111-1111-1111-1111-111111111111', 'Bench Stores') ON CONFLICT DO NOTHING;
INSERT INTO public.profiles (id, store_id, role, full_name)
  VALUES ('11111111-1111-1111-1111-111111111111', '22222222-2222-2222-2222-222222222222', 'owner', 'Bench Owner') ON CONFLICT DO NOTHING;
INSERT INTO public.products (id, store_id, name, selling_price, purchase_price)
  SELECT ('00000000-0000-0000-0000-' || lpad(n::text, 12, '0'))::uuid, '22222222-2222-2222-2222-222222222222',
         'Product ' || n, n % 500 + 10, n % 400 + 5
    FROM generate_series(1, 10000) AS n
  ON CONFLICT DO NOTHING;
ANALYZE;
