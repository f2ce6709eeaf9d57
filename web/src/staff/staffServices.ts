// The staff pulls and the live feed over this device's database and the back end, and the frame's
// slot for the live feed of the active store.
import { safeLocalStorage } from '../core/env/browserEnv';
import { frameService, provideFrameServices } from '../core/views/frameServices';
import { cloudRecovery, getSessionSafe, supabase } from '../backend/supabaseClient';
import { localDb } from '../sync/localDb';
import { fetchSyncManifest, runTableSyncExclusive, syncTableDelta } from '../sync';
import {
  createSharedSubscription, createStaffLiveChannel, pullCommissionLedger as pullLedger, pullStaffPayroll as pullPayroll,
  type PayrollPullDeps,
} from './staffSync';

const base = () => ({ db: localDb, client: () => supabase, storage: safeLocalStorage() });

const payrollDeps = (): PayrollPullDeps => ({
  ...base(),
  principal: async () => (await getSessionSafe(3000))?.user?.id ?? null,
  fetchManifest: (storeId, tables) => fetchSyncManifest(supabase, storeId, tables),
  syncTableDelta: (args) => syncTableDelta(args),
  runExclusive: (key, mode, action) => runTableSyncExclusive(key, mode, action),
  reportSyncResult: (scope, ok) => cloudRecovery.reportSyncResult(scope, ok),
});

export const pullStaffPayroll = (storeId: string, options: { forceFull?: boolean; manifest?: Record<string, unknown> | null; principal?: string | null } = {}) =>
  pullPayroll(payrollDeps(), storeId, options);

export const pullCommissionLedger = (storeId?: string | null) => pullLedger(base(), storeId);

export const subscribeStaffLive = createSharedSubscription((storeId, onChange) => createStaffLiveChannel({
  ...base(),
  catchUp: (id) => {
    void pullStaffPayroll(id).catch(() => {});
    void pullCommissionLedger(id).catch(() => {});
  },
}, storeId, onChange));

const current = frameService('realtime');
provideFrameServices({
  realtime: {
    subscribeStore: current?.subscribeStore ?? (() => () => {}),
    ...current,
    subscribeStaffLive: (storeId) => subscribeStaffLive(storeId),
  },
});
