-- The delta sync procedures: revisions, counts, per-row versions and paging.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.manifest(uid uuid, tables text, since text DEFAULT NULL) RETURNS jsonb LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.kestrova_sync_manifest(%L, %L::text[], %L)', tst.id('sA'), tables, since))::jsonb
$$;
CREATE FUNCTION tst.rev(what text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.manifest(tst.id('a1'), '{products}') #>> ARRAY['scopes', 'products', what]
$$;
CREATE TABLE tst.revs (step text PRIMARY KEY, rev text, n text);
CREATE FUNCTION tst.note(step text) RETURNS void LANGUAGE sql AS $$
  INSERT INTO tst.revs VALUES (step, tst.rev('revision'), tst.rev('count'))
$$;

SELECT tst.note('empty');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.products (id, store_id, name) VALUES
  ('cccccccc-0000-4000-8000-000000000001', %1$L, 'Rice'),
  ('aaaaaaaa-0000-4000-8000-000000000001', %1$L, 'Dal'),
  ('bbbbbbbb-0000-4000-8000-000000000001', %1$L, 'Salt')$q$, tst.id('sA'))), 'ok:3', 'staff adds three products');
SELECT tst.note('inserted');
SELECT is(tst.try(tst.id('a1'), $q$UPDATE public.products SET selling_price = 55 WHERE name = 'Rice'$q$), 'ok:1', 'owner reprices one');
SELECT tst.note('updated');
-- A retried upload of the same row, as the devices send it.
SELECT is(tst.try(tst.id('a1'), $q$INSERT INTO public.products (id, store_id, name, selling_price, updated_at)
  SELECT id, store_id, name, selling_price, updated_at FROM public.products WHERE name = 'Rice'
  ON CONFLICT (id) DO UPDATE SET name = EXCLUDED.name, selling_price = EXCLUDED.selling_price,
                                 updated_at = EXCLUDED.updated_at$q$), 'ok:0', 'the same row uploaded again writes nothing');
SELECT tst.note('reuploaded');
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.products WHERE name = 'Salt'$q$), 'ok:1', 'owner deletes one');
SELECT tst.note('deleted');

SELECT is((SELECT array_agg(n ORDER BY step) FROM tst.revs), ARRAY['2', '0', '3', '3', '3'],
          'counts follow the rows (deleted, empty, inserted, reuploaded, updated)');
SELECT isnt((SELECT rev FROM tst.revs WHERE step = a), (SELECT rev FROM tst.revs WHERE step = b),
            format('revision changes from %s to %s', a, b))
  FROM (VALUES ('empty', 'inserted'), ('inserted', 'updated'), ('reuploaded', 'deleted')) v(a, b);
SELECT is((SELECT rev FROM tst.revs WHERE step = 'reuploaded'), (SELECT rev FROM tst.revs WHERE step = 'updated'),
          'an unchanged re-upload leaves the revision alone');
SELECT is((SELECT count(*) FROM public.products WHERE name = 'Rice'), 1::bigint, '... and duplicates nothing');

-- Stock rows are upserted on their triple; the second upload of the same triple updates the first row.
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.product_stock (store_id, company_id, product_id, qty)
  VALUES (%1$L, 'default', 'aaaaaaaa-0000-4000-8000-000000000001', %2$s)
  ON CONFLICT (store_id, company_id, product_id) DO UPDATE SET qty = EXCLUDED.qty$q$, tst.id('sA'), q)), 'ok:1',
  'stock upload with qty ' || q)
  FROM unnest(ARRAY[4, 7]) q;
SELECT is((SELECT array_agg(qty) FROM public.product_stock WHERE store_id = tst.id('sA')), ARRAY[7::numeric],
          'one stock row per store, company and product');

-- Versions: ascending ids, paged after the last id, matching the manifest.
SELECT is(tst.val(tst.id('a1'), format($q$SELECT string_agg(id, ',') FROM public.kestrova_sync_record_versions(%L, 'products', '', 1)$q$, tst.id('sA'))),
          'aaaaaaaa-0000-4000-8000-000000000001', 'first page starts at the smallest id');
SELECT is(tst.val(tst.id('a1'), format($q$SELECT string_agg(id, ',') FROM public.kestrova_sync_record_versions(%L, 'products', 'aaaaaaaa-0000-4000-8000-000000000001', 500)$q$, tst.id('sA'))),
          'cccccccc-0000-4000-8000-000000000001', 'the next page starts after the given id');
SELECT is(tst.val(tst.id('a1'), format($q$SELECT version FROM public.kestrova_sync_record_versions(%L, 'products', '', 500) WHERE id LIKE 'ccc%%'$q$, tst.id('sA'))),
          (SELECT xmin::text FROM public.products WHERE name = 'Rice'), 'a version per row');

-- Scopes: the invoice window, unsupported tables, and who may ask.
INSERT INTO public.invoices (store_id, invoice_number, created_at) VALUES
  (tst.id('sA'), 'INV-OLD', now() - interval '90 days'), (tst.id('sA'), 'INV-NEW', now());
SELECT is(tst.manifest(tst.id('a1'), '{invoices}', (now() - interval '60 days')::text) #>> '{scopes,invoices,count}', '1',
          'the invoice window leaves older invoices out');
SELECT is(tst.manifest(tst.id('a1'), '{invoices}') #>> '{scopes,invoices,count}', '2', 'without a window all invoices count');
SELECT is(tst.manifest(tst.id('a1'), '{stores,no_such_table}') -> 'scopes' ?| ARRAY['no_such_table'], false,
          'an unknown table has no delta scope');
SELECT is(tst.manifest(tst.id('a1'), '{stores}') #>> '{scopes,stores,count}', '1', 'the store scope is the store row');
SELECT matches(tst.val(tst.id(who), format($q$SELECT public.kestrova_sync_manifest(%L, '{products}')$q$, tst.id('sA'))),
               '^ERR:42501', who || ' cannot read shop A''s manifest')
  FROM unnest(ARRAY['b1', 'sb']) who;
SELECT matches(tst.val(NULL, format($q$SELECT public.kestrova_sync_manifest(%L, '{products}')$q$, tst.id('sA'))),
               '^ERR:42501', 'anon cannot read a manifest');
SELECT matches(tst.val(tst.id('b1'), format($q$SELECT count(*) FROM public.kestrova_sync_record_versions(%L, 'products')$q$, tst.id('sA'))),
               '^ERR:42501', 'owner B cannot list shop A''s versions');
SELECT matches(tst.val(tst.id('a1'), format($q$SELECT count(*) FROM public.kestrova_sync_record_versions(%L, 'pg_class')$q$, tst.id('sA'))),
               '^ERR:22023', 'versions of a table outside the sync are refused');

SELECT * FROM finish();
ROLLBACK;
