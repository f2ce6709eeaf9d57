// The dashboard's shared day and its calendar, the widget picker and the card frame.
import { useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../../core/utils/dates';
import { allWidgets, DASHBOARD_WIDGETS, readWidgetVisibility, subscribeWidgetVisibility, writeWidgetVisibility, type DashboardWidgetId, type WidgetVisibility } from './dashboardRules';
import { WidgetPickerMenu } from './WidgetPickerMenu';

// One day for every part of the dashboard.
let shownDay = '';
const dayListeners = new Set<() => void>();
export function setDashboardDate(day: string): void {
  if (!day || day === shownDay) return;
  shownDay = day;
  for (const l of dayListeners) l();
}
export function useDashboardDate(): string {
  return useSyncExternalStore((l) => { dayListeners.add(l); return () => dayListeners.delete(l); }, () => shownDay || (shownDay = getTodayIST()), () => getTodayIST());
}

export function useWidgetVisibility(): [WidgetVisibility, (v: WidgetVisibility) => void] {
  const [v, setV] = useState(readWidgetVisibility);
  useEffect(() => subscribeWidgetVisibility(setV), []);
  return [v, writeWidgetVisibility];
}

const locales: Record<string, string> = { en: 'en-IN', hi: 'hi-IN', kn: 'kn-IN' };
const shift = (ymd: string, days: number) => new Date(Date.parse(`${ymd}T00:00:00Z`) + days * 86_400_000).toISOString().slice(0, 10);

export function DashboardDatePicker() {
  const { t, i18n } = useTranslation();
  const day = useDashboardDate();
  const [open, setOpen] = useState(false);
  const [month, setMonth] = useState(day.slice(0, 7));
  const locale = locales[i18n.language.slice(0, 2)] ?? 'en-IN';
  const fmt = (ymd: string, o: Intl.DateTimeFormatOptions) => new Date(`${ymd}T12:00:00Z`).toLocaleDateString(locale, { ...o, timeZone: 'UTC' });
  const first = `${month}-01`;
  const lead = new Date(`${first}T12:00:00Z`).getUTCDay();
  const cells = Array.from({ length: 42 }, (_, k) => shift(first, k - lead));
  const today = getTodayIST();
  const moveMonth = (n: number) => {
    const d = new Date(`${first}T12:00:00Z`);
    d.setUTCMonth(d.getUTCMonth() + n);
    setMonth(d.toISOString().slice(0, 7));
  };
  return (
    <div className="relative">
      <button type="button" aria-haspopup="dialog" aria-expanded={open} aria-label={t('dashboard.board.pickDate')} onClick={() => { setMonth(day.slice(0, 7)); setOpen(!open); }}
        className="rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium">{fmt(day, { weekday: 'short', day: 'numeric', month: 'short' })}</button>
      {open ? (
        <div role="dialog" aria-label={t('dashboard.board.pickDate')} className="absolute right-0 z-20 mt-1 w-72 rounded-xl border border-gray-200 bg-white p-3 shadow-lg">
          <div className="mb-2 flex items-center justify-between">
            <button type="button" aria-label={t('dashboard.board.previous')} className="px-2" onClick={() => moveMonth(-1)}>‹</button>
            <span className="text-sm font-semibold">{fmt(first, { month: 'long', year: 'numeric' })}</span>
            <button type="button" aria-label={t('dashboard.board.next')} className="px-2" onClick={() => moveMonth(1)}>›</button>
          </div>
          <div role="grid" className="grid grid-cols-7 gap-1 text-center text-sm">
            {cells.map((c) => (
              <button key={c} type="button" role="gridcell" aria-label={fmt(c, { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' })} aria-selected={c === day}
                disabled={c > today} onClick={() => { setDashboardDate(c); setOpen(false); }}
                className={`rounded py-1 ${c === day ? 'bg-indigo-600 text-white' : c.slice(0, 7) === month ? 'hover:bg-gray-100' : 'text-gray-400'} disabled:opacity-30`}>{Number(c.slice(8))}</button>
            ))}
          </div>
        </div>
      ) : null}
    </div>
  );
}

export function DashboardCustomizeMenu() {
  const { t } = useTranslation();
  const [v, write] = useWidgetVisibility();
  return (
    <WidgetPickerMenu ids={DASHBOARD_WIDGETS.map(([id]) => id)} nameOf={(id) => t(`dashboard.widgets.${id}`)} value={v} write={write} all={allWidgets}
      texts={{
        customize: t('dashboard.board.customize'), title: t('dashboard.board.widgetsTitle'), hint: t('dashboard.board.widgetsHint'),
        showAll: t('dashboard.board.showAll'), hideAll: t('dashboard.board.hideAll'), reset: t('dashboard.board.reset'),
      }} />
  );
}

export function Widget(props: { id: DashboardWidgetId; value?: string; note?: ReactNode; children?: ReactNode; wide?: boolean; tone?: string }) {
  const { t } = useTranslation();
  return (
    <section aria-label={t(`dashboard.widgets.${props.id}`)} data-widget={props.id}
      className={`rounded-xl border border-gray-200 bg-white p-4 shadow-sm ${props.wide ? 'md:col-span-2' : ''}`}>
      <h2 className="text-xs font-semibold uppercase text-gray-500">{t(`dashboard.widgets.${props.id}`)}</h2>
      {props.value !== undefined ? <p className={`mt-1 text-2xl font-bold ${props.tone ?? 'text-gray-900'}`}>{props.value}</p> : null}
      {props.note ? <div className="mt-1 text-xs text-gray-500">{props.note}</div> : null}
      {props.children}
    </section>
  );
}
