import { lazy, StrictMode, Suspense, type ComponentProps } from 'react';
import { useTranslation } from 'react-i18next';
import { createRoot, type Root } from 'react-dom/client';
import { I18nextProvider } from 'react-i18next';
import { installConsoleCapture } from './core/env/consoleLog';
import './core/fonts/fonts';
import './index.css';
import { AuthProvider, authLanguagePorts, installAuthStartHooks } from './auth/AuthContext';
import { LoginScreen } from './auth/LoginScreen';
import { ResetPasswordScreen } from './auth/ResetPasswordScreen';
import { cloudRecovery } from './backend/supabaseClient';
import { OfflineBanner } from './core/ui/OfflineBanner';
import { lazyWithRetry } from './core/ui/LazyChunk';
import { ToastHost } from './core/ui/ToastHost';
import { AuthWrapper, type GateScreens } from './frame/app/AuthWrapper';
import { AuthBridge } from './frame/app/AuthBridge';
import { registerOfflineWorker } from './frame/app/offlineWorker';
import { i18n, loadStartLanguage, pageLocale, watchPendingLanguageSync } from './core/i18n';
import { platform } from './core/platform';
import { StoreProvider, useStoreContext } from './stores/StoreContext';
import { setRegistrationTracker } from './auth/registrationEvents';
import { installLanguageSyncPorts } from './sync/languagePorts';

declare global {
  interface Window {
    __KESTROVA_ROOT__?: Root;
    __IS_RENDERING__?: boolean;
  }
}

// the signed-in frame and its screens come with the first signed-in render, not with the sign-in screen
// (the frame services of sync, sharing, products, the LAN hub, support, staff and purchases with it: only the signed-in frame calls them;
// the query cache too: the sign-in screen asks nothing of it)
const MainApp = lazyWithRetry(async () => {
  const [main, sync, shares, queries, queryLibrary] = await Promise.all([
    import('./frame/app/MainApp'), import('./frame/app/syncServices'), import('./sharing/frameServices'), import('./sync/queryCache'), import('@tanstack/react-query'),
    import('./products/frameServices'), import('./hub/frameServices'), import('./support/frameServices'), import('./staff/staffServices'), import('./purchases/frameServices'),
  ]);
  sync.installSyncServices();
  shares.installShareServices();
  queries.initQueryClient().catch((error: unknown) => console.warn('Query persistence init failed:', error));
  const { QueryClientProvider } = queryLibrary;
  function SignedIn(props: ComponentProps<typeof main.MainApp>) {
    return (
      <QueryClientProvider client={queries.queryClient}>
        <main.MainApp {...props} />
      </QueryClientProvider>
    );
  }
  return { default: SignedIn };
});
// a background job: a chunk that fails to load skips it until the next start rather than blanking the app
const PendingPictureUpload = lazy(() =>
  import('./products/PendingPictureUpload').then(
    (m) => ({ default: m.PendingPictureUpload }),
    (error: unknown) => {
      console.warn('[Pictures] The upload job could not be loaded:', error);
      return { default: () => null };
    },
  ),
);
// the picture upload comes once a store is open
function PictureUploadOnceOpen() {
  return useStoreContext().activeStore?.id ? (
    <Suspense fallback={null}>
      <PendingPictureUpload />
    </Suspense>
  ) : null;
}

function OpeningFrame() {
  const { t } = useTranslation();
  return (
    <div className="flex min-h-screen items-center justify-center" role="status" aria-label={t('common.loading')}>
      <div className="h-8 w-8 animate-spin rounded-full border-4 border-gray-200 border-t-blue-600" />
    </div>
  );
}

const screens: GateScreens = {
  LoginScreen,
  ResetPasswordScreen,
  renderApp: (user, role) => (
    <Suspense fallback={<OpeningFrame />}>
      <MainApp initialUser={user} initialRole={role} />
    </Suspense>
  ),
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
    await loadStartLanguage();
    document.documentElement.lang = pageLocale(i18n.language);
    window.__KESTROVA_ROOT__ ??= createRoot(container);
    window.__KESTROVA_ROOT__.render(
      <StrictMode>
        <I18nextProvider i18n={i18n}>
          <ToastHost />
          <OfflineBanner recovery={cloudRecovery} />
          <AuthProvider>
            <AuthBridge>
              <StoreProvider>
                <PictureUploadOnceOpen />
                <AuthWrapper screens={screens} />
              </StoreProvider>
            </AuthBridge>
          </AuthProvider>
        </I18nextProvider>
      </StrictMode>,
    );
    try {
      sessionStorage.removeItem('kestrova_splash_reload');
    } catch {
      // storage may be blocked; the splash key only guards one reload
    }
  } catch (error) {
    console.error('Error rendering app:', error);
  } finally {
    window.__IS_RENDERING__ = false;
  }
}

// every console line from here on is kept (masked) for the support dump
installConsoleCapture();
// sign-ups finish on the sign-in screen, before the signed-in frame and its services load
setRegistrationTracker((event) => import('./support/metaAppEvents').then((m) => m.MetaAppEvents.trackRegistration(event)));
installLanguageSyncPorts(authLanguagePorts);
installAuthStartHooks();
void renderApp();
watchPendingLanguageSync();
void keepStorage();
registerOfflineWorker();
