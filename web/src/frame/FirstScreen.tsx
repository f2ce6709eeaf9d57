// The home screen inside the frame until the dashboard lands: a welcome, a few menu words and the
// language setting.
import { useTranslation } from 'react-i18next';
import { changeLanguage, normalizeLanguage, SUPPORTED_LANGUAGES } from '../core/i18n';
import { Icon } from '../core/ui/Icon';
import { emitToast } from '../core/toast';
import { NAV_ITEMS, SIDEBAR_ACTIONS } from './views/menus';
import { useContext } from 'react';
import { AuthContext } from '../auth/AuthContext';
import { StaffAccountsPanel } from '../auth/StaffAccountsPanel';
import type { FrameViewProps } from '../core/views/viewProps';
import './app/texts';

const SHORTCUTS = [
  ['receipt_long', 'navigation.newInvoice', 'billing'],
  ['inventory_2', 'navigation.stockInventory', 'inventory'],
  ['groups', 'navigation.customers', 'customers'],
  ['menu_book', 'navigation.ledgerBook', 'ledger'],
  ['bar_chart', 'navigation.businessReports', 'reports'],
  ['settings', 'navigation.settings', 'settings'],
] as const;

export function FirstScreen(props: Partial<FrameViewProps>) {
  // only the shortcuts this person may open
  const subject = { role: props.currentUser?.role, permissions: props.perms };
  const signedIn = useContext(AuthContext) !== null;
  const shortcuts = SHORTCUTS.filter(([, , view]) => [...SIDEBAR_ACTIONS, ...NAV_ITEMS].some((e) => e.view === view && e.shows(subject)));
  const { t, i18n } = useTranslation();
  const language = normalizeLanguage(i18n.language);

  const onLanguage = async (code: string) => {
    await changeLanguage(code);
    // The hook's `t` still speaks the old language until the next render.
    emitToast(i18n.t('settings.languageChangedToast'), 'success');
  };

  return (
    <div className="font-sans text-gray-900" data-testid="first-screen">
      {/* inside the layout's <main>: a page has one */}
      <div className="mx-auto grid max-w-4xl gap-6 p-6 md:grid-cols-2">
        <section className="rounded-2xl bg-white p-6 shadow">
          <h1 className="text-xl font-semibold">{t('dashboard.welcome')}</h1>
          {shortcuts.length === 0 ? <p className="mt-4 text-sm text-gray-600">{t('frame.noShortcuts')}</p> : null}
          <ul className="mt-4 grid grid-cols-2 gap-3">
            {shortcuts.map(([icon, key, view]) => (
              <li key={key}>
                <button
                  type="button"
                  className="flex w-full items-center gap-2 rounded-xl border border-gray-200 px-3 py-3 text-left text-sm font-medium hover:bg-gray-50"
                  onClick={() => props.setCurrentView?.(view)}
                >
                  <Icon name={icon} className="text-xl text-indigo-600" />
                  <span>{t(key)}</span>
                </button>
              </li>
            ))}
          </ul>
        </section>
        <section className="rounded-2xl bg-white p-6 shadow">
          <label htmlFor="app-language" className="block text-base font-semibold">
            {t('settings.appLanguage')}
          </label>
          <p className="mt-1 text-sm text-gray-500">{t('settings.appLanguageHint')}</p>
          <select
            id="app-language"
            value={language}
            onChange={(e) => void onLanguage(e.target.value)}
            className="mt-4 w-full rounded-lg border border-gray-300 bg-white px-3 py-2 text-base"
          >
            {SUPPORTED_LANGUAGES.map((l) => (
              <option key={l.code} value={l.code}>
                {l.nativeName}
              </option>
            ))}
          </select>
          <div className="mt-6 flex flex-wrap gap-2 text-sm">
            {(['paid', 'unpaid', 'partial', 'pending'] as const).map((s) => (
              <span key={s} className="rounded-full bg-gray-100 px-3 py-1 font-medium text-gray-700">
                {t(`status.${s}`)}
              </span>
            ))}
          </div>
        </section>
      </div>
      {/* staff logins live here until the settings screen's users tab takes them */}
      <div className="mx-auto max-w-4xl px-6 pb-6">
        {signedIn ? <StaffAccountsPanel /> : null}
      </div>
    </div>
  );
}

export default FirstScreen;
