import { afterEach, describe, expect, it } from 'vitest';
import { i18n } from '../../core/i18n';
import { applyLoanPayment, buildLoanHistory } from './loanPlans';
import { computeLoanSchedule, getLoanDueStatus, getLoanNextDue, type LoanItem } from './loanSchedule';
import { countText, dueLabel, inEnglish, loanExtraText, nextDueWhen, paidForText, paymentLineText } from './loanWords';

const monthly = (over: Partial<LoanItem> = {}): LoanItem => ({
  repeat: 'monthly', takenAmount: 3000, monthlyAmount: 1000, takenDate: '2025-01-31', nextDueDate: '2025-02-28', ...over,
});
const preview = (amount: number, extra = false) => applyLoanPayment(monthly(), [], amount, '2025-03-01', extra, '2025-03-01').lines.map((l) => paymentLineText(l));
// a daily loan's payment of one and a half installments: its own day and half of a missed one
const paidFor = () => {
  const { items } = buildLoanHistory(
    { repeat: 'daily', takenAmount: 500, monthlyAmount: 100, takenDate: '2025-03-01', nextDueDate: '2025-03-02' },
    [{ id: 'p', amount: 150, paidDate: '2025-03-03', paidAt: '2025-03-03T12:00:00.000Z' }], '2025-03-06',
  );
  const payment = items.find((i) => i.type === 'payment');
  return payment?.type === 'payment' ? payment.paidFor : [];
};

afterEach(() => i18n.changeLanguage('en'));

describe('a loan in words', () => {
  it.each([
    ['en', 1, 'day', '1 day'], ['en', 3, 'day', '3 days'], ['en', 0, 'month', '0 months'], ['en', 2, 'fortnight', '2 fortnights'],
    ['en', 2, 'odd', '2 odds'], ['hi', 1, 'week', '1 हफ़्ता'], ['hi', 4, 'week', '4 हफ़्ते'], ['kn', 1, 'day', '1 ದಿನ'], ['kn', 5, 'day', '5 ದಿನಗಳು'],
  ])('%s: %i %s reads "%s"', async (lang, n, unit, text) => {
    await i18n.changeLanguage(lang);
    expect(countText(n, unit)).toBe(text);
  });

  it('words a payment preview, joining its parts', () => {
    expect(preview(3000)).toEqual(['Clears the whole balance (₹3,000).']);
    expect(preview(1500)).toEqual(['Pays all 1 month missed and ₹500 towards 28-03-2025.', 'Next due: 28-03-2025 (In 27 days).', 'No missed days left.']);
    expect(preview(2000)[0]).toBe('Pays all 1 month missed and 1 month ahead (28-03-2025).');
    expect(preview(500, true)[0]).toMatch(/^Extra payment: lowers the balance by ₹500/);
    // three parts: a list with "and" before the last
    const daily: LoanItem = { repeat: 'daily', takenAmount: 1000, monthlyAmount: 100, takenDate: '2025-02-25', nextDueDate: '2025-02-26' };
    const { lines } = applyLoanPayment(daily, [], 650, '2025-03-01', false, '2025-03-01');
    expect(paymentLineText(lines[0])).toBe('Pays today (01-03-2025), all 3 days missed, 2 days ahead (02-03-2025 to 03-03-2025) and ₹50 towards 04-03-2025.');
  });

  it('words the due states and the extra of a repay total', () => {
    const ended = computeLoanSchedule(monthly({ givingDate: '2025-05-01' }), [], '2025-05-11');
    expect(dueLabel(getLoanDueStatus(ended))).toBe('10 days');
    expect(nextDueWhen(getLoanNextDue(ended, '2025-05-11'))).toBe('Ended · overdue 10 days');
    const missed = computeLoanSchedule(monthly(), [], '2025-03-10');
    expect(dueLabel(getLoanDueStatus(missed))).toBe('1 month (10 days)');
    expect(dueLabel(getLoanDueStatus(computeLoanSchedule(monthly(), [], '2025-02-20')))).toBe('');
    expect(['2025-02-28', '2025-02-27', '2025-02-20'].map((d) => nextDueWhen(getLoanNextDue(computeLoanSchedule(monthly(), [], d), d))))
      .toEqual(['Due today', 'Due tomorrow', 'In 8 days']);
    expect(nextDueWhen(getLoanNextDue(computeLoanSchedule(monthly(), [{ id: 'a', amount: 3000, paidDate: '2025-03-01' }], '2025-03-01')))).toBe('Settled');
    expect(loanExtraText({ repeat: 'one-time', takenAmount: 10000, repayAmount: 11000 })).toBe('Extra ₹1,000 · 10%');
    expect(loanExtraText(monthly())).toBe('');
  });

  it('words what a payment paid for', () => {
    expect(paidForText(paidFor())).toBe('03-03-2025 + ₹50 towards 02-03-2025 (missed)');
  });

  it('reads in Hindi and Kannada, plural forms included, while printed words stay English', async () => {
    await i18n.changeLanguage('hi');
    expect(preview(1500)).toEqual(['सभी छूटे 1 महीना और 28-03-2025 के लिए ₹500 चुकाता है।', 'अगली देय: 28-03-2025 (27 दिन में)।', 'कोई छूटा दिन नहीं बचा।']);
    const missed = computeLoanSchedule(monthly(), [], '2025-04-10');
    expect(dueLabel(getLoanDueStatus(missed))).toBe('2 महीने (41 दिन)');
    expect(dueLabel(getLoanDueStatus(missed), inEnglish)).toBe('2 months (41 days)');
    await i18n.changeLanguage('kn');
    expect(nextDueWhen(getLoanNextDue(computeLoanSchedule(monthly(), [], '2025-02-27'), '2025-02-27'))).toBe('ನಾಳೆ ಬಾಕಿ');
    expect(nextDueWhen({ date: '2025-03-05', kind: 'upcoming', days: 1 })).toBe('1 ದಿನದಲ್ಲಿ');
    expect(nextDueWhen({ date: '2025-03-05', kind: 'upcoming', days: 4 })).toBe('4 ದಿನಗಳಲ್ಲಿ');
    expect(paidForText(paidFor())).toBe('03-03-2025 + 02-03-2025 ಗಾಗಿ ₹50 (ತಪ್ಪಿದ)');
    expect(paidForText(paidFor(), inEnglish)).toBe('03-03-2025 + ₹50 towards 02-03-2025 (missed)');
  });
});
