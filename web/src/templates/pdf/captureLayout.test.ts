// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { applyCaptureLayout, COMPACT_ABOVE_PX, PDF_CONTENT_WIDTH_ATTR } from './captureLayout';

const page = (html: string) => {
  document.body.innerHTML = `<div data-pdf-capture-host="1">${html}</div>`;
  return document.querySelector<HTMLElement>('[data-pdf-capture-host] > *')!;
};
const bill = (templateId: string, extra = '') => `<div class="invoice-template-root" data-template-id="${templateId}" ${PDF_CONTENT_WIDTH_ATTR}="794" style="padding: 4mm 6mm; transform: scale(0.5)">
  <header style="margin-top: 12px">Shop</header>
  <div style="display: flex"><div style="flex-grow: 1">Buyer</div></div>
  <table><tbody><tr><td style="padding: 12px 4px">Rice</td></tr></tbody></table>
  <div class="mt-auto" style="margin-bottom: 24px; padding: 20px">Totals</div>
  <div class="signature-block" data-signatory="1"><div data-signature-host="positioned" style="height: 96px">
    <img data-signature="seller" data-layout-w="200" data-layout-h="88" data-signature-fitted="200x40" style="opacity: 0.5"></div></div>
  ${extra}</div>`;

afterEach(() => { document.head.innerHTML = ''; document.body.innerHTML = ''; });

describe('capture layout', () => {
  it('a page template gets its width, padding, header mark, signature size and the style block; undo puts the live copy back', () => {
    const root = page(bill('classic'));
    const before = document.body.innerHTML;
    const undo = applyCaptureLayout(document, root, { live: true, heightPx: 800 });
    expect(root.style.width).toBe('794px');
    expect(root.style.padding).toBe('3mm 6mm');
    expect(root.style.transform).toBe('none');
    const header = root.querySelector<HTMLElement>('header')!;
    expect([header.getAttribute('data-pdf-header'), header.style.marginTop, header.style.paddingTop]).toEqual(['1', '0px', '4px']);
    expect(root.querySelector<HTMLElement>('.mt-auto')!.style.marginTop).toBe('8px');
    expect(root.querySelector<HTMLElement>('[style*="flex-grow"]')!.style.flexGrow).toBe('0');
    expect(root.querySelector<HTMLElement>('[data-signature-host]')!.style.height).toBe('52px');
    const sig = root.querySelector<HTMLElement>('img[data-signature]')!;
    expect([sig.style.width, sig.style.height, sig.style.opacity]).toEqual(['200px', '40px', '1']);
    expect(root.hasAttribute('data-pdf-compacted')).toBe(false);
    expect(document.getElementById('kestrova-pdf-capture-style')).not.toBeNull();
    undo();
    expect(document.body.innerHTML).toBe(before);
    expect(document.getElementById('kestrova-pdf-capture-style')).toBeNull();
  });

  it('the clone of a page laid out live is not laid out again, so it draws what was measured', () => {
    const root = page(bill('classic'));
    applyCaptureLayout(document, root, { live: true, heightPx: COMPACT_ABOVE_PX + 1 });
    const laidOut = root.outerHTML;
    applyCaptureLayout(document, root);
    expect(root.outerHTML).toBe(laidOut);
    // the clone's own steps: the page width on the body, the blur rule
    expect(document.body.style.width).toBe('794px');
    expect(document.getElementById('kestrova-pdf-capture-style-blur')).not.toBeNull();
  });

  // the cells' 3 px come from the style block, checked in Chromium (print-template-pdfs)
  it('a page longer than a sheet is compacted: margins 4 px, paddings 8 px', () => {
    const root = page(bill('classic'));
    applyCaptureLayout(document, root, { live: true, heightPx: COMPACT_ABOVE_PX + 1 });
    expect(root.getAttribute('data-pdf-compacted')).toBe('1');
    const totals = root.querySelector<HTMLElement>('.mt-auto')!;
    expect([totals.style.marginBottom, totals.style.paddingTop, totals.style.paddingLeft]).toEqual(['4px', '8px', '8px']);
  });

  it.each([
    ['bold', '1rem'], ['freshteal', '1rem'], ['modern', '20px'],
  ])('the %s template keeps paddings of %s at most', (id, padding) => {
    const root = page(bill(id));
    applyCaptureLayout(document, root, { live: true, heightPx: 800 });
    expect(root.querySelector<HTMLElement>('.mt-auto')!.style.paddingTop).toBe(padding);
  });

  it.each([
    ['the boxed template', bill('trovaty1')],
    ['a report', '<div style="padding: 20px; transform: scale(0.5)"><h1 style="margin-top: 12px">Sales</h1></div>'],
  ])('%s keeps its own layout and only loses its transform', (_, html) => {
    const root = page(html);
    applyCaptureLayout(document, root, { live: true, heightPx: 5000 });
    expect(root.style.transform).toBe('none');
    expect(root.querySelector<HTMLElement>('header, h1')!.style.marginTop).toBe('12px');
    expect(root.hasAttribute('data-pdf-compacted')).toBe(false);
  });

  it('a roll receipt keeps its own padding and is never compacted; a loan statement is left alone', () => {
    const roll = page(`<div data-thermal-receipt="1" ${PDF_CONTENT_WIDTH_ATTR}="219" style="padding: 2px"><p style="margin-top: 12px">Tea</p></div>`);
    applyCaptureLayout(document, roll, { live: true, heightPx: 5000 });
    expect([roll.style.width, roll.style.padding, roll.hasAttribute('data-pdf-compacted')]).toEqual(['219px', '2px', false]);
    const loan = page(`<div data-loan-statement="1">${bill('classic')}</div>`);
    applyCaptureLayout(document, loan, { heightPx: 5000 });
    expect(loan.querySelector<HTMLElement>('.invoice-template-root')!.style.padding).toBe('4mm 6mm');
  });
});
