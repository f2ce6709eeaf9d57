// AuthProvider owns the signed-in user; every screen reads it through useAuth.
import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from 'react';
import { AuthController, type AuthState } from './authController';
import { supabase } from './supabaseClient';
import type { AuthContextValue } from './types';

export const AuthContext = createContext<AuthContextValue | null>(null);

let shared: AuthController | null = null;
/** One controller per page; tests may pass their own to the provider. */
export function getAuthController(): AuthController {
  shared ??= new AuthController({ client: () => supabase });
  return shared;
}

export function AuthProvider({ children, controller }: { children?: ReactNode; controller?: AuthController }) {
  const [ctl] = useState(() => controller ?? getAuthController());
  const state: AuthState = useSyncExternalStore(ctl.subscribe, ctl.getState, ctl.getState);
  useEffect(() => ctl.mount(), [ctl]);
  const value = useMemo<AuthContextValue>(() => ({ ...state, ...ctl.operations }), [state, ctl]);
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within an AuthProvider');
  return value;
}
