// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { bill, creditNote, deepFreeze, gstinOf, line, SELLER } from '../fixtures.test-helpers';
import { buildTallyMasters } from './masters';
import { buildTallyInwardVouchers, buildTallyOutwardVouchers, tallyInwardVouchers, tallyOutwardVouchers, voucherBalance } from './vouchers';

const supplier = deepFreeze({ id: 'sup-123456789', shopName: 'Gupta & Sons', gstin: '27AAACG1111A1Z1' });
const purchase = deepFreeze({ id: 'pur1', supplierId: supplier.id, invoiceNo: 'GS/77', date: '2024-09-05', amount: 1180, items: [{ name: 'Rice', qty: 10, buyPrice: 100, gstRate: 18 }] });
const expense = (over: object = {}) => deepFreeze({ id: 'exp-0001-abcdef', date: '2024-09-06', amount: 500, category: 'Electricity', paymentMode: 'cash', ...over });

function parse(xml: string): Document {
  const doc = new DOMParser().parseFromString(xml, 'application/xml');
  expect(doc.getElementsByTagName('parsererror')).toHaveLength(0);
  return doc;
}

const texts = (doc: Document, tag: string) => Array.from(doc.getElementsByTagName(tag), (e) => e.textContent ?? '');

describe('Tally vouchers balance to the paisa', () => {
  const sale = bill({ customerName: 'Ravi & Co', items: [line(1000)], grandTotal: 1180.4 });
  const note = creditNote(sale);

  it.each([
    ['a sale with a 0.40 round-off', () => tallyOutwardVouchers([sale], SELLER)],
    ['a credit note stored negative', () => tallyOutwardVouchers([note], SELLER)],
    ['a purchase from another state', () => tallyInwardVouchers([purchase], [supplier], SELLER, [])],
    ['an expense payment', () => tallyInwardVouchers([], [], SELLER, [expense()])],
  ])('%s', (_, make) => {
    const [v] = make();
    expect(voucherBalance(v.entries)).toBe(0);
    parse(`<r>${v.xml}</r>`);
  });

  it('posts the sale\'s drift to round-off and the note\'s amounts on the other side', () => {
    const [s] = tallyOutwardVouchers([sale], SELLER);
    expect(s.entries.map((e) => [e.ledger, e.deemedPositive, e.amount])).toEqual([
      ['Ravi & Co', true, -1180.4], ['Sales GST', false, 1000], ['Output CGST', false, 90], ['Output SGST', false, 90], ['Round Off', false, 0.4],
    ]);
    const [n] = tallyOutwardVouchers([note], SELLER);
    expect(n.entries.map((e) => [e.ledger, e.amount])).toEqual([['Ravi & Co', 118], ['Sales GST', -100], ['Output CGST', -9], ['Output SGST', -9]]);
  });

  it.each([0.01, 0.02])('posts a drift of %s rather than leaving the voucher unbalanced', (drift) => {
    const [v] = tallyOutwardVouchers([bill({ grandTotal: 1180 + drift })], SELLER);
    expect(v.entries.at(-1)).toMatchObject({ ledger: 'Round Off', amount: drift });
    expect(voucherBalance(v.entries)).toBe(0);
  });

  it('posts the purchase on input IGST and credits the supplier', () => {
    const [v] = tallyInwardVouchers([purchase], [supplier], SELLER, []);
    expect(v.entries.map((e) => [e.ledger, e.amount])).toEqual([['Gupta & Sons', 1180], ['Purchase - GST', -1000], ['Input IGST', -180]]);
  });

  it('follows the bill\'s GST switch at save, not today\'s', () => {
    const [v] = tallyOutwardVouchers([bill({ gstEnabledAtSave: false, totalTax: 0, grandTotal: 1000 })], SELLER);
    expect(v.entries.map((e) => e.ledger)).toEqual(['Ravi', 'Sales GST']);
    const [w] = tallyOutwardVouchers([bill()], { ...SELLER, isGSTEnabled: false });
    expect(w.entries.map((e) => e.ledger)).toContain('Output CGST');
  });

  it.each([['Cancelled'], ['CANCELLED'], ['draft'], ['void']])('leaves a %s bill out', (status) => {
    expect(tallyOutwardVouchers([bill({ status })], SELLER)).toHaveLength(0);
  });

  it.each([
    ['a quotation by document type', { docType: 'Quotation' }],
    ['a quotation by billing mode', { billingMode: 'quotation' }],
    ['an estimate', { type: 'estimate' }],
  ])('leaves %s out, with its party and its items', (_, over) => {
    const quote = bill({ customerName: 'Quote Party', items: [line(100, 1, 18, { description: 'Quoted Lamp' })], ...over });
    expect(tallyOutwardVouchers([quote], SELLER)).toHaveLength(0);
    const names = texts(parse(buildTallyMasters([quote, bill({ customerName: 'Ravi' })], [], [], [], [], {})), 'NAME');
    expect(names).toContain('Ravi');
    expect(names).not.toContain('Quote Party');
    expect(names).not.toContain('Quoted Lamp');
  });

  it('routes cash to Cash, UPI to Bank, and personal expenses only when asked', () => {
    const rows = [expense(), expense({ id: 'e2', paymentMode: 'upi' }), expense({ id: 'e3', paymentSource: 'personal' })];
    expect(tallyInwardVouchers([], [], SELLER, rows).map((v) => v.entries[1].ledger)).toEqual(['Cash', 'Bank']);
    expect(tallyInwardVouchers([], [], SELLER, rows, { tallySkipPersonalExpenses: false })).toHaveLength(3);
  });

  it('skips payment rows and uses a bill\'s stored amount and tax when it has no lines', () => {
    const rows = [deepFreeze({ id: 'x', invoiceNo: 'PAYMENT-1', amount: 50 }), deepFreeze({ id: 'y', supplierId: supplier.id, invoiceNo: 'B 9', amount: 590, totalTax: 90, date: '2024-09-02' })];
    const vs = tallyInwardVouchers(rows, [supplier], SELLER, []);
    expect(vs).toHaveLength(1);
    expect(vs[0].entries.map((e) => e.amount)).toEqual([590, -500, -90]);
    expect(vs[0].xml).toContain('<VOUCHERNUMBER>B9</VOUCHERNUMBER>');
  });
});

describe('Tally files', () => {
  it('an empty month still gives three files with the stock group and the walk-in ledger', () => {
    const masters = parse(buildTallyMasters([], [], [], [], [], {}));
    expect(texts(masters, 'NAME')).toEqual(expect.arrayContaining(['Kestrova Stock', 'Walk-in Customer', 'Nos']));
    for (const xml of [buildTallyOutwardVouchers([], SELLER), buildTallyInwardVouchers([], [], SELLER, [])]) {
      const doc = parse(xml);
      expect(doc.getElementsByTagName('TALLYMESSAGE')).toHaveLength(1);
      expect(doc.getElementsByTagName('VOUCHER')).toHaveLength(0);
      expect(texts(doc, 'REPORTNAME')).toEqual(['Vouchers']);
    }
  });

  it('creates every ledger and unit that the vouchers name, with names escaped once', () => {
    const invoices = [bill({ customerName: 'Ravi & Co', grandTotal: 1180.4, customerGstin: gstinOf('29') }), creditNote(bill({ type: 'inter', customerName: 'A <B>' })), bill({ type: 'inter', customerState: 'Kerala' })];
    const expenses = [expense(), expense({ id: 'e2', paymentMode: 'card', category: 'Rent' })];
    const masters = buildTallyMasters(invoices, [purchase], [supplier], [], expenses, {});
    const vouchers = [buildTallyOutwardVouchers(invoices, SELLER), buildTallyInwardVouchers([purchase], [supplier], SELLER, expenses)].map(parse);
    const named = new Set(vouchers.flatMap((d) => [...texts(d, 'LEDGERNAME'), ...texts(d, 'PARTYLEDGERNAME')]));
    const created = new Set(texts(parse(masters), 'NAME'));
    for (const name of named) expect(created, name).toContain(name);
    expect(masters).toContain('<NAME>Ravi &amp; Co</NAME>');
    expect(masters).not.toContain('&amp;amp;');
    expect(buildTallyOutwardVouchers(invoices, SELLER)).toContain('<PARTYLEDGERNAME>Ravi &amp; Co</PARTYLEDGERNAME>');
  });

  it('keeps a file importable when a text carries control characters or markup', () => {
    const xml = buildTallyInwardVouchers([], [], SELLER, [expense({ description: 'Tea\u0001 <b>"quoted" & \'apos\'</b>' })]);
    const doc = parse(xml);
    expect(texts(doc, 'NARRATION')).toEqual(['Kestrova Tea <b>"quoted" & \'apos\'</b>']);
  });

  it('writes the company when one is set', () => {
    const xml = buildTallyOutwardVouchers([], SELLER, { companyName: 'Asha & Sons' });
    expect(xml).toContain('<SVCURRENTCOMPANY>Asha &amp; Sons</SVCURRENTCOMPANY>');
    expect(xml.split('\n').slice(0, 3)).toEqual(['<?xml version="1.0" encoding="UTF-8"?>', expect.stringMatching(/^<!-- Kestrova Tally Data Exchange XML/), '<ENVELOPE>']);
  });
});
