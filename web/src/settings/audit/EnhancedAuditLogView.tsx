// The owner's audit trail: the store's records newest first, with counters, filters, a detail panel,
// the CSV of what the filters keep and the PDF of every record.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SUPPORTED_LANGUAGES } from '../../core/i18n';
import { supabase } from '../../backend/supabaseClient';
import { getDateInIST, getTodayIST } from '../../core/utils/dates';
import type { SessionUser } from '../../core/views/sessionUser';
import { matchesCompanyScope } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { downloadAuditPdf, exportAuditCsv, refreshAuditLogs } from './auditFiles';
import {
  auditCounters, changesOf, detailLevel, details, eventDetails, isIdentifierKey, matchesFilters, NO_FILTERS, PAGE_SIZE, reasonOf, relativeTime, summaryOf, timeOf,
  type AuditFilters, type AuditRow, type CategoryChip, type TimeChip,
} from './auditRules';
import { addAuditTexts } from './texts';
import { DateField } from '../../core/ui/DateField';

addAuditTexts();

const CHIPS: CategoryChip[] = ['all', 'highRisk', 'billing', 'inventory', 'cash', 'staff'];
const TIMES: TimeChip[] = ['all', 'today', 'yesterday', '7d', '30d', 'custom'];
const chip = (on: boolean) => `rounded-full px-3 py-1 text-xs ${on ? 'bg-gray-900 text-white' : 'border border-gray-300 bg-white'}`;

export function EnhancedAuditLogView(props: { currentUser: SessionUser; auditLogs?: AuditRow[]; showToast: (m: string, t?: 'success' | 'error' | 'info' | 'warning') => void }) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = (props.currentUser.storeId as string | null) ?? activeStore?.id ?? null;
  const [syncing, setSyncing] = useState(false);
  const [filters, setFilters] = useState<AuditFilters>(NO_FILTERS);
  const [shown, setShown] = useState(PAGE_SIZE);
  const [open, setOpen] = useState<string | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const end = useRef<HTMLDivElement>(null);

  const stored = useLiveQuery(() => localDb.audit_logs.toArray() as Promise<AuditRow[]>, []);
  const local = useMemo(() => stored ?? [], [stored]);
  const records = useMemo(() => {
    const have = new Set(local.map((r) => r.id));
    const all = [...local, ...(props.auditLogs ?? []).filter((r) => !have.has(r.id))];
    return all.filter((r) => {
      const company = r.companyId ?? r.company_id ?? details(r).companyId;
      return !company || matchesCompanyScope(company, activeCompanyId, activeStore?.settings, activeStore?.id);
    }).sort((a, b) => timeOf(b) - timeOf(a));
  }, [local, props.auditLogs, activeCompanyId, activeStore]);
  const matching = useMemo(() => records.filter((r) => matchesFilters(r, filters, now)), [records, filters, now]);
  const counters = auditCounters(records, getTodayIST(), (ms) => getDateInIST(new Date(ms).toISOString()));

  const sync = async () => {
    if (syncing) return;
    setSyncing(true);
    try {
      await refreshAuditLogs(supabase, storeId, props.currentUser.id, props.currentUser.name);
    } finally {
      setSyncing(false);
    }
  };
  const userId = props.currentUser.id;
  const userName = props.currentUser.name;
  useEffect(() => { void refreshAuditLogs(supabase, storeId, userId, userName); }, [storeId, userId, userName]);
  const setFilter = (change: Partial<AuditFilters>) => { setFilters((f) => ({ ...f, ...change })); setShown(PAGE_SIZE); setNow(Date.now()); };
  useEffect(() => {
    const el = end.current;
    if (!el || typeof IntersectionObserver === 'undefined') return;
    const io = new IntersectionObserver((entries) => { if (entries.some((e) => e.isIntersecting)) setShown((n) => n + PAGE_SIZE); }, { threshold: 0.3 });
    io.observe(el);
    return () => io.disconnect();
  }, [matching.length, shown]);

  const csv = () => void exportAuditCsv(matching).then((file) => props.showToast(t('auditView.saved', { file }), 'success'));
  const pdf = (r: AuditRow) => void downloadAuditPdf(records.length ? records : [r]).catch((e) => {
    console.error('[EnhancedAuditLogView] PDF failed:', e);
    props.showToast(t('auditView.pdfFailed'), 'error');
  });
  const visible = matching.slice(0, shown);
  const active: Array<[string, () => void]> = [];
  if (filters.search) active.push([filters.search, () => setFilter({ search: '' })]);
  if (filters.category !== 'all') active.push([t(`auditView.chips.${filters.category}`), () => setFilter({ category: 'all' })]);
  if (filters.time !== 'all') active.push([filters.time === 'custom' && filters.customDate ? t('auditView.dateChip', { date: filters.customDate }) : t(`auditView.times.${filters.time}`), () => setFilter({ time: 'all', customDate: '' })]);
  if (filters.actor) active.push([filters.actor, () => setFilter({ actor: '' })]);

  return (
    <div className="space-y-4" data-testid="audit-trail">
      <header className="flex flex-wrap items-start justify-between gap-2">
        <div>
          <h2 className="text-xl font-bold">{t('auditView.title')}</h2>
          <p className="text-sm text-gray-500">{t('auditView.liveFeed')} · {t('auditView.tagline')}</p>
          <p className="text-xs text-gray-500">{counters.pending ? t('auditView.queued', { count: counters.pending }) : t('auditView.synced')}</p>
        </div>
        <div className="flex gap-2">
          <button type="button" title={t('auditView.syncTitle')} className={chip(false)} disabled={syncing} onClick={() => void sync()}>{syncing ? t('auditView.syncing') : t('auditView.sync')}</button>
          <button type="button" className={chip(false)} onClick={csv}>{t('auditView.exportCsv')}</button>
        </div>
      </header>
      <div className="grid gap-3 sm:grid-cols-4">
        <div className="rounded-xl border bg-white p-3"><p className="text-xs text-gray-500">{t('auditView.todayActivity')}</p><p className="text-2xl font-bold">{counters.today}</p><p className="text-xs text-gray-500">{t('auditView.eventsLogged')}</p></div>
        <button type="button" className="rounded-xl border bg-white p-3 text-left" onClick={() => setFilter({ category: filters.category === 'highRisk' ? 'all' : 'highRisk' })}>
          <p className="text-xs text-gray-500">{t('auditView.highRisk')}</p><p className="text-2xl font-bold text-red-600" data-testid="audit-high-risk">{counters.highRisk}</p><p className="text-xs text-gray-500">{t('auditView.deletesVoids')}</p></button>
        <button type="button" className="rounded-xl border bg-white p-3 text-left" onClick={() => setFilter({ category: filters.category === 'inventory' ? 'all' : 'inventory' })}>
          <p className="text-xs text-gray-500">{t('auditView.priceStock')}</p><p className="text-2xl font-bold">{counters.priceStock}</p><p className="text-xs text-gray-500">{t('auditView.adjustments')}</p></button>
        <div className="rounded-xl border bg-white p-3"><p className="text-xs text-gray-500">{t('auditView.cloud')}</p>
          <p className="text-2xl font-bold">{counters.pending ? counters.synced : t('auditView.allSynced')}</p>
          <p className="text-xs text-gray-500">{counters.pending ? `${t('auditView.pushed')} · ${t('auditView.pending', { count: counters.pending })}` : t('auditView.synced')}</p></div>
      </div>
      <input type="search" aria-label={t('auditView.search')} placeholder={t('auditView.search')} value={filters.search} onChange={(e) => setFilter({ search: e.target.value })}
        className="w-full rounded-lg border border-gray-300 px-3 py-2 text-sm" />
      <div className="flex flex-wrap gap-2" role="group">
        {CHIPS.map((c) => <button key={c} type="button" aria-pressed={filters.category === c} className={chip(filters.category === c)} onClick={() => setFilter({ category: c })}>{t(`auditView.chips.${c}`)}</button>)}
      </div>
      <div className="flex flex-wrap items-center gap-2 text-xs" role="group" aria-label={t('auditView.time')}>
        <span>{t('auditView.time')}</span>
        {TIMES.map((c) => <button key={c} type="button" aria-pressed={filters.time === c} className={chip(filters.time === c)} onClick={() => setFilter({ time: c })}>
          {c === 'custom' && filters.customDate ? t('auditView.dateChip', { date: filters.customDate }) : t(`auditView.times.${c}`)}</button>)}
        {filters.time === 'custom' ? <DateField label={t('auditView.times.custom')} value={filters.customDate} onChange={(customDate) => setFilter({ customDate })} className="rounded border px-2 py-0.5" /> : null}
      </div>
      {active.length ? (
        <div className="flex flex-wrap items-center gap-2 text-xs">
          <span>{t('auditView.activeFilters')}</span>
          {active.map(([label, clear]) => <button key={label} type="button" className={chip(false)} onClick={clear}>{label} ×</button>)}
          <button type="button" className="underline" onClick={() => setFilter(NO_FILTERS)}>{t('auditView.resetAll')}</button>
        </div>
      ) : null}
      <p className="text-xs text-gray-500">{t('auditView.showing', { n: visible.length, total: matching.length })} · {t('auditView.clickHint')}</p>
      {matching.length === 0 ? (
        <div className="rounded-xl border border-dashed p-8 text-center"><p className="font-semibold">{t('auditView.noneTitle')}</p><p className="text-sm text-gray-500">{t('auditView.noneBody')}</p></div>
      ) : (
        <table className="w-full text-sm" aria-label={t('auditView.title')}>
          <thead className="text-left text-xs uppercase text-gray-500">
            <tr><th className="px-2 py-1">{t('auditView.cols.time')}</th><th className="px-2">{t('auditView.cols.actor')}</th><th className="px-2">{t('auditView.cols.action')}</th>
              <th className="px-2">{t('auditView.cols.summary')}</th><th className="px-2">{t('auditView.cols.inspect')}</th></tr>
          </thead>
          <tbody>
            {visible.map((r) => <AuditRowView key={String(r.id)} r={r} now={now} open={open === r.id} onToggle={() => setOpen(open === r.id ? null : String(r.id))}
              onActor={(a) => setFilter({ actor: a })} onPdf={() => pdf(r)} />)}
          </tbody>
        </table>
      )}
      <div ref={end} className="py-2 text-center text-xs text-gray-500">{shown < matching.length ? t('auditView.loadingMore') : t('auditView.allLoaded', { total: matching.length })}</div>
    </div>
  );
}

const dateLocale = (lang: string) => SUPPORTED_LANGUAGES.find((l) => l.code === lang.slice(0, 2))?.dateLocale ?? 'en-IN';

function AuditRowView(props: { r: AuditRow; now: number; open: boolean; onToggle: () => void; onActor: (a: string) => void; onPdf: () => void }) {
  const { t, i18n } = useTranslation();
  const { r } = props;
  const d = details(r);
  const at = timeOf(r);
  const action = String(r.action ?? '');
  const critical = action.includes('delete') || d.severity === 'critical';
  const warn = /discount|price/.test(action) || d.severity === 'warning';
  const first = changesOf(r)[0];
  const actor = String(d.user_name || 'Staff');
  const clean = (v: unknown) => (typeof v === 'object' && v !== null ? JSON.stringify(v) : String(v ?? '—'));
  return (
    <>
      <tr className="cursor-pointer border-t border-gray-100 align-top" onClick={props.onToggle} data-testid="audit-row">
        <td className="px-2 py-1.5"><div>{relativeTime(at, props.now, (k, o) => t(`auditView.rel.${k}`, o), dateLocale(i18n.language))}</div><div className="text-xs text-gray-500">{new Date(at).toLocaleTimeString('en-IN')}</div>
          <div className="text-xs">{r.synced === 0 ? t('auditView.offlineMark') : t('auditView.syncedMark')}</div></td>
        <td className="px-2"><button type="button" className="text-left" onClick={(e) => { e.stopPropagation(); props.onActor(String(r.userId ?? d.user_name ?? '')); }}>
          <span className="mr-1 inline-flex h-6 w-6 items-center justify-center rounded-full bg-indigo-100 text-xs">{actor[0]}</span>{actor}</button>
          <div className="text-xs text-gray-500">{String(d.user_role || 'staff')}</div></td>
        <td className="px-2"><span className={critical ? 'text-red-700' : warn ? 'text-amber-700' : ''}>{action}</span>{critical ? <span className="ml-1 rounded bg-red-100 px-1 text-xs text-red-700">{t('auditView.critical')}</span> : null}</td>
        <td className="px-2"><div>{summaryOf(r)}</div><div className="text-xs text-gray-500">{String(d.entity_label ?? '')}</div>
          {first ? <div className="text-xs text-gray-500">{first.field}: {clean(first.after)}</div> : null}</td>
        <td className="px-2"><button type="button" className="text-xs text-indigo-600" onClick={(e) => { e.stopPropagation(); props.onToggle(); }}>{props.open ? t('auditView.collapse') : t('auditView.inspect')}</button></td>
      </tr>
      {props.open ? (
        <tr><td colSpan={5} className="bg-gray-50 p-3">
          <section aria-label={summaryOf(r)} className="space-y-2 text-sm">
            <p className="font-semibold">{t(`auditView.levels.${detailLevel(r)}`)}</p>
            <p>{summaryOf(r)}</p>
            {reasonOf(r) ? <p><span className="text-xs font-semibold">{t('auditView.reason')}</span> “{reasonOf(r)}”</p> : null}
            <p>{t('auditView.performedBy')} {String(d.user_name || 'Staff / System')} ({String(d.user_role || 'staff')}) · {new Date(at).toLocaleString('en-IN', { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit', hour12: true })}</p>
            <p>{t('auditView.platform', { device: String(d.device || (window.innerWidth < 768 ? 'Mobile PWA' : 'Desktop Web')) })}</p>
            <p>{r.synced === 0 ? `${t('auditView.queuedLong')} · ${t('auditView.willPush')}` : `${t('auditView.syncedMark')} · ${t('auditView.verified')}`}</p>
            {changesOf(r).filter((c) => c.field !== 'reason' && !isIdentifierKey(c.field)).length ? (
              <div><p className="text-xs font-semibold">{t('auditView.changes')}</p>
                <ul>{changesOf(r).filter((c) => c.field !== 'reason' && !isIdentifierKey(c.field)).map((c) => <li key={c.field}>{c.field.replace(/_/g, ' ')}: {clean(c.before)} → {clean(c.after)}</li>)}</ul></div>
            ) : null}
            <p>{t('auditView.entity')} {String(d.entity_label || r.entity || 'General Record')}</p>
            <div><p className="text-xs font-semibold">{t('auditView.eventDetails')}</p>
              <dl className="grid grid-cols-2 gap-1 text-xs" data-testid="audit-event-details">{Object.entries(eventDetails(r)).map(([k, v]) => <div key={k}><dt className="text-gray-500">{k.replace(/_/g, ' ')}</dt><dd>{clean(v)}</dd></div>)}</dl></div>
            <div className="flex gap-2">
              <button type="button" title={t('auditView.pdfTitle')} className={chip(false)} onClick={props.onPdf}>{t('auditView.pdf')}</button>
              <button type="button" className={chip(false)} onClick={props.onToggle}>{t('auditView.collapseButton')}</button>
            </div>
          </section>
        </td></tr>
      ) : null}
    </>
  );
}
