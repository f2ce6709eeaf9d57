// The screen gate: which screen a visitor sees while sign-in and the local-data check settle.
import { useEffect, useState, type ComponentType, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { safeLocalStorage, safeSessionStorage } from '../../core/env/browserEnv';
import { LocalDataBlockedScreen } from '../components/LocalDataBlockedScreen';
import { clearSignedInSession } from '../../auth/sessionKeys';
import { decideScreen, roleClockRuns, ROLE_TIMEOUT_MS } from './screenGate';
import { useFrameAuth, type FrameAuthUser } from '../../auth/frameAuth';
import './texts';
import { ErrorBoundary } from './ErrorBoundary';

export interface GateScreens {
  LoginScreen: ComponentType;
  ResetPasswordScreen: ComponentType;
  /** The signed-in application. */
  renderApp: (user: FrameAuthUser, role: string) => ReactNode;
}

function readCachedRole(): string | null {
  try {
    return safeLocalStorage()?.getItem('cached_role') ?? null;
  } catch {
    return null;
  }
}

export function Spinner() {
  const { t } = useTranslation();
  return (
    <div className="flex min-h-screen items-center justify-center bg-gray-100" role="status" aria-label={t('frame.loading')}>
      <div className="h-10 w-10 animate-spin rounded-full border-4 border-gray-200 border-t-blue-600" />
    </div>
  );
}

function SessionErrorScreen({ onClear }: { onClear: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="flex min-h-screen items-center justify-center bg-gray-100 p-4">
      <div className="w-full max-w-md rounded-2xl bg-white p-6 text-center shadow-xl" role="alert">
        <h1 className="text-xl font-semibold text-gray-900">{t('frame.sessionErrorTitle')}</h1>
        <p className="mt-2 text-sm text-gray-600">
          {t('frame.sessionErrorBody')}
        </p>
        <button type="button" className="mt-5 rounded-lg bg-blue-600 px-4 py-2 text-sm font-semibold text-white" onClick={onClear}>
          {t('frame.sessionErrorClear')}
        </button>
      </div>
    </div>
  );
}

export function AuthWrapper({ screens }: { screens: GateScreens }) {
  const auth = useFrameAuth();
  const [roleTimedOut, setRoleTimedOut] = useState(false);
  const [startedOnce, setStartedOnce] = useState(false);
  if (!auth.loading && !startedOnce) setStartedOnce(true);
  const clockRuns = roleClockRuns({ hasUser: Boolean(auth.user), role: auth.role, loading: auth.loading });

  useEffect(() => {
    if (!clockRuns) return;
    const timer = setTimeout(() => {
      console.warn('AuthWrapper: Role timeout reached. Forcing logout to clear corrupt state.');
      setRoleTimedOut(true);
    }, ROLE_TIMEOUT_MS);
    return () => clearTimeout(timer);
  }, [clockRuns]);

  const { screen, role } = decideScreen({
    hasUser: Boolean(auth.user),
    role: auth.role,
    cachedRole: readCachedRole(),
    loading: auth.loading,
    isPasswordRecovery: auth.isPasswordRecovery,
    pendingGoogleSetup: auth.pendingGoogleSetup,
    localDataStatus: auth.localDataCheck?.status,
    roleTimedOut,
    startedOnce,
  });

  const clearAndLogin = async () => {
    // Only the session goes: the device id, tombstones, sync cursors and queued work stay.
    clearSignedInSession(safeLocalStorage(), safeSessionStorage());
    try {
      await auth.logout();
    } finally {
      window.location.reload();
    }
  };

  switch (screen) {
    case 'sessionError':
      return <SessionErrorScreen onClear={() => void clearAndLogin()} />;
    case 'loading':
      if (auth.user && !role) console.info('AuthWrapper: User present but role not loaded yet, showing loading...');
      return <Spinner />;
    case 'resetPassword':
      return <screens.ResetPasswordScreen />;
    case 'login':
      return <screens.LoginScreen />;
    case 'localDataBlocked':
      return (
        <LocalDataBlockedScreen
          previousShopName={auth.localDataCheck.previousShopName}
          unsyncedTotal={auth.localDataCheck.unsyncedTotal}
          busy={auth.localDataCheck.status === 'clearing'}
          onLogout={() => void auth.logout()}
          onDiscard={() => void auth.discardPreviousShopData()}
        />
      );
    default:
      return <ErrorBoundary>{screens.renderApp(auth.user as FrameAuthUser, role as string)}</ErrorBoundary>;
  }
}
