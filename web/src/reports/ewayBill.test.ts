import { describe, expect, it } from 'vitest';
import { buildEwayBillJson } from './ewayBill';
import { bill, gstinOf, line, SELLER } from './fixtures.test-helpers';

const base = (over: object = {}) => bill({
  customerName: 'Ravi Traders', customerAddress: '4 Market St', customerCity: 'Mysuru', customerState: 'Karnataka', customerPincode: '570001',
  items: [line(1000, 2, 18, { hsn: '0401', unit: 'kgs' })], ...over,
});

describe('E-Way Bill JSON', () => {
  it('writes an intra-state bill to an unregistered buyer', () => {
    const file = buildEwayBillJson(base(), SELLER, { vehicleNo: 'ka 01 ab 1234', transDistance: 12 });
    expect(file.version).toBe('1.0.0319');
    expect(file.billLists).toHaveLength(1);
    const b = file.billLists[0];
    expect(b).toMatchObject({
      userGstin: SELLER.gstin, supplyType: 'O', subSupplyType: 1, docType: 'INV', toGstin: 'URP', fromStateCode: 29,
      toStateCode: 29, actToStateCode: 29, fromPincode: 560001, toPincode: 570001, totalValue: 2000, cgstValue: 180,
      sgstValue: 180, igstValue: 0, totInvValue: 2360, vehicleNo: 'KA01AB1234', transMode: '1', transDistance: '12', vehicleType: 'R',
    });
    expect(b.itemList[0]).toMatchObject({ hsnCode: '0401', quantity: 2, qtyUnit: 'KGS', taxableAmount: 2000, cgstRate: 9, sgstRate: 9, igstRate: 0 });
    // The bulk-upload layout's fields, in its order: a renamed or missing field fails the upload.
    expect(Object.keys(b)).toEqual(['userGstin', 'supplyType', 'subSupplyType', 'docType', 'docNo', 'docDate', 'fromGstin', 'fromTrdName',
      'fromAddr1', 'fromAddr2', 'fromPlace', 'fromPincode', 'fromStateCode', 'actFromStateCode', 'toGstin', 'toTrdName', 'toAddr1', 'toAddr2',
      'toPlace', 'toPincode', 'toStateCode', 'actToStateCode', 'itemList', 'totalValue', 'cgstValue', 'sgstValue', 'igstValue', 'cessValue',
      'totInvValue', 'transMode', 'transDistance', 'transporterName', 'transporterId', 'transDocNo', 'transDocDate', 'vehicleNo', 'vehicleType']);
    expect(Object.keys(b.itemList[0])).toEqual(['productName', 'productDesc', 'hsnCode', 'quantity', 'qtyUnit', 'taxableAmount', 'cgstRate',
      'sgstRate', 'igstRate', 'cessRate', 'cessNonAdvol']);
    for (const k of ['fromPincode', 'fromStateCode', 'toPincode', 'toStateCode', 'actToStateCode', 'totalValue', 'totInvValue', 'subSupplyType'] as const) {
      expect(typeof b[k], k).toBe('number');
    }
  });

  it('writes a registered buyer of another state as inter-state, whatever the bill says', () => {
    const b = buildEwayBillJson(base({ customerGstin: gstinOf('29'), customerState: 'Maharashtra', type: 'intra' }), SELLER).billLists[0];
    expect(b).toMatchObject({ toGstin: gstinOf('29'), toStateCode: 29, actToStateCode: 27, igstValue: 360, cgstValue: 0 });
    expect(b.itemList[0]).toMatchObject({ igstRate: 18, cgstRate: 0 });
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
