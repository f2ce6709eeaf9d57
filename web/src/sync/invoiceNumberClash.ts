// Bill numbers that another bill already holds: the back end's unique key on numbers, and the next
// free number a device gives a bill that met it (or that the device itself already used). Pure.
import type { CloudError } from './syncRules';

/** The back end's unique key on a bill's number in its store, company, kind and financial year. */
export const INVOICE_NUMBER_KEY = 'invoices_number_unique';

export function isInvoiceNumberClash(error: CloudError | null | undefined): boolean {
  return !!error && error.code === '23505' && `${error.message ?? ''} ${error.details ?? ''}`.includes(INVOICE_NUMBER_KEY);
}

/**
 * The first number after `number` in its series that none of `taken` holds (lower case), past the
 * highest taken number of the same prefix. A number without digits gets "-2", "-3" ….
 */
export function freeInvoiceNo(number: string, taken: ReadonlySet<string>): string {
  const text = number.trim();
  const m = /^(.*?)(\d+)$/.exec(text);
  if (!m) {
    let i = 2;
    while (taken.has(`${text}-${i}`.toLowerCase())) i++;
    return `${text}-${i}`;
  }
  const [, prefix, digits] = m;
  let high = parseInt(digits, 10);
  const wanted = prefix.toLowerCase();
  for (const t of taken) {
    const other = /^(.*?)(\d+)$/.exec(t);
    if (other && other[1] === wanted) high = Math.max(high, parseInt(other[2], 10));
  }
  let n = high + 1;
  const next = () => prefix + String(n).padStart(digits.length, '0');
  while (taken.has(next().toLowerCase())) n++;
  return next();
}

/** Bills whose numbers share a series with `bill`: same company, not a draft, not the bill itself. */
export function sameSeries(bill: { id?: unknown; companyId?: unknown; type?: unknown }, other: { id?: unknown; companyId?: unknown; type?: unknown; documentStatus?: unknown }): boolean {
  if (other.id === bill.id || String(other.documentStatus ?? '').toLowerCase() === 'draft') return false;
  const kind = (t: unknown) => (t === 'credit_note' ? 'credit_note' : 'invoice');
  return String(other.companyId || 'default') === String(bill.companyId || 'default') && kind(other.type) === kind(bill.type);
}
