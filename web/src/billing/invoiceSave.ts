// Saving, updating and deleting a bill: the local write first, then the cloud push (or the
// queue), audit, commission and sharing in the background, then customer, new products, stock
// and return marks. Secondary steps have time limits and only log their failures; the sale is
// never undone by them, and it is never reported saved unless it is stored here or in the cloud.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { emitToast } from '../core/toast';
import { t } from '../core/i18n';
import { generateId, normalizePhone, withTimeout } from '../core/utils';
import { emitWindowEvent } from '../core/events';
import { isBrowserOnline } from '../core/env/browserEnv';
import type { ToastType } from '../core/events';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { freeInvoiceNo, sameSeries } from '../sync/invoiceNumberClash';
import { saveCustomerFromSale } from '../customers/saveCustomerFromSale';
import { applyStockMoves } from '../products/companyStock';
import { changedStockMoves, reverseStockMoves, saleStockMoves } from '../products/stockRules';
import { buildInvoiceRecord, buyerWithName, type BuyerState, type InvoiceDetailsState, type SaveTotals } from './invoiceBuild';
import { lineQty, markOriginalLineReturned, type InvoiceItem, type InvoicePayment, type InvoiceRecord } from '../sales/invoiceRecord';
import { roundMoney } from '../sales/money';
import { computeDailyBillTotals } from '../sales/totals';
import type { SaveTextKey } from './saveTexts';
import './saveTexts';

export const SAVE_LIMITS = Object.freeze({
  localWrite: 5_000,
  cloudPush: 60_000,
  commission: 8_000,
  backgroundWait: 2_500,
  customer: 5_000,
});

export interface PushResult {
  success: boolean;
  queued?: boolean;
  error?: string;
}

export interface InvoiceSaveServices {
  db?: KestrovaDB;
  storeId: string;
  activeCompanyId: string;
  /** The store's settings document (companies and their scope). */
  settings: CompanySettingsSource | null;
  /** The billing company's effective seller settings. */
  seller: Record<string, any>;
  user: { id?: string | null; name?: string | null; role?: string | null; storeId?: string | null } | null;
  permissions?: Record<string, boolean>;
  counterId?: string | null;
  isOnline?: () => boolean;
  getNextInvoiceNumber: (companyId?: string) => Promise<string>;
  /** Pushes one bill at once; the queue entry written with the bill carries it otherwise. */
  syncInvoiceImmediately?: (invoice: InvoiceRecord, storeId: string) => Promise<PushResult>;
  triggerInstantSync?: (storeId: string) => void;
  triggerSync?: (storeId: string) => Promise<void> | void;
  /** Deletes a cloud row by id; answers the back end's error, if any. */
  remoteDelete?: (table: string, id: string) => Promise<{ error?: { message?: string } | null }>;
  logAuditAction?: (action: string, details: Record<string, unknown>) => Promise<void> | void;
  commission?: {
    calculateAndRecord(invoice: InvoiceRecord, user: unknown): Promise<{ amount?: number } | number | null | undefined>;
    reverseForRefund(invoice: InvoiceRecord, options?: { returnItems?: InvoiceItem[] }): Promise<{ amount?: number } | number | null | undefined>;
  };
  autoShare?: (invoice: InvoiceRecord, totals: unknown, buyer: BuyerState, lines: InvoiceItem[], options: { forceNewPdfUpload: boolean }) => Promise<void>;
  toast?: (message: string, type: ToastType) => void;
  onResetInvoice?: () => void;
  limits?: Partial<Record<keyof typeof SAVE_LIMITS, number>>;
}

export interface SaveOptions {
  overrideItems?: InvoiceItem[];
  overrideBuyer?: BuyerState;
  overrideInvoiceDetails?: Partial<InvoiceDetailsState>;
  shouldAutoGenerateNo?: boolean;
  skipSave?: boolean;
  mergingInvoiceId?: string;
  existingInvoice?: InvoiceRecord;
}

export interface BillState {
  invoiceDetails: InvoiceDetailsState;
  buyer: BuyerState;
  items: InvoiceItem[];
}

/** What one bill save writes, and so what its one transaction spans. */
const BILL_WRITE_TABLES = ['invoices', 'products', 'product_stock', 'damaged_products', 'syncQueue'];

const described = (l: InvoiceItem) => String(l.description ?? '').trim() !== '';
const amountOf = (r: { amount?: number } | number | null | undefined) => (typeof r === 'number' ? r : Number(r?.amount) || 0);

function ctxOf(s: InvoiceSaveServices) {
  const db = s.db ?? localDb;
  const limits = { ...SAVE_LIMITS, ...(s.limits ?? {}) };
  const online = () => (s.isOnline ? s.isOnline() : isBrowserOnline());
  const say = (key: SaveTextKey, type: ToastType, values?: Record<string, unknown>) => {
    const message = t(`invoiceSave.${key}`, values ?? {});
    (s.toast ?? emitToast)(message, type);
  };
  return { db, limits, online, say };
}

/** Settles with the first promise that answers true; false when none does. */
function firstConfirmed(tasks: Promise<boolean>[]): Promise<boolean> {
  return new Promise((resolve) => {
    let left = tasks.length;
    if (left === 0) resolve(false);
    for (const task of tasks) {
      task.then(
        (ok) => {
          if (ok) resolve(true);
          else if (--left === 0) resolve(false);
        },
        () => {
          if (--left === 0) resolve(false);
        },
      );
    }
  });
}

/** Stock and damaged goods of saved lines; `previous` are the lines a stored copy already moved. */
async function moveStock(s: InvoiceSaveServices, db: KestrovaDB, record: InvoiceRecord, lines: InvoiceItem[], previous: InvoiceItem[] | null = null): Promise<void> {
  const { damaged } = saleStockMoves(lines);
  const moves = previous ? changedStockMoves(previous, lines) : saleStockMoves(lines).moves;
  for (const line of damaged) {
    const id = String(line.id ?? generateId());
    if (await db.damaged_products.get(id)) continue;
    const qty = Math.abs(lineQty(line as InvoiceItem));
    await saveLocalRecord('damaged_products', {
      id, storeId: record.storeId, companyId: record.companyId || 'default', productId: line.productId ?? null,
      originalInvoiceId: line.originalInvoiceId ?? null, originalInvoiceNo: line.originalInvoiceNo ?? null,
      customerName: record.customerName, customerPhone: record.customerPhone, name: line.description, hsn: line.hsn ?? '',
      reason: line.damageReason || 'Damaged return', qty, value: roundMoney(Math.abs(qty * (Number(line.rate) || 0))),
      buyPrice: Number(line.buyRate) || 0, dateAdded: new Date().toISOString(),
    }, { action: 'INSERT', db });
  }
  await applyStockMoves({ db, storeId: record.storeId, settings: s.settings, companyId: record.companyId }, moves);
}

async function markReturnedLines(s: InvoiceSaveServices, db: KestrovaDB, record: InvoiceRecord, lines: InvoiceItem[], previous: InvoiceItem[] | null = null): Promise<number> {
  // A return already on the stored copy has marked its bill before.
  const marked = new Set((previous ?? []).map((l) => String(l.id)));
  const byBill = new Map<string, InvoiceItem[]>();
  for (const line of lines) {
    if (lineQty(line) >= 0 || !line.originalInvoiceId || line.originalInvoiceId === record.id || marked.has(String(line.id))) continue;
    const list = byBill.get(String(line.originalInvoiceId)) ?? [];
    list.push(line);
    byBill.set(String(line.originalInvoiceId), list);
  }
  const mode = String(record.category).toLowerCase() === 'exchange' ? 'exchange' : 'refund';
  let written = 0;
  for (const [billId, returns] of byBill) {
    try {
      const bill = (await db.invoices.get(billId)) as InvoiceRecord | undefined;
      if (!bill || !matchesCompanyScope(bill.companyId, record.companyId, s.settings)) continue;
      let items = bill.items ?? [];
      for (const r of returns) items = markOriginalLineReturned(items, r, mode);
      await saveLocalRecord('invoices', { ...bill, items }, { action: 'UPDATE', db });
      written++;
    } catch (error) {
      console.warn('[Invoice] Return status update failed for', billId, error);
    }
  }
  return written;
}

/** The save of the billing screen ("Print & Save"); answers the stored bill, or null when it stopped. */
export async function saveInvoice(
  s: InvoiceSaveServices,
  state: BillState,
  totals: SaveTotals,
  category: string,
  newProducts: LocalRow[] = [],
  options: SaveOptions = {},
): Promise<InvoiceRecord | null> {
  const { db, limits, online, say } = ctxOf(s);
  try {
    const lines = options.overrideItems ?? state.items;
    let buyer = options.overrideBuyer ?? state.buyer;
    if (!options.skipSave) buyer = buyerWithName(buyer);
    if (!options.skipSave && lines.length === 0) {
      say('addItem', 'error');
      return null;
    }

    const merged = options.mergingInvoiceId ? options.existingInvoice ?? ((await db.invoices.get(options.mergingInvoiceId)) as InvoiceRecord | undefined) ?? null : null;
    const details = state.invoiceDetails;
    let id: string;
    let number: string | null | undefined;
    if (merged) {
      id = merged.id;
      number = merged.invoiceNo;
    } else if (details.id && !options.shouldAutoGenerateNo) {
      id = details.id;
      number = details.number;
      if (!number) {
        console.warn('Invoice Number lost during update. Fetching new one...');
        number = await s.getNextInvoiceNumber(options.overrideInvoiceDetails?.companyId ?? undefined);
      }
    } else {
      id = generateId();
      number = options.shouldAutoGenerateNo || !details.number
        ? await s.getNextInvoiceNumber(options.overrideInvoiceDetails?.companyId ?? undefined)
        : details.number;
    }
    if (options.skipSave && options.overrideBuyer && (options.overrideBuyer as { number?: string }).number) {
      number = String((options.overrideBuyer as { number?: string }).number);
    }
    if (!number) {
      console.error('Failed to generate Invoice Number');
      say('noNumber', 'error');
      return null;
    }

    const record = buildInvoiceRecord(
      { id, invoiceNo: number, storeId: s.storeId || s.user?.storeId || '', activeCompanyId: s.activeCompanyId, counterId: s.counterId ?? null, user: s.user, seller: s.seller },
      details, buyer, lines, totals, category || 'sales', options.overrideInvoiceDetails ?? {}, merged,
    );
    const action = merged || details.id ? 'UPDATE' : 'INSERT';
    // What a stored copy of this bill already did to stock and earlier bills.
    const previous = merged ?? (details.id ? ((await db.invoices.get(id)) as InvoiceRecord | undefined) ?? null : null);
    const previousLines = previous ? (previous.items ?? []).filter(described) : null;
    let stored = record;
    let background: Promise<void> = Promise.resolve();

    if (!options.skipSave) {
      const push = (): Promise<PushResult> =>
        online() && s.storeId && s.syncInvoiceImmediately
          ? withTimeout(s.syncInvoiceImmediately(record, s.storeId), limits.cloudPush, 'Invoice Cloud Sync')
          : Promise.resolve({ success: false, queued: true });
      // The bill, new products, stock and return marks with their queue entries in one
      // transaction, before anything waits on the network: a tab closed after Save keeps all or none.
      let renumbered: { from: string; to: string } | null = null;
      const tables = BILL_WRITE_TABLES.filter((name) => db.tables.some((t) => t.name === name)).map((name) => db.tableOf(name));
      const write = db.transaction('rw', tables, async () => {
        // The number shown when the form opened may have gone to another bill of this device since
        // (the touch POS, another tab): the first free one in its series is saved instead.
        if (action === 'INSERT' && !merged) {
          const shown = String(record.invoiceNo);
          const series = (await db.invoices.where('invoiceNo').equalsIgnoreCase(shown).toArray()).filter((b) => sameSeries(record, b));
          if (series.length) {
            // only bills whose number starts like this one can be in its series; a bare number's
            // series is the numbers that start with a digit
            const start = /^(.*?)\d*$/.exec(shown)?.[1] ?? '';
            const near = await (start ? db.invoices.where('invoiceNo').startsWithIgnoreCase(start) : db.invoices.where('invoiceNo').between('0', ':', true, false)).toArray();
            const taken = new Set(near.filter((b) => sameSeries(record, b)).map((b) => String(b.invoiceNo ?? '').toLowerCase()));
            record.invoiceNo = freeInvoiceNo(shown, taken);
            renumbered = { from: shown, to: record.invoiceNo };
          }
        }
        const saved = await saveLocalRecord('invoices', record, { action, db });
        for (const product of newProducts) await saveLocalRecord('products', product, { action: 'INSERT', db });
        await moveStock(s, db, record, lines.filter(described), previousLines);
        await markReturnedLines(s, db, record, lines, previousLines);
        return saved;
      });
      let pushing: Promise<PushResult> | null = null;
      try {
        stored = (await withTimeout(write, limits.localWrite, 'Local DB Save')) as InvoiceRecord;
        if (renumbered) say('renumbered', 'warning', renumbered);
      } catch (error) {
        console.warn('[Invoice] Local write failed or slow:', error);
        // The bill counts as saved only once this device has it or the cloud accepted it.
        pushing = push().catch((e) => ({ success: false, error: String(e) }));
        const late = write.then(() => true, () => false);
        const cloud = pushing.then((r) => r.success);
        const confirmed = await withTimeout(firstConfirmed([late, cloud]), limits.cloudPush, 'Invoice Save').catch(() => false);
        if (!confirmed) throw new Error(t('invoiceSave.notStored'), { cause: error });
        say(await Promise.race([late, Promise.resolve(false)]) ? 'localDelay' : 'cloudOnly', 'warning');
      }
      if (newProducts.length) say('newItems', 'success', { count: newProducts.length });

      background = (async () => {
        try {
          const result = await (pushing ?? push());
          if (!result.success && !result.queued && s.storeId) s.triggerInstantSync?.(s.storeId);
        } catch (error) {
          console.warn('[Invoice] Cloud push failed; the queued copy will carry it:', error);
          if (s.storeId) s.triggerInstantSync?.(s.storeId);
        }
        try {
          await s.logAuditAction?.(merged ? 'invoice_update' : 'invoice_create', {
            entity: 'invoice', entityId: record.id, entityLabel: record.invoiceNo,
            metadata: { category: record.category, customerName: record.customerName, grandTotal: record.grandTotal, itemCount: record.items.length },
          });
        } catch (error) {
          console.warn('[Invoice] Audit entry failed:', error);
        }
        if (s.user?.id && s.commission) {
          try {
            const earned = amountOf(await withTimeout(s.commission.calculateAndRecord(record, s.user), limits.commission, 'Commission Calculation'));
            if (earned > 0) (s.toast ?? emitToast)(t('invoiceSave.commissionEarned', { amount: earned.toFixed(2) }), 'success');
            const reversed = amountOf(await withTimeout(s.commission.reverseForRefund(record), limits.commission, 'Commission Reversal'));
            if (reversed > 0) (s.toast ?? emitToast)(t('invoiceSave.commissionReversed', { amount: reversed.toFixed(2) }), 'success');
          } catch (error) {
            console.warn('[Invoice] Commission failed:', error);
          }
        }
      })();
      await Promise.race([background, new Promise((r) => setTimeout(r, limits.backgroundWait))]);

      if (s.autoShare) {
        const force = !!merged || !!details.id || !!record.serviceWorkflow;
        s.autoShare(record, totals, buyer, lines, { forceNewPdfUpload: force }).catch((e) => console.warn('[Invoice] Auto share failed:', e));
      }
    }

    if (String(buyer.phone ?? '').trim()) {
      try {
        await withTimeout(saveCustomerFromSale({
          db, buyer, invoice: record, totals, skipSave: options.skipSave, storeId: s.storeId,
          activeCompanyId: s.activeCompanyId, seller: s.seller, settings: s.settings,
        }), limits.customer, 'Customer Save');
      } catch (error) {
        console.warn('[Invoice] Customer save timeout/failed:', error instanceof Error ? error.message : error);
      }
    }

    if (!options.skipSave) {
      if (online() && s.storeId) s.triggerInstantSync?.(s.storeId);
      say('saved', 'success');
      s.onResetInvoice?.();
    }
    void background;
    return stored;
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    console.error('CRITICAL SAVE ERROR:', error);
    say('saveFailed', 'error', { message });
    throw error;
  }
}

/** Rewrites a saved daily bill into which a sale was merged, moving stock for the new lines only. */
export async function updateInvoice(s: InvoiceSaveServices, invoice: InvoiceRecord, newLines: InvoiceItem[] = []): Promise<void> {
  const { db, online, say } = ctxOf(s);
  const storedBill = (await db.invoices.get(invoice.id)) as InvoiceRecord | undefined;
  const record: InvoiceRecord = { ...invoice };
  if (storedBill) {
    for (const key of ['createdBy', 'creatorId', 'companyId', 'isWholesale', 'priceListId'] as const) {
      if (record[key] === undefined || record[key] === null || record[key] === '') (record as Record<string, unknown>)[key] = storedBill[key];
    }
    if ((storedBill.payments?.length ?? 0) > 0 || (record.payments?.length ?? 0) > 0) {
      const byId = new Map<string, InvoicePayment>();
      for (const p of storedBill.payments ?? []) byId.set(String(p.id), p);
      for (const p of record.payments ?? []) byId.set(String(p.id), p);
      record.payments = [...byId.values()];
    }
  }
  const known = new Set((storedBill?.items ?? []).map((l) => String(l.id)));
  const fresh = newLines.filter((l) => !known.has(String(l.id)) && described(l));
  // As with a new bill: the bill, the new lines' stock and the return marks in one transaction
  // before the push, so a tab closed while the push waits keeps all of them or none.
  const tables = BILL_WRITE_TABLES.filter((name) => db.tables.some((t) => t.name === name)).map((name) => db.tableOf(name));
  let written = record;
  let marked = 0;
  try {
    written = await db.transaction('rw', tables, async () => {
      const saved = (await saveLocalRecord('invoices', record, { action: 'UPDATE', db })) as InvoiceRecord;
      await moveStock(s, db, saved, fresh);
      marked = await markReturnedLines(s, db, saved, newLines.filter((l) => lineQty(l) < 0));
      return saved;
    });
  } catch (error) {
    console.warn('[Invoice] Daily bill write failed:', error);
  }
  if (online() && s.storeId && s.syncInvoiceImmediately) {
    try {
      const r = await s.syncInvoiceImmediately(written, s.storeId);
      if (!r.success && !r.queued) s.triggerInstantSync?.(s.storeId);
    } catch {
      s.triggerInstantSync?.(s.storeId);
    }
  }

  if (fresh.length && online() && s.storeId) s.triggerInstantSync?.(s.storeId);

  const role = String(s.user?.role ?? '').toLowerCase();
  if (s.user?.id && role !== 'owner' && role !== 'admin' && s.commission) {
    const sold = fresh.filter((l) => lineQty(l) > 0);
    try {
      if (sold.length) {
        const service = sold.some((l) => [l.type, l.itemType, l.category].some((v) => v === 'service' || v === 'spare'));
        const kind = ['exchange', 'refund'].includes(String(written.category)) ? 'sales' : written.category;
        const earned = amountOf(await s.commission.calculateAndRecord({ ...written, items: sold, category: service ? 'service' : kind }, s.user));
        if (earned > 0) (s.toast ?? emitToast)(t('invoiceSave.commissionEarned', { amount: earned.toFixed(2) }), 'success');
      }
      const returns = fresh.filter((l) => lineQty(l) < 0 && l.originalInvoiceId);
      if (returns.length) {
        const reversed = amountOf(await s.commission.reverseForRefund(written, { returnItems: returns }));
        if (reversed > 0) (s.toast ?? emitToast)(t('invoiceSave.commissionReversed', { amount: reversed.toFixed(2) }), 'success');
      }
    } catch (error) {
      console.warn('[Invoice] Commission failed:', error);
    }
  }

  if (marked && online() && s.storeId) s.triggerInstantSync?.(s.storeId);
  if (s.autoShare) {
    const totals = computeDailyBillTotals(written.items, written.discountType, written.discountValue, written.shippingCharges, written.additionalCharges);
    s.autoShare(written, totals, { name: written.customerName, phone: written.customerPhone }, written.items, { forceNewPdfUpload: true })
      .catch((e) => console.warn('[Invoice] Auto share failed:', e));
  }
  say('dailyUpdated', 'success');
}

const isRefundPayment = (p: Partial<InvoicePayment>) => {
  const note = String(p.note ?? '').toLowerCase();
  return p.type === 'refund' || p.mode === 'refund' || note.includes('pure refund') || note.includes('exchange refund');
};

/** Whether anything still ties a customer to the shop, so that it must not be removed. */
async function customerStillInUse(db: KestrovaDB, customer: LocalRow, gone: ReadonlySet<unknown>): Promise<boolean> {
  if (Number(customer.points) > 0 || Math.abs(Number(customer.balance) || 0) > 0.005) return true;
  if ((await customerBills(db, customer)).some((b) => !gone.has(b.id))) return true;
  if ((await db.ledger_entries.where('customerId').equals(String(customer.id)).count()) > 0) return true;
  const loyalty = await db.customer_loyalty_points.where('customerId').equals(String(customer.id)).toArray();
  return loyalty.some((row) => Number(row.points) > 0);
}

/** Stored phone keys that name the same number as `phone`: exact after trimming, or the same last ten digits. */
async function phoneKeysLike(keys: () => Promise<unknown[]>, phone: string): Promise<(string | number)[]> {
  const trimmed = phone.trim();
  const last10 = normalizePhone(trimmed);
  if (!trimmed) return [];
  // only the index keys are read, never the rows, so this stays cheap with many bills
  return (await keys()).filter((k): k is string | number => (typeof k === 'string' || typeof k === 'number') && (
    String(k).trim() === trimmed || (last10.length === 10 && normalizePhone(k) === last10)));
}

/** The customer's bills, by its id or its phone, written however the phone was typed. */
async function customerBills(db: KestrovaDB, customer: LocalRow): Promise<LocalRow[]> {
  const byId = customer.id ? await db.invoices.where('customerId').equals(String(customer.id)).toArray() : [];
  const keys = await phoneKeysLike(() => db.invoices.orderBy('customerPhone').uniqueKeys(), String(customer.phone ?? ''));
  const byPhone = keys.length ? await db.invoices.where('customerPhone').anyOf(keys).toArray() : [];
  return [...byId, ...byPhone];
}

async function customersByPhone(db: KestrovaDB, phone: string): Promise<LocalRow[]> {
  const keys = await phoneKeysLike(() => db.customers.orderBy('phone').uniqueKeys(), phone);
  return keys.length ? db.customers.where('phone').anyOf(keys).toArray() : [];
}

/** Bills that may carry a refund entry naming `bill`: refunds are written on exchange and refund bills. */
async function billsWithRefundsFor(db: KestrovaDB, bill: LocalRow): Promise<LocalRow[]> {
  const seen = new Map<unknown, LocalRow>();
  const add = (rows: LocalRow[]) => rows.forEach((r) => seen.set(r.id, r));
  add(await db.invoices.where('category').anyOf(['exchange', 'refund']).toArray());
  if (bill.invoiceNo) add(await db.invoices.where('invoiceNo').equals(String(bill.invoiceNo)).toArray());
  add(await db.invoices.where('linkedInvoiceId').equals(String(bill.id)).or('originalInvoiceId').equals(String(bill.id)).toArray());
  return [...seen.values()];
}

/** Deletes a bill with what hangs off it; true, "pending" (deleted here, the server refused) or false. */
export async function deleteInvoice(s: InvoiceSaveServices, invoiceId: string | null | undefined): Promise<true | 'pending' | false> {
  const { db, online, say } = ctxOf(s);
  if (!invoiceId) {
    say('deleteNoId', 'error');
    return false;
  }
  const isOwner = String(s.user?.role ?? '').trim().toLowerCase() === 'owner';
  if (!isOwner && !s.permissions?.invoicesDelete) {
    say('deleteNoPermission', 'error');
    return false;
  }
  if (!online()) {
    say('deleteOffline', 'error');
    return false;
  }
  try {
    const bill = (await db.invoices.get(invoiceId)) as InvoiceRecord | undefined;
    if (!bill) {
      say('deleteNoId', 'error');
      return false;
    }
    const storeId = bill.storeId || s.storeId;
    /** Deletes the cloud row; answers the failure's message, or null. */
    const remote = async (table: string, id: string): Promise<string | null> => {
      if (!s.remoteDelete) return null;
      try {
        const { error } = await s.remoteDelete(table, id);
        if (error) console.warn(`[DELETE] Server delete of ${table} ${id} failed:`, error.message);
        return error ? String(error.message || 'refused') : null;
      } catch (error) {
        console.warn(`[DELETE] Server delete of ${table} ${id} failed:`, error);
        return error instanceof Error ? error.message : String(error);
      }
    };

    try {
      await applyStockMoves({ db, storeId, settings: s.settings, companyId: bill.companyId || 'default' }, reverseStockMoves(bill.items ?? []));
    } catch (error) {
      console.warn('[DELETE] Stock restore failed:', error);
    }
    if (online()) emitWindowEvent('sync-trigger');

    const commissions = (await db.staff_commissions.toArray()).filter((c) => {
      const d = (c.details ?? {}) as Record<string, unknown>;
      return c.invoiceId === invoiceId || c.invoice_id === invoiceId || d.invoiceId === invoiceId || d.invoice_id === invoiceId || d.originalInvoiceId === invoiceId;
    });
    for (const c of commissions) {
      try {
        await remote('staff_commissions', String(c.id));
        await deleteLocalRecord('staff_commissions', c.id, { storeId, db });
      } catch (error) {
        console.warn('[DELETE] Commission delete failed:', error);
      }
    }

    const creditNotes = (await db.invoices.where('originalInvoiceId').equals(invoiceId).toArray()).filter((i) => i.type === 'credit_note');
    const withRefunds = await billsWithRefundsFor(db, bill);
    const deleteExpensesOf = async (id: string, number: unknown) => {
      const no = typeof number === 'string' || typeof number === 'number' ? number : '';
      const byId = db.expenses.where('linkedInvoiceId').equals(id);
      const linked = await (no ? byId.or('linkedInvoiceNo').equals(no) : byId).toArray();
      for (const e of linked) {
        await remote('expenses', String(e.id));
        await deleteLocalRecord('expenses', e.id, { storeId, db });
      }
      return linked.length;
    };

    await deleteLocalRecord('invoices', invoiceId, { storeId, db });

    for (const other of withRefunds) {
      if (other.id === invoiceId) continue;
      const payments: InvoicePayment[] = other.payments ?? [];
      const kept = payments.filter((p) => !(isRefundPayment(p) && [p.ref, p.invoiceId, p.invoiceNo].some((v) => v && (v === invoiceId || v === bill.invoiceNo))));
      if (kept.length !== payments.length) await saveLocalRecord('invoices', { ...other, payments: kept }, { action: 'UPDATE', db });
    }
    for (const x of await db.exchange_transactions.where('invoiceId').equals(invoiceId).toArray()) {
      await deleteLocalRecord('exchange_transactions', x.id, { storeId, db });
    }
    if (online() && storeId) {
      try {
        await s.triggerSync?.(storeId);
      } catch (error) {
        console.warn('[DELETE] Sync trigger failed:', error);
      }
    }

    const serverError = await remote('invoices', invoiceId);
    if (serverError) say('deleteServerFailed', 'warning', { message: serverError });

    let cascading = 0;
    for (const note of creditNotes) {
      await remote('invoices', String(note.id));
      await deleteLocalRecord('invoices', note.id, { storeId, db });
      cascading += 1 + (await deleteExpensesOf(String(note.id), note.invoiceNo));
    }
    cascading += await deleteExpensesOf(invoiceId, bill.invoiceNo);

    const customer = bill.customerId
      ? await db.customers.get(bill.customerId)
      : bill.customerPhone
        ? (await customersByPhone(db, String(bill.customerPhone))).find((c) => String(c.phone ?? '').trim() === String(bill.customerPhone).trim() && matchesCompanyScope(c.companyId, bill.companyId, s.settings))
        : undefined;
    let customerCleaned = false;
    const gone = new Set([invoiceId, ...creditNotes.map((n) => n.id)]);
    if (customer && !(await customerStillInUse(db, customer, gone))) {
      await remote('customers', String(customer.id));
      await deleteLocalRecord('customers', customer.id, { storeId, db });
      customerCleaned = true;
    }

    say('deleted', 'success');
    try {
      await s.logAuditAction?.('invoices_delete', {
        entity: 'invoice', entityId: invoiceId, entityLabel: 'Invoice Deleted', metadata: { cascadingCount: cascading, customerCleaned },
      });
    } catch (error) {
      console.warn('[DELETE] Audit entry failed:', error);
    }
    return serverError ? 'pending' : true;
  } catch (error) {
    console.error('[DELETE] Failed:', error);
    say('deleteFailed', 'error');
    return false;
  }
}

/** The owner, or staff allowed to bill (sales or service), may save bills. */
export function canCreateInvoices(user: { role?: string | null } | null | undefined, permissions: Record<string, boolean> | null | undefined): boolean {
  if (String(user?.role ?? '').trim().toLowerCase() === 'owner') return true;
  return !!permissions?.invoicesCreate || !!permissions?.serviceInvoicesCreate;
}

/** The save the billing screen is given: the real one, or one that only says why not. */
export function saveForUser<F extends (...args: any[]) => Promise<unknown>>(
  user: { role?: string | null } | null | undefined,
  permissions: Record<string, boolean> | null | undefined,
  save: F,
  toast: (message: string, type: ToastType) => void = emitToast,
): F {
  if (canCreateInvoices(user, permissions)) return save;
  return (async () => {
    toast(t('invoiceSave.noPermission'), 'error');
    return null;
  }) as unknown as F;
}

/** Cloud deletes through a back-end client (supabase-js or one shaped like it). */
export function cloudDeleter(client: { from(table: string): { delete(): { eq(column: string, value: string): PromiseLike<{ error: { message?: string } | null }> } } }) {
  return async (table: string, id: string) => {
    const { error } = await client.from(table).delete().eq('id', id);
    return { error };
  };
}
