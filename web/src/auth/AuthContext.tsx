// AuthProvider owns the signed-in user; every screen reads it through useAuth.
import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from 'react';
import { safeLocalStorage, safeSessionStorage } from '../core/env/browserEnv';
import { localDb } from '../sync/localDb';
import { createLocalDataGuard, uploadBeforeSignOut } from '../sync/localDataGuard';
import { networkMonitor } from '../backend/networkMonitor';
import { clearSignedInSession } from './sessionKeys';
import { wireCloudRecoveryTriggers } from '../backend/cloudRecovery';
import { countUnsyncedRows } from '../sync/unsynced';
import { AuthController, type AuthState } from './authController';
import { completeGoogleSetup, listenForDeepLinks, signInWithGoogle } from './google';
import { clearOfflineImages } from '../sync/media/offlineImages';
import { OwnerReauth } from './ownerReauth';
import { OwnerReauthDialog } from './OwnerReauthDialog';
import { loginStaff } from './staffLogin';
import { createStaffAccountV2, deleteStaffAccount, fetchAllStaff, updateStaffAccount } from './staffAccounts';
import { cloudRecovery, sessionTools, supabase } from '../backend/supabaseClient';
import { setFirstSyncRunner, storeSharingSettingsFromProfile } from './profileSideEffects';
import type { AuthContextValue } from './types';
import { buildSettingValue } from './settings';

export const AuthContext = createContext<AuthContextValue | null>(null);

/** Clears the session's keys; the device's identity, language, tombstones, sync cursors and queued shares stay. */
function clearSignedInKeys(): void {
  clearSignedInSession(safeLocalStorage(), safeSessionStorage());
}

const reauths = new WeakMap<AuthController, OwnerReauth>();
export const ownerReauthOf = (ctl: AuthController): OwnerReauth => {
  let r = reauths.get(ctl);
  if (!r) {
    r = new OwnerReauth(ctl);
    reauths.set(ctl, r);
  }
  return r;
};

/** The page's controller over the real back end, database and sync. */
export function createPageAuthController(): AuthController {
  // eslint-disable-next-line prefer-const -- the guard's callback reads it once the controller exists
  let ctl: AuthController;
  const guard = createLocalDataGuard({
    refreshSharingSettings: async () => {
      const u = ctl?.getState().user;
      if (!u) return;
      const p = await ctl.readProfile(u.id, 5_000).catch(() => null);
      storeSharingSettingsFromProfile(safeLocalStorage(), p);
    },
  });
  ctl = new AuthController({
    client: () => supabase,
    sessions: () => sessionTools,
    recovery: () => cloudRecovery,
    db: () => localDb,
    localDataGuard: () => guard,
    clearSession: clearSignedInKeys,
    uploadBeforeSignOut: async () =>
      uploadBeforeSignOut({
        countUnsynced: () => countUnsyncedRows(localDb),
        online: () => networkMonitor.getBestConnection().canSync,
        isSyncing: () => false,
        runBackgroundSync: async () => {
          window.dispatchEvent(new CustomEvent('sync-trigger'));
        },
      }),
    extensions: (c) => ({
      loginStaff: (phone, pin) => loginStaff(c, phone, pin),
      signInWithGoogle: () => signInWithGoogle(c),
      completeGoogleSetup: () => completeGoogleSetup(c),
      createStaffAccountV2: (...a) => createStaffAccountV2(c, ...a),
      updateStaffAccount: (...a) => updateStaffAccount(c, ...a),
      deleteStaffAccount: (id) => deleteStaffAccount(c, id),
      fetchAllStaff: (store) => fetchAllStaff(c, store),
      requireOwnerReauth: (reason) => ownerReauthOf(c).require(reason),
    }),
  });
  // pictures kept for offline use belong to the signed-in shop
  ctl.onSignOut.push(() => void clearOfflineImages().catch((err) => console.warn('[Auth] clearing offline pictures failed:', err)));
  return ctl;
}

let shared: AuthController | null = null;
/** One controller per page; tests may pass their own to the provider. */
export function getAuthController(): AuthController {
  if (!shared) {
    shared = createPageAuthController();
    // the browser tests' build drives the real operations from the test (never in a shop's build)
    if (buildSettingValue('VITE_KESTROVA_E2E', '') === '1' && typeof window !== 'undefined') {
      (window as Window & { __kestrovaAuth?: AuthController }).__kestrovaAuth = shared;
    }
  }
  return shared;
}

/** "Clear & Login Again": signs out, clears the session's keys and caches, and starts afresh. */
export async function clearAndLoginAgain(): Promise<void> {
  await getAuthController().logout();
  clearSignedInSession(safeLocalStorage(), safeSessionStorage());
  window.location.reload();
}

/** Page-wide listeners the session layer needs from the start (going online, coming to the front). */
export function installAuthStartHooks(win: Window = window): () => void {
  // the first sync after a sign-in is the sync service's full sync of the store
  // (loaded then: the sign-in screen does not carry the sync engine)
  setFirstSyncRunner(async (storeId) => (await import('../sync/syncEngine')).SyncService.syncData(storeId));
  const stopNetwork = networkMonitor.attach(win);
  const conn = (navigator as Navigator & { connection?: Parameters<typeof wireCloudRecoveryTriggers>[3] }).connection;
  const stopRecovery = wireCloudRecoveryTriggers(cloudRecovery, win, win.document, conn);
  return () => {
    stopNetwork();
    stopRecovery();
  };
}

export function AuthProvider({ children, controller }: { children?: ReactNode; controller?: AuthController }) {
  const [ctl] = useState(() => controller ?? getAuthController());
  const state: AuthState = useSyncExternalStore(ctl.subscribe, ctl.getState, ctl.getState);
  useEffect(() => ctl.mount(), [ctl]);
  useEffect(() => listenForDeepLinks(ctl), [ctl]);
  const value = useMemo<AuthContextValue>(() => ({ ...state, ...ctl.operations }), [state, ctl]);
  return (
    <AuthContext.Provider value={value}>
      {children}
      <OwnerReauthDialog reauth={ownerReauthOf(ctl)} />
    </AuthContext.Provider>
  );
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within an AuthProvider');
  return value;
}

/** The sign-in side of the language switch: whose profile to write and read. */
export const authLanguagePorts = {
  getCurrentUserId: async () => {
    const u = getAuthController().getState().user;
    return u && !u.isLocal ? u.id : null;
  },
  updateProfileLanguage: async (userId: string, code: string) => {
    const { error } = await supabase.from('profiles').update({ app_language: code }).eq('id', userId);
    if (error) throw error;
  },
  readProfileLanguage: async (userId: string) => {
    const { data, error } = await supabase.from('profiles').select('app_language').eq('id', userId).maybeSingle();
    if (error) throw error;
    return (data?.app_language as string | null) ?? null;
  },
};
