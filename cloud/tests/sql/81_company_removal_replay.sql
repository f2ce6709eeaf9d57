-- A queued company deletion that reaches the back end after the settings that dropped the company.
BEGIN;
\ir fixture.psql
SELECT no_plan();

UPDATE public.stores SET settings = '{"defaultCompanyId": "d0000000-0000-5000-8000-000000000000",
  "companies": [{"id": "d0000000-0000-5000-8000-000000000000", "name": "Main", "isDefault": true},
                {"id": "c2000000-0000-4000-8000-000000000000", "name": "Company 2"}]}' WHERE id = tst.id('sA');
INSERT INTO public.invoices (store_id, company_id, invoice_number) VALUES (tst.id('sA'), 'c2000000-0000-4000-8000-000000000000', 'C2-1');
SELECT is(tst.try(tst.id('a1'), format($q$UPDATE public.stores SET settings = jsonb_set(settings, '{companies}',
  '[{"id": "d0000000-0000-5000-8000-000000000000", "name": "Main", "isDefault": true}]') WHERE id = %L$q$, tst.id('sA'))),
  'ok:1', 'the owner saves the settings without the company');
CREATE FUNCTION tst.drop_company(uid uuid, name text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.delete_company_records(%L, %L, %L)', tst.id('sA'), 'c2000000-0000-4000-8000-000000000000', name))
$$;
SELECT matches(tst.drop_company(tst.id('a1'), 'Company X'), 'name_mismatch', 'the remembered name is still checked');
SELECT matches(tst.drop_company(tst.id('sa'), 'Company 2'), 'owner_only', 'staff still cannot');
SELECT is(tst.drop_company(tst.id('a1'), 'Company 2')::jsonb #>> '{counts,invoices}', '1', 'the late call deletes the company''s rows');
SELECT is(tst.try(tst.id('a1'), 'SELECT * FROM kestrova_company_removal.removed'), '42501', 'the API roles cannot read the record');

SELECT * FROM finish();
ROLLBACK;
