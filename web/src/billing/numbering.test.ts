import { beforeEach, describe, expect, it } from 'vitest';
import {
  formatNextInvoiceNo, getInvoiceNumberConfig, getNextInvoiceNumber, initInvoiceNumbering, invoiceNumberArgsFor, nextCreditNoteNumber,
  nextEstimateNumber, nextQuotationNumber, parseInvoiceNumber, peekNextInvoiceNumber, recordInvoiceNumber,
  rescanInvoiceNumbersSoon, resetInvoiceNumbering, type NumberedInvoice,
} from './numbering';
import { invoiceNumberHighsOf } from '../sync/invoiceNumberHighs';

const inv = (invoiceNo: string, companyId = 'default', documentStatus = 'final'): NumberedInvoice => ({ invoiceNo, companyId, documentStatus });
const seller = (invoiceNo: string, invoicePrefix = '') => JSON.stringify({ invoiceNo, invoicePrefix });
const multi = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };

describe('parsing and configuration', () => {
  it.each([
    ['INV-007', { prefix: 'INV-', number: 7, length: 3 }],
    ['2024001', { prefix: '2', number: 24001, length: 6 }],
    ['ABC', { prefix: 'ABC', number: 0, length: 3 }],
    ['', { prefix: 'INV-', number: 0, length: 3 }],
  ])('%s', (text, want) => expect(parseInvoiceNumber(text)).toEqual(want));

  it.each([
    [{ sellerJson: seller('INV-001', 'SHOP/') }, 'SHOP/001'],
    [{ sellerJson: seller('ABC', 'SHOP/') }, 'SHOP/001'],
    [{ sellerJson: seller('INV-001'), counterId: 'C1' }, 'C1-INV-001'],
    [{ sellerJson: seller('C1-INV-001'), counterId: 'c1' }, 'C1-INV-001'],
    [{ invoiceNoOverride: 'B-100', sellerJson: seller('INV-001') }, 'B-100'],
    [{}, 'INV-001'],
  ])('configured start %j → %s', (args, want) => expect(getInvoiceNumberConfig(args).defaultInvoiceNo).toBe(want));
});

describe('numbering arguments of a company', () => {
  it('takes the company profile, then the device copy of the seller settings and counter', () => {
    const settings = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B', invoiceNo: 'B-001', invoicePrefix: 'B/' }] };
    const storage = new Map([['seller', seller('INV-001')], ['counterId', 'C2']]);
    const get = { getItem: (k: string) => storage.get(k) ?? null };
    expect(getInvoiceNumberConfig(invoiceNumberArgsFor(settings, 'co-b', get)).defaultInvoiceNo).toBe('C2-B/001');
    expect(getInvoiceNumberConfig(invoiceNumberArgsFor({}, 'default', get)).defaultInvoiceNo).toBe('C2-INV-001');
  });
});

describe('next invoice number', () => {
  it.each<[string, NumberedInvoice[], string, string]>([
    ['no invoices: the configured start', [], 'INV-001', 'INV-001'],
    ['one past the highest', [inv('INV-001'), inv('INV-007')], 'INV-001', 'INV-008'],
    ['a higher configured start wins', [inv('INV-007')], 'INV-050', 'INV-050'],
    ['the width grows past 999', [inv('INV-999')], 'INV-001', 'INV-1000'],
    ['prefixes compare ignoring case', [inv('inv-005'), inv('INV-006')], 'INV-001', 'INV-007'],
    ['drafts do not count', [inv('INV-004'), inv('INV-009', 'default', 'draft')], 'INV-001', 'INV-005'],
    ['other prefixes do not count', [inv('INV-004'), inv('SHOP/090')], 'INV-001', 'INV-005'],
    ['a deleted highest bill frees nothing below the rest', [inv('INV-001'), inv('INV-003')], 'INV-001', 'INV-004'],
    ['a new financial year series starts at its own start', [inv('FY25-120')], 'FY26-001', 'FY26-001'],
  ])('%s', (_n, invoices, start, want) => {
    expect(formatNextInvoiceNo(invoices, { sellerJson: seller(start) })).toBe(want);
  });

  it('numbers per company', () => {
    const invoices = [inv('INV-010', 'main'), inv('INV-003', 'co-b'), inv('INV-020', '')];
    expect(formatNextInvoiceNo(invoices, { companyId: 'co-b', settings: multi, sellerJson: seller('INV-001') })).toBe('INV-004');
    expect(formatNextInvoiceNo(invoices, { companyId: 'main', settings: multi, sellerJson: seller('INV-001') })).toBe('INV-021');
  });
});

describe('the number index', () => {
  let stored: NumberedInvoice[];
  let loads: number;
  const load = async () => {
    loads++;
    return invoiceNumberHighsOf(stored);
  };
  const ctx = () => ({ companyId: 'default', settings: multi, sellerJson: seller('INV-001'), loadNumberHighs: load });

  beforeEach(async () => {
    resetInvoiceNumbering();
    stored = [inv('INV-004'), inv('INV-002', 'co-b')];
    loads = 0;
    await initInvoiceNumbering(load, ['default', 'co-b'], multi);
  });

  it('answers from the index, and a local save moves it on without a rescan', async () => {
    expect(await getNextInvoiceNumber(ctx())).toBe('INV-005');
    const before = loads;
    stored.push(inv('INV-005'));
    recordInvoiceNumber(inv('INV-005'), multi);
    expect(peekNextInvoiceNumber(ctx())).toBe('INV-006');
    expect(await getNextInvoiceNumber(ctx())).toBe('INV-006');
    expect(loads).toBe(before);
    expect(await getNextInvoiceNumber({ ...ctx(), companyId: 'co-b' })).toBe('INV-003');
  });

  it('a pulled change of a number resets the index and the next request rescans', async () => {
    stored = [inv('INV-040')];
    rescanInvoiceNumbersSoon();
    expect(peekNextInvoiceNumber(ctx())).toBeNull();
    expect(await getNextInvoiceNumber(ctx())).toBe('INV-041');
  });

  it('a failing load still gives a number', async () => {
    resetInvoiceNumbering();
    const broken = { ...ctx(), loadNumberHighs: async () => { throw new Error('closed'); } };
    const errors: unknown[] = [];
    const orig = console.error;
    console.error = (...a: unknown[]) => errors.push(a);
    try {
      expect(await getNextInvoiceNumber(broken)).toBe('INV-001');
    } finally {
      console.error = orig;
    }
    expect(errors.length).toBe(1);
  });
});

describe('other documents', () => {
  it('quotations continue from the highest quotation, not the last record or an estimate', () => {
    const records = [
      { invoiceNo: 'QT - 007 ', companyId: 'default' },
      { invoiceNo: 'QT - 003 ', companyId: 'default' },
      { invoiceNo: 'EST-0042', companyId: 'default', docType: 'sales_estimate' },
      { invoiceNo: 'QT - 050 ', companyId: 'co-b' },
    ];
    expect(nextQuotationNumber(records, 'default', multi)).toBe('QT - 008 ');
    expect(nextQuotationNumber([], 'default')).toBe('QT - 001 ');
  });

  it('estimates keep a high-water mark per store and company', () => {
    const map = new Map<string, string>();
    const storage = { getItem: (k: string) => map.get(k) ?? null, setItem: (k: string, v: string) => void map.set(k, v) };
    expect(nextEstimateNumber([], storage, 's1', 'default')).toBe('EST-0001');
    // The first one was deleted: its number is not given again.
    expect(nextEstimateNumber([], storage, 's1', 'default')).toBe('EST-0002');
    expect(nextEstimateNumber([{ invoiceNo: 'EST-0010', companyId: 'default' }], storage, 's1', 'default')).toBe('EST-0011');
    expect(nextEstimateNumber([], storage, 's1', 'co-b')).toBe('EST-0001');
  });

  it('credit notes are unique per credited bill', () => {
    expect(nextCreditNoteNumber('INV-005', [])).toBe('CN-INV-005');
    expect(nextCreditNoteNumber('INV-005', ['CN-INV-005'])).toBe('CN-INV-005-2');
    expect(nextCreditNoteNumber('INV-005', ['cn-inv-005', 'CN-INV-005-2'])).toBe('CN-INV-005-3');
  });
});
