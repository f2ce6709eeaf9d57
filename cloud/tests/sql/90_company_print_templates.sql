-- Company print templates: members read them, only the save procedure writes them, a save applies only
-- on the revision it was made from, and a retried request is answered without being applied again.
BEGIN;
\ir fixture.psql
SELECT no_plan();

CREATE FUNCTION tst.save(uid uuid, store uuid, company text, expected bigint, templates jsonb, req text) RETURNS text
LANGUAGE sql AS $$
  SELECT tst.val(uid, format('SELECT public.save_company_print_templates_first_save(%L, %L, %s, %L, %L, 1700000000000, %L)::text',
                             store, company, expected, templates, req, req))
$$;

-- Membership
SELECT alike(tst.save(tst.id('b1'), tst.id('sA'), 'default', 0, '{"sales": {"template": "bold"}}', 'r-b1'),
            'ERR:42501:%', 'an owner of another shop cannot save shop A''s templates');
SELECT alike(tst.save(tst.id('nu'), tst.id('sA'), 'default', 0, '{}', 'r-nu'), 'ERR:42501:%', '... nor a user without a store');
SELECT alike(tst.save(NULL, tst.id('sA'), 'default', 0, '{}', 'r-anon'), 'ERR:%', '... nor anon');

SELECT is(tst.save(tst.id('sa'), tst.id('sA'), 'default', 0, '{"sales": {"template": "bold"}, "printers": []}', 'r1')::jsonb,
          '{"accepted": true, "rev": 1, "templates": {"sales": {"template": "bold"}, "printers": []}}', 'staff of the store saves the first copy');
SELECT is(tst.seen(tst.id('a1'), $$SELECT 1 FROM public.company_print_templates WHERE rev = 1$$), 1::bigint, 'the owner reads it');
SELECT is(tst.seen(tst.id('b1'), 'SELECT 1 FROM public.company_print_templates'), 0::bigint, 'shop B reads no templates');
SELECT is(tst.seen(tst.id('b1'), 'SELECT 1 FROM public.company_print_template_versions'), 0::bigint, '... no versions');
SELECT is(tst.seen(tst.id('b1'), 'SELECT 1 FROM public.company_print_template_changes'), 0::bigint, '... no changes');
SELECT is(tst.try(NULL, 'SELECT 1 FROM public.company_print_templates'), '42501', 'anon reads nothing');

SELECT is(tst.try(tst.id('a1'), format($q$UPDATE public.company_print_templates SET rev = 9 WHERE store_id = %L$q$, tst.id('sA'))),
          '42501', 'even the owner cannot write the table directly');
SELECT is(tst.try(tst.id('a1'), format($q$INSERT INTO public.company_print_template_versions (store_id, company_id, rev) VALUES (%L, 'x', 1)$q$, tst.id('sA'))),
          '42501', '... nor the versions');
SELECT is(tst.try(tst.id('a1'), format($q$DELETE FROM public.company_print_template_changes WHERE store_id = %L$q$, tst.id('sA'))),
          '42501', '... nor delete the change log');

-- Compare-and-set
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 0, '{"sales": {"template": "modern"}}', 'r2')::jsonb,
          '{"accepted": false, "rev": 1, "templates": {"sales": {"template": "bold"}, "printers": []}}',
          'a save from revision 0 after revision 1 is refused with the copy that stands');
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 1, '{"sales": {"template": "modern"}}', 'r3')::jsonb -> 'rev', '2',
          'a save from the stored revision is accepted');
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 2,
                   '{"__delta": 1, "ops": [{"p": ["sales", "byTemplate", "modern", "primaryColor"], "v": "#000000"}, {"p": ["printers"], "d": 1}]}',
                   'r4')::jsonb,
          '{"accepted": true, "rev": 3, "templates": {"sales": {"template": "modern", "byTemplate": {"modern": {"primaryColor": "#000000"}}}}}',
          'a delta on the exact revision creates the missing objects on its path');
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 2, '{"__delta": 1, "ops": [{"p": ["x"], "v": 1}]}', 'r5')::jsonb,
          '{"accepted": false, "rev": 3, "templates": {"__needFull": true}}', 'a delta on an older revision asks for the full copy');
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'c2', 5, '{"__delta": 1, "ops": []}', 'r6')::jsonb -> 'templates',
          '{"__needFull": true}', '... as does a delta for a company never saved');

-- Retries
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 1, '{"sales": {"template": "modern"}}', 'r3')::jsonb -> 'rev', '2',
          'a retried request gets its first answer');
SELECT is((SELECT rev FROM public.company_print_templates WHERE store_id = tst.id('sA') AND company_id = 'default'), 3::bigint,
          '... and is not applied again');
SELECT is((SELECT count(*) FROM public.company_print_template_changes WHERE store_id = tst.id('sA')), 3::bigint, 'one change row per revision');
SELECT is((SELECT ops FROM public.company_print_template_changes WHERE store_id = tst.id('sA') AND rev = 2),
          '[{"d": 1, "p": ["printers"]}, {"p": ["sales"], "v": {"template": "modern"}}]', 'a full save logs the ops that make it');
SELECT is((SELECT rev FROM public.company_print_template_versions WHERE store_id = tst.id('sA') AND company_id = 'default'), 3::bigint,
          'the versions row follows');

-- Bad input writes nothing
SELECT alike(tst.save(tst.id('a1'), tst.id('sA'), 'default', 3, '[1, 2]', 'b1'), 'ERR:22023:Print templates must be a JSON object', 'a list is refused');
SELECT alike(tst.save(tst.id('a1'), tst.id('sA'), 'default', 3, '"x"', 'b2'), 'ERR:22023:%', '... a text too');
SELECT alike(tst.save(tst.id('a1'), tst.id('sA'), '', 3, '{}', 'b3'), 'ERR:22023:A company key is required%', 'an empty company key is refused');
SELECT alike(tst.save(tst.id('a1'), tst.id('sA'), 'default', 3, op::jsonb, 'b4'), 'ERR:22023:Print template changes are malformed%', 'malformed ops: ' || op)
  FROM unnest(ARRAY['{"__delta": 1, "ops": {"p": ["a"]}}', '{"__delta": 1, "ops": [{"p": [], "v": 1}]}',
                    '{"__delta": 1, "ops": [{"p": ["a", 2], "v": 1}]}', '{"__delta": 1, "ops": [{"p": ["a"]}]}',
                    '{"__delta": 1, "ops": [{"p": ["a"], "d": 2}]}', '{"__delta": 1, "ops": [{"p": "a", "v": 1}]}']) op;
SELECT alike(tst.save(tst.id('a1'), tst.id('sA'), 'default', 3, jsonb_build_object('big', repeat('x', 1100000)), 'b5'),
            'ERR:22023:Print templates are larger than 1 MB', 'a copy over 1 MB is refused');
SELECT is((SELECT rev FROM public.company_print_templates WHERE store_id = tst.id('sA') AND company_id = 'default'), 3::bigint,
          'nothing was written by the refused calls');
SELECT is(tst.save(tst.id('a1'), tst.id('sA'), 'default', 3, '{"ok": true}', 'b1')::jsonb -> 'accepted', 'true',
          'a request id that was refused as bad input can be sent again once mended');

-- Realtime channel
SELECT is(tst.val(tst.id('sa'), format($q$SELECT public.kestrova_can_join_channel('realtime:company-print-templates:%s')::text$q$, tst.id('sA'))),
          'true', 'staff of the store joins its templates channel');
SELECT is(tst.val(tst.id('b1'), format($q$SELECT public.kestrova_can_join_channel('company-print-templates:%s')::text$q$, tst.id('sA'))),
          'false', 'another shop''s owner cannot');
SELECT is(tst.val(tst.id('a1'), $q$SELECT public.kestrova_can_join_channel('company-print-templates:not-a-store')::text$q$),
          'false', 'a channel name without a store id is refused');
SELECT is(tst.val(tst.id('a1'), format($q$SELECT public.kestrova_can_join_channel('store-sync:%s')::text$q$, tst.id('sA'))),
          'true', 'the store sync channel still admits members');

SELECT * FROM finish();
ROLLBACK;
