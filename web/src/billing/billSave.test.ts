import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { computeBillTotals } from '../sales/totals';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import { saveBill, type DailyBillMerge, type NewBillSave } from './billSave';
import type { InvoiceSaveServices } from './invoiceSave';

const daily = vi.hoisted(() => ({ runs: 0 }));
vi.mock('../purchases/dailyPurchases', () => ({ syncDailyPurchases: async () => { daily.runs += 1; } }));

let db: KestrovaDB;
let n = 0;
let toasts: [string, string][];
let seq = 0;

beforeEach(async () => {
  db = new KestrovaDB(`bill-save-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  toasts = [];
  await db.products.bulkPut([
    { id: 'soap', storeId: 's1', name: 'Soap', qty: 10, sellPrice: 50 },
    { id: 'rice', storeId: 's1', name: 'Rice', qty: 100, sellPrice: 60 },
  ]);
});
afterEach(async () => db.delete());

function services(): InvoiceSaveServices {
  return {
    db, storeId: 's1', activeCompanyId: 'default', settings: {}, seller: { isGSTEnabled: false }, user: { id: 'u1', name: 'Asha', role: 'owner' },
    isOnline: () => false, getNextInvoiceNumber: async () => `INV-${++seq}`, toast: (m, type) => toasts.push([type, m]), limits: { backgroundWait: 20 },
  };
}

const line = (id: string, productId: string, qty: number, rate: number, extra: Partial<InvoiceItem> = {}): InvoiceItem =>
  ({ id, description: productId, productId, qty, rate, gstRate: 0, ...extra });

function newBill(items: InvoiceItem[], date = '2026-03-01'): NewBillSave {
  const totals = computeBillTotals(items, {}, { isGSTEnabled: false }, null, false, 0, { enabled: false, pointsPer100: 0, rupeesPerPoint: 0, minRedeemPoints: 0 }, {});
  const buyer = { name: 'Meena', phone: '9876543210' };
  return {
    state: { invoiceDetails: { category: 'sales' }, buyer, items },
    totals: { ...totals, paymentMode: 'cash' },
    category: 'sales',
    options: { overrideItems: items, overrideBuyer: buyer, overrideInvoiceDetails: { date } },
  };
}

function mergeOf(bill: InvoiceRecord, cart: InvoiceItem[], extra: Partial<DailyBillMerge> = {}): DailyBillMerge {
  return {
    bill,
    merge: { cart, discountType: 'percentage', discountValue: 0, shippingCharges: 0, additionalCharges: 0, paymentMethod: 'cash', gstOn: false },
    ...extra,
  };
}

const qtyOf = async (id: string) => (await db.products.get(id))!.qty;

describe('saving a sale', () => {
  it('without a daily bill: a bill of its own, with the overrides', async () => {
    const r = await saveBill(services(), { daily: null, bill: newBill([line('a', 'soap', 2, 50)], '2026-03-04') });
    expect(r).toMatchObject({ kind: 'saved', record: { invoiceNo: 'INV-1', grandTotal: 100, customerName: 'Meena' } });
    expect(r!.record.date).toMatch(/^2026-03-04T/);
    expect(await db.invoices.count()).toBe(1);
    expect(await qtyOf('soap')).toBe(8);
  });

  it('rebuilds the day\'s supplier purchases only for a sale with a line bought from a supplier', async () => {
    daily.runs = 0;
    await saveBill(services(), { daily: null, bill: newBill([line('a', 'soap', 1, 50)]) });
    await new Promise((r) => setTimeout(r, 20));
    expect(daily.runs).toBe(0);
    await saveBill(services(), { daily: null, bill: newBill([line('b', '', 1, 40, { description: 'Fresh milk', vendor: 'Nandini Dairy' })]) });
    await vi.waitFor(() => expect(daily.runs).toBe(1));
  });

  it('a save that stops with its own message answers null', async () => {
    expect(await saveBill(services(), { daily: null, bill: newBill([]) })).toBeNull();
    expect(toasts).toEqual([['error', 'Add at least one item']]);
  });

  it('into a daily bill: merged into the stored copy, not the one loaded, and the bill kept', async () => {
    const first = (await saveBill(services(), { daily: null, bill: newBill([line('a', 'soap', 1, 50)]) }))!.record;
    // Another counter added to the bill after this screen loaded it.
    await db.invoices.update(first.id, { items: [...first.items, line('c', 'soap', 1, 50)], payments: [{ id: 'p1', amount: 50, mode: 'cash', date: '2026-03-01' }] });
    const loaded = { ...first, items: first.items.map((l) => ({ ...l, fromDailyBill: true })) };
    const cart = [...loaded.items, line('b', 'rice', 2, 60)];
    const r = await saveBill(services(), {
      daily: mergeOf(loaded, cart, { overlay: (stored) => ({ voucherCode: `kept-${stored.payments?.length}` }) }),
      bill: newBill([line('unused', 'soap', 5, 50)]),
    });
    expect(r).toMatchObject({ kind: 'merged', message: 'Consolidated Invoice Updated', toastKind: 'success' });
    if (r?.kind !== 'merged') throw new Error('not merged');
    expect(r.newLines.map((l) => l.id)).toEqual(['b']);
    const written = (await db.invoices.get(first.id))!;
    expect(await db.invoices.count()).toBe(1);
    expect(written).toMatchObject({ invoiceNo: first.invoiceNo, grandTotal: 220, voucherCode: 'kept-1' });
    expect((written.items as InvoiceItem[]).map((l) => [l.id, !!l.fromDailyBill])).toEqual([['a', false], ['c', false], ['b', false]]);
    expect((written.payments as { id: string }[]).map((p) => p.id)).toEqual(['p1']);
    // Only the new line moves stock; the unused bill of its own was never saved.
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([9, 98]);
  });

  it('into a daily bill whose stored copy is gone: merged into the copy loaded', async () => {
    const loaded = { id: 'gone', invoiceNo: 'INV-9', storeId: 's1', companyId: 'default', date: '2026-03-01T10:00:00+05:30', items: [line('a', 'soap', 1, 50)] } as InvoiceRecord;
    const r = await saveBill(services(), { daily: mergeOf(loaded, [line('b', 'soap', 1, 50)]), bill: newBill([]) });
    expect(r).toMatchObject({ kind: 'merged', record: { id: 'gone', invoiceNo: 'INV-9', grandTotal: 100 } });
    expect((await db.invoices.get('gone'))!.items).toHaveLength(2);
  });
});
