// Document numbers: invoice numbers continued per company and prefix from the highest used one,
// with an in-memory index of those highs so a save need not scan every bill; and the simpler
// numbers of quotations, estimates and credit notes. No storage library here: callers hand in
// how to load the stored bills' highs.
import { getCompanyEffectiveSettings, isMultiCompanyStore, matchesCompanyScope, resolveCompany, type CompanySettingsSource } from '../stores/companies';
import {
  invoiceNumberHighsOf, isNumberedInvoice, parseInvoiceNumber, type InvoiceNumberHighs, type NumberedInvoice,
} from '../sync/invoiceNumberHighs';

type Settings = CompanySettingsSource | null | undefined;

export type { NumberedInvoice, ParsedInvoiceNumber, InvoiceNumberHighs } from '../sync/invoiceNumberHighs';
export { parseInvoiceNumber } from '../sync/invoiceNumberHighs';

export interface InvoiceNumberConfig {
  effectiveCompany: string;
  settings: Settings;
  defaultInvoiceNo: string;
  defaultPrefix: string;
  defaultStart: number;
  defaultPadding: number;
}

export interface InvoiceNumberArgs {
  companyId?: string | null;
  invoiceNoOverride?: string | null;
  prefixOverride?: string | null;
  settings?: Settings;
  sellerJson?: string | null;
  counterId?: string | null;
}

function parseSeller(json: string | null | undefined): Record<string, unknown> {
  if (!json) return {};
  try {
    const v = JSON.parse(json);
    return v && typeof v === 'object' ? v : {};
  } catch {
    return {};
  }
}

const filled = (v: unknown) => v !== undefined && v !== null && String(v).trim() !== '';

export function getInvoiceNumberConfig(args: InvoiceNumberArgs): InvoiceNumberConfig {
  const seller = parseSeller(args.sellerJson);
  const start = String(filled(args.invoiceNoOverride) ? args.invoiceNoOverride : filled(seller.invoiceNo) ? seller.invoiceNo : 'INV-001').trim();
  const prefix = args.prefixOverride !== undefined && args.prefixOverride !== null
    ? String(args.prefixOverride).trim()
    : filled(seller.invoicePrefix) ? String(seller.invoicePrefix).trim() : '';
  let d = start;
  if (prefix) {
    const digits = /(\d+)$/.exec(start);
    if (digits) {
      if (!start.toLowerCase().startsWith(prefix.toLowerCase())) d = prefix + digits[1];
    } else d = `${prefix}001`;
  }
  const counter = args.counterId ? String(args.counterId).trim() : '';
  if (counter && !d.toLowerCase().startsWith(`${counter.toLowerCase()}-`)) d = `${counter}-${d}`;
  const parsed = parseInvoiceNumber(d);
  return {
    effectiveCompany: args.companyId || 'default',
    settings: args.settings,
    defaultInvoiceNo: d,
    defaultPrefix: parsed.prefix,
    defaultStart: parsed.number,
    defaultPadding: parsed.length,
  };
}

export function formatNextInvoiceNumber(config: InvoiceNumberConfig, highest: number): string {
  const n = Math.max(highest + 1, config.defaultStart);
  return config.defaultPrefix + String(n).padStart(config.defaultPadding, '0');
}

const isNumbered = isNumberedInvoice;

export function findHighestInvoiceNumber(invoices: readonly NumberedInvoice[], config: InvoiceNumberConfig): number | null {
  const wanted = config.defaultPrefix.toLowerCase();
  let high: number | null = null;
  for (const inv of invoices) {
    if (!isNumbered(inv) || !matchesCompanyScope(inv.companyId, config.effectiveCompany, config.settings)) continue;
    const p = parseInvoiceNumber(inv.invoiceNo);
    if (p.prefix.toLowerCase() === wanted && (high === null || p.number > high)) high = p.number;
  }
  return high;
}

export function formatNextInvoiceNo(invoices: readonly NumberedInvoice[], args: InvoiceNumberArgs): string {
  const config = getInvoiceNumberConfig(args);
  const high = findHighestInvoiceNumber(invoices, config);
  return high === null ? config.defaultInvoiceNo : formatNextInvoiceNumber(config, high);
}

const isCount = (v: unknown): v is number => typeof v === 'number' && Number.isInteger(v) && v >= 0;

export function getNextInvoiceSequence(invoices: readonly NumberedInvoice[], args: InvoiceNumberArgs): string {
  const config = getInvoiceNumberConfig(args);
  let high = findHighestInvoiceNumber(invoices, config);
  const remembered = index.remembered.get(config.effectiveCompany)?.get(config.defaultPrefix.toLowerCase());
  if (isCount(remembered) && (high === null || remembered > high)) high = remembered;
  return high === null ? config.defaultInvoiceNo : formatNextInvoiceNumber(config, high);
}

// ---------------------------------------------------------------- the index

export function companySignature(settings: Settings): string {
  const s = settings ?? {};
  const companies = Array.isArray(s.companies) ? s.companies : [];
  const list = companies.map((c) => `${c?.id ?? ''}:${c?.isDefault ? 1 : 0}`).join('|');
  return [s.defaultCompanyId ?? '', s.storeId ?? s.id ?? '', list].join('::');
}

export function collectCompanyIds(highs: InvoiceNumberHighs, ids: readonly unknown[], settings: Settings): string[] {
  const out = new Set<string>(['default']);
  const add = (v: unknown) => {
    const t = v === null || v === undefined ? '' : String(v).trim();
    if (t) out.add(t);
  };
  ids.forEach(add);
  add(settings?.defaultCompanyId);
  for (const c of settings?.companies ?? []) add(c?.id);
  Object.keys(highs).forEach(add);
  return [...out];
}

type Highs = Map<string, Map<string, number>>;

/** Each company's highs per prefix over the bills of its scope (the main company's take those without one). */
export function scopeInvoiceNumberHighs(raw: InvoiceNumberHighs, ids: readonly string[], settings: Settings): Highs {
  const highs: Highs = new Map();
  for (const id of ids) {
    const company = id || 'default';
    const perPrefix = new Map<string, number>();
    for (const [billCompany, prefixes] of Object.entries(raw)) {
      if (!matchesCompanyScope(billCompany, company, settings)) continue;
      for (const [prefix, n] of Object.entries(prefixes)) if (n > (perPrefix.get(prefix) ?? -1)) perPrefix.set(prefix, n);
    }
    highs.set(company, perPrefix);
  }
  return highs;
}

interface ScanRequest {
  loadHighs: () => Promise<InvoiceNumberHighs>;
  ids: readonly string[];
  settings: Settings;
}

const index = {
  generation: 0,
  ready: false,
  stale: true,
  highs: new Map() as Highs,
  scanned: new Set<string>(),
  signature: '',
  remembered: new Map() as Highs,
  running: null as Promise<void> | null,
  pending: false,
  request: null as ScanRequest | null,
};

export function mergeRememberedInvoiceNumbers(highs: Highs): Highs {
  for (const [company, prefixes] of index.remembered) {
    const target = highs.get(company) ?? new Map<string, number>();
    for (const [prefix, n] of prefixes) if (isCount(n) && n > (target.get(prefix) ?? -1)) target.set(prefix, n);
    highs.set(company, target);
  }
  return highs;
}

export function applyInvoiceNumberScan(raw: InvoiceNumberHighs, ids: readonly string[], settings: Settings, generation: number): boolean {
  if (index.generation !== generation) return false;
  const all = collectCompanyIds(raw, ids, settings);
  const highs = mergeRememberedInvoiceNumbers(scopeInvoiceNumberHighs(raw, all, settings));
  if (index.generation !== generation) return false;
  index.highs = highs;
  index.scanned = new Set(all);
  index.signature = companySignature(settings);
  index.ready = true;
  index.stale = false;
  return true;
}

export function initInvoiceNumbering(loadHighs: ScanRequest['loadHighs'], ids: readonly string[], settings: Settings): Promise<void> {
  index.request = { loadHighs, ids, settings };
  index.pending = true;
  return index.running ?? runInvoiceNumberScan();
}

export function runInvoiceNumberScan(): Promise<void> {
  const run = (async () => {
    for (let pass = 0; pass < 3 && index.pending; pass++) {
      index.pending = false;
      const request = index.request;
      if (!request) return;
      const g = index.generation;
      let raw: InvoiceNumberHighs;
      try {
        raw = await request.loadHighs();
      } catch (error) {
        index.ready = false;
        index.stale = true;
        console.warn('[InvoiceNumber] recalc failed', error);
        return;
      }
      if (index.generation !== g || index.pending) {
        index.pending = true;
        continue;
      }
      if (!applyInvoiceNumberScan(raw, request.ids, request.settings, g)) {
        index.pending = true;
        index.ready = false;
        index.stale = true;
      }
    }
  })();
  index.running = run;
  return run.finally(() => {
    if (index.running === run) index.running = null;
    if (index.pending && index.request) {
      queueMicrotask(() => {
        if (!index.running && index.pending) void runInvoiceNumberScan();
      });
    }
  });
}

export function getInvoiceNumberingPromise(): Promise<void> | null {
  return index.running;
}

export function getInvoiceNumberingGeneration(): number {
  return index.generation;
}

export function peekNextInvoiceNumber(args: InvoiceNumberArgs): string | null {
  if (!index.ready || index.stale) return null;
  const config = getInvoiceNumberConfig(args);
  if (companySignature(args.settings) !== index.signature || !index.scanned.has(config.effectiveCompany)) return null;
  const highs = index.highs.get(config.effectiveCompany);
  if (!highs) return null;
  const key = config.defaultPrefix.toLowerCase();
  if (!highs.has(key)) return config.defaultInvoiceNo;
  const n = highs.get(key);
  return isCount(n) ? formatNextInvoiceNumber(config, n) : null;
}

export function rememberInvoiceNumber(company: string, prefix: string, n: number): void {
  const perPrefix = index.remembered.get(company) ?? new Map<string, number>();
  const key = prefix.toLowerCase();
  if (n > (perPrefix.get(key) ?? -1)) perPrefix.set(key, n);
  index.remembered.set(company, perPrefix);
}

/** A new local invoice moves the index on without a rescan. */
export function recordInvoiceNumber(invoice: NumberedInvoice | null | undefined, settings: Settings): void {
  if (!isNumbered(invoice)) return;
  try {
    const p = parseInvoiceNumber(invoice!.invoiceNo);
    if (!isCount(p.number) || !/\d$/.test(String(invoice!.invoiceNo).trim())) return;
    index.generation++;
    const companies = new Set([...index.scanned, ...collectCompanyIds(invoiceNumberHighsOf([invoice]), [], settings)]);
    const key = p.prefix.toLowerCase();
    for (const company of companies) {
      if (!matchesCompanyScope(invoice!.companyId, company, settings)) continue;
      rememberInvoiceNumber(company, key, p.number);
      if (index.ready && !index.stale && index.scanned.has(company)) {
        const highs = index.highs.get(company) ?? new Map<string, number>();
        if (p.number > (highs.get(key) ?? -1)) highs.set(key, p.number);
        index.highs.set(company, highs);
      }
    }
    if (index.running) index.pending = true;
  } catch (error) {
    resetInvoiceNumbering();
    console.warn('[InvoiceNumber] remember failed', error);
  }
}

export function resetInvoiceNumbering(): void {
  index.generation++;
  index.remembered = new Map();
  index.ready = false;
  index.stale = true;
  if (index.running) index.pending = true;
}

/** Resets and rescans after the current task: a changed or deleted number may lower a high. */
export function rescanInvoiceNumbersSoon(): void {
  resetInvoiceNumbering();
  setTimeout(() => {
    if (!index.request) return;
    index.pending = true;
    if (!index.running) runInvoiceNumberScan().catch((error) => console.warn('[InvoiceNumber] recalc failed', error));
  }, 0);
}

/**
 * The numbering arguments of one company: its profile's start and prefix, else its effective
 * settings', with the device's seller copy and counter id from local storage.
 */
export function invoiceNumberArgsFor(
  settings: Settings,
  companyId: string | null | undefined,
  storage: { getItem(key: string): string | null } | null,
): InvoiceNumberArgs {
  const company = isMultiCompanyStore(settings) ? resolveCompany(settings, companyId) : null;
  const effective = company ? getCompanyEffectiveSettings(settings, companyId) : {};
  const pick = (key: 'invoiceNo' | 'invoicePrefix') =>
    filled(company?.[key]) ? String(company![key]) : filled(effective[key]) ? String(effective[key]) : null;
  return {
    companyId: companyId || 'default',
    invoiceNoOverride: pick('invoiceNo'),
    prefixOverride: pick('invoicePrefix'),
    settings,
    sellerJson: storage?.getItem('seller') ?? null,
    counterId: storage?.getItem('counterId') ?? null,
  };
}

export interface NextNumberContext extends InvoiceNumberArgs {
  /** The highs of the stored bills; `rescan` asks for a pass over them rather than the kept row. */
  loadNumberHighs: (options?: { rescan?: boolean }) => Promise<InvoiceNumberHighs>;
  /** Whether a bill of the company's series already holds this number. */
  isNumberTaken?: (invoiceNo: string, companyId: string) => Promise<boolean>;
}

function nextFromHighs(raw: InvoiceNumberHighs, args: InvoiceNumberArgs): string {
  const config = getInvoiceNumberConfig(args);
  const key = config.defaultPrefix.toLowerCase();
  let high = scopeInvoiceNumberHighs(raw, [config.effectiveCompany], config.settings).get(config.effectiveCompany)?.get(key) ?? null;
  const remembered = index.remembered.get(config.effectiveCompany)?.get(key);
  if (isCount(remembered) && (high === null || remembered > high)) high = remembered;
  return high === null ? config.defaultInvoiceNo : formatNextInvoiceNumber(config, high);
}

/** The number the billing screen shows and the save stores. */
export async function getNextInvoiceNumber(ctx: NextNumberContext): Promise<string> {
  const args: InvoiceNumberArgs = {
    companyId: ctx.companyId, invoiceNoOverride: ctx.invoiceNoOverride, prefixOverride: ctx.prefixOverride,
    settings: ctx.settings, sellerJson: ctx.sellerJson, counterId: ctx.counterId,
  };
  try {
    if (index.running) await index.running.catch(() => undefined);
    const peeked = peekNextInvoiceNumber(args);
    if (peeked) return peeked;
    const company = ctx.companyId || 'default';
    let rescan = false;
    for (let i = 0; i < 3; i++) {
      const g = index.generation;
      const highs = await ctx.loadNumberHighs(rescan ? { rescan } : undefined);
      const ids = index.request ? [...index.request.ids, company] : [company];
      if (applyInvoiceNumberScan(highs, ids, ctx.settings, g) && index.generation === g) {
        const again = peekNextInvoiceNumber(args);
        // the kept highs missed a bill written past this program (it holds the number): read them all
        if (again && !rescan && ctx.isNumberTaken && (await ctx.isNumberTaken(again, company))) {
          rescan = true;
          index.stale = true;
          continue;
        }
        if (again) return again;
      }
    }
    return nextFromHighs(await ctx.loadNumberHighs(), args);
  } catch (error) {
    console.error('Critical DB Error fetching invoices:', error);
    try {
      return getNextInvoiceSequence([], args);
    } catch {
      return formatNextInvoiceNo([], args);
    }
  }
}

// ---------------------------------------------------------------- other documents

export interface QuotationLike {
  invoiceNo?: unknown;
  quotationNo?: unknown;
  companyId?: unknown;
  docType?: unknown;
}

const docNumber = (r: QuotationLike) => String(r.invoiceNo ?? r.quotationNo ?? '').trim();
const isEstimateRecord = (r: QuotationLike) =>
  String(r.docType ?? '').toLowerCase().includes('estimate') || /^EST-/i.test(docNumber(r));

/**
 * The next quotation number: one past the highest among the company's quotations. Estimates
 * share the table and have their own series, so they are left out.
 */
export function nextQuotationNumber(records: readonly QuotationLike[], companyId: unknown, settings?: Settings): string {
  let high = 0;
  for (const r of records) {
    if (!r || isEstimateRecord(r) || !matchesCompanyScope(r.companyId, companyId, settings)) continue;
    const text = docNumber(r);
    const dash = text.indexOf('-');
    if (dash < 0) continue;
    const n = parseInt(text.slice(dash + 1).trim(), 10);
    if (Number.isFinite(n) && n > high) high = n;
  }
  return `QT - ${String(high + 1).padStart(3, '0')} `;
}

export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export function estimateMarkKey(storeId: unknown, companyId: unknown): string {
  return `kv_est_last_${storeId || 'default'}_${companyId || 'default'}`;
}

/** The next estimate number; the stored mark keeps a deleted estimate's number from coming back. */
export function nextEstimateNumber(
  records: readonly QuotationLike[],
  storage: KeyValueStore,
  storeId: unknown,
  companyId: unknown,
  settings?: Settings,
): string {
  const key = estimateMarkKey(storeId, companyId);
  let mark = parseInt(storage.getItem(key) ?? '', 10);
  if (!Number.isFinite(mark) || mark < 0) mark = 0;
  const taken = new Set<string>();
  for (const r of records) {
    if (!r || !matchesCompanyScope(r.companyId, companyId ?? 'default', settings)) continue;
    const text = docNumber(r);
    taken.add(text.toUpperCase());
    const m = /^EST-(\d+)$/i.exec(text);
    if (m) mark = Math.max(mark, parseInt(m[1], 10));
  }
  let candidate = mark + 1;
  while (taken.has(`EST-${String(candidate).padStart(4, '0')}`)) candidate++;
  storage.setItem(key, String(candidate));
  return `EST-${String(candidate).padStart(4, '0')}`;
}

/** "CN-" and the credited bill's number; a further note for the same bill gets "-2", "-3" … */
export function nextCreditNoteNumber(invoiceNo: unknown, existing: Iterable<unknown>): string {
  const base = `CN-${String(invoiceNo ?? '').trim()}`;
  const taken = new Set<string>();
  for (const n of existing) if (n !== null && n !== undefined) taken.add(String(n).trim().toLowerCase());
  if (!taken.has(base.toLowerCase())) return base;
  let i = 2;
  while (taken.has(`${base}-${i}`.toLowerCase())) i++;
  return `${base}-${i}`;
}
