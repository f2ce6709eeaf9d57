import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { provideFrameServices, type FrameServices } from '../core/views/frameServices';
import { KestrovaDB } from '../sync/localDb';
import { saveQuoteOrEstimate, type QuoteSaveInput } from './quoteSave';

let db: KestrovaDB;
let n = 0;
let sent: [string, Record<string, unknown>][];

beforeEach(async () => {
  db = new KestrovaDB(`quote-save-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  await db.products.bulkPut([{ id: 'kettle', storeId: 's1', name: 'Steel Kettle', qty: 10, sellPrice: 800 }]);
  sent = [];
  provideFrameServices({ lan: { send: (e: string, p: Record<string, unknown>) => void sent.push([e, p]) } as unknown as FrameServices['lan'] });
});
afterEach(async () => {
  provideFrameServices({ lan: undefined });
  await db.delete();
});

const input = (over: Partial<QuoteSaveInput> = {}): QuoteSaveInput => ({
  db, mode: 'estimate', details: { date: '2026-12-19' }, buyer: { name: 'Lakshmi Traders' },
  lines: [{ id: 'l1', description: 'Steel Kettle', productId: 'kettle', qty: 2, rate: 800 }],
  totals: { taxableAmount: 1600, totalTax: 0, discount: 0 }, total: 1600, category: 'sales', split: {}, dailyMode: false,
  user: { id: 'u1', name: 'Asha', role: 'owner' }, storeId: 's1', companyId: 'default', settings: null, ...over,
});

describe('an estimate tells the other counters on the network', () => {
  it('sends the product with its stock after the deduction, then the estimate', async () => {
    const r = await saveQuoteOrEstimate(input());
    expect('record' in r).toBe(true);
    expect(sent.map(([e]) => e)).toEqual(['product_saved', 'quotation_updated']);
    expect(sent[0][1]).toMatchObject({ id: 'kettle', qty: 8 });
    expect(sent[1][1]).toMatchObject({ docType: 'sales_estimate', stockDeducted: true });
  });

  it('a reserving estimate moves no stock and sends only itself', async () => {
    await saveQuoteOrEstimate(input({ dailyMode: true }));
    expect(sent.map(([e]) => e)).toEqual(['quotation_updated']);
    expect((await db.products.get('kettle'))?.qty).toBe(10);
  });
});

describe('the fields chosen on the billing screen', () => {
  it('an estimate keeps its job status (as an estimate family) and the template field; a quote without them stores none', async () => {
    const est = await saveQuoteOrEstimate(input({ details: { date: '2026-12-19', fulfillmentStatus: 'Ready', customField1: 'KA01' } }));
    expect('record' in est && est.record).toMatchObject({ fulfillmentStatus: 'Ready', fulfillmentStatusType: 'Estimate', customField1: 'KA01' });
    const quote = await saveQuoteOrEstimate(input({ mode: 'quote' }));
    expect('record' in quote && quote.record.fulfillmentStatus).toBeUndefined();
    expect('record' in quote && quote.record.customField1).toBeUndefined();
  });
});
