// The WhatsApp texts about a loan: the reminder to its person, a payment receipt, and a note. Pure.
import { formatDmy } from '../schedule/cycleDates';
import { formatInr, getLoanNextDue, type LoanDues, type LoanItem } from '../schedule/loanSchedule';
import { inEnglish, loanExtraText, nextDueText } from '../schedule/loanWords';
import { formatPaymentTime, payFromLabel, type LoanPayment } from '../schedule/paymentTags';
import { chatLink } from '../../core/platform/whatsappLinks';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

export function loanReminderText(loan: LoanItem, dues: LoanDues, store: string, today: string, label = ''): string {
  const next = getLoanNextDue(dues, today);
  const lines = [
    next.date ? `• Next Due Date: ${nextDueText(next, inEnglish)}` : '• Next Due Date: Pending',
    dues.nextDueShortfall > 0 ? `• Amount Due: ${formatInr(dues.nextDueShortfall)}` : '',
    dues.pastEnd && dues.overdueAmount > 0 ? `• Overdue: ${formatInr(dues.overdueAmount)} (${label} after ${formatDmy(dues.endDate)})` : '',
    !dues.pastEnd && dues.missedAmount > 0 ? `• Missed: ${formatInr(dues.missedAmount)} (${label})` : '',
    dues.chargesOutstanding > 0 ? `• Charges: ${formatInr(dues.chargesOutstanding)}` : '',
    dues.extraAmount > 0 ? `• Taken: ${formatInr(dues.takenAmount)} · Repay: ${formatInr(dues.repayAmount)} (${loanExtraText(loan, inEnglish)})` : '',
    `• Balance: ${formatInr(dues.outstanding)}`,
  ].filter(Boolean);
  return [
    `*Kestrova Notice: ${text(loan.title)}*`, `Hello ${text(loan.personName) || 'Sir/Madam'},`,
    `This is regarding the ${text(loan.category) || 'Loan/Rent'} schedule for *${store || 'Kestrova Store'}*.`, '', ...lines, '', 'Thank you!',
  ].join('\n');
}

export function paymentReceiptText(loan: LoanItem, payment: LoanPayment, store: string, paidFor: string): string {
  const time = formatPaymentTime(payment);
  return [
    '🧾 *PAYMENT RECEIPT*', text(loan.personName) ? `Hello *${text(loan.personName)}*,` : 'Hello,', `Payment confirmation from *${store || 'Kestrova Store'}*:`,
    `• *Regarding:* ${text(loan.title)}`, '', `• *Amount Paid:* ₹${(Number(payment.amount) || 0).toFixed(2)}`,
    `• *Paid On:* ${formatDmy(payment.paidDate)}${time ? ` at ${time}` : ''}`, `• *Payment Mode:* ${text(payment.mode) || 'Cash'}`,
    `• *Paid For:* ${paidFor || 'N/A'}`, `• *Paid From:* ${payFromLabel(payment)}`, '', 'Thank you!', '— Sent via Kestrova',
  ].join('\n');
}

export function noteShareText(note: { title?: unknown; body?: unknown }, store: string): string {
  return `*${text(note.title)}* (${store || 'Kestrova Store'})\n\n${text(note.body)}`;
}

/** A click-to-chat link; a 10-digit number is taken as an Indian mobile. */
export function whatsAppLink(phone: unknown, message: string): string {
  const digits = text(phone).replace(/\D/g, '');
  const number = digits.length === 10 ? `91${digits}` : digits;
  return chatLink(number, message);
}
