import { describe, expect, it } from 'vitest';
import { bill, creditNote, gstinOf, line, SELLER } from '../fixtures.test-helpers';
import { roundMoney } from '../money';
import { buildGstr1Sheets, buildGstr1Tables } from './buildGstr1Sheets';
import { GSTR1_SHEETS } from './registry';

const sheets = (...invoices: object[]) => buildGstr1Sheets(invoices, SELLER);
const KA = '29-Karnataka';

describe('GSTR-1 classification', () => {
  const cases: Array<[string, object, string, Record<string, unknown>]> = [
    ['a registered buyer goes to B2B', { customerGstin: gstinOf('29'), type: 'intra' }, 'B2B',
      { 'GSTIN/UIN of Recipient': gstinOf('29'), 'Invoice Date': '10-09-2024', 'Invoice Value': 1180, 'Place Of Supply': KA,
        'Invoice Type': 'Regular', 'Reverse Charge': 'N', Rate: 18, 'Taxable Value': 1000, 'Central Tax': 90, 'State/UT Tax': 90, 'Integrated Tax': 0 }],
    ['a buyer without GSTIN goes to B2CS', {}, 'B2CS_invoice_detail', { Section: 'B2CS', 'Invoice Type': 'B2CS', 'Place Of Supply': KA }],
    ['an unregistered inter-state bill above ₹1 lakh after July 2024 goes to B2CL',
      { type: 'inter', customerState: 'Kerala', items: [line(127118.64)] }, 'B2CL', { 'Place Of Supply': '32-Kerala', 'Integrated Tax': 22881.36 }],
    ['the same bill dated July 2024 stays in B2CS (limit ₹2.5 lakh)',
      { type: 'inter', customerState: 'Kerala', date: '2024-07-10', items: [line(127118.64)] }, 'B2CS_invoice_detail', { 'Place Of Supply': '32-Kerala' }],
    ['an intra-state bill above the limit stays in B2CS', { items: [line(200000)] }, 'B2CS_invoice_detail', {}],
    ['an export under LUT goes to EXP without tax', { isExport: true, type: 'inter', customerState: 'Other Countries', portCode: 'INMAA1', items: [line(1000, 1, 0)], totalTax: 0, taxableAmount: 1000, grandTotal: 1000, gstEnabledAtSave: true }, 'EXP',
      { 'Export Type': 'WOPAY', 'Invoice Value': 1000, 'Port Code': 'INMAA1', Rate: 0, 'Taxable Value': 1000 }],
    ['an export with IGST paid is WPAY', { exportType: 'wpay', type: 'inter', items: [line(1000, 1, 18)] }, 'EXP', { 'Export Type': 'WPAY', Rate: 18 }],
    ['a malformed GSTIN goes to Needs_review only', { customerGstin: '29ABCDE1234F1Z' }, 'Needs_review',
      { Reason: 'Invalid customer GSTIN — correct before classifying', Taxable: 1000, CGST: 90, SGST: 90, Total: 1180 }],
  ];

  it.each(cases)('%s', (_, over, sheet, want) => {
    const out = sheets(bill(over));
    for (const name of ['B2B', 'B2CL', 'B2CS_invoice_detail', 'Needs_review', 'CDNR', 'CDNUR', 'EXP']) {
      expect(out[name], name).toHaveLength(name === sheet ? 1 : 0);
    }
    expect(out[sheet][0]).toMatchObject(want);
    if (sheet === 'Needs_review') expect(out.HSN_outward).toHaveLength(0);
  });

  it('gives one row per rate, each repeating the bill number and value', () => {
    const out = sheets(bill({ customerGstin: gstinOf('29'), items: [line(100, 1, 5), line(200, 1, 18), line(50, 2, 5)] }));
    expect(out.B2B.map((r) => [r.Rate, r['Taxable Value'], r['Invoice Value']])).toEqual([[5, 200, 446], [18, 200, 446]]);
    expect(new Set(out.B2B.map((r) => r['Invoice Number'])).size).toBe(1);
  });

  it('aggregates B2CS by place of supply and rate, sorted', () => {
    const out = sheets(
      bill({ items: [line(100, 1, 18)] }),
      bill({ items: [line(300, 1, 18), line(100, 1, 5)] }),
      bill({ type: 'inter', customerState: 'Goa', items: [line(100, 1, 12)] }),
    );
    expect(out.B2CS_aggregated.map((r) => [r['Place Of Supply'], r.Rate, r['Taxable Value'], r['Central Tax'], r['Integrated Tax']])).toEqual([
      [KA, 5, 100, 2.5, 0], [KA, 18, 400, 36, 0], ['30-Goa', 12, 100, 0, 12],
    ]);
  });

  it('skips cancelled bills, quotations and bills saved with GST off', () => {
    const out = sheets(bill({ status: 'Cancelled' }), bill({ docType: 'quotation' }), bill({ gstEnabledAtSave: false }));
    expect(out.B2CS_invoice_detail).toHaveLength(0);
  });
});

describe('GSTR-1 credit notes', () => {
  const sale = bill({ customerGstin: gstinOf('32'), type: 'inter', customerState: 'Kerala' });

  it('files a note stored with negative totals with positive figures and the original\'s supply type', () => {
    const out = sheets(sale, creditNote(sale));
    expect(out.CDNR).toHaveLength(1);
    expect(out.CDNR[0]).toMatchObject({
      'Note Type': 'Credit Note', 'Note Supply Type': 'Inter State', 'Invoice Value': 118, 'Taxable Value': 100,
      'Integrated Tax': 18, 'Central Tax': 0, 'State/UT Tax': 0, 'Original Invoice Number': sale.invoiceNo, 'Original Invoice Date': '10-09-2024',
    });
  });

  it.each([
    ['without stored totals', { taxableAmount: undefined, totalTax: undefined }],
    ['with negative lines', { items: [line(-100)] }],
  ])('files a note %s with the same positive figures', (_, over) => {
    const out = sheets(creditNote(bill(), over));
    expect(out.CDNUR[0]).toMatchObject({ 'Note Value': 118, 'Taxable Value': 100, 'Central Tax': 9, 'State/UT Tax': 9 });
  });

  it('finds the original among earlier months when it is passed apart', () => {
    const [, , , , , , cdnr] = buildGstr1Tables([creditNote(sale)], SELLER, undefined, [sale]).map((t) => t.rows);
    expect(cdnr[0]['Note Supply Type']).toBe('Inter State');
  });

  it('sends a note to an unregistered buyer to CDNUR with one sign', () => {
    const out = sheets(creditNote(bill()));
    expect(out.CDNUR[0]).toMatchObject({ 'UR Type': 'B2C', 'Note Value': 118, 'Taxable Value': 100, 'Central Tax': 9, 'State/UT Tax': 9 });
  });

  it('subtracts note lines from the HSN summary, quantities included', () => {
    const s = bill({ items: [line(100, 5, 18, { hsn: '0401', unit: 'KGS' })] });
    const note = creditNote(s, { items: [line(100, 2, 18, { hsn: '0401', unit: 'KGS' })], taxableAmount: -200, totalTax: -36, grandTotal: -236 });
    const out = sheets(s, note);
    expect(out.HSN_outward).toEqual([{
      HSN: '0401', Recipient: 'B2C', Description: s.items[0].description, UQC: 'KGS', 'Total Quantity': 3,
      'Taxable Value': 300, Rate: 18, 'Integrated Tax': 0, 'Central Tax': 27, 'State/UT Tax': 27, 'Cess Amount': 0,
    }]);
    expect(out.HSN_B2C).toHaveLength(1);
    expect(out.HSN_B2B).toHaveLength(0);
  });
});

describe('GSTR-1 sheets as a whole', () => {
  it('an empty month has every sheet, in order, with zero counts', () => {
    const tables = buildGstr1Tables([], SELLER);
    expect(tables.map((t) => t.name)).toEqual([...GSTR1_SHEETS]);
    expect(tables.map((t) => t.name)).toEqual(['Summary', 'Needs_review', 'B2B', 'B2CL', 'B2CS_aggregated', 'B2CS_invoice_detail', 'CDNR', 'CDNUR', 'EXP', 'HSN_outward', 'HSN_B2B', 'HSN_B2C', 'Docs_issued']);
    const summary = Object.fromEntries(tables[0].rows.map((r) => [r.Field, r.Value]));
    expect(summary).toMatchObject({ 'Seller GSTIN': SELLER.gstin, 'GST enabled (billing)': 'Yes', 'B2B line rows': 0, 'HSN summary rows': 0 });
    expect(tables.find((t) => t.name === 'HSN_outward')!.emptyColumns).not.toContain('Recipient');
  });

  it('rounds money once: three items of a third of a rupee give the same totals however they are grouped', () => {
    const third = (hsn: string, gstRate: number) => line(1 / 3, 1, gstRate, { hsn });
    const one = bill({ items: [third('1001', 18), third('1001', 18), third('1001', 18)], taxableAmount: undefined, totalTax: undefined, grandTotal: undefined });
    const split = bill({ items: [third('1001', 18), third('2002', 18), third('3003', 18)], taxableAmount: undefined, totalTax: undefined, grandTotal: undefined });
    for (const out of [one, split].map((b) => sheets(b))) {
      const sum = (rows: Record<string, unknown>[], col: string) => roundMoney(rows.reduce((s, r) => s + Number(r[col]), 0));
      expect(sum(out.B2CS_aggregated, 'Taxable Value')).toBe(0.99);
      expect(sum(out.HSN_outward, 'Taxable Value')).toBe(0.99);
      expect(sum(out.B2CS_invoice_detail, 'Central Tax') + sum(out.B2CS_invoice_detail, 'State/UT Tax')).toBeCloseTo(sum(out.HSN_outward, 'Central Tax') + sum(out.HSN_outward, 'State/UT Tax'), 10);
    }
  });
});

describe('GSTR-1 documents issued', () => {
  it('gives each series its range, count and cancelled numbers, leaving drafts and quotations out', () => {
    const out = sheets(
      bill({ invoiceNumber: 'INV/24-25/0007' }), bill({ invoiceNumber: 'INV/24-25/0009', status: 'Cancelled' }), bill({ invoiceNumber: 'INV/24-25/0008' }),
      bill({ invoiceNumber: 'INV/24-25/0010', documentStatus: 'draft' }), bill({ invoiceNumber: 'Q-5', docType: 'quotation' }),
      bill({ invoiceNumber: 'S12' }), creditNote(bill(), { invoiceNumber: 'CN-3' }),
    );
    expect(out.Docs_issued).toEqual([
      { 'Nature of Document': 'Invoices for outward supply', 'Sr. No. From': 'INV/24-25/0007', 'Sr. No. To': 'INV/24-25/0009', 'Total Number': 3, Cancelled: 1 },
      { 'Nature of Document': 'Invoices for outward supply', 'Sr. No. From': 'S12', 'Sr. No. To': 'S12', 'Total Number': 1, Cancelled: 0 },
      { 'Nature of Document': 'Credit Note', 'Sr. No. From': 'CN-3', 'Sr. No. To': 'CN-3', 'Total Number': 1, Cancelled: 0 },
    ]);
    // The cancelled bill is counted as issued but filed nowhere.
    expect(out.B2CS_invoice_detail.map((r) => r['Invoice Number'])).not.toContain('INV/24-25/0009');
  });
});
