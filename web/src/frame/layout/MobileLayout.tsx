// The phone frame (1,024 px wide or less): header, side drawer, bottom bar and the menu screen.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { BUILD_LABEL, WINDOW_TITLE } from '../../core/env/buildSettings';
import { isAndroidShell } from '../../core/platform';
import { onWindowEvent } from '../../core/events';
import { Icon } from '../../core/ui/Icon';
import { BrandMark } from '../../stores/BrandMark';
import { useWallpaperMode } from '../../stores/useWallpaperMode';
import { BOTTOM_ITEMS, DRAWER_ITEMS, MENU_TILES, visibleEntries } from '../views/menus';
import type { ViewId } from '../../core/views/viewIds';
import { menuFigures } from './menuFigures';
import { SetAsideChip } from './SetAsideChip';
import { localDb } from '../../sync/localDb';
import { readBillsAround } from '../../billing/billLookups';
import { getLocalDate } from '../../core/utils/dates';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { phoneTitle } from './titles';
import { initialOf, roleLabel, type FrameLayoutProps } from './frameProps';

function SideDrawer({ props, onClose }: { props: FrameLayoutProps; onClose: () => void }) {
  const { t } = useTranslation();
  const active = props.companies.find((c) => String(c.id) === props.activeCompanyId);
  const pick = (view: ViewId) => {
    onClose();
    props.setView(view);
  };

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    document.addEventListener('keydown', onKey);
    // keep the page behind in place while the drawer is open
    const y = window.scrollY;
    const body = document.body.style;
    const before = { position: body.position, top: body.top, width: body.width };
    Object.assign(body, { position: 'fixed', top: `-${y}px`, width: '100%' });
    return () => {
      document.removeEventListener('keydown', onKey);
      Object.assign(body, before);
      window.scrollTo(0, y);
    };
  }, [onClose]);

  return (
    <div className="fixed inset-0 z-50">
      <div className="absolute inset-0 bg-black/40 backdrop-blur-sm" onClick={onClose} aria-hidden="true" />
      <aside
        role="dialog"
        aria-label={t('mobile.mainNavigation')}
        className="absolute inset-y-0 left-0 flex w-[18rem] max-w-[85%] flex-col overflow-y-auto bg-white p-4 shadow-2xl transition-transform duration-300"
      >
        <div className="flex items-center gap-3">
          <span className="flex h-10 w-10 items-center justify-center rounded-full bg-indigo-600 font-semibold text-white">{initialOf(props.user.name)}</span>
          <div className="min-w-0 flex-1">
            <div className="truncate font-medium">{props.user.name || t('mobile.guestUser')}</div>
            <div className="text-xs text-gray-500">{roleLabel(props.user.role, t) || t('mobile.staff')}</div>
          </div>
          <button type="button" aria-label={t('mobile.closeMenu')} className="rounded p-1 text-gray-500" onClick={onClose}>
            <Icon name="close" />
          </button>
        </div>
        <button type="button" className="mt-3 rounded-lg border border-red-200 px-3 py-1.5 text-sm font-medium text-red-600" onClick={() => void props.onLogout()}>
          {t('mobile.signOut')}
        </button>
        {props.companies.length ? (
          <label className="mt-3 block text-xs text-gray-600">
            {t('frame.company')}
            <select
              aria-label={t('frame.switchBillingCompany')}
              className="mt-1 w-full rounded-lg border border-gray-300 px-2 py-1.5 text-sm"
              value={props.activeCompanyId}
              onChange={(e) => props.switchCompany(e.target.value)}
            >
              {props.companies.map((c) => (
                <option key={String(c.id)} value={String(c.id)}>
                  {`${String(c.name)} (${c.isGSTEnabled ? 'GST' : 'Non-GST'})`}
                </option>
              ))}
            </select>
            <span className="mt-1 block">{t('frame.activeCompany', { name: active?.name ?? t('frame.defaultCompany') })}</span>
          </label>
        ) : null}
        <nav className="mt-4 grid grid-cols-2 gap-2">
          {visibleEntries(DRAWER_ITEMS, props.subject).map((e) => (
            <button
              key={e.view}
              type="button"
              aria-current={props.view === e.view ? 'page' : undefined}
              className="flex flex-col items-center gap-1 rounded-xl border border-gray-200 p-3 text-xs font-medium text-gray-700"
              onClick={() => pick(e.view)}
            >
              <Icon name={e.icon} className="text-2xl text-indigo-600" />
              {t(e.labelKey)}
            </button>
          ))}
        </nav>
      </aside>
    </div>
  );
}

function useBottomBarCollapse(view: ViewId): [boolean, () => void] {
  const [state, setState] = useState({ view, collapsed: false });
  const offsets = useRef(new WeakMap<EventTarget, number>());
  useEffect(() => {
    const onScroll = (e: Event) => {
      const el = e.target === document ? document.scrollingElement : (e.target as Element | null);
      if (!el) return;
      const top = (el as Element).scrollTop;
      const last = offsets.current.get(el) ?? 0;
      offsets.current.set(el, top);
      if (top - last > 8) setState((s) => ({ ...s, collapsed: true }));
      else if (last - top > 8 || top <= 8) setState((s) => ({ ...s, collapsed: false }));
    };
    document.addEventListener('scroll', onScroll, { capture: true, passive: true });
    return () => document.removeEventListener('scroll', onScroll, { capture: true });
  }, []);
  // any view change shows the bar again
  const collapsed = state.view === view && state.collapsed;
  return [collapsed, () => setState({ view, collapsed: false })];
}

function useKeyboardOpen(): boolean {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    const isField = (el: Element | null) => !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA');
    const onFocusIn = (e: FocusEvent) => isField(e.target as Element) && setOpen(true);
    const onFocusOut = () =>
      setTimeout(() => {
        if (isField(document.activeElement)) return;
        setOpen(false);
        // nudge the page so the layout settles after the keyboard closes
        const y = window.scrollY;
        window.scrollTo(0, y);
        setTimeout(() => {
          window.scrollTo(0, y - 1);
          window.scrollTo(0, y);
        }, 30);
      }, 80);
    const vv = window.visualViewport;
    const onViewport = () => vv && setOpen(window.innerHeight - vv.height > 160);
    document.addEventListener('focusin', onFocusIn);
    document.addEventListener('focusout', onFocusOut);
    vv?.addEventListener('resize', onViewport);
    return () => {
      document.removeEventListener('focusin', onFocusIn);
      document.removeEventListener('focusout', onFocusOut);
      vv?.removeEventListener('resize', onViewport);
    };
  }, []);
  return open;
}

function MobileMenuView({ props }: { props: FrameLayoutProps }) {
  const { t } = useTranslation();
  // the bills around today's date text, not the whole history: the figure counts today's
  const today = getLocalDate();
  const invoices = useLiveQuery(() => readBillsAround(today), [today]) ?? [];
  const users = useLiveQuery(() => localDb.users.toArray(), []) ?? [];
  const figures = menuFigures({
    invoices,
    users,
    storeId: props.storeId,
    companyId: props.activeCompanyId,
    settings: props.storeSettings,
    lastBackup: Number(localStorage.getItem('lastBackupTime') ?? 0) || null,
    now: new Date(),
  });
  const backupDetail =
    figures.backupAgeMinutes === null
      ? t('mobile.backupDetailNone')
      : t('mobile.backupDetailLast', {
          time:
            figures.backupAgeMinutes < 1
              ? t('mobile.backupJustNow')
              : figures.backupAgeMinutes < 60
                ? t('mobile.backupMinutesAgo', { n: figures.backupAgeMinutes })
                : figures.backupAgeMinutes < 24 * 60
                  ? t('mobile.backupHoursAgo', { n: Math.floor(figures.backupAgeMinutes / 60) })
                  : figures.backupDate,
        });
  return (
    <section className="pb-8">
      <h1 className="text-xl font-semibold">{t('mobile.mainMenuTitle')}</h1>
      <p className="mt-1 text-sm text-gray-600">{t('mobile.mainMenuSubtitle')}</p>
      <div className="mt-4 grid grid-cols-3 gap-3">
        {visibleEntries(MENU_TILES, props.subject).map((e) => (
          <button
            key={e.view}
            type="button"
            className="flex flex-col items-center gap-1 rounded-2xl bg-white p-3 text-center text-xs font-medium text-gray-700 shadow-sm"
            onClick={() => props.setView(e.view)}
          >
            <Icon name={e.icon} className="text-2xl text-indigo-600" />
            {t(e.labelKey)}
          </button>
        ))}
      </div>
      <h2 className="mt-6 text-sm font-semibold text-gray-700">{t('mobile.operationalIntegrity')}</h2>
      <dl className="mt-2 grid grid-cols-3 gap-2 text-center text-xs">
        <div className="rounded-xl bg-white p-2">
          <dt className="text-gray-500">{t('mobile.invoicesToday')}</dt>
          <dd className="text-lg font-semibold">{figures.invoicesToday}</dd>
        </div>
        <div className="rounded-xl bg-white p-2">
          <dt className="text-gray-500">{t('mobile.activeStaff')}</dt>
          <dd className="text-lg font-semibold">{String(figures.activeStaff).padStart(2, '0')}</dd>
        </div>
        <div className="rounded-xl bg-white p-2">
          <dt className="text-gray-500">{t('mobile.terminalStatus')}</dt>
          <dd className="text-sm font-semibold">{props.online ? t('mobile.statusOnline') : t('mobile.statusOffline')}</dd>
        </div>
      </dl>
      <p className="mt-2 text-xs text-gray-600">
        {props.online ? t('mobile.integrityBodyOnline', { backupDetail, pct: 100 }) : t('mobile.integrityBodyOffline', { backupDetail })}
      </p>
      <footer className="mt-6 text-center text-xs text-gray-400">
        {WINDOW_TITLE} | {BUILD_LABEL}
      </footer>
    </section>
  );
}

export function MobileLayout(props: FrameLayoutProps) {
  const { t } = useTranslation();
  const [drawer, setDrawer] = useState(false);
  const [barCollapsed, expandBar] = useBottomBarCollapse(props.view);
  const keyboard = useKeyboardOpen();
  const [wallpaper, setWallpaper] = useWallpaperMode();

  // phones are held upright for billing; the lock is released when the frame goes
  useEffect(() => {
    const orientation = screen.orientation as ScreenOrientation & { lock?: (o: string) => Promise<void> };
    orientation?.lock?.('portrait').catch(() => {});
    return () => {
      try {
        orientation?.unlock?.();
      } catch {
        // nothing was locked
      }
    };
  }, []);

  useEffect(() => onWindowEvent('app-close-drawer', () => setDrawer(false)), []);

  const openDrawer = () => {
    props.pushDrawer();
    setDrawer(true);
  };
  const topInset = `max(env(safe-area-inset-top), ${isAndroidShell() ? '32px' : '0px'})`;
  const barHidden = keyboard || drawer;

  return (
    <div className="min-h-screen bg-gradient-to-b from-indigo-50 to-gray-50">
      {drawer ? <SideDrawer props={props} onClose={() => setDrawer(false)} /> : null}
      <header className="sticky top-[var(--offline-banner-space,0px)] z-30 flex items-center gap-2 bg-white/90 px-3 pb-2 backdrop-blur" style={{ paddingTop: `calc(${topInset} + 0.5rem)` }}>
        <button type="button" aria-label={t('navigation.openMenu')} className="rounded-lg p-1.5" onClick={openDrawer}>
          <Icon name="menu" />
        </button>
        <BrandMark size="xs" />
        <div role="heading" aria-level={1} className="flex-1 truncate font-semibold">
          {phoneTitle(props.view, t)}
        </div>
        <SetAsideChip />
        {props.view === 'dashboard' ? (
          <label className="flex items-center gap-1 text-xs text-gray-600">
            <span className="sr-only">{t('frame.wallpaperMode')}</span>
            <input type="checkbox" role="switch" aria-label={t('frame.wallpaperMode')} checked={wallpaper} onChange={(e) => setWallpaper(e.target.checked)} />
          </label>
        ) : null}
      </header>
      <main className="px-3 pb-28 pt-3">{props.view === 'menu' ? <MobileMenuView props={props} /> : props.children}</main>
      {barHidden ? null : barCollapsed ? (
        <button type="button" aria-label={t('navigation.home')} className="fixed bottom-4 left-4 z-40 rounded-full bg-indigo-600 p-3 text-white shadow-lg" onClick={() => { expandBar(); props.setView('dashboard'); }}>
          <Icon name="home" />
        </button>
      ) : (
        <nav aria-label={t('mobile.mainNavigation')} className="fixed inset-x-0 bottom-0 z-40 flex items-end justify-around border-t border-gray-200 bg-white px-2 pb-[env(safe-area-inset-bottom)] pt-1">
          {visibleEntries(BOTTOM_ITEMS, props.subject).map((e) => (
            <button
              key={e.view}
              type="button"
              aria-current={props.view === e.view ? 'page' : undefined}
              onClick={() => props.setView(e.view)}
              className={e.raised ? '-mt-6 flex flex-col items-center text-xs font-semibold text-indigo-700' : `flex flex-col items-center px-2 py-1 text-xs ${props.view === e.view ? 'text-indigo-700' : 'text-gray-600'}`}
            >
              <span className={e.raised ? 'flex h-14 w-14 items-center justify-center rounded-full bg-indigo-600 text-white shadow-lg' : ''}>
                <Icon name={e.icon} className="text-2xl" />
              </span>
              {t(e.labelKey)}
            </button>
          ))}
        </nav>
      )}
    </div>
  );
}
