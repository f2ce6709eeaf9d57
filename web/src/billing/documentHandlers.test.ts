import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { createDocumentHandlers } from './documentHandlers';
import { saveQuoteOrEstimate } from './quoteSave';

type Obj = Record<string, unknown>;
let db: KestrovaDB;
let n = 0;
let state: { details: Obj; items: unknown[]; buyer: Obj; mode: string; view: string; toasts: string[]; viewer: Obj | null; confirms: (() => void)[] };

const apply = <T,>(u: T | ((p: T) => T), prev: T): T => (typeof u === 'function' ? (u as (p: T) => T)(prev) : u);
function handlers(role = 'owner', permissions: Obj = {}) {
  return createDocumentHandlers({
    db, currentUser: { id: 'u1', name: 'Asha', role, permissions }, storeId: 's1', activeCompanyId: 'default', settings: {}, seller: {},
    setInvoiceDetails: (u) => (state.details = apply(u, state.details)), setItems: (u) => (state.items = apply(u, state.items)),
    setBuyer: (u) => (state.buyer = apply(u, state.buyer)), setBillingMode: (m) => (state.mode = m), setCurrentView: ((v: string) => (state.view = v)) as never,
    showToast: (m) => state.toasts.push(m), requestConfirm: (_t, _m, yes) => state.confirms.push(yes), logAction: () => {},
    getNextInvoiceNumber: async () => 'INV-100', openViewer: (doc) => (state.viewer = doc), pushStateForModal: () => {}, online: () => false,
  });
}

beforeEach(async () => {
  db = new KestrovaDB(`docs-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  state = { details: {}, items: [], buyer: {}, mode: 'invoice', view: '', toasts: [], viewer: null, confirms: [] };
  await db.products.bulkPut([{ id: 'fan', storeId: 's1', name: 'Fan', qty: 4 }, { id: 'fix', storeId: 's1', name: 'Fitting', qty: 0, type: 'service' }]);
});
afterEach(async () => db.delete());

const estimateInput = (over: Obj = {}) => ({
  db, mode: 'estimate' as const, details: { date: '2026-03-10', paymentMethod: 'credit', readyByDate: '2099-01-01', readyByTime: '10:30' }, buyer: { name: 'Ravi', phone: '9000000002' },
  lines: [{ id: 'l1', productId: 'fan', description: 'Fan', qty: 3, rate: 1000, buyRate: 700 }, { id: 'l2', productId: 'fix', description: 'Fitting', qty: 1, rate: 200, buyRate: 100 }],
  totals: { taxableAmount: 3200, totalTax: 0, discount: 0 }, total: 3200, category: 'sales', split: {}, dailyMode: false,
  user: { id: 'u1', name: 'Asha' }, storeId: 's1', companyId: 'default', settings: {}, storage: null, now: new Date('2026-03-10T06:00:00Z'), ...over,
});

describe('quotes', () => {
  it('converting loads the quote as a new invoice and leaves it a draft until the invoice is saved', async () => {
    await db.quotations.put({ id: 'q1', docType: 'quotation', status: 'Draft', invoiceNo: 'QT - 001 ', date: '2026-03-09T19:00:00.000Z', customerName: 'Lakshmi', items: [{ id: 'a', qty: 1, rate: 10 }], grandTotal: 10, type: 'inter' });
    const h = handlers();
    await h.onConvertQuote((await db.quotations.get('q1')) as Obj);
    expect(state.details).toMatchObject({ id: null, number: 'INV-100', quoteRef: 'q1', paymentMethod: '', type: 'inter' });
    expect(state.details.items).toBeUndefined();
    expect([state.mode, state.view, state.buyer.name]).toEqual(['invoice', 'billing', 'Lakshmi']);
    expect((await db.quotations.get('q1'))?.status).toBe('Draft');
    h.onEditQuote((await db.quotations.get('q1')) as Obj);
    // stored at 00:30 IST on the 10th
    expect(state.details.date).toBe('2026-03-10');
  });

  it('deleting needs the permission', async () => {
    await db.quotations.put({ id: 'q1', docType: 'quotation' });
    await handlers('staff', {}).onDeleteQuote('q1');
    expect(state.toasts).toEqual(["You don't have permission to delete quotations"]);
    await handlers('staff', { quotesDelete: true }).onBulkDeleteQuotes(['q1']);
    expect(await db.quotations.count()).toBe(0);
  });
});

describe('estimates', () => {
  it('a saved estimate takes stock of product lines only; an edit moves only the difference', async () => {
    const r = await saveQuoteOrEstimate(estimateInput());
    if ('refusal' in r) throw new Error(r.refusal);
    expect(r.record).toMatchObject({ invoiceNo: 'EST-0001', stockDeducted: true, stockStatus: null, status: 'Open', readyBy: '2099-01-01T10:30:00+05:30', paymentStatus: 'credit', balanceDue: 3200 });
    expect((await db.products.get('fan'))?.qty).toBe(1);
    expect((await db.products.get('fix'))?.qty).toBe(0);
    await saveQuoteOrEstimate(estimateInput({ details: { id: r.record.id, date: '2026-03-10' }, lines: [{ id: 'l1', productId: 'fan', qty: 2, rate: 1000 }] }));
    expect((await db.products.get('fan'))?.qty).toBe(2);
    expect((await db.quotations.get(String(r.record.id)))?.invoiceNo).toBe('EST-0001');
  });

  it('a daily-bill estimate only reserves; delivering it takes nothing and ends the reservation', async () => {
    const r = await saveQuoteOrEstimate(estimateInput({ dailyMode: true }));
    if ('refusal' in r) throw new Error(r.refusal);
    expect(r.record).toMatchObject({ stockDeducted: false, stockStatus: 'reserved', isDailyBill: true });
    expect((await db.products.get('fan'))?.qty).toBe(4);
    await handlers().onConvertEstimate(r.record, { balanceMode: 'cash' });
    const est = await db.quotations.get(String(r.record.id));
    expect(est).toMatchObject({ status: 'Converted', stockStatus: null, stockDeducted: true });
    expect((await db.products.get('fan'))?.qty).toBe(4);
    const inv = await db.invoices.get(String(est?.convertedInvoiceId));
    expect(inv).toMatchObject({ invoiceNo: 'INV-100', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 3200 });
    expect(state.viewer?.id).toBe(inv?.id);
  });

  it('an open estimate that did not take stock asks before going below stock, then takes it', async () => {
    await db.quotations.put({ id: 'e1', docType: 'sales_estimate', status: 'Open', invoiceNo: 'EST-0009', grandTotal: 5000, advancePaid: 0, stockDeducted: false, items: [{ productId: 'fan', description: 'Fan', qty: 5, rate: 1000 }] });
    await handlers().onConvertEstimate((await db.quotations.get('e1')) as Obj);
    expect(await db.invoices.count()).toBe(0);
    expect(state.confirms).toHaveLength(1);
    state.confirms[0]();
    await new Promise((r) => setTimeout(r, 300));
    // the full quantity goes out even past zero, as the warning said
    expect((await db.products.get('fan'))?.qty).toBe(-1);
    expect((await db.quotations.get('e1'))?.status).toBe('Converted');
  });

  it('a converted estimate is deleted with its invoice only by the owner and only while the invoice has no later payments or returns', async () => {
    await db.invoices.put({ id: 'i1', invoiceNo: 'INV-7', grandTotal: 3000, items: [{ productId: 'fan', qty: 3 }], payments: [] });
    await db.quotations.put({ id: 'e1', docType: 'sales_estimate', status: 'Converted', convertedInvoiceId: 'i1', invoiceNo: 'EST-0002', stockDeducted: true, items: [{ productId: 'fan', qty: 3 }] });
    const e = (await db.quotations.get('e1')) as Obj;
    await handlers('staff', { quotesDelete: true }).onDeleteEstimate(e, 'wrong customer');
    expect(state.toasts.pop()).toBe('Only the owner can delete a converted estimate and its invoice.');
    await db.invoices.put({ id: 'i1', invoiceNo: 'INV-7', grandTotal: 3000, items: [{ productId: 'fan', qty: 3, returnedQty: 1 }], payments: [] });
    await handlers().onDeleteEstimate(e, 'wrong customer');
    expect(state.toasts.pop()).toMatch(/^Invoice INV-7 has later payments or returns/);
    await db.invoices.put({ id: 'i1', invoiceNo: 'INV-7', grandTotal: 3000, items: [{ productId: 'fan', qty: 3 }], payments: [] });
    await handlers().onDeleteEstimate(e, 'wrong customer');
    expect(state.toasts.pop()).toBe('Estimate + invoice INV-7 deleted');
    expect([await db.invoices.count(), await db.quotations.count(), (await db.products.get('fan'))?.qty]).toEqual([0, 0, 7]);
  });
});

describe('job status', () => {
  it('refuses cancelled documents and writes nothing for the same status', async () => {
    await db.invoices.put({ id: 'i1', invoiceNo: 'INV-1', fulfillmentStatus: 'Delivered' });
    const h = handlers();
    expect(await h.onFulfillmentStatusChange({ id: 'i1', status: 'Cancelled' }, 'Delivered')).toBeNull();
    expect(state.toasts).toEqual(['Cancelled or deleted documents cannot change delivery status']);
    expect(await h.onFulfillmentStatusChange((await db.invoices.get('i1')) as Obj, 'Delivered')).toBeNull();
    expect(await db.syncQueue.count()).toBe(0);
    await h.onFulfillmentStatusChange((await db.invoices.get('i1')) as Obj, 'Out for Delivery');
    expect((await db.invoices.get('i1'))?.fulfillmentStatus).toBe('Out for Delivery');
  });
});
