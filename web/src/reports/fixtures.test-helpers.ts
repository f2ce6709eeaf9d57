// Table fixtures for the report tests: bills, notes, purchases and expenses as the local tables
// hold them, frozen so that any builder that writes to its input fails loudly.
import { gstinCheckCharacter } from '../customers/gstin';
import type { Row } from './records';

export function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const v of Object.values(value as object)) deepFreeze(v);
  }
  return value;
}

export const SELLER = deepFreeze({ gstin: '29ABCDE1234F1Z5', state: 'Karnataka', isGSTEnabled: true, name: 'Asha Stores', address: '12 MG Road', city: 'Bengaluru', pincode: '560001' });

/** A customer GSTIN of the given state that passes the format and check-character tests. */
export const gstinOf = (code: string) => `${code}AAACB1234C1Z${gstinCheckCharacter(`${code}AAACB1234C1Z`)}`;

let seq = 0;
export function line(rate: number, qty = 1, gstRate = 18, extra: Row = {}): Row {
  return { id: `l${++seq}`, description: `Item ${seq}`, qty, rate, gstRate, hsn: '8471', unit: 'NOS', ...extra };
}

export function bill(over: Row = {}): Row {
  const items: Row[] = over.items ?? [line(1000)];
  let taxable = 0;
  let tax = 0;
  for (const l of items) {
    const amount = Math.round(l.qty * l.rate * 100) / 100;
    const t = l.isTaxInclusive ? Math.round((amount * 100) / (100 + l.gstRate) * 100) / 100 : amount;
    taxable += t;
    tax += l.isTaxInclusive ? amount - t : Math.round(amount * l.gstRate) / 100;
  }
  taxable = Math.round(taxable * 100) / 100;
  tax = Math.round(tax * 100) / 100;
  return deepFreeze({
    id: `inv${++seq}`, invoiceNo: `INV-${seq}`, invoiceNumber: `INV-${seq}`, date: '2024-09-10', type: 'intra',
    customerName: 'Ravi', gstEnabledAtSave: true, taxableAmount: taxable, totalTax: tax,
    grandTotal: Math.round((taxable + tax) * 100) / 100, ...over, items,
  });
}

/** A credit note stored the way the billing screen saves it: positive lines, negative totals. */
export function creditNote(of: Row, over: Row = {}): Row {
  return deepFreeze({
    id: `cn${++seq}`, invoiceNo: `CN-${seq}`, invoiceNumber: `CN-${seq}`, date: '2024-09-20', type: 'credit_note',
    originalInvoiceId: of.id, originalInvoiceNo: of.invoiceNo, originalInvoiceDate: of.date,
    customerName: of.customerName, customerGstin: of.customerGstin, customerState: of.customerState,
    gstEnabledAtSave: true, items: [line(100)], taxableAmount: -100, totalTax: -18, grandTotal: -118, ...over,
  });
}
