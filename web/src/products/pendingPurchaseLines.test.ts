import { describe, expect, it } from 'vitest';
import { buildPurchaseStockRows } from './pendingPurchaseLines';

const bill = (over: Record<string, unknown> = {}) => ({
  id: 'b1', type: 'purchase_invoice', companyId: 'default', supplierName: 'Star Traders', invoiceNo: 'ST-1', date: '2026-03-05', status: 'Unpaid',
  items: [{ name: 'Toor Dal', qty: 5, buyRate: 100 }], ...over,
});
const kurtaBill = (line: Record<string, unknown> = {}, over: Record<string, unknown> = {}) =>
  bill({ invoiceKind: 'variant', items: [{ name: 'Kurta Cotton', size: '38', colour: 'Black', qty: 10, buyRate: 400, ...line }], ...over });
const offered = (b: Record<string, unknown>, products?: Record<string, unknown>[]) =>
  buildPurchaseStockRows([b], { companyId: 'default', existingProducts: products }).map((r) => [r.itemName, r.qty]);

describe('bill lines the products screen offers for stock', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>[] | undefined, (string | number)[][]]>([
    ['a line nothing shows in stock', bill(), [{ id: 'p', name: 'Toor Dal', vendor: 'Star Traders', dateAdded: '2026-01-10', buyPrice: 90, qty: 4 }], [['Toor Dal', 5]]],
    ['a line whose product was added on the bill\'s day at its rate, though never marked', bill(), [{ id: 'p', name: 'toor  dal', vendor: 'Star Traders', dateAdded: '2026-03-05', buyPrice: 100, qty: 5 }], []],
    ['a line with a purchase entry of the bill\'s day at its rate', bill(), [{ id: 'p', name: 'Toor Dal', purchaseHistory: [{ date: '2026-03-05', qty: 5, buyPrice: 100 }] }], []],
    ['the same, but the product is another supplier\'s', bill(), [{ id: 'p', name: 'Toor Dal', vendor: 'Ravi Agencies', dateAdded: '2026-03-05', buyPrice: 100 }], [['Toor Dal', 5]]],
    ['a line the bill\'s entries name', bill({ stockApplied: [{ invoiceItemName: 'toor-dal', productId: 'p', qtyAdded: 5 }] }), undefined, []],
    ['a line whose product the line names', bill({ items: [{ name: 'Toor Dal', qty: 5, buyRate: 100, productId: 'p' }] }), [{ id: 'p', name: 'Dal' }], []],
    ['a variant line with a variant of that name in stock', kurtaBill(), [{ id: 'v', parentId: 'k', name: 'Kurta Cotton - 38 - Black', qty: 3 }], []],
    ['a variant line and a product of other attributes', kurtaBill(), [{ id: 'v', name: 'Kurta Cotton', size: '40', colour: 'Black', qty: 3 }], [['Kurta Cotton', 10]]],
    ['a variant line with a purchase entry of this bill', kurtaBill(), [{ id: 'v', name: 'Other', purchaseHistory: [{ invoiceId: 'b1', lineKey: '0', qty: 10 }] }], []],
    // the line's own count says what is left, whatever else the bill or the catalogue shows
    ['a variant line part taken in', kurtaBill({ stockImportedQty: 4, productId: 'v' }, { stockApplied: [{ itemIndex: 0, productId: 'v', qtyAdded: 4 }] }),
      [{ id: 'v', parentId: 'k', name: 'Kurta Cotton - 38 - Black', qty: 4 }], [['Kurta Cotton', 6]]],
  ])('%s', (_n, b, products, want) => expect(offered(b, products)).toEqual(want));

  it.each([
    ['cancelled', { status: 'cancelled' }], ['a draft by its payment', { paymentStatus: 'draft' }], ['a daily purchase invoice', { id: 'daily_x' }],
    ['stocked as a whole', { stockAdded: true }], ['another company\'s', { companyId: 'co-2' }],
  ])('skips a bill that is %s', (_n, over) => expect(offered(bill(over), [])).toEqual([]));

  it('keeps to the supplier asked for, by agreeing names', () => {
    const rows = buildPurchaseStockRows([bill(), bill({ id: 'b2', supplierName: 'Ravi Agencies' })], { companyId: 'default', supplierName: 'star traders ' });
    expect(rows.map((r) => r.invoiceId)).toEqual(['b1']);
  });
});
