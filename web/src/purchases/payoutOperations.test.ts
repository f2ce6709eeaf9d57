import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {} }));
import { KestrovaDB } from '../sync/localDb';
import { changeDayBills, reconcilePurchasesWithSuppliers, syncPurchaseInvoicesForSupplierDay } from './payoutOperations';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`payout-ops-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const bill = (id: string, total: number, createdAt: string) => ({
  id, type: 'purchase_invoice', supplierName: 'Star Traders', date: '2026-03-01', total, amount: total, created_at: createdAt,
  status: 'Unpaid', paymentStatus: 'unpaid', paid: 0, companyId: 'default', items: [{ name: `Item ${id}`, qty: 1, buyRate: total }],
});

describe('bills following a day paid in splits', () => {
  it('the splits pay the day\'s bills oldest first, each up to its total, and a later split tops them up', async () => {
    const day = { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 500 }, { mode: 'upi', amount: 200 }] };
    await db.suppliers.put({ id: 's1', name: 'Star Traders', companyId: 'default', dailyPayments: { '2026-03-01': day } });
    await db.purchases.bulkPut([bill('b2', 400, '2026-03-01T11:00:00Z'), bill('b1', 600, '2026-03-01T09:00:00Z')]);
    expect(await syncPurchaseInvoicesForSupplierDay({ db, vendorName: 'Star Traders', dateKey: '2026-03-01', companyId: 'default' })).toBe(2);
    const state = async () => (await db.purchases.toArray()).map((b) => [b.id, b.status, b.paidAmount, b.paymentMode]).sort();
    expect(await state()).toEqual([['b1', 'Paid', 600, 'split'], ['b2', 'Partial', 100, 'split']]);

    await db.suppliers.update('s1', { 'dailyPayments.2026-03-01.splits': [...day.splits, { mode: 'cash', amount: 300 }] });
    await syncPurchaseInvoicesForSupplierDay({ db, vendorName: 'Star Traders', dateKey: '2026-03-01', companyId: 'default' });
    expect(await state()).toEqual([['b1', 'Paid', 600, 'split'], ['b2', 'Paid', 400, 'split']]);
  });
});

describe('bills brought in step with the day books', () => {
  it('a line paid on Supplier Pay makes its bill partial, a reversed date is read, and a bill already right is not written', async () => {
    await db.suppliers.bulkPut([
      { id: 's1', name: 'Star Traders', companyId: 'default', dailyPayments: { '2026-03-01': { status: 'partial', items: { 'item b1': { status: 'paid', name: 'Item b1', mode: 'upi' } } } } },
      { id: 's2', name: 'Moon Mills', companyId: 'default', dailyPayments: { '2026-03-02': { status: 'paid' } } },
    ]);
    const settled = { ...bill('b3', 300, '2026-03-02T09:00:00Z'), supplierName: 'Moon Mills', date: '2026-03-02', status: 'Paid', paymentStatus: 'paid', paid: 300, paidAmount: 300 };
    await db.purchases.bulkPut([
      { ...bill('b1', 600, '2026-03-01T09:00:00Z'), items: [{ name: 'Item b1', qty: 1, buyRate: 250 }, { name: 'Other', qty: 1, buyRate: 350 }] },
      { ...bill('b2', 200, '2026-03-02T09:00:00Z'), supplierName: 'moon mills', date: '02-03-2026' },
      settled,
      { ...bill('b4', 100, '2026-03-01T09:00:00Z'), companyId: 'c2' },
      // recorded with a paid part: on a day without a book entry it is left alone, on one with it keeps that part
      { ...bill('b5', 300, '2026-03-05T09:00:00Z'), date: '2026-03-05', status: 'Partial', paymentStatus: 'partial', paid: 40, paidAmount: 40, paidAtSave: 40 },
      { ...bill('b6', 300, '2026-03-01T10:00:00Z'), paid: 100, paidAmount: 100, paidAtSave: 100 },
      { ...bill('b7', 250, '2026-03-01T11:00:00Z'), status: 'Draft', isRestockDraft: true, items: [{ name: 'Item b1', qty: 1, buyRate: 250 }] },
    ]);
    expect(await reconcilePurchasesWithSuppliers({ db, companyId: 'default', online: () => false })).toBe(3);
    const byId = Object.fromEntries((await db.purchases.toArray()).map((b) => [b.id, [b.status, b.paidAmount, b.paymentMode]]));
    expect(byId).toEqual({ b1: ['Partial', 250, 'upi'], b2: ['Paid', 200, 'cash'], b3: ['Paid', 300, undefined], b4: ['Unpaid', undefined, undefined], b5: ['Partial', 40, undefined], b6: ['Partial', 100, ''], b7: ['Draft', undefined, undefined] });
  });
});

describe('the bill pictures of a day', () => {
  it('adds up to three from the stored supplier, removes by position, and a new supplier is made for a name without one', async () => {
    const ctx = { db, supplierName: 'Star Traders', mode: 'standard' as const, tab: 'sales' as const, storeId: 'st', companyId: 'default' };
    await db.suppliers.put({ id: 's1', name: 'Star Traders', companyId: 'default', dailyBills: { '2026-03-01': ['a', 'b'], '2026-02-01': ['old'] } });
    expect(await changeDayBills(ctx, '2026-03-01', { add: 'c' })).toEqual(['a', 'b', 'c']);
    expect(await changeDayBills(ctx, '2026-03-01', { add: 'd' })).toBeNull();
    expect(await changeDayBills(ctx, '2026-03-01', { remove: 0 })).toEqual(['b', 'c']);
    expect((await db.suppliers.get('s1'))!.dailyBills).toEqual({ '2026-03-01': ['b', 'c'], '2026-02-01': ['old'] });
    await changeDayBills({ ...ctx, supplierName: 'Moon Mills' }, '2026-03-01', { add: 'm' });
    expect((await db.suppliers.toArray()).find((s) => s.name === 'Moon Mills')?.dailyBills).toEqual({ '2026-03-01': ['m'] });
  });
});
