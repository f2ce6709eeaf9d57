import { describe, expect, it } from 'vitest';
import { getSignatureLayout, paymentSummaryRows, breakLongLine, signatureMoveFields } from './blockRules';
import {
  HANDOVER_CHECKLIST_DEFAULTS, applyReturnMode, checkReturnPolicy, computeTdsAndCash, getAcknowledgmentText, getDocumentCategory, getGstRecipientType,
  getLineReturnState, getServiceDropoffSigning, getServiceWorkflow, isAcknowledgmentRequired, isInvoiceExchangeEligible, isItemReturnAllowed,
  isValidityExpired, normalizeServiceDropoffSigning, validateGstCustomerType,
} from './documentRules';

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

describe('hand-over signing settings', () => {
  const eight = Array.from({ length: 8 }, (_, i) => ({ id: `i${i}`, label: ` Item ${i} ` }));
  it('keeps at most six trimmed items with an id and a label, and the recommended ones when none were stored', () => {
    const s = normalizeServiceDropoffSigning({ checklistItems: [{ id: 'x', label: '  ' }, ...eight], serviceSignatureRequired: 'yes', salesSignatureRequired: true, conditionLabel: '  ' });
    expect(s.checklistItems.map((i) => i.label)).toEqual(['Item 0', 'Item 1', 'Item 2', 'Item 3', 'Item 4', 'Item 5']);
    expect([s.serviceSignatureRequired, s.salesSignatureRequired, s.conditionLabel]).toEqual([false, true, 'Condition at drop-off']);
    expect(normalizeServiceDropoffSigning({ checklistItems: [] }).checklistItems).toEqual([]);
    expect(normalizeServiceDropoffSigning(null).checklistItems.map((i) => i.id)).toEqual(HANDOVER_CHECKLIST_DEFAULTS.map((i) => i.id));
  });

  it('reads the store in a single-company shop and the chosen company otherwise', () => {
    const single = { serviceDropoffSigning: { serviceAcknowledgment: 'Store text' } };
    expect(getAcknowledgmentText(getServiceDropoffSigning(single), 'service')).toBe('Store text');
    const multi = {
      serviceDropoffSigning: { serviceAcknowledgment: 'Store text' },
      companies: [{ id: 'c1', isDefault: true, serviceDropoffSigning: { estimateSignatureRequired: true } }, { id: 'c2', settings: { serviceDropoffSigning: { serviceAcknowledgment: 'Second' } } }],
    };
    expect(getAcknowledgmentText(getServiceDropoffSigning(multi, 'c2'), 'service')).toBe('Second');
    expect(isAcknowledgmentRequired(getServiceDropoffSigning(multi, 'c1'), 'estimate')).toBe(true);
    expect(getAcknowledgmentText(getServiceDropoffSigning(multi, 'c1'), 'service')).toBe('');
    expect(getAcknowledgmentText(getServiceDropoffSigning(single), 'quotation')).toBe('');
  });

  it.each([
    ['estimate', 'service', 'wholesale', 'estimate'],
    ['invoice', 'service', 'bulk_wholesale', 'wholesale'],
    ['invoice', 'service', 'retail', 'service'],
    ['invoice', '', '', 'sales'],
    ['quote', '', '', null],
  ])('mode %s, category %s, price list %s is %s', (mode, cat, list, kind) => expect(getDocumentCategory(mode, cat, list)).toBe(kind));
});

describe('return policy of a line', () => {
  const store = {
    exchangePolicy: {
      categories: {
        food: { subcategories: { Fresh: { allowed: false }, Frozen: { allowed: false } } },
        Clothes: { subcategories: { Innerwear: { allowed: false } } },
        Mobiles: { allowed: false },
      },
    },
  };
  it.each([
    ['Food', '', false, "All subcategories in 'Food' are disabled"],
    ['Clothes', ' innerwear ', false, "Returns disabled for 'Clothes → innerwear'"],
    ['MOBILES', '', false, "Returns disabled for category 'MOBILES'"],
    ['Clothes', 'Shirts', false, null],
    ['', '', true, null],
  ])('%s / %s (service %s): %s', (cat, sub, service, reason) => {
    expect(checkReturnPolicy(cat, sub, store, service)).toEqual(reason ? { allowed: false, reason } : { allowed: true });
  });

  it('has each global switch on unless exactly false', () => {
    expect(checkReturnPolicy('X', '', { exchangePolicy: { serviceAllowed: false } }, true)).toEqual({ allowed: false, reason: 'Global Service Returns are Disabled' });
    expect(checkReturnPolicy('X', '', { exchangePolicy: { salesAllowed: false } }, false)).toEqual({ allowed: false, reason: 'Global Sales Returns are Disabled' });
    expect(isItemReturnAllowed({ category: 'X', type: 'spare' }, { exchangePolicy: { serviceAllowed: false } })).toBe(false);
    expect(isItemReturnAllowed({ category: 'X' }, { exchangePolicy: { serviceAllowed: false } })).toBe(true);
  });
});

describe('whether a bill can still be exchanged', () => {
  const sold = new Date(ist('2025-03-01T10:00:00')).toISOString();
  const doc = (items: object[], extra: object = {}) => ({ date: sold, items, ...extra });
  const products = [{ id: 'p1', category: 'Phones' }, { id: 'p2', category: 'Repairs Service' }];
  const store = { exchangePolicy: { categories: { phones: { salesValidity: 3 } } } };
  it.each([
    ['a fresh line in its window', [{ productId: 'p9', qty: 1 }], '2025-03-07T23:00:00', true],
    ['past the policy default of 7 days', [{ productId: 'p9', qty: 1 }], '2025-03-08T00:00:01', false],
    ['past its category window from the product', [{ productId: 'p1', qty: 1, category: 'Other' }], '2025-03-04T00:00:01', false],
    ['a service product counts 30 days', [{ productId: 'p2', qty: 1 }], '2025-03-20T10:00:00', true],
    ['nothing left to return', [{ productId: 'p9', qty: 2, returnedQty: 1, exchangedQty: 1 }], '2025-03-02T10:00:00', false],
    ['only an exchange addition', [{ productId: 'p9', qty: 1, isExchangeAddition: true }], '2025-03-02T10:00:00', false],
  ])('%s: %s', (_name, items, now, ok) => expect(isInvoiceExchangeEligible(doc(items), store, products, ist(now))).toBe(ok));

  it('is false with both switches off or without lines', () => {
    expect(isInvoiceExchangeEligible(doc([{ qty: 1 }]), { exchangePolicy: { salesAllowed: false, serviceAllowed: false } }, [], ist('2025-03-01T12:00:00'))).toBe(false);
    expect(isInvoiceExchangeEligible(doc([]), store, [], ist('2025-03-01T12:00:00'))).toBe(false);
  });
});

describe('return marks', () => {
  const now = 'NOW';
  it('makes 2 × A with −2 × A pointing at it a pure refund', () => {
    const out = applyReturnMode([{ id: 'a', description: 'A', qty: 2 }, { id: 'r', description: 'A', qty: -2, originalItemId: 'a' }], { now });
    expect(out[0]).toMatchObject({ locked: true, lockReason: 'Refunded', returnedQty: 2, lockedAt: 'NOW' });
    expect(out[1]).toMatchObject({ locked: true, lockReason: 'Refunded' });
  });

  it('counts only the new lines as an exchange when they are named, and leaves a partly returned line open', () => {
    const lines: Record<string, unknown>[] = [{ id: 'a', description: 'A', qty: 3 }, { id: 'r', qty: -1, originalItemId: 'a' }, { id: 'n', description: 'B', qty: 1, isExchangeAddition: true }];
    expect(applyReturnMode(lines, { newItemIds: new Set(['zz']), now })[1].lockReason).toBe('Refunded');
    const ex = applyReturnMode(lines, { newItemIds: new Set(['n']), now });
    expect(ex.map((l) => [l.locked ?? false, l.lockReason ?? '', l.returnedQty ?? 0])).toEqual([[false, '', 1], [true, 'Returned', 0], [true, 'Exchange replacement', 0]]);
  });

  it('locks a line used up by earlier returns with its own reason, and leaves everything alone without return lines', () => {
    const used = { id: 'a', description: 'A', qty: 2, returnedQty: 1, exchangedQty: 1, lockReason: 'Came back' };
    expect(applyReturnMode([used, { id: 'r', qty: -1 }], { mode: 'exchange', now })[0]).toMatchObject({ locked: true, lockReason: 'Came back' });
    const plain = [{ id: 'a', description: 'A', qty: 1 }];
    expect(applyReturnMode(plain, { now })).toEqual(plain);
  });
});
