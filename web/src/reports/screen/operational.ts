// The Loans and Service Jobs tabs: their builders over local rows, the texts shared on WhatsApp and
// the text-line PDFs. Pure except for the PDF bytes.
import { getDateInIST } from '../../core/utils/dates';
import { computeLoanSchedule, getLoanDueStatus, getLoanExtra, loanInterval, loanRepeat, type DueStatus, type LoanItem } from '../../expenses/schedule/loanSchedule';
import { getLoanSummary } from '../../expenses/loans/loanAlerts';
import { dueLabel, inEnglish } from '../../expenses/schedule/loanWords';
import { pdfSplit, pdfText } from '../../printing/pdf/pdfText';
import { formatReportDate } from '../dues';
import { fixed2, num, roundMoney } from '../money';
import { firstOf, lines, lower, text, type Row } from '../records';
import { isCountedInvoice } from './reportRules';

type LoanPayment = Parameters<typeof computeLoanSchedule>[1] extends readonly (infer P)[] | null | undefined ? P : never;
const inr = (n: number) => `INR ${fixed2(n)}`;

/** A4 page of text lines: a title, the company and a subtitle, then the lines wrapped at 180 mm. */
export async function buildLinesPdf(title: string, company: string, subtitle: string, body: readonly string[]): Promise<ArrayBuffer> {
  // the PDF library comes with the first PDF, not with the screen
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  doc.setFont('helvetica', 'bold').setFontSize(11).text(title, 14, 16);
  pdfText(doc.setFont('helvetica', 'normal').setFontSize(10), company || 'Shop', 14, 24);
  pdfText(doc, subtitle, 14, 31);
  let y = 42;
  for (const l of body) {
    for (const part of l ? pdfSplit(doc, l, 180) : ['']) {
      if (y > 280) { doc.addPage(); y = 16; }
      pdfText(doc, part, 14, y);
      y += 6;
    }
  }
  return doc.output('arraybuffer');
}

// ---- loans ----

const SCHEDULES: Record<string, string> = { daily: 'Daily', monthly: 'Monthly', weekly: 'Weekly', biweekly: 'Every 2 weeks', quarterly: 'Quarterly', yearly: 'Yearly', 'one-time': 'One time' };
export function scheduleLabel(loan: LoanItem): string {
  const r = loanRepeat(loan);
  if (r === 'custom') return `Every ${loanInterval(loan)} days`;
  return SCHEDULES[r] ?? 'Monthly';
}

export interface LoanReportRow {
  id: string; name: string; phone: string; schedule: string; installment: number; given: number; repay: number; extra: number; extraPercent: number; extraLabel: string;
  paid: number; balance: number; cycleDue: number; dueDate: string; dueLabel: string; daysOverdue: number; overdue: number; missed: number; charges: number;
  endDate: string; overdueLabel: string; missedLabel: string;
  /** what the screen words in the chosen language; the labels above are the shared texts' English */
  repeat: string; interval: number; missedStatus: DueStatus | null; overdueStatus: DueStatus | null;
}
export interface LoanReport { given: number; repay: number; extra: number; received: number; balance: number; overdue: number; missed: number; rows: LoanReportRow[]; asOf: string; asOfLabel: string }

export function buildLoanReport(a: { loans: readonly Row[]; payments: readonly Row[]; inCompany: (r: Row) => boolean; today: string }): LoanReport {
  const loans = a.loans.filter((l) => !firstOf(l, 'archivedAt', 'archived_at') && a.inCompany(l));
  const rows = loans.map((loan): LoanReportRow => {
    const pays = a.payments.filter((p) => text(firstOf(p, 'loanItemId', 'loan_item_id')) === text(loan.id) && (!firstOf(p, 'companyId', 'company_id') || a.inCompany(p)));
    const s = getLoanSummary(loan, pays as LoanPayment[], a.today);
    const dues = computeLoanSchedule(loan, pays as LoanPayment[], a.today);
    const status = getLoanDueStatus(dues);
    const { extra, extraPercent, repay } = getLoanExtra(loan);
    const dueDate = dues.nextDueDate ?? (text(firstOf(loan, 'nextDueDate', 'next_due_date')) ? getDateInIST(text(firstOf(loan, 'nextDueDate', 'next_due_date'))) : '');
    const missedStatus = dues.missedAmount > 0 ? getLoanDueStatus({ ...dues, pastEnd: false }) : null;
    const missedLabel = missedStatus ? dueLabel(missedStatus, inEnglish) : 'None';
    return {
      id: text(loan.id), name: text(firstOf(loan, 'personName', 'person_name', 'title')) || 'Borrower', phone: text(firstOf(loan, 'personPhone', 'person_phone', 'phone')),
      schedule: scheduleLabel(loan), installment: s.cycleAmount, given: s.totalTakenAmount, repay, extra, extraPercent,
      extraLabel: extra > 0 ? `Extra INR ${fixed2(extra)} · ${extraPercent}%` : '', paid: s.totalPaidAllTime, balance: s.totalRemaining, cycleDue: s.remaining,
      dueDate, dueLabel: dueDate ? formatReportDate(dueDate) : '',
      daysOverdue: dues.pastEnd ? dues.overdueDays : dues.missedAmount > 0 ? dues.missedDays : 0,
      overdue: roundMoney(dues.overdueAmount), missed: roundMoney(dues.missedAmount), charges: roundMoney(dues.chargesOutstanding), endDate: text(dues.endDate),
      overdueLabel: status.kind === 'overdue' ? `${dueLabel(status, inEnglish)} after ${formatReportDate(text(dues.endDate))}` : 'None', missedLabel,
      repeat: loanRepeat(loan), interval: loanInterval(loan), missedStatus, overdueStatus: status.kind === 'overdue' ? status : null,
    };
  }).sort((x, y) => y.daysOverdue - x.daysOverdue || y.balance - x.balance);
  const sum = (k: keyof LoanReportRow) => roundMoney(rows.reduce((s, r) => s + num(r[k]), 0));
  return { given: sum('given'), repay: sum('repay'), extra: sum('extra'), received: sum('paid'), balance: sum('balance'), overdue: sum('overdue'), missed: sum('missed'),
    rows, asOf: a.today, asOfLabel: formatReportDate(a.today) };
}

export function loanReminder(r: LoanReportRow): string {
  return `Hello ${r.name},\nyour ${r.schedule} loan balance is INR ${fixed2(r.balance)}. Due ${r.dueLabel || 'soon'}.`;
}

const loanTotals = (r: LoanReport) => [`Given ${inr(r.given)}`, `To repay ${inr(r.repay)}`, `Extra ${inr(r.extra)}`, `Received ${inr(r.received)}`, `Balance ${inr(r.balance)}`, `Missed ${inr(r.missed)}`, `Overdue ${inr(r.overdue)}`];
const loanLines = (r: LoanReportRow, sep: string) => [
  r.name, `${r.schedule} installment ${inr(r.installment)}`,
  [`Given ${inr(r.given)}`, ...(r.extra > 0 ? [`Repay ${inr(r.repay)} (extra ${inr(r.extra)}, ${r.extraPercent}%)`] : []), `Paid ${inr(r.paid)}`, `Balance ${inr(r.balance)}`].join(sep),
  [`Due ${r.dueLabel || '—'}`, `Missed ${r.missedLabel}`, `Overdue ${r.overdueLabel}`].join(sep),
];

export function buildLoanText(r: LoanReport, company: string): string {
  const out = [`${company || 'Shop'} — Loans`, `As of ${r.asOfLabel}`, loanTotals(r).join('  '), ''];
  for (const row of r.rows) out.push(...loanLines(row, ', '), '');
  if (!r.rows.length) out.push('No loans.');
  return out.join('\n').trim();
}

export const buildLoanPdf = (r: LoanReport, company: string) =>
  buildLinesPdf('Loans', company, `As of ${r.asOfLabel}`, [...loanTotals(r), '', ...(r.rows.length ? r.rows.flatMap((row) => [...loanLines(row, '   '), '']) : ['No loans.'])]);

// ---- service jobs ----

export type JobBucket = 'pending' | 'ready' | 'billed' | 'delivered';
export interface ServiceJob { id: string; no: string; customer: string; phone: string; technician: string; bucket: JobBucket; charged: number; parts: number; profit: number; days: number | null; dateLabel: string }
export interface ServiceJobsReport { pending: number; ready: number; delivered: number; averageDays: number; jobs: ServiceJob[]; technicians: Array<{ name: string; jobs: number; charged: number; profit: number }>; asOf: string; asOfLabel: string }

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const noon = (day: string) => Date.parse(`${day}T12:00:00+05:30`);

function bucketOf(inv: Row): JobBucket {
  const f = lower(firstOf(inv, 'fulfillmentStatus', 'fulfillment_status'));
  if (f === 'delivered') return 'delivered';
  if (f.includes('ready')) return 'ready';
  const kind = lower(inv.documentType ?? inv.docType ?? inv.type);
  const notFinal = lower(inv.documentStatus) === 'draft' || ['estimate', 'quotation', 'proforma'].some((k) => kind.includes(k));
  return text(inv.invoiceNo) && !notFinal ? 'billed' : 'pending';
}

export function buildServiceJobsReport(a: { invoices: readonly Row[]; people: readonly Row[]; inCompany: (r: Row) => boolean; today: string }): ServiceJobsReport {
  const who = (inv: Row) => {
    const v = text(firstOf(inv, 'createdBy', 'creatorId', 'creator_id'));
    if (!v) return 'Unassigned';
    if (!UUID.test(v)) return v;
    const p = a.people.find((x) => [x.id, x.pos_user_id, x.posUserId, x.creatorId].some((id) => text(id) === v));
    return p ? text(firstOf(p, 'name', 'full_name', 'username')) || 'Staff' : 'Staff';
  };
  const jobs = a.invoices.filter((inv) => isCountedInvoice(inv) && lower(inv.category) === 'service' && a.inCompany(inv)).map((inv): ServiceJob => {
    const g = Number(inv.grandTotal);
    const sign = inv.type === 'credit_note' ? -1 : 1;
    const charged = roundMoney(Number.isFinite(g) && g !== 0 ? g : lines(inv).reduce((s, l) => s + num(l.rate) * Math.abs(num(l.qty)), 0));
    const parts = roundMoney(sign * lines(inv).reduce((s, l) => s + num(l.buyRate ?? l.buyPrice) * Math.abs(num(l.qty)), 0));
    const bucket = bucketOf(inv);
    const day = getDateInIST(text(inv.date ?? inv.createdAt));
    const doneAt = text(firstOf(inv, 'fulfillmentStatusUpdatedAt', 'fulfillment_status_updated_at'));
    const days = bucket === 'delivered' && day && doneAt ? Math.max(0, Math.round((noon(getDateInIST(doneAt)) - noon(day)) / 86_400_000)) : null;
    return { id: text(inv.id), no: text(inv.invoiceNo), customer: text(inv.customerName) || 'Walk-in', phone: text(inv.customerPhone), technician: who(inv), bucket,
      charged, parts, profit: roundMoney(charged - parts), days, dateLabel: day ? formatReportDate(day) : '' };
  });
  const techs = new Map<string, { name: string; jobs: number; charged: number; profit: number }>();
  for (const j of jobs) {
    const t = techs.get(j.technician) ?? { name: j.technician, jobs: 0, charged: 0, profit: 0 };
    t.jobs += 1; t.charged = roundMoney(t.charged + j.charged); t.profit = roundMoney(t.profit + j.profit);
    techs.set(j.technician, t);
  }
  const known = jobs.filter((j) => j.days !== null).map((j) => j.days as number);
  return {
    pending: jobs.filter((j) => j.bucket === 'pending').length, ready: jobs.filter((j) => j.bucket === 'ready').length,
    delivered: jobs.filter((j) => j.bucket === 'delivered' || j.bucket === 'billed').length,
    averageDays: known.length ? Math.round(known.reduce((s, d) => s + d, 0) / known.length) : 0,
    jobs, technicians: [...techs.values()].sort((x, y) => y.profit - x.profit), asOf: a.today, asOfLabel: formatReportDate(a.today),
  };
}

export function buildServiceJobsText(r: ServiceJobsReport, company: string): string {
  const out = [`${company || 'Shop'} — Service jobs`, `As of ${r.asOfLabel}`, [`Pending ${r.pending}`, `Ready ${r.ready}`, `Delivered ${r.delivered}`].join('  '), `Average days to finish: ${r.averageDays}`, ''];
  for (const t of r.technicians) out.push(t.name, `${t.jobs} jobs, charged ${inr(t.charged)}, profit ${inr(t.profit)}`, '');
  for (const j of r.jobs) out.push(j.customer, `${j.dateLabel || '—'} · ${j.no || 'No bill number'} · ${j.bucket} · ${j.technician}`, `Charged ${inr(j.charged)}, Parts ${inr(j.parts)}, Profit ${inr(j.profit)}`, '');
  if (!r.jobs.length) out.push('No service jobs.');
  return out.join('\n').trim();
}

export const buildServiceJobsPdf = (r: ServiceJobsReport, company: string) => buildLinesPdf('Service jobs', company, `As of ${r.asOfLabel}`, [
  `Pending ${r.pending}`, `Ready ${r.ready}`, `Delivered ${r.delivered}`, `Average days to finish: ${r.averageDays}`, '', 'Technicians',
  ...r.technicians.flatMap((t) => [t.name, [`${t.jobs} jobs`, `Charged ${inr(t.charged)}`, `Profit ${inr(t.profit)}`].join('   '), '']),
  'Jobs', ...r.jobs.flatMap((j) => [j.customer, [j.dateLabel || '—', j.bucket, j.technician].join('   '), [`Charged ${inr(j.charged)}`, `Parts ${inr(j.parts)}`, `Profit ${inr(j.profit)}`].join('   '), '']),
]);
