import { describe, expect, it } from 'vitest';
import { buildInvoiceRecord, type BuildContext } from './invoiceBuild';
import { locationOptions, storeLocation } from './invoiceLocation';
import type { InvoiceRecord } from '../sales/invoiceRecord';

describe('the bill\'s location', () => {
  it.each([
    ['Lakshmi Stores', [], undefined, ['Lakshmi Stores']],
    ['  ', [], undefined, ['Main Store']],
    [null, [{ name: 'Godown 1' }], undefined, ['Main Store', 'Godown 1']],
    ['Lakshmi Stores', [{ name: ' Godown 1 ' }, { name: '' }, { name: 'Godown 1' }, { name: 'Lakshmi Stores' }, {}], undefined, ['Lakshmi Stores', 'Godown 1']],
    // a bill opened from another store or a removed warehouse keeps its own location on offer
    ['Lakshmi Stores', [{ name: 'Godown 1' }], 'Old Godown', ['Lakshmi Stores', 'Godown 1', 'Old Godown']],
  ] as const)('store %o with warehouses %o offers %o', (store, warehouses, current, options) => {
    expect(locationOptions(store, warehouses, current)).toEqual(options);
  });

  it('defaults to the store\'s name, else "Main Store"', () => {
    expect([storeLocation('Lakshmi Stores'), storeLocation(''), storeLocation(undefined)]).toEqual(['Lakshmi Stores', 'Main Store', 'Main Store']);
  });

  const ctx: BuildContext = { id: 'b1', invoiceNo: 'INV-1', storeId: 's1', activeCompanyId: 'default', counterId: null, user: null, seller: {}, now: new Date('2026-12-19T06:00:00Z') };
  const totals = { totalAmount: 100, taxableAmount: 100 };

  it('is written on the saved bill; a merged daily bill keeps where it was first made', () => {
    expect(buildInvoiceRecord(ctx, { date: '2026-12-19', location: 'Godown 1' }, {}, [], totals, 'sales').location).toBe('Godown 1');
    expect(buildInvoiceRecord(ctx, { date: '2026-12-19', location: '' }, {}, [], totals, 'sales')).not.toHaveProperty('location');
    const merged = { ...buildInvoiceRecord(ctx, { date: '2026-12-19', location: 'Lakshmi Stores' }, {}, [], totals, 'sales'), isDailyBill: true } as InvoiceRecord;
    expect(buildInvoiceRecord(ctx, { date: '2026-12-19', location: 'Godown 1' }, {}, [], totals, 'sales', {}, merged).location).toBe('Lakshmi Stores');
  });
});
