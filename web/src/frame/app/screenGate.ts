// Which screen a visitor sees while the sign-in state and the local-data check settle. Pure: the
// first matching rule wins.

export type GateScreen = 'sessionError' | 'loading' | 'resetPassword' | 'login' | 'localDataBlocked' | 'app';

export interface GateInput {
  hasUser: boolean;
  role: string | null;
  cachedRole: string | null;
  loading: boolean;
  isPasswordRecovery: boolean;
  pendingGoogleSetup: boolean;
  localDataStatus: string | null | undefined;
  /** The role-timeout fired while a user had no role. */
  roleTimedOut: boolean;
  /** Loading has ended once: a later sign-in keeps its form (and its messages) on screen. */
  startedOnce?: boolean;
}

export const ROLE_TIMEOUT_MS = 5000;

/** True while the role-timeout clock should run: a user without a role, loading finished. */
export function roleClockRuns(input: Pick<GateInput, 'hasUser' | 'role' | 'loading'>): boolean {
  return input.hasUser && !input.role && !input.loading;
}

export function decideScreen(input: GateInput): { screen: GateScreen; role: string | null } {
  const role = input.role || input.cachedRole || null;
  if (input.roleTimedOut) return { screen: 'sessionError', role };
  if (input.loading && !(input.startedOnce && !input.hasUser)) return { screen: 'loading', role };
  if (input.isPasswordRecovery) return { screen: 'resetPassword', role };
  if (!input.hasUser) return { screen: 'login', role };
  if (!role) return { screen: 'loading', role };
  if (input.localDataStatus === 'blocked' || input.localDataStatus === 'clearing') return { screen: 'localDataBlocked', role };
  if (input.localDataStatus !== 'ready') return { screen: 'loading', role };
  if (input.pendingGoogleSetup) return { screen: 'login', role };
  return { screen: 'app', role };
}

/** F5 in any combination; Ctrl or Cmd with R, without Shift or Alt. */
export function isReloadShortcut(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>): boolean {
  if (e.key === 'F5') return true;
  return (e.key === 'r' || e.key === 'R') && (e.ctrlKey || e.metaKey) && !e.shiftKey && !e.altKey;
}
