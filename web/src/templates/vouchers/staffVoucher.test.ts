import { describe, expect, it } from 'vitest';
import { voucherFigures, voucherKind, voucherPdfName, voucherWhatsappText } from './staffVoucher';

describe('staff vouchers', () => {
  it.each([
    [{ payout_type: 'advance_recovery', payroll_month: '2025-06' }, 'repayment'],
    [{ type: 'daily_wage' }, 'daily'],
    [{ daily_payout_date: '2025-06-01', payroll_month: '2025-06' }, 'daily'],
    [{ payroll_month: '2025-06' }, 'salary'],
    [{ type: 'advance' }, 'loan'],
  ])('%j is a %s voucher', (t, kind) => expect(voucherKind(t)).toBe(kind));

  it('a daily wage is a salary slip by its file name, cleaned of path characters', () => {
    const f = voucherFigures({ type: 'daily_wage', staff_name: 'Ravi / Kumar', date: '2025-06-14', amount: 600 }, { name: 'Shop' });
    expect(voucherPdfName(f)).toBe('Salary_Slip_Ravi___Kumar_2025-06-14.pdf');
  });

  it('a loan of 5,000 with 5,000 recovered is fully cleared', () => {
    const f = voucherFigures({ type: 'advance', amount: 5000, recovered_amount: 5000, id: 'abcdef123456' }, {});
    expect([f.cleared, f.outstanding, f.number, f.issuer.name]).toEqual([true, 0, 'ABCDEF12', 'KESTROVA STORE']);
    expect(voucherWhatsappText(f)).toContain('*Loan Status:* Fully Cleared');
  });

  it('a salary slip lists extra and advance and ends with the store', () => {
    const text = voucherWhatsappText(voucherFigures({ payroll_month: 'June 2025', amount: 9500, gross_salary: 10500, extra_amount: 500, advance_deducted: 1000, staff_name: 'Meena' }, { name: 'Sri Lakshmi' }));
    expect(text.split('\n')[0]).toBe('*📋 SALARY PAYMENT SLIP*');
    expect(text).toContain('*Gross Salary:* ₹10000.00');
    expect(text).toContain('*Advance Deducted:* -₹1000.00');
    expect(text.endsWith('_Thank you • Sri Lakshmi_')).toBe(true);
  });
});
