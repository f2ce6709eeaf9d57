-- Invoice numbers once per store, company, kind and financial year; the newer edit of a row wins.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.bill(store uuid, num text, d text, company text DEFAULT NULL, kind text DEFAULT NULL, status text DEFAULT 'final') RETURNS text
LANGUAGE sql AS $$
  SELECT tst.try(tst.id('a1'), format(
    'INSERT INTO public.invoices (store_id, invoice_number, date, company_id, type, document_status) VALUES (%L, %L, %L, %L, %L, %L)',
    store, num, d, company, kind, status))
$$;

SELECT is(tst.bill(tst.id('sA'), 'INV-003', '2026-03-10T10:00:00+05:30'), 'ok:1', 'a first INV-003');
SELECT is(tst.bill(tst.id('sA'), 'inv-003', '2026-03-31T18:00:00+05:30'), '23505', 'a second INV-003 in the same financial year is refused');
SELECT is(tst.bill(tst.id('sA'), 'INV-003', '2026-04-01T09:00:00+05:30'), 'ok:1', 'the new financial year starts its own series');
SELECT is(tst.bill(tst.id('sA2'), 'INV-003', '2026-03-10T10:00:00+05:30'), 'ok:1', 'another store has its own numbers');
SELECT is(tst.bill(tst.id('sA'), 'INV-003', '2026-03-10T10:00:00+05:30', 'co-2'), 'ok:1', 'another company has its own numbers');
SELECT is(tst.bill(tst.id('sA'), 'INV-003', '2026-03-10T10:00:00+05:30', NULL, 'credit_note'), 'ok:1', 'credit notes have their own series');
SELECT is(tst.bill(tst.id('sA'), 'INV-003', '2026-03-10T10:00:00+05:30', NULL, NULL, 'draft'), 'ok:1', 'a draft holds no number');
SELECT is(public.invoice_financial_year('2026-03-31T23:59:00+05:30'), 2025, 'March belongs to the year that began the April before');
SELECT is(public.invoice_financial_year(NULL), 0, 'no date reads as 0');

-- Edit times: an older edit arriving after a newer one leaves the newer row.
INSERT INTO public.customers (id, store_id, name, updated_at) VALUES
  ('72000000-0000-4000-8000-000000000001', tst.id('sA'), 'Ravi', '2026-03-10T10:00:00Z');
UPDATE public.customers SET name = 'Ravi Kumar', updated_at = '2026-03-10T10:05:00Z' WHERE id = '72000000-0000-4000-8000-000000000001';
UPDATE public.customers SET name = 'R K', updated_at = '2026-03-10T10:01:00Z' WHERE id = '72000000-0000-4000-8000-000000000001';
SELECT is(name, 'Ravi Kumar', 'a resent older edit does not overwrite the newer one')
  FROM public.customers WHERE id = '72000000-0000-4000-8000-000000000001';
SELECT is(edited_at, '2026-03-10T10:05:00Z'::timestamptz, '... and the newer edit time stays')
  FROM public.customers WHERE id = '72000000-0000-4000-8000-000000000001';
UPDATE public.customers SET name = 'Ravi K', updated_at = '2026-03-10T11:00:00Z' WHERE id = '72000000-0000-4000-8000-000000000001';
SELECT is(name, 'Ravi K', 'a newer edit lands') FROM public.customers WHERE id = '72000000-0000-4000-8000-000000000001';
UPDATE public.customers SET phone = '9880012345' WHERE id = '72000000-0000-4000-8000-000000000001';
SELECT is(edited_at, '2026-03-10T11:00:00Z'::timestamptz, 'a change without an edit time keeps the one it found')
  FROM public.customers WHERE id = '72000000-0000-4000-8000-000000000001';

SELECT * FROM finish();
ROLLBACK;
