// What the billing screen hands the save pipeline: the store, company and user, the invoice
// number source, and the cloud push of the one bill just saved.
import { supabase } from '../backend/supabaseClient';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { frameService } from '../core/views/frameServices';
import type { CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { readLocalDataOwner } from '../sync/ownerGuard';
import { createSyncService, type SyncServiceApi } from '../sync/syncService';
import { CommissionService, createCommissionPorts } from '../staff/commissionService';
import type { InvoiceSaveServices } from './invoiceSave';
import { autoShareSavedInvoice, type ShareOperations } from './autoShare';
import {
  cacheInvoiceSharePublicUrl, persistInvoicePdfUrl, pickInvoiceFieldsForPdfShare, shareInvoiceInstant, shareInvoiceViaEmail, shareInvoiceViaSms,
} from '../sharing/InvoiceShareService';

// what the sharing side gives the save pipeline's automatic share
const shareOperations: ShareOperations = {
  shareInvoiceInstant, shareInvoiceViaSms, shareInvoiceViaEmail, cacheInvoiceSharePublicUrl, persistInvoicePdfUrl,
  pickInvoiceFieldsForPdfShare: (invoice) => pickInvoiceFieldsForPdfShare(invoice as never),
};
import { getNextInvoiceNumber } from './numbering';
import { localNumberSource } from './numberingHooks';

let pusher: SyncServiceApi | null = null;

// The bill just made belongs to the signed-in shop, so it may go up at once. Queued rows wait
// for the frame's sync, which first confirms whose data this device holds.
function invoicePusher(userStoreId: string | null): SyncServiceApi {
  pusher ??= createSyncService({
    db: localDb,
    client: () => supabase,
    storage: safeLocalStorage(),
    canSync: isBrowserOnline,
    isConfirmed: (storeId) => {
      const mark = readLocalDataOwner(safeLocalStorage());
      return mark ? mark.storeId === storeId : !!userStoreId && storeId === userStoreId;
    },
  });
  return pusher;
}

export function nextNumberFor(settings: CompanySettingsSource | null, seller: Record<string, unknown>) {
  return (companyId?: string) =>
    getNextInvoiceNumber({
      companyId: companyId ?? null,
      settings,
      sellerJson: JSON.stringify(seller ?? {}),
      counterId: safeLocalStorage()?.getItem('counterId') ?? null,
      ...localNumberSource(localDb, settings),
    });
}

export function billingSaveServices(args: {
  storeId: string;
  companyId: string;
  settings: CompanySettingsSource | null;
  seller: Record<string, unknown>;
  user: { id?: string | null; name?: string | null; role?: string | null; storeId?: string | null; permissions?: Record<string, boolean> };
  logAction?: (action: string, details: Record<string, unknown>) => void;
}): InvoiceSaveServices {
  const push = invoicePusher(args.user.storeId ?? args.storeId);
  return {
    db: localDb,
    storeId: args.storeId,
    activeCompanyId: args.companyId,
    settings: args.settings,
    seller: args.seller,
    user: args.user,
    permissions: args.user.permissions,
    counterId: safeLocalStorage()?.getItem('counterId') ?? null,
    isOnline: isBrowserOnline,
    getNextInvoiceNumber: nextNumberFor(args.settings, args.seller),
    syncInvoiceImmediately: async (invoice, storeId) => {
      const r = await push.syncInvoiceImmediately(invoice, storeId);
      return { success: !!r.success, queued: !!r.queued, error: r.error };
    },
    triggerInstantSync: (storeId) => {
      const sync = frameService('sync');
      if (sync) void sync.runSyncCycle(storeId, { background: true }).catch(() => {});
    },
    // a deleted bill's queued removal goes up now rather than at the next timed sync
    triggerSync: (storeId) => {
      const sync = frameService('sync');
      if (sync) void sync.runSyncCycle(storeId, { background: true }).catch(() => {});
    },
    logAuditAction: args.logAction,
    // the bill goes to the customer on the channels the shop turned on, or waits for the network
    autoShare: (invoice, totals, buyer, lines, options) => autoShareSavedInvoice({
      user: args.user, permissions: args.user.permissions, storage: safeLocalStorage(), isOnline: isBrowserOnline,
      storeId: args.storeId, seller: args.seller as never, ops: shareOperations,
    }, invoice, totals as never, buyer, lines, options),
    // the staff commission of each saved bill, taken back on a refund
    commission: {
      calculateAndRecord: (invoice, user) => CommissionService.calculateAndRecord(invoice as never, user as never, commissionPorts()),
      reverseForRefund: (invoice, options) => CommissionService.reverseForRefund(invoice as never, options as never, commissionPorts()),
    },
  };
  function commissionPorts() {
    return createCommissionPorts(undefined, () => ({ ...(args.settings ?? {}), storeId: args.storeId }));
  }
}
