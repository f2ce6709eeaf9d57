import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../products/productRecord';
import { appendImportedItems } from './importedItems';
import type { InvoiceItem } from '../sales/invoiceRecord';

const tea = { id: 'p-tea', name: 'Tea Powder', sellPrice: 240, buyPrice: 200, gstRate: 5, hsn: '0902', vendor: 'Sri Agencies', category: 'Grocery', qty: 9, type: 'product' } as ProductRecord;
const teaService = { id: 's-tea', name: 'tea powder', sellPrice: 10, type: 'service' } as ProductRecord;

describe('imported lines on the bill', () => {
  it('match the catalogue by id, else by name of the bill kind, and keep only the cart lines that say something', () => {
    const cart = [{ id: 'a', description: 'Pen', qty: 1, rate: 10 }, { id: 'blank', description: ' ', qty: 1, rate: 0 }] as InvoiceItem[];
    const r = appendImportedItems(cart, [
      { name: 'TEA-POWDER', qty: 2, rate: 0 },
      { name: 'anything', productId: 'p-tea', qty: 0, rate: 230 },
      { name: 'Loose Jaggery', qty: 3, rate: 60, vendor: 'Mandya Mills' },
      { name: '  ' },
    ], [teaService, tea], 'sales');
    expect(r.added).toBe(3);
    expect(r.items.map((l) => l.id).slice(0, 1)).toEqual(['a']);
    const [, first, second, typed] = r.items;
    expect(first).toMatchObject({ description: 'Tea Powder', productId: 'p-tea', qty: 2, rate: 240, buyRate: 200, gstRate: 5, hsn: '0902', amount: 480, vendor: 'Sri Agencies', vendorStatus: 'unpaid', warranty: 'No Warranty', maxStock: 9 });
    expect(second).toMatchObject({ productId: 'p-tea', qty: 1, rate: 230, amount: 230 });
    // a line the catalogue does not know stays a hand-typed item, with the bill's seller as its supplier
    expect(typed).toMatchObject({ description: 'Loose Jaggery', productId: undefined, qty: 3, rate: 60, amount: 180, vendor: 'Mandya Mills', gstRate: '' });
  });

  it('on a service bill prefer the service product of that name', () => {
    expect(appendImportedItems([], [{ name: 'Tea Powder' }], [tea, teaService], 'service').items[0]).toMatchObject({ productId: 's-tea', rate: 10 });
  });
});
