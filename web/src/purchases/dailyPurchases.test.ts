import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { uuidV5 } from '../stores/nameUuid';
import { KestrovaDB } from '../sync/localDb';
import { buildDailyPurchases, dailyPurchaseId, mentionsSupplier, syncDailyPurchases } from './dailyPurchases';

const sale = (over: Record<string, unknown>, items: Record<string, unknown>[]) => ({ id: `i${Math.random()}`, date: '2025-03-05T10:00:00Z', category: 'sales', items, ...over });
const base = { products: [], suppliers: [], expenses: [], gst: false, companyId: 'default', storeId: 'st' };

describe('daily purchase invoices from the day\'s sales', () => {
  it('one invoice per day, supplier and scope, whatever the spelling of the vendor', () => {
    const rows = buildDailyPurchases({
      ...base, invoices: [
        sale({}, [{ name: 'Milk', qty: 2, buyRate: 30, vendor: 'Star Traders' }]),
        sale({}, [{ name: 'Curd', qty: 0, cost: 20, vendor: 'star traders ' }, { name: 'Soap', qty: 1, buyRate: 10 }]),
        sale({ category: 'repair' }, [{ name: 'Screen', qty: 1, buyRate: 900, vendor: 'Star Traders' }]),
        sale({ type: 'credit_note' }, [{ name: 'Milk', qty: 1, buyRate: 30, vendor: 'Star Traders' }]),
      ],
    });
    expect(rows.map((r) => [r.scope, r.total, r.items.length])).toEqual([['sales', 80, 2], ['service', 900, 1]]);
    expect(rows[0].items[1]).toMatchObject({ name: 'Curd', qty: 1 });
  });

  it('has an id any device derives from company, day, supplier and scope: the SHA-1 of the text alone', () => {
    expect(dailyPurchaseId('default', '2025-03-05', 'Star Traders', 'sales')).toBe(uuidV5('daily_default_2025-03-05_star_traders_sales', null));
    expect(dailyPurchaseId('default', '2025-03-05', 'Star Traders', 'sales')).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it.each([
    ['an expense of 500 for a day of 800 with no book entry is partial', [{ category: 'Purchase', date: '2025-03-05', amount: 500, supplierPayoutRef: 'Star|2025-03-05|BULK' }], {}, 'partial', 500],
    ['a book paid without entries pays the day', [], { '2025-03-05': { status: 'paid' } }, 'paid', 800],
    ['split payments decide', [], { '2025-03-05': { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 300 }] } }, 'partial', 300],
    ['"Star" does not take "Star Traders"\' payments', [{ category: 'Purchase', date: '2025-03-05', amount: 500, description: 'Payment to Star Traders' }], {}, 'unpaid', 0],
  ])('%s', (_n, expenses, book, status, paid) => {
    const [row] = buildDailyPurchases({
      ...base, expenses, suppliers: [{ id: 's', name: 'Star', dailyPayments: book }, { id: 't', name: 'Star Traders' }],
      invoices: [sale({}, [{ name: 'Rice', qty: 10, buyRate: 80, vendor: 'Star' }])],
    });
    expect([row.paymentStatus, row.paidAmount]).toEqual([status, paid]);
  });

  it.each([['Payment for Star - rice', true], ['Star Traders', false], ['Star Traders and Star', true], ['paid star.', true], ['Superstar', false]])('"%s" mentions Star: %s', (d, want) => {
    expect(mentionsSupplier(d, 'Star', ['Star', 'Star Traders'])).toBe(want);
  });
});

describe('keeping them in step', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`daily-purchases-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('writes only what changed, ignores a GST rate with GST off, and replaces older rows', async () => {
    await db.invoices.put({ id: 'inv', storeId: 'st', companyId: 'default', date: '2025-03-05', category: 'sales', items: [{ name: 'Milk', qty: 2, buyRate: 30, vendor: 'Star' }] });
    await db.purchases.put({ id: 'daily_old', storeId: 'st', companyId: 'default', isDailyMode: true, type: 'purchase_invoice', items: [] });
    await syncDailyPurchases(undefined, { storeId: 'st', companyId: 'default', db });
    const first = await db.syncQueue.count();
    const rows = await db.purchases.toArray();
    expect(rows.map((r) => r.id)).toEqual([dailyPurchaseId('default', '2025-03-05', 'Star', 'sales')]);
    await syncDailyPurchases(undefined, { storeId: 'st', companyId: 'default', db });
    await db.invoices.update('inv', { items: [{ name: 'Milk', qty: 2, buyRate: 30, vendor: 'Star', gstRate: 12 }] });
    await syncDailyPurchases(undefined, { storeId: 'st', companyId: 'default', db });
    expect(await db.syncQueue.count()).toBe(first);
    await db.invoices.update('inv', { items: [{ name: 'Milk', qty: 2, buyRate: 30 }] });
    await syncDailyPurchases(undefined, { storeId: 'st', companyId: 'default', db });
    expect(await db.purchases.count()).toBe(0);
  });
});
