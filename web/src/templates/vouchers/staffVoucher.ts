// A payment to a staff member as a voucher: its kind, figures, file name and WhatsApp text. The
// voucher is informational; nothing is written anywhere.
import { numberToWords } from '../../core/utils/money';
import { safePdfName } from '../pdf/paging';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form records

export type VoucherKind = 'repayment' | 'daily' | 'salary' | 'loan';
export const PRINT_FORMAT_KEY = 'kestrova_printer_format';
export const VOUCHER_FORMATS = {
  'thermal-2inch': { label: '2″ Thermal (58mm)', page: '58mm auto', margin: '2mm', fontSize: '9px', lineHeight: 1.2 },
  'thermal-3inch': { label: '3″ Thermal (80mm)', page: '80mm auto', margin: '4mm', fontSize: '11px', lineHeight: 1.3 },
  'inkjet-a4': { label: 'A4 / Inkjet / Laser', page: 'A4 portrait', margin: '10mm', fontSize: '12px', lineHeight: 1.4 },
} as const;
export type VoucherFormat = keyof typeof VOUCHER_FORMATS;

const pick = (t: Obj, a: string, b?: string) => t?.[a] ?? (b ? t?.[b] : undefined);
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export function voucherKind(t: Obj): VoucherKind {
  if (t.type === 'loan_repayment' || t.payout_type === 'advance_recovery') return 'repayment';
  const daily = t.type === 'daily_wage' || t.payout_type === 'daily_wage' || !!t.daily_payout_date || !!t.isDaily;
  if (daily) return 'daily';
  if (t.type === 'salary' || t.payout_type === 'salary' || t.payroll_month) return 'salary';
  return 'loan';
}

export const VOUCHER_TITLES: Record<VoucherKind, string> = {
  repayment: 'Staff Loan Repayment Receipt', daily: 'Daily Wage Payment Voucher', salary: 'Salary Disbursement Voucher', loan: 'Staff Loan & Advance Receipt',
};
const WHATSAPP_HEADINGS: Record<VoucherKind, string> = {
  repayment: 'STAFF LOAN REPAYMENT RECEIPT', daily: 'DAILY WAGE PAYMENT VOUCHER', salary: 'SALARY PAYMENT SLIP', loan: 'STAFF LOAN & ADVANCE RECEIPT',
};

export function voucherFigures(t: Obj, issuer: Obj) {
  const kind = voucherKind(t);
  const net = num(t.amount ?? t.netPaid);
  const gross = num(pick(t, 'gross_salary', 'grossSalary') ?? net);
  const extra = Math.max(0, num(pick(t, 'extra_amount', 'extraAmount')));
  const recovered = num(t.recovered_amount);
  const outstanding = Math.max(0, num(t.amount) - recovered);
  const created = t.created_at ? new Date(t.created_at) : null;
  const dateText = String(t.date ?? (created ? created.toISOString().slice(0, 10) : new Date().toISOString().slice(0, 10)));
  const date = new Date(`${dateText.slice(0, 10)}T12:00:00+05:30`);
  const mode = String(pick(t, 'payment_method', 'paymentMode') ?? '').toLowerCase();
  return {
    kind, title: VOUCHER_TITLES[kind],
    issuer: { name: issuer?.name || 'KESTROVA STORE', phone: issuer?.phone ?? '', address: issuer?.address || issuer?.street || '', gstin: issuer?.gstin || issuer?.taxId || '' },
    staffName: String(pick(t, 'staff_name', 'staffName') || 'Staff Member'), staffPhone: String(pick(t, 'staff_phone', 'staffPhone') ?? ''),
    date: date.toLocaleDateString('en-IN', { weekday: 'short', day: '2-digit', month: 'short', year: 'numeric', timeZone: 'Asia/Kolkata' }),
    dateKey: dateText.slice(0, 10),
    time: t.time ?? (created ? created.toLocaleTimeString('en-IN', { hour: '2-digit', minute: '2-digit', hour12: true, timeZone: 'Asia/Kolkata' }) : ''),
    mode: mode === 'upi' ? 'UPI / Online' : mode === 'bank' ? 'Bank Transfer' : mode === 'cheque' ? 'Cheque' : 'Cash',
    fundingLabel: kind === 'repayment' ? 'Received Into' : 'Paid From',
    funding: String(pick(t, 'payment_source', 'paymentSource')) === 'personal' ? 'Personal Pocket' : 'Business Account',
    purpose: String(t.purpose || t.notes || (kind === 'repayment' ? 'Staff Loan Repayment' : kind === 'loan' ? 'Staff Loan / Advance' : `Salary for ${t.payroll_month || 'Current Month'}`)),
    notes: t.notes && t.notes !== t.purpose ? String(t.notes) : '',
    net, gross, extra, baseGross: Math.max(0, gross - extra), advance: num(pick(t, 'advance_deducted', 'advanceDeduction')),
    loanAmount: num(t.amount), recovered, outstanding, cleared: t.status === 'cleared' || outstanding <= 0,
    loanBefore: t.loan_before != null ? num(t.loan_before) : net + outstanding,
    remainingAfter: t.remaining_loan != null ? num(t.remaining_loan) : outstanding,
    dailyRate: num(t.daily_rate), days: num(t.daily_days_count), month: t.payroll_month ?? '',
    number: t.id ? String(t.id).slice(0, 8).toUpperCase() : 'VOUCHER',
    words: numberToWords(Math.round(Math.abs(net))),
  };
}
export type VoucherFigures = ReturnType<typeof voucherFigures>;

/** "Salary_Slip" or "Loan_Advance", the staff name, the date: every part cleaned of path characters. */
export function voucherPdfName(f: VoucherFigures): string {
  const head = f.kind === 'salary' || f.kind === 'daily' ? 'Salary_Slip' : 'Loan_Advance';
  return safePdfName(head, '_', f.staffName.replace(/\s+/g, '_'), '_', f.dateKey);
}

export function voucherWhatsappText(f: VoucherFigures): string {
  const m = (n: number) => `₹${n.toFixed(2)}`;
  const dash = '-'.repeat(32);
  const l: string[] = [`*📋 ${WHATSAPP_HEADINGS[f.kind]}*`, `*Store:* ${f.issuer.name}`];
  if (f.issuer.phone) l.push(`*Store Ph:* ${f.issuer.phone}`);
  l.push(dash, `*Staff Name:* ${f.staffName}`);
  if (f.staffPhone) l.push(`*Staff Ph:* ${f.staffPhone}`);
  l.push(`*Date:* ${f.date}`);
  if (f.time) l.push(`*Time:* ${f.time}`);
  l.push(`*Receipt #:* #${f.number}`, dash);
  if (f.kind === 'repayment') {
    l.push(`*Repayment Amount Received:* ${m(f.net)}`, `*Loan Before Repayment:* ${m(f.loanBefore)}`, `*Remaining Loan Balance:* ${m(f.remainingAfter)}`,
      `*Loan Status:* ${f.remainingAfter <= 0 ? 'Fully Cleared ✓' : 'Active Balance'}`);
  } else if (f.kind === 'daily') {
    l.push(`*Settlement Date:* ${f.date}`, `*Daily Wage Rate:* ${m(f.dailyRate)}/day`, `*Days Settled:* ${f.days} day(s)`, `*Gross Wage Earned:* ${m(f.baseGross)}`);
    if (f.extra > 0) l.push(`*Extra Amount:* +${m(f.extra)}`);
    if (f.advance > 0) l.push(`*Advance / Kharcha Deducted:* -${m(f.advance)}`);
    l.push(`*Net Disbursed:* ${m(f.net)}`);
  } else if (f.kind === 'salary') {
    l.push(`*Payroll Month:* ${f.month}`, `*Gross Salary:* ${m(f.baseGross)}`);
    if (f.extra > 0) l.push(`*Extra Amount:* +${m(f.extra)}`);
    if (f.advance > 0) l.push(`*Advance Deducted:* -${m(f.advance)}`);
    l.push(`*Net Paid:* ${m(f.net)}`);
  } else {
    l.push(`*Loan / Advance Amount:* ${m(f.loanAmount)}`);
    if (f.recovered > 0) l.push(`*Recovered to Date:* ${m(f.recovered)}`);
    l.push(`*Remaining Balance Due:* ${m(f.outstanding)}`, `*Loan Status:* ${f.cleared ? 'Fully Cleared' : 'Active Balance'}`);
  }
  l.push(`*Payment Mode:* ${f.mode}`, `*${f.fundingLabel}:* ${f.funding}`, `*Purpose:* ${f.purpose}`, dash, `*Amount in Words:* ${f.words}`, '', `_Thank you • ${f.issuer.name}_`);
  return l.join('\n');
}
