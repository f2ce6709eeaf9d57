import { describe, expect, it, vi } from 'vitest';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
const { UNLOCK_MS, isPassport, isUnlocked, rememberUnlock, stateAfterStatus } = await import('./personalLock');

function memoryStorage(): Storage {
  const m = new Map<string, string>();
  return { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v), removeItem: (k) => void m.delete(k), clear: () => m.clear(), key: () => null, get length() { return m.size; } };
}

describe('the expense passport on the device', () => {
  it.each([['123', false], ['1234', true], ['12345678', true], ['123456789', false], ['12a4', false]])('%s is a passport: %s', (pin, ok) => {
    expect(isPassport(pin)).toBe(ok);
  });

  it('remembers an unlock for 4 hours and forgets an older or unreadable one', () => {
    const s = memoryStorage();
    rememberUnlock('u', s, 1_000);
    expect(isUnlocked('u', s, 1_000 + UNLOCK_MS - 1)).toBe(true);
    expect(isUnlocked('u', s, 1_000 + UNLOCK_MS)).toBe(false);
    expect(s.getItem('personal_expense_unlock_u')).toBeNull();
    s.setItem('personal_expense_unlock_u', '{oops');
    expect(isUnlocked('u', s)).toBe(false);
    expect(isUnlocked('u', null)).toBe(false);
  });

  it.each([
    [{ hasLock: true }, true, 'ready'], [{ hasLock: true }, false, 'unlock'],
    [{ passportSkipped: true }, false, 'ready'], [{ passportSkipped: true, lockResetAt: '2025-01-01' }, false, 'choose'],
    [{}, false, 'choose'], [{ error: 'migration_required' }, true, 'error'],
  ])('status %o with unlock %s opens %s', (status, unlocked, want) => {
    expect(stateAfterStatus({ hasLock: false, lockResetAt: null, passportSkipped: false, error: null, ...status }, unlocked)).toBe(want);
  });
});
