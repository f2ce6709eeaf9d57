// What the local database derives from its bills and builds once after an upgrade: the supplier
// index and the invoice-number highs. Both passes go a slice at a time after the first screen, so
// neither holds it nor a sale.
import type Dexie from 'dexie';
import { fillBillSupplierIndex } from './billSuppliers';
import { readInvoiceNumberHighs, scanInvoiceNumberHighs } from './invoiceNumberHighsStore';

export async function fillLocalIndexes(db: Dexie): Promise<void> {
  await fillBillSupplierIndex(db);
  if (!(await readInvoiceNumberHighs(db))) await scanInvoiceNumberHighs(db);
}
