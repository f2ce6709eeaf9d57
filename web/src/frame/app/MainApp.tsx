// The signed-in application: starts the background services, holds what several views share,
// and draws the desktop or phone frame around the current view.
import { Suspense, lazy, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { createPortal } from 'react-dom';
import { supabase, cloudRecovery } from '../../backend/supabaseClient';
import { EMPTY_BUYER, initialInvoiceDetails } from '../../billing/invoiceBuild';
import type { BuyerState } from '../../billing/invoiceBuild';
import { nextNumberFor } from '../../billing/billingServices';
import { createDocumentHandlers } from '../../billing/documentHandlers';
import { useStoreContext } from '../../stores/StoreContext';
import { getCompanyEffectiveSettings, isMultiCompanyStore } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import { readParam, writeParam } from '../../sync/settingsParams';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useRealtimeSync } from '../../sync/useRealtimeSync';
import { t } from '../../core/i18n';
import { isBrowserOnline, safeLocalStorage, safeSessionStorage } from '../../core/env/browserEnv';
import { WINDOW_TITLE } from '../../core/env/buildSettings';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { BackupPasswordDialog } from './BackupPasswordDialog';
import { createBackupHandlers, type PasswordMode } from './backupHandlers';
import { CompanyAccessRestrictedScreen } from '../components/CompanyAccessRestrictedScreen';
import { onWindowEvent, emitWindowEvent, type ToastType } from '../../core/events';
import { hasShellBridge, invoke, isNativeShell, listen } from '../../core/platform';
import { emitToast } from '../../core/toast';
import { updaterService, isPrintDialogOpen } from '../updater';
import { getTodayIST } from '../../core/utils';
import { DesktopLayout } from '../layout/DesktopLayout';
import { MobileLayout } from '../layout/MobileLayout';
import { RotateDeviceOverlay } from '../layout/RotateDeviceOverlay';
import { ScreenSlot, createScreenHost } from '../layout/ScreenSlot';
import { useIsPhone, useOnlineStatus } from '../../core/ui/useMedia';
import { isOwnerRole } from '../../core/views/access';
import { ViewOutlet } from '../views/ViewOutlet';
import type { FrameViewProps } from '../../core/views/viewProps';
import { appendAuditEntry, auditReactions, buildAuditEntry, type AuditDetails, type AuditEntry } from './audit';
import { useFrameAuth, type FrameAuthUser } from '../../auth/frameAuth';
import { PENDING_SHARES_KEY, flushQueuedShares, type QueuedShare } from './queuedShares';
import { isReloadShortcut } from './screenGate';
import { buildSessionUser, type Permissions } from '../../core/views/sessionUser';
import { SellerStore, mergeSettings, sellerDefaults, withCompanyTax, type Seller } from './sellerStore';
import { attempt, frameService } from '../../core/views/frameServices';
import { showStaffNotices, type StaffNotice } from './staffNotices';
import { useViewNavigation } from './useViewNavigation';
import './texts';

const InvoiceViewerModal = lazy(() => import('../../billing/InvoiceViewerModal'));
const FULFILLMENT_KEYS = ['fulfillmentStatus', 'fulfillmentStatusType', 'fulfillmentStatusUpdatedAt', 'fulfillmentStatusUpdatedBy', 'fulfillmentStatusHistory'];
const pickFulfillment = (row: Record<string, unknown>) => Object.fromEntries(FULFILLMENT_KEYS.filter((k) => k in row).map((k) => [k, row[k]]));

export interface MainAppProps {
  initialUser: FrameAuthUser;
  initialRole: string;
}

/** Local-storage writes pass one guard: a full storage skips the save and says which key. */
function backupService() {
  const service = frameService('backup');
  if (!service) throw new Error('Backup is not available');
  return service;
}

export function saveLocal(key: string, value: string): void {
  try {
    safeLocalStorage()?.setItem(key, value);
  } catch {
    console.warn(`LocalStorage quota exceeded for '${key}'. Skipping save.`);
  }
}

function readJson<T>(key: string): T | null {
  try {
    const raw = safeLocalStorage()?.getItem(key);
    return raw ? (JSON.parse(raw) as T) : null;
  } catch {
    return null;
  }
}

function cachedPermissionsFor(userId: string): Permissions | null {
  const stored = readJson<{ id?: string }>('currentUser');
  return stored?.id === userId ? readJson<Permissions>('cached_permissions') : null;
}

const SYNC_TRIGGER_MS = 300_000;
const SERVICE_DELAY_MS = 1500;
const BACKUP_REMINDER_MS = 5000;
const NIGHTLY_CHECK_MS = 60_000;


function istClock(now = new Date()): { ymd: string; hour: number; minute: number } {
  const parts = new Intl.DateTimeFormat('en-GB', { timeZone: 'Asia/Kolkata', hour: '2-digit', minute: '2-digit', hour12: false }).formatToParts(now);
  const get = (t: string) => Number(parts.find((p) => p.type === t)?.value ?? 0);
  return { ymd: getTodayIST(), hour: get('hour'), minute: get('minute') };
}

export function MainApp({ initialUser, initialRole }: MainAppProps) {
  const auth = useFrameAuth();
  const store = useStoreContext();
  const isPhone = useIsPhone();
  const online = useOnlineStatus();
  const authUser = auth.user ?? initialUser;
  const role = auth.role ?? initialRole;
  const isOwner = isOwnerRole(role);

  const currentUser = useMemo(
    () =>
      buildSessionUser(authUser, {
        role,
        resolvePermissions: auth.resolvePermissions ?? ((u) => u.permissions),
        ownerPermissions: auth.ownerPermissions ?? auth.permissions,
        cachedPermissions: cachedPermissionsFor(authUser.id),
        contextPermissions: auth.permissions,
        sessionToken: auth.sessionToken ?? safeSessionStorage()?.getItem('kestrova_session_token') ?? null,
        fallbackStoreId: safeLocalStorage()?.getItem('activeStoreId') ?? null,
      }),
    [authUser, role, auth.resolvePermissions, auth.ownerPermissions, auth.permissions, auth.sessionToken],
  );
  useEffect(() => saveLocal('currentUser', JSON.stringify(currentUser)), [currentUser]);
  const subject = useMemo(() => ({ role, permissions: currentUser.permissions }), [role, currentUser.permissions]);

  // ---- document viewers are owned by their feature; the frame only closes them on Back
  const [viewer, setViewer] = useState<{ doc: Record<string, unknown>; type: 'invoice' | 'quote' } | null>(null);
  const closeViewers = useCallback(() => {
    setViewer(null);
    emitWindowEvent('app-close-drawer');
  }, []);
  const nav = useViewNavigation(subject, isPhone, closeViewers);

  // ---- shared state
  const [sellerStore] = useState(() => new SellerStore({ ...sellerDefaults(), ...(readJson<Seller>('seller') ?? {}) }, {
    saveParams: async (value) => {
      const stored = (await readParam('seller')) as Seller | null;
      await writeParam('seller', { ...value, templateSettings: stored?.templateSettings ?? value.templateSettings });
    },
    saveLocal: (value) => saveLocal('seller', JSON.stringify(value)),
  }));
  const seller = useSyncExternalStore(sellerStore.subscribe, sellerStore.get);
  useEffect(() => () => sellerStore.dispose(), [sellerStore]);

  const [extraUsers, setExtraUsers] = useState<Record<string, unknown>[] | null>(null);
  const localUsers = useLiveQuery(() => localDb.users.toArray(), []);
  const users = useMemo(() => {
    const rows = (localUsers ?? []).map((r): Record<string, unknown> => {
      const allowed = r.allowedCompanies ?? r.allowed_companies ?? [];
      return { ...r, allowedCompanies: allowed, allowed_companies: allowed, storeId: r.storeId ?? r.store_id ?? null };
    });
    const base = extraUsers ?? [];
    const byId = new Map(base.map((u) => [String(u.id), u]));
    for (const r of rows) byId.set(String(r.id), { ...(byId.get(String(r.id)) ?? {}), ...r });
    return [...byId.values()];
  }, [localUsers, extraUsers]);

  const [auditLogs, setAuditLogs] = useState<AuditEntry[]>([]);
  const [confirm, setConfirm] = useState<{ title: string; message: string; onConfirm: () => void } | null>(null);
  // the same fresh bill as after a reset (discounts in percent), so the first bill behaves like every other
  const [invoiceDetails, setInvoiceDetails] = useState(initialInvoiceDetails);
  const [items, setItems] = useState<unknown[]>([]);
  const [buyer, setBuyer] = useState<BuyerState>(() => ({ ...EMPTY_BUYER }));
  const [billingMode, setBillingMode] = useState('invoice');
  const [settingsTab, setSettingsTab] = useState('');
  const quotes = useLiveQuery(() => localDb.quotations.toArray(), []) ?? [];

  const showToast = useCallback((message: string, type: ToastType = 'success') => emitToast(message, type), []);
  const requestConfirm = useCallback((title: string, message: string, onConfirm: () => void) => setConfirm({ title, message, onConfirm }), []);

  const logAction = useCallback(
    (action: string, details: AuditDetails = {}) => {
      if (!currentUser?.id) return;
      setAuditLogs((list) => {
        const entry = buildAuditEntry(action, details, {
          id: currentUser.id,
          name: currentUser.name,
          role: currentUser.role,
          sessionId: currentUser.session.token,
          lastLoginInfo: currentUser.lastLoginInfo as never,
          lastLoginAt: currentUser.lastLoginAt as never,
        }, list);
        queueMicrotask(() => {
          const r = auditReactions(entry);
          if (r.alert) console.warn('SECURITY ALERT:', { type: 'CRITICAL_SECURITY_EVENT', entry, timestamp: entry.timestamp });
          if (r.criticalToast) emitToast(r.criticalToast, 'error');
          for (const n of r.notes) (n.level === 'info' ? console.info : console.warn)('ANOMALY NOTE:', n.message);
          if (r.anomalyToast) emitToast(r.anomalyToast, 'error');
          Promise.resolve(
            auth.logAuditAction(action, {
              id: entry.id,
              entity: entry.entity,
              entityId: entry.entityId,
              entityLabel: entry.entityLabel,
              metadata: entry.metadata,
              securityAnalysis: { level: entry.securityLevel, score: entry.riskScore, anomalies: entry.anomalyFlags },
            }),
          ).catch((error) => console.warn('Failed to persist audit log:', error));
        });
        return appendAuditEntry(list, entry);
      });
    },
    [currentUser, auth],
  );

  // ---- full backup, restore and device reset: owned here, offered by the settings screen
  const [passwordAsk, setPasswordAsk] = useState<{ mode: PasswordMode; resolve: (p: string | null) => void } | null>(null);
  // the handlers are built once; they read the latest state through this ref
  const backupState = useRef({ currentUser, isOwner, seller, invoiceDetails, users, setSeller: sellerStore.set, logAction });
  useEffect(() => {
    backupState.current = { currentUser, isOwner, seller, invoiceDetails, users, setSeller: sellerStore.set, logAction };
  });
  const backup = useMemo(() => createBackupHandlers({
    currentUser: () => backupState.current.currentUser as never,
    isOwner: () => backupState.current.isOwner,
    can: (perm) => backupState.current.isOwner || backupState.current.currentUser.permissions?.[perm] === true,
    showToast,
    logAction: (action, details) => backupState.current.logAction(action, details),
    reauth: async (reason) => (auth.requireOwnerReauth ? auth.requireOwnerReauth(reason) : false),
    askPassword: (mode) => new Promise((resolve) => setPasswordAsk({ mode, resolve })),
    service: {
      buildFullExport: (extra) => backupService().buildFullExport(extra),
      restoreRows: (rows) => backupService().restoreRows(rows),
    },
    exportExtras: () => {
      const s = backupState.current;
      return { seller: s.seller, invoiceDetails: s.invoiceDetails, templateSettings: (s.seller as Record<string, unknown>).templateSettings ?? {}, users: s.users };
    },
    download: (text, fileName) => {
      const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = fileName;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    },
    applyUsers: (list) => {
      setExtraUsers(list);
      saveLocal('users', JSON.stringify(list));
    },
    applyAuditLogs: (list) => {
      setAuditLogs(list as AuditEntry[]);
      saveLocal('auditLogs', JSON.stringify(list));
    },
    applyTemplates: (_companyTemplates, templateSettings) => {
      if (templateSettings && typeof templateSettings === 'object') backupState.current.setSeller((prev) => ({ ...prev, templateSettings }));
    },
    confirm: requestConfirm,
    wipeDevice: async () => {
      try {
        await localDb.delete();
      } catch (error) {
        console.warn('[Reset] Local database delete failed:', error);
      }
      safeLocalStorage()?.clear();
      window.location.reload();
    },
  }), [auth, showToast, requestConfirm]);

  // ---- start sequence
  useEffect(() => {
    document.title = WINDOW_TITLE;
    if (isNativeShell()) void invoke('plugin:window|set_title', { value: WINDOW_TITLE }).catch(() => {});
    const sync = frameService('sync');
    void attempt('[Sync] init failed:', () => sync?.init());
    void attempt('[Meta] init failed:', () => frameService('metaEvents')?.initialize());
    let cancelled = false;
    let unlistenResume: (() => void) | null = null;
    const lan = frameService('lan');
    const onUnload = () => {
      console.info('[LAN] App closing, disconnecting...');
      void attempt('[LAN] Disconnect failed on unload:', () => lan?.disconnect());
    };
    const timer = setTimeout(async () => {
      if (cancelled) return;
      await attempt('[LAN] Init failed, continuing without LAN sync:', async () => {
        await lan?.init();
        await lan?.initLanReceiver();
      });
      if (isOwnerRole(initialRole)) await attempt('[LAN] Owner auto-connect failed:', () => lan?.attemptOwnerAutoConnect());
      if (hasShellBridge()) {
        unlistenResume = await listen('shell-resume', async () => {
          console.info('[LAN] App resumed, flushing missed messages...');
          await attempt('[LAN] Failed to flush missed messages:', () => lan?.flushMissedMessages());
          await attempt('[Updater] Resume check failed:', () => updaterService.applyAutoUpdateIfAvailable());
        }).catch(() => null);
        if (cancelled) unlistenResume?.();
      } else console.info('[LAN] Not in the desktop shell; resume events are not watched.');
      window.addEventListener('beforeunload', onUnload);
      await attempt('Update check failed:', () => updaterService.applyAutoUpdateIfAvailable());
      if (isOwnerRole(initialRole) && isBrowserOnline()) {
        // expenses saved without a store are invisible to every screen; say so in the console
        try {
          const { count, error } = await supabase.from('expenses').select('id', { count: 'exact', head: true }).is('store_id', null);
          if (error) throw error;
          if (count) console.warn('Data Integrity Warning:', `expenses (${count} records)`);
        } catch (error) {
          console.warn('Audit failed:', error);
        }
      }
    }, SERVICE_DELAY_MS);
    void attempt('Auto-backup skipped:', () => frameService('backup')?.autoBackup());
    return () => {
      cancelled = true;
      clearTimeout(timer);
      unlistenResume?.();
      window.removeEventListener('beforeunload', onUnload);
    };
  }, [initialRole]);

  // ---- seller settings from the params table and the active store
  useEffect(() => {
    void (async () => {
      const stored = (await readParam('seller').catch(() => null)) as Seller | null;
      if (stored) sellerStore.load({ ...sellerDefaults(), ...stored });
      else {
        const local = readJson<Seller>('seller');
        if (local) {
          await writeParam('seller', local).catch(() => {});
          console.info('[Settings] Migrated seller settings to DB');
        }
      }
    })();
  }, [sellerStore]);

  const storeSettings = store.activeStore?.settings ?? null;
  const storeSettingsJson = JSON.stringify(storeSettings ?? {});
  useEffect(() => {
    if (!storeSettings || Object.keys(storeSettings).length === 0) return;
    const multi = isMultiCompanyStore(storeSettings);
    sellerStore.set((prev) => {
      let next = mergeSettings(prev, storeSettings);
      if (multi) next = { ...next, ...getCompanyEffectiveSettings(storeSettings, store.activeCompanyId, next) };
      delete next.templateSettings;
      return withCompanyTax(next, storeSettings, store.activeCompanyId, multi);
    });
    // the settings are compared as JSON so a re-read row with equal content changes nothing
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [storeSettingsJson, store.activeCompanyId, sellerStore]);

  useEffect(() => {
    let last = '';
    return onWindowEvent('settings-changed', (detail) => {
      const incoming = detail?.settings;
      if (!incoming) return;
      const json = JSON.stringify(incoming);
      if (json === last) return;
      last = json;
      console.info('[Settings] Real-time settings update received from another user/device');
      sellerStore.set((prev) => mergeSettings(prev, incoming));
    });
  }, [sellerStore]);

  // ---- window events from other features
  useEffect(() => {
    const stops = [
      onWindowEvent('invoice-sync-failed', (d) => emitToast(`Sync failed: ${d?.message || 'Invoice sync failed'}`, 'error')),
      onWindowEvent('company-templates-save-error', (d) => emitToast(d?.message || 'Printing template could not sync', 'error')),
      onWindowEvent('kestrova-settings-tab', (tab) => setSettingsTab(String(tab ?? ''))),
    ];
    return () => stops.forEach((s) => s());
  }, []);

  // ---- reload shortcuts would drop an unsaved bill
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (isReloadShortcut(e)) e.preventDefault();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, []);

  // ---- background timers
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  useEffect(() => {
    const timers: ReturnType<typeof setTimeout>[] = [];
    const trigger = setInterval(() => {
      if (isBrowserOnline() && !isPrintDialogOpen()) emitWindowEvent('sync-trigger');
    }, SYNC_TRIGGER_MS);
    timers.push(
      setTimeout(() => {
        const last = Number(safeLocalStorage()?.getItem('lastBackupTime') ?? 0);
        if (!last || Date.now() - last > 24 * 3600_000) emitToast(t('frame.backupReminder'), 'info');
      }, BACKUP_REMINDER_MS),
    );
    let jobsRunning = false;
    const jobs = frameService('sync')?.runScheduledJobs;
    const runJobs = async () => {
      if (jobsRunning || !jobs || !storeId) return;
      jobsRunning = true;
      await attempt('[Jobs] Background jobs failed:', () => jobs(storeId, currentUser.id));
      jobsRunning = false;
    };
    timers.push(setTimeout(() => void runJobs(), 10_000));
    const jobTimer = setInterval(() => void runJobs(), 60_000);
    let nightlyRunning = false;
    const nightly = async () => {
      const lowStock = frameService('lowStock');
      if (!lowStock || !storeId || nightlyRunning || !isBrowserOnline()) return;
      if (!(isOwner || currentUser.permissions.inventoryViewLowStock === true)) return;
      const clock = istClock();
      if (safeLocalStorage()?.getItem('lastRestockNightlyYMD') === clock.ymd) return;
      if (clock.hour !== 21 || clock.minute > 1) return;
      nightlyRunning = true;
      try {
        const result = await lowStock.checkLowStock(storeId, currentUser);
        if (!result?.error) {
          saveLocal('lastRestockNightlyYMD', clock.ymd);
          console.info('[Restock] Nightly drafts:', result);
        }
      } catch (error) {
        console.warn('[Restock] Nightly check failed:', error);
      } finally {
        nightlyRunning = false;
      }
    };
    void nightly();
    const nightlyTimer = setInterval(() => void nightly(), NIGHTLY_CHECK_MS);
    return () => {
      clearInterval(trigger);
      clearInterval(jobTimer);
      clearInterval(nightlyTimer);
      timers.forEach(clearTimeout);
    };
  }, [storeId, currentUser, isOwner]);

  // ---- the owner's support replies
  const [supportUnread, setSupportUnread] = useState(0);
  const view = nav.view;
  useEffect(() => {
    const support = frameService('support');
    if (!isOwner || !support || view === 'support') return;
    let wait = 60_000;
    let timer: ReturnType<typeof setTimeout>;
    let stopped = false;
    const poll = async () => {
      if (stopped) return;
      if (cloudRecovery.getSnapshot().connection === 'unreachable') wait = 60_000;
      else {
        try {
          setSupportUnread(await support.unreadCount(String(currentUser.email ?? '').trim().toLowerCase()));
          wait = 60_000;
        } catch (error) {
          const status = (error as { status?: number })?.status;
          wait = Math.min(600_000, wait * (status === 429 ? 4 : 2));
        }
      }
      timer = setTimeout(() => void poll(), wait);
    };
    timer = setTimeout(() => void poll(), 3000);
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, [isOwner, view, currentUser.email]);

  // ---- staff notices, once per user
  useEffect(() => {
    if (isOwner) return;
    void showStaffNotices(currentUser.id, {
      unread: async () =>
        ((await localDb.staff_notices.where('staff_id').equals(currentUser.id).toArray()) as StaffNotice[]).filter((n) => !n.read),
      saveLocal: async (row) => void (await localDb.staff_notices.put(row)),
      markReadInCloud: async (id) => {
        const { data, error } = await supabase.from('staff_notices').update({ read: 1 }).eq('id', id).select('id');
        return !error && Array.isArray(data) && data.length > 0;
      },
      online: isBrowserOnline,
      toast: (m) => emitToast(m, 'info'),
    }).catch((error) => console.warn('[Notices] Staff notices skipped:', error));
  }, [isOwner, currentUser.id]);

  // ---- bill shares queued while offline
  useEffect(() => {
    let running = false;
    const flush = async () => {
      const shares = frameService('shares');
      const queue = readJson<QueuedShare[]>(PENDING_SHARES_KEY) ?? [];
      if (running || !shares || queue.length === 0 || !isBrowserOnline()) return;
      running = true;
      try {
        const send = { wa: shares.whatsapp, sms: shares.sms, email: shares.email };
        const { kept, toasts } = await flushQueuedShares(queue, async (c, s) => Boolean((await send[c]((s.payload as Record<string, unknown> | undefined) ?? s))?.success), (ms) => new Promise((r) => setTimeout(r, ms)));
        // shares queued meanwhile are kept too
        const now = readJson<QueuedShare[]>(PENDING_SHARES_KEY) ?? [];
        saveLocal(PENDING_SHARES_KEY, JSON.stringify([...kept, ...now.slice(queue.length)]));
        for (const t of toasts) emitToast(t.message, t.type);
      } finally {
        running = false;
      }
    };
    void flush();
    window.addEventListener('online', flush);
    return () => window.removeEventListener('online', flush);
  }, []);

  // ---- first cloud pull, once per account
  const [pulledFor, setPulledFor] = useState<string | null>(null);
  useEffect(() => {
    const sync = frameService('sync');
    const email = String(currentUser.email ?? '');
    if (!sync || !email || email.endsWith('@local.kestrova') || pulledFor === currentUser.id) return;
    if (!isBrowserOnline() || cloudRecovery.getSnapshot().connection === 'unreachable') return;
    void (async () => {
      setPulledFor(currentUser.id);
      try {
        const empty = (await localDb.invoices.count()) === 0 && (await localDb.products.count()) === 0;
        await (empty ? sync.pullChanges(true, { includeFullInvoiceHistory: true }) : sync.pullChanges());
      } catch (error) {
        console.warn('initial pull skipped:', (error as Error)?.message ?? error);
      }
    })();
  }, [currentUser.id, currentUser.email, pulledFor]);

  // ---- cloud recovery and realtime for the active store
  useEffect(() => {
    const sync = frameService('sync');
    if (!storeId || !sync) return;
    return cloudRecovery.setSyncHandler(storeId, async ({ pushOnly } = {}) => {
      if (sync.isBusy()) return { skipped: true };
      const cycle = await sync.runSyncCycle(storeId, { background: true });
      if (pushOnly) return cycle;
      const pull = (await sync.pullChanges().catch(() => ({ success: false }))) as { success?: boolean; skipped?: boolean } | undefined;
      const templates: { success?: boolean; skipped?: boolean } = (await sync.syncCompanyTemplatesToCloud?.(storeId).catch(() => ({ success: false }))) ?? { success: true };
      return { success: Boolean(cycle.success && pull?.success !== false && templates.success !== false), skipped: Boolean(cycle.skipped || pull?.skipped || templates.skipped) };
    });
  }, [storeId]);

  useRealtimeSync(storeId);
  useEffect(() => {
    const realtime = frameService('realtime');
    if (!storeId || !realtime) return;
    const stops = [realtime.subscribeStore(storeId), realtime.subscribeStaffLive?.(storeId, currentUser.id)];
    return () => stops.forEach((s) => s?.());
  }, [storeId, currentUser.id]);

  // ---- document handlers: the form and the viewers live here, the views call these
  const [autoConvertEstimateId, setAutoConvertEstimateId] = useState<string | null>(null);
  const documents = useMemo(() => createDocumentHandlers({
    currentUser: currentUser as never, storeId, storeName: (store.activeStore?.name as string | undefined) ?? null, activeCompanyId: store.activeCompanyId || 'default',
    settings: storeSettings as never, seller, setInvoiceDetails: setInvoiceDetails as never, setItems, setBuyer: setBuyer as never, setBillingMode,
    setCurrentView: nav.setCurrentView as never, showToast, requestConfirm, logAction: logAction as never,
    getNextInvoiceNumber: nextNumberFor(storeSettings as never, seller), pushStateForModal: nav.pushStateForModal,
    openViewer: (doc, type = 'invoice') => setViewer(doc ? { doc, type } : null),
  }), [currentUser, storeId, store.activeStore?.name, store.activeCompanyId, storeSettings, seller, nav.setCurrentView, nav.pushStateForModal, showToast, requestConfirm, logAction]);
  // the open viewer follows the stored row, so a status change shows at once
  const viewerId = viewer?.doc.id ? String(viewer.doc.id) : '';
  const viewerTable = String(viewer?.doc.docType ?? '').includes('estimate') || viewer?.type === 'quote' ? 'quotations' : 'invoices';
  const viewerRow = useLiveQuery(async () => (viewerId ? (await localDb.tableOf(viewerTable).get(viewerId)) ?? null : null), [viewerId, viewerTable]);
  const viewerDoc = viewer ? (viewerRow && viewerTable === 'invoices' ? viewerRow : viewerRow ? { ...viewer.doc, ...pickFulfillment(viewerRow) } : viewer.doc) : null;
  const closeViewer = () => {
    setViewer(null);
    nav.closeModalStep();
  };

  // ---- drawing
  const setSeller = sellerStore.set;
  const viewProps: FrameViewProps = {
    viewId: view,
    isMobile: isPhone,
    currentUser,
    perms: currentUser.permissions,
    users,
    setUsers: setExtraUsers,
    seller,
    setSeller,
    showToast,
    requestConfirm,
    setCurrentView: nav.setCurrentView,
    logAction,
    pushStateForModal: nav.pushStateForModal,
    handlers: {
      invoiceDetails,
      setInvoiceDetails,
      items,
      setItems,
      buyer,
      setBuyer,
      billingMode,
      setBillingMode,
      quotes,
      auditLogs,
      setAuditLogs,
      settingsTab,
      supportUnread,
      onSupportUnreadChange: setSupportUnread,
      activeCompanyId: store.activeCompanyId,
      ...documents,
      autoConvertEstimateId,
      setAutoConvertEstimateId,
      onAutoConvertHandled: () => setAutoConvertEstimateId(null),
      onBackup: backup.onBackup,
      onRestore: backup.onRestore,
      onReset: backup.onReset,
    },
  };

  // the screen keeps its place in this tree whichever frame shows it
  const [screenHost] = useState(createScreenHost);
  const restricted = !isOwner && isMultiCompanyStore(storeSettings) && store.companies.length === 0 && !store.loading;
  const layoutProps = {
    view,
    setView: nav.setCurrentView,
    subject,
    user: currentUser,
    companies: store.companies,
    activeCompanyId: store.activeCompanyId,
    storeId,
    storeSettings,
    switchCompany: store.switchCompany,
    syncingQueue: null,
    online,
    onLogout: async () => {
      await auth.logout({ uploadFirst: true });
    },
    onBack: nav.goBack,
    pushDrawer: nav.pushStateForDrawer,
    children: <ScreenSlot host={screenHost} />,
  };

  return (
    <div data-kestrova-main="1" data-printing-invoice={viewer ? 'true' : undefined}>
      <ConfirmDialog
        open={confirm !== null}
        title={confirm?.title ?? ''}
        message={confirm?.message ?? ''}
        onConfirm={() => {
          confirm?.onConfirm();
          setConfirm(null);
        }}
        onCancel={() => setConfirm(null)}
      />
      {passwordAsk ? (
        <BackupPasswordDialog key={passwordAsk.mode} mode={passwordAsk.mode} onDone={(p) => { passwordAsk.resolve(p); setPasswordAsk(null); }} />
      ) : null}
      {viewer && viewerDoc ? (
        <Suspense fallback={null}>
          <InvoiceViewerModal
            invoice={viewerDoc as Record<string, unknown>} isOpen onClose={closeViewer} seller={getCompanyEffectiveSettings(storeSettings, viewerDoc.companyId ?? store.activeCompanyId, seller)}
            currentUser={currentUser} type={viewer.type} showToast={showToast} activeStoreId={store.activeStore?.id ?? undefined} onFulfillmentStatusChange={(doc, status) => void documents.onFulfillmentStatusChange(doc, status)}
          />
        </Suspense>
      ) : null}
      {isPhone ? <RotateDeviceOverlay /> : null}
      {restricted ? (
        <CompanyAccessRestrictedScreen user={currentUser as never} storeName={store.activeStore?.name as string | undefined} onLogout={() => void auth.logout()} />
      ) : isPhone ? (
        <MobileLayout {...layoutProps} />
      ) : (
        <DesktopLayout {...layoutProps} />
      )}
      {restricted ? null : createPortal(<ViewOutlet key={view === 'settings' ? `${storeId}::${store.activeCompanyId}` : view} {...viewProps} />, screenHost)}
    </div>
  );
}
