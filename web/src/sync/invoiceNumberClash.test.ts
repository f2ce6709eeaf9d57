import { describe, expect, it } from 'vitest';
import { freeInvoiceNo, isInvoiceNumberClash } from './invoiceNumberClash';

describe('the next free bill number', () => {
  it.each([
    ['INV-003', ['inv-003'], 'INV-004'],
    ['INV-003', ['inv-003', 'inv-004', 'inv-009'], 'INV-010'],
    ['INV-099', ['inv-099'], 'INV-100'],
    ['C2-INV-007', ['c2-inv-007', 'inv-050'], 'C2-INV-008'],
    ['BILL', ['bill', 'bill-2'], 'BILL-3'],
  ])('after %s with %j taken is %s', (number, taken, want) => {
    expect(freeInvoiceNo(number, new Set(taken))).toBe(want);
  });

  it('knows the number key from other unique keys', () => {
    expect(isInvoiceNumberClash({ code: '23505', message: 'duplicate key value violates unique constraint "invoices_number_unique"' })).toBe(true);
    expect(isInvoiceNumberClash({ code: '23505', message: 'duplicate key value violates unique constraint "invoices_pkey"' })).toBe(false);
  });
});
