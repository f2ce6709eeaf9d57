-- Supplier money: staff write bills, payments, suppliers and "Purchase" expenses only with the key each
-- needs, and personal expenses stay with the user who wrote them.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.perms(uid uuid, p jsonb) RETURNS void LANGUAGE sql AS $$
  UPDATE public.profiles SET permissions = p WHERE id = uid
$$;
CREATE FUNCTION tst.bill(store uuid, paid numeric DEFAULT 0) RETURNS text LANGUAGE sql AS $$
  SELECT format($q$INSERT INTO public.purchases (store_id, type, invoice_no, date, total, amount, paid, items)
                   VALUES (%L, 'purchase_invoice', 'PI-1', '2025-03-01', 300, 300, %s, '[]')$q$, store, paid)
$$;

-- bills
SELECT tst.perms(tst.id('sa'), '{"invoicesCreate": true}');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sA'), 300)), '42501', 'staff without the key cannot write a paid bill');
SELECT tst.perms(tst.id('sa'), '{"purchaseInvoicesCreate": "true"}');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sA'), 300)), '42501', '... nor with the key as the text "true"');
SELECT tst.perms(tst.id('sa'), '{"purchaseInvoicesCreate": true}');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sA'), 300)), 'ok:1', 'the create key writes a bill');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sB'))), '42501', '... of its own store only');
SELECT is(tst.try(tst.id('a1'), tst.bill(tst.id('sA'), 300)), 'ok:1', 'the owner writes bills without keys');
SELECT tst.perms(tst.id('sa'), '{"productsManageStock": true}');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sA'))), 'ok:1', 'stock added by hand records its unpaid bill');
SELECT is(tst.try(tst.id('sa'), tst.bill(tst.id('sA'), 50)), '42501', '... but cannot record a payment with it');

INSERT INTO public.purchases (id, store_id, type, invoice_no, date, total, amount, items)
  VALUES ('00000000-0000-4000-8000-0000000bb001', tst.id('sA'), 'purchase_invoice', 'PI-9', '2025-03-02', 500, 500, '[]');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.purchases SET paid = 500, payment_status = 'paid' WHERE id = '00000000-0000-4000-8000-0000000bb001'$q$),
          'ok:1', 'taking stock in (or paying) changes a bill''s marks');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.purchases SET total = 5 WHERE id = '00000000-0000-4000-8000-0000000bb001'$q$),
          '42501', '... but not what was bought');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.purchases WHERE id = '00000000-0000-4000-8000-0000000bb001'$q$),
          '42501', 'deleting a bill needs the delete key');
SELECT tst.perms(tst.id('sa'), '{"purchaseInvoicesDelete": true}');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.purchases WHERE id = '00000000-0000-4000-8000-0000000bb001'$q$),
          'ok:1', '... and has it');

-- payment rows and daily purchase invoices
SELECT tst.perms(tst.id('sa'), '{"purchaseInvoicesCreate": true}');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.purchases (store_id, type, invoice_no, paid) VALUES (%L, 'payment_out', 'PAYMENT', 100)$q$, tst.id('sA'))),
          '42501', 'a supplier payment needs the payout key');
SELECT tst.perms(tst.id('sa'), '{"invoicesCreate": true}');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.purchases (store_id, type, total, paid, remarks) VALUES (%L, 'purchase_invoice', 80, 80, '{"isDailyMode": true}')$q$, tst.id('sA'))),
          'ok:1', 'a cashier''s sale rebuilds its daily purchase invoice');

-- suppliers
INSERT INTO public.suppliers (id, store_id, name) VALUES ('00000000-0000-4000-8000-0000000cc001', tst.id('sA'), 'Star Traders');
SELECT tst.perms(tst.id('sa'), '{"vendorPayoutsCreate": true}');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.suppliers SET daily_payments = '{"2025-03-01": {"status": "paid"}}' WHERE id = '00000000-0000-4000-8000-0000000cc001'$q$),
          'ok:1', 'the payout key writes the day book');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.suppliers SET account_no = '999' WHERE id = '00000000-0000-4000-8000-0000000cc001'$q$),
          '42501', '... not the bank details');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.suppliers WHERE id = '00000000-0000-4000-8000-0000000cc001'$q$),
          '42501', 'deleting a supplier needs its key');

-- "Purchase" expenses
SELECT tst.perms(tst.id('sa'), '{"expensesCreate": true}');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.expenses (store_id, category, amount) VALUES (%L, 'Purchase', 300)$q$, tst.id('sA'))),
          '42501', 'a supplier payment expense needs a payout or bill key');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.expenses (store_id, category, amount) VALUES (%L, 'Tea', 30)$q$, tst.id('sA'))),
          'ok:1', '... other expenses do not');
INSERT INTO public.expenses (id, store_id, category, amount) VALUES ('00000000-0000-4000-8000-0000000dd001', tst.id('sA'), 'Purchase', 300);
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.expenses SET category = 'Tea' WHERE id = '00000000-0000-4000-8000-0000000dd001'$q$),
          '42501', 'relabelling one does not slip it out');
SELECT tst.perms(tst.id('sa'), '{"vendorPayoutsDelete": true}');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.expenses WHERE id = '00000000-0000-4000-8000-0000000dd001'$q$), 'ok:1',
          'reversing a payout deletes it');

-- personal expenses
SELECT is(tst.val(tst.id('a1'), format($q$INSERT INTO public.personal_expenses (store_id, expense_date, amount, category)
            VALUES (%L, '2025-03-01', 250, 'Supplier Payouts') RETURNING amount::text$q$, tst.id('sA'))),
          '250', 'the owner records a personal expense and reads its row back');
SELECT is(tst.val(tst.id('a1'), 'SELECT user_id::text FROM public.personal_expenses'), tst.id('a1')::text, '... written as the caller');
SELECT is(tst.val(tst.id('sa'), 'SELECT count(*)::text FROM public.personal_expenses'), '0', 'staff of the store do not see it');
SELECT is(tst.val(tst.id('b1'), 'SELECT count(*)::text FROM public.personal_expenses'), '0', 'nor does another shop');
SELECT is(tst.try(tst.id('b1'), 'DELETE FROM public.personal_expenses'), 'ok:0', '... which cannot delete it either');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.personal_expenses (user_id, store_id, amount) VALUES (%L, %L, 1)$q$, tst.id('sa'), tst.id('sA'))),
          '42501', 'nobody writes a row for another user');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.personal_expenses (store_id, amount) VALUES (%L, 1)$q$, tst.id('sB'))),
          '42501', '... nor into a store they are not in');
SELECT is(tst.try(null, 'SELECT * FROM public.personal_expenses'), '42501', 'anon reads nothing');
SELECT is(tst.try(tst.id('sa'), format($q$UPDATE public.suppliers SET updated_at = clock_timestamp() WHERE id = '00000000-0000-4000-8000-0000000cc001'$q$)), 'ok:1', 'a re-upload that changes nothing passes');
SELECT is(tst.try(tst.id('a1'), 'DELETE FROM public.personal_expenses'), 'ok:1', 'the owner deletes their row by its id');

SELECT * FROM finish();
ROLLBACK;
