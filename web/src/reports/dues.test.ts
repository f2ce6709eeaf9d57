import { describe, expect, it } from 'vitest';
import { buildCustomerDues, buildCustomerDuesText, buildDuesReminderMessage, toWhatsAppPhone } from './dues';
import { deepFreeze } from './fixtures.test-helpers';

const inv = (over: object) => deepFreeze({ id: 'i1', date: '2025-03-01', customerPhone: '98450 12345', customerName: 'Ravi', grandTotal: 1000, paymentMethod: 'credit', ...over });

describe('customer dues', () => {
  it('takes the credit share of a split bill and applies a linked return to it', () => {
    const bills = [inv({ paymentMethod: 'split', paymentSplit: { cash: 50, credit: 50 } })];
    expect(buildCustomerDues({ invoices: bills, today: '2025-03-05' }).totalDue).toBe(500);
    const ret = inv({ id: 'r1', type: 'credit_note', grandTotal: -200, originalInvoiceId: 'i1', paymentMethod: 'cash' });
    expect(buildCustomerDues({ invoices: [...bills, ret], today: '2025-03-05' }).totalDue).toBe(300);
  });

  it.each([[7, '0-7'], [8, '8-30'], [30, '8-30'], [31, '31-60'], [61, '60+']])('a bill %s days old lands in %s', (days, bucket) => {
    const today = new Date(Date.UTC(2025, 2, 1 + days)).toISOString().slice(0, 10);
    const r = buildCustomerDues({ invoices: [inv({})], today });
    expect(r.rows[0]).toMatchObject({ days, bucket });
    expect(r.buckets[bucket as '0-7']).toBe(1000);
  });

  it('counts only payments made by the as-of date, and ignores later bills', () => {
    const r = buildCustomerDues({ invoices: [inv({ payments: [{ amount: 300, date: '2025-03-02' }, { amount: 500, date: '2025-03-10' }] }), inv({ id: 'i2', date: '2025-03-09' })], today: '2025-03-05' });
    expect(r.totalDue).toBe(700);
  });

  it('groups by phone under the directory name, oldest bill first in age', () => {
    const r = buildCustomerDues({
      invoices: [inv({}), inv({ id: 'i2', date: '2025-02-01', customerPhone: '+91 9845012345', grandTotal: 50 })],
      customers: [{ phone: '9845012345', name: 'Ravi Kumar' }], today: '2025-03-05',
    });
    expect(r.rows).toEqual([{ name: 'Ravi Kumar', phone: '9845012345', due: 1050, days: 32, bucket: '31-60', oldest: '2025-02-01' }]);
    expect(buildCustomerDuesText(r, { companyName: 'Asha', today: '2025-03-05' })).toContain('Ravi Kumar · INR 1050.00 · 31-60 days (32d)');
  });

  it('writes the reminder and the WhatsApp number', () => {
    expect(buildDuesReminderMessage({ customerName: 'Ravi', due: 50, days: 1 })).toBe('Hello Ravi,\nThis is a reminder from our shop.\nYour pending amount is INR 50.00, outstanding for 1 day.\nPlease clear it when you can. Thank you.');
    expect(toWhatsAppPhone('98450 12345')).toBe('919845012345');
    expect(toWhatsAppPhone('919845012345')).toBe('919845012345');
  });
});

describe('customer dues PDF', () => {
  it('writes an A4 page that carries the total', async () => {
    const { buildCustomerDuesPdf } = await import('./duesPdf');
    const r = buildCustomerDues({ invoices: [inv({})], today: '2025-03-05' });
    const text = new TextDecoder('latin1').decode(new Uint8Array(await buildCustomerDuesPdf(r, { companyName: 'Asha', today: '2025-03-05' })));
    expect(text.startsWith('%PDF-')).toBe(true);
    expect(text).toContain('Total due: INR 1000.00');
  });
});
