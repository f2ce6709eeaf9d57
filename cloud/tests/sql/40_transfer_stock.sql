-- transfer_stock between the owner's stores and warehouses.
BEGIN;
\ir fixture.psql
SELECT no_plan();

INSERT INTO public.products (id, store_id, name, stock_quantity, selling_price, unit) VALUES
  ('30000000-0000-4000-8000-000000000001', tst.id('sA'), 'Basmati Rice', 10, 120, 'kg');
CREATE FUNCTION tst.move(uid uuid, product text, src uuid, dst uuid, qty numeric) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.transfer_stock(%L, %L, %L, %s)', product, src, dst, qty))
$$;
CREATE FUNCTION tst.stock(store uuid, wh uuid DEFAULT NULL) RETURNS numeric LANGUAGE sql AS $$
  SELECT sum(stock_quantity) FROM public.products
   WHERE store_id = store AND warehouse_id IS NOT DISTINCT FROM wh AND name = 'Basmati Rice'
$$;

SELECT is(tst.move(tst.id('a1'), ' basmati rice ', tst.id('sA'), tst.id('sA2'), 4)::jsonb ->> 'remaining', '6',
          'moving 4 to the second store leaves 6 at the source');
SELECT is((SELECT unit || '|' || selling_price || '|' || stock_quantity FROM public.products
            WHERE store_id = tst.id('sA2') AND name = 'Basmati Rice'), 'kg|120|4',
          '... and creates the product at the destination with the moved quantity');
SELECT is(tst.move(tst.id('a1'), 'Basmati Rice', tst.id('sA'), tst.id('sA2'), 2)::jsonb ->> 'success', 'true', 'a second transfer');
SELECT is(ARRAY[tst.stock(tst.id('sA')), tst.stock(tst.id('sA2')),
                (SELECT count(*) FROM public.products WHERE store_id = tst.id('sA2'))::numeric],
          ARRAY[4, 6, 1]::numeric[], '... adds to the existing destination product');
SELECT is(tst.move(tst.id('a1'), 'Basmati Rice', tst.id('sA'), tst.id('wA'), 1)::jsonb ->> 'success', 'true',
          'a transfer into a warehouse of the store');
SELECT is(ARRAY[tst.stock(tst.id('sA')), tst.stock(tst.id('sA'), tst.id('wA'))], ARRAY[3, 1]::numeric[],
          '... keeps the warehouse stock apart from the store''s');

SELECT matches(tst.move(tst.id('a1'), 'Basmati Rice', tst.id('sA'), tst.id('sA2'), q), '^ERR:' || code,
               format('moving %s is refused with %s', q, code))
  FROM (VALUES (100, '22003'), (0, '22023'), (-1, '22023')) v(q, code);
SELECT matches(tst.move(tst.id('a1'), 'Jasmine Rice', tst.id('sA'), tst.id('sA2'), 1), '^ERR:P0002', 'an unknown product is refused');
SELECT matches(tst.move(tst.id('a1'), 'Basmati Rice', tst.id('sA'), tst.id('sA'), 1), '^ERR:22023', 'a place onto itself is refused');
SELECT matches(tst.move(tst.id('a1'), 'Basmati Rice', tst.id('sA'), tst.id('sB'), 1), '^ERR:42501', 'moving into another owner''s store is refused');
SELECT matches(tst.move(tst.id('b1'), 'Basmati Rice', tst.id('sA'), tst.id('sB'), 1), '^ERR:42501', 'another owner cannot take shop A''s stock');
SELECT matches(tst.move(tst.id('sa'), 'Basmati Rice', tst.id('sA'), tst.id('sA2'), 1), '^ERR:42501', 'staff cannot transfer stock');
SELECT is(ARRAY[tst.stock(tst.id('sA')), tst.stock(tst.id('sA2')), tst.stock(tst.id('sB'))], ARRAY[3, 6, NULL]::numeric[],
          'refused transfers change no stock');

SELECT * FROM finish();
ROLLBACK;
