import { describe, expect, it } from 'vitest';
import { decideScreen, isReloadShortcut, roleClockRuns, type GateInput } from './screenGate';

const base: GateInput = {
  hasUser: true,
  role: 'owner',
  cachedRole: null,
  loading: false,
  isPasswordRecovery: false,
  pendingGoogleSetup: false,
  localDataStatus: 'ready',
  roleTimedOut: false,
};

describe('screen gate', () => {
  it.each<[string, Partial<GateInput>, string]>([
    ['signed in and checked', {}, 'app'],
    ['still loading', { loading: true }, 'loading'],
    ['a sign-in running after the first start', { loading: true, hasUser: false, role: null, startedOnce: true }, 'login'],
    ['the first start, nobody known yet', { loading: true, hasUser: false, role: null }, 'loading'],
    ['a password-reset link', { isPasswordRecovery: true }, 'resetPassword'],
    ['nobody signed in', { hasUser: false, role: null }, 'login'],
    ['role missing but cached as staff', { role: null, cachedRole: 'staff' }, 'app'],
    ['no role anywhere yet', { role: null }, 'loading'],
    ['role timed out', { role: null, cachedRole: 'staff', roleTimedOut: true }, 'sessionError'],
    ['local data being checked', { localDataStatus: 'checking' }, 'loading'],
    ['another shop data, role known', { localDataStatus: 'blocked' }, 'localDataBlocked'],
    ['clearing another shop data', { localDataStatus: 'clearing' }, 'localDataBlocked'],
    ['idle local-data check', { localDataStatus: 'idle' }, 'loading'],
    ['Google setup pending', { pendingGoogleSetup: true }, 'login'],
    ['blocked wins over the Google setup', { pendingGoogleSetup: true, localDataStatus: 'blocked' }, 'localDataBlocked'],
  ])('%s', (_name, change, screen) => {
    expect(decideScreen({ ...base, ...change }).screen).toBe(screen);
  });

  it('hands the main component the cached role when the context has none', () => {
    expect(decideScreen({ ...base, role: null, cachedRole: 'staff' }).role).toBe('staff');
    expect(decideScreen(base).role).toBe('owner');
  });

  it('runs the role clock only for a loaded user without a role', () => {
    expect(roleClockRuns({ hasUser: true, role: null, loading: false })).toBe(true);
    expect(roleClockRuns({ hasUser: true, role: null, loading: true })).toBe(false);
    expect(roleClockRuns({ hasUser: true, role: 'staff', loading: false })).toBe(false);
    expect(roleClockRuns({ hasUser: false, role: null, loading: false })).toBe(false);
  });
});

it.each([
  [{ key: 'F5' }, true],
  [{ key: 'F5', shiftKey: true }, true],
  [{ key: 'r', ctrlKey: true }, true],
  [{ key: 'R', metaKey: true }, true],
  [{ key: 'R', ctrlKey: true, shiftKey: true }, false],
  [{ key: 'r', ctrlKey: true, altKey: true }, false],
  [{ key: 'r' }, false],
])('reload shortcut %o swallowed: %s', (e, swallowed) => {
  expect(isReloadShortcut({ ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...e })).toBe(swallowed);
});
