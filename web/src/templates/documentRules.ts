// The rules printed documents share: TDS and cash to collect, the customer's GST recipient type, the
// hand-over a document prints, the return window in India time and each line's return state.
import { IST_OFFSET_MS } from '../core/utils/dates';
import { isExchangeAdditionLine } from '../sales/invoiceRecord';
import { GSTIN_PATTERN } from '../sales/supplyType';
import { isMultiCompanyStore, resolveCompany } from '../stores/companies';

type Settings = Parameters<typeof isMultiCompanyStore>[0];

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


export function getCustomerGstin(c: Obj | null | undefined): string {
  const v = [c?.customerGstin, c?.customer_gstin, c?.customerGst, c?.gstin].find((x) => x != null && String(x).trim() !== '');
  return v == null ? '' : String(v).trim().toUpperCase();
}

export type GstRecipientType = 'Non-GST' | 'B2C' | 'B2B' | 'Needs review';
export function getGstRecipientType(customer: Obj | null | undefined, gstOn: boolean): GstRecipientType {
  if (!gstOn) return 'Non-GST';
  const g = getCustomerGstin(customer);
  if (!g) return 'B2C';
  return GSTIN_PATTERN.test(g) ? 'B2B' : 'Needs review';
}

export type GstCustomerProblem = 'gstinInvalid' | 'b2bNeedsGstin' | 'b2cHasGstin';

/** What is wrong with the customer's GST type before a bill is saved, or null. */
export function gstCustomerProblem(customer: Obj | null | undefined, gstOn: boolean, showType: boolean): GstCustomerProblem | null {
  if (!gstOn) return null;
  const type = getGstRecipientType(customer, gstOn);
  if (type === 'Needs review') return 'gstinInvalid';
  const choice = showType ? String(customer?.gstCustomerChoice ?? 'auto').toLowerCase() : 'auto';
  if (choice === 'b2b' && type !== 'B2B') return 'b2bNeedsGstin';
  if (choice === 'b2c' && type === 'B2B') return 'b2cHasGstin';
  return null;
}

const GST_PROBLEM_TEXT: Record<GstCustomerProblem, string> = {
  gstinInvalid: 'Correct the customer GSTIN before saving. Its format is invalid.',
  b2bNeedsGstin: 'B2B requires the GST-registered customer’s GSTIN.',
  b2cHasGstin: 'This customer has a GSTIN. Select B2B, or correct the customer details if they are unregistered.',
};

export function validateGstCustomerType(customer: Obj | null | undefined, gstOn: boolean, showType: boolean): string {
  const problem = gstCustomerProblem(customer, gstOn, showType);
  return problem ? GST_PROBLEM_TEXT[problem] : '';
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
  if (!line || isExchangeAdditionLine(line)) return 0;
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

// ---------------------------------------------------------------------------------------------------
// Hand-over signing settings

export interface ChecklistItem { id: string; label: string }
export type DocKind = 'estimate' | 'wholesale' | 'service' | 'sales';

export const HANDOVER_CHECKLIST_DEFAULTS: readonly ChecklistItem[] = [
  { id: 'customer-battery', label: 'Customer battery given' },
  { id: 'charger', label: 'Charger given' },
  { id: 'sim-memory-card', label: 'SIM / memory card given' },
  { id: 'cover-pouch', label: 'Cover / pouch given' },
  { id: 'other-items', label: 'Other items given' },
];
export const MAX_HANDOVER_ITEMS = 6;
export const DEFAULT_CONDITION_LABEL = 'Condition at drop-off';

export const SIGNING_KINDS = [
  { kind: 'sales', requiredKey: 'salesSignatureRequired', acknowledgmentKey: 'salesAcknowledgment', label: 'Sales' },
  { kind: 'service', requiredKey: 'serviceSignatureRequired', acknowledgmentKey: 'serviceAcknowledgment', label: 'Service' },
  { kind: 'wholesale', requiredKey: 'wholesaleSignatureRequired', acknowledgmentKey: 'wholesaleAcknowledgment', label: 'Wholesale' },
  { kind: 'estimate', requiredKey: 'estimateSignatureRequired', acknowledgmentKey: 'estimateAcknowledgment', label: 'Estimate' },
] as const;

export interface DropoffSigning {
  serviceSignatureRequired: boolean;
  salesSignatureRequired: boolean;
  wholesaleSignatureRequired: boolean;
  estimateSignatureRequired: boolean;
  serviceAcknowledgment: string;
  salesAcknowledgment: string;
  wholesaleAcknowledgment: string;
  estimateAcknowledgment: string;
  conditionLabel: string;
  checklistItems: ChecklistItem[];
}

export function normalizeServiceDropoffSigning(raw: unknown): DropoffSigning {
  const r: Obj = raw && typeof raw === 'object' ? raw : {};
  const text = (k: string) => (typeof r[k] === 'string' ? (r[k] as string) : '');
  const items = Array.isArray(r.checklistItems)
    ? (r.checklistItems as unknown[])
        .filter((x): x is Obj => !!x && typeof x === 'object')
        .map((x) => ({ id: String(x.id ?? '').trim(), label: String(x.label ?? '').trim() }))
        .filter((x) => x.id && x.label)
        .slice(0, MAX_HANDOVER_ITEMS)
    : HANDOVER_CHECKLIST_DEFAULTS.map((x) => ({ ...x }));
  return {
    serviceSignatureRequired: r.serviceSignatureRequired === true,
    salesSignatureRequired: r.salesSignatureRequired === true,
    wholesaleSignatureRequired: r.wholesaleSignatureRequired === true,
    estimateSignatureRequired: r.estimateSignatureRequired === true,
    serviceAcknowledgment: text('serviceAcknowledgment'),
    salesAcknowledgment: text('salesAcknowledgment'),
    wholesaleAcknowledgment: text('wholesaleAcknowledgment'),
    estimateAcknowledgment: text('estimateAcknowledgment'),
    conditionLabel: text('conditionLabel').trim() || DEFAULT_CONDITION_LABEL,
    checklistItems: items,
  };
}

/** A single-company store keeps the settings on the store itself; otherwise each company has its own. */
export function getServiceDropoffSigning(settings: Settings, companyId: unknown = 'default'): DropoffSigning {
  const s: Obj = settings ?? {};
  if (!isMultiCompanyStore(settings)) return normalizeServiceDropoffSigning(s.serviceDropoffSigning ?? s.settings?.serviceDropoffSigning);
  const c: Obj = resolveCompany(settings, companyId) ?? {};
  return normalizeServiceDropoffSigning(c.serviceDropoffSigning ?? c.settings?.serviceDropoffSigning);
}

export function getDocumentCategory(billingMode: unknown, category: unknown, priceListId: unknown): DocKind | null {
  if (billingMode === 'estimate') return 'estimate';
  if (priceListId === 'wholesale' || priceListId === 'bulk_wholesale') return 'wholesale';
  if (category === 'service' || billingMode === 'service') return 'service';
  if (category === 'sales' || billingMode === 'sales' || billingMode === 'invoice') return 'sales';
  return null;
}

const signingKind = (kind: unknown) => SIGNING_KINDS.find((k) => k.kind === kind);
export const isAcknowledgmentRequired = (s: DropoffSigning, kind: unknown): boolean => {
  const k = signingKind(kind);
  return !!k && s[k.requiredKey] === true;
};
export const getAcknowledgmentText = (s: DropoffSigning, kind: unknown): string => {
  const k = signingKind(kind);
  return k ? s[k.acknowledgmentKey] : '';
};

// ---------------------------------------------------------------------------------------------------
// Return and exchange policy

export interface CategoryRule {
  allowed?: boolean;
  salesValidity?: number;
  serviceValidity?: number;
  subcategories?: Record<string, { allowed?: boolean }>;
  /** older policies spelled it this way */
  subCategories?: Record<string, { allowed?: boolean }>;
}
export interface ExchangePolicy {
  salesAllowed?: boolean;
  serviceAllowed?: boolean;
  salesValidity?: number;
  serviceValidity?: number;
  categories?: Record<string, CategoryRule>;
}
export type PolicyCheck = { allowed: true } | { allowed: false; reason: string };

function findKey<T>(rec: Record<string, T> | undefined | null, key: string): T | undefined {
  if (!rec || typeof rec !== 'object') return undefined;
  if (Object.prototype.hasOwnProperty.call(rec, key)) return rec[key];
  const lower = key.toLowerCase();
  const k = Object.keys(rec).find((x) => x.toLowerCase() === lower);
  return k === undefined ? undefined : rec[k];
}

const policyOf = (store: Obj | null | undefined): ExchangePolicy => {
  const p = store?.exchangePolicy ?? store;
  return p && typeof p === 'object' ? p : {};
};
export const categoryRule = (policy: ExchangePolicy, category: string): CategoryRule | undefined => findKey(policy.categories, category);

/** The policy's switches and category rules; the day window is apart (isValidityExpired). */
export function checkReturnPolicy(category: unknown, subCategory: unknown, store: Obj | null | undefined, isService: boolean): PolicyCheck {
  const p = policyOf(store);
  if (isService && p.serviceAllowed === false) return { allowed: false, reason: 'Global Service Returns are Disabled' };
  if (!isService && p.salesAllowed === false) return { allowed: false, reason: 'Global Sales Returns are Disabled' };
  const cat = String(category ?? '').trim() || 'General';
  const rule = categoryRule(p, cat);
  if (rule?.allowed === false) return { allowed: false, reason: `Returns disabled for category '${cat}'` };
  const subs = rule?.subcategories ?? rule?.subCategories;
  const sub = String(subCategory ?? '').trim();
  if (sub) {
    if (findKey(subs, sub)?.allowed === false) return { allowed: false, reason: `Returns disabled for '${cat} → ${sub}'` };
  } else if (subs && typeof subs === 'object' && Object.keys(subs).length && Object.values(subs).every((x) => x?.allowed === false)) {
    return { allowed: false, reason: `All subcategories in '${cat}' are disabled` };
  }
  return { allowed: true };
}

const isServiceKind = (t: unknown) => ['service', 'spare'].includes(String(t ?? '').toLowerCase());

export function isItemReturnAllowed(line: Obj | null | undefined, store: Obj | null | undefined, isService = false): boolean {
  const l = line ?? {};
  const service = isService || isServiceKind(l.type) || isServiceKind(l.itemType) || String(l.category ?? '').toLowerCase() === 'service';
  return checkReturnPolicy(l.category, l.subCategory, store, service).allowed;
}

/** A window of days: the category's own when set, else the policy's, else 30 for service and 7 for sales. */
export function validityDays(policy: ExchangePolicy, category: string, isService: boolean): number {
  const rule = categoryRule(policy, category);
  const set = (v: unknown) => v !== undefined && v !== null && v !== '' && Number.isFinite(Number(v));
  const own = isService ? rule?.serviceValidity : rule?.salesValidity;
  const global = isService ? policy.serviceValidity : policy.salesValidity;
  return Number(set(own) ? own : set(global) ? global : isService ? 30 : 7);
}

export function isInvoiceExchangeEligible(doc: Obj | null | undefined, store: Obj | null | undefined, products: readonly Obj[] = [], now: number = Date.now()): boolean {
  const lines: Obj[] = Array.isArray(doc?.items) ? doc.items : [];
  const p = policyOf(store);
  if (!lines.length || (p.salesAllowed === false && p.serviceAllowed === false)) return false;
  const byId = new Map(products.map((x) => [String(x?.id), x]));
  const saleDate = doc?.date ?? doc?.createdAt ?? doc?.created_at;
  return lines.some((line) => {
    if (isExchangeAdditionLine(line)) return false;
    const product = line.productId != null ? byId.get(String(line.productId)) : undefined;
    const src = product ?? line;
    const category = String(src.category ?? '').trim() || 'General';
    const service = category.toLowerCase().includes('service') || doc?.category === 'service' || isServiceKind(src.type ?? line.type);
    if (!checkReturnPolicy(category, src.subCategory, p, service).allowed) return false;
    const left = getRemainingQty(line);
    if (!(qtyOf(line) > 0) || left <= 0 || (line.locked && left <= 0)) return false;
    return !isValidityExpired(saleDate, validityDays(p, category, service), now);
  });
}

export type ReturnMode = 'auto' | 'exchange' | 'pure_refund' | 'none';

/** Locks the lines of an exchange or refund bill and raises the returned count of what they return. */
export function applyReturnMode<T extends Obj>(lines: readonly T[], options: { mode?: ReturnMode; newItemIds?: ReadonlySet<unknown> | null; now?: string } = {}): T[] {
  const now = options.now ?? new Date().toISOString();
  let m: ReturnMode = options.mode ?? 'auto';
  if (m === 'auto') {
    const ids = options.newItemIds && options.newItemIds.size ? options.newItemIds : null;
    const hasReturn = lines.some((l) => qtyOf(l) < 0);
    // the sold line a return points at is not new goods
    const returned = new Set(lines.filter((l) => qtyOf(l) < 0 && l.originalItemId).map((l) => String(l.originalItemId)));
    const hasNew = lines.some((l) => qtyOf(l) > 0 && String(l.description ?? '').trim() !== '' && !returned.has(String(l.id ?? '')) && (!ids || ids.has(l.id)));
    m = hasReturn ? (hasNew ? 'exchange' : 'pure_refund') : 'none';
  }
  if (m === 'none') return lines.slice();
  const against = new Map<string, number>();
  for (const l of lines) if (qtyOf(l) < 0 && l.originalItemId) against.set(String(l.originalItemId), (against.get(String(l.originalItemId)) ?? 0) - qtyOf(l));
  return lines.map((l) => {
    const q = qtyOf(l);
    if (q === 0) return l;
    if (q < 0) return { ...l, locked: true, lockReason: l.lockReason || (m === 'pure_refund' ? 'Refunded' : 'Returned'), lockedAt: l.lockedAt || now };
    if (l.isExchangeAddition || l.isExchangeReplacementLine) return { ...l, locked: true, lockReason: l.lockReason || 'Exchange replacement', lockedAt: l.lockedAt || now };
    const back = against.get(String(l.id ?? '')) ?? 0;
    const own = num(l.returnedQty);
    if (back > 0 && back >= q) return { ...l, returnedQty: Math.max(own, q), locked: true, lockReason: m === 'exchange' ? 'Exchanged' : 'Refunded', lockedAt: l.lockedAt || now };
    const used = own + num(l.exchangedQty);
    if (used > 0 && used >= q) return { ...l, locked: true, lockReason: l.lockReason || (num(l.exchangedQty) > 0 ? 'Exchanged' : 'Returned'), lockedAt: l.lockedAt || now };
    return back > 0 ? { ...l, returnedQty: Math.max(own, back) } : l;
  });
}
