// One month of a Karnataka shop's bills (June 2025) with a bill of every kind the returns file:
// B2B intra- and inter-state, a B2CL bill above ₹1 lakh, small B2C bills in and out of the state,
// an export under LUT, credit notes to a registered buyer, to the B2CL bill and to a small B2C bill,
// a cancelled bill and one whose GSTIN fails its check character; rates 0, 5, 12, 18 and 28. The
// tests work its figures out by hand.
import { bill, creditNote, gstinOf, line, SELLER } from '../fixtures.test-helpers';

export { bill, line, SELLER };

export const MUMBAI = gstinOf('27');
export const BENGALURU = gstinOf('29');
/** A Karnataka GSTIN in the right format whose last character is wrong. */
export const MISTYPED = `${BENGALURU.slice(0, 14)}${BENGALURU[14] === 'A' ? 'B' : 'A'}`;

const b2bIntra = bill({
  invoiceNo: 'INV-101', invoiceNumber: 'INV-101', date: '2025-06-01T20:00:00Z', customerName: 'Lakshmi Traders', customerGstin: BENGALURU,
  customerState: 'Karnataka', items: [line(100, 10, 18, { hsn: '8471', unit: 'nos' }), line(250, 2, 5, { hsn: '1006', unit: 'kg' })],
});
const b2bInter = bill({
  invoiceNo: 'INV-102', invoiceNumber: 'INV-102', date: '2025-06-05', type: 'inter', customerName: 'Mumbai Mart', customerGstin: MUMBAI,
  customerState: 'Maharashtra', items: [line(500, 4, 12, { hsn: '6109', unit: 'pcs' }), line(1000, 1, 28, { hsn: '8528', unit: 'nos' })],
});
const b2cl = bill({
  invoiceNo: 'INV-103', invoiceNumber: 'INV-103', date: '2025-06-10', type: 'inter', customerName: 'Anil Kumar', customerState: 'Kerala',
  items: [line(10000, 12, 18, { hsn: '8471', unit: 'nos' })],
});
const smallIntra = bill({
  invoiceNo: 'INV-104', invoiceNumber: 'INV-104', date: '2025-06-12', customerName: 'Walk-in', customerState: 'Karnataka',
  items: [line(200, 3, 18, { hsn: '3401', unit: 'pcs' }), line(50, 2, 0, { hsn: '0401', unit: 'ltr' })],
});
const smallInter = bill({
  invoiceNo: 'INV-105', invoiceNumber: 'INV-105', date: '2025-06-14', type: 'inter', customerName: 'Rosa', customerState: 'Goa',
  items: [line(1000, 1, 5, { hsn: '1006', unit: 'kg' })],
});
const exportLut = bill({
  invoiceNo: 'INV-106', invoiceNumber: 'INV-106', date: '2025-06-16', type: 'inter', customerName: 'Gulf Traders LLC', customerState: 'Other Countries',
  isExport: true, exportType: 'WOPAY', portCode: 'INMAA1', shippingBillNo: '1234567', shippingBillDate: '2025-06-18',
  items: [line(500, 100, 0, { hsn: '6109', unit: 'pcs' })],
});
const cancelled = bill({
  invoiceNo: 'INV-107', invoiceNumber: 'INV-107', date: '2025-06-25', status: 'Cancelled', customerName: 'Walk-in',
  items: [line(300, 1, 18, { hsn: '3401', unit: 'pcs' })],
});
const mistyped = bill({
  invoiceNo: 'INV-108', invoiceNumber: 'INV-108', date: '2025-06-26', customerName: 'Typo Traders', customerGstin: MISTYPED,
  customerState: 'Karnataka', items: [line(1000, 1, 18, { hsn: '8471', unit: 'nos' })],
});

const note = (of: typeof b2bIntra, no: string, date: string, item: ReturnType<typeof line>, taxable: number, tax: number) => creditNote(of, {
  invoiceNo: no, invoiceNumber: no, date, items: [item], taxableAmount: -taxable, totalTax: -tax, grandTotal: -(taxable + tax),
});

export const JUNE_2025 = [
  b2bIntra, b2bInter, b2cl, smallIntra, smallInter, exportLut, cancelled, mistyped,
  note(b2bInter, 'CN-1', '2025-06-20', line(500, 1, 12, { hsn: '6109', unit: 'pcs' }), 500, 60),
  note(b2cl, 'CN-2', '2025-06-22', line(10000, 1, 18, { hsn: '8471', unit: 'nos' }), 10000, 1800),
  note(smallIntra, 'CN-3', '2025-06-24', line(200, 1, 18, { hsn: '3401', unit: 'pcs' }), 200, 36),
];
