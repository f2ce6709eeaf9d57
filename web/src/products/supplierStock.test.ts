import { describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { buildSupplierStockKinds, duplicateSupplierMessage, findOtherSupplierKind, offeredSuppliers, shareNewItemChoice, withRememberedChoice } from './supplierStock';
import { sayDuplicateSupplier } from './supplierStockTexts';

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

  it('says the clash in the chosen language, word for word in English', async () => {
    expect(sayDuplicateSupplier('Veg Market', 'service-daily')).toBe(duplicateSupplierMessage('Veg Market', 'service-daily'));
    await i18n.changeLanguage('kn');
    try {
      expect(sayDuplicateSupplier('Veg Market', 'service-daily')).toMatch(/^"Veg Market" ಈಗಾಗಲೇ ಸೇವೆ \(ದೈನಂದಿನ\) ಸರಬರಾಜುದಾರರಾಗಿ/);
    } finally {
      await i18n.changeLanguage('en');
    }
  });
});

describe('the stock mode and supplier of hand-typed lines', () => {
  const isNew = (l: { productId?: string }) => !l.productId;
  const lines = [
    { id: 'a' },
    { id: 'b', vendor: 'Asha Wholesale' },
    { id: 'c', productId: 'p1' },
    { id: 'd' },
  ];

  it('fills the other new lines that have none, leaves chosen and catalogue lines alone', () => {
    const out = shareNewItemChoice(lines, 'a', 'vendor', 'Veg Market', isNew);
    expect(out.map((l) => (l as { vendor?: string }).vendor)).toEqual(['Veg Market', 'Asha Wholesale', undefined, 'Veg Market']);
    const modes = shareNewItemChoice(out, 'd', 'addToStockMode', 'daily', isNew);
    expect(modes.map((l) => (l as { addToStockMode?: string }).addToStockMode)).toEqual(['daily', 'daily', undefined, 'daily']);
  });

  it('clearing a supplier clears only its own line', () => {
    const filled = shareNewItemChoice(lines, 'a', 'vendor', 'Veg Market', isNew);
    expect(shareNewItemChoice(filled, 'a', 'vendor', '', isNew).map((l) => (l as { vendor?: string }).vendor)).toEqual(['', 'Asha Wholesale', undefined, 'Veg Market']);
  });

  it('a new line takes the remembered choice without overwriting its own', () => {
    const blank: { id: string; vendor?: string } = { id: 'e' };
    const own: { id: string; vendor?: string } = { id: 'f', vendor: 'Own' };
    expect(withRememberedChoice(blank, { addToStockMode: 'standard', vendor: 'Veg Market' })).toEqual({ id: 'e', addToStockMode: 'standard', vendor: 'Veg Market' });
    expect(withRememberedChoice(own, { vendor: 'Veg Market' })).toEqual({ id: 'f', vendor: 'Own' });
  });
});
