import { StrictMode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { I18nextProvider } from 'react-i18next';
import { QueryClientProvider } from '@tanstack/react-query';
import './frame/fonts';
import './index.css';
import { AuthProvider } from './auth';
import { AuthController } from './auth/authController';
import { cloudRecovery, supabase } from './auth/supabaseClient';
import { createLocalDataGuard } from './sync/localDataGuard';
import { localDb } from './sync/localDb';
import { OfflineBanner } from './frame/components/OfflineBanner';
import { ToastHost } from './frame/components/ToastHost';
import { AuthWrapper, type GateScreens } from './frame/app/AuthWrapper';
import { AuthBridge } from './frame/app/AuthBridge';
import { MainApp } from './frame/app/MainApp';
import { FirstScreen } from './frame/FirstScreen';
import { i18n, watchPendingLanguageSync } from './frame/i18n';
import { platform } from './frame/platform';
import { registerOfflineWorker } from './frame/app/offlineWorker';
import { StoreProvider } from './stores/StoreContext';
import './products/frameServices';
import { installLanguageSyncPorts } from './sync/languagePorts';
import { initQueryClient, queryClient } from './sync/queryCache';

declare global {
  interface Window {
    __KESTROVA_ROOT__?: Root;
    __IS_RENDERING__?: boolean;
  }
}

// The page's sign-in state, over this page's database, owner guard and cloud recovery.
const localDataGuard = createLocalDataGuard();
const authController = new AuthController({
  client: () => supabase,
  db: () => localDb,
  localDataGuard: () => localDataGuard,
  recovery: () => cloudRecovery,
});

// The sign-in screens take these places when they land; until then the first screen stands in.
const screens: GateScreens = {
  LoginScreen: FirstScreen,
  ResetPasswordScreen: FirstScreen,
  renderApp: (user, role) => <MainApp initialUser={user} initialRole={role} />,
};

async function keepStorage(): Promise<void> {
  try {
    const granted = await platform().requestPersistentStorage();
    if (granted === null) return;
    // Without it the browser may evict sales that are not uploaded yet.
    if (granted) console.info('[Storage] Persistent storage granted');
    else console.warn('[Storage] Persistent storage not granted; the browser may clear local data under storage pressure');
  } catch (err) {
    console.warn('[Storage] Persistent storage request failed:', err);
  }
}

export async function renderApp(): Promise<void> {
  if (window.__IS_RENDERING__) {
    console.log('renderApp: Already rendering, skipping...');
    return;
  }
  window.__IS_RENDERING__ = true;
  try {
    const container = document.getElementById('root');
    if (!container) return;
    document.documentElement.lang = i18n.language;
    window.__KESTROVA_ROOT__ ??= createRoot(container);
    window.__KESTROVA_ROOT__.render(
      <StrictMode>
        <I18nextProvider i18n={i18n}>
          <QueryClientProvider client={queryClient}>
            <ToastHost />
            <OfflineBanner recovery={cloudRecovery} />
            <AuthProvider controller={authController}>
              <AuthBridge>
                <StoreProvider>
                  <AuthWrapper screens={screens} />
                </StoreProvider>
              </AuthBridge>
            </AuthProvider>
          </QueryClientProvider>
        </I18nextProvider>
      </StrictMode>,
    );
    try {
      sessionStorage.removeItem('kestrova_splash_reload');
    } catch {
      // storage may be blocked; the splash key only guards one reload
    }
    try {
      await initQueryClient();
    } catch (error) {
      console.warn('Query persistence init failed:', error);
    }
  } catch (error) {
    console.error('Error rendering app:', error);
  } finally {
    window.__IS_RENDERING__ = false;
  }
}

installLanguageSyncPorts();
void renderApp();
watchPendingLanguageSync();
void keepStorage();
registerOfflineWorker();
