import { describe, expect, it } from 'vitest';
import { buildEwayBillJson } from './ewayBill';
import { bill, gstinOf, line, SELLER } from './fixtures.test-helpers';
import { layoutErrors, type Layout } from './layout.test-helpers';

const base = (over: object = {}) => bill({
  customerName: 'Ravi Traders', customerAddress: '4 Market St', customerCity: 'Mysuru', customerState: 'Karnataka', customerPincode: '570001',
  items: [line(1000, 2, 18, { hsn: '0401', unit: 'kgs' })], ...over,
});

// The bulk-generation file as the E-Way Bill system's tool writes it: key names, kinds and lists.
const GSTIN = /^(\d{2}[A-Z]{5}\d{4}[A-Z][1-9A-Z]Z[0-9A-Z]|URP)$/;
const DATE = /^\d{2}\/\d{2}\/\d{4}$/;
const EWAY_LAYOUT: Layout = {
  version: ['1.0.0621'],
  billLists: [{
    userGstin: GSTIN, supplyType: ['O', 'I'], subSupplyType: 'integer', subSupplyDesc: 'text', docType: ['INV', 'BIL', 'BOE', 'CHL', 'OTH'],
    docNo: /^[A-Za-z0-9/-]{1,16}$/, docDate: DATE, transType: 'integer',
    fromGstin: GSTIN, fromTrdName: 'text', fromAddr1: 'text', fromAddr2: 'text', fromPlace: 'text', fromPincode: 'integer',
    fromStateCode: 'integer', actualFromStateCode: 'integer',
    toGstin: GSTIN, toTrdName: 'text', toAddr1: 'text', toAddr2: 'text', toPlace: 'text', toPincode: 'integer',
    toStateCode: 'integer', actualToStateCode: 'integer',
    totalValue: 'number', cgstValue: 'number', sgstValue: 'number', igstValue: 'number', cessValue: 'number',
    TotNonAdvolVal: 'number', OthValue: 'number', totInvValue: 'number',
    transMode: 'integer', transDistance: 'integer', transporterName: 'text', transporterId: 'text', transDocNo: 'text',
    transDocDate: /^(\d{2}\/\d{2}\/\d{4})?$/, vehicleNo: /^[A-Z0-9]*$/, vehicleType: ['R', 'O'], mainHsnCode: /^\d{4,8}$/,
    itemList: [{
      itemNo: 'integer', productName: 'text', productDesc: 'text', hsnCode: /^\d{4,8}$/, quantity: 'number', qtyUnit: 'text',
      taxableAmount: 'number', sgstRate: 'number', cgstRate: 'number', igstRate: 'number', cessRate: 'number', cessNonAdvol: 'number',
    }],
  }],
};

describe('E-Way Bill JSON', () => {
  it('writes an intra-state bill to an unregistered buyer in the tool\'s layout', () => {
    const file = buildEwayBillJson(base(), SELLER, { vehicleNo: 'ka 01 ab 1234', transDistance: '12', transDocDate: '2024-09-11' });
    expect(layoutErrors(file, EWAY_LAYOUT)).toEqual([]);
    expect(file.billLists).toHaveLength(1);
    const b = file.billLists[0];
    expect(b).toMatchObject({
      userGstin: SELLER.gstin, supplyType: 'O', subSupplyType: 1, docType: 'INV', docDate: '10/09/2024', transType: 1, toGstin: 'URP',
      fromStateCode: 29, actualFromStateCode: 29, toStateCode: 29, actualToStateCode: 29, fromPincode: 560001, toPincode: 570001,
      totalValue: 2000, cgstValue: 180, sgstValue: 180, igstValue: 0, OthValue: 0, totInvValue: 2360, vehicleNo: 'KA01AB1234',
      transMode: 1, transDistance: 12, transDocDate: '11/09/2024', vehicleType: 'R', mainHsnCode: '0401',
    });
    expect(b.itemList[0]).toMatchObject({ itemNo: 1, hsnCode: '0401', quantity: 2, qtyUnit: 'KGS', taxableAmount: 2000, cgstRate: 9, sgstRate: 9, igstRate: 0 });
  });

  it('writes a registered buyer of another state as inter-state, whatever the bill says', () => {
    const file = buildEwayBillJson(base({ customerGstin: gstinOf('29'), customerState: 'Maharashtra', type: 'intra' }), SELLER, { transType: '2' });
    expect(layoutErrors(file, EWAY_LAYOUT)).toEqual([]);
    const b = file.billLists[0];
    expect(b).toMatchObject({ toGstin: gstinOf('29'), toStateCode: 29, actualToStateCode: 27, igstValue: 360, cgstValue: 0, transType: 2 });
    expect(b.itemList[0]).toMatchObject({ igstRate: 18, cgstRate: 0 });
  });

  it('dates the bill by its day in India, and puts the bill\'s round-off in the other value', () => {
    // 19:00 UTC on the 10th is half past midnight on the 11th in India.
    const b = buildEwayBillJson(base({ date: '2024-09-10T19:00:00Z', grandTotal: 2360.4 }), SELLER).billLists[0];
    expect(b).toMatchObject({ docDate: '11/09/2024', totInvValue: 2360.4, OthValue: 0.4 });
    expect(b.totInvValue).toBeCloseTo(b.totalValue + b.cgstValue + b.sgstValue + b.igstValue + b.cessValue + b.OthValue, 6);
  });

  it.each([
    ['no seller GSTIN', {}, { gstin: '' }, "Seller's GSTIN is required to generate an E-Way Bill."],
    ['a malformed seller GSTIN', {}, { gstin: '29ABC' }, 'Enter a valid business GSTIN before exporting.'],
    ['a malformed buyer GSTIN', { customerGstin: '29XYZ' }, {}, 'Enter a valid customer GSTIN or leave it empty for an unregistered buyer.'],
    ['no destination state', { customerState: '' }, {}, 'Enter the customer destination state before exporting.'],
    ['a five-digit PIN', { customerPincode: '57000' }, {}, 'Enter valid seller and customer pincodes before exporting.'],
    ['a 17-character number', { invoiceNo: 'INV-2024-0000001X' }, {}, 'Document number must contain 1–16 letters, digits, / or -.'],
    ['a number with a space', { invoiceNo: 'INV 1' }, {}, 'Document number must contain 1–16 letters, digits, / or -.'],
    ['no date', { date: 'someday' }, {}, 'Enter a valid document date before exporting.'],
    ['no lines', { items: [] }, {}, 'Add goods before exporting.'],
    ['a three-digit HSN', { items: [line(10, 1, 18, { hsn: '040', description: 'Milk' })] }, {}, 'Enter a valid HSN for Milk.'],
    ['a returned line', { items: [line(10, -1, 18)] }, {}, 'E-Way exports require positive goods quantities.'],
  ])('refuses %s', (_, over, seller, message) => {
    expect(() => buildEwayBillJson(base(over), { ...SELLER, ...seller })).toThrow(message);
  });
});
