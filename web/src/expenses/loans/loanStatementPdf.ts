// The loan statement PDF: the loan's amounts and dues, its person and dates, and its recent
// repayments. Drawn through pdfText so Hindi and Kannada names print.
import { jsPDF } from 'jspdf';
import { saveFileToDevice } from '../../core/files/saveFile';
import { getTodayIST } from '../../core/utils';
import { pdfFit, pdfFontsReady, pdfText } from '../../printing/pdf/pdfText';
import { formatDmy } from '../schedule/cycleDates';
import { buildLoanHistory } from '../schedule/loanPlans';
import { formatInr, formatLoanExtra, getLoanNextDue, type LoanItem } from '../schedule/loanSchedule';
import { payFromLabel, type LoanPayment } from '../schedule/paymentTags';

export interface StatementStore { name: string; phone?: string; gstin?: string }

/** Every character of the title outside letters, digits, "_" and "-" becomes "_". */
export const statementFileName = (title: unknown, today: string) => `Loan_Statement_${String(title ?? '').replace(/[^A-Za-z0-9_-]/g, '_')}_${today}.pdf`;

export async function loanStatementPdf(loan: LoanItem, payments: readonly LoanPayment[], store: StatementStore, today = getTodayIST()): Promise<jsPDF> {
  await pdfFontsReady();
  const { items, dues } = buildLoanHistory(loan, payments, today);
  const doc = new jsPDF({ unit: 'mm', format: 'a4' });
  const W = doc.internal.pageSize.getWidth();
  const H = doc.internal.pageSize.getHeight();
  doc.setFont('helvetica', 'bold').setFontSize(14);
  pdfText(doc, store.name || 'Kestrova Store', 14, 16);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  pdfText(doc, [store.phone ? `Phone: ${store.phone}` : '', store.gstin ? `GSTIN: ${store.gstin}` : ''].filter(Boolean).join('   '), 14, 22);
  doc.setFont('helvetica', 'bold').setFontSize(16);
  pdfText(doc, 'Loan / Rent Statement', W - 14, 16, { align: 'right' });
  doc.setFont('helvetica', 'normal').setFontSize(9);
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
  row('Total Taken Amount', `${formatInr(dues.takenAmount)}${dues.extraAmount > 0 ? `  (Repay ${formatInr(dues.repayAmount)} · ${formatLoanExtra(loan)})` : ''}`);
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
  row('Next Installment Due:', next.date ? `${formatDmy(next.date)} (${next.when})` : next.when);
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
    pdfText(doc, pdfFit(doc, item.isExtra ? 'Extra payment' : item.paidFor, 72), 40, y);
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
