import { describe, expect, it } from 'vitest';
import { computeInvoiceGst, distributeRoundingDifference, inheritSupplyType, isCreditNoteOrReturn, isGstReportableInvoice, splitGstByHead } from './gstBreakdown';
import { buildGstSummaryRows, summarizeInputTaxCredit, summarizeOutwardGst } from './gstSummary';
import { roundMoney } from './money';
import { bill, creditNote, deepFreeze, line, SELLER } from './fixtures.test-helpers';

describe('roundMoney and the head split', () => {
  it.each([
    [1.005, 1.01], [-1.005, -1.01], [2.675, 2.68], ['x', 0], [0.1 + 0.2, 0.3],
  ])('roundMoney(%s) = %s', (v, want) => expect(roundMoney(v)).toBe(want));

  it('puts the odd paisa of an intra-state tax on CGST so the heads add up', () => {
    expect(splitGstByHead(10.01, false)).toEqual({ cgst: 5.01, sgst: 5, igst: 0 });
    expect(splitGstByHead(0.05, false)).toEqual({ cgst: 0.03, sgst: 0.02, igst: 0 });
    expect(splitGstByHead(10.01, true)).toEqual({ cgst: 0, sgst: 0, igst: 10.01 });
  });
});

describe('computeInvoiceGst', () => {
  it('spreads the stored totals over lines that recompute a paisa short', () => {
    // Three lines of 333.33 at 18 % recompute to 999.99 + 179.97; the bill was saved as 1000 + 180.
    const inv = bill({ items: [line(333.33), line(333.33), line(333.33)], taxableAmount: 1000, totalTax: 180, grandTotal: 1180 });
    const g = computeInvoiceGst(inv, SELLER);
    expect(g.taxable).toBe(1000);
    expect(g.tax).toBe(180);
    expect(roundMoney(g.lines.reduce((s, l) => s + l.taxable, 0))).toBe(1000);
    expect(roundMoney(g.lines.reduce((s, l) => s + l.cgst, 0))).toBe(g.cgst);
    expect(g.lines.every((l) => roundMoney(l.cgst + l.sgst) === l.tax)).toBe(true);
  });

  it('makes line heads add up to the bill heads when the tax has an odd paisa', () => {
    const inv = bill({ items: [line(27.8, 1, 18), line(27.81, 1, 18)], taxableAmount: 55.61, totalTax: 10.01 });
    const g = computeInvoiceGst(inv, SELLER);
    expect(g).toMatchObject({ cgst: 5.01, sgst: 5 });
    expect(roundMoney(g.lines[0].cgst + g.lines[1].cgst)).toBe(5.01);
    expect(roundMoney(g.lines[0].sgst + g.lines[1].sgst)).toBe(5);
  });

  it('reads a bill saved with tax 0 and lines at 18 % as GST off, whatever today\'s switch says', () => {
    const inv = deepFreeze({ id: 'a', items: [line(100)], totalTax: 0, taxableAmount: 100, grandTotal: 100 });
    const g = computeInvoiceGst(inv, { ...SELLER, isGSTEnabled: true });
    expect(g).toMatchObject({ gstEnabled: false, tax: 0, taxable: 100 });
  });

  it('follows the switch recorded at save over the seller\'s current one', () => {
    const inv = bill({ gstEnabledAtSave: true });
    expect(computeInvoiceGst(inv, { ...SELLER, isGSTEnabled: false }).gstEnabled).toBe(true);
  });

  it('makes one synthetic line for a bill saved without lines', () => {
    const inv = deepFreeze({ id: 'x', grandTotal: 1180, totalTax: 180, gstEnabledAtSave: true });
    const g = computeInvoiceGst(inv, SELLER);
    expect(g.lines).toHaveLength(1);
    expect(g.lines[0]).toMatchObject({ itemName: 'Invoice total (no lines)', hsn: 'MISSING', taxable: 1000, tax: 180, gstRate: 18 });
  });

  it('takes HSN from the product when the line has none', () => {
    const inv = bill({ items: [line(100, 1, 5, { hsn: undefined, productId: 'p1' })] });
    const products = new Map([['p1', { id: 'p1', hsnCode: ' 0401 ' }]]);
    expect(computeInvoiceGst(inv, SELLER, products).lines[0].hsn).toBe('0401');
    expect(computeInvoiceGst(inv, SELLER).lines[0].hsn).toBe('MISSING');
  });

  it('works out tax-inclusive lines from the price paid', () => {
    const inv = bill({ items: [line(118, 1, 18, { isTaxInclusive: true })], taxableAmount: undefined, totalTax: 18 });
    expect(computeInvoiceGst(inv, SELLER)).toMatchObject({ taxable: 100, tax: 18 });
  });
});

describe('returns and notes', () => {
  const original = bill({ type: 'inter', customerState: 'Kerala' });

  it.each([
    ['a credit note', { type: 'credit_note' }, true],
    ['a negative bill linked to an original', { grandTotal: -118, originalInvoiceId: 'o1', items: [line(100)] }, true],
    ['a negative bill with a return condition', { grandTotal: -118, returnCondition: 'damaged', items: [line(100)] }, true],
    ['an exchange whose lines carry negative quantities', { grandTotal: -50, originalInvoiceId: 'o1', items: [line(100, -1), line(50)] }, false],
    ['a negative bill pointing nowhere', { grandTotal: -118, items: [line(100)] }, false],
  ])('%s → %s', (_, inv, want) => expect(isCreditNoteOrReturn(inv)).toBe(want));

  it('a note takes the supply type of the bill it credits, without changing the note', () => {
    const note = creditNote(original);
    const withType = inheritSupplyType(note, new Map([[original.id, original]]));
    expect(withType.gstSupplyType).toBe('inter');
    expect(note.gstSupplyType).toBeUndefined();
    expect(computeInvoiceGst(withType, SELLER)).toMatchObject({ igst: -18, cgst: 0, sgst: 0 });
  });

  // One ₹1,000 + 18 % note, stored every way the screens and older copies have saved one.
  const noteCases: Array<[string, object]> = [
    ['positive lines, negative totals', {}],
    ['negative lines, negative totals', { items: [line(-1000)] }],
    ['negative quantities, negative totals', { items: [line(1000, -1)] }],
    ['positive lines, positive totals', { taxableAmount: 1000, totalTax: 180, grandTotal: 1180 }],
    ['positive lines, only the tax stored (negative)', { taxableAmount: undefined, grandTotal: undefined }],
    ['negative lines, no stored totals', { items: [line(-1000)], taxableAmount: undefined, totalTax: undefined, grandTotal: undefined }],
    ['no lines, negative totals', { items: [] }],
    ['a negative return pointing at its bill', { type: 'intra', items: [line(1000)] }],
  ];

  it.each(noteCases)('a note stored with %s is negative throughout', (_, over) => {
    const note = creditNote(bill(), { items: [line(1000)], taxableAmount: -1000, totalTax: -180, grandTotal: -1180, ...over });
    const g = computeInvoiceGst(note, SELLER);
    expect(g).toMatchObject({ taxable: -1000, tax: -180, cgst: -90, sgst: -90, igst: 0, total: -1180 });
    expect(g.lines.every((l) => l.taxable <= 0 && l.tax <= 0 && l.total <= 0 && l.qty <= 0)).toBe(true);
    expect(roundMoney(g.lines.reduce((s, l) => s + l.total, 0))).toBe(-1180);
    const [row] = buildGstSummaryRows([note], SELLER);
    expect(row).toMatchObject({ type: 'CDNUR', docType: 'Credit Note', taxable: -1000, tax: -180, total: -1180 });
  });

  it.each([
    ['Cancelled'], ['CANCELED'], ['void'], ['draft'],
  ])('a bill with status %s is not reported', (status) => expect(isGstReportableInvoice({ status })).toBe(false));

  it.each([
    [{ docType: 'Quotation' }], [{ docType: 'estimate' }], [{ billingMode: 'quotation' }], [{ documentStatus: 'draft' }], [{ isDeleted: true }], [null],
  ])('%o is not reported', (inv) => expect(isGstReportableInvoice(inv)).toBe(false));
});

describe('summarizeOutwardGst', () => {
  it('lowers the month by a note whatever sign it was stored with, on the original\'s heads', () => {
    const sale = bill({ type: 'inter', items: [line(1000)] });
    const negative = creditNote(sale);
    const positive = creditNote(sale, { taxableAmount: 100, totalTax: 18, grandTotal: 118, type: 'credit_note' });
    for (const note of [negative, positive]) {
      expect(summarizeOutwardGst([sale, note], SELLER)).toMatchObject({ taxableValue: 900, cgst: 0, sgst: 0, igst: 162, taxTotal: 162 });
    }
  });

  it('skips cancelled, quotation and GST-off bills', () => {
    const s = summarizeOutwardGst([
      bill({ status: 'CANCELLED' }), bill({ docType: 'quotation' }), bill({ billingMode: 'quotation' }), bill({ gstEnabledAtSave: false }), bill(),
    ], SELLER);
    expect(s).toMatchObject({ taxableValue: 1000, cgst: 90, sgst: 90, igst: 0, taxTotal: 180 });
  });
});

describe('summarizeInputTaxCredit', () => {
  const purchase = (ca: object, extra: object = {}) => deepFreeze({ id: 'p', gstin: '29AAACS1111A1Z1', items: [{ qty: 1, buyRate: 1000, gstRate: 10 }], ca: { purpose: 'business', ...ca }, ...extra });

  it('claims a partial share, and counts unreviewed and blocked bills apart', () => {
    const s = summarizeInputTaxCredit([
      purchase({ itcStatus: 'partial', itcPercent: 50 }),
      purchase({ itcStatus: 'eligible', gstr2b: { mismatch: true } }),
      purchase({}),
      purchase({ itcStatus: 'blocked' }),
      purchase({ itcStatus: 'eligible', purpose: 'personal' }),
      purchase({ itcStatus: 'eligible' }, { type: 'payment_out' }),
    ], [], SELLER);
    expect(s).toEqual({ taxableValue: 500, cgst: 25, sgst: 25, igst: 0, itcTotal: 50, unreviewed: 2, blocked: 2 });
  });

  it('takes eligible expense tax and leaves salary and payment mirrors out', () => {
    const exp = (over: object) => deepFreeze({ amount: 1180, ca: { purpose: 'business', gstEnabled: true, gstRate: 18, inclusive: true, itcStatus: 'eligible', supplyType: 'inter' }, ...over });
    const s = summarizeInputTaxCredit([], [exp({}), exp({ category: 'Salary' }), exp({ linkedPurchaseId: 'p' })], SELLER);
    expect(s).toMatchObject({ taxableValue: 1000, igst: 180, itcTotal: 180 });
  });
});

describe('distributeRoundingDifference', () => {
  it('gives the whole difference away without losing a paisa', () => {
    const rows = [{ v: 0.33 }, { v: 0.33 }, { v: 0.33 }];
    distributeRoundingDifference(rows, 'v', 1);
    expect(roundMoney(rows.reduce((s, r) => s + r.v, 0))).toBe(1);
  });
});
