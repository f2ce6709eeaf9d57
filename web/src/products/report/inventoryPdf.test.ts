import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../productRecord';
import { buildInventoryPdf, inventoryFilterLabel, inventoryPdfFileName } from './inventoryPdf';

const text = (buf: ArrayBuffer) => new TextDecoder('latin1').decode(new Uint8Array(buf));

describe('inventory PDF', () => {
  it.each([
    [{ lowOnly: true, subCategory: 'Flip', category: 'Covers', tab: 'product' }, 'Low stock only (filtered view)'],
    [{ lowOnly: false, subCategory: 'Flip', category: 'Covers', tab: 'product' }, 'Flip'],
    [{ lowOnly: false, subCategory: 'All', category: 'Covers', tab: 'spare' }, 'Covers'],
    [{ lowOnly: false, subCategory: 'All', category: 'All', tab: 'spare' }, 'Service / spare parts'],
    [{ lowOnly: false, subCategory: 'All', category: 'All', tab: 'damage' }, 'Damaged items'],
    [{ lowOnly: false, subCategory: 'All', category: 'All', tab: 'product' }, 'All products (sales)'],
  ])('labels the filter %o', (f, label) => expect(inventoryFilterLabel(f)).toBe(label));

  it('is named after the store and the date', () => {
    expect(inventoryPdfFileName('Ravi Mobiles', '2025-04-01')).toBe('Ravi Mobiles_Inventory_2025-04-01.pdf');
    expect(inventoryPdfFileName('  ', '2025-04-01')).toBe('Store_Inventory_2025-04-01.pdf');
  });

  it('lists every product over as many pages as it needs, with the totals', () => {
    const products = Array.from({ length: 120 }, (_, i) => ({ id: `p${i}`, name: `Item ${i}`, qty: 2, buyPrice: 10, sellPrice: 15, minStock: 1 })) as ProductRecord[];
    products[0] = { ...products[0], name: 'Lux Soap ₹ साबुन', qty: 0 };
    const pdf = text(buildInventoryPdf({ store: { name: 'Ravi Mobiles', gstin: '29ABCDE1234F1Z5' }, products, generatedAt: '01 Apr 2025, 10:00 am', filterLabel: 'All products (sales)' }));
    expect(pdf.startsWith('%PDF-')).toBe(true);
    for (const s of ['Ravi Mobiles', 'GSTIN: 29ABCDE1234F1Z5', 'Filter: All products \\(sales\\)', 'Total SKUs: 120', 'Item 119', 'Lux Soap Rs. ???', 'Low stock: 1 item', 'Page 3 of 3']) expect(pdf).toContain(s);
  });
});
