-- The support tables: out of reach of the API roles, one vote per owner and entry, files bounded,
-- and no message without text or a file.
BEGIN;
\ir fixture.psql
SELECT no_plan();

SELECT is(tst.try(tst.id('a1'), 'SELECT * FROM kestrova_support.tickets'), '42501', 'a signed-in owner cannot read the tickets directly');
SELECT is(tst.try(NULL, 'SELECT * FROM kestrova_support.faqs'), '42501', '... nor can anon read the FAQ table');
SELECT is(tst.try(tst.id('a1'), 'SELECT * FROM kestrova_support.media'), '42501', '... nor the files');

INSERT INTO kestrova_support.tickets (id, owner_id, subject) VALUES (9001, tst.id('a1'), 'Printer');
SELECT throws_ok($$INSERT INTO kestrova_support.tickets (owner_id, subject) VALUES ('00000000-0000-4000-8000-0000000000a1', '  ')$$,
                 '23514', NULL, 'a blank subject is refused');
SELECT throws_ok($$INSERT INTO kestrova_support.tickets (owner_id, subject, category) VALUES ('00000000-0000-4000-8000-0000000000a1', 'x', 'sales')$$,
                 '23514', NULL, 'an unknown category is refused');
SELECT throws_ok($$INSERT INTO kestrova_support.messages (ticket_id, sender_type, message) VALUES (9001, 'owner', '')$$,
                 '23514', NULL, 'a message with neither text nor file is refused');
SELECT throws_ok($$INSERT INTO kestrova_support.media (ticket_id, kind, mime_type, bytes) VALUES (9001, 'image', 'image/png', repeat('x', 10485761)::bytea)$$,
                 '23514', NULL, 'a file over 10 MB is refused');
INSERT INTO kestrova_support.faq_votes (faq_id, owner_id, vote) VALUES (1, tst.id('a1'), 'helpful');
SELECT throws_ok($$INSERT INTO kestrova_support.faq_votes (faq_id, owner_id, vote) VALUES (1, '00000000-0000-4000-8000-0000000000a1', 'not')$$,
                 '23505', NULL, 'one vote per owner and entry');
SELECT throws_ok($$INSERT INTO kestrova_support.tutorials (title, url) VALUES ('x', 'javascript:alert(1)')$$,
                 '23514', NULL, 'a tutorial address is http or https');
SELECT ok((SELECT count(*) >= 3 FROM kestrova_support.faqs WHERE question_hi <> '' AND answer_kn <> ''), 'the FAQ ships translated entries');

SELECT * FROM finish();
ROLLBACK;
