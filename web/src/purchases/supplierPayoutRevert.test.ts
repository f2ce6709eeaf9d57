import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const mirrorDeletes: string[] = [];
// the personal rows live in the cloud; this records which the reversal asks to delete
vi.mock('../backend/supabaseClient', () => ({
  supabase: { from: () => ({ delete: () => ({ eq: async (_c: string, id: string) => (mirrorDeletes.push(id), { error: null }) }) }) },
}));
import { KestrovaDB } from '../sync/localDb';
import { removeDayLines, revertAllSupplierPayouts, revertExpensePayout } from './supplierPayoutRevert';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`payout-revert-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const paid = (name: string, expenseId?: string) => ({ status: 'paid', name, mode: 'cash', ...(expenseId ? { expenseId } : {}) });
const expense = (id: string, ref: string, amount: number) => ({ id, category: 'Purchase', amount, date: ref.split('|')[1], supplierPayoutRef: ref, storeId: 'st' });

describe('supplier payout reversal', () => {
  it('a one-line payout expense re-opens only its line; the day is partial, and unpaid with its splits gone once nothing is paid', async () => {
    await db.suppliers.put({ id: 's1', name: 'Star', dailyPayments: { '2026-03-01': { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 5 }], ref: 'R', items: { rice: paid('Rice', 'e1'), dal: paid('Dal', 'e2') } } } });
    await db.products.bulkPut([{ id: 'p1', name: 'Rice', vendor: 'Star', dateAdded: '2026-03-01', vendorStatus: 'paid' }, { id: 'p2', name: 'Dal', vendor: 'Star', dateAdded: '2026-03-01', vendorStatus: 'paid' }]);
    expect(await revertExpensePayout({ expense: expense('e1', 'Star|2026-03-01|0', 10), db })).toEqual({ changed: true });
    let day = (await db.suppliers.get('s1'))!.dailyPayments['2026-03-01'];
    expect([day.status, Object.keys(day.items), day.splits?.length]).toEqual(['paid', ['dal'], 1]);
    expect((await db.products.toArray()).map((p) => p.vendorStatus)).toEqual(['unpaid', 'paid']);
    await db.suppliers.update('s1', { 'dailyPayments.2026-03-01.items.rice': { status: 'unpaid', name: 'Rice' } });
    await revertExpensePayout({ expense: expense('e2', 'Star|2026-03-01|0', 20), db });
    day = (await db.suppliers.get('s1'))!.dailyPayments['2026-03-01'];
    expect([day.status, day.ref, day.splits]).toEqual(['unpaid', '', undefined]);
  });

  it('a BULK expense of an old day un-pays the entries without an owner but leaves those another expense paid', async () => {
    await db.suppliers.put({ id: 's1', name: 'Star', dailyPayments: { '2026-03-01': { status: 'paid', items: { a: paid('A'), b: paid('B'), c: paid('C', 'e9') } } } });
    await revertExpensePayout({ expense: expense('e1', 'Star|2026-03-01|BULK', 30), db });
    expect(Object.keys((await db.suppliers.get('s1'))!.dailyPayments['2026-03-01'].items)).toEqual(['c']);
  });

  it('a day book keyed DD-MM-YYYY is still found and cleaned', async () => {
    const s = { id: 's1', name: 'Star', dailyPayments: { '01-03-2026': { status: 'paid', items: { a: paid('A', 'e1') } } } };
    expect(await removeDayLines({ supplier: s, date: '2026-03-01', db, shouldRemoveLine: (_k, e) => e.expenseId === 'e1' })).toBe(true);
    expect((await db.suppliers.get('s1'))!.dailyPayments).toEqual({});
  });

  it('deleting a supplier takes back three days of payouts and leaves its bills unpaid history', async () => {
    const days = ['2026-03-01', '2026-03-02', '2026-03-03'];
    await db.suppliers.put({ id: 's1', name: 'Star', dailyPayments: Object.fromEntries(days.map((d, i) => [d, { status: 'paid', items: { x: paid('X', `e${i}`) } }])) });
    await db.expenses.bulkPut([...days.map((d, i) => ({ ...expense(`e${i}`, `Star|${d}|BULK`, 100.105), ...(i === 0 ? { personalExpenseMirrorId: 'pm1' } : {}) })), expense('other', 'Moon|2026-03-01|BULK', 50)]);
    await db.products.bulkPut([{ id: 'p1', name: 'X', vendor: 'star', vendorStatus: 'paid' }, { id: 'p2', name: 'Y', vendor: 'Moon', vendorStatus: 'paid' }]);
    await db.invoices.put({ id: 'i1', date: '2026-03-04T10:00:00Z', items: [{ name: 'Tea', vendor: 'Star', vendorStatus: 'paid' }] });
    await db.purchases.put({ id: 'b1', type: 'purchase_invoice', supplierName: 'Star', date: '2026-03-01', total: 300, paid: 300, paidAmount: 300, paymentStatus: 'paid', status: 'Paid', paidItemNames: ['X'] });
    const r = await revertAllSupplierPayouts({ vendorName: 'Star', db });
    expect(r).toEqual({ deletedCount: 3, deletedAmount: 300.32, billsUpdated: 1, days: [...days, '2026-03-04'] });
    expect((await db.expenses.toArray()).map((e) => e.id)).toEqual(['other']);
    expect(mirrorDeletes).toEqual(['pm1']);
    expect((await db.suppliers.get('s1'))!.dailyPayments).toEqual({});
    expect((await db.products.toArray()).map((p) => p.vendorStatus)).toEqual(['unpaid', 'paid']);
    expect((await db.invoices.get('i1'))!.items[0].vendorStatus).toBe('unpaid');
    expect(await db.purchases.get('b1')).toMatchObject({ status: 'Unpaid', paymentStatus: 'unpaid', paid: 0, paidAmount: 0, paymentSource: 'unpaid', paymentMode: '' });
    expect((await db.purchases.get('b1'))!.paidItemNames).toBeUndefined();
  });
});
