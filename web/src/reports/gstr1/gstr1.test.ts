import * as XLSX from '@e965/xlsx';
import { describe, expect, it } from 'vitest';
import { bill, creditNote, gstinOf, line, SELLER } from '../fixtures.test-helpers';
import { roundMoney } from '../money';
import { buildGstr1Sheets, buildGstr1Tables } from './buildGstr1Sheets';
import { BENGALURU, JUNE_2025, MISTYPED, MUMBAI } from './month.test-helpers';
import { gstr1SheetNames } from './registry';
import { writeGstr1Xlsx } from './xlsx';

const SEPT = '2024-09';
const sheets = (...invoices: object[]) => buildGstr1Sheets(invoices, SELLER, undefined, undefined, SEPT);
const KA = '29-Karnataka';
const FILED = ['b2b,sez,de', 'b2cl', 'b2cs', 'cdnr', 'cdnur', 'exp', 'exemp', 'Needs_review'];

// The offline tool's template, written out apart from the code: sheet names, row-4 titles, the
// lists its cells are checked against and its date form.
const TEMPLATE_TITLES: Record<string, string[]> = {
  'b2b,sez,de': ['GSTIN/UIN of Recipient', 'Receiver Name', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply',
    'Reverse Charge', 'Applicable % of Tax Rate', 'Invoice Type', 'E-Commerce GSTIN', 'Rate', 'Taxable Value', 'Cess Amount'],
  b2cl: ['Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value',
    'Cess Amount', 'E-Commerce GSTIN'],
  b2cs: ['Type', 'Place Of Supply', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value', 'Cess Amount', 'E-Commerce GSTIN'],
  cdnr: ['GSTIN/UIN of Recipient', 'Receiver Name', 'Note Number', 'Note Date', 'Note Type', 'Place Of Supply', 'Reverse Charge',
    'Note Supply Type', 'Note Value', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value', 'Cess Amount'],
  cdnur: ['UR Type', 'Note Number', 'Note Date', 'Note Type', 'Place Of Supply', 'Note Value', 'Applicable % of Tax Rate', 'Rate',
    'Taxable Value', 'Cess Amount'],
  exp: ['Export Type', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Port Code', 'Shipping Bill Number', 'Shipping Bill Date', 'Rate',
    'Taxable Value', 'Cess Amount'],
  exemp: ['Description', 'Nil Rated Supplies', 'Exempted(other than nil rated/non GST supply)', 'Non-GST Supplies'],
  'hsn(b2b)': ['HSN', 'Description', 'UQC', 'Total Quantity', 'Total Value', 'Rate', 'Taxable Value', 'Integrated Tax Amount',
    'Central Tax Amount', 'State/UT Tax Amount', 'Cess Amount'],
  docs: ['Nature of Document', 'Sr. No. From', 'Sr. No. To', 'Total Number', 'Cancelled'],
};
TEMPLATE_TITLES['hsn(b2c)'] = TEMPLATE_TITLES['hsn(b2b)'];
TEMPLATE_TITLES.hsn = TEMPLATE_TITLES['hsn(b2b)'];

const SUPPLY_TYPES = ['Regular B2B', 'SEZ supplies with payment', 'SEZ supplies without payment', 'Deemed Exp', 'Intra-State supplies attracting IGST'];
const TEMPLATE_LISTS: Record<string, readonly unknown[]> = {
  'Invoice Type': SUPPLY_TYPES,
  'Note Supply Type': SUPPLY_TYPES,
  'Note Type': ['C', 'D'],
  'UR Type': ['B2CL', 'EXPWP', 'EXPWOP'],
  Type: ['OE', 'E'],
  'Export Type': ['WPAY', 'WOPAY'],
  'Reverse Charge': ['Y', 'N'],
  Rate: [0, 0.1, 0.25, 1, 1.5, 3, 5, 6, 7.5, 12, 18, 28, 40],
  UQC: ['BAG-BAGS', 'BAL-BALE', 'BDL-BUNDLES', 'BKL-BUCKLES', 'BOU-BILLION OF UNITS', 'BOX-BOX', 'BTL-BOTTLES', 'BUN-BUNCHES', 'CAN-CANS',
    'CBM-CUBIC METERS', 'CCM-CUBIC CENTIMETERS', 'CMS-CENTIMETERS', 'CTN-CARTONS', 'DOZ-DOZENS', 'DRM-DRUMS', 'GGK-GREAT GROSS', 'GMS-GRAMMES',
    'GRS-GROSS', 'GYD-GROSS YARDS', 'KGS-KILOGRAMS', 'KLR-KILOLITRE', 'KME-KILOMETRE', 'LTR-LITRES', 'MLT-MILILITRE', 'MTR-METERS',
    'MTS-METRIC TON', 'NOS-NUMBERS', 'OTH-OTHERS', 'PAC-PACKS', 'PCS-PIECES', 'PRS-PAIRS', 'QTL-QUINTAL', 'ROL-ROLLS', 'SET-SETS',
    'SQF-SQUARE FEET', 'SQM-SQUARE METERS', 'SQY-SQUARE YARDS', 'TBS-TABLETS', 'TGM-TEN GROSS', 'THD-THOUSANDS', 'TON-TONNES', 'TUB-TUBES',
    'UGS-US GALLONS', 'UNT-UNITS', 'YDS-YARDS', 'NA'],
  'Place Of Supply': ['01-Jammu & Kashmir', '02-Himachal Pradesh', '03-Punjab', '04-Chandigarh', '05-Uttarakhand', '06-Haryana', '07-Delhi',
    '08-Rajasthan', '09-Uttar Pradesh', '10-Bihar', '11-Sikkim', '12-Arunachal Pradesh', '13-Nagaland', '14-Manipur', '15-Mizoram', '16-Tripura',
    '17-Meghalaya', '18-Assam', '19-West Bengal', '20-Jharkhand', '21-Odisha', '22-Chhattisgarh', '23-Madhya Pradesh', '24-Gujarat',
    '25-Daman & Diu', '26-Dadra & Nagar Haveli & Daman & Diu', '27-Maharashtra', '29-Karnataka', '30-Goa', '31-Lakshdweep', '32-Kerala',
    '33-Tamil Nadu', '34-Puducherry', '35-Andaman & Nicobar Islands', '36-Telangana', '37-Andhra Pradesh', '38-Ladakh', '97-Other Territory'],
  'Nature of Document': ['Invoices for outward supply', 'Credit Note', 'Debit Note'],
  'exemp/Description': ['Inter-State supplies to registered persons', 'Intra-State supplies to registered persons',
    'Inter-State supplies to unregistered persons', 'Intra-State supplies to unregistered persons'],
};
const DATE_TITLES = ['Invoice date', 'Note Date', 'Shipping Bill Date'];
const TEMPLATE_DATE = /^\d{2}-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\d{4}$/;

type Sheet = { head: unknown[][]; titles: unknown[]; rows: Record<string, unknown>[] };

/** The workbook as a spreadsheet reader sees it, each sheet split where the tool splits it. */
export function readWorkbook(bytes: Uint8Array): { names: string[]; sheet: (name: string) => Sheet } {
  const wb = XLSX.read(bytes, { type: 'array' });
  return {
    names: wb.SheetNames,
    sheet(name) {
      const grid = XLSX.utils.sheet_to_json<unknown[]>(wb.Sheets[name], { header: 1, defval: '', blankrows: true });
      const at = name in TEMPLATE_TITLES ? 3 : 0;
      const titles = grid[at] ?? [];
      const rows = grid.slice(at + 1).map((r) => Object.fromEntries(titles.map((t, i) => [String(t), r[i]]).filter(([, v]) => v !== '')));
      return { head: grid.slice(0, at), titles, rows };
    },
  };
}

describe('GSTR-1 classification', () => {
  const cases: Array<[string, object, string, Record<string, unknown>]> = [
    ['a registered buyer goes to B2B', { customerGstin: gstinOf('29'), type: 'intra' }, 'b2b,sez,de',
      { 'GSTIN/UIN of Recipient': gstinOf('29'), 'Invoice date': '10-Sep-2024', 'Invoice Value': 1180, 'Place Of Supply': KA,
        'Invoice Type': 'Regular B2B', 'Reverse Charge': 'N', 'Applicable % of Tax Rate': '', Rate: 18, 'Taxable Value': 1000, 'Cess Amount': 0 }],
    ['an SEZ unit charged IGST is an SEZ supply with payment', { customerGstin: gstinOf('29'), supplyCategory: 'sez', type: 'inter' }, 'b2b,sez,de',
      { 'Invoice Type': 'SEZ supplies with payment', Rate: 18 }],
    ['an SEZ unit under LUT is one without payment', { customerGstin: gstinOf('29'), isSez: true, type: 'inter', items: [line(1000, 1, 18)], totalTax: 0, exportType: 'WOPAY' }, 'b2b,sez,de',
      { 'Invoice Type': 'SEZ supplies without payment' }],
    ['a deemed export is marked so', { customerGstin: gstinOf('27'), supplyCategory: 'deemed_export', type: 'inter' }, 'b2b,sez,de',
      { 'Invoice Type': 'Deemed Exp', 'Place Of Supply': '27-Maharashtra' }],
    ['a buyer without GSTIN goes to B2CS', {}, 'b2cs', { Type: 'OE', 'Place Of Supply': KA, Rate: 18, 'Taxable Value': 1000 }],
    ['an unregistered inter-state bill above ₹1 lakh after July 2024 goes to B2CL',
      { type: 'inter', customerState: 'Kerala', items: [line(127118.64)] }, 'b2cl',
      { 'Invoice Number': expect.any(String), 'Invoice Value': 150000, 'Place Of Supply': '32-Kerala', Rate: 18, 'Taxable Value': 127118.64 }],
    ['the same bill dated July 2024 stays in B2CS (limit ₹2.5 lakh)',
      { type: 'inter', customerState: 'Kerala', date: '2024-07-10', items: [line(127118.64)] }, 'b2cs', { 'Place Of Supply': '32-Kerala' }],
    ['an intra-state bill above the limit stays in B2CS', { items: [line(200000)] }, 'b2cs', { 'Taxable Value': 200000 }],
    ['an export under LUT goes to EXP without tax', { isExport: true, type: 'inter', customerState: 'Other Countries', portCode: 'INMAA1', items: [line(1000, 1, 0)] }, 'exp',
      { 'Export Type': 'WOPAY', 'Invoice Value': 1000, 'Port Code': 'INMAA1', Rate: 0, 'Taxable Value': 1000 }],
    ['an export with IGST paid is WPAY', { exportType: 'wpay', type: 'inter', items: [line(1000, 1, 18)] }, 'exp', { 'Export Type': 'WPAY', Rate: 18 }],
    ['a malformed GSTIN goes to review only', { customerGstin: '29ABCDE1234F1Z' }, 'Needs_review',
      { Reason: expect.stringMatching(/^GSTIN is not in the 15-character GSTIN format/), Taxable: 1000, CGST: 90, SGST: 90, Total: 1180 }],
    ['a GSTIN whose check character is wrong goes to review only', { customerGstin: MISTYPED }, 'Needs_review',
      { GSTIN: MISTYPED, Reason: expect.stringMatching(/^GSTIN check character is wrong/), Date: '10-Sep-2024' }],
  ];

  it.each(cases)('%s', (_, over, sheet, want) => {
    const out = sheets(bill(over));
    for (const name of FILED) expect(out[name], name).toHaveLength(name === sheet ? 1 : 0);
    expect(out[sheet][0]).toMatchObject(want);
    if (sheet === 'Needs_review') expect(out.hsn).toHaveLength(0);
  });

  it('gives one row per rate, each repeating the bill number and value', () => {
    const out = sheets(bill({ customerGstin: gstinOf('29'), items: [line(100, 1, 5), line(200, 1, 18), line(50, 2, 5)] }));
    expect(out['b2b,sez,de'].map((r) => [r.Rate, r['Taxable Value'], r['Invoice Value']])).toEqual([[5, 200, 446], [18, 200, 446]]);
    expect(new Set(out['b2b,sez,de'].map((r) => r['Invoice Number'])).size).toBe(1);
  });

  it('sums B2CS by place of supply and rate, sorted, and files 0 % lines as nil-rated', () => {
    const out = sheets(
      bill({ items: [line(100, 1, 18)] }),
      bill({ items: [line(300, 1, 18), line(100, 1, 5), line(40, 1, 0)] }),
      bill({ type: 'inter', customerState: 'Goa', items: [line(100, 1, 12)] }),
      bill({ customerGstin: gstinOf('29'), items: [line(60, 1, 0)] }),
    );
    expect(out.b2cs.map((r) => [r['Place Of Supply'], r.Rate, r['Taxable Value']])).toEqual([[KA, 5, 100], [KA, 18, 400], ['30-Goa', 12, 100]]);
    expect(out['b2b,sez,de']).toHaveLength(0);
    expect(out.exemp).toEqual([
      { Description: 'Intra-State supplies to registered persons', 'Nil Rated Supplies': 60, 'Exempted(other than nil rated/non GST supply)': 0, 'Non-GST Supplies': 0 },
      { Description: 'Intra-State supplies to unregistered persons', 'Nil Rated Supplies': 40, 'Exempted(other than nil rated/non GST supply)': 0, 'Non-GST Supplies': 0 },
    ]);
  });

  it('skips cancelled bills, quotations and bills saved with GST off', () => {
    const out = sheets(bill({ status: 'Cancelled' }), bill({ docType: 'quotation' }), bill({ billingMode: 'quotation' }), bill({ gstEnabledAtSave: false }));
    expect(out.b2cs).toHaveLength(0);
    expect(out.docs.map((r) => [r['Total Number'], r.Cancelled])).toEqual([[2, 1]]);
  });
});

describe('GSTR-1 credit notes', () => {
  const sale = bill({ customerGstin: gstinOf('32'), type: 'inter', customerState: 'Kerala' });

  it('files a note to a registered buyer in CDNR with positive figures and the original\'s supply type', () => {
    const out = sheets(sale, creditNote(sale));
    expect(out.cdnr).toEqual([{
      'GSTIN/UIN of Recipient': gstinOf('32'), 'Receiver Name': 'Ravi', 'Note Number': expect.stringMatching(/^CN-/), 'Note Date': '20-Sep-2024',
      'Note Type': 'C', 'Place Of Supply': '32-Kerala', 'Reverse Charge': 'N', 'Note Supply Type': 'Regular B2B', 'Note Value': 118,
      'Applicable % of Tax Rate': '', Rate: 18, 'Taxable Value': 100, 'Cess Amount': 0,
    }]);
    expect(out.hsn.map((r) => [r['Total Quantity'], r['Taxable Value'], r['Integrated Tax Amount']])).toEqual([[0, 900, 162]]);
  });

  it.each([
    ['without stored totals', { taxableAmount: undefined, totalTax: undefined, grandTotal: undefined }],
    ['with negative lines', { items: [line(-100)] }],
    ['with positive totals', { taxableAmount: 100, totalTax: 18, grandTotal: 118 }],
  ])('files a note %s with the same positive figures', (_, over) => {
    const out = sheets(sale, creditNote(sale, over));
    expect(out.cdnr[0]).toMatchObject({ 'Note Value': 118, 'Taxable Value': 100, Rate: 18 });
  });

  it('finds the original among earlier months when it is passed apart', () => {
    const large = bill({ type: 'inter', customerState: 'Kerala', items: [line(200000)] });
    const out = buildGstr1Sheets([creditNote(large)], SELLER, undefined, [large], SEPT);
    expect(out.cdnur[0]).toMatchObject({ 'UR Type': 'B2CL', 'Place Of Supply': '32-Kerala' });
  });

  it.each([
    ['a note on a B2CL bill goes to CDNUR as B2CL', bill({ type: 'inter', customerState: 'Kerala', items: [line(200000)] }), ['b2cl', 'cdnur'],
      { 'UR Type': 'B2CL', 'Place Of Supply': '32-Kerala', 'Note Value': 118 }],
    ['a note on an export under LUT goes to CDNUR as EXPWOP', bill({ isExport: true, type: 'inter', items: [line(1000, 1, 0)] }), ['cdnur', 'exp'],
      { 'UR Type': 'EXPWOP', 'Place Of Supply': '' }],
    ['a note on an export with IGST goes to CDNUR as EXPWP', bill({ isExport: true, exportType: 'WPAY', type: 'inter' }), ['cdnur', 'exp'], { 'UR Type': 'EXPWP' }],
    ['a note on a small B2C bill is netted into B2CS', bill({ items: [line(1000)] }), ['b2cs'], { Type: 'OE', 'Place Of Supply': KA, Rate: 18, 'Taxable Value': 900 }],
  ])('%s', (_, original, filed, want) => {
    const out = sheets(original, creditNote(original));
    expect(FILED.filter((s) => out[s].length > 0)).toEqual(filed);
    expect(out[filed.includes('cdnur') ? 'cdnur' : 'b2cs'].at(-1)).toMatchObject(want);
  });

  it('without its bill, a note is CDNUR only when it is itself an inter-state note above the limit', () => {
    const gone = { id: 'gone', customerState: 'Kerala' };
    const big = creditNote(gone, { gstSupplyType: 'inter', items: [line(150000)], taxableAmount: -150000, totalTax: -27000, grandTotal: -177000 });
    const small = creditNote(gone, { gstSupplyType: 'inter' });
    expect(sheets(big).cdnur[0]).toMatchObject({ 'UR Type': 'B2CL', 'Note Value': 177000 });
    expect(sheets(small).b2cs).toEqual([{ Type: 'OE', 'Place Of Supply': '32-Kerala', 'Applicable % of Tax Rate': '', Rate: 18, 'Taxable Value': -100, 'Cess Amount': 0, 'E-Commerce GSTIN': '' }]);
  });
});

describe('GSTR-1 HSN summary', () => {
  it('subtracts note lines, quantities included, and keeps both kinds of buyer in one sheet before May 2025', () => {
    const s = bill({ items: [line(100, 5, 18, { hsn: '0401', unit: 'KGS' })] });
    const b = bill({ customerGstin: gstinOf('29'), items: [line(100, 1, 18, { hsn: '0401', unit: 'kg' })] });
    const note = creditNote(s, { items: [line(100, 2, 18, { hsn: '0401', unit: 'KGS' })], taxableAmount: -200, totalTax: -36, grandTotal: -236 });
    const out = sheets(s, b, note);
    expect(out.hsn).toEqual([{
      HSN: '0401', Description: s.items[0].description, UQC: 'KGS-KILOGRAMS', 'Total Quantity': 4, 'Total Value': 472, Rate: 18,
      'Taxable Value': 400, 'Integrated Tax Amount': 0, 'Central Tax Amount': 36, 'State/UT Tax Amount': 36, 'Cess Amount': 0,
    }]);
    const may = buildGstr1Sheets([s, b, note], SELLER, undefined, undefined, '2025-05');
    expect(may['hsn(b2b)'].map((r) => [r['Total Quantity'], r['Taxable Value']])).toEqual([[1, 100]]);
    expect(may['hsn(b2c)'].map((r) => [r['Total Quantity'], r['Taxable Value']])).toEqual([[3, 300]]);
  });

  it.each([
    ['pcs', '8471', 'PCS-PIECES', 2], ['Nos', '8471', 'NOS-NUMBERS', 2], ['kg', '1006', 'KGS-KILOGRAMS', 2], ['Ltr', '0401', 'LTR-LITRES', 2],
    ['ml', '3304', 'MLT-MILILITRE', 2], ['dozen', '0407', 'DOZ-DOZENS', 2], ['tray', '0407', 'OTH-OTHERS', 2], [undefined, '8471', 'OTH-OTHERS', 2],
    ['hrs', '998313', 'NA', 0],
  ])('writes the unit %s of HSN %s as %s', (unit, hsn, uqc, qty) => {
    const [row] = sheets(bill({ items: [line(10, 2, 18, { hsn, unit })] })).hsn;
    expect(row).toMatchObject({ HSN: hsn, UQC: uqc, 'Total Quantity': qty });
  });
});

describe('GSTR-1 sheets as a whole', () => {
  it.each([
    ['2025-04', ['hsn']],
    ['2025-05', ['hsn(b2b)', 'hsn(b2c)']],
  ])('a month without bills (%s) has the tool\'s sheets in order, each with its summary block at zero', async (month, hsn) => {
    const names = ['b2b,sez,de', 'b2cl', 'b2cs', 'cdnr', 'cdnur', 'exp', 'exemp', ...hsn, 'docs', 'Needs_review', 'Summary'];
    expect(gstr1SheetNames(month)).toEqual(names);
    const book = readWorkbook(await writeGstr1Xlsx(buildGstr1Tables([], SELLER, undefined, undefined, month)));
    expect(book.names).toEqual(names);
    const b2b = book.sheet('b2b,sez,de');
    expect(b2b.head).toEqual([
      ['Summary For B2B(4)', ...Array(12).fill('')],
      ['No. of Recipients', '', 'No. of Invoices', '', 'Total Invoice Value', '', '', '', '', '', '', 'Total Taxable Value', 'Total Cess'],
      [0, '', 0, '', 0, '', '', '', '', '', '', 0, 0],
    ]);
    expect(b2b.rows).toEqual([]);
    const summary = Object.fromEntries(book.sheet('Summary').rows.map((r) => [r.Field, r.Value]));
    expect(summary).toMatchObject({ 'Seller GSTIN': SELLER.gstin, 'Return period': `${month.slice(5)}${month.slice(0, 4)}`, 'Rows in b2b,sez,de': 0 });
  });

  it('rounds money once: three items of a third of a rupee give the same totals however they are grouped', () => {
    const third = (hsn: string, gstRate: number) => line(1 / 3, 1, gstRate, { hsn });
    const one = bill({ items: [third('1001', 18), third('1001', 18), third('1001', 18)], taxableAmount: undefined, totalTax: undefined, grandTotal: undefined });
    const split = bill({ items: [third('1001', 18), third('2002', 18), third('3003', 18)], taxableAmount: undefined, totalTax: undefined, grandTotal: undefined });
    for (const out of [one, split].map((b) => sheets(b))) {
      const sum = (rows: Record<string, unknown>[], col: string) => roundMoney(rows.reduce((s, r) => s + Number(r[col]), 0));
      expect(sum(out.b2cs, 'Taxable Value')).toBe(0.99);
      expect(sum(out.hsn, 'Taxable Value')).toBe(0.99);
      expect(sum(out.hsn, 'Central Tax Amount') + sum(out.hsn, 'State/UT Tax Amount')).toBeCloseTo(0.18, 10);
    }
  });

  it('gives each document series its range, count and cancelled numbers, leaving drafts and quotations out', () => {
    const out = sheets(
      bill({ invoiceNumber: 'INV/24-25/0007' }), bill({ invoiceNumber: 'INV/24-25/0009', status: 'Cancelled' }), bill({ invoiceNumber: 'INV/24-25/0008' }),
      bill({ invoiceNumber: 'INV/24-25/0010', documentStatus: 'draft' }), bill({ invoiceNumber: 'Q-5', docType: 'quotation' }),
      bill({ invoiceNumber: 'S12' }), creditNote(bill(), { invoiceNumber: 'CN-3' }),
    );
    expect(out.docs.map((r) => Object.values(r))).toEqual([
      ['Invoices for outward supply', 'INV/24-25/0007', 'INV/24-25/0009', 3, 1],
      ['Invoices for outward supply', 'S12', 'S12', 1, 0],
      ['Credit Note', 'CN-3', 'CN-3', 1, 0],
    ]);
  });
});

describe('GSTR-1 workbook of a month, read back', () => {
  const tables = buildGstr1Tables(JUNE_2025, SELLER);

  it('follows the template: sheet names, titles on row 4, the tool\'s lists and DD-MMM-YYYY dates', async () => {
    const book = readWorkbook(await writeGstr1Xlsx(tables));
    expect(book.names).toEqual(['b2b,sez,de', 'b2cl', 'b2cs', 'cdnr', 'cdnur', 'exp', 'exemp', 'hsn(b2b)', 'hsn(b2c)', 'docs', 'Needs_review', 'Summary']);
    for (const [name, titles] of Object.entries(TEMPLATE_TITLES)) {
      if (!book.names.includes(name)) continue;
      const s = book.sheet(name);
      expect(s.titles, name).toEqual(titles);
      expect(s.rows.length, name).toBeGreaterThan(0);
      for (const row of s.rows) {
        for (const [title, value] of Object.entries(row)) {
          const list = TEMPLATE_LISTS[`${name}/${title}`] ?? TEMPLATE_LISTS[title];
          if (list) expect(list, `${name} ${title}`).toContain(value);
          if (DATE_TITLES.includes(title)) expect(value, `${name} ${title}`).toMatch(TEMPLATE_DATE);
        }
      }
    }
  });

  it('carries the hand-worked figures of the month', async () => {
    const book = readWorkbook(await writeGstr1Xlsx(tables));
    const pick = (name: string, ...cols: string[]) => book.sheet(name).rows.map((r) => cols.map((c) => r[c] ?? ''));
    const head = (name: string) => book.sheet(name).head[2].filter((v) => v !== '');

    expect(pick('b2b,sez,de', 'GSTIN/UIN of Recipient', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply', 'Rate', 'Taxable Value')).toEqual([
      [BENGALURU, 'INV-101', '02-Jun-2025', 1705, '29-Karnataka', 18, 1000],
      [BENGALURU, 'INV-101', '02-Jun-2025', 1705, '29-Karnataka', 5, 500],
      [MUMBAI, 'INV-102', '05-Jun-2025', 3520, '27-Maharashtra', 12, 2000],
      [MUMBAI, 'INV-102', '05-Jun-2025', 3520, '27-Maharashtra', 28, 1000],
    ]);
    expect(head('b2b,sez,de')).toEqual([2, 2, 5225, 4500, 0]);
    expect(pick('b2cl', 'Invoice Number', 'Invoice Value', 'Place Of Supply', 'Rate', 'Taxable Value')).toEqual([['INV-103', 141600, '32-Kerala', 18, 120000]]);
    expect(head('b2cl')).toEqual([1, 141600, 120000, 0]);
    // The note on INV-104 is netted into its row: 600 − 200.
    expect(pick('b2cs', 'Type', 'Place Of Supply', 'Rate', 'Taxable Value')).toEqual([['OE', '29-Karnataka', 18, 400], ['OE', '30-Goa', 5, 1000]]);
    expect(head('b2cs')).toEqual([1400, 0]);
    expect(pick('cdnr', 'GSTIN/UIN of Recipient', 'Note Number', 'Note Date', 'Note Type', 'Place Of Supply', 'Note Supply Type', 'Note Value', 'Rate', 'Taxable Value')).toEqual([
      [MUMBAI, 'CN-1', '20-Jun-2025', 'C', '27-Maharashtra', 'Regular B2B', 560, 12, 500],
    ]);
    expect(head('cdnr')).toEqual([1, 1, 560, 500, 0]);
    expect(pick('cdnur', 'UR Type', 'Note Number', 'Note Date', 'Place Of Supply', 'Note Value', 'Rate', 'Taxable Value')).toEqual([
      ['B2CL', 'CN-2', '22-Jun-2025', '32-Kerala', 11800, 18, 10000],
    ]);
    expect(pick('exp', 'Export Type', 'Invoice Number', 'Invoice Value', 'Port Code', 'Shipping Bill Number', 'Shipping Bill Date', 'Rate', 'Taxable Value')).toEqual([
      ['WOPAY', 'INV-106', 50000, 'INMAA1', '1234567', '18-Jun-2025', 0, 50000],
    ]);
    expect(head('exp')).toEqual([1, 50000, 1, 50000, 0]);
    expect(pick('exemp', 'Description', 'Nil Rated Supplies')).toEqual([['Intra-State supplies to unregistered persons', 100]]);
    const hsnCols = ['HSN', 'UQC', 'Total Quantity', 'Total Value', 'Rate', 'Taxable Value', 'Integrated Tax Amount', 'Central Tax Amount', 'State/UT Tax Amount'];
    expect(pick('hsn(b2b)', ...hsnCols)).toEqual([
      ['8471', 'NOS-NUMBERS', 10, 1180, 18, 1000, 0, 90, 90],
      ['1006', 'KGS-KILOGRAMS', 2, 525, 5, 500, 0, 12.5, 12.5],
      ['6109', 'PCS-PIECES', 3, 1680, 12, 1500, 180, 0, 0],
      ['8528', 'NOS-NUMBERS', 1, 1280, 28, 1000, 280, 0, 0],
    ]);
    expect(pick('hsn(b2c)', ...hsnCols)).toEqual([
      ['8471', 'NOS-NUMBERS', 11, 129800, 18, 110000, 19800, 0, 0],
      ['3401', 'PCS-PIECES', 2, 472, 18, 400, 0, 36, 36],
      ['0401', 'LTR-LITRES', 2, 100, 0, 100, 0, 0, 0],
      ['1006', 'KGS-KILOGRAMS', 1, 1050, 5, 1000, 50, 0, 0],
      ['6109', 'PCS-PIECES', 100, 50000, 0, 50000, 0, 0, 0],
    ]);
    expect(head('hsn(b2c)')).toEqual([5, 181422, 161500, 19850, 36, 36, 0]);
    expect(pick('docs', 'Nature of Document', 'Sr. No. From', 'Sr. No. To', 'Total Number', 'Cancelled')).toEqual([
      ['Invoices for outward supply', 'INV-101', 'INV-108', 8, 1],
      ['Credit Note', 'CN-1', 'CN-3', 3, 0],
    ]);
    expect(pick('Needs_review', 'Invoice no', 'GSTIN', 'Taxable', 'Total')).toEqual([['INV-108', MISTYPED, 1000, 1180]]);
  });

  it('writes the same workbook when its sheets are deflated in pieces by workers, at any level', async () => {
    // Enough B2B bills for that sheet to go in a dozen pieces, each primed with the one before; each
    // piece starts a worker of its own.
    const more = Array.from({ length: 300 }, (_, i) => bill({ customerGstin: i % 2 ? BENGALURU : MUMBAI, items: [line(100 + i, 1 + (i % 3), [5, 12, 18, 28][i % 4])] }));
    const big = buildGstr1Tables([...JUNE_2025, ...more], SELLER);
    const here = readWorkbook(await writeGstr1Xlsx(big, { workers: false }));
    expect(here.sheet('b2b,sez,de').rows).toHaveLength(304);
    for (const level of [1, 6] as const) {
      const there = readWorkbook(await writeGstr1Xlsx(big, { workerMinCells: 1000, workerPieceBytes: 8192, level }));
      expect(there.names).toEqual(here.names);
      for (const name of here.names) expect(there.sheet(name), name).toEqual(here.sheet(name));
    }
  }, 30_000);
});
