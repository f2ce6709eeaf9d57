-- Deleting one company's records, and an owner's whole account.
BEGIN;
\ir fixture.psql
SELECT no_plan();

UPDATE public.stores SET settings = '{"defaultCompanyId": "d0000000-0000-5000-8000-000000000000",
  "companies": [{"id": "d0000000-0000-5000-8000-000000000000", "name": "Main", "isDefault": true},
                {"id": "c2000000-0000-4000-8000-000000000000", "name": "Company 2"}]}' WHERE id = tst.id('sA');
INSERT INTO public.invoices (store_id, company_id, invoice_number) VALUES
  (tst.id('sA'), 'c2000000-0000-4000-8000-000000000000', 'C2-1'), (tst.id('sA'), NULL, 'INV-1');
INSERT INTO public.product_stock (store_id, company_id, product_id, qty) VALUES
  (tst.id('sA'), 'c2000000-0000-4000-8000-000000000000', gen_random_uuid(), 3), (tst.id('sA'), 'default', gen_random_uuid(), 5);
UPDATE public.profiles SET allowed_companies = '["c2000000-0000-4000-8000-000000000000", "x"]' WHERE id = tst.id('sa');
CREATE FUNCTION tst.drop_company(uid uuid, company text, name text) RETURNS text LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.delete_company_records(%L, %L, %L)', tst.id('sA'), company, name))
$$;

SELECT matches(tst.drop_company(tst.id(who), 'c2000000-0000-4000-8000-000000000000', 'Company 2'), 'owner_only',
               who || ' cannot delete shop A''s company')
  FROM unnest(ARRAY['sa', 'b1']) who;
SELECT matches(tst.drop_company(tst.id('a1'), company, 'Main'), 'protected', 'the main company is protected: ' || company)
  FROM unnest(ARRAY['default', 'd0000000-0000-5000-8000-000000000000']) company;
SELECT matches(tst.drop_company(tst.id('a1'), 'c2000000-0000-4000-8000-000000000000', 'company 2'), 'name_mismatch',
               'the name must match exactly');
SELECT is(tst.drop_company(tst.id('a1'), 'c9000000-0000-4000-8000-000000000000', 'X')::jsonb ->> 'reason', 'company_not_found',
          'a company the store does not list is not deleted');
SELECT is(tst.drop_company(tst.id('a1'), 'c2000000-0000-4000-8000-000000000000', ' Company 2 ')::jsonb #>> '{counts,invoices}', '1',
          'the owner deletes the company''s invoices');
SELECT is((SELECT array_agg(invoice_number) FROM public.invoices WHERE store_id = tst.id('sA')), ARRAY['INV-1'],
          '... and keeps the main company''s');
SELECT is((SELECT array_agg(company_id) FROM public.product_stock WHERE store_id = tst.id('sA')), ARRAY['default'],
          '... stock of the company goes, the main company''s stays');
SELECT is((SELECT allowed_companies FROM public.profiles WHERE id = tst.id('sa')), '["x"]'::jsonb,
          '... and staff lose the deleted company');

-- delete_my_account_and_store
INSERT INTO public.customers (store_id, name) VALUES (tst.id('sB'), 'B customer');
INSERT INTO public.products (store_id, name) VALUES (tst.id('sA'), 'A product');
SELECT matches(tst.val(tst.id('sa'), 'SELECT public.delete_my_account_and_store()'), '^ERR:42501', 'staff cannot delete the store');
SELECT is(tst.val(tst.id('a1'), 'SELECT public.delete_my_account_and_store() ->> ''success'''), 'true', 'owner A deletes its account');
SELECT is(ARRAY[(SELECT count(*) FROM public.stores WHERE owner_id = tst.id('a1') OR id IN (tst.id('sA'), tst.id('sA2'))),
                (SELECT count(*) FROM public.products WHERE store_id = tst.id('sA')),
                (SELECT count(*) FROM public.warehouses WHERE store_id = tst.id('sA')),
                (SELECT count(*) FROM auth.users WHERE id IN (tst.id('a1'), tst.id('sa')))],
          ARRAY[0, 0, 0, 0]::bigint[], '... its stores, their rows and its staff logins are gone');
SELECT is((SELECT count(*) FROM public.deleted_users WHERE id = tst.id('sa')), 1::bigint, '... staff devices learn of it');
SELECT is(ARRAY[(SELECT count(*) FROM public.stores WHERE id = tst.id('sB')), (SELECT count(*) FROM public.customers WHERE store_id = tst.id('sB')),
                (SELECT count(*) FROM auth.users WHERE id IN (tst.id('b1'), tst.id('sb')))],
          ARRAY[1, 1, 2]::bigint[], 'shop B is untouched');

SELECT * FROM finish();
ROLLBACK;
