import { describe, expect, it } from 'vitest';
import { BUILT_IN_TDS_SECTIONS, defaultSection, financialYear, sectionRate, tdsAmounts, tdsSections, yearlyLimitHint } from './purchaseTds';

describe('TDS on a purchase bill', () => {
  const goods = BUILT_IN_TDS_SECTIONS[0];
  it.each([
    ['a valid PAN takes the section rate', 'abcde1234f', 0.1],
    ['no PAN takes the no-PAN rate', '', 20],
    ['an invalid PAN takes the no-PAN rate', 'ABCD1234F', 20],
  ])('%s', (_n, pan, rate) => expect(sectionRate(goods, pan)).toBe(rate));

  it('a section without a no-PAN rate keeps its rate; amounts rounded once on the taxable value', () => {
    expect(sectionRate({ section: 'Own', rate: 2 }, '')).toBe(2);
    expect(tdsAmounts(1000.05, 1180.06, 1)).toEqual({ tds: 10, net: 1170.06 });
  });

  it('the company\'s own sections and default, else the built-in list and its first', () => {
    const own = { tdsSections: [{ section: 'A', rate: 1 }, { section: 'B', rate: 2 }], defaultTdsSection: 'B' };
    expect(defaultSection(own, tdsSections(own)).section).toBe('B');
    expect(defaultSection({}, tdsSections({})).section).toBe('Sec 393 (Purchase of Goods)');
  });

  it('the yearly limit counts the supplier\'s other bills of the financial year, not payments or other years', () => {
    expect([financialYear('2026-03-31'), financialYear('2026-04-01')]).toEqual([{ from: '2025-04-01', to: '2026-03-31' }, { from: '2026-04-01', to: '2027-03-31' }]);
    const section = { section: 'C', rate: 1, yearlyLimit: 100000 };
    const bill = { id: 'new', supplierName: 'Star', date: '2026-05-10' };
    const bills = [
      { id: 'a', supplierName: 'STAR', date: '2026-04-02', taxable: 60000 },
      { id: 'b', supplierName: 'Star', date: '2026-03-30', taxable: 90000 },
      { id: 'c', supplierName: 'Star', date: '2026-06-01', invoiceNo: 'PAYMENT', amount: 0, paid: 5000, type: 'payment_out' },
      { id: 'new', supplierName: 'Star', date: '2026-05-10', taxable: 99999 },
    ];
    expect(yearlyLimitHint({ bill, taxable: 30000, section, bills })).toEqual({ level: 'near', total: 90000, limit: 100000 });
    expect(yearlyLimitHint({ bill, taxable: 40000, section, bills })?.level).toBe('reached');
    expect(yearlyLimitHint({ bill, taxable: 1000, section, bills })).toBeNull();
    expect(yearlyLimitHint({ bill, taxable: 1e9, section: { section: 'D', rate: 1 }, bills })).toBeNull();
  });
});
