import { describe, expect, it } from 'vitest';
import { chunkSizeFor, classifyCloudError, parentsFirst, queueBackoffMs } from './syncRules';
import { settleStock, stockChangeFor, STOCK_TABLES } from './stockRule';

describe('upload sizes', () => {
  it.each([
    ['invoices', 8], ['quotations', 25], ['ledger_entries', 25], ['damaged_products', 25], ['products', 30], ['purchases', 30],
    ['customers', 35], ['audit_logs', 40], ['expenses', 40], ['suppliers', 40], ['staff_notices', 45], ['anything', 45],
  ])('%s: %i rows per request', (table, n) => expect(chunkSizeFor(table)).toBe(n));

  it('backs a failing table off from 5 s up to 3 minutes', () => {
    expect([1, 2, 3, 10].map(queueBackoffMs)).toEqual([5_000, 10_000, 20_000, 180_000]);
  });

  it('sends parents before variants', () => {
    expect(parentsFirst([{ id: 'v', parent_id: 'p' }, { id: 'p' }]).map((r) => r.id)).toEqual(['p', 'v']);
  });
});

describe('back-end errors', () => {
  it.each([
    [{ message: 'TypeError: fetch failed' }, 'transient'],
    [{ code: '57014', message: 'canceling statement due to statement timeout' }, 'transient'],
    [{ code: '40001' }, 'transient'],
    [{ code: '08006' }, 'transient'],
    [{ code: 'XX000', status: 503 }, 'transient'],
    [{ code: 'PGRST301', message: 'JWT expired' }, 'session'],
    [{ code: '', message: 'JWT expired', status: 401 }, 'session'],
    [{ code: '42501', message: 'new row violates row-level security policy' }, 'rls'],
    [{ code: '23505', message: 'duplicate key value' }, 'refused'],
    [{ code: '23503', message: 'violates foreign key constraint' }, 'refused'],
    [{ code: '22P02', message: 'invalid input syntax' }, 'refused'],
    [{ code: 'PGRST204', message: "Could not find the 'x' column" }, 'refused'],
  ])('%o is %s', (error, kind) => expect(classifyCloudError(error)).toBe(kind));
});

describe('stock change rule', () => {
  const spec = STOCK_TABLES.products;
  const id = () => 'op';
  it.each([
    // [local qty, baseline, cloud qty, delta sent]
    [8, 10, 9, -2],
    [12, 10, 7, 2],
    [10, 10, 3, null],
    [5, undefined, 7, -2],
    [0, 4, 4, -4],
  ])('local %s with baseline %s against cloud %s sends %s', (qty, baseline, cloud, delta) => {
    const op = stockChangeFor({ qty, stockBaselineQty: baseline }, cloud, spec, id);
    expect(op?.delta ?? null).toBe(delta);
  });

  it('resends a change that may have landed under its own id, whatever was sold since', () => {
    const pending = { opId: 'first', delta: -2, sentQty: 8 };
    expect(stockChangeFor({ qty: 5, stockBaselineQty: 10, stockPendingOp: pending }, 10, spec, id)).toBe(pending);
  });

  it('settles on the cloud count plus what changed here since the change was taken', () => {
    expect(settleStock({ qty: 5 }, 8, 7, spec)).toEqual({ qty: 4, stockBaselineQty: 7, stockPendingOp: null });
    expect(settleStock({ qty: 8 }, 8, 7, spec)).toEqual({ qty: 7, stockBaselineQty: 7, stockPendingOp: null });
  });

  it('finds company stock rows by company and product', () => {
    expect(STOCK_TABLES.product_stock.keyOf({ companyId: '', productId: 'p' })).toBe('default|p');
    expect(STOCK_TABLES.product_stock.keyOf({ company_id: 'c2', product_id: 'p' })).toBe('c2|p');
  });
});
