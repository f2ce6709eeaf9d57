import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { I18nextProvider } from 'react-i18next';
import './frame/fonts';
import './index.css';
import { OfflineBanner } from './frame/components/OfflineBanner';
import { ToastHost } from './frame/components/ToastHost';
import { FirstScreen } from './frame/FirstScreen';
import { i18n, watchPendingLanguageSync } from './frame/i18n';
import { platform } from './frame/platform';
import { cloudRecovery } from './auth/supabaseClient';
import { AuthProvider, authLanguagePorts, installAuthStartHooks } from './auth/AuthContext';
import { AuthGate } from './auth/AuthGate';
import { AccountBar, StaffAccountsPanel } from './auth/StaffAccountsPanel';
import { installLanguageSyncPorts } from './sync/languagePorts';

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

function renderApp(): void {
  const container = document.getElementById('root');
  if (!container) return;
  document.documentElement.lang = i18n.language;
  createRoot(container).render(
    <StrictMode>
      <I18nextProvider i18n={i18n}>
        <OfflineBanner recovery={cloudRecovery} />
        <ToastHost />
        <AuthProvider>
          <AuthGate>
            <AccountBar />
            <FirstScreen />
            <div className="bg-gray-100 pb-6">
              <div className="mx-auto max-w-4xl px-6">
                <StaffAccountsPanel />
              </div>
            </div>
          </AuthGate>
        </AuthProvider>
      </I18nextProvider>
    </StrictMode>,
  );
  try {
    sessionStorage.removeItem('kestrova_splash_reload');
  } catch {
    // storage may be blocked; the splash key only guards one reload
  }
}

installLanguageSyncPorts(authLanguagePorts);
installAuthStartHooks();
renderApp();
watchPendingLanguageSync();
void keepStorage();
