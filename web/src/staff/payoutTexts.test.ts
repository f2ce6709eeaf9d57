import { describe, expect, it } from 'vitest';
import { buildAdvanceText, buildDailyWageVoucherText, buildPayoutVoucherText, buildSalaryReceiptText } from './payoutTexts';

const receipt = {
  storeName: 'Asha Traders', staffName: 'Meena', monthLabel: 'December 2026', baseSalary: 26000, workingDays: 26,
  present: 20, halfDay: 2, absent: 3, absentDeduction: 3000, suggestedGross: 23000, paidBefore: 0, net: 18000, method: 'cash',
};

describe('payout texts', () => {
  it('a salary receipt with the advance kept back and a balance still due', () => {
    const text = buildSalaryReceiptText({ ...receipt, advanceDeducted: 5000, loanLeft: 0, dueAfter: 0 });
    expect(text.split('\n')).toEqual([
      '🧾 *SALARY PAYMENT RECEIPT* 🧾', '*Asha Traders*', '='.repeat(31), 'Staff: *Meena*', 'Month: *December 2026*', '',
      '• Monthly Base Salary: ₹26,000.00', '• Working Days: 26 days', '• Attendance: 20 Present, 2 Half Day, 3 Absent',
      '• Absent Deduction: -₹3,000.00', '• Suggested Gross Salary: ₹23,000.00', '• Advance Deducted: -₹5,000.00',
      '• Remaining Advance Balance: ₹0.00', '• Previously Paid: ₹0.00', '• Paid this Voucher: ₹18,000.00', '• Total Paid to Date: ₹18,000.00',
      '-'.repeat(31), '*Net Paid: ₹18,000.00* (Cash)', '• *Salary Status: Fully Paid* ✅', '='.repeat(31), 'Thank you for your hard work!',
    ]);
  });

  it('a part payment says what is still due; absences not deducted read as paid leave', () => {
    const text = buildSalaryReceiptText({ ...receipt, absentDeduction: 0, suggestedGross: 26000, paidBefore: 10000, net: 6000, method: 'bank', dueAfter: 10000 });
    expect(text).toContain('\n• Absent Status: 3 day(s) (Paid Leave / ₹0 Deducted)\n');
    expect(text).toContain('\n• Total Paid to Date: ₹16,000.00\n');
    expect(text).toContain('\n*Net Paid: ₹6,000.00* (Bank Transfer)\n• *Remaining Salary Balance Due: ₹10,000.00* (Partially Paid)\n');
    expect(text).not.toContain('Advance Deducted');
  });

  it('a daily-wage voucher over several shifts, and the history voucher of it', () => {
    const v = buildDailyWageVoucherText({
      staffName: 'Ravi', dates: ['2026-12-14', '2026-12-15', '2026-12-17'], date: '2026-12-17', rate: 800, gross: 2000, advanceDeducted: 500, loanLeft: 1000, net: 1500, method: 'cash',
    });
    expect(v).toMatch(/^🧾 \*DAILY WAGE PAYMENT VOUCHER\* 🧾\n={31}\nStaff: \*Ravi\*\nDate: \*.+ – .+ \(3 days\)\*\n\n/);
    expect(v).toContain('• Days Settled: 3 day(s)\n• Gross Earned: ₹2,000.00\n• Kharcha / Advance Deducted: -₹500.00\n• Remaining Advance Balance: ₹1,000.00\n');
    const h = buildPayoutVoucherText({ payout_type: 'daily_wage', staff_name: 'Ravi', amount: 1500, date: '2026-12-17', time: '06:00 PM', daily_payout_date: '2026-12-17', payment_method: 'cash', advance_deducted: 500 }, 'Asha Traders');
    expect(h.split('\n')).toEqual([
      '🧾 *DAILY WAGE PAYMENT VOUCHER*', '*Store:* Asha Traders', '*Staff:* Ravi', '*Date:* 2026-12-17 (06:00 PM)', '*Shift Date:* 2026-12-17',
      '-'.repeat(32), '• Amount Paid: *₹1,500.00*', '• Payment Mode: CASH (Business Account)', '• Advance Deducted: ₹500.00',
      '-'.repeat(32), 'Status: *Paid & Settled* ✅', 'Thank you! 🙏',
    ]);
  });

  it('an advance message with its notes and the whole outstanding balance; without a store or notes their lines go', () => {
    expect(buildAdvanceText({ staffName: 'Meena', storeName: 'Asha Traders', amount: 5000, date: '2026-12-14', notes: 'Medical', outstanding: 7000 }).split('\n')).toEqual([
      'Hello *Meena*,', '', 'An advance payment has been recorded:', 'Store: *Asha Traders*', '• Amount: *₹5,000.00*', '• Date: *Monday, 14 Dec 2026*',
      'Notes: Medical', '• Current Outstanding Advance: *₹7,000.00*', '', 'Thank you!',
    ]);
    expect(buildAdvanceText({ amount: 100, date: '2026-12-14', outstanding: 100 })).not.toMatch(/Store:|Notes:/);
  });
});
