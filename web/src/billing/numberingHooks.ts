// Keeps the invoice-number index in step with the local invoices table: a new bill raises it at
// once; a changed number, company or draft mark, or a deletion, makes it rescan.
import { isTransientDbError } from '../sync/dbErrors';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { isNumberedInvoice, type InvoiceNumberHighs } from '../sync/invoiceNumberHighs';
import { dropInvoiceNumberHighs, readInvoiceNumberHighs, scanInvoiceNumberHighs } from '../sync/invoiceNumberHighsStore';
import { recordInvoiceNumber, rescanInvoiceNumbersSoon, type NumberedInvoice } from './numbering';

const WATCHED = ['invoiceNo', 'companyId', 'documentStatus'];

/** Registers the three table hooks; answers a function that removes them. */
export function attachInvoiceNumberHooks(db: KestrovaDB, getSettings: () => CompanySettingsSource | null | undefined): () => void {
  const table = db.invoices;
  const creating = function (_key: unknown, row: LocalRow) {
    recordInvoiceNumber(row as NumberedInvoice, getSettings());
  };
  const updating = function (changes: object) {
    if (Object.keys(changes).some((k) => WATCHED.includes(k))) rescanInvoiceNumbersSoon();
    return undefined;
  };
  const deleting = function () {
    rescanInvoiceNumbersSoon();
  };
  table.hook('creating', creating);
  table.hook('updating', updating);
  table.hook('deleting', deleting);
  return () => {
    table.hook('creating').unsubscribe(creating);
    table.hook('updating').unsubscribe(updating);
    table.hook('deleting').unsubscribe(deleting);
  };
}

/** Runs a read once more on a reopened database when the first try met a closed or aborted one. */
async function reading<T>(db: KestrovaDB, read: () => Promise<T>): Promise<T> {
  try {
    return await read();
  } catch (error) {
    if (!isTransientDbError(error)) throw error;
    if (!db.isOpen()) await db.open();
    return read();
  }
}

/** The highs of the local bills: the kept row, or a pass over every bill when it is incomplete. */
export function loadInvoiceNumberHighs(db: KestrovaDB = localDb, options?: { rescan?: boolean }): Promise<InvoiceNumberHighs> {
  return reading(db, async () => {
    if (options?.rescan) await dropInvoiceNumberHighs(db);
    else {
      const kept = await readInvoiceNumberHighs(db);
      if (kept) return kept;
    }
    return scanInvoiceNumberHighs(db);
  });
}

/** What the number source needs of the local database. */
export function localNumberSource(db: KestrovaDB, settings: CompanySettingsSource | null | undefined) {
  return {
    loadNumberHighs: (options?: { rescan?: boolean }) => loadInvoiceNumberHighs(db, options),
    isNumberTaken: (invoiceNo: string, companyId: string) => reading(db, async () =>
      (await db.invoices.where('invoiceNo').equalsIgnoreCase(invoiceNo).toArray())
        .some((b) => isNumberedInvoice(b) && matchesCompanyScope(b.companyId, companyId, settings))),
  };
}
