import { describe, expect, it } from 'vitest';
import { computeLoanSchedule } from '../schedule/loanSchedule';
import { loanReminderText, paymentReceiptText, whatsAppLink } from './loanMessages';

describe('loan messages', () => {
  const loan = { id: 'L', title: 'Shop rent', personName: 'Ravi', repeat: 'monthly', takenAmount: 3000, monthlyAmount: 1000, takenDate: '2025-01-01', nextDueDate: '2025-02-01' };

  it('reminds with the next due, missed amount and balance, leaving empty lines out', () => {
    const dues = computeLoanSchedule(loan, [], '2025-02-10');
    expect(loanReminderText(loan, dues, 'Asha Traders', '2025-02-10', '1 month (9 days)')).toBe([
      '*Kestrova Notice: Shop rent*', 'Hello Ravi,', 'This is regarding the Loan/Rent schedule for *Asha Traders*.', '',
      '• Next Due Date: 01-03-2025 (In 19 days)', '• Amount Due: ₹1,000', '• Missed: ₹1,000 (1 month (9 days))', '• Balance: ₹3,000', '', 'Thank you!',
    ].join('\n'));
  });

  it('writes a receipt with the time only when one was entered', () => {
    const text = paymentReceiptText(loan, { id: 'p', amount: 1000, paidDate: '2025-02-01', paidAt: '2025-02-01T12:00:00.000Z', pocket: 'personal' }, '', '01-02-2025');
    expect(text).toContain('• *Paid On:* 01-02-2025\n');
    expect(text).toContain('• *Paid From:* Personal Pocket');
    expect(text).toContain('*Kestrova Store*');
    expect(whatsAppLink('98765 43210', 'a b')).toBe('https://wa.me/919876543210?text=a%20b');
  });
});
