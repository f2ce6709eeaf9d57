// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { render, type Rendered } from '../core/testing/render';
import { InvoiceTemplateRenderer } from './InvoiceTemplateRenderer';
import { REGISTRY_IDS, chooseTemplateId, getBillTitle } from './prepare';
import { SAMPLE_BUYER, SAMPLE_ITEMS, SAMPLE_SELLER, SAMPLE_TOTALS, sampleInvoice } from './sample';
import { resolveTemplateSettings } from './settings';

let view: Rendered | null = null;
afterEach(() => { view?.unmount(); view = null; });

const draw = (template: string, over: { doc?: object; seller?: object; settings?: object; totals?: object; items?: object[] } = {}) => {
  view = render(<InvoiceTemplateRenderer seller={{ ...SAMPLE_SELLER, ...over.seller }} buyer={SAMPLE_BUYER} invoiceDetails={sampleInvoice(over.doc)}
    items={over.items ?? SAMPLE_ITEMS} totals={{ ...SAMPLE_TOTALS, ...over.totals }}
    templateSettings={resolveTemplateSettings({ template, showQR: true, showBankDetails: true, ...over.settings })} />);
  return view.container;
};

describe('every template draws the sample', () => {
  it.each(REGISTRY_IDS.map((id) => [id]))('%s', (id) => {
    const root = draw(id).querySelector('.invoice-template-root')!;
    expect(root.getAttribute('data-template-id')).toBe(id);
    const text = root.textContent ?? '';
    for (const s of ['Sri Lakshmi Stores', 'Ananya Rao', 'Basmati Rice 5 kg', 'Toor Dal 1 kg']) expect(text).toContain(s);
    expect(text).toMatch(/920/);
  });
});

describe('renderer rules', () => {
  it('an unknown id draws classic; a legacy id on a laser printer draws the laser template or modern', () => {
    expect([chooseTemplateId({ template: 'fancy' }), chooseTemplateId({ template: 'trova9', laserInvoiceTemplate: 'bold' }), chooseTemplateId({ template: 'trova9' })])
      .toEqual(['classic', 'bold', 'modern']);
  });

  it.each([
    [{ type: 'credit_note' }, [{ qty: -1 }], { headerTitle: 'TAX INVOICE' }, true, 'REFUND TAX INVOICE'],
    [{ type: 'credit_note' }, [{ qty: -1 }], { headerTitle: 'TAX INVOICE' }, false, 'REFUND INVOICE'],
    [{ isDailyBill: true }, [{ qty: 1 }], {}, true, 'DAILY BILL SALES TAX INVOICE'],
    [{ docType: 'service_estimate' }, [], { headerTitle: 'X' }, true, 'SERVICE ESTIMATE'],
    [{}, [{ qty: 2 }, { qty: -1 }], { headerTitle: 'TAX INVOICE' }, true, 'EXCHANGE TAX INVOICE'],
    [{ type: 'delivery_challan' }, [], { headerTitle: 'TAX INVOICE' }, true, 'DELIVERY CHALLAN'],
    [{}, [{ qty: 1 }], { headerTitle: 'TAX INVOICE' }, true, 'TAX INVOICE'],
  ])('title of %j with lines %j', (doc, lines, settings, gst, title) => {
    expect(getBillTitle(doc, lines, settings, gst)).toBe(title);
  });

  it('a zero-total bill marks its root so no price block prints', () => {
    const root = draw('classic', { totals: { totalAmount: 0, grandTotal: 0 } }).querySelector('.invoice-template-root')!;
    expect(root.getAttribute('data-zero-value')).toBe('1');
    expect(root.querySelector('style')?.textContent).toContain('[data-price="1"]');
  });

  it('GST off prints no buyer GSTIN even when asked for', () => {
    const text = draw('classic', { seller: { isGSTEnabled: false }, settings: { showBuyerGSTIN: true } }).textContent ?? '';
    expect(text).not.toContain('29AAACR5055K1Z5');
  });

  it('names, terms and notes render as text, never as markup', () => {
    const c = draw('trovaty1', { seller: { name: '<img src=x onerror=alert(1)>Shop', salesTerms: '<b>bold</b>' } });
    expect(c.querySelector('img[src="x"]')).toBeNull();
    expect(c.textContent).toContain('<img src=x onerror=alert(1)>Shop');
    expect(c.querySelector('b b')).toBeNull();
  });

  it('turning off bank details removes them', () => {
    expect(draw('classic', { settings: { showBankDetails: false } }).textContent).not.toContain('CNRB0000412');
  });

  it('the UPI QR text percent-encodes the payee id', async () => {
    const { upiPaymentText } = await import('./blockRules');
    expect(upiPaymentText({ upiId: 'shop&pa=evil@upi', name: 'A & B' }, 100)).toBe('upi://pay?pa=shop%26pa%3Devil%40upi&pn=A%20%26%20B&am=100.00&cu=INR');
  });
});

describe('the boxed template', () => {
  it('a credit note of negative lines prints positive figures, reversal rows and its own words line', () => {
    const items = SAMPLE_ITEMS.map((l) => ({ ...l, qty: -l.qty }));
    const text = draw('trovaty1', { doc: { type: 'credit_note' }, items, totals: { totalAmount: -920, grandTotal: -920, totalTax: -43.75, taxableAmount: -875 } }).textContent ?? '';
    expect(text).toContain('CREDIT NOTE · SALES RETURN');
    expect(text).toContain('Credit Note Total');
    expect(text).toContain('Reversal');
    expect(text).toContain('Credit Note Amount (in words)');
    expect(text).not.toMatch(/-₹|₹-/);
  });

  it('without GST: no HSN column, no place of supply, INVOICE', () => {
    const text = draw('trovaty2', { seller: { isGSTEnabled: false } }).textContent ?? '';
    expect(text).toContain('INVOICE');
    expect(text).not.toContain('TAX INVOICE');
    expect(text).not.toContain('HSN/SAC');
    expect(text).not.toContain('Place of supply');
  });

  it('HSN groups that do not add up to the document collapse into one row', () => {
    const c = draw('trovaty1', { totals: { taxableAmount: 900, totalTax: 45 } });
    const rows = [...c.querySelectorAll('[data-hsn-row="1"]')];
    expect(rows).toHaveLength(1);
    expect(rows[0].textContent).toContain('1006, 1512, 0713');
  });
});

describe('restock request page', () => {
  it('lists current, minimum and reorder quantities and sends lines past 30 to the next part', () => {
    const lines = Array.from({ length: 32 }, (_, i) => ({ id: `r${i}`, name: `Part ${i + 1}`, qty: i === 1 ? 0 : 4, currentQty: i === 2 ? undefined : 1, minStock: i === 1 ? undefined : 6, reorderQty: 7, vendor: i ? 'Ravi Agencies' : '' }));
    view = render(<InvoiceTemplateRenderer seller={SAMPLE_SELLER} buyer={{}} invoiceDetails={{ docType: 'restock', restockCategory: 'service', invoiceNo: 'RESTOCK-SERVICE-20261219' }}
      items={lines} totals={{}} templateSettings={resolveTemplateSettings({ template: 'classic' })} />);
    const root = view.container.querySelector('[data-restock]')!;
    const rows = [...root.querySelectorAll('tbody tr')].map((r) => [...r.querySelectorAll('td')].map((c) => c.textContent));
    expect(rows).toHaveLength(30);
    expect(rows.slice(0, 3)).toEqual([
      ['1', 'Part 1', '1', '6', '4', '-'],
      ['2', 'Part 2', '1', '5', '7', 'Ravi Agencies'],
      ['3', 'Part 3', '0', '6', '4', 'Ravi Agencies'],
    ]);
    const text = root.textContent ?? '';
    for (const s of ['Service Parts - Low Stock Alert', 'Category: SERVICE', 'Total Items: 32', '+ 2 more items in next part', 'Auto-generated by System']) expect(text).toContain(s);
  });
});
