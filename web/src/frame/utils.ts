// Shared formatting, date, identifier and text helpers. Pure functions (images excepted, which need a
// canvas); every screen and service imports them from here.
import { buildSettings } from './buildSettings';

export { isNativeShell, isDesktopShell, isAndroidShell } from './platform';
export { compressImage, compressSettingsImage, compressSignatureDataUrl, compressItemImage } from './images';

export const EXPENSE_CATEGORY_STAFF_COMMISSION = 'Staff Commission';
export const EXPENSE_CATEGORY_SUPPLIER_DAILY = 'Supplier Payout — Daily';
export const EXPENSE_CATEGORY_SUPPLIER_STANDARD = 'Supplier Payout — Standard';
export const EXPENSE_CATEGORY_SALARY = 'Salary';

/** India has one offset all year (no daylight saving). */
export const IST_OFFSET_MS = (5 * 60 + 30) * 60 * 1000;
export const IST_OFFSET = '+05:30';

type DateInput = Date | string | number | null | undefined;

function isEmpty(value: unknown): boolean {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

function parseDate(value: DateInput): Date | null {
  if (isEmpty(value)) return null;
  const date = value instanceof Date ? value : new Date(typeof value === 'number' ? value : String(value).trim());
  return Number.isNaN(date.getTime()) ? null : date;
}

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

function utcYmd(date: Date): string {
  const y = date.getUTCFullYear();
  if (y < 0 || y > 9999) return '';
  return `${String(y).padStart(4, '0')}-${pad2(date.getUTCMonth() + 1)}-${pad2(date.getUTCDate())}`;
}

// ---------------------------------------------------------------- money

const inrFormat = new Intl.NumberFormat('en-IN', {
  style: 'currency',
  currency: 'INR',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

export function formatCurrency(amount: number | string | null | undefined): string {
  const n = typeof amount === 'string' ? (amount.trim() === '' ? 0 : Number(amount)) : Number(amount ?? 0);
  // Amounts that round to zero paise print as plain zero, never "-₹0.00".
  if (!Number.isFinite(n) || Math.abs(n) < 0.005) return inrFormat.format(0);
  return inrFormat.format(n);
}

const ONES = [
  '', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
  'Eleven', 'Twelve', 'Thirteen', 'Fourteen', 'Fifteen', 'Sixteen', 'Seventeen', 'Eighteen', 'Nineteen',
];
const TENS = ['', '', 'Twenty', 'Thirty', 'Forty', 'Fifty', 'Sixty', 'Seventy', 'Eighty', 'Ninety'];

function twoDigits(n: number): string {
  if (n < 20) return ONES[n];
  const units = n % 10;
  return TENS[Math.floor(n / 10)] + (units ? ` ${ONES[units]}` : '');
}

/** Words of a whole number below 100 crore, each group followed by a space ("Ten Lakh Five Thousand "). */
function groupWords(n: number, afterHigher = false): string {
  const digits = String(n).padStart(9, '0');
  const crore = Number(digits.slice(0, 2));
  const lakh = Number(digits.slice(2, 4));
  const thousand = Number(digits.slice(4, 6));
  const hundred = Number(digits.slice(6, 7));
  const rest = Number(digits.slice(7, 9));
  let text = '';
  if (crore) text += `${twoDigits(crore)} Crore `;
  if (lakh) text += `${twoDigits(lakh)} Lakh `;
  if (thousand) text += `${twoDigits(thousand)} Thousand `;
  if (hundred) text += `${ONES[hundred]} Hundred `;
  if (rest) text += `${afterHigher || text ? 'and ' : ''}${twoDigits(rest)} `;
  return text;
}

/**
 * Indian English words for a whole number of rupees. Callers round and pass the absolute value; a
 * fraction or a sign gives an empty text. From 100 crore up, the number of crores is itself written
 * in words ("One Hundred Crore ...").
 */
export function numberToWords(amount: number | string | null | undefined): string {
  if (amount === null || amount === undefined || amount === '' || Number(amount) === 0) return 'Zero Rupees Only';
  const text = String(amount);
  if (!/^\d+$/.test(text)) return '';
  const n = Number(text);
  if (!Number.isSafeInteger(n)) return '';
  const CRORE = 10_000_000;
  let words: string;
  if (n < 100 * CRORE) {
    words = groupWords(n);
  } else {
    words = `${groupWords(Math.floor(n / CRORE))}Crore ${groupWords(n % CRORE, true)}`;
  }
  return `${words}Rupees Only`;
}

// ---------------------------------------------------------------- dates

/** The IST calendar date of a date, time stamp or date text; '' when it cannot be read. */
export function getDateInIST(value: DateInput): string {
  const date = parseDate(value);
  if (!date) return '';
  return utcYmd(new Date(date.getTime() + IST_OFFSET_MS));
}

export function getTodayIST(): string {
  return getDateInIST(new Date());
}

/** Today in the device's own time zone. */
export function getLocalDate(): string {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

/** The date part of a date text as written; other values by their UTC date. */
export function toYMD(value: DateInput): string {
  if (isEmpty(value)) return '';
  if (typeof value === 'string' && value.length >= 10 && value[4] === '-' && value[7] === '-') return value.slice(0, 10);
  const date = parseDate(value);
  return date ? utcYmd(date) : '';
}

const YMD_EXACT = /^\d{4}-\d{2}-\d{2}$/;

export function toReportYmd(value: DateInput): string {
  if (isEmpty(value)) return '';
  if (typeof value === 'string' && YMD_EXACT.test(value)) return value;
  return getDateInIST(value) || toYMD(value) || '';
}

export function isYmdInRange(value: DateInput, from: string | null | undefined, to: string | null | undefined): boolean {
  const ymd = toReportYmd(value);
  if (!ymd || !from || !to) return false;
  return from <= ymd && ymd <= to;
}

/** The same test under the name the report screens use. */
export const isWithinReportRange = isYmdInRange;

export function formatDdMmYyyy(value: DateInput): string {
  if (isEmpty(value)) return '—';
  const text = String(value instanceof Date ? '' : value).trim();
  if (/^\d{2}-\d{2}-\d{4}$/.test(text)) return text;
  const ymd = /^(\d{4})-(\d{2})-(\d{2})/.exec(text);
  if (ymd) return `${ymd[3]}-${ymd[2]}-${ymd[1]}`;
  const date = parseDate(value);
  if (date) return `${pad2(date.getDate())}-${pad2(date.getMonth() + 1)}-${date.getFullYear()}`;
  return text;
}

/** A date (YYYY-MM-DD) as a point in time at noon IST, so that no time zone moves it to another day. */
export function istNoon(ymd: string): Date | null {
  if (!YMD_EXACT.test(ymd)) return null;
  const date = new Date(`${ymd}T12:00:00${IST_OFFSET}`);
  return Number.isNaN(date.getTime()) || utcYmd(date) !== ymd ? null : date;
}

// ---------------------------------------------------------------- identifiers and text

function randomHex(count: number): number[] {
  const c = globalThis.crypto;
  if (c?.getRandomValues) return Array.from(c.getRandomValues(new Uint8Array(count)), (b) => b & 15);
  return Array.from({ length: count }, () => Math.floor(Math.random() * 16));
}

export function generateId(): string {
  const c = globalThis.crypto;
  if (typeof c?.randomUUID === 'function') return c.randomUUID();
  // No randomUUID outside secure contexts; getRandomValues still exists there.
  const nibbles = randomHex(32);
  let i = 0;
  return 'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (ch) => {
    const r = nibbles[i++];
    return (ch === 'x' ? r : (r & 0x3) | 0x8).toString(16);
  });
}

export function normalizePhone(value: string | number | null | undefined): string {
  if (value === null || value === undefined || value === '') return '';
  const digits = String(value).replace(/\D/g, '');
  return digits.length >= 10 ? digits.slice(-10) : digits;
}

interface UserLike {
  email?: string | null;
  user_metadata?: { full_name?: string | null; name?: string | null } | null;
}

export function getDisplayName(user: UserLike | null | undefined): string {
  const meta = user?.user_metadata;
  return meta?.full_name || meta?.name || user?.email?.split('@')[0] || 'User';
}

function cutChars(text: string, max: number): string {
  // Cut by characters, not UTF-16 units, so a pair of surrogates is never split.
  const chars = Array.from(text);
  return chars.length > max ? chars.slice(0, max).join('') : text;
}

// Control characters other than tab, line feed and carriage return.
// eslint-disable-next-line no-control-regex
const CONTROL_CHARS = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F]/g;

export function sanitizeCustomerTextField(value: unknown, max = 600): string {
  if (value === null || value === undefined || value === '') return '';
  return cutChars(String(value).replace(CONTROL_CHARS, '').trim(), max);
}

export function sanitizeCustomerEmail(value: unknown, max = 254): string {
  if (value === null || value === undefined || value === '') return '';
  return cutChars(String(value).replace(/\0/g, '').trim().replace(/[<>]/g, '').replace(/\s/g, ''), max);
}

export function normalizeProductNameKey(name: unknown): string {
  if (name === null || name === undefined) return '';
  return String(name).toLowerCase().trim().replace(/[^a-z0-9]/g, '');
}

export function normalizeProductNameSearchKey(name: unknown): string {
  return normalizeProductNameKey(name).replace(/[\s._\-/]/g, '');
}

export function normalizeProductNameBaseKey(name: unknown): string {
  const key = normalizeProductNameSearchKey(name);
  return key.replace(/[\d\-_.]+$/, '') || key;
}

interface ProductLike {
  name?: string | null;
  parentId?: string | null;
  parent_id?: string | null;
}

export interface SmartMatch<P> {
  match: P | null;
  multiple: boolean;
  exact: boolean;
}

const nameWords = (name: unknown) => String(name ?? '').toLowerCase().split(/[^a-z0-9]+/).filter(Boolean);

/**
 * The catalogue's parents prepared once for many lookups (a bulk save or import of thousands of rows).
 * Past an equal name key, a name matches a product when the words of one appear, whole and in order,
 * within the other's and make up more than half of them: "Parle G Biscuit" finds "Parle-G Biscuit
 * 100g", but "Pen" finds neither "Pencil Box" nor "Pen Drive 32GB", since a wrong match would put
 * stock on another product.
 */
export function productNameMatcher<P extends ProductLike>(products: readonly P[] | null | undefined): (name: string | null | undefined) => SmartMatch<P> {
  type Entry = { p: P; key: string };
  type Index = { byKey: Map<string, Entry[]>; byRun: Map<string, Entry[]>; byWords: Map<string, Entry[]> };
  const push = (m: Map<string, Entry[]>, k: string, e: Entry) => {
    const list = m.get(k);
    if (list) list.push(e);
    else m.set(k, [e]);
  };
  // built on the first lookup: every run of whole words making up more than half of a name, and
  // every name's own words, so that a lookup costs the typed name's runs, not a pass over the catalogue
  let index: Index | null = null;
  const build = (): Index => {
    const built: Index = { byKey: new Map(), byRun: new Map(), byWords: new Map() };
    for (const p of products ?? []) {
      if (p.parentId || p.parent_id) continue;
      const e: Entry = { p, key: normalizeProductNameKey(p.name) };
      if (!e.key) continue;
      push(built.byKey, e.key, e);
      const words = nameWords(p.name);
      push(built.byWords, words.join(' '), e);
      for (let len = Math.floor(words.length / 2) + 1; len < words.length; len++) {
        for (let at = 0; at + len <= words.length; at++) push(built.byRun, words.slice(at, at + len).join(' '), e);
      }
    }
    return built;
  };
  return (name) => {
    const none: SmartMatch<P> = { match: null, multiple: false, exact: false };
    const key = normalizeProductNameKey(name);
    if (!name || !key) return none;
    index ??= build();
    const exact = index.byKey.get(key);
    if (exact) return { match: exact[0].p, multiple: exact.length > 1, exact: true };
    if (key.length < 3) return none;
    const words = nameWords(name);
    // the typed words inside a product's name
    const hits = new Set<Entry>(index.byRun.get(words.join(' ')) ?? []);
    // a product's whole name inside the typed words
    for (let len = Math.floor(words.length / 2) + 1; len < words.length; len++) {
      for (let at = 0; at + len <= words.length; at++) for (const e of index.byWords.get(words.slice(at, at + len).join(' ')) ?? []) if (e.key.length >= 3) hits.add(e);
    }
    if (hits.size === 1) return { match: [...hits][0].p, multiple: false, exact: false };
    if (hits.size > 1) return { match: null, multiple: true, exact: false };
    return none;
  };
}

export function smartMatchProduct<P extends ProductLike>(name: string | null | undefined, products: readonly P[] | null | undefined): SmartMatch<P> {
  if (!name || !products?.length) return { match: null, multiple: false, exact: false };
  return productNameMatcher(products)(name);
}

/** No HSN code is ever invented; the field stays for the user to fill. */
export function generateRandomHSN(): string {
  return '';
}

export function isMobileDevice(nav: { userAgent?: string; platform?: string; maxTouchPoints?: number } | undefined = globalThis.navigator): boolean {
  if (!nav) return false;
  if (/Android|webOS|iPhone|iPad|iPod|BlackBerry|IEMobile|Opera Mini/i.test(nav.userAgent ?? '')) return true;
  return /Mac/.test(nav.platform ?? '') && (nav.maxTouchPoints ?? 0) > 1;
}

// ---------------------------------------------------------------- accounting

interface ExpenseLike {
  category?: string | null;
  ca?: { purpose?: string | null } | null;
  user_id?: unknown;
  staffPayoutId?: unknown;
  staff_payout_id?: unknown;
  payout_id?: unknown;
  payoutId?: unknown;
}

const EXPENSE_PURPOSES = ['business', 'personal', 'owner_contribution', 'owner_withdrawal', 'reimbursement', 'tax_payment'];

/** The purpose the accounting details give; without a valid one, a personal-books row is personal. */
function expensePurpose(expense: ExpenseLike): string {
  const chosen = expense.ca?.purpose;
  if (chosen && EXPENSE_PURPOSES.includes(chosen)) return chosen;
  return expense.user_id ? 'personal' : 'business';
}

export function expenseCountsInOperatingExpenseSum(expense: ExpenseLike | null | undefined): boolean {
  if (!expense) return false;
  const purpose = expensePurpose(expense);
  if (purpose !== 'business' && purpose !== 'unreviewed') return false;
  const category = String(expense.category ?? '').trim();
  if (category === EXPENSE_CATEGORY_STAFF_COMMISSION || category === EXPENSE_CATEGORY_SALARY) return false;
  if (expense.staffPayoutId || expense.staff_payout_id || expense.payout_id || expense.payoutId) return false;
  return true;
}

// ---------------------------------------------------------------- bulk stock entry

export interface BulkStockRow {
  id: string;
  includedInSave: boolean;
  name: string; barcode: string; hsn: string; category: string; subCategory: string;
  buy: string; sell: string; wholesale: string; party: string; qty: string;
  stockDate: string; unit: string; min: string; gst: string; vendor: string;
  trackingType: string; batchNumber: string; expiryDate: string; serialList: string;
  imei1: string; imei2: string; model: string; colour: string; serialNo: string;
  hasConversion: boolean; conversionRate: string; bulkUnit: string;
  bulkRetailPrice: string; bulkWholesalePrice: string; bulkMinStock: string;
}

export function createBulkStockRow(): BulkStockRow {
  return {
    id: generateId(), includedInSave: true,
    name: '', barcode: '', hsn: '', category: '', subCategory: '',
    buy: '', sell: '', wholesale: '', party: '', qty: '',
    stockDate: getTodayIST(), unit: 'pcs', min: '5', gst: '18', vendor: '',
    trackingType: 'none', batchNumber: '', expiryDate: '', serialList: '',
    imei1: '', imei2: '', model: '', colour: '', serialNo: '',
    hasConversion: false, conversionRate: '', bulkUnit: '',
    bulkRetailPrice: '', bulkWholesalePrice: '', bulkMinStock: '',
  };
}

// ---------------------------------------------------------------- addresses and logging

/** Origin and path of an https address on the product's web host (or a subdomain); '' otherwise. */
export function sanitizeAppUrl(text: string | null | undefined, webHost: string = buildSettings.webHost): string {
  if (!text) return '';
  let url: URL;
  try {
    url = new URL(String(text).trim());
  } catch {
    return '';
  }
  const host = url.hostname.toLowerCase();
  const allowed = webHost.toLowerCase();
  if (url.protocol !== 'https:') return '';
  if (host !== allowed && !host.endsWith(`.${allowed}`)) return '';
  return `${url.origin}${url.pathname}`;
}

export function supportServerUrl(path: string, base: string = buildSettings.supportServerBase): string {
  const trimmed = base.replace(/\/+$/, '');
  const p = String(path ?? '');
  return `${trimmed}${p.startsWith('/') ? p : `/${p}`}`;
}

interface ErrorLike {
  code?: unknown;
  message?: unknown;
  details?: unknown;
  hint?: unknown;
}

export function logSupabaseError(context: string, error: unknown): void {
  if (error === null || error === undefined) return;
  const e = (typeof error === 'object' ? error : {}) as ErrorLike;
  console.warn(`[Supabase] ${context}`, {
    code: e.code || 'unknown',
    message: e.message || String(error),
    details: e.details ?? null,
    hint: e.hint ?? null,
  });
}

// ---------------------------------------------------------------- time limits

/** Settles with the task, or rejects after `ms`; the task itself keeps running and its late answer is dropped. */
export function withTimeout<T>(task: Promise<T> | (() => Promise<T>), ms = 10000, label = 'Operation'): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${label} timed out after ${ms}ms`)), ms);
    let promise: Promise<T>;
    try {
      promise = Promise.resolve(typeof task === 'function' ? task() : task);
    } catch (err) {
      promise = Promise.reject(err);
    }
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (err) => {
        clearTimeout(timer);
        reject(err);
      },
    );
  });
}
