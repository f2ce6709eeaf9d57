// The troubleshooting tools of Settings → Customer info: the team on this device, the syncs support
// asks a shop to run, the owner profile repair, the once-a-day cache reset, the console dump and
// clearing the local database (only once every change of this device has reached the cloud).
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { supabase } from '../backend/supabaseClient';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { consoleDump } from '../core/env/consoleLog';
import { saveFileToDevice } from '../core/files/saveFile';
import { isOwnerRole } from '../core/views/access';
import { localDb } from '../sync/localDb';
import { clearLocalDatabaseSafely } from '../sync/localReset';
import { BackupService, SyncService, manualSync, puller } from '../sync/syncEngine';
import { RESYNC_CURSOR_TABLES } from '../sync/useSync';
import { SyncDiagnosticsPanel } from './SyncDiagnosticsPanel';
import './diagnosticsTexts';
import './customerInfoTexts';

interface TeamMember { id: string; name: string; role: string }
interface Tool { label: string; work(): Promise<unknown>; ownerOnly?: boolean }
type Work = Tool['work'];

function currentRole(): string {
  try {
    return String(JSON.parse(safeLocalStorage()?.getItem('currentUser') ?? '{}')?.role ?? '');
  } catch {
    return '';
  }
}

export function CustomerInfoTools() {
  const { t } = useTranslation();
  const storeId = safeLocalStorage()?.getItem('activeStoreId') ?? '';
  const owner = isOwnerRole(currentRole());
  const [team, setTeam] = useState<TeamMember[]>([]);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState('');

  useEffect(() => {
    let live = true;
    void localDb.users.toArray().then((rows) => {
      if (!live) return;
      // names and roles only: PINs and sessions stay in the rows
      setTeam(rows.filter((u) => !storeId || !u.storeId || u.storeId === storeId)
        .map((u) => ({ id: String(u.id), name: String(u.name || u.username || u.phone || t('syncDiag.never')), role: String(u.role ?? '') })));
    }, () => {});
    return () => {
      live = false;
    };
  }, [storeId, t]);

  const run = async (what: string, work: Work, needsCloud = true) => {
    if (needsCloud && !isBrowserOnline()) return setStatus(t('customerInfo.offline'));
    setBusy(true);
    setStatus(t('customerInfo.working'));
    try {
      const r = (await work()) as { success?: boolean; error?: unknown } | undefined;
      if (r && r.success === false) throw new Error(String(r.error ?? ''));
      setStatus(t('customerInfo.done', { what }));
    } catch (e) {
      setStatus(t('customerInfo.failed', { what, message: (e as Error)?.message ?? String(e) }));
    } finally {
      setBusy(false);
    }
  };

  const actions: Tool[] = [
    { label: t('customerInfo.deltaSync'), work: () => puller.pullChanges(storeId, false) },
    {
      label: t('customerInfo.fullResync'),
      work: async () => {
        for (const table of RESYNC_CURSOR_TABLES) safeLocalStorage()?.removeItem(`lastPullSync_${table}`);
        const pushed = await SyncService.forceResyncAll(storeId);
        if (!pushed.success) return pushed;
        return puller.pullChanges(storeId, true, { includeFullInvoiceHistory: true });
      },
    },
    { label: t('customerInfo.pushInvoices'), work: () => SyncService.forceSyncInvoicesSafe(storeId) },
    { label: t('customerInfo.pushProducts'), work: async () => SyncService.forceSyncProducts(storeId) },
    { label: t('customerInfo.pullProducts'), work: () => manualSync.forcePullProducts(storeId) },
    { label: t('customerInfo.commissions'), work: async () => SyncService.forceResyncCommissions(storeId) },
    {
      label: t('customerInfo.repairOwner'),
      ownerOnly: true,
      work: async () => {
        const { error } = await supabase.rpc('claim_owner');
        return error ? { success: false, error: error.message } : { success: true };
      },
    },
  ];

  const resetCache = () => {
    if (!BackupService.isCacheResetDue()) return setStatus(t('customerInfo.resetCacheDone'));
    void BackupService.resetAppCache();
  };
  const downloadDump = () => run(t('customerInfo.consoleDump'), () =>
    saveFileToDevice(`kestrova-console-${Date.now()}.txt`, consoleDump(), 'text/plain'), false);
  const clearDb = async () => {
    if (!isBrowserOnline()) return setStatus(t('customerInfo.offline'));
    if (!window.confirm(t('customerInfo.clearAsk'))) return;
    setBusy(true);
    try {
      const result = await clearLocalDatabaseSafely({
        db: localDb,
        storage: safeLocalStorage(),
        pushQueue: () => SyncService.processQueue(storeId, { force: true }),
      });
      if (!result.cleared) return setStatus(t('customerInfo.clearRefused', { n: result.unsynced.total }));
      for (const table of RESYNC_CURSOR_TABLES) safeLocalStorage()?.removeItem(`lastPullSync_${table}`);
      setStatus(t('customerInfo.cleared'));
      window.location.reload();
    } catch (e) {
      setStatus(t('customerInfo.failed', { what: t('customerInfo.clearDb'), message: (e as Error)?.message ?? String(e) }));
    } finally {
      setBusy(false);
    }
  };

  const button = 'rounded border px-3 py-1 text-sm disabled:opacity-50';
  return (
    <div className="space-y-4">
      <section aria-label={t('customerInfo.team')} className="text-sm">
        <h3 className="font-semibold">{t('customerInfo.team')}</h3>
        {team.length ? (
          <ul className="mt-1 space-y-0.5">
            {team.map((m) => <li key={m.id}>{m.name} <span className="text-gray-500">· {m.role}</span></li>)}
          </ul>
        ) : <p className="text-gray-500">{t('customerInfo.noTeam')}</p>}
      </section>
      <section aria-label={t('customerInfo.tools')} className="space-y-2 text-sm">
        <h3 className="font-semibold">{t('customerInfo.tools')}</h3>
        <div className="flex flex-wrap gap-2">
          {actions.filter((a) => !a.ownerOnly || owner).map((a) => (
            <button key={a.label} type="button" className={button} disabled={busy || !storeId} onClick={() => void run(a.label, a.work)}>{a.label}</button>
          ))}
          <button type="button" className={button} disabled={busy} onClick={resetCache}>{t('customerInfo.resetCache')}</button>
          <button type="button" className={button} disabled={busy} onClick={() => void downloadDump()}>{t('customerInfo.consoleDump')}</button>
          <button type="button" className={`${button} border-red-300 text-red-700`} disabled={busy} onClick={() => void clearDb()}>{t('customerInfo.clearDb')}</button>
        </div>
        {status ? <p role="status" className="text-gray-700">{status}</p> : null}
      </section>
      <SyncDiagnosticsPanel />
    </div>
  );
}
