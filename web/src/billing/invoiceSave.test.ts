import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { computeBillTotals } from '../sales/totals';
import { deleteInvoice, saveInvoice, updateInvoice, type InvoiceSaveServices, type PushResult } from './invoiceSave';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import type { BillState } from './invoiceSave';

let db: KestrovaDB;
let n = 0;
let toasts: [string, string][];
let pushed: InvoiceRecord[];

beforeEach(async () => {
  db = new KestrovaDB(`save-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  toasts = [];
  pushed = [];
  await db.products.bulkPut([
    { id: 'soap', storeId: 's1', name: 'Soap', qty: 10, sellPrice: 50 },
    { id: 'rice', storeId: 's1', name: 'Rice', qty: 100, sellPrice: 60 },
  ]);
});
afterEach(async () => db.delete());

let numberSeq = 0;
function services(extra: Partial<InvoiceSaveServices> = {}): InvoiceSaveServices {
  return {
    db, storeId: 's1', activeCompanyId: 'default', settings: {}, seller: { isGSTEnabled: false, loyalty: { enabled: true } },
    user: { id: 'u1', name: 'Asha', role: 'owner' }, isOnline: () => true,
    getNextInvoiceNumber: async () => `INV-${String(++numberSeq).padStart(3, '0')}`,
    syncInvoiceImmediately: async (inv): Promise<PushResult> => {
      pushed.push(inv);
      return { success: true };
    },
    toast: (m, type) => toasts.push([type, m]),
    limits: { backgroundWait: 50 },
    ...extra,
  };
}

const line = (id: string, description: string, productId: string | undefined, qty: number, rate: number, extra: Partial<InvoiceItem> = {}): InvoiceItem =>
  ({ id, description, productId, qty, rate, gstRate: 0, ...extra });

function bill(items: InvoiceItem[], buyer: BillState['buyer'] = { name: 'Meena', phone: '98765 43210' }): [BillState, ReturnType<typeof computeBillTotals> & { paymentMode: string }] {
  const totals = computeBillTotals(items, {}, { isGSTEnabled: false }, null, false, 0, { enabled: true, pointsPer100: 1, rupeesPerPoint: 1, minRedeemPoints: 0 }, buyer);
  return [{ invoiceDetails: { date: '2026-03-01', category: 'sales' }, buyer, items }, { ...totals, paymentMode: 'cash' }];
}

const qtyOf = async (id: string) => (await db.products.get(id))!.qty;

describe('saving a bill', () => {
  it('stores the bill, queues it, pushes it, makes the customer and moves stock', async () => {
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 2, 50), line('l2', 'Rice', 'rice', 1, 60, { trueDeductQty: 25 })]);
    const saved = await saveInvoice(services(), state, totals, 'sales');
    expect(saved).toMatchObject({ invoiceNo: 'INV-001', grandTotal: 160, paymentStatus: 'Paid', receivedAmount: 160, synced: 0, storeId: 's1', customerName: 'Meena' });
    expect(saved!.date).toMatch(/^2026-03-01T\d\d:\d\d:\d\d\+05:30$/);
    expect(await db.invoices.get(saved!.id)).toMatchObject({ invoiceNo: 'INV-001' });
    expect(pushed.map((p) => p.id)).toEqual([saved!.id]);
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([8, 75]);
    const [customer] = await db.customers.toArray();
    expect(customer).toMatchObject({ name: 'Meena', phone: '98765 43210', points: 1, companyId: 'default' });
    const queued = (await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`);
    expect(queued).toEqual(expect.arrayContaining(['invoices:INSERT', 'customers:INSERT', 'products:UPDATE']));
    expect(toasts.at(-1)).toEqual(['success', 'Invoice Saved & Form Reset']);
  });

  it('offline: the bill is written and queued, stock still moves, nothing is pushed', async () => {
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 1, 50)], { name: '' });
    const saved = await saveInvoice(services({ isOnline: () => false }), state, totals, 'sales');
    expect(saved!.customerName).toBe('Walking Customer');
    expect(pushed).toEqual([]);
    expect(await qtyOf('soap')).toBe(9);
    expect((await db.syncQueue.where('table').equals('invoices').toArray()).map((q) => q.action)).toEqual(['INSERT']);
    expect(await db.customers.count()).toBe(0);
  });

  it('the bill, its stock and their queue entries are stored before the push starts, all or none', async () => {
    // A push that never answers stands for the back end being down while the tab is closed.
    let atPush: unknown[] = [];
    const hanging = services({
      syncInvoiceImmediately: async (inv) => {
        atPush = [!!(await db.invoices.get(inv.id)), await qtyOf('soap'), (await db.syncQueue.toArray()).map((q) => q.table).sort()];
        return new Promise<PushResult>(() => {});
      },
    });
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 2, 50)], { name: '' });
    await saveInvoice(hanging, state, totals, 'sales');
    expect(atPush).toEqual([true, 8, ['invoices', 'products']]);

    // A write of the bill's stock side that fails takes the bill with it.
    const original = db.tableOf.bind(db);
    const damaged = original('damaged_products');
    const failing = Object.create(damaged, { put: { value: (row: object) => damaged.put({ ...row, id: { not: 'a key' } } as never) } });
    db.tableOf = (name: string) => (name === 'damaged_products' ? failing : original(name));
    const [s2, t2] = bill([line('l2', 'Soap', 'soap', 1, 50), line('r2', 'Soap', 'soap', -1, 50, { isDamaged: true })], { name: '' });
    await expect(saveInvoice(services({ isOnline: () => false }), s2, t2, 'exchange')).rejects.toThrow();
    db.tableOf = original;
    expect(await db.invoices.count()).toBe(1);
    expect(await qtyOf('soap')).toBe(8);
  });

  it('a number another bill of this device took meanwhile is replaced by the next free one, and said', async () => {
    await db.invoices.bulkPut([
      { id: 'pos-3', invoiceNo: 'INV-003', companyId: 'default', storeId: 's1' },
      { id: 'pos-4', invoiceNo: 'inv-004', companyId: 'default', storeId: 's1' },
      { id: 'co2-5', invoiceNo: 'INV-005', companyId: 'co-2', storeId: 's1' },
      { id: 'draft-5', invoiceNo: 'INV-005', companyId: 'default', documentStatus: 'draft' },
    ]);
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 1, 50)], { name: '' });
    const shown = { ...state, invoiceDetails: { ...state.invoiceDetails, number: 'INV-003' } };
    const saved = await saveInvoice(services(), shown, totals, 'sales');
    expect(saved!.invoiceNo).toBe('INV-005');
    expect((await db.invoices.get(saved!.id))!.invoiceNo).toBe('INV-005');
    expect(pushed.at(-1)!.invoiceNo).toBe('INV-005');
    expect(toasts[0]).toEqual(['warning', 'Bill number INV-003 was already taken; the bill is saved as INV-005']);
  });

  it('a bare number taken meanwhile goes to the next free bare number, read from the bills that start with a digit', async () => {
    await db.invoices.bulkPut([
      { id: 'b-7', invoiceNo: '7', companyId: 'default', storeId: 's1' },
      { id: 'b-9', invoiceNo: '9', companyId: 'default', storeId: 's1' },
      { id: 'b-10', invoiceNo: '10', companyId: 'default', storeId: 's1' },
      { id: 'p-12', invoiceNo: 'INV-12', companyId: 'default', storeId: 's1' },
      { id: 'c-40', invoiceNo: '40', companyId: 'co-2', storeId: 's1' },
    ]);
    const whole = vi.spyOn(db.invoices, 'toArray');
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 1, 50)], { name: '' });
    const saved = await saveInvoice(services(), { ...state, invoiceDetails: { ...state.invoiceDetails, number: '9' } }, totals, 'sales');
    expect(saved!.invoiceNo).toBe('11');
    expect(whole).not.toHaveBeenCalled();
    whole.mockRestore();
  });

  it('a bill with no lines stops with a message', async () => {
    const [state, totals] = bill([]);
    expect(await saveInvoice(services(), state, totals, 'sales')).toBeNull();
    expect(toasts).toEqual([['error', 'Add at least one item']]);
    expect(await db.invoices.count()).toBe(0);
  });

  it('a failed local write with no cloud copy is an error, never "saved", and moves nothing', async () => {
    const broken = services({ isOnline: () => false });
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 1, 50)]);
    db.close();
    await expect(saveInvoice(broken, state, totals, 'sales')).rejects.toThrow();
    expect(toasts.map(([type]) => type)).toEqual(['error']);
    expect(toasts[0][1]).toMatch(/^Save Failed: /);
    await db.open();
    expect(await qtyOf('soap')).toBe(10);
    expect(await db.invoices.count()).toBe(0);
  });

  it('a failed local write that the cloud accepted is saved, with a warning', async () => {
    const [state, totals] = bill([line('l1', 'Soap', 'soap', 1, 50)], { name: 'X' });
    const s = services();
    const realInvoices = db.invoices;
    // Only the invoice write fails; everything else on this device still works.
    const failing = Object.create(realInvoices, { put: { value: () => Promise.reject(new Error('QuotaExceededError')) } });
    const original = db.tableOf.bind(db);
    db.tableOf = (name: string) => (name === 'invoices' ? failing : original(name));
    const saved = await saveInvoice(s, state, totals, 'sales');
    db.tableOf = original;
    expect(saved).not.toBeNull();
    expect(pushed).toHaveLength(1);
    expect(toasts.map(([t]) => t)).toEqual(['warning', 'success']);
    expect(toasts[0][1]).toMatch(/cloud/);
  });

  it('a damaged return is listed once and moves no stock, a resellable one comes back', async () => {
    const items = [
      line('r1', 'Soap', 'soap', -1, 50, { isDamaged: true, damageReason: 'Broken seal' }),
      line('r2', 'Rice', 'rice', -2, 60),
    ];
    const [state, totals] = bill(items);
    const saved = await saveInvoice(services(), state, totals, 'refund');
    expect(await db.damaged_products.toArray()).toEqual([expect.objectContaining({ id: 'r1', qty: 1, value: 50, reason: 'Broken seal' })]);
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([10, 102]);
    expect(saved).toMatchObject({ grandTotal: -170, paymentStatus: 'Paid', receivedAmount: 0 });
    await saveInvoice(services(), { ...state, invoiceDetails: { ...state.invoiceDetails, id: saved!.id, number: saved!.invoiceNo } }, totals, 'refund');
    expect(await db.damaged_products.count()).toBe(1);
  });

  it('saving an open bill again moves only what changed, and marks its returns once', async () => {
    const [s1, t1] = bill([line('a', 'Soap', 'soap', 2, 50)]);
    const sold = (await saveInvoice(services(), s1, t1, 'sales'))!;
    const [s2, t2] = bill([line('r', 'Soap', 'soap', -1, 50, { originalInvoiceId: sold.id }), line('n', 'Rice', 'rice', 3, 60)]);
    const exchange = (await saveInvoice(services(), s2, t2, 'exchange'))!;
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([9, 97]);
    const open = { ...s2, invoiceDetails: { ...s2.invoiceDetails, id: exchange.id, number: exchange.invoiceNo } };
    const [edited, t3] = bill([line('r', 'Soap', 'soap', -1, 50, { originalInvoiceId: sold.id }), line('n', 'Rice', 'rice', 1, 60)]);
    await saveInvoice(services(), { ...open, items: edited.items }, t3, 'exchange');
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([9, 99]);
    expect(((await db.invoices.get(sold.id))!.items as InvoiceItem[])[0].returnedQty).toBe(1);
  });

  it('returns mark the earlier bill\'s lines, spreading the quantity', async () => {
    const [s1, t1] = bill([line('a', 'Soap', 'soap', 2, 50), line('b', 'Soap', 'soap', 2, 50)]);
    const first = await saveInvoice(services(), s1, t1, 'sales');
    const [s2, t2] = bill([line('r', 'Soap', 'soap', -3, 50, { originalInvoiceId: first!.id }), line('n', 'Rice', 'rice', 1, 60)]);
    await saveInvoice(services(), s2, t2, 'exchange');
    const marked = (await db.invoices.get(first!.id))!.items as InvoiceItem[];
    expect(marked.map((l) => [l.returnedQty, !!l.locked, l.lockReason])).toEqual([[2, true, 'Exchanged'], [1, false, undefined]]);
    expect(await qtyOf('soap')).toBe(9);
  });
});

describe('merging and tracking', () => {
  it('a sale merged into a saved bill keeps its number, id and date and is queued as an update', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)]);
    const first = (await saveInvoice(services(), state, totals, 'sales'))!;
    const [more, moreTotals] = bill([...first.items, line('b', 'Rice', 'rice', 1, 60)]);
    const merged = (await saveInvoice(services(), { ...more, invoiceDetails: { date: '2026-03-09' } }, moreTotals, 'sales', [], { mergingInvoiceId: first.id }))!;
    expect([merged.id, merged.invoiceNo, merged.date, merged.createdAt]).toEqual([first.id, first.invoiceNo, first.date, first.createdAt]);
    expect((await db.syncQueue.where('table').equals('invoices').toArray()).map((q) => q.action)).toEqual(['INSERT', 'UPDATE']);
  });

  it('with status tracking on, a new bill starts its history', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)]);
    const s = services({ seller: { invoiceStatusTracking: { enabled: true } } });
    const service = (await saveInvoice(s, state, totals, 'service'))!;
    expect(service).toMatchObject({ fulfillmentStatus: 'Received', fulfillmentStatusType: 'Service', fulfillmentStatusHistory: [expect.objectContaining({ oldStatus: null, newStatus: 'Received', who: 'Asha' })] });
    const sale = (await saveInvoice(s, state, totals, 'sales'))!;
    expect(sale.fulfillmentStatus).toBe('Order Placed');
  });
});

describe('updating a daily bill', () => {
  it('moves stock only for the lines that are new, keeps earlier payments', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)]);
    const saved = await saveInvoice(services(), state, totals, 'sales');
    await db.invoices.update(saved!.id, { payments: [{ id: 'p1', amount: 10, mode: 'cash', date: '2026-03-01' }] });
    const merged = { ...saved!, items: [...saved!.items, line('b', 'Rice', 'rice', 2, 60)], payments: [{ id: 'p2', amount: 5, mode: 'upi', date: '2026-03-01' }] };
    await updateInvoice(services(), merged, merged.items);
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([9, 98]);
    expect(((await db.invoices.get(saved!.id))!.payments as { id: string }[]).map((p) => p.id)).toEqual(['p1', 'p2']);
    expect(toasts.at(-1)).toEqual(['success', 'Daily Bill Updated Successfully']);
  });
});

describe('a daily bill merge', () => {
  it('stores the merged bill and its new lines\' stock before the push starts', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)], { name: '' });
    const saved = (await saveInvoice(services({ isOnline: () => false }), state, totals, 'sales'))!;
    let atPush: unknown[] = [];
    const hanging = services({
      syncInvoiceImmediately: async (inv) => {
        atPush = [((await db.invoices.get(inv.id))!.items as InvoiceItem[]).length, await qtyOf('rice')];
        return new Promise<PushResult>(() => {});
      },
    });
    const merged = { ...saved, items: [...saved.items, line('b', 'Rice', 'rice', 2, 60)] };
    void updateInvoice(hanging, merged, merged.items);
    for (let i = 0; i < 50 && atPush.length === 0; i++) await new Promise((r) => setTimeout(r, 10));
    expect(atPush).toEqual([2, 98]);
  });
});

describe('deleting a bill', () => {
  it('gives back exactly the stock the bill took and removes what hangs off it', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 3, 50), line('b', 'Rice', 'rice', -1, 60), line('c', 'Rice', 'rice', 1, 60, { trueDeductQty: 25 })], { name: 'Solo', phone: '9000000001' });
    const saved = await saveInvoice(services({ seller: { loyalty: { enabled: false } } }), state, totals, 'exchange');
    await db.expenses.put({ id: 'e1', linkedInvoiceId: saved!.id, amount: 5 });
    await db.invoices.put({ id: 'cn1', type: 'credit_note', originalInvoiceId: saved!.id, invoiceNo: `CN-${saved!.invoiceNo}` });
    await db.invoices.put({ id: 'other', invoiceNo: 'INV-900', category: 'exchange', customerPhone: '9111111111', payments: [{ id: 'x', type: 'refund', ref: saved!.invoiceNo, amount: 5 }, { id: 'y', amount: 1, mode: 'cash' }] });
    const removed: string[] = [];
    const s = services({ remoteDelete: async (table, id) => { removed.push(`${table}:${id}`); return { error: null }; } });
    expect(await deleteInvoice(s, saved!.id)).toBe(true);
    expect([await qtyOf('soap'), await qtyOf('rice')]).toEqual([10, 100]);
    expect(await db.invoices.get(saved!.id)).toBeUndefined();
    expect(await db.invoices.get('cn1')).toBeUndefined();
    expect(await db.expenses.count()).toBe(0);
    expect(((await db.invoices.get('other'))!.payments as { id: string }[]).map((p) => p.id)).toEqual(['y']);
    expect(await db.customers.count()).toBe(0);
    expect(removed).toEqual(expect.arrayContaining([`invoices:${saved!.id}`, 'invoices:cn1', 'expenses:e1']));
    expect((await db.syncQueue.where('action').equals('DELETE').toArray()).map((q) => q.table)).toEqual(expect.arrayContaining(['invoices', 'expenses', 'customers']));
  });

  it.each([
    ['another bill', async () => void (await db.invoices.put({ id: 'b2', customerPhone: '9000000002' }))],
    ['ledger entries', async (id: string) => void (await db.ledger_entries.put({ id: 'le', customerId: id, type: 'GAVE', amount: 100 }))],
    ['a credit balance', async (id: string) => void (await db.customers.update(id, { balance: 250 }))],
    ['points', async (id: string) => void (await db.customers.update(id, { points: 12 }))],
    ['points in another company', async (id: string) => void (await db.customer_loyalty_points.put({ id: 'lp', companyId: 'co-b', customerId: id, points: 3 }))],
  ])('keeps a customer who still has %s', async (_n, arrange) => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)], { name: 'Kept', phone: '9000000002' });
    const saved = await saveInvoice(services({ seller: { loyalty: { enabled: false } } }), state, totals, 'sales');
    const [customer] = await db.customers.toArray();
    await arrange(customer.id);
    expect(await deleteInvoice(services(), saved!.id)).toBe(true);
    expect(await db.customers.get(customer.id)).toBeDefined();
  });

  it('finds the notes, refunds and customer of a bill among other bills', async () => {
    await db.customers.put({ id: 'c1', name: 'Ravi', phone: '9000000005' });
    await db.invoices.bulkPut([
      { id: 'b1', invoiceNo: 'INV-100', customerPhone: ' 9000000005', companyId: 'default', items: [] },
      { id: 'cn-a', type: 'credit_note', originalInvoiceId: 'b1', linkedInvoiceId: 'b1', invoiceNo: 'CN-INV-100', customerPhone: '9000000005' },
      { id: 'cn-b', type: 'credit_note', linkedInvoiceId: 'b1', invoiceNo: 'CN-INV-100-2', customerPhone: '9000000099' },
      { id: 'cn-c', type: 'credit_note', originalInvoiceId: 'b9', invoiceNo: 'CN-INV-900', customerPhone: '9000000099' },
      { id: 'x1', category: 'refund', invoiceNo: 'INV-101', customerPhone: '9000000099', payments: [{ id: 'r1', type: 'refund', ref: 'INV-100' }, { id: 'r2', type: 'refund', ref: 'INV-101' }] },
      { id: 'x2', category: 'exchange', invoiceNo: 'INV-102', payments: [{ id: 'r3', note: 'Exchange Refund', invoiceId: 'b1' }, { id: 'r4', mode: 'cash', ref: 'INV-100' }] },
    ]);
    await db.expenses.bulkPut([
      { id: 'e-no', linkedInvoiceNo: 'CN-INV-100', amount: 5 }, { id: 'e-id', linkedInvoiceId: 'b1', amount: 5 },
      { id: 'e-other', linkedInvoiceId: 'cn-c', linkedInvoiceNo: 'CN-INV-900', amount: 5 },
    ]);
    expect(await deleteInvoice(services(), 'b1')).toBe(true);
    expect((await db.invoices.toCollection().primaryKeys()).sort()).toEqual(['cn-b', 'cn-c', 'x1', 'x2']);
    expect(await db.expenses.toCollection().primaryKeys()).toEqual(['e-other']);
    expect(((await db.invoices.get('x1'))!.payments as { id: string }[]).map((p) => p.id)).toEqual(['r2']);
    expect(((await db.invoices.get('x2'))!.payments as { id: string }[]).map((p) => p.id)).toEqual(['r4']);
    expect(await db.customers.get('c1')).toBeUndefined();
  });

  it.each([
    ['a bill under the same number typed another way', { customerPhone: '+91 90000 00005' }, true],
    ['a bill naming it by id only', { customerId: 'c1' }, true],
    ['only bills of another customer', { customerPhone: '9000000006', customerId: 'c2' }, false],
  ])('keeps or removes the customer of a deleted bill when there is %s', async (_n, other, kept) => {
    await db.customers.put({ id: 'c1', name: 'Ravi', phone: '9000000005' });
    await db.invoices.bulkPut([{ id: 'b1', invoiceNo: 'INV-100', customerId: 'c1', customerPhone: '9000000005', items: [] }, { id: 'b2', invoiceNo: 'INV-101', ...other }]);
    expect(await deleteInvoice(services(), 'b1')).toBe(true);
    expect(!!(await db.customers.get('c1'))).toBe(kept);
  });

  it('refuses without permission or while offline; a server refusal is "pending"', async () => {
    const [state, totals] = bill([line('a', 'Soap', 'soap', 1, 50)]);
    const saved = await saveInvoice(services(), state, totals, 'sales');
    expect(await deleteInvoice(services({ user: { id: 'u2', role: 'staff' }, permissions: {} }), saved!.id)).toBe(false);
    expect(await deleteInvoice(services({ isOnline: () => false }), saved!.id)).toBe(false);
    expect(toasts.slice(-2).map(([, m]) => m)).toEqual(["You don't have permission to delete invoices", 'Cannot delete while offline. Please connect to internet.']);
    const refusing = services({ remoteDelete: async () => ({ error: { message: 'permission denied' } }) });
    expect(await deleteInvoice(refusing, saved!.id)).toBe('pending');
    expect(await db.invoices.get(saved!.id)).toBeUndefined();
    expect(toasts.some(([, m]) => m === 'Server delete failed (RLS?): permission denied. It may reappear on sync.')).toBe(true);
  });
});
