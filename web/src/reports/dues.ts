// What customers still owe, aged by their oldest unpaid bill, and the texts that remind them.
import { getDateInIST, getTodayIST, istNoon, normalizePhone } from '../core/utils';
import { matchesCompanyScope } from '../stores/companies';
import { isCreditNoteOrReturn, getOriginalInvoiceId } from './gstBreakdown';
import { num, roundMoney } from './money';
import { isDeleted, lower, text, type Row } from './records';

export type DuesBucket = '0-7' | '8-30' | '31-60' | '60+';
export interface DuesRow { name: string; phone: string; due: number; days: number; bucket: DuesBucket; oldest: string }
export interface CustomerDuesReport { rows: DuesRow[]; totalDue: number; buckets: Record<DuesBucket, number> }

export function getDuesAgeBucket(days: number): DuesBucket {
  if (days <= 7) return '0-7';
  if (days <= 30) return '8-30';
  if (days <= 60) return '31-60';
  return '60+';
}

const ymd = (v: unknown) => getDateInIST(v as string) || text(v).slice(0, 10);

function paidAtSale(inv: Row, grand: number): number {
  const method = lower(inv.paymentMethod ?? inv.paymentMode);
  if (method === 'split') {
    const s: Row = inv.paymentSplit ?? {};
    return (grand * (num(s.cash) + num(s.upi) + num(s.card))) / 100;
  }
  return method === 'credit' ? 0 : grand;
}

function eligible(inv: Row): boolean {
  if (isDeleted(inv)) return false;
  if (['cancelled', 'canceled', 'draft', 'void'].includes(lower(inv.status))) return false;
  if (lower(inv.documentStatus ?? inv.document_status) === 'draft') return false;
  const kind = lower(inv.docType ?? inv.billingMode ?? inv.type);
  return inv.type === 'credit_note' || !['estimate', 'quotation', 'proforma'].some((w) => kind.includes(w));
}

interface Open { id: string; phone: string; name: string; date: string; pending: number }

export function buildCustomerDues(args: { invoices: readonly Row[]; customers?: readonly Row[]; companyId?: unknown; companySettings?: Row; today?: string }): CustomerDuesReport {
  const asOf = args.today || getTodayIST();
  const inScope = (r: Row) => args.companyId === undefined || matchesCompanyScope(r.companyId ?? r.company_id, args.companyId, args.companySettings);
  const names = new Map<string, string>();
  for (const c of args.customers ?? []) {
    const phone = normalizePhone(c.phone);
    if (phone && c.name && inScope(c)) names.set(phone, String(c.name));
  }
  const open: Open[] = [];
  const credits: Array<{ phone: string; amount: number; original: string }> = [];
  for (const inv of args.invoices) {
    if (!inScope(inv) || !eligible(inv)) continue;
    const date = ymd(inv.date);
    if (date && date > asOf) continue;
    const phone = normalizePhone(inv.customerPhone);
    const name = text(inv.customerName ?? inv.customer_name);
    const grand = num(inv.grandTotal);
    if (isCreditNoteOrReturn(inv) || grand < 0) {
      const amount = grand < 0 ? roundMoney(Math.abs(grand)) : roundMoney(Math.abs(num(inv.total ?? grand)));
      credits.push({ phone, amount, original: getOriginalInvoiceId(inv) });
      continue;
    }
    const later = (Array.isArray(inv.payments) ? inv.payments : [])
      .filter((p: Row) => p.date && ymd(p.date) <= asOf)
      .reduce((s: number, p: Row) => s + num(p.amount), 0);
    const pending = Math.max(0, roundMoney(grand - paidAtSale(inv, grand) - later));
    if (pending > 0) open.push({ id: text(inv.id), phone, name, date, pending });
  }
  open.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  for (const c of credits) {
    let left = c.amount;
    const take = (o: Open) => {
      const used = Math.min(left, o.pending);
      o.pending = roundMoney(o.pending - used);
      left = roundMoney(left - used);
    };
    const original = c.original ? open.find((o) => o.id === c.original) : undefined;
    if (original) take(original);
    if (c.phone) for (const o of open) if (left > 0 && o.phone === c.phone) take(o);
  }
  const groups = new Map<string, { name: string; phone: string; due: number; oldest: string }>();
  for (const o of open) {
    if (!(o.pending > 0.009)) continue;
    const key = o.phone || `name:${o.name}`;
    let g = groups.get(key);
    if (!g) groups.set(key, (g = { name: names.get(o.phone) ?? o.name, phone: o.phone, due: 0, oldest: o.date }));
    g.due = roundMoney(g.due + o.pending);
    if (o.date && (!g.oldest || o.date < g.oldest)) g.oldest = o.date;
  }
  const end = istNoon(asOf);
  const rows: DuesRow[] = [...groups.values()].map((g) => {
    const start = istNoon(g.oldest);
    const days = start && end ? Math.max(0, Math.round((end.getTime() - start.getTime()) / 86_400_000)) : 0;
    return { ...g, days, bucket: getDuesAgeBucket(days) };
  });
  rows.sort((a, b) => b.days - a.days || b.due - a.due);
  const buckets: Record<DuesBucket, number> = { '0-7': 0, '8-30': 0, '31-60': 0, '60+': 0 };
  let totalDue = 0;
  for (const r of rows) {
    buckets[r.bucket] = roundMoney(buckets[r.bucket] + r.due);
    totalDue = roundMoney(totalDue + r.due);
  }
  return { rows, totalDue, buckets };
}

export function formatReportDate(value: string): string {
  const parts = text(value).slice(0, 10).split('-');
  return parts.length === 3 ? `${parts[2]}/${parts[1]}/${parts[0]}` : value;
}

export function toWhatsAppPhone(phone: unknown): string {
  const digits = text(phone).replace(/\D/g, '');
  return digits.length === 10 ? `91${digits}` : digits;
}

export function buildDuesReminderMessage(a: { companyName?: string; customerName?: string; due: number; days: number }): string {
  return [
    `Hello ${a.customerName || 'Customer'},`,
    `This is a reminder from ${a.companyName || 'our shop'}.`,
    `Your pending amount is INR ${roundMoney(a.due).toFixed(2)}, outstanding for ${a.days} day${a.days === 1 ? '' : 's'}.`,
    'Please clear it when you can. Thank you.',
  ].join('\n');
}

export function buildCustomerDuesText(report: CustomerDuesReport, a: { companyName?: string; today?: string }): string {
  const m = (x: number) => roundMoney(x).toFixed(2);
  const out = [
    `${a.companyName || 'Shop'} — Customer dues`,
    formatReportDate(a.today || getTodayIST()),
    `Total due: INR ${m(report.totalDue)}`,
    `0-7 days: INR ${m(report.buckets['0-7'])}`,
    `8-30 days: INR ${m(report.buckets['8-30'])}`,
    `31-60 days: INR ${m(report.buckets['31-60'])}`,
    `60+ days: INR ${m(report.buckets['60+'])}`,
    '',
  ];
  if (report.rows.length === 0) out.push('No pending dues.');
  for (const r of report.rows) out.push(`${r.name} · INR ${m(r.due)} · ${r.bucket} days (${r.days}d)`);
  return out.join('\n');
}
