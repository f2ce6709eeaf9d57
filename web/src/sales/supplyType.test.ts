import { describe, expect, it } from 'vitest';
import {
  buildGstSummaryLines, detectSupplyType, formatRateNumber, getGstRateOptions, getStateCodeByName, getStateFromGstin,
  getStateFromPincode, getSupplyMode, gstSplitLabel, resolveSupplyMode, taxHalfShare, taxOtherHalfShare,
} from './supplyType';

describe('PIN codes to states', () => {
  it.each([
    ['560001', 'Karnataka'], ['795001', 'Manipur'], ['737101', 'Sikkim'], ['799001', 'Tripura'], ['793001', 'Meghalaya'],
    ['110001', 'Delhi'], ['400001', 'Maharashtra'], ['100001', null], ['5600', null], ['', null],
    // Territories and states whose PINs sit inside a neighbour's circle.
    ['403001', 'Goa'], ['605001', 'Puducherry'], ['682555', 'Lakshadweep'], ['682001', 'Kerala'],
    ['744101', 'Andaman and Nicobar Islands'], ['194101', 'Ladakh'], ['190001', 'Jammu and Kashmir'],
    ['396210', 'Dadra and Nagar Haveli and Daman and Diu'], ['396230', 'Dadra and Nagar Haveli and Daman and Diu'],
    ['396001', 'Gujarat'], ['248001', 'Uttarakhand'], ['263001', 'Uttarakhand'], ['249401', 'Uttarakhand'],
    ['244001', 'Uttar Pradesh'], ['247001', 'Uttar Pradesh'],
  ])('%s → %s', (pin, state) => expect(getStateFromPincode(pin)).toBe(state));

  it('every state a PIN names has a GST code, so place of supply can be filed', () => {
    for (const pin of ['403001', '605001', '682555', '744101', '194101', '396210', '248001']) {
      expect(getStateCodeByName(getStateFromPincode(pin))).not.toBeNull();
    }
  });
});

describe('state codes', () => {
  it.each([
    ['29ABCDE1234F1Z5', { code: '29', state: 'Karnataka' }], ['38XYZ', { code: '38', state: 'Ladakh' }],
    ['28ABC', null], ['99ABC', null], ['2', null], [null, null],
  ])('GSTIN %s', (gstin, want) => expect(getStateFromGstin(gstin)).toEqual(want));

  it.each([
    [' karnataka ', '29'], ['Other Territory', '97'], ['Dadra and Nagar Haveli and Daman and Diu', '26'],
    ['Daman and Diu', '25'], ['Atlantis', null], ['', null],
  ])('name %s → %s', (name, code) => expect(getStateCodeByName(name)).toBe(code));
});

describe('supply type', () => {
  it.each([
    ['both GSTINs in Karnataka', { buyerGstin: '29AAA', sellerGstin: '29BBB' }, 'intra'],
    ['buyer GSTIN in Karnataka, seller state Kerala', { buyerGstin: '29AAA', sellerState: 'Kerala' }, 'inter'],
    ['unknown GSTIN code falls back to the states', { buyerGstin: '99AAA', buyerState: 'Goa', sellerState: 'goa ' }, 'intra'],
    ['only one state name', { buyerState: 'Goa' }, null],
    ['Daman buyer and a Silvassa seller are one territory', { buyerState: getStateFromPincode('396210'), sellerState: 'Dadra and Nagar Haveli' }, 'intra'],
    ['Lakshadweep is not Kerala', { buyerState: getStateFromPincode('682555'), sellerState: 'Kerala' }, 'inter'],
  ])('%s', (_n, parties, want) => expect(detectSupplyType(parties)).toBe(want));

  it('a stored supply type wins; otherwise the parties; otherwise intra', () => {
    expect(getSupplyMode({ gstSupplyType: ' INTER ' }, { state: 'Goa' }, { state: 'Goa' })).toBe('inter');
    expect(getSupplyMode({ type: 'credit_note' }, { state: 'Goa' }, { state: 'Kerala' })).toBe('inter');
    expect(getSupplyMode({}, { state: 'Goa' }, {})).toBe('intra');
    expect(resolveSupplyMode({ invoiceDetails: { type: 'sales' }, rawInvoice: { gst_supply_type: 'inter' } })).toBe('inter');
    expect(resolveSupplyMode({ type: 'credit_note', rawInvoice: { type: 'inter' } })).toBe('inter');
  });
});

describe('CGST and SGST halves', () => {
  it.each([[0.05, 0.03, 0.02], [0.03, 0.02, 0.01], [10, 5, 5], [0.01, 0.01, 0], [18.37, 9.19, 9.18]])(
    'tax %s → %s + %s', (tax, c, s) => {
      expect(taxHalfShare(tax)).toBe(c);
      expect(taxOtherHalfShare(tax)).toBe(s);
    },
  );
});

describe('GST summary rows', () => {
  const sum = (rows: { amount: number }[]) => Math.round(rows.reduce((a, r) => a + r.amount, 0) * 100) / 100;

  it('rows add the rounded line taxes, so they sum to the bill tax', () => {
    const items = [1, 2, 3].map(() => ({ description: 'x', qty: 1, rate: 0.1, gstRate: 5 }));
    const { rows } = buildGstSummaryLines({ items, totals: { totalTax: 0.03 } });
    expect(rows).toEqual([{ label: 'CGST @2.5%', amount: 0.02 }, { label: 'SGST @2.5%', amount: 0.01 }]);
  });

  it('one group per rate, ascending, inter-state as IGST', () => {
    const items = [
      { description: 'a', qty: 1, rate: 118, gstRate: 18, isTaxInclusive: true },
      { description: 'b', qty: 2, rate: 50, gstRate: 5 },
    ];
    const intra = buildGstSummaryLines({ items, totals: { totalTax: 23 } });
    expect(intra.rows.map((r) => r.label)).toEqual(['CGST @2.5%', 'SGST @2.5%', 'CGST @9%', 'SGST @9%']);
    expect(sum(intra.rows)).toBe(23);
    expect(intra.priceNote).toBe('Some prices include GST');
    expect(buildGstSummaryLines({ items, totals: { totalTax: 23 }, supplyMode: 'inter' }).rows)
      .toEqual([{ label: 'IGST @5%', amount: 5 }, { label: 'IGST @18%', amount: 18 }]);
  });

  it('falls back to the effective rate when the rows miss the stored tax by more than 0.05', () => {
    const items = [{ description: 'a', qty: 1, rate: 100, gstRate: 18, isTaxInclusive: true }];
    const { rows, priceNote } = buildGstSummaryLines({ items, totals: { totalTax: 15.31 + 0.06, taxableAmount: 84.63 } });
    expect(rows.map((r) => r.label)).toEqual(['CGST @9.0807%', 'SGST @9.0807%']);
    expect(sum(rows)).toBe(15.37);
    expect(priceNote).toBe('Prices include GST');
    expect(buildGstSummaryLines({ items: [], totals: { totalTax: 0 } }).rows).toEqual([]);
  });
});

describe('rate display', () => {
  it.each([[5, '5'], [2.5, '2.5'], [0.125, '0.125'], [12.34567, '12.3457'], ['x', '0']])('formatRateNumber %s', (n, t) =>
    expect(formatRateNumber(n)).toBe(t));

  it('labels and options', () => {
    expect(gstSplitLabel(2.5, 'intra')).toBe('CGST 1.25% + SGST 1.25%');
    expect(gstSplitLabel(18, 'inter')).toBe('IGST 18%');
    expect(gstSplitLabel(0, 'inter')).toBe('Nil');
    expect(getGstRateOptions(7)).toEqual([0, 0.25, 3, 5, 7, 12, 18, 28, 40]);
    expect(getGstRateOptions('')).toEqual([0, 0.25, 3, 5, 12, 18, 28, 40]);
  });
});
