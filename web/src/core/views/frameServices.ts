// The background services the main component starts and stops. Each feature provides its own
// part from its folder (for example the LAN client: `provideFrameServices({ lan: LanSync })`); a
// part nobody has provided is skipped, so the frame starts whatever has landed.
import type { ComponentType } from 'react';
import type { ToastType } from '../events';

export interface SyncCycleResult {
  success?: boolean;
  skipped?: boolean;
}

/** A document other than a sales bill (a purchase bill, a supplier statement) sent to a party. */
export interface DocumentShareRequest {
  storeId: string; storeName: string; documentNo: string; date: string; partyName: string; phone: string; email?: string; amount: number;
  /** the hosted PDF's file name, the share sheet's title and the e-mail's subject */
  fileName: string; title: string; emailSubject: string;
  /** the dialog's own heading, where the document is not an invoice */
  heading?: string;
  makePdf(): Promise<Blob>;
}

export interface FrameServices {
  sync: {
    init(): unknown;
    pullChanges(full?: boolean, options?: { includeFullInvoiceHistory?: boolean }): Promise<unknown>;
    runSyncCycle(storeId: string, options: { background: boolean }): Promise<SyncCycleResult>;
    isBusy(): boolean;
    /** Every unsynced row pushed again; "queued_offline" when the device is offline. */
    forceResyncAll?(storeId: string): Promise<{ success: boolean; status?: string; error?: string; results?: Record<string, number> }>;
    syncCompanyTemplatesToCloud?(storeId: string): Promise<SyncCycleResult>;
    /** The periodic background jobs; started 10 s after mount and every 60 s. */
    runScheduledJobs?(storeId: string, userId: string): Promise<void>;
  };
  lan: {
    init(): Promise<unknown> | unknown;
    initLanReceiver(): Promise<unknown> | unknown;
    attemptOwnerAutoConnect(): Promise<unknown> | unknown;
    flushMissedMessages(): Promise<unknown> | unknown;
    disconnect(): unknown;
    /** One change message to the shop's other devices; never throws. */
    send?(event: string, payload: unknown): Promise<void> | void;
  };
  metaEvents: { initialize(): unknown };
  backup: {
    autoBackup(): Promise<unknown>;
    buildFullExport(extra: Record<string, unknown>): Promise<Record<string, unknown>>;
    restoreRows(backup: Record<string, unknown>): Promise<Record<string, number>>;
  };
  /** Sends one queued bill share on a channel; true when it went out. */
  shares: {
    whatsapp(share: Record<string, unknown>): Promise<{ success?: boolean }>;
    sms(share: Record<string, unknown>): Promise<{ success?: boolean }>;
    email(share: Record<string, unknown>): Promise<{ success?: boolean }>;
  };
  lowStock: { checkLowStock(storeId: string, user: unknown): Promise<{ error?: unknown; created?: number; merged?: number }> };
  support: { unreadCount(ownerEmail: string): Promise<number> };
  /** Writes a supplier's day as paid (the expense screen pays supplier days through it); never throws. */
  supplierDays: {
    markSupplierDayPaid(args: {
      vendorName: string; date: string; updatedPaymentObj?: Record<string, unknown> | null; amount?: number; mode?: string; ref?: string;
      expenseId?: string | null; companyId?: string; storeId?: string;
    }): Promise<{ success: boolean; error?: string }>;
    /** Deletes a payout expense with its personal row and takes back the day-book entries it paid. */
    deleteSupplierExpense(id: string, companyId?: string): Promise<{ changed: boolean }>;
  };
  /** The dialog that takes one variant line of a purchase bill into a variant (the products screen's pending bill lines). */
  purchaseVariantImport: { Dialog: ComponentType<{ invoiceId: string; itemIndex?: number; onClose(): void; showToast(message: string, type?: ToastType): void }> };
  /** The share dialog of documents other than sales bills: the PDF as a hosted link over WhatsApp, SMS or e-mail, the share sheet, or the file. */
  documentShare: { Dialog: ComponentType<{ request: DocumentShareRequest; onClose(): void; showToast(message: string, type?: ToastType): void }> };
  /** The sync diagnostics panel shown in the settings' debug tab. */
  diagnostics: { Panel: ComponentType };
  /** Realtime listeners for the active store; returns the unsubscribe. */
  realtime: { subscribeStore(storeId: string): () => void; subscribeStaffLive?(storeId: string, userId: string): () => void };
}

const provided: Partial<FrameServices> = {};

export function provideFrameServices(parts: Partial<FrameServices>): void {
  Object.assign(provided, parts);
}

export function frameService<K extends keyof FrameServices>(name: K): FrameServices[K] | undefined {
  return provided[name];
}

/** Tests start from nothing. */
export function resetFrameServices(): void {
  for (const key of Object.keys(provided)) delete provided[key as keyof FrameServices];
}

/** Runs a step of a service; a failure is logged and the frame carries on. */
export async function attempt(label: string, step: () => unknown): Promise<void> {
  try {
    await step();
  } catch (error) {
    console.warn(label, error);
  }
}
