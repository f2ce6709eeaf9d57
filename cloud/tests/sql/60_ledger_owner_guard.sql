-- Khata money is the owner's: staff of the shop cannot write or delete direct entries or their expense.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.entry(store uuid, description text, amount numeric) RETURNS uuid LANGUAGE sql AS $$
  INSERT INTO public.ledger_entries (store_id, type, amount, date, description) VALUES (store, 'debit', amount, '2025-03-01', description) RETURNING id
$$;

SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description)
            VALUES (%L, 'debit', 500, '{"partyName": "Ravi", "accountType": "business"}')$q$, tst.id('sA'))),
          '42501', 'staff cannot give credit');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description)
            VALUES (%L, 'credit', 200, 'cash')$q$, tst.id('sA'))),
          '42501', '... nor record khata money received, however the entry is described');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description)
            VALUES (%L, 'debit', 500, '{"accountType": "personal"}')$q$, tst.id('sA'))),
          'ok:1', 'the owner gives credit');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description)
            VALUES (%L, 'credit', 90, '{"accountType": "ca_tds_credit"}')$q$, tst.id('sA'))),
          'ok:1', 'the accountant''s rows are not khata money (they are the owner''s compliance records)');

SELECT tst.entry(tst.id('sA'), '{"accountType": "business"}', 300) AS e \gset
SELECT is(tst.try(tst.id('sa'), format('DELETE FROM public.ledger_entries WHERE id = %L', :'e')), '42501', 'staff cannot delete a khata entry');
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.ledger_entries SET amount = 1 WHERE id = %L', :'e')), '42501', '... nor change its amount');
SELECT is(tst.try(tst.id('sa'), format('UPDATE public.ledger_entries SET updated_at = clock_timestamp() WHERE id = %L', :'e')), 'ok:1',
          '... but a re-upload that changes no money passes');
SELECT is(tst.try(tst.id('a1'), format('DELETE FROM public.ledger_entries WHERE id = %L', :'e')), 'ok:1', 'the owner deletes it');

SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.expenses (store_id, category, amount) VALUES (%L, 'Khata Given', 500)$q$, tst.id('sA'))),
          '42501', 'staff cannot write the expense of credit given');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.expenses (store_id, category, amount) VALUES (%L, 'Tea', 40)$q$, tst.id('sA'))),
          'ok:1', '... while other expenses stay open to staff');
INSERT INTO public.expenses (id, store_id, category, amount) VALUES ('00000000-0000-4000-8000-00000000ee01', tst.id('sA'), 'Khata Given', 500);
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.expenses SET category = 'Tea' WHERE id = '00000000-0000-4000-8000-00000000ee01'$q$),
          '42501', 'staff cannot relabel it to slip it out');
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.expenses WHERE id = '00000000-0000-4000-8000-00000000ee01'$q$), 'ok:1',
          'the owner deletes it with its entry');

SELECT * FROM finish();
ROLLBACK;
