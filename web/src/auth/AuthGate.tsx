// Which screen the signed-in state calls for: the reset screen, the sign-in screen, or the app.
import { useState, type ReactNode } from 'react';
import { useAuth } from './AuthContext';
import { LoginScreen } from './LoginScreen';
import { ResetPasswordScreen } from './ResetPasswordScreen';

export function AuthGate({ children }: { children: ReactNode }) {
  const { user, loading, isPasswordRecovery, pendingGoogleSetup } = useAuth();
  // only the first start waits blank; a sign-in in progress keeps its form (and its messages)
  const [started, setStarted] = useState(false);
  if (!loading && !started) setStarted(true);
  if (isPasswordRecovery) return <ResetPasswordScreen />;
  if (!started && !user) return <div className="flex min-h-screen items-center justify-center text-gray-500" aria-busy="true" />;
  if (!user || pendingGoogleSetup) return <LoginScreen />;
  return <>{children}</>;
}
