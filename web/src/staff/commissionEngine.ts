// Commission on a saved bill: which rule applies, what each line earns on its margin, milestone
// payouts over a period, and how a refund takes commission back. Storage comes in through ports, so
// the rules here are the same on the billing screen, the touch POS and in tests.
/* eslint-disable @typescript-eslint/no-explicit-any -- invoices and rows in both spellings */
import { generateId, getTodayIST } from '../core/utils';
import { matchesCompanyScope } from '../stores/companies';
import { isSalaryPayout } from './payroll';

type Row = Record<string, any>;

export const roundAmount2 = (v: unknown): number => {
  const n = Number(v);
  return Number.isFinite(n) ? Math.round(n * 100) / 100 : 0;
};
const num = (v: unknown): number => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
const text = (v: unknown): string => (v === null || v === undefined ? '' : String(v).trim());
const lower = (v: unknown): string => text(v).toLowerCase();

// ---- tier configuration ----

export interface TierStep { minSales: number; payout: number }
export interface ParsedTierConfig { period: 'day' | 'month' | 'custom'; customStart: string | null; customEnd: string | null; steps: TierStep[] }

/** A stored milestone configuration in either spelling, or null when no step pays anything. */
export function parseTierConfig(raw: unknown): ParsedTierConfig | null {
  let cfg: any = raw;
  if (typeof raw === 'string') {
    try {
      cfg = JSON.parse(raw);
    } catch {
      return null;
    }
  }
  if (!cfg || typeof cfg !== 'object') return null;
  const period = cfg.period ?? cfg.period_type;
  const trimOrNull = (v: unknown) => (text(v) ? text(v) : null);
  const steps = (Array.isArray(cfg.steps) ? cfg.steps : []).slice(0, 4)
    .map((s: any) => ({ minSales: Math.max(0, num(s?.min_sales ?? s?.minSales)), payout: Math.max(0, num(s?.payout)) }))
    .filter((s: TierStep) => s.payout > 0);
  if (steps.length === 0) return null;
  return {
    period: period === 'day' || period === 'custom' ? period : 'month',
    customStart: trimOrNull(cfg.custom_start ?? cfg.customStart), customEnd: trimOrNull(cfg.custom_end ?? cfg.customEnd), steps,
  };
}

export const serializeTierConfig = (c: ParsedTierConfig) => ({
  period: c.period, custom_start: c.customStart, custom_end: c.customEnd,
  steps: c.steps.map((s) => ({ min_sales: s.minSales, payout: s.payout })),
});

export function computeTierPayout(sales: number, steps: TierStep[] | null | undefined): number {
  let payout = 0;
  for (const s of [...(steps ?? [])].sort((a, b) => a.minSales - b.minSales)) if (s.minSales <= sales) payout = s.payout;
  return payout;
}

const pad2 = (n: number) => String(n).padStart(2, '0');
const localYmd = (d: Date) => `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;

export function getTierPeriodBounds(config: ParsedTierConfig, when: Date): { start: Date; end: Date } | null {
  if (config.period === 'day') {
    return { start: new Date(when.getFullYear(), when.getMonth(), when.getDate()), end: new Date(when.getFullYear(), when.getMonth(), when.getDate(), 23, 59, 59, 999) };
  }
  if (config.period === 'custom') {
    if (!config.customStart || !config.customEnd) return null;
    const [sy, sm, sd] = config.customStart.split('-').map(Number);
    const [ey, em, ed] = config.customEnd.split('-').map(Number);
    if (![sy, sm, sd, ey, em, ed].every(Number.isFinite)) return null;
    return { start: new Date(sy, sm - 1, sd), end: new Date(ey, em - 1, ed, 23, 59, 59, 999) };
  }
  return { start: new Date(when.getFullYear(), when.getMonth(), 1), end: new Date(when.getFullYear(), when.getMonth() + 1, 0, 23, 59, 59, 999) };
}

export function getTierPeriodKey(config: ParsedTierConfig, start: Date, ruleId: string): string {
  if (config.period === 'day') return `day:${localYmd(start)}`;
  if (config.period === 'custom') return `custom:${ruleId}:${config.customStart}:${config.customEnd}`;
  return `month:${localYmd(start).slice(0, 7)}`;
}

export function formatTierPeriodLabel(config: ParsedTierConfig, today = getTodayIST()): string {
  const [y, m, d] = today.split('-');
  if (config.period === 'day') return `Today (${d}-${m}-${y})`;
  if (config.period === 'month') return `This month (${m}-${y})`;
  return config.customStart && config.customEnd ? `${config.customStart} to ${config.customEnd}` : 'This period';
}

export function parseCommissionCategories(raw: unknown): { sales: string[]; service: string[] } | null {
  try {
    const v = typeof raw === 'string' ? JSON.parse(raw) : raw;
    if (!v || typeof v !== 'object') return null;
    return { sales: Array.isArray(v.sales) ? v.sales.map(String) : [], service: Array.isArray(v.service) ? v.service.map(String) : [] };
  } catch {
    return null;
  }
}
export const serializeCommissionCategories = (c: { sales: string[]; service: string[] }) => JSON.stringify({ sales: c.sales, service: c.service });

// ---- invoice helpers ----

export const invoiceDate = (inv: Row): string => text(inv?.date ?? inv?.createdAt ?? inv?.created_at);
export const invoicePaymentMethod = (inv: Row): string => lower(inv?.paymentMethod ?? inv?.paymentMode ?? inv?.paymentType) || 'cash';
const invoiceCategory = (inv: Row): string => lower(inv?.category ?? inv?.invoiceCategory) || 'sales';
const invoiceCompany = (inv: Row): string => text(inv?.companyId ?? inv?.company_id) || 'default';
const invoiceStore = (inv: Row): string => text(inv?.store_id ?? inv?.storeId);
const isDraft = (inv: Row) => lower(inv?.documentStatus ?? inv?.document_status) === 'draft';
const isVoid = (inv: Row) => ['cancelled', 'canceled', 'void'].includes(lower(inv?.status));
const isQuotation = (inv: Row) => lower(inv?.category) === 'quotation' || lower(inv?.billingMode) === 'quotation';
const lineType = (l: Row) => lower(l?.type ?? l?.itemType ?? l?.productType);
const isServiceWord = (t: string) => t === 'service' || t === 'spare';

export function isServiceLine(line: Row, products: Map<string, Row>): boolean {
  if (isServiceWord(lineType(line)) || lower(line?.category) === 'service') return true;
  const p = products.get(text(line?.productId));
  return !!p && (isServiceWord(lineType(p)) || lower(p.category) === 'service');
}

export function ruleMatchesInvoiceType(rule: Row, inv: Row, products: Map<string, Row>): boolean {
  const type = lower(rule?.type ?? rule?.rule_type) || 'sales';
  if (type === 'both') return true;
  const service = invoiceCategory(inv) === 'service' || (inv?.items ?? []).some((l: Row) => isServiceLine(l, products));
  if (type === 'service') return service;
  return invoiceCategory(inv) !== 'service';
}

export function isInvoiceCreatedBy(inv: Row, user: Row): boolean {
  const id = text(user?.id);
  if (id && text(inv?.creatorId ?? inv?.creator_id) === id) return true;
  const by = text(inv?.createdBy ?? inv?.created_by);
  if (!by) return false;
  const names = [id, user?.name, user?.full_name, user?.fullName, user?.profile?.full_name].map(text).filter(Boolean);
  return names.includes(by);
}

const lineMargin = (l: Row): number => Math.max(0, (num(l?.rate) - num(l?.buyRate ?? l?.buyPrice ?? 0)) * num(l?.qty));

// ---- rule choice and per-line commission ----

const ruleCompany = (r: Row) => text(r?.company_id ?? r?.companyId);
const ruleStaff = (r: Row) => text(r?.staff_id ?? r?.staffId);
const ruleStamp = (r: Row) => text(r?.updated_at ?? r?.created_at);

export function chooseRule(rules: Row[], inv: Row, user: Row, products: Map<string, Row>, settings?: Row | null): Row | null {
  const company = invoiceCompany(inv);
  const candidates = rules.filter((r) => {
    const staff = ruleStaff(r);
    const c = ruleCompany(r);
    return (!staff || staff === text(user?.id))
      && (!c || c === 'all' || c === 'both' || matchesCompanyScope(c, company, settings))
      && ruleMatchesInvoiceType(r, inv, products);
  });
  let best: Row | null = null;
  let bestScore = -1;
  for (const r of candidates) {
    const c = ruleCompany(r);
    const score = (ruleStaff(r) ? 2 : 0) + (c && c !== 'all' && c !== 'both' && matchesCompanyScope(c, company, settings) ? 1 : 0);
    if (score > bestScore || (score === bestScore && best && ruleStamp(r) > ruleStamp(best))) {
      best = r;
      bestScore = score;
    }
  }
  return best;
}

export interface CommissionLine { originalItemId: string; qty: number; amount: number }

export function lineCommission(rule: Row, inv: Row, line: Row, products: Map<string, Row>): number {
  const method = lower(rule?.payment_method ?? rule?.paymentMethod);
  if (method && method !== 'mixed' && method !== invoicePaymentMethod(inv)) return 0;
  const type = lower(rule?.type ?? rule?.rule_type) || 'sales';
  if (type === 'service' && invoiceCategory(inv) !== 'service' && !isServiceLine(line, products)) return 0;
  const target = lower(rule?.target_type ?? rule?.targetType) || 'global';
  const targetId = rule?.target_id ?? rule?.targetId;
  if (target === 'category') {
    const cat = lower(line?.category ?? products.get(text(line?.productId))?.category);
    if (!cat) return 0;
    if (type === 'both') {
      const lists = parseCommissionCategories(targetId);
      if (!lists) return 0;
      const list = invoiceCategory(inv) === 'service' ? lists.service : lists.sales;
      if (!list.some((c) => lower(c) === cat)) return 0;
    } else if (lower(targetId) !== cat) return 0;
  } else if (target === 'product') {
    if (!text(targetId) || text(line?.productId) !== text(targetId)) return 0;
  }
  let kind = lower(rule?.commission_type ?? rule?.commissionType) || 'percentage';
  let value = num(rule?.value);
  if (kind === 'tiered_step') return 0;
  if (method === 'mixed' && rule?.rates && typeof rule.rates === 'object') {
    const entry = rule.rates[invoicePaymentMethod(inv)];
    if (!entry) return 0;
    kind = lower(entry.type) || 'percentage';
    value = num(entry.value);
  }
  const margin = lineMargin(line);
  if (kind === 'percentage') return (margin * value) / 100;
  return margin > 0 ? Math.min(value * Math.abs(num(line?.qty)), margin) : 0;
}

// ---- ports ----

export interface CommissionPorts {
  /** The store's rules after a refresh from the cloud (when online). */
  rules(storeId: string): Promise<Row[]>;
  products(ids: string[]): Promise<Map<string, Row>>;
  /** Local invoices of a store dated on or after the date (YYYY-MM-DD). */
  invoicesSince(storeId: string, fromYmd: string): Promise<Row[]>;
  invoice(id: string): Promise<Row | null>;
  commissions(): Promise<Row[]>;
  payouts(): Promise<Row[]>;
  /** Writes the record locally, then to the cloud or the queue. */
  saveCommission(record: Row, isNew: boolean): Promise<void>;
  activeStoreId(): string | null;
  settings?(): Row | null;
  now?(): Date;
}

const commissionStaff = (c: Row) => text(c?.staff_id ?? c?.staffId);
const commissionCompany = (c: Row) => text(c?.company_id ?? c?.companyId) || 'default';
const detailsOf = (c: Row): Row => {
  const d = c?.details;
  if (typeof d === 'string') {
    try {
      return JSON.parse(d) ?? {};
    } catch {
      return {};
    }
  }
  return d && typeof d === 'object' ? d : {};
};
const modeOf = (c: Row) => lower(detailsOf(c).mode) || 'classic';

function newRecord(inv: Row, staffId: string, storeId: string, company: string, amount: number, details: Row, now: Date, invoiceId = text(inv?.id)): Row {
  const iso = now.toISOString();
  return {
    id: generateId(), store_id: storeId, company_id: company, staff_id: staffId, invoice_id: invoiceId,
    invoice_no: text(inv?.invoiceNo ?? inv?.invoice_number), amount: roundAmount2(amount), date: iso, status: 'pending',
    details, created_at: iso, updated_at: iso, synced: 0,
  };
}

async function record(ports: CommissionPorts, rec: Row): Promise<number> {
  if (Math.abs(rec.amount) < 0.005) return 0;
  await ports.saveCommission(rec, true);
  return rec.amount;
}

async function updateAmount(ports: CommissionPorts, rec: Row, amount: number, extraDetails: Row, now: Date): Promise<void> {
  const a = roundAmount2(amount);
  const details = { ...detailsOf(rec), ...extraDetails };
  if (a <= 0.004) details.cancelled = true;
  await ports.saveCommission({ ...rec, amount: a, details, synced: 0, updated_at: now.toISOString() }, false);
}

// ---- calculateAndRecord ----

export async function calculateAndRecord(ports: CommissionPorts, inv: Row | null | undefined, user: Row | null | undefined): Promise<number> {
  if (!inv || !user || isDraft(inv)) return 0;
  if (['owner', 'admin'].includes(lower(user.role))) return 0;
  const staffId = text(user.id);
  if (!staffId) return 0;
  const company = invoiceCompany(inv);
  const storeId = invoiceStore(inv) || text(user.storeId ?? user.store_id) || text(ports.activeStoreId());
  const settings = ports.settings?.() ?? null;
  const now = ports.now?.() ?? new Date();
  const rules = (await ports.rules(storeId)).filter((r) => !text(r.store_id ?? r.storeId) || text(r.store_id ?? r.storeId) === storeId);
  if (rules.length === 0) return 0;
  let products = new Map<string, Row>();
  try {
    products = await ports.products((inv.items ?? []).map((l: Row) => text(l.productId)).filter(Boolean));
  } catch (error) {
    console.warn('[Commission] Product lookup failed:', error);
  }
  const rule = chooseRule(rules, inv, user, products, settings);
  if (!rule) return 0;
  if (lower(rule.commission_type ?? rule.commissionType) === 'tiered_step') return milestone(ports, rule, inv, user, storeId, company, settings, now);

  // A bill saved again keeps the commission it already earned.
  const mine = await safeList(() => ports.commissions());
  if (mine.some((c) => text(c.invoice_id ?? c.invoiceId) === text(inv.id) && commissionStaff(c) === staffId && modeOf(c) === 'classic')) return 0;

  const lines: CommissionLine[] = [];
  let total = 0;
  for (const line of inv.items ?? []) {
    const amount = lineCommission(rule, inv, line, products);
    if (amount > 0.004) {
      lines.push({ originalItemId: text(line.id) || text(line.productId), qty: Math.abs(num(line.qty)), amount: roundAmount2(amount) });
      total += amount;
    }
  }
  if (total <= 0) return 0;
  return record(ports, newRecord(inv, staffId, storeId, company, total, { mode: 'classic', lines }, now));
}

async function safeList(read: () => Promise<Row[]>): Promise<Row[]> {
  try {
    return (await read()) ?? [];
  } catch (error) {
    console.warn('[Commission] Local read failed:', error);
    return [];
  }
}

async function milestone(ports: CommissionPorts, rule: Row, inv: Row, user: Row, storeId: string, company: string, settings: Row | null, now: Date): Promise<number> {
  const cfg = parseTierConfig(rule.tier_config ?? rule.tierConfig);
  if (!cfg) {
    console.warn('[Commission] tiered_step rule is missing valid tier_config');
    return 0;
  }
  if ((lower(rule.target_type ?? rule.targetType) || 'global') !== 'global') {
    console.warn('[Commission] Milestone rules need the "All Products" scope');
    return 0;
  }
  const method = lower(rule.payment_method ?? rule.paymentMethod);
  if (method === 'mixed' || !storeId) return 0;
  const when = new Date(invoiceDate(inv) || now.toISOString());
  const bounds = getTierPeriodBounds(cfg, Number.isNaN(when.getTime()) ? now : when);
  if (!bounds || when < bounds.start || when > bounds.end) return 0;
  const startYmd = localYmd(bounds.start);
  const endYmd = localYmd(bounds.end);
  const counts = (i: Row) => {
    const d = new Date(invoiceDate(i));
    return invoiceStore(i) === storeId && matchesCompanyScope(invoiceCompany(i), company, settings)
      && !Number.isNaN(d.getTime()) && d >= bounds.start && d <= bounds.end && localYmd(d) <= endYmd
      && !isDraft(i) && !isVoid(i) && !isQuotation(i) && isInvoiceCreatedBy(i, user)
      && (!method || invoicePaymentMethod(i) === method);
  };
  const stored = (await safeList(() => ports.invoicesSince(storeId, startYmd))).filter((i) => text(i.id) !== text(inv.id) && counts(i));
  const current: Row = { ...inv, store_id: invoiceStore(inv) || storeId };
  const period = counts(current) ? [...stored, current] : stored;
  let products = new Map<string, Row>();
  try {
    products = await ports.products([...new Set(period.flatMap((i) => (i.items ?? []).map((l: Row) => text(l.productId)).filter(Boolean)))]);
  } catch (error) {
    console.warn('[Commission] Product lookup failed:', error);
  }
  const sales = period.filter((i) => ruleMatchesInvoiceType(rule, i, products)).reduce((s, i) => s + num(i.grandTotal ?? i.grand_total), 0);
  const target = computeTierPayout(sales, cfg.steps);
  const key = getTierPeriodKey(cfg, bounds.start, text(rule.id));
  const recorded = (await safeList(() => ports.commissions()))
    .filter((c) => commissionStaff(c) === text(user.id) && matchesCompanyScope(commissionCompany(c), company, settings)
      && modeOf(c) === 'tiered_step' && detailsOf(c).tierPeriodKey === key && text(detailsOf(c).ruleId) === text(rule.id))
    .reduce((s, c) => s + num(c.amount), 0);
  const diff = roundAmount2(target - recorded);
  if (Math.abs(diff) < 0.005) return 0;
  return record(ports, newRecord(inv, text(user.id), storeId, company, diff,
    { mode: 'tiered_step', tierPeriodKey: key, ruleId: text(rule.id), periodSales: roundAmount2(sales), targetPayout: target }, now));
}

// ---- unpaid shares ----

export function unpaidCommissionShares(commissions: Row[], payouts: Row[], staffId: string, companyId: string, settings?: Row | null): Map<string, number> {
  const paid = payouts
    .filter((p) => text(p.staff_id ?? p.staffId) === staffId && !isSalaryPayout(p) && lower(p.payout_type) !== 'advance_recovery'
      && matchesCompanyScope(text(p.company_id ?? p.companyId) || 'default', companyId, settings))
    .reduce((s, p) => s + num(p.amount), 0);
  let left = paid;
  const out = new Map<string, number>();
  const earned = commissions
    .filter((c) => commissionStaff(c) === staffId && matchesCompanyScope(commissionCompany(c), companyId, settings) && num(c.amount) > 0 && modeOf(c) !== 'refund_reversal')
    .sort((a, b) => text(a.date ?? a.created_at).localeCompare(text(b.date ?? b.created_at)));
  for (const c of earned) {
    const absorbed = Math.max(0, Math.min(left, num(c.amount)));
    left -= absorbed;
    out.set(text(c.id), roundAmount2(num(c.amount) - absorbed));
  }
  return out;
}

// ---- refunds ----

interface Matched { key: string; qty: number; line: Row; original: Row | null }

export const returnLineKey = (l: Row) => `line|${text(l.productId)}|${lower(l.description ?? l.name)}|${num(l.rate)}`;

function matchReturnedLines(returned: Row[], originals: Row[], alreadyReversed: Map<string, number>): Matched[] {
  const out: Matched[] = [];
  for (const line of returned) {
    const orig = (text(line.originalItemId) && originals.find((o) => text(o.id) === text(line.originalItemId)))
      || originals.find((o) => num(o.qty) > 0 && text(o.productId) && text(o.productId) === text(line.productId))
      || originals.find((o) => num(o.qty) > 0 && lower(o.description ?? o.name) && lower(o.description ?? o.name) === lower(line.description ?? line.name))
      || null;
    const key = text(line.originalItemId) || text(orig?.id) || returnLineKey(line);
    const soldQty = Math.abs(num(orig?.qty ?? line.qty));
    const done = alreadyReversed.get(key) ?? 0;
    const qty = Math.min(Math.abs(num(line.qty)), Math.max(0, soldQty - done));
    if (qty <= 0) continue;
    alreadyReversed.set(key, done + qty);
    out.push({ key, qty, line, original: orig });
  }
  return out;
}

function profitAndRevenue(lines: { rate: number; buy: number; qty: number }[]) {
  let profit = 0; let revenue = 0;
  for (const l of lines) {
    profit += Math.max(0, (l.rate - l.buy) * l.qty);
    revenue += Math.max(0, l.rate * l.qty);
  }
  return { profit: roundAmount2(profit), revenue: roundAmount2(revenue) };
}
const asPR = (l: Row, qty = Math.abs(num(l?.qty))) => ({ rate: num(l?.rate), buy: num(l?.buyRate ?? l?.buyPrice ?? 0), qty });

export async function reverseForRefund(ports: CommissionPorts, inv: Row | null | undefined, options: { returnItems?: Row[] } = {}): Promise<number> {
  if (!inv || !text(inv.id)) return 0;
  const returned = (options.returnItems ?? inv.items ?? []).filter((l: Row) => num(l?.qty) < 0 && text(l?.originalInvoiceId));
  if (returned.length === 0) return 0;
  const groups = new Map<string, Row[]>();
  for (const l of returned) groups.set(text(l.originalInvoiceId), [...(groups.get(text(l.originalInvoiceId)) ?? []), l]);
  let total = 0;
  for (const [originalId, lines] of groups) total += await reverseOne(ports, inv, originalId, lines);
  return roundAmount2(total);
}

async function reverseOne(ports: CommissionPorts, refund: Row, originalId: string, returned: Row[]): Promise<number> {
  const now = ports.now?.() ?? new Date();
  const settings = ports.settings?.() ?? null;
  const all = await safeList(() => ports.commissions());
  const related = all.filter((c) => text(c.invoice_id ?? c.invoiceId) === originalId || text(detailsOf(c).originalInvoiceId) === originalId);
  const earned = related.filter((c) => num(c.amount) > 0 && modeOf(c) !== 'refund_reversal');
  if (earned.length === 0) return 0;
  const reversals = related.filter((c) => modeOf(c) === 'refund_reversal');
  // A refund saved again has already taken its share back.
  const refundId = text(refund.id);
  if (reversals.some((c) => text(detailsOf(c).refundInvoiceId) === refundId)
    || earned.some((c) => (detailsOf(c).cancelledBy ?? []).includes(refundId))) return 0;

  const already = new Map<string, number>();
  const addLines = (list: unknown) => {
    for (const l of Array.isArray(list) ? list : []) already.set(text(l.originalItemId), (already.get(text(l.originalItemId)) ?? 0) + Math.abs(num(l.qty)));
  };
  for (const r of reversals) addLines(detailsOf(r).lines);
  for (const e of earned) addLines(detailsOf(e).cancelledLines);

  let original: Row | null = null;
  try {
    original = await ports.invoice(originalId);
  } catch (error) {
    console.warn('[Commission] Original invoice lookup failed:', error);
  }
  const originals = (original?.items ?? []).filter((l: Row) => num(l.qty) > 0);
  const matched = matchReturnedLines(returned, originals, already);
  if (matched.length === 0) return 0;
  const matchedLines = matched.map((m) => ({ originalItemId: m.key, qty: m.qty }));
  const origPR = profitAndRevenue(originals.map((l: Row) => asPR(l)));
  const backPR = profitAndRevenue(matched.map((m) => asPR(m.original ?? m.line, m.qty)));

  const remaining = earned.reduce((s, c) => s + num(c.amount), 0) + reversals.reduce((s, c) => s + num(c.amount), 0);
  if (remaining <= 0.004) return 0;

  const shareKey = (c: Row) => `${commissionStaff(c)}|${commissionCompany(c)}`;
  const lineBased = new Map<string, number>();
  const withoutLines: Row[] = [];
  for (const e of earned) {
    const ls = detailsOf(e).lines;
    if (!Array.isArray(ls) || ls.length === 0) {
      withoutLines.push(e);
      continue;
    }
    let amount = 0;
    for (const l of ls) {
      const back = matched.filter((m) => m.key === text(l.originalItemId)).reduce((s, m) => s + m.qty, 0);
      const q = num(l.qty) || 1;
      amount += num(l.amount) * Math.min(1, back / q);
    }
    amount = roundAmount2(amount);
    if (amount > 0) lineBased.set(shareKey(e), (lineBased.get(shareKey(e)) ?? 0) + amount);
  }
  const W = withoutLines.reduce((s, c) => s + num(c.amount), 0);
  const cap = W + reversals.reduce((s, c) => s + num(c.amount), 0);
  let proportional = 0;
  if (W > 0 && cap > 0.004) {
    const useProfit = origPR.profit > 0;
    const back = useProfit ? backPR.profit : backPR.revenue;
    const base = useProfit ? origPR.profit : origPR.revenue;
    if (back !== 0) proportional = base === 0 ? cap : roundAmount2(Math.min(cap, W * Math.min(1, back / base)));
  }
  const lineTotal = [...lineBased.values()].reduce((s, v) => s + v, 0);
  const toReverse = Math.min(remaining, proportional + lineTotal);
  if (toReverse <= 0) return 0;

  const shares = new Map<string, number>(lineBased);
  if (W > 0 && proportional > 0) for (const c of withoutLines) shares.set(shareKey(c), (shares.get(shareKey(c)) ?? 0) + num(c.amount) * (proportional / W));
  const positive = [...shares.entries()].filter(([, v]) => v > 0);
  const shareSum = positive.reduce((s, [, v]) => s + v, 0);
  let left = roundAmount2(toReverse);
  const spread = positive.map(([k, v], i) => {
    const amount = i === positive.length - 1 ? left : roundAmount2((toReverse * v) / shareSum);
    left = roundAmount2(left - amount);
    return [k, amount] as const;
  });

  let done = 0;
  let linesStored = false;
  const payouts = await safeList(() => ports.payouts());
  for (const [key, share] of spread) {
    const [staffId, company] = key.split('|');
    const mine = earned.filter((c) => shareKey(c) === key);
    const unpaidMap = unpaidCommissionShares(all, payouts, staffId, company, settings);
    const unpaid = mine.reduce((s, c) => s + (unpaidMap.get(text(c.id)) ?? 0), 0);
    const cancel = Math.min(share, unpaid);
    const clawback = roundAmount2(share - cancel);
    let toCancel = cancel;
    for (const c of mine) {
      if (toCancel <= 0.004) break;
      const take = Math.min(toCancel, unpaidMap.get(text(c.id)) ?? 0, num(c.amount));
      if (take <= 0.004) continue;
      const extra: Row = { cancelledBy: [...(detailsOf(c).cancelledBy ?? []), refundId] };
      if (!linesStored) {
        extra.cancelledLines = [...(detailsOf(c).cancelledLines ?? []), ...matchedLines];
        linesStored = true;
      }
      await updateAmount(ports, c, num(c.amount) - take, extra, now);
      toCancel = roundAmount2(toCancel - take);
      done += take;
    }
    if (clawback > 0.004) {
      const rec = newRecord(refund, staffId, text(mine[0]?.store_id ?? refund.store_id ?? refund.storeId), company, -clawback, {
        mode: 'refund_reversal', originalInvoiceId: originalId,
        originalInvoiceNo: text(original?.invoiceNo ?? original?.invoice_number) || text(returned[0]?.originalInvoiceNo),
        refundInvoiceId: refundId, lines: linesStored ? [] : matchedLines,
      }, now);
      linesStored = true;
      done += -(await record(ports, rec));
    }
  }
  return roundAmount2(done);
}

// ---- dashboard progress ----

export function computeCommissionProgress(user: Row | null | undefined, rules: Row[], invoices: Row[], storeId: string | null, products: Map<string, Row> = new Map(), now = new Date()) {
  if (!user) return null;
  const rule = rules.find((r) => ruleStaff(r) === text(user.id));
  if (!rule || lower(rule.commission_type ?? rule.commissionType) !== 'tiered_step') return null;
  const cfg = parseTierConfig(rule.tier_config ?? rule.tierConfig);
  if (!cfg) return null;
  const bounds = getTierPeriodBounds(cfg, now);
  if (!bounds) return null;
  const method = lower(rule.payment_method ?? rule.paymentMethod);
  const sales = invoices.filter((i) => {
    const d = new Date(invoiceDate(i));
    return (!storeId || invoiceStore(i) === storeId) && !Number.isNaN(d.getTime()) && d >= bounds.start && d <= bounds.end
      && isInvoiceCreatedBy(i, user) && !isVoid(i) && !isQuotation(i) && (!method || invoicePaymentMethod(i) === method)
      && ruleMatchesInvoiceType(rule, i, products);
  }).reduce((s, i) => s + num(i.grandTotal ?? i.grand_total), 0);
  const steps = [...cfg.steps].sort((a, b) => a.minSales - b.minSales);
  return {
    ruleName: text(rule.name) || 'Commission', ruleType: lower(rule.type) || 'sales', period: cfg.period,
    periodLabel: formatTierPeriodLabel(cfg), periodSales: sales, currentPayout: computeTierPayout(sales, steps), steps,
    nextStep: steps.find((s) => s.minSales > sales) ?? null,
  };
}
