import { describe, expect, it, vi } from 'vitest';
import { callMigration, importedSummary } from './migrationClient';
import { describeRpcError, migrationErrorText, migrationReceiveErrorText } from './migrationErrors';
import { formatCountdown, normalizePin, normalizeStoreId, readMigrationSession, writeMigrationSession } from './migrationSession';

describe('migration messages', () => {
  it.each([
    [{ failed_attempts: 4 }, 'Incorrect PIN. 1 attempt left'],
    [{ failed_attempts: 2 }, 'Incorrect PIN. 3 attempts left'],
    [{ failed_attempts: 5 }, 'Incorrect PIN. Check with the sender and try again.'],
    [{}, 'Incorrect PIN. Check with the sender and try again.'],
  ])('wrong PIN with %o', (extra, start) => {
    expect(migrationReceiveErrorText({ success: false, error: 'wrong_pin', ...extra })).toMatch(new RegExp(`^${start.replace('.', '\\.')}`));
  });

  it('names other receive failures, without echoing odd keys', () => {
    expect(migrationReceiveErrorText({ error: 'token_already_used' })).toBe('This migration was already completed.');
    expect(migrationReceiveErrorText({ error: 'quota' })).toBe('Migration failed: quota');
    expect(migrationReceiveErrorText({ error: 'relation "x" does not exist' })).toBe('Migration failed.');
    expect(migrationReceiveErrorText({})).toBe('Migration failed.');
  });

  it('sender texts follow the message, then the code', () => {
    expect(migrationErrorText({ message: 'rate_limited by server' })).toMatch(/^PIN generation limit reached/);
    expect(migrationErrorText({ code: 'migration_rpc_timeout', message: 'x' })).toMatch(/timed out/);
    expect(migrationErrorText({ message: 'function gen_salt(unknown) does not exist' })).not.toMatch(/SQL|gen_salt|src\//);
  });

  it('never shows back-end details, hints or SQL', () => {
    const leaky = { code: 'P0001', message: 'duplicate key value violates unique constraint "x"', details: 'Key (id)=(1)', hint: 'run ALTER TABLE' };
    expect(describeRpcError(leaky, 'Migration failed.')).toBe('Migration failed.');
    expect(describeRpcError({ code: 'PGRST202' })).not.toMatch(/NOTIFY|SQL/);
    expect(describeRpcError(null)).toBe('Request failed.');
  });
});

describe('migration input and session', () => {
  it('keeps only digits of a PIN, at most six, and normalises store ids', () => {
    expect(normalizePin(' 12a 34-567 8')).toBe('123456');
    expect(normalizeStoreId(' {ABC-def} ')).toBe('abc-def');
  });

  it('holds the session until it expires', () => {
    const now = Date.parse('2026-01-01T10:00:00Z');
    writeMigrationSession('s1', { pin: '123456', expiresAt: '2026-01-01T10:10:00Z', recipientEmail: 'b@x.in' });
    expect(readMigrationSession('s1', now)?.pin).toBe('123456');
    expect(readMigrationSession('s1', Date.parse('2026-01-01T10:10:01Z'))).toBeNull();
    expect(readMigrationSession('s1', now)).toBeNull();
    expect(formatCountdown(61)).toBe('1:01');
  });

  it('abandons a call at its limit and summarises imported counts', async () => {
    vi.useFakeTimers();
    const hung = { rpc: () => new Promise<never>(() => {}) };
    const p = callMigration(hung, 'migration_send_pin', {}, 1000);
    const seen = expect(p).rejects.toMatchObject({ code: 'migration_rpc_timeout' });
    await vi.advanceTimersByTimeAsync(1001);
    await seen;
    vi.useRealTimers();
    expect(importedSummary({ products: 2, staff_payouts: 1, invoices: 0 })).toBe('Imported: products: 2 · staff payouts: 1');
    expect(importedSummary({})).toBe('Store data imported.');
  });
});
