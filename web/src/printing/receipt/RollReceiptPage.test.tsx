// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { render, type Rendered } from '../../core/testing/render';
import { sampleInvoice } from '../testing/fixtures';
import type { InvoicePrintData } from './printData';
import { RollReceiptPage, rollNameScale } from './RollReceiptPage';

let view: Rendered | null = null;
afterEach(() => { view?.unmount(); view = null; });

const blocks = { qr: (text: string, size: number) => <svg data-qr={text} width={size} />, barcode: null };
const draw = (layout: string, paper: string, over: Partial<InvoicePrintData> = {}) => {
  const settings = { thermalLayout: layout, paperWidth: paper, showBillTime: false };
  view = render(<RollReceiptPage data={sampleInvoice({ ...over, templateSettings: settings })} settings={settings} blocks={blocks} />);
  return view.container.querySelector('[data-trova-roll]') as HTMLElement;
};
const headings = (root: HTMLElement) => [...root.querySelectorAll('thead')][0] ? [...[...root.querySelectorAll('thead')][0].querySelectorAll('th')].map((th) => th.textContent) : [];

describe('roll receipts on the page', () => {
  it('a 58 mm roll2 is a list without #, HSN or GST% columns, boxes its meta and buyer and leaves the grand total unshaded', () => {
    const root = draw('roll2', '58mm');
    expect([root.dataset.trovaRoll, root.dataset.paper, root.style.width]).toEqual(['2', '58mm', '56mm']);
    expect(root.querySelector('table')).toBeNull();
    expect(root.textContent).toContain('Qty x Rate = Amount');
    const boxed = [...root.querySelectorAll('div')].filter((d) => d.style.border === '1px solid #000');
    expect(boxed.map((d) => d.textContent).join('|')).toMatch(/Invoice No\..*INV-101.*\|.*Ravi Kumar/);
    const grand = root.querySelector('[data-grand-total]') as HTMLElement;
    expect(grand.textContent).toBe('GRAND TOTAL₹ 724.50');
    expect(grand.style.background).toBe('');
  });

  it('roll3 on 80 mm numbers its lines, shows HSN and GST% columns and the GST tax summary; roll1 shades its grand total', () => {
    const root = draw('roll3', '80mm');
    expect(headings(root)).toEqual(['#', 'Item', 'HSN', 'Qty', 'Rate', 'GST%', 'Amount']);
    expect(root.textContent).toContain('TAX SUMMARY (GST)');
    expect(root.textContent).toMatch(/CGST.*SGST/);
    const one = draw('roll1', '80mm');
    expect((one.querySelector('[data-grand-total]') as HTMLElement).style.background).not.toBe('');
  });

  it('a no-charge receipt drops rate, amount and totals', () => {
    const root = draw('roll1', '80mm', { totals: { grandTotal: 0, total: 0 }, items: [{ name: 'Warranty check', qty: 1, rate: 0, amount: 0 }] });
    expect(root.dataset.zeroValue).toBe('1');
    expect(headings(root)).toEqual(['Item', 'Qty']);
    expect(root.querySelector('[data-grand-total]')).toBeNull();
  });

  it.each([
    ['Sri Lakshmi', '80mm', 1],
    ['A'.repeat(40), '80mm', 0.7],
    ['A'.repeat(30), '110mm', 1],
    ['A'.repeat(20), '58mm', 0.8],
  ])('the store name %s on %s prints at %s of its size', (name, paper, scale) => {
    expect(rollNameScale(name, paper)).toBeCloseTo(scale);
  });
});
