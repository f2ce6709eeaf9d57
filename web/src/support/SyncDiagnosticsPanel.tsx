// The device's sync state for support and the owner: online, the upload queue, realtime, local
// record counts, the LAN link and a running log, with manual syncs limited to three a day. Closed it
// is a round button that syncs and opens it. It shows counts and states only: no token, PIN or
// password of the device is ever read here.
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { frameService } from '../core/views/frameServices';
import { useOnlineStatus } from '../core/ui/useMedia';
import { localDb } from '../sync/localDb';
import { SyncQueue } from '../sync/syncQueue';
import { DAILY_SYNC_LIMIT, LAST_PINCH_KEY, LOG_LINES, plannedSync, syncsUsed, spendOneSync, type DeviceState } from './diagnostics';
import { LanDiagnostics } from './LanDiagnostics';
import './diagnosticsTexts';

const TABLES = ['products', 'invoices', 'customers', 'stores', 'params'] as const;
interface Countable { count?(): Promise<number> }

export function SyncDiagnosticsPanel() {
  const { t } = useTranslation();
  const online = useOnlineStatus();
  const storage = safeLocalStorage();
  const [counts, setCounts] = useState<Record<string, number>>({});
  const [queueSize, setQueueSize] = useState(0);
  const [realtime, setRealtime] = useState('CONNECTING');
  const [log, setLog] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [open, setOpen] = useState(false);
  const [used, setUsed] = useState(() => syncsUsed(storage, new Date()));
  const say = useCallback((line: string) => setLog((l) => [`${new Date().toLocaleTimeString('en-IN')} ${line}`, ...l].slice(0, LOG_LINES)), []);

  const refresh = useCallback(async () => {
    const next: Record<string, number> = {};
    for (const name of TABLES) {
      const table = (localDb as unknown as Record<string, Countable | undefined>)[name];
      next[name] = (await table?.count?.().catch(() => 0)) ?? 0;
    }
    setCounts(next);
    setQueueSize(await SyncQueue.getQueueCount().catch(() => 0));
    setUsed(syncsUsed(storage, new Date()));
  }, [storage]);
  useEffect(() => {
    const first = setTimeout(() => void refresh(), 0);
    const onStatus = (e: Event) => {
      const d = (e as CustomEvent<{ status?: string; error?: unknown }>).detail ?? {};
      if (d.status) setRealtime(d.status);
      if (d.error) say(t('syncDiag.error', { message: String(d.error) }));
    };
    const onChange = (e: Event) => {
      const d = (e as CustomEvent<{ table?: string; eventType?: string }>).detail ?? {};
      say(t('syncDiag.received', { table: d.table ?? '?', type: d.eventType ?? '?' }));
      void refresh();
    };
    window.addEventListener('realtime-status', onStatus);
    window.addEventListener('remote-change', onChange);
    return () => {
      clearTimeout(first);
      window.removeEventListener('realtime-status', onStatus);
      window.removeEventListener('remote-change', onChange);
    };
  }, [refresh, say, t]);

  const device = (): DeviceState => ({
    realtime, queueSize, now: Date.now(), lastPinchAt: Number(storage?.getItem(LAST_PINCH_KEY)) || 0,
    counts: { products: counts.products ?? 0, invoices: counts.invoices ?? 0, customers: counts.customers ?? 0 },
  });
  const storeId = () => storage?.getItem('activeStoreId') ?? null;
  const sync = frameService('sync');

  const syncNow = async () => {
    const store = storeId();
    const plan = plannedSync(device(), syncsUsed(storage, new Date()), isBrowserOnline(), store);
    if (plan === 'no-store') return say(t('syncDiag.noStore'));
    if (plan === 'offline') return say(t('syncDiag.offlineLog'));
    if (plan === 'limit') return say(t('syncDiag.limit', { n: used, limit: DAILY_SYNC_LIMIT }));
    if (plan === 'up-to-date') return say(t('syncDiag.upToDate'));
    setBusy(true);
    try {
      say(plan === 'full' ? t('syncDiag.hydrating') : t('syncDiag.quick'));
      await sync?.runSyncCycle(store!, { background: false });
      await sync?.pullChanges(plan === 'full');
      const n = spendOneSync(storage, new Date());
      setUsed(n);
      say(t('syncDiag.done', { n, limit: DAILY_SYNC_LIMIT }));
    } catch (e) {
      say(t('syncDiag.quickFailed', { message: (e as Error)?.message ?? String(e) }));
    } finally {
      setBusy(false);
      void refresh();
    }
  };

  const force = async () => {
    const store = storeId();
    const n0 = syncsUsed(storage, new Date());
    if (n0 >= DAILY_SYNC_LIMIT) return say(t('syncDiag.forceLimit', { n: n0, limit: DAILY_SYNC_LIMIT }));
    if (!store) return say(t('syncDiag.noStore'));
    if (plannedSync(device(), n0, true, store) === 'up-to-date' && !window.confirm(t('syncDiag.askToken', { left: DAILY_SYNC_LIMIT - n0, limit: DAILY_SYNC_LIMIT })))
      return say(t('syncDiag.cancelled'));
    setBusy(true);
    say(t('syncDiag.starting'));
    try {
      if (!sync?.forceResyncAll) throw new Error('sync service not started');
      const result = await sync.forceResyncAll(store);
      if (result.status === 'queued_offline') return say(t('syncDiag.queued'));
      if (!result.success) throw new Error(result.error || 'sync failed');
      say(t('syncDiag.pushed'));
      say(t('syncDiag.pushedCounts', { inv: result.results?.invoices ?? 0, prod: result.results?.products ?? 0 }));
      if (result.results?.invoiceFailed) say(t('syncDiag.invoiceFailed', { n: result.results.invoiceFailed }));
      say(t('syncDiag.smartPull'));
      await sync.pullChanges(false);
      const n = spendOneSync(storage, new Date());
      setUsed(n);
      say(t('syncDiag.smartDone', { n, limit: DAILY_SYNC_LIMIT }));
    } catch (e) {
      say(t('syncDiag.pushFailed', { message: (e as Error)?.message ?? String(e) }));
    } finally {
      setBusy(false);
      void refresh();
    }
  };

  const limitReached = used >= DAILY_SYNC_LIMIT;
  const button = 'rounded border px-3 py-1 text-sm disabled:opacity-50';
  const tapRound = () => {
    setOpen(true);
    void syncNow();
  };
  if (!open) {
    return (
      <button type="button" aria-label={t('syncDiag.syncNow')} title={t('syncDiag.syncNow')} disabled={busy} onClick={tapRound}
        className="flex h-12 w-12 items-center justify-center rounded-full bg-blue-600 text-xl text-white shadow-lg disabled:opacity-50">
        <span aria-hidden>⟳</span>
      </button>
    );
  }
  return (
    <section aria-label={t('syncDiag.title')} className="space-y-2 rounded-lg border bg-white p-3 text-sm shadow-lg">
      <div className="flex items-center justify-between">
        <h3 className="font-semibold">{t('syncDiag.title')}</h3>
        <button type="button" className="rounded px-2 text-lg" aria-label={t('syncDiag.close')} onClick={() => setOpen(false)}>×</button>
      </div>
      <p>
        <span className={online ? 'text-emerald-700' : 'text-red-700'}>{online ? t('syncDiag.online') : t('syncDiag.offline')}</span>
        {' · '}{realtime}{' · '}{t('syncDiag.queue', { n: queueSize })}
      </p>
      <dl aria-label={t('syncDiag.records')} className="grid grid-cols-5 gap-1 text-center">
        {TABLES.map((name) => <div key={name} className="rounded bg-gray-50 p-1"><dt className="text-xs text-gray-500">{name}</dt><dd>{counts[name] ?? 0}</dd></div>)}
      </dl>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={button} onClick={() => void refresh()}>{t('syncDiag.refresh')}</button>
        <button type="button" className={button} disabled={busy} onClick={() => void syncNow()}>{t('syncDiag.syncNow')}</button>
        <button type="button" className={button} disabled={busy || limitReached} onClick={() => void force()}>{t('syncDiag.force')}</button>
        <button type="button" className={button} onClick={() => setLog([])}>{t('syncDiag.clearLogs')}</button>
      </div>
      <p className="text-xs text-gray-600">{limitReached ? t('syncDiag.limitHint', { limit: DAILY_SYNC_LIMIT }) : t('syncDiag.forceHint')}</p>
      <LanDiagnostics onLog={say} />
      <ol aria-label={t('syncDiag.clearLogs')} className="max-h-48 overflow-auto rounded bg-gray-900 p-2 font-mono text-xs text-gray-100">
        {log.map((l, i) => <li key={i}>{l}</li>)}
      </ol>
    </section>
  );
}
