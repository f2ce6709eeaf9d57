-- A stock transfer sent twice with one idempotency key moves stock once.
BEGIN;
\ir fixture.psql
SELECT no_plan();

INSERT INTO public.products (id, store_id, name, stock_quantity, selling_price, unit) VALUES
  ('30000000-0000-4000-8000-000000000002', tst.id('sA'), 'Toor Dal', 10, 90, 'kg');
CREATE FUNCTION tst.move_once(uid uuid, qty numeric, key text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.transfer_stock(%L, %L, %L, %s, %L)', 'Toor Dal', tst.id('sA'), tst.id('sA2'), qty, key))
$$;
CREATE FUNCTION tst.dal(store uuid) RETURNS numeric LANGUAGE sql AS $$
  SELECT sum(stock_quantity) FROM public.products WHERE store_id = store AND name = 'Toor Dal'
$$;

SELECT is(tst.move_once(tst.id('a1'), 3, '40000000-0000-4000-8000-000000000001')::jsonb ->> 'remaining', '7', 'the first call moves 3');
SELECT is(tst.move_once(tst.id('a1'), 3, '40000000-0000-4000-8000-000000000001')::jsonb ->> 'replayed', 'true', 'the replay is recognised');
SELECT is(ARRAY[tst.dal(tst.id('sA')), tst.dal(tst.id('sA2'))], ARRAY[7, 3]::numeric[], '... and moves nothing again');
SELECT is(tst.move_once(tst.id('a1'), 3, '40000000-0000-4000-8000-000000000002')::jsonb ->> 'remaining', '4', 'a new key is a new transfer');

SELECT matches(tst.move_once(tst.id('a1'), 50, '40000000-0000-4000-8000-000000000003'), '^ERR:22003', 'too much is refused');
SELECT is(tst.move_once(tst.id('a1'), 1, '40000000-0000-4000-8000-000000000003')::jsonb ->> 'remaining', '3',
          '... and leaves its key free for a corrected retry');
SELECT matches(tst.move_once(tst.id('a1'), 1, 'not-a-key'), '^ERR:22023', 'a key that is not a UUID is refused');
SELECT matches(tst.move_once(tst.id('sa'), 1, '40000000-0000-4000-8000-000000000004'), '^ERR:42501', 'staff cannot transfer');
SELECT matches(tst.move_once(tst.id('b1'), 1, '40000000-0000-4000-8000-000000000001'), '^ERR:42501',
               'another owner reusing the key is checked as a transfer of its own, not handed the first result');
SELECT is(ARRAY[tst.dal(tst.id('sA')), tst.dal(tst.id('sA2'))], ARRAY[3, 7]::numeric[], 'refused calls moved nothing');
SELECT matches(tst.val(tst.id('a1'), 'SELECT count(*) FROM public.kestrova_transfer_ops'), '^ERR:42501', 'the key table is not readable by users');

SELECT * FROM finish();
ROLLBACK;
