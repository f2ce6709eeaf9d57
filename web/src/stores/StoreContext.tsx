// The store context: which store is open, which of its companies the signed-in person may use and
// which is active, its warehouses, and the operations screens use to change them.
import { createContext, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { supabase } from '../backend/supabaseClient';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { useFrameAuth } from '../auth/frameAuth';
import { localDb, type LocalRow } from '../sync/localDb';
import { startOfflineImageWarmup } from '../sync/media/offlineImages';
import { SyncQueue } from '../sync/syncQueue';
import { useLiveQuery } from '../sync/useLiveQuery';
import { chooseActiveStore, companySwitchTarget, MAIN_BRANCH, settleActiveCompany, type StoreRow } from './activeStore';
import { getAccessibleCompanies } from './companyAccess';
import { DEFAULT_COMPANY_ID, resolveCompany, type CompanyProfile } from './companies';
import { syncSerialDisplaySettings } from './inventoryFeatures';
import * as ops from './storeOperations';
import { runStoreBackgroundWork, type StoreWorkContext } from './storeBackgroundWork';
import { updateStoreSettings, type UpdateStoreOptions, type UpdateStoreResult } from './updateStore';

export const ACTIVE_STORE_KEY = 'activeStoreId';
export const ACTIVE_COMPANY_KEY = 'activeCompanyId';

export interface StoreContextValue {
  stores: StoreRow[];
  activeStore: StoreRow | null;
  loading: boolean;
  warehouses: ops.WarehouseRow[];
  companies: CompanyProfile[];
  activeCompanyId: string;
  activeCompany: CompanyProfile;
  switchStore(storeId: string): void;
  createStore(row: Partial<StoreRow>): Promise<LocalRow | void>;
  updateStore(storeId: string, changes: LocalRow, options?: UpdateStoreOptions): Promise<UpdateStoreResult | void>;
  deleteStore(storeId: string): Promise<void>;
  switchCompany(companyId?: string | null): void;
  createWarehouse(name: string, address?: string | null): Promise<ops.WarehouseRow | void>;
  deleteWarehouse(id: string): Promise<void>;
  transferStock(productName: string, fromStoreId: string, toStoreId: string, qty: number): Promise<unknown>;
}

const noop = async () => {};
const NO_PROVIDER: StoreContextValue = {
  stores: [],
  activeStore: null,
  loading: true,
  warehouses: [],
  companies: [],
  activeCompanyId: DEFAULT_COMPANY_ID,
  activeCompany: { id: DEFAULT_COMPANY_ID, name: 'Main Company', isDefault: true },
  switchStore: () => {},
  createStore: noop,
  updateStore: noop,
  deleteStore: noop,
  switchCompany: () => {},
  createWarehouse: noop,
  deleteWarehouse: noop,
  transferStock: noop,
};

const StoreContext = createContext<StoreContextValue>(NO_PROVIDER);

export function useStoreContext(): StoreContextValue {
  return useContext(StoreContext);
}

function readKey(key: string): string | null {
  try {
    return safeLocalStorage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function writeKey(key: string, value: string): void {
  try {
    safeLocalStorage()?.setItem(key, value);
  } catch {
    // a full storage only loses the remembered choice
  }
}

const deps: ops.StoreOpsDeps = { db: localDb, client: () => supabase, online: isBrowserOnline, queue: SyncQueue };

export function StoreProvider({ children }: { children: ReactNode }) {
  const auth = useFrameAuth();
  const user = auth.user;
  const stores = useLiveQuery(async () => (await localDb.stores.toArray()) as StoreRow[], []);
  const [rememberedStore, setRememberedStore] = useState<string | null>(() => readKey(ACTIVE_STORE_KEY));
  const [chosenCompany, setChosenCompany] = useState<string>(() => readKey(ACTIVE_COMPANY_KEY) || DEFAULT_COMPANY_ID);
  const [fallbackDone, setFallbackDone] = useState<string | null>(null);
  const [warehouseState, setWarehouseState] = useState<{ storeId: string; list: ops.WarehouseRow[] } | null>(null);

  const activeStore = useMemo(() => (user && stores ? chooseActiveStore(stores, rememberedStore) : null), [user, stores, rememberedStore]);
  const userStoreId = (user?.storeId || user?.store_id || null) as string | null;
  const needsFallback = Boolean(user && stores && stores.length === 0 && userStoreId);
  const loading = Boolean(user) && (stores === undefined || (needsFallback && fallbackDone !== userStoreId));

  useEffect(() => {
    if (activeStore && activeStore.id !== readKey(ACTIVE_STORE_KEY)) writeKey(ACTIVE_STORE_KEY, activeStore.id);
  }, [activeStore]);

  // With no local store yet, fetch the signed-in person's store once; the live query then opens it.
  useEffect(() => {
    if (!needsFallback || !userStoreId || fallbackDone === userStoreId) return;
    let cancelled = false;
    void (async () => {
      try {
        if (!isBrowserOnline()) return;
        const { data, error } = await supabase
          .from('stores')
          .select('id, name, owner_id, address, phone, email, currency, logo_url, settings, created_at, updated_at')
          .eq('id', userStoreId)
          .maybeSingle();
        if (error) throw error;
        if (data && !cancelled) {
          await localDb.stores.put({ ...data, ownerId: data.owner_id, synced: 1 });
          writeKey(ACTIVE_STORE_KEY, data.id);
          setRememberedStore(data.id);
        }
      } catch (error) {
        console.warn('Failed to fetch store fallback:', error);
      } finally {
        if (!cancelled) setFallbackDone(userStoreId);
      }
    })();
    return () => {
      cancelled = true;
    };
  }, [needsFallback, userStoreId, fallbackDone]);

  const settings = activeStore?.settings ?? null;
  const accessUser = useMemo(() => (user ? { ...user, role: auth.role ?? user.role } : null), [user, auth.role]);
  const companies = useMemo(() => (accessUser ? getAccessibleCompanies(accessUser, settings) : []), [accessUser, settings]);
  const activeCompanyId = useMemo(
    () => (!loading && accessUser && auth.role && settings && companies.length ? settleActiveCompany(chosenCompany, accessUser, settings) : chosenCompany),
    [loading, accessUser, auth.role, settings, companies.length, chosenCompany],
  );
  const activeCompany = useMemo(() => resolveCompany(settings, activeCompanyId), [settings, activeCompanyId]);

  useEffect(() => {
    if (activeCompanyId !== readKey(ACTIVE_COMPANY_KEY)) writeKey(ACTIVE_COMPANY_KEY, activeCompanyId);
  }, [activeCompanyId]);

  // Printing reads the serial labels outside React; refresh them before the screen draws.
  useLayoutEffect(() => {
    syncSerialDisplaySettings(settings, activeCompanyId);
  }, [settings, activeCompanyId]);

  const activeStoreId = activeStore?.id ?? null;
  useEffect(() => {
    if (!activeStoreId) return;
    let cancelled = false;
    void ops.loadWarehouses(deps, activeStoreId).then((list) => {
      if (!cancelled) setWarehouseState({ storeId: activeStoreId, list });
    });
    return () => {
      cancelled = true;
    };
  }, [activeStoreId]);
  // the open store's pictures are kept on the device for offline bills and lists
  useEffect(() => (activeStoreId ? startOfflineImageWarmup(localDb, activeStoreId) : undefined), [activeStoreId]);
  const warehouses = useMemo(
    () => (warehouseState && warehouseState.storeId === activeStoreId ? warehouseState.list : []),
    [warehouseState, activeStoreId],
  );

  const actor = useMemo<ops.StoreActor>(() => ({ role: auth.role, user, permissions: auth.permissions }), [auth.role, user, auth.permissions]);
  const storeList = useMemo(() => stores ?? [], [stores]);

  const switchStore = useCallback(
    (storeId: string) => {
      console.info('Store switching is disabled in this version.');
      const target = storeList.find((s) => s.id === storeId);
      if (target?.name !== MAIN_BRANCH) {
        console.warn('Attempted to switch to non-Main Branch. Action blocked.');
        return;
      }
      writeKey(ACTIVE_STORE_KEY, target.id);
      setRememberedStore(target.id);
      window.location.reload();
    },
    [storeList],
  );

  const switchCompany = useCallback(
    (companyId?: string | null) => {
      if (companies.length === 0) return;
      const target = companySwitchTarget(companyId, companies, settings);
      if (target === null) {
        console.warn('[StoreContext] Company switch denied (not assigned or unknown):', companyId);
        return;
      }
      setChosenCompany(target);
      writeKey(ACTIVE_COMPANY_KEY, target);
    },
    [companies, settings],
  );

  const createWarehouse = useCallback(
    async (name: string, address?: string | null) => {
      let store: StoreRow | null = activeStore ?? storeList[0] ?? null;
      if (!store && user) {
        try {
          const { data } = await supabase.from('stores').select('*').eq('owner_id', user.id).limit(1);
          if (data?.[0]) {
            store = data[0] as StoreRow;
            await localDb.stores.put({ ...data[0], ownerId: data[0].owner_id, synced: 1 });
          }
        } catch (error) {
          console.warn('Direct DB store lookup failed:', error);
        }
        if (!store && ops.isStoreOwner(actor)) {
          console.info("createWarehouse: Auto-creating 'Main Branch'...");
          try {
            const { data, error } = await supabase.from('stores').insert({ name: MAIN_BRANCH, owner_id: user.id }).select('*').single();
            if (error) window.alert(`Error creating Default Store: ${error.message}`);
            else {
              store = data as StoreRow;
              await localDb.stores.put({ ...data, ownerId: data.owner_id, synced: 1 });
            }
          } catch (error) {
            window.alert(`Critical Error: ${(error as Error).message}`);
          }
        }
      }
      if (!store) throw new Error('No active store available. Please ensure you have at least one store configured.');
      if (store.id !== activeStore?.id) {
        writeKey(ACTIVE_STORE_KEY, store.id);
        setRememberedStore(store.id);
      }
      const created = await ops.insertWarehouse(deps, store.id, name, address);
      const storeId = store.id;
      setWarehouseState((prev) => ({ storeId, list: [...(prev?.storeId === storeId ? prev.list : []), created] }));
      return created;
    },
    [activeStore, storeList, user, actor],
  );

  const deleteWarehouse = useCallback(async (id: string) => {
    await ops.removeWarehouse(deps, id);
    setWarehouseState((prev) => (prev ? { ...prev, list: prev.list.filter((w) => w.id !== id) } : prev));
  }, []);

  const value = useMemo<StoreContextValue>(
    () => ({
      stores: storeList,
      activeStore,
      loading: user ? loading : false,
      warehouses,
      companies,
      activeCompanyId,
      activeCompany,
      switchStore,
      createStore: (row) => ops.createStore(deps, actor, row),
      updateStore: (storeId, changes, options) => updateStoreSettings({ ...deps, actor, activeStore }, storeId, changes, options),
      deleteStore: (storeId) => ops.deleteStore(deps, actor, storeId, storeList.length),
      switchCompany,
      createWarehouse,
      deleteWarehouse,
      transferStock: (productName, from, to, qty) => ops.transferStock(deps, actor, productName, from, to, qty),
    }),
    [storeList, activeStore, user, loading, warehouses, companies, activeCompanyId, activeCompany, switchStore, actor, switchCompany, createWarehouse, deleteWarehouse],
  );

  // the background jobs read the latest save and store through the ref, so they are not restarted on every render
  const workContext = useRef<StoreWorkContext>({ storeId: null });
  useEffect(() => {
    workContext.current = { storeId: activeStoreId, updateStore: value.updateStore };
  }, [activeStoreId, value]);
  const signedIn = Boolean(user);
  useEffect(() => (signedIn && activeStoreId ? runStoreBackgroundWork(() => workContext.current) : undefined), [signedIn, activeStoreId]);

  return <StoreContext.Provider value={value}>{children}</StoreContext.Provider>;
}
