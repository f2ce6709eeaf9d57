// Keeps the invoice-number index in step with the local invoices table: a new bill raises it at
// once; a changed number, company or draft mark, or a deletion, makes it rescan.
import { isTransientDbError } from '../sync/dbErrors';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import type { CompanySettingsSource } from '../stores/companies';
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

/** Every local invoice; a closed or aborted database is reopened and read once more. */
export async function loadAllInvoices(db: KestrovaDB = localDb): Promise<NumberedInvoice[]> {
  try {
    return (await db.invoices.toArray()) as NumberedInvoice[];
  } catch (error) {
    if (!isTransientDbError(error)) throw error;
    if (!db.isOpen()) await db.open();
    return (await db.invoices.toArray()) as NumberedInvoice[];
  }
}
