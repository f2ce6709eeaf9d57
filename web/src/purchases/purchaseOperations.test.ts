import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {} }));
import { KestrovaDB } from '../sync/localDb';
import type { EditorLine } from './billLines';
import { savePurchaseBill, type SaveBillInput } from './purchaseOperations';

const line = (description: string, qty: string, rate: string, gstRate = '0'): EditorLine => ({ description, qty, unit: 'pcs', rate, hsn: '', gstRate });
const lines = [line('Sugar', '2', '40', '5'), line('Tea', '1', '150', '5'), line('Oil', '3', '100', '5')];

describe('saving a purchase bill', () => {
  let db: KestrovaDB;
  let n = 0;
  let input: SaveBillInput;
  beforeEach(async () => {
    db = new KestrovaDB(`purchase-bill-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    input = { supplierName: 'Star Traders', date: '2026-03-01', scope: 'sales', lines, gst: true, payment: 'unpaid', mode: 'cash', ticked: new Set(), storeId: 'st', companyId: 'default', owner: {}, db };
  });
  afterEach(async () => db.delete());

  it('pays the ticked lines once: a partial bill, one expense of their GST total and a prepaid day entry each', async () => {
    const { bill, supplier } = await savePurchaseBill({ ...input, payment: 'business', ticked: new Set(['sugar', 'tea']) });
    expect([bill.status, bill.paymentStatus, bill.paidAmount]).toEqual(['Partial', 'partial', 241.5]);
    const expenses = await db.expenses.toArray();
    expect(expenses.map((e) => [e.category, e.amount, e.supplierPayoutRef, e.purchaseInvoiceId])).toEqual([['Purchase', 241.5, 'Star Traders|2026-03-01|BULK', bill.id]]);
    const day = (supplier.dailyPayments as Record<string, { items: Record<string, { prepaid?: boolean }> }>)['2026-03-01'];
    expect(Object.entries(day.items).map(([k, v]) => [k, v.prepaid])).toEqual([['sugar', true], ['tea', true]]);
  });

  it("keeps the accountant's details with the money that paid", async () => {
    await db.purchases.put({ id: 'pay1', type: 'payment_out', storeId: 'st', companyId: 'default', supplierName: 'Star Traders', paid: 500, date: '2026-02-20' });
    const ca = { purpose: 'business', itcStatus: 'partial', itcPercent: 50, itcReason: 'shared use', paymentReference: 'UTR 99', paymentLink: { table: 'purchases', id: 'pay1', label: 'Payment' } };
    const { bill } = await savePurchaseBill({ ...input, ca, payment: 'business', ticked: new Set(['sugar']) });
    expect(bill.ca).toMatchObject({ ...ca, paymentSource: 'business', gstEnabledAtSave: true });
    const unpaid = await savePurchaseBill({ ...input, editing: bill, ca: bill.ca, payment: 'unpaid' });
    expect(unpaid.bill.ca).toMatchObject({ paymentSource: 'business', paymentLink: ca.paymentLink });
  });

  it.each([
    ['an eligible credit on personal use', { purpose: 'personal', itcStatus: 'eligible' }, 'Only business use can be marked eligible for ITC.'],
    ['a partial share above 100', { itcStatus: 'partial', itcPercent: 120 }, 'Eligible ITC share must be between 0 and 100.'],
    ['a link to a payment of another store', { paymentLink: { table: 'purchases', id: 'elsewhere' } }, 'The linked record is unavailable in this store/company. Choose another record or remove the link.'],
  ])('refuses %s and writes nothing', async (_n, ca, message) => {
    await db.purchases.put({ id: 'elsewhere', type: 'payment_out', storeId: 'other', paid: 100, date: '2026-02-20' });
    await expect(savePurchaseBill({ ...input, ca, payment: 'business', ticked: new Set(['sugar']) })).rejects.toThrow(message);
    expect([await db.purchases.count(), await db.expenses.count(), await db.suppliers.count()]).toEqual([1, 0, 0]);
  });

  it('refuses a bill of zero value before anything else', async () => {
    await expect(savePurchaseBill({ ...input, supplierName: '', lines: [line('Free sample', '1', '0')] })).rejects.toThrow('Enter an amount greater than zero.');
  });
});
