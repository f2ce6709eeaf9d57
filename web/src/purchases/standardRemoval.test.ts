import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: { from: () => ({ delete: () => ({ eq: async () => ({ error: null }) }) }) } }));
import { KestrovaDB } from '../sync/localDb';
import { t } from '../core/i18n';
import './payoutDeleteTexts';
import { removeStandardSupplier, standardRemovalMessage } from './standardRemoval';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`standard-removal-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const supplier = { id: 's1', name: 'Star', companyId: 'default', storeId: 'st', dailyPayments: { '2026-03-01': { status: 'paid', items: { rice: { status: 'paid', name: 'Rice', expenseId: 'e1' } } } } };
const rice = { id: 'p1', name: 'Rice', vendor: 'Star', category: 'Grocery', buyPrice: 40, qty: 5, dateAdded: '2026-03-01', companyId: 'default', storeId: 'st' };
const spare = { id: 'p2', name: 'Screen', vendor: 'star', category: 'service', buyPrice: 900, qty: 1, companyId: 'default', storeId: 'st' };
const other = { id: 'p3', name: 'Rice', vendor: 'Star Traders', category: 'Grocery', buyPrice: 40, qty: 5, companyId: 'default', storeId: 'st' };
const sale = { id: 'i1', category: 'sales', companyId: 'default', storeId: 'st', items: [{ name: 'Rice', vendor: 'Star', vendorStatus: 'paid' }, { name: 'Dal', vendor: 'Star Traders' }] };
const repair = { id: 'i2', category: 'repair', companyId: 'default', storeId: 'st', items: [{ name: 'Screen', vendor: 'Star' }] };

describe('deleting a supplier\'s Standard records of one side', () => {
  it.each([
    ['its other side keeps the supplier', [rice, spare, other], [], 'otherSideKept', ['p2', 'p3'], true],
    ['a purchase bill by its name keeps the supplier', [rice, other], [{ id: 'b1', type: 'purchase_invoice', supplierName: 'star', companyId: 'default', total: 10 }], 'billsKeep', ['p3'], true],
    ['with nothing else the supplier goes', [rice, other], [], 'deleted', ['p3'], false],
  ])('%s', async (_n, products, purchases, outcome, left, kept) => {
    await db.suppliers.put(supplier);
    await db.products.bulkPut(products);
    await db.purchases.bulkPut(purchases);
    await db.invoices.bulkPut([sale, repair]);
    await db.expenses.put({ id: 'e1', category: 'Purchase', amount: 200, date: '2026-03-01', supplierPayoutRef: 'Star|2026-03-01|0', linkedSupplierName: 'Star', storeId: 'st' });
    const r = await removeStandardSupplier({ vendorName: 'Star', supplier, side: 'sales', storeId: 'st', companyId: 'default', db });
    expect(r).toMatchObject({ outcome, productsDeleted: 1, invoicesUpdated: 1, reverted: { count: 1, amount: 200 } });
    expect((await db.products.toArray()).map((p) => p.id).sort()).toEqual(left);
    expect(!!(await db.suppliers.get('s1'))).toBe(kept);
    expect((await db.invoices.get('i1'))!.items).toEqual([{ name: 'Rice', vendor: '', vendorStatus: 'unpaid' }, { name: 'Dal', vendor: 'Star Traders' }]);
    expect((await db.invoices.get('i2'))!.items[0].vendor).toBe('Star');
    expect(await db.expenses.count()).toBe(0);
    const queued = (await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`);
    expect(queued).toContain('products:DELETE');
    expect(queued.includes('suppliers:DELETE')).toBe(!kept);
  });

  it('says what happened, the payout note after "deleted"', () => {
    const base = { productsDeleted: 1, invoicesUpdated: 0, reverted: { count: 2, amount: 350 } };
    const money = (x: number) => `₹${x}`;
    const say = (r: Parameters<typeof standardRemovalMessage>[0], side: 'sales' | 'service') => standardRemovalMessage(r, side, (k, v) => t(k, v), money);
    expect(say({ ...base, outcome: 'deleted' }, 'sales')).toBe('Vendor and associated records deleted · 2 payout(s) reverted (₹350)');
    expect(say({ ...base, outcome: 'otherSideKept' }, 'sales')).toBe('Sales records deleted · 2 payout(s) reverted (₹350) (other side kept)');
    expect(say({ ...base, outcome: 'billsKeep', reverted: { count: 0, amount: 0 } }, 'service')).toBe('Service records deleted. Supplier kept because purchase bills still use this name.');
  });
});
