// The rules printed documents share: TDS and cash to collect, the customer's GST recipient type, the
// hand-over a document prints, the return window in India time and each line's return state.
import { IST_OFFSET_MS } from '../core/utils/dates';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

const num = (v: unknown): number => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
const round2 = (n: number) => Math.round(n * 100) / 100;

export function computeTdsAndCash(doc: Obj | null | undefined, total: unknown): { tdsReceived: number; cashToCollect: number } {
  const t = Math.max(0, num(total));
  const d = doc ?? {};
  const details = d.invoiceDetails ?? d;
  const figure = [details.tdsReceived, details.tds_amount, d.tdsReceived, d.tds_amount, d.rawInvoice?.tdsReceived, d.rawInvoice?.tds_amount]
    .find((v) => v !== undefined && v !== null && v !== '');
  const tds = Math.min(t, Math.max(0, num(figure)));
  return { tdsReceived: tds, cashToCollect: round2(t - tds) };
}

const GSTIN_RE = /^\d{2}[A-Z]{5}\d{4}[A-Z][1-9A-Z]Z[0-9A-Z]$/;

export function getCustomerGstin(c: Obj | null | undefined): string {
  const v = [c?.customerGstin, c?.customer_gstin, c?.customerGst, c?.gstin].find((x) => x != null && String(x).trim() !== '');
  return v == null ? '' : String(v).trim().toUpperCase();
}

export type GstRecipientType = 'Non-GST' | 'B2C' | 'B2B' | 'Needs review';
export function getGstRecipientType(customer: Obj | null | undefined, gstOn: boolean): GstRecipientType {
  if (!gstOn) return 'Non-GST';
  const g = getCustomerGstin(customer);
  if (!g) return 'B2C';
  return GSTIN_RE.test(g) ? 'B2B' : 'Needs review';
}

export function validateGstCustomerType(customer: Obj | null | undefined, gstOn: boolean, showType: boolean): string {
  if (!gstOn) return '';
  const type = getGstRecipientType(customer, gstOn);
  if (type === 'Needs review') return 'Correct the customer GSTIN before saving. Its format is invalid.';
  const choice = showType ? String(customer?.gstCustomerChoice ?? 'auto').toLowerCase() : 'auto';
  if (choice === 'b2b' && type !== 'B2B') return 'B2B requires the GST-registered customer’s GSTIN.';
  if (choice === 'b2c' && type === 'B2B') return 'This customer has a GSTIN. Select B2B, or correct the customer details if they are unregistered.';
  return '';
}

export function getInvoiceKindLabel(doc: Obj | null | undefined, gstOn: boolean): string {
  const d = doc ?? {};
  const wholesale = d.isWholesale || d.category === 'wholesale' || d.priceListId === 'wholesale' || d.priceListId === 'bulk_wholesale';
  return `${wholesale ? 'Wholesale' : 'Retail'} · ${getGstRecipientType(d, gstOn)}`;
}

/** Expired once now passes 23:59:59.999 India time of the window's last day; the sale day is day 1. */
export function isValidityExpired(saleDate: unknown, days: unknown, now: number = Date.now()): boolean {
  const n = Number(days);
  if (!(n > 0)) return true;
  const t = saleDate instanceof Date ? saleDate.getTime() : typeof saleDate === 'number' ? saleDate : Date.parse(String(saleDate ?? ''));
  if (!Number.isFinite(t)) return true;
  const istDay = Math.floor((t + IST_OFFSET_MS) / 86_400_000);
  const end = (istDay + Math.floor(n)) * 86_400_000 - IST_OFFSET_MS - 1;
  return now > end;
}

const qtyOf = (l: Obj) => num(l.qty ?? l.quantity);

export function getRemainingQty(line: Obj | null | undefined): number {
  if (!line || line.isExchangeAddition) return 0;
  return Math.max(0, qtyOf(line) - num(line.returnedQty) - num(line.exchangedQty));
}

export type LineReturnState = 'none' | 'exchanged' | 'refunded' | 'returned' | 'partially_returned';
export function getLineReturnState(doc: Obj | null | undefined, id: unknown): LineReturnState {
  const lines: Obj[] = Array.isArray(doc?.items) ? doc.items : [];
  const line = lines.find((l) => (l.id != null && String(l.id) === String(id)) || (l.productId != null && String(l.productId) === String(id)));
  if (!line) return 'none';
  if (line.isExchangeAddition) return 'exchanged';
  if (line.locked) {
    const r = String(line.lockReason ?? '').toLowerCase();
    return r.includes('exchange') ? 'exchanged' : r.includes('refund') ? 'refunded' : 'returned';
  }
  const q = qtyOf(line);
  const used = num(line.returnedQty) + num(line.exchangedQty);
  if (q > 0 && used > 0 && used < q) return 'partially_returned';
  if (line.exchanged) return 'exchanged';
  if (line.refunded) return 'refunded';
  if (line.returned) return num(line.returnedQty) > 0 && num(line.returnedQty) < q ? 'partially_returned' : 'returned';
  return 'none';
}

export function getLockBadge(line: Obj | null | undefined): { label: string; title: string } | null {
  if (!line?.locked) return null;
  const reason = String(line.lockReason ?? '');
  const r = reason.toLowerCase();
  if (r.includes('replacement')) return { label: 'Exchange', title: reason || 'Exchange replacement' };
  const label = r.includes('exchanged') ? 'Exchanged' : r.includes('refund') ? 'Refunded' : r.includes('return') ? 'Returned' : 'Locked';
  return { label, title: reason || label };
}

/** A fully returned or exchanged line charges nothing and credits nothing. */
export function isSettledLine(line: Obj | null | undefined): boolean {
  if (!line) return false;
  if (line.isSettled === true || line.settled === true) return true;
  const q = Math.abs(qtyOf(line));
  return q > 0 && line.locked === true && num(line.returnedQty) + num(line.exchangedQty) >= q && qtyOf(line) > 0;
}
const rateOf = (l: Obj) => num(l.rate ?? l.unitPrice ?? l.price);
export const lineAmount = (line: Obj | null | undefined): number => (!line || isSettledLine(line) ? 0 : qtyOf(line) * rateOf(line));
export function getLineValue(line: Obj | null | undefined): number {
  if (!line || isSettledLine(line)) return 0;
  return typeof line.amount === 'number' && Number.isFinite(line.amount) ? line.amount : lineAmount(line);
}
export function formatLineTotal(line: Obj | null | undefined, format?: (n: number) => string): string {
  if (line && isSettledLine(line)) return String(line.printLineMark || line.returnMark || 'Refund given');
  const v = line ? qtyOf(line) * rateOf(line) : 0;
  return format ? format(v) : v.toFixed(2);
}

// ---------------------------------------------------------------------------------------------------
// Hand-over

export interface HandoverItem { id: string; label: string; passed: boolean }
export interface PrintedWorkflow extends Obj {
  status: string; checklistItems: { id: string; label: string; answer: 'yes' | 'no' }[]; conditionText?: string; conditionLabel: string;
  acknowledgmentText?: string; signatureDataUrl?: string; signatureImageUrl?: string; signedAt?: string;
}

const SIX_DAYS_MS = 6 * 24 * 60 * 60 * 1000;
const yes = (a: unknown) => String(a ?? '').toLowerCase() === 'yes';

export function getDropoffChecklist(line: Obj, lines: readonly Obj[], doc: Obj | null | undefined): HandoverItem[] {
  const own = Array.isArray(line?.dropoffChecklist) ? line.dropoffChecklist.filter((i: Obj) => i?.label) : [];
  if (own.length) return own.map((i: Obj) => ({ id: String(i.id ?? ''), label: String(i.label), passed: yes(i.answer) }));
  const wf = doc?.serviceWorkflow ?? doc?.service_workflow;
  const items: Obj[] = Array.isArray(wf?.checklistItems) ? wf.checklistItems : [];
  const name = String(line?.description ?? line?.name ?? '');
  const prefix = `${name} — `;
  const matched = name ? items.filter((i) => String(i.label ?? '').startsWith(prefix)) : [];
  if (matched.length) return matched.map((i) => ({ id: String(i.id ?? ''), label: String(i.label).slice(prefix.length), passed: yes(i.answer) }));
  const named = lines.filter((l) => String(l?.description ?? l?.name ?? '').trim());
  if (named.length <= 1) return items.map((i) => ({ id: String(i.id ?? ''), label: String(i.label ?? ''), passed: yes(i.answer) }));
  return [];
}

export function getServiceWorkflow(doc: Obj | null | undefined, lines: readonly Obj[], now: number = Date.now()): PrintedWorkflow | null {
  const stored = doc?.serviceWorkflow ?? doc?.service_workflow ?? null;
  const withList = lines.filter((l) => Array.isArray(l?.dropoffChecklist) && l.dropoffChecklist.length);
  const several = withList.length > 1;
  const gathered: PrintedWorkflow['checklistItems'] = [];
  const conditions: string[] = [];
  lines.forEach((l, i) => {
    if (!withList.includes(l)) return;
    const name = String(l.description || l.name || `Item ${i + 1}`);
    for (const item of l.dropoffChecklist) {
      gathered.push({ id: `${l.id ?? i}:${item.id}`, label: several ? `${name} — ${item.label}` : String(item.label), answer: yes(item.answer) ? 'yes' : 'no' });
    }
    if (l.dropoffCondition) conditions.push(several ? `${name}: ${l.dropoffCondition}` : String(l.dropoffCondition));
  });
  if (!stored && gathered.length === 0) return null;
  const base: Obj = stored ?? { version: 1, status: 'not_needed' };
  const out: PrintedWorkflow = {
    ...base,
    status: String(base.status ?? 'not_needed'),
    checklistItems: gathered.length ? gathered : (Array.isArray(base.checklistItems) ? base.checklistItems : []),
    conditionText: conditions.length ? conditions.join('\n') : base.conditionText,
    conditionLabel: base.conditionLabel || 'Condition at drop-off',
  };
  const signed = Date.parse(String(base.signedAt ?? ''));
  if (Number.isFinite(signed) && now - signed > SIX_DAYS_MS) {
    delete out.signatureDataUrl;
    delete out.signatureImageUrl;
  }
  return out;
}

export const workflowSignatureImage = (wf: PrintedWorkflow | null | undefined): string =>
  (wf?.status === 'signed' ? wf.signatureImageUrl || wf.signatureDataUrl || '' : '');
