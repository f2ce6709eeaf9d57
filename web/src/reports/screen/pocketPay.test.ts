import { describe, expect, it, vi } from 'vitest';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
import { planPocketPayment, savePocketPayment, supplierBills, type PocketPayForm } from './pocketPay';

const form = (over: Partial<PocketPayForm>): PocketPayForm => ({
  date: '2025-05-10', amount: '1,250', description: 'Rice sacks', category: 'Supplier Payouts', mode: 'Cash', person: '', supplierType: 'Sales', notes: '', ...over,
});

describe('paying a supplier or staff member from the pocket', () => {
  it.each([
    [{ amount: '0' }, { error: 'badAmount' }],
    [{ amount: 'abc' }, { error: 'badAmount' }],
    [{ description: '  ', person: '' }, { error: 'noDescription' }],
    [{ person: 'Anand Traders', notes: 'cash at shop' }, { row: { amount: 1250, description: '[Supplier (Sales): Anand Traders] Rice sacks', category: 'Supplier Payouts',
      notes: 'cash at shop | supplierPayoutRef:Anand Traders|2025-05-10|BULK', expense_date: '2025-05-10' } }],
    [{ person: 'Anand', supplierType: 'Service' as const, description: '' }, { row: { description: '[Supplier (Service): Anand]', notes: 'supplierPayoutRef:Anand|2025-05-10|BULK' } }],
    [{ category: 'Staff Payouts' as const, person: 'Ravi', description: 'Diwali bonus' }, { row: { description: '[Staff: Ravi] Diwali bonus', notes: null, category: 'Staff Payouts' }, supplierDay: null }],
    [{ person: '' }, { row: { description: 'Rice sacks', notes: null }, supplierDay: null }],
  ])('%j', (over, want) => expect(planPocketPayment(form(over))).toMatchObject(want));

  it('marks the named supplier\'s day paid, and a failure there still saves the row', async () => {
    const plan = planPocketPayment(form({ person: 'Anand', amount: '500', mode: 'UPI' }));
    if ('error' in plan) throw new Error('planned');
    const queue = vi.fn(async (row) => row);
    const markDay = vi.fn(async (_args: unknown): Promise<never> => { throw new Error('no db'); });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const saved = await savePocketPayment(plan, { ownerId: 'o1', storeId: 's1', companyId: 'c2' }, { queue, markDay } as never);
    expect(markDay.mock.calls[0][0]).toMatchObject({ vendorName: 'Anand', date: '2025-05-10', amount: 500, mode: 'upi', companyId: 'c2', storeId: 's1' });
    expect(warn).toHaveBeenCalled();
    expect(saved).toMatchObject({ amount: 500, company_id: 'c2', notes: 'supplierPayoutRef:Anand|2025-05-10|BULK' });
    expect(queue.mock.calls[0].slice(1)).toEqual(['o1', 's1', 'save']);
    warn.mockRestore();
  });

  it('lists a supplier\'s bills unpaid first, without payment rows or other suppliers\' bills', () => {
    const supplier = { id: 'sup1', name: 'Anand', shopName: 'Anand Traders' };
    const bills = supplierBills([
      { id: 'b1', supplierId: 'sup1', invoiceNo: 'P-1', date: '2025-05-01', total: 900, paid: 900 },
      { id: 'b2', supplierName: 'anand traders', invoiceNo: 'P-2', date: '2025-05-03', total: 400, paid: 100, items: [{ name: 'Rice' }, { name: 'Dal' }] },
      { id: 'b3', supplierId: 'sup1', invoiceNo: 'PAYMENT-P-1', type: 'payment_out', paid: 900 },
      { id: 'b4', supplierId: 'other', invoiceNo: 'X-1', total: 50 },
      { id: 'b5', supplier_id: 'sup1', invoiceNo: 'P-5', date: '2025-05-09', amount: 70 },
    ], supplier);
    expect(bills.map((b) => [b.no, b.remaining, b.paid])).toEqual([['P-5', 70, false], ['P-2', 300, false], ['P-1', 0, true]]);
    expect(bills[1].items).toBe('Rice, Dal');
  });
});
