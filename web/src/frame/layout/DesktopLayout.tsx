// The desktop frame (wider than 1,024 px): the sidebar at the left and the top header.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { APP_VERSION, APP_YEAR, PRODUCT_NAME, WINDOW_TITLE } from '../../core/env/buildSettings';
import { safeLocalStorage } from '../../core/env/browserEnv';
import { Icon } from '../../core/ui/Icon';
import { BrandMark } from '../../stores/BrandMark';
import { useWallpaperMode } from '../../stores/useWallpaperMode';
import { NAV_ITEMS, SIDEBAR_ACTIONS, visibleEntries, type MenuEntry } from '../views/menus';
import { preloadView } from '../views/ViewOutlet';
import { dateLine, desktopTitleKey } from './titles';
import { SetAsideChip } from './SetAsideChip';
import { initialOf, roleLabel, type FrameLayoutProps } from './frameProps';

export const RAIL_MODE_KEY = 'kestrova_sidebar_rail_mode';

function readRailMode(): boolean {
  try {
    return safeLocalStorage()?.getItem(RAIL_MODE_KEY) !== '0';
  } catch {
    return true;
  }
}

function NavButton({ entry, active, collapsed, onPick }: { entry: MenuEntry; active: boolean; collapsed: boolean; onPick: () => void }) {
  const { t } = useTranslation();
  const label = t(entry.labelKey);
  return (
    <li className="group relative">
      <button
        type="button"
        aria-current={active ? 'page' : undefined}
        aria-label={collapsed ? label : undefined}
        onMouseEnter={() => preloadView(entry.view)}
        onClick={onPick}
        className={`flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left text-sm font-medium ${active ? 'bg-indigo-50 text-indigo-700' : 'text-gray-700 hover:bg-gray-100'}`}
      >
        <Icon name={entry.icon} className="text-xl" />
        {collapsed ? null : <span className="truncate">{label}</span>}
      </button>
      {collapsed ? (
        <span role="tooltip" className="pointer-events-none absolute left-full top-1/2 z-50 ml-2 hidden -translate-y-1/2 whitespace-nowrap rounded bg-gray-900 px-2 py-1 text-xs text-white group-hover:block">
          {label}
        </span>
      ) : null}
    </li>
  );
}

export function DesktopLayout(props: FrameLayoutProps) {
  const { t, i18n } = useTranslation();
  const [railMode, setRailMode] = useState(readRailMode);
  const [expanded, setExpanded] = useState(false);
  const [companyMenu, setCompanyMenu] = useState(false);
  const [loggingOut, setLoggingOut] = useState(false);
  const [wallpaper, setWallpaper] = useWallpaperMode();
  const collapsed = railMode && !expanded;

  const pick = (view: MenuEntry['view']) => {
    props.setView(view);
    if (railMode) setExpanded(false);
  };
  const toggleRail = (on: boolean) => {
    try {
      safeLocalStorage()?.setItem(RAIL_MODE_KEY, on ? '1' : '0');
    } catch {
      // the choice lasts for this page only
    }
    setRailMode(on);
    setExpanded(!on);
  };
  const logout = async () => {
    setLoggingOut(true);
    try {
      await props.onLogout();
    } finally {
      setLoggingOut(false);
    }
  };

  const width = collapsed ? '4.5rem' : '16rem';
  const transition = 'width 160ms cubic-bezier(0.32, 0.72, 0, 1), margin-left 160ms cubic-bezier(0.32, 0.72, 0, 1)';
  const name = props.user.name;

  return (
    <div className="min-h-screen bg-gray-50">
      <aside
        aria-label={t('mobile.mainNavigation')}
        className="fixed bottom-0 left-0 top-[var(--offline-banner-space,0px)] z-40 flex flex-col border-r border-gray-200 bg-white"
        style={{ width, transition }}
      >
        <div className={`flex items-center gap-2 px-3 py-4 ${collapsed ? 'flex-col' : ''}`} onClick={() => railMode && collapsed && setExpanded(true)}>
          <BrandMark size="md" />
          {collapsed ? null : (
            <div className="min-w-0 flex-1">
              <div className="truncate font-semibold text-gray-900">{WINDOW_TITLE}</div>
              <div className="truncate text-xs text-gray-500">{t('header.smartBilling')}</div>
            </div>
          )}
          {railMode ? (
            <button
              type="button"
              className="rounded p-1 text-gray-500 hover:bg-gray-100"
              aria-label={expanded ? t('navigation.collapseMenu') : t('navigation.expandMenu')}
              onClick={(e) => {
                e.stopPropagation();
                setExpanded(!expanded);
              }}
            >
              <Icon name={expanded ? 'chevron_left' : 'chevron_right'} />
            </button>
          ) : null}
        </div>
        <div className="flex flex-col gap-2 px-3">
          {visibleEntries(SIDEBAR_ACTIONS, props.subject).map((e) => (
            <button
              key={e.view}
              type="button"
              aria-label={collapsed ? t(e.labelKey) : undefined}
              onMouseEnter={() => preloadView(e.view)}
              onClick={() => pick(e.view)}
              className={`flex items-center justify-center gap-2 rounded-lg px-3 py-2 text-sm font-semibold ${e.view === 'billing' ? 'bg-indigo-600 text-white' : 'bg-orange-100 text-orange-800'}`}
            >
              <Icon name={e.icon} />
              {collapsed ? null : t(e.labelKey)}
            </button>
          ))}
          {props.syncingQueue !== null ? (
            <span className="rounded-full bg-blue-50 px-2 py-1 text-center text-xs text-blue-700">
              {t('mobile.syncing')} ({props.syncingQueue})
            </span>
          ) : null}
        </div>
        <nav className="mt-3 flex-1 overflow-y-auto px-2">
          <ul className="flex flex-col gap-0.5">
            {visibleEntries(NAV_ITEMS, props.subject).map((e) => (
              <NavButton key={e.view} entry={e} active={props.view === e.view} collapsed={collapsed} onPick={() => pick(e.view)} />
            ))}
          </ul>
        </nav>
        {props.online ? null : <div className="mx-3 mb-2 rounded bg-amber-100 px-2 py-1 text-center text-xs font-semibold text-amber-800">{t('frame.offline')}</div>}
        <div className="relative border-t border-gray-200 p-3">
          <div className={`flex items-center gap-2 ${collapsed ? 'flex-col' : ''}`}>
            <button
              type="button"
              aria-label={t('navigation.switchCompany')}
              className="flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-indigo-100 font-semibold text-indigo-700"
              onClick={() => setCompanyMenu(!companyMenu)}
            >
              {initialOf(name)}
            </button>
            {collapsed ? null : (
              <button type="button" className="min-w-0 flex-1 text-left" onClick={() => setCompanyMenu(!companyMenu)}>
                <div className="truncate text-sm font-medium text-gray-900">{name}</div>
                <div className="truncate text-xs text-gray-500">{roleLabel(props.user.role, t)}</div>
              </button>
            )}
            <button
              type="button"
              disabled={loggingOut}
              aria-label={t('navigation.logout')}
              className="rounded-lg px-2 py-1 text-sm font-medium text-red-600 hover:bg-red-50 disabled:opacity-60"
              onClick={() => void logout()}
            >
              {collapsed ? <Icon name="logout" /> : loggingOut ? '...' : t('navigation.logout')}
            </button>
          </div>
          {companyMenu ? (
            <div role="menu" className="absolute bottom-full left-3 z-50 mb-2 w-60 rounded-xl border border-gray-200 bg-white p-2 shadow-xl">
              <div className="px-2 py-1 text-xs font-semibold uppercase text-gray-500">{t('navigation.companies')}</div>
              {props.companies.length === 0 ? <div className="px-2 py-1 text-sm text-gray-500">{t('navigation.noCompanies')}</div> : null}
              {props.companies.map((c) => (
                <button
                  key={String(c.id)}
                  role="menuitem"
                  type="button"
                  className="flex w-full items-center justify-between rounded px-2 py-1.5 text-left text-sm hover:bg-gray-100"
                  onClick={() => {
                    props.switchCompany(String(c.id));
                    setCompanyMenu(false);
                  }}
                >
                  <span className="truncate">{String(c.name || t('frame.company'))}</span>
                  <span className="text-xs text-gray-500">
                    {String(c.id) === props.activeCompanyId ? t('frame.active') : c.isGSTEnabled ? t('frame.gst') : t('frame.nonGst')}
                  </span>
                </button>
              ))}
            </div>
          ) : null}
          {collapsed ? null : (
            <>
              <label className="mt-3 flex items-center justify-between text-xs text-gray-600" title={t('navigation.sidebarAutoHideHint')}>
                <span>{t('navigation.sidebarAutoHide')}</span>
                <input type="checkbox" role="switch" checked={railMode} onChange={(e) => toggleRail(e.target.checked)} />
              </label>
              <div className="mt-2 text-xs text-gray-400">
                {PRODUCT_NAME} {APP_YEAR} <span className="rounded bg-gray-100 px-1">v{APP_VERSION}</span>
              </div>
            </>
          )}
        </div>
      </aside>
      <div style={{ marginLeft: width, transition }}>
        {props.view === 'touchpos' ? null : (
          <header className="sticky top-[var(--offline-banner-space,0px)] z-30 flex items-center gap-3 border-b border-gray-200 bg-white/90 px-6 py-3 backdrop-blur">
            {props.view === 'dashboard' ? null : (
              <button type="button" title={t('frame.back')} aria-label={t('navigation.goBack')} className="rounded-lg p-1.5 text-gray-600 hover:bg-gray-100" onClick={props.onBack}>
                <Icon name="arrow_back" />
              </button>
            )}
            <div className="min-w-0 flex-1">
              <div role="heading" aria-level={1} className="truncate text-lg font-semibold text-gray-900">
                {t(desktopTitleKey(props.view))}
              </div>
              <div className="text-xs text-gray-500">{dateLine(i18n.language)}</div>
            </div>
            <SetAsideChip />
            {props.view === 'dashboard' ? (
              <label className="flex items-center gap-2 text-xs text-gray-600">
                {t('frame.wallpaperMode')}
                <input type="checkbox" role="switch" checked={wallpaper} onChange={(e) => setWallpaper(e.target.checked)} />
              </label>
            ) : null}
            {props.syncingQueue !== null ? (
              <span title={t('frame.syncingTitle')} className="text-xs text-blue-700">
                {t('mobile.syncing')}
              </span>
            ) : null}
            <div className="text-right">
              <div className="text-sm font-medium text-gray-900">{name}</div>
              <div className="text-xs text-gray-500">{roleLabel(props.user.role, t)}</div>
            </div>
            <span aria-hidden="true" className="flex h-9 w-9 items-center justify-center rounded-full bg-indigo-600 font-semibold text-white">
              {initialOf(name)}
            </span>
          </header>
        )}
        <main className="p-4 lg:p-6">{props.children}</main>
      </div>
    </div>
  );
}
