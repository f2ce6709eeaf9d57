import { describe, expect, it } from 'vitest';
import { EscPosBuilder } from '../escpos/builder';
import { escposToText } from '../testing/escposText';
import { sampleInvoice } from '../testing/fixtures';
import { encodeClassicReceipt, formatReceiptMoney } from './classicReceipt';
import type { InvoicePrintData } from './printData';
import { buildReceiptModel } from './receiptModel';
import { encodeEscPosReceipt } from './rollReceipt';
import { labelledRow, titleRule, twoColumnRow, wrapText } from './textLayout';
import { buildUpiUri } from './upi';
import { buildLedgerStatementReceipt, buildTestReceipt } from './utilityReceipts';

const text = (b: Uint8Array) => escposToText(b);
const marked = (b: Uint8Array) => escposToText(b, true);
const roll = (over: Partial<InvoicePrintData> = {}, layout = 'roll1', paper = '80mm') =>
  text(encodeEscPosReceipt(sampleInvoice({ ...over, templateSettings: { thermalLayout: layout, showBillTime: false, ...(over.templateSettings ?? {}) } }), paper));

describe('roll receipts', () => {
  it('lays out a 58 mm bill in 32 columns', () => {
    expect(roll({}, 'roll1', '58mm')).toBe(
      [
        'LAKSHMI STORES', '12 MG Road', 'Karnataka - 560001', 'Ph: 9876543210', 'GSTIN: 29ABCDE1234F1Z5',
        '-'.repeat(32), '--------- TAX INVOICE ----------', '-'.repeat(32),
        'Invoice No.: INV-101', 'Date       : 19-12-2026', 'Cashier    : Asha', '-'.repeat(32),
        'Customer   : Ravi Kumar', 'Mobile     : 9000000001', '-'.repeat(32),
        'Item            Qty x Rate = Amt', '-'.repeat(32),
        'Basmati Rice 5kg', '1 x 450.00                450.00', '  HSN: 1006',
        'Tea 250g', '2 x 120.00                240.00', '  HSN: 0902', '-'.repeat(32),
        'Items                          2', 'Subtotal:                 690.00', 'CGST @2.5%:                17.25', 'SGST @2.5%:                17.25',
        '='.repeat(32), 'GRAND TOTAL:           Rs.724.50', '='.repeat(32),
        'Payment Mode:               CASH', 'Amount Paid:              724.50', '-'.repeat(32),
        'Amount in Words: Seven Hundred', 'and Twenty Four Rupees and Fifty', 'Paise Only',
        '', 'SCAN & PAY', '', 'UPI: lakshmi@okbank', '', '-'.repeat(32),
        'Terms & Conditions:', 'Goods once sold will not be', 'taken back.', '', '',
        '_______________  _______________', 'Customer Sign    Authorised Sign', '', '', '', '', '',
      ].join('\n'),
    );
  });

  it('lays out an 80 mm bill in 48 columns with the item table on one line each', () => {
    const out = roll({}, 'roll2', '80mm').split('\n');
    expect(out).toContain('Item                      Qty     Rate    Amount');
    expect(out).toContain('Basmati Rice 5kg            1   450.00    450.00');
    expect(out).toContain('.'.repeat(48));
    expect(out).toContain('GRAND TOTAL:                           Rs.724.50');
    expect(out.every((l) => l.length <= 48)).toBe(true);
  });

  it('prints the store name as large as it fits', () => {
    const modes = (name: string) => marked(encodeEscPosReceipt(sampleInvoice({ seller: { ...sampleInvoice().seller, name } }), '80mm')).match(/\[!(\w+)\]/)?.[1];
    expect(modes('A'.repeat(20))).toBe('38');
    expect(modes('A'.repeat(30))).toBe('18');
    expect(modes('AAAA '.repeat(12).trim())).toBe('8');
  });

  it('prints a credit note with positive figures and no QR', () => {
    const out = roll({
      items: [{ name: 'Tea 250g', qty: -2, rate: 120, amount: -240, gstRate: 0 }],
      totals: { subTotal: -240, grandTotal: -240 },
    });
    expect(out).toContain('CREDIT NOTE - SALES RETURN');
    expect(out).toContain('CREDIT TOTAL:                          Rs.240.00');
    expect(out).toContain('Refund Amount:                            240.00');
    expect(out).toContain('Tea 250g                    2   120.00    240.00');
    expect(out).not.toContain('SCAN & PAY');
  });

  it('prints a zero-value bill with only the quantities', () => {
    const out = roll({ totals: { grandTotal: 0 }, items: [{ name: 'Repair check', qty: 1, rate: 0 }] });
    expect(out).not.toMatch(/Subtotal|GRAND TOTAL|Payment Mode|Amount in Words|Rate|Item /);
    expect(out).toContain('Repair check'.padEnd(42) + '     1');
    expect(roll({ totals: { grandTotal: 0 }, items: [{ name: 'Repair check', qty: 1, rate: 0 }] }, 'roll1', '58mm')).toContain('Repair check\nQty: 1\n');
  });

  it.each([
    [600, ['Status:', 'PARTIALLY PAID'], ['Received:', '600.00'], ['Balance:', '400.00']],
    [999.6, ['Status:', 'PAID (SETTLED)'], ['Received:', '999.60'], null],
  ] as const)('a credit sale of 1000 with %s received', (received, status, got, balance) => {
    const data = sampleInvoice({ invoiceDetails: { number: 'INV-2', paymentMethod: 'credit', receivedAmount: received }, totals: { subTotal: 1000, grandTotal: 1000 }, items: [{ name: 'X', qty: 1, rate: 1000 }] });
    const rows = text(encodeEscPosReceipt(data, '80mm')).split('\n').map((l) => l.split(/\s{2,}/));
    expect(rows).toContainEqual([...status]);
    expect(rows).toContainEqual([...got]);
    if (balance) expect(rows).toContainEqual([...balance]);
    else expect(rows.flat()).not.toContain('Balance:');
  });

  it('leaves out the walk-in customer and more than six terms lines', () => {
    const out = roll({ buyer: { name: 'Walk-in Customer' }, seller: { ...sampleInvoice().seller, salesTerms: '1\n2\n3\n4\n5\n6\n7\n8' } });
    expect(out).not.toContain('Customer   :');
    expect(out).toContain('6\n');
    expect(out).not.toMatch(/\n7\n/);
  });

  it('omits the tax summary when the per-rate sums disagree with the bill, using one pair at the effective rate', () => {
    const data = sampleInvoice({ totals: { subTotal: 690, taxableAmount: 690, tax: 40, grandTotal: 730 }, templateSettings: { thermalLayout: 'roll3' } });
    const model = buildReceiptModel(data);
    expect(model.taxSummary).toBeNull();
    expect(model.money.filter((r) => r.key === 'gst')).toEqual([
      { key: 'gst', label: 'CGST @2.8986%', value: 20 },
      { key: 'gst', label: 'SGST @2.8986%', value: 20 },
    ]);
    expect(buildReceiptModel(sampleInvoice()).taxSummary?.rows).toEqual([{ rate: 5, taxable: 690, tax: 34.5, cgst: 17.25, sgst: 17.25 }]);
  });

  it('prints a Hindi item name through the line renderer, never as UTF-8', () => {
    const data = sampleInvoice({ items: [{ name: 'चावल', qty: 1, rate: 50, amount: 50 }], totals: { subTotal: 50, grandTotal: 50 } });
    const drawn: string[] = [];
    const bytes = encodeEscPosReceipt(data, '58mm', '₹', {}, { renderLine: (t) => (drawn.push(t), { raster: new Uint8Array(48), widthBytes: 48, height: 1 }) });
    expect(drawn).toEqual(['चावल']);
    expect(Array.from(bytes).some((b, i) => b === 0xe0 && bytes[i + 1] === 0xa4)).toBe(false);
  });
});

describe('classic receipts', () => {
  it('gives identical bytes for standard, classic and modern; bold doubles the total', () => {
    const plainBill = () => sampleInvoice({ templateSettings: {} });
    const bytes = (layout: string) => Array.from(encodeClassicReceipt(plainBill(), '80mm', '₹', { thermalLayout: layout }));
    expect(bytes('classic')).toEqual(bytes('standard'));
    expect(bytes('modern')).toEqual(bytes('standard'));
    expect(bytes('bold')).not.toEqual(bytes('standard'));
    expect(marked(encodeClassicReceipt(plainBill(), '80mm', '₹', { thermalLayout: 'bold' }))).toContain('[B][!10]TOTAL:');
    expect(text(encodeClassicReceipt(plainBill(), '80mm', '₹', { thermalLayout: 'eco' }))).toContain('.'.repeat(48));
  });

  it('starts with the title when neither logo nor seller address is shown', () => {
    const out = marked(encodeClassicReceipt(sampleInvoice(), '80mm', '₹', { logo: false, showSellerStreet: false, showSellerState: false }));
    expect(out.startsWith('[INIT][C][B]TAX INVOICE\n')).toBe(true);
  });

  it.each([[24, '[!20]'], [25, '[!10]'], [48, '[!10]'], [49, '[!0]']])('a %i-character store name prints %s', (n, mode) => {
    const out = marked(encodeClassicReceipt(sampleInvoice({ seller: { ...sampleInvoice().seller, name: 'S'.repeat(n) } }), '80mm'));
    expect(out.startsWith(`[INIT][C]${mode}[B]`)).toBe(true);
  });

  it('splits a 60/40 cash and credit payment', () => {
    const out = text(encodeClassicReceipt(sampleInvoice({ invoiceDetails: { number: '1', paymentMethod: 'split', paymentSplit: { cash: 60, credit: 40 } }, totals: { subTotal: 1000, grandTotal: 1000 } }), '80mm'));
    expect(out).toContain('Cash (60%):'.padEnd(39) + 'Rs.600.00');
    expect(out).toContain('Credit (40%):'.padEnd(39) + 'Rs.400.00');
    expect(out).toContain('Total Paid:'.padEnd(39) + 'Rs.600.00');
    expect(out).toMatch(/\nCredit: +Rs\.400\.00\n/);
  });

  it('prints the rupee sign as Rs. and quantities as plain numbers', () => {
    expect(formatReceiptMoney(12.5, '₹')).toBe('Rs.12.50');
    const out = text(encodeClassicReceipt(sampleInvoice({ items: [{ name: 'Loose dal', qty: 12.5, rate: 80, amount: 1000 }] }), '80mm'));
    expect(out).toContain('Loose dal'.padEnd(29) + '12.5' + '     80' + '    1000');
  });
});

describe('utility receipts', () => {
  it('marks money given (-) and money received (+) in the ledger, showing the last 20 of 25', () => {
    const entries = Array.from({ length: 25 }, (_, i) => ({ date: `2026-12-${String(i + 1).padStart(2, '0')}`, desc: `Entry ${i + 1}`, amount: 100, type: i % 2 ? 'CREDIT' : 'DEBIT', runningBalance: -50 }));
    const out = text(buildLedgerStatementReceipt({ name: 'Ravi', phone: '' }, entries, 1200, 'Lakshmi Stores', '80mm', {}, 0));
    expect(out).toContain('... showing last 20 entries ...');
    expect(out).not.toContain('Entry 5\n');
    expect(out).toContain('Entry 6\n');
    expect(out).toContain('   Gave (-)'.padEnd(39) + 'Rs.100.00');
    expect(out).toContain('   Got (+)'.padEnd(39) + 'Rs.100.00');
    expect(out).toContain('   Balance:'.padEnd(39) + '-Rs.50.00');
    expect(out).toContain('Phone:'.padEnd(47) + '-');
    expect(out).toContain('To Collect: Rs.1200.00');
  });

  it('prints the test receipt with the column count', () => {
    const out = text(buildTestReceipt('Lakshmi Stores', 'POS-58', '58mm'));
    expect(out).toContain('Chars/Line:'.padEnd(30) + '32');
    expect(out).toContain('Printer:'.padEnd(26) + 'POS-58');
  });
});

describe('text layout and the UPI link', () => {
  it.each([
    ['the quick brown fox', 10, ['the quick', 'brown fox']],
    ['abcdefghijkl xy', 5, ['abcde', 'fghij', 'kl xy']],
    ['', 5, []],
  ])('wraps %j at %i', (t, w, want) => expect(wrapText(t, w)).toEqual(want));

  it('two-column rows wrap the left text; labelled rows indent; titles sit in a rule', () => {
    const b = new EscPosBuilder('58mm');
    twoColumnRow(b, 'A long description that cannot share a line', '99.00');
    labelledRow(b, 'Address', 'Flat 4, Lakshmi Nilaya, 5th Cross, Jayanagar', 6);
    titleRule(b, 'BILL');
    expect(text(b.build())).toBe(
      ['A long description that cannot', 'share a line', '99.00', 'Address: Flat 4, Lakshmi Nilaya,', '         5th Cross, Jayanagar', '------------- BILL -------------', ''].join('\n'),
    );
  });

  it('percent-encodes every UPI parameter, the payee id too', () => {
    expect(buildUpiUri({ pa: 'shop&am=1@bank', pn: 'A & B Stores', am: '10.00', cu: 'INR', tn: 'Inv 7' })).toBe(
      'upi://pay?pa=shop%26am%3D1%40bank&pn=A%20%26%20B%20Stores&am=10.00&cu=INR&tn=Inv%207',
    );
  });
});

describe('loyalty on the classic receipt', () => {
  it('prints points earned on the bill and points used', () => {
    const data = sampleInvoice({ templateSettings: {}, seller: { ...sampleInvoice().seller, loyalty: { enabled: true, pointsPer100: 2, rupeesPerPoint: 0.5 } }, pointsRedeemed: 10, totals: { subTotal: 734.5, grandTotal: 724.5 } });
    const out = text(encodeClassicReceipt(data, '80mm'));
    expect(out).toMatch(/Points Earned: +14 pts\n/);
    expect(out).toMatch(/Points Used: +20 pts\n/);
    expect(out).toMatch(/Points Redeemed: +Rs\.-10\.00\n/);
  });
});

describe('bills with missing parts', () => {
  it('still print: missing numbers read as 0 and missing texts as empty', async () => {
    const { buildReceiptLines } = await import('../languages/receiptToLines');
    for (const layout of ['roll1', 'roll2', 'roll3', 'standard', 'eco', 'nonsense']) {
      const out = text(encodeEscPosReceipt({ templateSettings: { thermalLayout: layout } }, '58mm'));
      expect(out.length).toBeGreaterThan(20);
    }
    expect(buildReceiptModel({ items: [{}] }).items[0]).toMatchObject({ name: 'Item', qty: 1, amount: 0 });
    expect(buildReceiptLines({}, { paperMm: 80 }).at(-1)).toEqual({ type: 'text', text: 'Thank you! Visit again.', align: 'center' });
  });
});
