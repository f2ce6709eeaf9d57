import { describe, expect, it } from 'vitest';
import { getSignatureLayout, paymentSummaryRows, breakLongLine, signatureMoveFields } from './blockRules';
import { computeTdsAndCash, getGstRecipientType, getLineReturnState, getServiceWorkflow, isValidityExpired, validateGstCustomerType } from './documentRules';

const ist = (s: string) => Date.parse(`${s}+05:30`);

describe('return window in India time', () => {
  it.each([
    ['2025-03-01T10:00:00', 7, '2025-03-07T23:59:00', false],
    ['2025-03-01T10:00:00', 7, '2025-03-08T00:00:00', true],
    ['2025-03-01T23:30:00', 1, '2025-03-01T23:59:59', false],
    ['2025-03-01T23:30:00', 1, '2025-03-02T00:00:01', true],
    ['2025-03-01T10:00:00', 0, '2025-03-01T10:00:01', true],
    ['not a date', 7, '2025-03-01T10:00:00', true],
  ])('sold %s, %d days, at %s: expired %s', (sold, days, now, expired) => {
    expect(isValidityExpired(sold === 'not a date' ? sold : new Date(ist(sold)).toISOString(), days, ist(now))).toBe(expired);
  });
});

describe('TDS and cash to collect', () => {
  it.each([
    [{ tdsReceived: 150 }, 100, { tdsReceived: 100, cashToCollect: 0 }],
    [{ tdsReceived: 10 }, -50, { tdsReceived: 0, cashToCollect: 0 }],
    [{ invoiceDetails: { tds_amount: 20 } }, 1000, { tdsReceived: 20, cashToCollect: 980 }],
    [{ rawInvoice: { tdsReceived: 5.555 } }, 100, { tdsReceived: 5.555, cashToCollect: 94.45 }],
  ])('%j on %d', (doc, total, out) => expect(computeTdsAndCash(doc, total)).toEqual(out));
});

describe('line return states', () => {
  const doc = { items: [
    { id: 'a', qty: 2, returnedQty: 1 }, { id: 'b', qty: 1, locked: true, lockReason: 'Refunded' }, { id: 'c', isExchangeAddition: true, qty: 1 },
    { id: 'd', qty: 2, locked: true, lockReason: 'Exchanged' }, { id: 'e', qty: 1 }, { id: 'f', qty: 3, returned: true, returnedQty: 1 },
  ] };
  it.each([['a', 'partially_returned'], ['b', 'refunded'], ['c', 'exchanged'], ['d', 'exchanged'], ['e', 'none'], ['f', 'partially_returned'], ['zz', 'none']])(
    '%s is %s', (id, state) => expect(getLineReturnState(doc, id)).toBe(state));
});

describe('GST recipient type', () => {
  it('classifies and explains', () => {
    expect([getGstRecipientType({}, false), getGstRecipientType({}, true), getGstRecipientType({ gstin: '29abcde1234f1z5' }, true), getGstRecipientType({ gstin: '29ABC' }, true)])
      .toEqual(['Non-GST', 'B2C', 'B2B', 'Needs review']);
    expect(validateGstCustomerType({ gstCustomerChoice: 'b2b' }, true, true)).toBe('B2B requires the GST-registered customer’s GSTIN.');
    expect(validateGstCustomerType({ gstCustomerChoice: 'b2b' }, true, false)).toBe('');
  });
});

describe('hand-over', () => {
  it('a signature older than six days is not printed; gathered line checklists are prefixed when several lines have them', () => {
    const now = Date.parse('2025-06-10T12:00:00Z');
    const wf = getServiceWorkflow({ serviceWorkflow: { status: 'signed', signatureDataUrl: 'data:x', signedAt: new Date(now - 6 * 864e5 - 60_000).toISOString() } }, [
      { id: 'l1', description: 'Phone', dropoffChecklist: [{ id: 'c', label: 'Charger', answer: 'YES' }] },
      { id: 'l2', description: 'Tablet', dropoffChecklist: [{ id: 'b', label: 'Battery', answer: 'no' }] },
    ], now)!;
    expect(wf.signatureDataUrl).toBeUndefined();
    expect(wf.checklistItems).toEqual([{ id: 'l1:c', label: 'Phone — Charger', answer: 'yes' }, { id: 'l2:b', label: 'Tablet — Battery', answer: 'no' }]);
    expect(getServiceWorkflow({}, [{ description: 'x' }])).toBeNull();
  });
});

describe('payment summary', () => {
  it('a 50/50 cash and credit split on 1,000 prints 500 each', () => {
    const rows = paymentSummaryRows({ paymentMethod: 'split', paymentSplit: { cash: 50, credit: 50 } }, 1000);
    expect(rows.map((r) => [r.label, r.value])).toEqual([['Payment Method:', 'Split Payment'], ['Cash (50%):', 500], ['Credit (50%):', 500], ['Total Paid:', 500], ['Credit:', 500]]);
  });
  it('credit bills report their status from the payments and TDS', () => {
    expect(paymentSummaryRows({ paymentMethod: 'credit', payments: [{ amount: 900 }], tdsReceived: 99.6 }, 1000).find((r) => r.label === 'Payment Status:')?.value).toBe('PAID (Settled)');
    expect(paymentSummaryRows({ paymentMethod: 'credit', payments: [{ amount: 100 }] }, 1000).map((r) => r.value)).toEqual(['Partially Paid', 100, 900]);
    expect(paymentSummaryRows({ paymentMethod: 'cash' }, 0)).toEqual([]);
  });
});

describe('signature layout', () => {
  it.each([
    [{ signatureDisplayHeightPx: 500, signatureDisplayWidthPx: 10 }, {}, { height: 200, width: 80 }],
    [{ signatureSize: 'lg' }, { thermal: true, paperWidth: '58mm' }, { height: 128, width: 200 }],
    [{ signatureLayoutCustom: true, signatureBoxX: 2, signatureBoxY: 99 }, {}, { x: 8, y: 92 }],
    [{ signaturePosition: 'right', signatureSize: 'lg' }, {}, { x: 84, y: 55 }],
    [{ signatureLayoutCustom: true, signatureBoxX: 30 }, {}, { x: 50, custom: false }],
  ])('%j %j', (s, o, want) => expect(getSignatureLayout(s, o)).toMatchObject(want));

  it('a drag reports the centre in percent, the side and clamped sizes; a tiny host is ignored', () => {
    expect(signatureMoveFields({ width: 400, height: 100 }, { cx: 100, cy: 50, width: 500, height: 10 }))
      .toEqual({ signatureLayoutCustom: true, signatureBoxX: 25, signatureBoxY: 50, signaturePosition: 'left', signatureDisplayWidthPx: 420, signatureDisplayHeightPx: 40 });
    expect(signatureMoveFields({ width: 3, height: 100 }, { cx: 1, cy: 1, width: 100, height: 50 })).toBeNull();
  });
});

describe('long address lines', () => {
  it('a 60-character line breaks after its commas; a 40-character one stays', () => {
    expect(breakLongLine('12, Gandhi Bazaar Main Road, Basavanagudi, Bengaluru 560004')).toEqual(['12,', 'Gandhi Bazaar Main Road,', 'Basavanagudi,', 'Bengaluru 560004']);
    expect(breakLongLine('12, Gandhi Bazaar, Bengaluru 560004')).toEqual(['12, Gandhi Bazaar, Bengaluru 560004']);
  });
});
