import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { processExchange, processReturn, type RefundMode } from './returnProcess';

let db: KestrovaDB;
let n = 0;
const ctx = () => ({ db, settings: {}, storeId: 's1', companyId: 'default' });

const bill = {
  id: 'inv1', invoiceNo: 'INV-001', storeId: 's1', companyId: 'default', customerName: 'Asha', customerPhone: '9000000001', category: 'sales', date: '2026-01-02T10:00:00+05:30',
  grandTotal: 472, items: [
    { id: 'l1', productId: 'tea', description: 'Tea', qty: 3, rate: 118, gstRate: 18, isTaxInclusive: true },
    { id: 'l2', productId: 'pen', description: 'Pen', qty: 2, rate: 59, gstRate: 18, isTaxInclusive: true },
  ],
};

beforeEach(async () => {
  db = new KestrovaDB(`return-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  await db.products.bulkPut([
    { id: 'tea', storeId: 's1', name: 'Tea', qty: 10, sellPrice: 118 },
    { id: 'pen', storeId: 's1', name: 'Pen', qty: 4, sellPrice: 59 },
    { id: 'mug', storeId: 's1', name: 'Mug', qty: 5, sellPrice: 200 },
  ]);
  await db.invoices.put(structuredClone(bill));
});
afterEach(async () => db.delete());

const ret = (qty: number, refundMode: RefundMode = 'cash', condition: 'resellable' | 'damaged' = 'resellable', id = 'l1') =>
  processReturn({ ...ctx(), invoice: { id: 'inv1' }, items: [{ id, returnQty: qty }], refundMode, condition });

describe('returns against a saved bill', () => {
  it('credits one inclusive unit as taxable and tax, restocks it and books the cash refund', async () => {
    const r = await ret(1);
    expect(r.success).toBe(true);
    expect(r.creditNote).toMatchObject({ type: 'credit_note', invoiceNo: 'CN-INV-001', subTotal: -100, taxTotal: -18, grandTotal: -118, balanceDue: 0, receivedAmount: -118, linkedInvoiceId: 'inv1' });
    expect((await db.products.get('tea'))?.qty).toBe(11);
    const expenses = await db.expenses.toArray();
    expect(expenses).toMatchObject([{ category: 'Refund', amount: 118, description: 'Cash refund for CN-INV-001', linkedInvoiceId: r.creditNote?.id }]);
    expect(await db.syncQueue.count()).toBeGreaterThanOrEqual(5);
  });

  it('locks a line once all of it came back, and a second return gets its own number', async () => {
    await ret(2);
    let line = (await db.invoices.get('inv1'))?.items[0];
    expect(line).toMatchObject({ returnedQty: 2, returned: true });
    expect(line?.locked).toBeFalsy();
    const second = await ret(1, 'store_credit');
    line = (await db.invoices.get('inv1'))?.items[0];
    expect(line).toMatchObject({ returnedQty: 3, locked: true, lockReason: 'Refunded' });
    expect(second.creditNote?.invoiceNo).toBe('CN-INV-001-2');
    expect(second.creditNote?.receivedAmount).toBe(0);
    expect(await db.expenses.count()).toBe(1);
    expect((await db.invoices.get('inv1'))?.exchangeStatus).toBe('has_returns');
  });

  it.each([
    ['more than was sold', 4, 'This quantity is no longer available for return'],
    ['a zero quantity', 0, 'This quantity is no longer available for return'],
    ['not a number', Number.NaN, 'This quantity is no longer available for return'],
  ])('refuses %s and writes nothing', async (_n, qty, message) => {
    const r = await ret(qty);
    expect(r).toEqual({ success: false, error: message });
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('never credits what another return already took, reading the stored bill again', async () => {
    await ret(2);
    // the dialog still thinks three are left
    expect((await ret(2)).error).toBe('This quantity is no longer available for return');
  });

  it('refuses bills of another store or company and lines that are not on the bill', async () => {
    await db.invoices.put({ ...structuredClone(bill), id: 'inv2', storeId: 's2' });
    expect((await processReturn({ ...ctx(), invoice: { id: 'inv2' }, items: [{ id: 'l1', returnQty: 1 }], refundMode: 'cash', condition: 'resellable' })).error).toBe('Store mismatch: invoice belongs to another store');
    expect((await processReturn({ ...ctx(), companyId: 'all', invoice: { id: 'inv1' }, items: [{ id: 'l1', returnQty: 1 }], refundMode: 'cash', condition: 'resellable' })).error).toBe('Select one company before processing a return');
    expect((await ret(1, 'cash', 'resellable', 'nope')).error).toBe('Select a specific item from the original invoice');
    expect((await processReturn({ ...ctx(), invoice: { id: 'inv1' }, items: [{ id: 'l1', returnQty: 1 }, { productId: 'tea', returnQty: 1 }], refundMode: 'cash', condition: 'resellable' })).error).toBe('The same invoice line was selected twice');
  });

  it('a damaged return keeps stock, records the damage; exchange credit is marked', async () => {
    const r = await ret(1, 'exchange_credit', 'damaged', 'l2');
    expect(r.creditNote?.isExchangeCredit).toBe(true);
    expect((await db.products.get('pen'))?.qty).toBe(4);
    expect(await db.damaged_products.toArray()).toMatchObject([{ productId: 'pen', qty: 1, value: 59, reason: 'Returned as damaged', originalInvoiceNo: 'INV-001' }]);
    expect(await db.expenses.count()).toBe(0);
  });

  it.each([
    ['none yet', [], 'CN-INV-001'],
    ['one naming it as the original', [{ originalInvoiceId: 'inv1', invoiceNo: 'CN-INV-001' }], 'CN-INV-001-2'],
    ['one naming it only as linked', [{ linkedInvoiceId: 'inv1', invoiceNo: 'CN-INV-001' }], 'CN-INV-001-2'],
    ['two, linked either way', [{ linkedInvoiceId: 'inv1', invoiceNo: 'CN-INV-001' }, { originalInvoiceId: 'inv1', linkedInvoiceId: 'inv1', invoiceNo: 'CN-INV-001-2' }], 'CN-INV-001-3'],
    ['a note of another bill, and a bill that is no note', [{ originalInvoiceId: 'inv9', invoiceNo: 'CN-INV-001' }, { linkedInvoiceId: 'inv1', type: 'sales', invoiceNo: 'CN-INV-001' }], 'CN-INV-001'],
  ])('numbers the next credit note after the notes of this bill: %s', async (_n, notes, want) => {
    await db.invoices.bulkPut(notes.map((x, i) => ({ id: `cn${i}`, type: 'credit_note', ...x })));
    expect((await ret(1)).creditNote?.invoiceNo).toBe(want);
  });
});

describe('exchanges against a saved bill', () => {
  it.each([
    ['new items cost more', [{ productId: 'mug', price: 200, qty: 1, isTaxInclusive: true }], -82, null],
    ['new items cost less', [{ productId: 'pen', price: 59, qty: 1, isTaxInclusive: true }], 59, 'cash'],
  ])('%s', async (_n, newItems, difference, refundMode) => {
    const r = await processExchange({ ...ctx(), invoice: { id: 'inv1' }, returnItems: [{ id: 'l1', returnQty: 1 }], newItems, refundMode: 'cash' });
    expect(r).toMatchObject({ success: true, difference });
    const tx = (await db.exchange_transactions.toArray())[0];
    expect(tx).toMatchObject({ type: 'exchange', refundMode, amount: Math.abs(difference), returnValue: 118 });
    const stored = await db.invoices.get('inv1');
    expect(stored?.items).toHaveLength(3);
    expect(stored?.items[2]).toMatchObject({ isExchangeAddition: true, locked: true, lockReason: 'Exchange replacement', exchangeForItems: ['l1'] });
    expect(stored?.items[0]).toMatchObject({ exchangedQty: 1, exchanged: true });
    expect((await db.products.get('tea'))?.qty).toBe(11);
    expect((await db.products.get(newItems[0].productId))?.qty).toBe(newItems[0].productId === 'mug' ? 4 : 3);
  });

  it('refuses replacements beyond stock', async () => {
    const r = await processExchange({ ...ctx(), invoice: { id: 'inv1' }, returnItems: [{ id: 'l1', returnQty: 1 }], newItems: [{ productId: 'mug', price: 200, qty: 6 }], refundMode: null });
    expect(r.error).toBe("Replacement quantity exceeds this company's available stock");
  });
});
