// The owner guard as the sign-in context runs it: after each sign-in it decides whether this
// shop may sync the data on the device, and drives the blocked and clearing screens.
import { emitToast } from '../core/toast';
import { isBrowserOnline, safeLocalStorage, safeSessionStorage } from '../core/env/browserEnv';
import { localDb, type KestrovaDB } from './localDb';
import { clearOfflineImageCache } from './sisterDbs';
import {
  checkLocalDataOwner,
  claimLocalDataOwner,
  clearLocalDataConfirmation,
  confirmLocalDataStore,
  readLocalDataOwner,
  readParamsOwnerMark,
  type LocalDataCheckResult,
} from './ownerGuard';
import { decideAfterFailedCheck, promiseWithFallback } from './ownerRules';

export type LocalDataStatus = 'idle' | 'checking' | 'ready' | 'blocked' | 'clearing';

export interface LocalDataCheckState {
  status: LocalDataStatus;
  storeId: string | null;
  previousShopName: string | null;
  /** null when the check could not count them */
  unsyncedTotal: number | null;
}

export interface AfterWipeStep {
  name: string;
  ms: number;
  run: () => Promise<unknown> | unknown;
}

export interface LocalDataGuardDeps {
  db: KestrovaDB;
  storage: Storage | null;
  session: Storage | null;
  afterWipe: AfterWipeStep[];
  reload: () => void;
  toast: (message: string, kind: 'success' | 'error' | 'warning' | 'info') => void;
  checkTimeoutMs?: number;
  clearTimeoutMs?: number;
  paramsReadTimeoutMs?: number;
}

const TIMED_OUT = Symbol('timed out');

export class LocalDataGuard {
  private state: LocalDataCheckState = { status: 'idle', storeId: null, previousShopName: null, unsyncedTotal: 0 };
  private listeners = new Set<(s: LocalDataCheckState) => void>();
  private generation = 0;
  private storeName: string | null = null;

  constructor(private deps: LocalDataGuardDeps) {}

  getState = () => this.state;

  subscribe(listener: (s: LocalDataCheckState) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private set(next: Partial<LocalDataCheckState>) {
    this.state = { ...this.state, ...next };
    for (const l of this.listeners) l(this.state);
  }

  /** Runs after the user and the user's store are known; a newer run makes an older one moot. */
  async run(user: { id: string } | null, storeId: string | null, storeName: string | null = null): Promise<LocalDataCheckState> {
    const gen = ++this.generation;
    if (!user) {
      clearLocalDataConfirmation();
      this.set({ status: 'idle', storeId: null, previousShopName: null, unsyncedTotal: 0 });
      return this.state;
    }
    const store = (storeId ?? '').trim();
    if (!store) {
      this.set({ status: 'ready', storeId: null, previousShopName: null, unsyncedTotal: 0 });
      return this.state;
    }
    this.storeName = storeName;
    if (!(this.state.status === 'ready' && this.state.storeId === store)) this.set({ status: 'checking', storeId: store });

    const { db, storage, session } = this.deps;
    const check = checkLocalDataOwner(db, storage, session, store, storeName);
    // a wipe that happened must be followed through, however late the answer comes
    check.then(
      (r) => {
        if (r.action === 'clear') {
          console.log('[LocalData] A different shop logged in: previous shop data cleared.');
          void this.afterWipe();
        }
      },
      () => {},
    );
    let result: LocalDataCheckResult | typeof TIMED_OUT | Error;
    try {
      result = await promiseWithFallback(check, this.deps.checkTimeoutMs ?? 8000, TIMED_OUT);
    } catch (error) {
      result = error instanceof Error ? error : new Error(String(error));
    }
    if (gen !== this.generation) return this.state;

    if (result === TIMED_OUT || result instanceof Error) {
      console.warn('[LocalData] check failed', result === TIMED_OUT ? 'local data check took too long' : result);
      return this.afterFailedCheck(gen, store);
    }
    if (result.action === 'ask') {
      clearLocalDataConfirmation();
      this.set({ status: 'blocked', previousShopName: result.owner?.storeName ?? null, unsyncedTotal: result.unsynced.total });
    } else {
      confirmLocalDataStore(store);
      this.set({ status: 'ready', previousShopName: null, unsyncedTotal: 0 });
    }
    return this.state;
  }

  private async afterFailedCheck(gen: number, store: string): Promise<LocalDataCheckState> {
    const { db, storage } = this.deps;
    const storageMark = readLocalDataOwner(storage);
    const paramsMark = storageMark
      ? null
      : await promiseWithFallback(
          readParamsOwnerMark(db).catch(() => 'unknown' as const),
          this.deps.paramsReadTimeoutMs ?? 2000,
          'unknown' as const,
        );
    if (gen !== this.generation) return this.state;
    const decision = decideAfterFailedCheck(storageMark, paramsMark, store);
    if (decision.confirm) {
      confirmLocalDataStore(store);
      this.set({ status: 'ready', previousShopName: null, unsyncedTotal: 0 });
    } else {
      clearLocalDataConfirmation();
      this.set({ status: 'blocked', previousShopName: decision.previousShopName, unsyncedTotal: null });
    }
    return this.state;
  }

  /** The blocked screen's "Yes, delete". */
  async discardPreviousShopData(): Promise<void> {
    const store = this.state.storeId;
    this.set({ status: 'clearing' });
    const { db, storage, session } = this.deps;
    try {
      const done = await promiseWithFallback(
        claimLocalDataOwner(db, storage, session, store, this.storeName),
        this.deps.clearTimeoutMs ?? 20000,
        TIMED_OUT,
      );
      if (done === TIMED_OUT) throw new Error('clearing took too long');
    } catch (error) {
      console.warn('[LocalData] clear failed', error);
      this.deps.toast('Could not clear the previous shop data. Please try again.', 'error');
      this.set({ status: 'blocked' });
      return;
    }
    await this.afterWipe();
  }

  /** Signing out withdraws the confirmation. */
  signOut(): void {
    this.generation++;
    clearLocalDataConfirmation();
    this.set({ status: 'idle', storeId: null, previousShopName: null, unsyncedTotal: 0 });
  }

  private async afterWipe(): Promise<void> {
    await Promise.all(
      this.deps.afterWipe.map(async (step) => {
        try {
          const r = await promiseWithFallback(Promise.resolve().then(step.run), step.ms, TIMED_OUT);
          if (r === TIMED_OUT) console.warn(`[LocalData] ${step.name} took too long; continuing`);
        } catch (error) {
          console.warn(`[LocalData] ${step.name} failed`, error);
        }
      }),
    );
    this.deps.reload();
  }
}

/** The guard over this page's database and storage, with the standard after-wipe steps. */
export function createLocalDataGuard(options: {
  toast?: LocalDataGuardDeps['toast'];
  /** Re-reads the sharing settings (owner: profile, staff: store) when online. */
  refreshSharingSettings?: () => Promise<unknown>;
} = {}): LocalDataGuard {
  return new LocalDataGuard({
    db: localDb,
    storage: safeLocalStorage(),
    session: safeSessionStorage(),
    toast: options.toast ?? emitToast,
    reload: () => window.location.reload(),
    afterWipe: [
      { name: 'query cache clear', ms: 4000, run: () => import('./queryCache').then((m) => m.clearQueryCache()) },
      { name: 'picture cache clear', ms: 4000, run: clearOfflineImageCache },
      {
        name: 'sharing settings refresh',
        ms: 5000,
        run: () => (isBrowserOnline() && options.refreshSharingSettings ? options.refreshSharingSettings() : undefined),
      },
    ],
  });
}

export interface UploadBeforeSignOutDeps {
  countUnsynced: () => Promise<{ total: number }>;
  online: () => boolean;
  isSyncing: () => boolean;
  runBackgroundSync: () => Promise<unknown>;
  toast?: LocalDataGuardDeps['toast'];
}

/**
 * A sign-out that asks to upload first: waits up to 10 s for a running cycle and then one
 * background cycle, and says how many records are still on this device only.
 */
export async function uploadBeforeSignOut(deps: UploadBeforeSignOutDeps): Promise<{ remaining: number }> {
  const toast = deps.toast ?? emitToast;
  const count = async () => {
    const r = await promiseWithFallback(deps.countUnsynced().catch(() => null), 3000, null);
    return r?.total ?? 0;
  };
  const before = await count();
  if (before === 0 || !deps.online()) return { remaining: before };
  toast(`Uploading ${before} record(s) before logout...`, 'info');
  const deadline = Date.now() + 10_000;
  while (deps.isSyncing() && Date.now() < deadline) await new Promise((r) => setTimeout(r, 500));
  const left = deadline - Date.now();
  if (left > 0) await promiseWithFallback(Promise.resolve().then(deps.runBackgroundSync).catch(() => undefined), left, undefined);
  const after = await count();
  if (after > 0) {
    toast(`${after} record(s) are not uploaded yet. They will upload when you log in again on this device.`, 'warning');
  }
  return { remaining: after };
}
