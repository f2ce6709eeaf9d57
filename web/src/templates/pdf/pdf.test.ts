import { describe, expect, it } from 'vitest';
import { boxedContentWidthPx, headRepeatedAt, planPageCuts, safePdfName, shareRollLengthMm, thermalPageLengthMm } from './paging';
import { computePdfTotals, getPdfBillTitle, resolveDocumentGrandTotal } from './invoicePdf';
import { fitInside, inkBounds } from './captureImages';

describe('page cuts', () => {
  it('content that fits takes one page', () => expect(planPageCuts(900, 1000, [{ top: 850, bottom: 950 }])).toEqual([900]));

  it('moves a cut above a row it would split, never inside any avoided block', () => {
    const rows = Array.from({ length: 60 }, (_, i) => ({ top: 100 + i * 37, bottom: 100 + (i + 1) * 37 }));
    const signature = { top: 2330, bottom: 2450 };
    const cuts = planPageCuts(2500, 1000, [...rows, signature]);
    expect(cuts.at(-1)).toBe(2500);
    for (const c of cuts.slice(0, -1)) for (const r of [...rows, signature]) expect(c <= r.top || c >= r.bottom).toBe(true);
    cuts.reduce((prev, c) => { expect(c - prev).toBeLessThanOrEqual(1000); return c; }, 0);
  });

  it('a page that continues a table repeats its head and so holds that much less; rows are still never split', () => {
    const head = { tableTop: 200, headTop: 200, headBottom: 240, tableBottom: 240 + 80 * 30 };
    const rows = Array.from({ length: 80 }, (_, i) => ({ top: 240 + i * 30, bottom: 270 + i * 30 }));
    const cuts = planPageCuts(2800, 1000, rows, [head]);
    let start = 0;
    cuts.forEach((end, i) => {
      const repeated = i > 0 ? headRepeatedAt(start, [head]) : null;
      expect(end - start + (repeated ? 40 : 0)).toBeLessThanOrEqual(1000);
      if (end < 2640) expect(repeated ? 'head' : 'none').toBe(i > 0 ? 'head' : 'none');
      for (const r of rows) expect(end <= r.top || end >= r.bottom).toBe(true);
      start = end;
    });
    // past the table's end nothing is repeated
    expect(headRepeatedAt(2700, [head])).toBeNull();
    expect(headRepeatedAt(100, [head])).toBeNull();
  });

  it('a block taller than a page is cut where it must', () => expect(planPageCuts(2500, 1000, [{ top: 0, bottom: 2500 }])).toEqual([1000, 2000, 2500]));
});

describe('page geometry', () => {
  it('a 58 mm roll with 200 mm of content is one 218 mm page', () => expect(thermalPageLengthMm(200 * (96 / 25.4))).toBe(218));

  // a shared roll: the taller of the two heights, at least 160 px, in mm plus 2, between 40 and 2,000 mm
  it.each([
    [200 * (96 / 25.4), 0, 202], [0, 300 * (96 / 25.4), 302], [50, 40, 45], [0, 0, 45], [10_000 * (96 / 25.4), 0, 2000], [NaN, 100, 45],
  ])('a shared roll of scroll %d px and offset %d px is %d mm long', (scroll, offset, mm) => expect(shareRollLengthMm(scroll, offset)).toBe(mm));
  it('margins that leave no room are refused with the margins message', () => {
    expect(() => boxedContentWidthPx({ marginLeft: 100, marginRight: 110 })).toThrow('The selected margins leave no space for the invoice. Reduce the print margins.');
    expect(boxedContentWidthPx({ marginLeft: -3 })).toBe(Math.round(204 * 96 / 25.4));
  });
});

describe('PDF figures', () => {
  const seller = { isGSTEnabled: true };
  const doc = { items: [{ qty: 2, rate: 100, gstRate: 18 }], grandTotal: 200 };
  it('a stored total equal to the taxable value on a GST bill prints the total with tax', () => {
    expect(computePdfTotals(doc, seller).grandTotal).toBeCloseTo(236);
    expect(computePdfTotals({ ...doc, grandTotal: 236 }, seller).grandTotal).toBe(236);
  });
  it('a stored total that leaves out shipping is recomputed', () => {
    expect(resolveDocumentGrandTotal({ grandTotal: 236 }, { total: 286, taxable: 200, tax: 36, shipping: 50, additional: 0 }, true)).toBe(286);
  });
  it.each([
    [{ type: 'credit_note' }, true, 'REFUND TAX INVOICE'],
    [{ priceListId: 'bulk_retail', items: [{ qty: 1 }] }, false, 'BULK RETAIL INVOICE'],
    [{ isDailyBill: true, items: [{ qty: 1 }] }, true, 'DAILY BILL SALES TAX INVOICE'],
    [{ docType: 'service_estimate' }, true, 'SERVICE ESTIMATE'],
  ])('title of %j', (d, gst, title) => expect(getPdfBillTitle(d, gst)).toBe(title));

  it('file names from user text lose path separators and reserved characters', () => {
    expect(safePdfName('ShippingLabel_', 'INV/25-26\\7:a')).toBe('ShippingLabel_INV_25-26_7_a.pdf');
    expect(safePdfName('Salary_Slip_', '../Ravi*')).toBe('Salary_Slip___Ravi_.pdf');
  });
});

describe('signature trim and fit', () => {
  // a 6 × 4 picture: white and transparent round a 2 × 2 stroke at (3, 1)
  const picture = (ink: [number, number][], w = 6, h = 4) => {
    const d = new Array(w * h * 4).fill(0);
    for (let i = 0; i < w * h; i++) if (i % 2) d.splice(i * 4, 4, 255, 255, 255, 255);
    for (const [x, y] of ink) d.splice((y * w + x) * 4, 4, 20, 20, 90, 255);
    return d;
  };
  it('finds the ink and ignores white and transparent pixels; an empty picture has none', () => {
    expect(inkBounds(picture([[3, 1], [4, 1], [3, 2], [4, 2]]), 6, 4)).toEqual({ x: 3, y: 1, width: 2, height: 2 });
    expect(inkBounds(picture([[0, 0], [5, 3]]), 6, 4)).toEqual({ x: 0, y: 0, width: 6, height: 4 });
    expect(inkBounds(picture([]), 6, 4)).toBeNull();
  });
  it.each([
    [[400, 100], [200, 88], [200, 50]],
    [[100, 200], [200, 88], [44, 88]],
    [[20, 10], [160, 64], [128, 64]],
    [[0, 10], [160, 64], [160, 64]],
  ])('%j fits %j as %j', ([w, h], [bw, bh], [fw, fh]) => expect(fitInside(w, h, bw, bh)).toEqual({ width: fw, height: fh }));
});
