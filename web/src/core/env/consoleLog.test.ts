import { describe, expect, it } from 'vitest';
import { createConsoleLog, redactSecrets } from './consoleLog';

describe('console dump', () => {
  it.each([
    ['a JWT anywhere', 'session eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.abcDEF123456 ok', 'session [hidden] ok'],
    ['a JSON access token', '{"access_token":"abc.def","user":"ravi"}', '{"access_token":"[hidden]","user":"ravi"}'],
    ['a refresh token and a PIN', 'refresh_token=xyz789&pin=4321', 'refresh_token=[hidden]&pin=[hidden]'],
    ['a hub session token', "{ session_token: 'f00dbabe', staff_name: 'Asha' }", "{ session_token: '[hidden]', staff_name: 'Asha' }"],
    ['a password field', 'password: hunter2', 'password: [hidden]'],
    ['a bearer header', 'Authorization: Bearer abc.def.ghi', 'Authorization: [hidden]'],
    ['upper-case keys', '{"PIN":"9876"}', '{"PIN":"[hidden]"}'],
    ['plain text is kept', '[SyncService] ✅ Upserted 2 to invoices', '[SyncService] ✅ Upserted 2 to invoices'],
  ])('masks %s', (_, input, want) => {
    expect(redactSecrets(input)).toBe(want);
  });

  it('keeps the newest lines only, with objects and errors written out', () => {
    const log = createConsoleLog(2);
    const at = new Date('2026-12-20T00:00:00Z');
    log.keep('log', ['first'], at);
    log.keep('warn', ['second', { pin: '1111' }], at);
    log.keep('error', [new Error('boom')], at);
    expect(log.dump()).toBe('2026-12-20T00:00:00.000Z WARN second {"pin":"[hidden]"}\n2026-12-20T00:00:00.000Z ERROR Error: boom');
  });
});
