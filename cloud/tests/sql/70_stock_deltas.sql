-- kestrova_apply_stock_deltas: changes count once, stay in the caller's store, and hostile values change nothing.
BEGIN;
\ir fixture.psql
SELECT no_plan();

INSERT INTO public.products (id, store_id, name, stock_quantity, selling_price, unit) VALUES
  ('70000000-0000-4000-8000-00000000000a', tst.id('sA'), 'Toor Dal', 10, 140, 'kg'),
  ('70000000-0000-4000-8000-00000000000b', tst.id('sB'), 'Sugar', 10, 45, 'kg');
CREATE FUNCTION tst.delta(uid uuid, store uuid, product text, op text, delta text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.kestrova_apply_stock_deltas(%L, ''products'', %L::jsonb)::text', store,
                             jsonb_build_array(jsonb_build_object('op_id', op, 'id', product, 'delta', delta))))
$$;
CREATE FUNCTION tst.qty(product text) RETURNS numeric LANGUAGE sql AS $$
  SELECT stock_quantity FROM public.products WHERE id = product::uuid
$$;

SELECT is(tst.delta(tst.id('sa'), tst.id('sA'), '70000000-0000-4000-8000-00000000000a', '71000000-0000-4000-8000-000000000001', '-3')::jsonb -> 0 ->> 'qty',
          '7', 'staff of the shop sell 3');
SELECT is(tst.delta(tst.id('sa'), tst.id('sA'), '70000000-0000-4000-8000-00000000000a', '71000000-0000-4000-8000-000000000001', '-3')::jsonb -> 0 ->> 'qty',
          '7', '... and the same change sent again counts once');

SELECT matches(tst.delta(tst.id('sa'), tst.id('sA'), '70000000-0000-4000-8000-00000000000a', op, d), '^ERR:22023',
               format('a delta of %s is refused', d))
  FROM (VALUES ('72000000-0000-4000-8000-000000000001', 'NaN'), ('72000000-0000-4000-8000-000000000002', 'Infinity'),
               ('72000000-0000-4000-8000-000000000003', '-Infinity'), ('72000000-0000-4000-8000-000000000004', '1e40'),
               ('72000000-0000-4000-8000-000000000005', '-1e40')) v(op, d);
SELECT matches(tst.delta(tst.id('sa'), tst.id('sA'), '70000000-0000-4000-8000-00000000000a', '72000000-0000-4000-8000-000000000006', 'abc'),
               '^ERR:22P02', 'a delta that is not a number is refused');
SELECT is(tst.qty('70000000-0000-4000-8000-00000000000a'), 7::numeric, 'refused deltas leave the stock as it was');

SELECT is(tst.delta(tst.id('sa'), tst.id('sA'), '70000000-0000-4000-8000-00000000000b', '73000000-0000-4000-8000-000000000001', '-5'),
          '[]', 'another shop''s product named under one''s own store is not found');
SELECT matches(tst.delta(tst.id('sa'), tst.id('sB'), '70000000-0000-4000-8000-00000000000b', '73000000-0000-4000-8000-000000000002', '-5'),
               '^ERR:42501', 'another shop''s store is refused');
SELECT is(tst.qty('70000000-0000-4000-8000-00000000000b'), 10::numeric, '... and its stock is untouched');

SELECT * FROM finish();
ROLLBACK;
