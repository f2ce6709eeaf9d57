import { describe, expect, it } from 'vitest';
import { buildChallanRecord, buildForm140, buildTdsReportXls, challanProblem, computeGstSetOff, digitsOnly, isLateDeduction, quarterOf, tdsDeadline, tdsTotals } from './complianceRules';

const credit = (igst = 0, cgst = 0, sgst = 0) => ({ igst, cgst, sgst });

describe('GST set-off', () => {
  it('IGST credit 100 against CGST 60 and SGST 60 pays CGST 60 and SGST 40, leaving SGST 20 in cash', () => {
    const r = computeGstSetOff(credit(0, 60, 60), credit(100));
    expect([r.igst, r.cgst, r.sgst, r.total]).toEqual([0, 0, 20, 20]);
    expect(r.utilisation).toEqual([{ From: 'IGST', To: 'CGST', Amount: 60 }, { From: 'IGST', To: 'SGST', Amount: 40 }]);
  });

  it('with SGST first the same credit pays SGST 60 and CGST 40', () => {
    const r = computeGstSetOff(credit(0, 60, 60), credit(100), { snapshot: { igstPriority: 'sgst' } });
    expect([r.cgst, r.sgst]).toEqual([20, 0]);
  });

  it('CGST credit pays CGST then IGST, never SGST', () => {
    const r = computeGstSetOff(credit(30, 10, 50), credit(0, 100, 0));
    expect([r.igst, r.cgst, r.sgst]).toEqual([0, 0, 50]);
    expect(r.creditCarried.cgst).toBe(60);
  });

  it('opening, reclaim and reversal adjust credit; reverse charge is cash; the cash ledger takes the rest', () => {
    const r = computeGstSetOff(credit(100), credit(20), { snapshot: { opening_igst: 30, reclaim_igst: 10, reversal_igst: 20, rcm_cgst: 15, cash_igst: 5, reviewed: true } });
    expect([r.igst, r.cgst, r.total, r.reviewed]).toEqual([55, 15, 70, true]);
  });
});

describe('TDS quarters and deadlines', () => {
  it.each([['2026-04', 'Q1', '2026-27'], ['2026-09', 'Q2', '2026-27'], ['2026-12', 'Q3', '2026-27'], ['2027-02', 'Q4', '2026-27'], ['2000-01', 'Q4', '1999-00']])(
    '%s is %s of FY %s', (m, q, fy) => expect(quarterOf(m)).toMatchObject({ quarter: q, financialYear: fy }));

  it.each([['2026-03-15', '2026-04-30'], ['2026-06-02', '2026-07-07'], ['2026-12-31', '2027-01-07']])('a deduction of %s is due by %s', (d, due) => expect(tdsDeadline(d)).toBe(due));

  it('a deduction of 15 March is late only after 30 April, 23:59:59 in India', () => {
    expect(isLateDeduction('2026-03-15', new Date('2026-04-30T18:29:59Z'))).toBe(false);
    expect(isLateDeduction('2026-03-15', new Date('2026-04-30T18:30:00Z'))).toBe(true);
  });

  it('totals count deposited challans and the late pending deductions', () => {
    const t = tdsTotals([{ tdsAmount: 100, date: '2026-04-02' }, { tdsAmount: 50, date: '2026-05-02', tdsStatus: 'deposited' }], [{ tax_amount: 50 }], new Date('2026-05-10T00:00:00Z'));
    expect(t).toEqual({ deducted: 150, deposited: 50, pending: 100, late: 1 });
  });
});

describe('the challan', () => {
  const form = { bsr: '0210045', serial: '00145', depositDate: '2026-05-05', section: 'Sec 393 (Contractors)', interest: '12.5', fees: '200', selected: ['p1'] };
  it.each([
    [{ bsr: '021004' }, 'BSR Code must be exactly 7 digits'], [{ serial: '0014' }, 'Challan Serial Number must be exactly 5 digits'],
    [{ selected: [] }, 'Please select at least one TDS deduction to link'], [{}, ''],
  ])('%o → %j', (over, problem) => expect(challanProblem({ ...form, ...over })).toBe(problem));

  it('a BSR code typed with a space keeps its digits only', () => expect(digitsOnly('021 0045', 7)).toBe('0210045'));

  it('records tax, interest and fees, and Form 140 totals all three', () => {
    const picked = [{ id: 'p1', tdsAmount: 900, supplierName: 'Metro', taxable: 90000, tdsRate: 1, date: '2026-04-20', tdsChallanId: 'c1' }];
    const c = buildChallanRecord(form, picked, quarterOf('2026-05'), { storeId: 's', companyId: null }, 'c1');
    expect(c).toMatchObject({ tax_amount: 900, interest_amount: 12.5, fees_amount: 200, total_amount: 1112.5, quarter: 'Q1', financial_year: '2026-27', companyId: 'default',
      allocations: [{ eventId: 'purchase:p1', amount: 900 }] });
    const f = buildForm140({ storeTan: 'BLRA12345B', name: 'Asha', address: 'MG Road', state: 'Karnataka' }, quarterOf('2026-05'), [c], picked, []);
    expect(f.challans[0]).toMatchObject({ taxAmount: 900, interestAmount: 12.5, feesAmount: 200, totalAmount: 1112.5, deductees: [{ name: 'Metro', pan: 'PANNOTAVBL', tdsAmount: 900 }] });
    expect(f.deductor).toMatchObject({ tan: 'BLRA12345B', gstin: 'N/A', address: 'MG Road Karnataka' });
  });

  it('the TDS report escapes text and keeps formula-like names as text', () => {
    const html = buildTdsReportXls({}, quarterOf('2026-05'), [{ supplierName: '=cmd|"/c calc"!A1 <b>', tdsAmount: 10, date: '2026-04-02' }], []);
    expect(html).toContain("<td>'=cmd|&quot;/c calc&quot;!A1 &lt;b&gt;</td>");
    expect(html).toContain('TAN: N/A | PAN: N/A');
  });
});
