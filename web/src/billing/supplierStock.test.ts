import { describe, expect, it } from 'vitest';
import { buildSupplierStockKinds, duplicateSupplierMessage, findOtherSupplierKind, offeredSuppliers } from './supplierStock';

const products = [{ vendor: 'Ramesh Traders', type: 'product' }, { vendor: 'Spare Hub', type: 'spare' }];
const invoices = [
  { category: 'sales', items: [{ vendor: 'Veg Market', addToStockMode: 'daily' }, { vendor: 'ramesh-traders', productId: 'p1' }] },
  { category: 'service', items: [{ vendor: 'Cable Guy' }] },
];
const suppliers = [
  { name: 'Asha Wholesale', vendorType: 'inventory' },
  { name: 'Fixit Parts', vendorType: 'service' },
  { name: 'Veg Market', vendorType: 'inventory' },
  { name: 'Milk Dairy', supplierBucket: 'sales-daily' },
];
const used = buildSupplierStockKinds(products, invoices, suppliers);

describe('suppliers offered for a hand-typed item', () => {
  it.each([
    ['standard', 'sales', ['Asha Wholesale', 'Ramesh Traders']],
    ['standard', 'service', ['Fixit Parts', 'Spare Hub']],
    ['daily', 'sales', ['Asha Wholesale', 'Cable Guy', 'Fixit Parts', 'Milk Dairy', 'Veg Market']],
  ] as const)('%s %s', (mode, kind, names) => expect(offeredSuppliers(mode, kind, used, suppliers)).toEqual(names));

  it('one name is never used for two kinds of stock', () => {
    expect(findOtherSupplierKind('RAMESH traders', 'sales-standard', used)).toBeNull();
    expect(findOtherSupplierKind('Veg Market', 'sales-standard', used)).toBe('sales-daily');
    expect(duplicateSupplierMessage('Veg Market', 'sales-daily')).toBe(
      '"Veg Market" already exists as a Sales (Daily) supplier. A supplier name can be used in only one place — pick the existing supplier from the list to add stock under it, or use a different name (e.g. "Veg Market Service").',
    );
  });
});
