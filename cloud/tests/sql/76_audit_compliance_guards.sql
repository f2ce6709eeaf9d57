-- The audit trail only grows; compliance records are the owner's, whoever uploads them.
BEGIN;
\ir fixture.psql
SELECT no_plan();

SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.audit_logs (id, store_id, user_id, action, details)
            VALUES ('00000000-0000-4000-8000-0000000a0001', %L, %L, 'invoice_create', '{"human_summary": "Created invoice #1"}')$q$, tst.id('sA'), tst.id('sa'))),
          'ok:1', 'staff write their own audit record');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.audit_logs (store_id, user_id, action) VALUES (%L, %L, 'invoice_delete')$q$, tst.id('sA'), tst.id('a1'))),
          '42501', '... but not one in the owner''s name');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.audit_logs (store_id, user_id, action) VALUES (%L, %L, 'pos_sale')$q$, tst.id('sA'), tst.id('sa'))),
          'ok:1', 'the owner''s device carries its staff''s records');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.audit_logs SET details = '{"human_summary": "nothing"}' WHERE id = '00000000-0000-4000-8000-0000000a0001'$q$),
          '42501', 'nobody rewrites a record');
SELECT is(tst.try(tst.id('a1'), $q$UPDATE public.audit_logs SET action = 'x' WHERE id = '00000000-0000-4000-8000-0000000a0001'$q$),
          '42501', '... not even the owner');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.audit_logs SET updated_at = clock_timestamp() WHERE id = '00000000-0000-4000-8000-0000000a0001'$q$),
          'ok:1', 'uploading the same record again passes');
SELECT is(tst.try(tst.id('a1'), $q$DELETE FROM public.audit_logs WHERE id = '00000000-0000-4000-8000-0000000a0001'$q$),
          '42501', 'the owner cannot delete a record');
SELECT is((SELECT details ->> 'human_summary' FROM public.audit_logs WHERE id = '00000000-0000-4000-8000-0000000a0001'), 'Created invoice #1', 'the record stands as written');

SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.tds_challans (id, store_id, challan_no, amount) VALUES ('00000000-0000-4000-8000-0000000c0001', %L, '00145', 900)$q$, tst.id('sA'))),
          '42501', 'staff cannot record a TDS challan');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.tds_challans (id, store_id, challan_no, amount) VALUES ('00000000-0000-4000-8000-0000000c0001', %L, '00145', 900)$q$, tst.id('sA'))),
          'ok:1', 'the owner records it');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.tds_challans SET amount = 1 WHERE id = '00000000-0000-4000-8000-0000000c0001'$q$), '42501', 'staff cannot change it');
SELECT is(tst.try(tst.id('sa'), $q$DELETE FROM public.tds_challans WHERE id = '00000000-0000-4000-8000-0000000c0001'$q$), '42501', '... nor delete it');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.tds_challans SET updated_at = clock_timestamp() WHERE id = '00000000-0000-4000-8000-0000000c0001'$q$), 'ok:1',
          '... but uploading it again unchanged passes');
SELECT is(tst.try(tst.id('a1'), $q$UPDATE public.tds_challans SET remarks = 'voided' WHERE id = '00000000-0000-4000-8000-0000000c0001'$q$), 'ok:1', 'the owner voids it');

SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description) VALUES (%L, 'credit', 90, '{"accountType": "ca_tds_deposit"}')$q$, tst.id('sA'))),
          '42501', 'staff cannot write the accountant''s ledger rows');
INSERT INTO public.ledger_entries (id, store_id, type, amount, description)
  VALUES ('00000000-0000-4000-8000-0000000d0001', tst.id('sA'), 'credit', 90, '{"accountType": "ca_gst_review"}');
SELECT is(tst.try(tst.id('sa'), $q$UPDATE public.ledger_entries SET description = '{"accountType": "business"}' WHERE id = '00000000-0000-4000-8000-0000000d0001'$q$),
          '42501', '... nor relabel one to slip it out');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description) VALUES (%L, 'credit', 90, '{"accountType": "ca_tds_deposit"}')$q$, tst.id('sA'))),
          'ok:1', 'the owner writes them');
SELECT is(tst.try(tst.id('sa'), format($q$INSERT INTO public.ledger_entries (store_id, type, amount, description) VALUES (%L, 'credit', 0, 'note')$q$, tst.id('sA'))),
          'ok:1', 'other zero-amount rows stay open to staff');

-- removing the store still clears its records
SELECT is(tst.val(tst.id('a1'), 'SELECT public.delete_my_account_and_store() ->> ''success'''), 'true', 'the owner removes account and store');
SELECT is((SELECT count(*) FROM public.audit_logs WHERE store_id = tst.id('sA')), 0::bigint, '... and its audit records go with it');

SELECT * FROM finish();
ROLLBACK;
