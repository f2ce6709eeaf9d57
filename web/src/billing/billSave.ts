// The save of a sale, shared by the billing screen and the touch POS: a sale that continues an
// open daily bill is merged into that bill's stored copy and the bill rewritten; any other sale is
// saved as a bill of its own. Whether a sale may be merged (the daily bill mode, refunds, sign-off,
// the billing company) is each screen's own refusal and choice; the caller passes the bill or null.
import { safeLocalStorage } from '../core/env/browserEnv';
import { localDb } from '../sync/localDb';
import { rememberFirstTill } from './counterSeries';
import type { LocalRow } from '../sync/localDb';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import type { SaveTotals } from './invoiceBuild';
import { mergeIntoDailyBill, type MergeInput, type MergeResult } from './dailyBills';
import { saveInvoice, updateInvoice, type BillState, type InvoiceSaveServices, type SaveOptions } from './invoiceSave';

export interface DailyBillMerge {
  /** The daily bill as it was loaded; its stored copy is read again, as a sync or another counter may have changed it. */
  bill: InvoiceRecord;
  /** What the sale brings to the bill: mergeIntoDailyBill's inputs apart from the stored copy. */
  merge: Omit<MergeInput, 'stored'>;
  /** Fields laid over the merged bill, given the stored copy (the touch POS's supply type, voucher and sign-off). */
  overlay?: (stored: InvoiceRecord) => Partial<InvoiceRecord>;
}

export interface NewBillSave {
  state: BillState;
  totals: SaveTotals;
  category: string;
  newProducts?: LocalRow[];
  options?: SaveOptions;
}

export interface BillSaveInput {
  /** The open daily bill this sale goes into, or null when it is a bill of its own. */
  daily: DailyBillMerge | null;
  /** The bill of its own; not used when the sale is merged. */
  bill: NewBillSave;
}

export type BillSaveResult =
  /** Merged into the daily bill: the record written, the sale's new lines and the message to show. */
  | { kind: 'merged'; record: InvoiceRecord; newLines: InvoiceItem[]; message: string; toastKind: MergeResult['kind'] }
  | { kind: 'saved'; record: InvoiceRecord }
  /** The save stopped with its own message (no lines, no number). */
  | null;

/** Daily purchase invoices follow the day's bill lines; loaded on demand, and a failure only logged. */
function refreshDailyPurchases(record: InvoiceRecord, db: InvoiceSaveServices['db']): void {
  const r = record as unknown as LocalRow;
  void import('../purchases/dailyPurchases')
    .then((m) => m.syncDailyPurchases(undefined, { storeId: r.storeId ? String(r.storeId) : undefined, companyId: r.companyId ? String(r.companyId) : undefined, db: db ?? undefined }))
    .catch((error) => console.warn('[syncDailyPurchases] Sync failed:', error));
}

/** Only a line bought from a supplier for the day (one with a vendor) can change the day's purchases. */
const hasSupplierLine = (lines: readonly InvoiceItem[] | undefined) => (lines ?? []).some((l) => String((l as { vendor?: unknown }).vendor ?? '').trim() !== '');

export async function saveBill(services: InvoiceSaveServices, input: BillSaveInput): Promise<BillSaveResult> {
  const result = await saveBillOnly(services, input);
  // the rebuild reads the store's bills, products, suppliers and expenses: a plain sale skips it
  if (result && hasSupplierLine(result.kind === 'merged' ? result.newLines : result.record.items)) refreshDailyPurchases(result.record, services.db);
  return result;
}

async function saveBillOnly(services: InvoiceSaveServices, input: BillSaveInput): Promise<BillSaveResult> {
  const { daily, bill } = input;
  if (daily) {
    const db = services.db ?? localDb;
    const stored = ((await db.invoices.get(daily.bill.id)) as InvoiceRecord | undefined) ?? daily.bill;
    const m = mergeIntoDailyBill({ ...daily.merge, stored });
    const record = daily.overlay ? ({ ...m.record, ...daily.overlay(stored) } as InvoiceRecord) : m.record;
    await updateInvoice(services, record, m.newLines);
    return { kind: 'merged', record, newLines: m.newLines, message: m.message, toastKind: m.kind };
  }
  const saved = await saveInvoice(services, bill.state, bill.totals, bill.category, bill.newProducts ?? [], bill.options ?? {});
  if (saved) rememberFirstTill(safeLocalStorage());
  return saved ? { kind: 'saved', record: saved } : null;
}
