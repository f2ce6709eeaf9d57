// The loan statement PDF: the loan's amounts and dues, its person and dates, and its recent
// repayments. Drawn through pdfText so Hindi and Kannada names print.
import type { jsPDF } from 'jspdf';
import { saveFileToDevice } from '../../core/files/saveFile';
import { getTodayIST } from '../../core/utils';
import { pdfFit, pdfFontsReady, pdfText } from '../../printing/pdf/pdfText';
import { formatDmy } from '../schedule/cycleDates';
import { buildLoanHistory } from '../schedule/loanPlans';
import { formatInr, getLoanNextDue, type LoanItem } from '../schedule/loanSchedule';
import { inEnglish, loanExtraText, nextDueText, nextDueWhen, paidForText } from '../schedule/loanWords';
import { formatPaymentTime, payFromLabel, type LoanPayment } from '../schedule/paymentTags';
import { ledgerRows } from './loanLedger';

export interface StatementStore { name: string; phone?: string; gstin?: string }

/** Every character of the title outside letters, digits, "_" and "-" becomes "_". */
export const statementFileName = (title: unknown, today: string, kind: 'Statement' | 'Ledger' = 'Statement') => `Loan_${kind}_${String(title ?? '').replace(/[^A-Za-z0-9_-]/g, '_')}_${today}.pdf`;

/** Both statements open alike: the store's name, phone and GSTIN on the left, the title on the right. */
function storeHeader(doc: jsPDF, store: StatementStore, title: string): void {
  const W = doc.internal.pageSize.getWidth();
  doc.setFont('helvetica', 'bold').setFontSize(14);
  pdfText(doc, store.name || 'Kestrova Store', 14, 16);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  pdfText(doc, [store.phone ? `Phone: ${store.phone}` : '', store.gstin ? `GSTIN: ${store.gstin}` : ''].filter(Boolean).join('   '), 14, 22);
  doc.setFont('helvetica', 'bold').setFontSize(16);
  pdfText(doc, title, W - 14, 16, { align: 'right' });
  doc.setFont('helvetica', 'normal').setFontSize(9);
}

export async function loanStatementPdf(loan: LoanItem, payments: readonly LoanPayment[], store: StatementStore, today = getTodayIST()): Promise<jsPDF> {
  await pdfFontsReady();
  const { items, dues } = buildLoanHistory(loan, payments, today);
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ unit: 'mm', format: 'a4' });
  const W = doc.internal.pageSize.getWidth();
  const H = doc.internal.pageSize.getHeight();
  storeHeader(doc, store, 'Loan / Rent Statement');
  pdfText(doc, `Date: ${formatDmy(today)}   Ref ID: ${String(loan.id ?? '').slice(0, 12)}`, W - 14, 22, { align: 'right' });
  pdfText(doc, `${dues.settled ? '✓ Fully Settled' : 'Active Account'}   Pocket: ${loan.payFrom === 'personal' ? 'Personal Pocket' : 'Business Pocket'}`, W - 14, 27, { align: 'right' });
  doc.line(14, 31, W - 14, 31);

  let y = 38;
  const row = (label: string, value: string) => {
    doc.setFont('helvetica', 'normal');
    pdfText(doc, label, 14, y);
    doc.setFont('helvetica', 'bold');
    pdfText(doc, pdfFit(doc, value, W - 100), W - 14, y, { align: 'right' });
    y += 6;
  };
  doc.setFontSize(10);
  pdfText(doc, String(loan.title ?? ''), 14, y);
  y += 7;
  row('Total Taken Amount', `${formatInr(dues.takenAmount)}${dues.extraAmount > 0 ? `  (Repay ${formatInr(dues.repayAmount)} · ${loanExtraText(loan, inEnglish)})` : ''}`);
  row('Monthly / Cycle Amount', `${formatInr(Number(loan.monthlyAmount) || 0)}  Repeat: ${String(loan.repeat || 'monthly')}`);
  row('Total Repaid', formatInr(dues.paidTotal));
  row('Outstanding Balance', formatInr(dues.outstanding));
  if (dues.chargesTotal > 0) row('Charges', `${formatInr(dues.chargesTotal)} (still owed ${formatInr(dues.chargesOutstanding)})`);
  if (dues.missedAmount > 0) row('Missed', `${formatInr(dues.missedAmount)} since ${formatDmy(dues.missedSince)}`);
  if (dues.pastEnd && dues.overdueAmount > 0) row('Overdue', `${formatInr(dues.overdueAmount)} after ${formatDmy(dues.endDate)}`);
  y += 3;
  doc.setFont('helvetica', 'bold');
  pdfText(doc, 'Contact / Beneficiary Details', 14, y);
  y += 6;
  row('Person / Office:', String(loan.personName || '-'));
  row('Phone Number:', String(loan.phone || '-'));
  row('Category:', String(loan.category || 'General'));
  row('Payment Mode:', loan.payFrom === 'personal' ? 'Personal Pocket' : 'Business Expense Pocket');
  y += 3;
  doc.setFont('helvetica', 'bold');
  pdfText(doc, 'Timeline & Due Dates', 14, y);
  y += 6;
  const next = getLoanNextDue(dues, today);
  row('Taken / Start Date:', formatDmy(loan.takenDate) || '-');
  row('Giving / Return Date:', formatDmy(loan.givingDate) || '-');
  row('Next Installment Due:', nextDueText(next, inEnglish));
  row('Repeat Frequency:', String(loan.repeat || 'monthly'));
  if (loan.note) {
    y += 3;
    doc.setFont('helvetica', 'bold');
    pdfText(doc, 'Agreement Terms & Notes', 14, y);
    doc.setFont('helvetica', 'normal');
    pdfText(doc, pdfFit(doc, `"${String(loan.note)}"`, W - 28), 14, y + 6);
    y += 12;
  }
  const paid = items.filter((i) => i.type === 'payment');
  y += 3;
  doc.setFont('helvetica', 'bold');
  pdfText(doc, `Recent Repayments (${paid.length})`, 14, y);
  y += 6;
  pdfText(doc, 'Date', 14, y); pdfText(doc, 'Paid For', 40, y); pdfText(doc, 'Amount', 140, y, { align: 'right' }); pdfText(doc, 'Mode', 146, y); pdfText(doc, 'Pocket', 170, y);
  doc.line(14, y + 2, W - 14, y + 2);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  y += 7;
  for (const item of paid.slice(0, 8)) {
    if (item.type !== 'payment') continue;
    pdfText(doc, formatDmy(item.date), 14, y);
    pdfText(doc, pdfFit(doc, item.isExtra ? 'Extra payment' : paidForText(item.paidFor, inEnglish), 72), 40, y);
    pdfText(doc, formatInr(Number(item.payment.amount) || 0), 140, y, { align: 'right' });
    pdfText(doc, pdfFit(doc, String(item.payment.mode ?? ''), 22), 146, y);
    pdfText(doc, pdfFit(doc, payFromLabel(item.payment), W - 184), 170, y);
    y += 6;
  }
  if (paid.length > 8) pdfText(doc, `...plus ${paid.length - 8} earlier payments (view full payment history report)`, 14, y);
  doc.setFontSize(9);
  pdfText(doc, 'Receiver / Lender Signature', 14, H - 30);
  pdfText(doc, 'Authorized Store Signatory', W - 14, H - 30, { align: 'right' });
  pdfText(doc, 'Kestrova Financial Books • Loans & Rent Module', 14, H - 12);
  pdfText(doc, 'Page 1 of 1', W - 14, H - 12, { align: 'right' });
  return doc;
}

export async function downloadLoanStatement(loan: LoanItem, payments: readonly LoanPayment[], store: StatementStore): Promise<string> {
  const today = getTodayIST();
  const doc = await loanStatementPdf(loan, payments, store, today);
  const name = statementFileName(loan.title, today);
  await saveFileToDevice(name, doc.output('arraybuffer'), 'application/pdf');
  return name;
}

/** The repayment ledger: every payment with the balance left after it, and the missed or late periods between. */
export async function loanLedgerPdf(loan: LoanItem, payments: readonly LoanPayment[], store: StatementStore, today = getTodayIST()): Promise<jsPDF> {
  await pdfFontsReady();
  const { rows, dues, paymentCount } = ledgerRows(loan, payments, today);
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ unit: 'mm', format: 'a4' });
  const W = doc.internal.pageSize.getWidth();
  const H = doc.internal.pageSize.getHeight();
  storeHeader(doc, store, 'Repayment Ledger Statement');
  pdfText(doc, `Generated: ${formatDmy(today)}`, W - 14, 22, { align: 'right' });
  doc.line(14, 27, W - 14, 27);
  let y = 34;
  doc.setFont('helvetica', 'bold').setFontSize(11);
  pdfText(doc, pdfFit(doc, `${String(loan.title ?? '')} — ${String(loan.category || 'Loan')} Account`, W - 28), 14, y);
  y += 6;
  doc.setFont('helvetica', 'normal').setFontSize(9);
  pdfText(doc, `Beneficiary / Lender: ${String(loan.personName || '-')}${loan.phone ? ` (${String(loan.phone)})` : ''}`, 14, y);
  y += 6;
  const next = getLoanNextDue(dues, today);
  pdfText(doc, `Taken Date: ${formatDmy(loan.takenDate) || '-'}    Giving / End Date: ${formatDmy(dues.endDate) || '-'}    Next Due: ${next.date ? formatDmy(next.date) : nextDueWhen(next, inEnglish)}`, 14, y);
  y += 6;
  pdfText(doc, `Total Taken: ${formatInr(dues.takenAmount)}${dues.extraAmount > 0 ? ` (Repay ${formatInr(dues.repayAmount)} · ${loanExtraText(loan, inEnglish)})` : ''}    Cycle Installment: ${formatInr(Number(loan.monthlyAmount) || 0)}`, 14, y);
  y += 6;
  pdfText(doc, `Total Repaid: ${formatInr(dues.paidTotal)}    Net Balance: ${formatInr(dues.outstanding)}`, 14, y);
  y += 9;
  doc.setFont('helvetica', 'bold').setFontSize(10);
  pdfText(doc, `Complete Repayment Ledger (${paymentCount} Entries)`, 14, y);
  y += 6;
  const head = () => {
    doc.setFont('helvetica', 'bold').setFontSize(8);
    pdfText(doc, 'Paid Date', 14, y); pdfText(doc, 'Paid For', 38, y); pdfText(doc, 'Amount (₹)', 128, y, { align: 'right' });
    pdfText(doc, 'Mode', 132, y); pdfText(doc, 'Pocket', 152, y); pdfText(doc, 'Balance Remaining', W - 14, y, { align: 'right' });
    doc.line(14, y + 2, W - 14, y + 2);
    doc.setFont('helvetica', 'normal');
    y += 7;
  };
  head();
  if (rows.length === 0) pdfText(doc, 'No payments recorded yet for this loan item.', 14, y);
  for (const r of rows) {
    // a row never splits: it moves whole to a new page, which starts with the column heads again
    if (y > H - 45) { doc.addPage(); y = 20; head(); }
    if (r.kind === 'payment') {
      const time = formatPaymentTime(r.item.payment);
      pdfText(doc, `${formatDmy(r.item.date)}${time ? ` ${time}` : ''}`, 14, y);
      pdfText(doc, pdfFit(doc, r.item.isExtra ? 'Extra payment' : paidForText(r.item.paidFor, inEnglish), 70), 38, y);
      pdfText(doc, formatInr(Number(r.item.payment.amount) || 0), 128, y, { align: 'right' });
      pdfText(doc, pdfFit(doc, String(r.item.payment.mode ?? ''), 18), 132, y);
      pdfText(doc, pdfFit(doc, payFromLabel(r.item.payment), 26), 152, y);
      pdfText(doc, formatInr(r.balance), W - 14, y, { align: 'right' });
    } else {
      const p = r.item;
      const dates = p.from === p.to ? formatDmy(p.from) : `${formatDmy(p.from)} to ${formatDmy(p.to)}`;
      doc.setTextColor(150, 60, 60);
      pdfText(doc, pdfFit(doc, `${p.type === 'missed' ? 'Missed' : 'Paid late'}: ${dates}${p.paidOn ? ` · paid on ${formatDmy(p.paidOn)}` : ''}`, 110), 38, y);
      pdfText(doc, `${p.type === 'missed' ? 'Still owed' : 'Paid'}: ${formatInr(p.amount)}`, W - 14, y, { align: 'right' });
      doc.setTextColor(0, 0, 0);
    }
    y += 6;
  }
  y += 4;
  doc.setFont('helvetica', 'bold').setFontSize(10);
  pdfText(doc, `Total Repaid: ${formatInr(dues.paidTotal)}`, W - 14, y, { align: 'right' });
  pdfText(doc, `Closing Balance: ${formatInr(dues.outstanding)}`, W - 14, y + 6, { align: 'right' });
  const pages = doc.getNumberOfPages();
  for (let i = 1; i <= pages; i += 1) {
    doc.setPage(i);
    doc.setFont('helvetica', 'normal').setFontSize(9);
    if (i === pages) {
      pdfText(doc, 'Receiver / Lender Signature', 14, H - 30);
      pdfText(doc, 'Authorized Store Signatory', W - 14, H - 30, { align: 'right' });
    }
    pdfText(doc, 'Kestrova Financial Books • Loans & Rent Module', 14, H - 12);
    pdfText(doc, `Page ${i} of ${pages}`, W - 14, H - 12, { align: 'right' });
  }
  return doc;
}

export async function downloadLoanLedger(loan: LoanItem, payments: readonly LoanPayment[], store: StatementStore): Promise<string> {
  const today = getTodayIST();
  const doc = await loanLedgerPdf(loan, payments, store, today);
  const name = statementFileName(loan.title, today, 'Ledger');
  await saveFileToDevice(name, doc.output('arraybuffer'), 'application/pdf');
  return name;
}
