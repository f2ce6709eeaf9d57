// The rules that turn the text of a photographed bill into item lines, and the matching of read
// names to the company's stock. The back end's Smart Scan reads lines by the same rules: the case
// table in cloud/server/tests/cases/bill_lines.json runs against both.
import { safeLocalStorage } from '../core/env/browserEnv';

export interface OcrBillLine { name: string; qty: number; rate: number; vendor: string }

const PRICE = /(^|[^a-z0-9])(?:rs\.?|inr|₹|मूल्य|दाम|रु|ಬೆಲೆ|ದರ)\s*(\d[\d,]*(?:\.\d{1,2})?)/i;
const QTY_UNIT = /(^|[^a-z0-9])(\d+)\s*(?:kg|gm|g|pcs|pc|nos|units|unit|x)(?![a-z0-9])/i;
const QTY_TIMES = /(^|[^a-z0-9])x\s*(\d+)(?![0-9])/i;
const TRAILING_PRICE = /(^|[\s:=-])(\d+(?:\.\d{1,2})?)\s*$/i;
const VENDOR = /(^|[^a-z0-9])(?:vendor|brand|supplier)\s*[:=-]\s*([a-z0-9 ]+)/i;

/** Takes the first match out of the line (keeping the character before it); the wanted group or null. */
function take(line: { text: string }, re: RegExp): string | null {
  const m = re.exec(line.text);
  if (!m) return null;
  line.text = `${line.text.slice(0, m.index)}${m[1]} ${line.text.slice(m.index + m[0].length)}`;
  return m[2];
}

function cleanName(s: string): string {
  return s.replace(/^[\s\-:,.=]+|[\s\-:,.=]+$/g, '').replace(/\s+/g, ' ');
}

/** Lines of a bill's text: {name, qty (default 1), rate (default 0), vendor}; `knownRates` by lower-cased name. */
export function parseOcrBillText(text: string, knownRates?: ReadonlyMap<string, number> | Record<string, number>): OcrBillLine[] {
  const rates = knownRates instanceof Map ? knownRates : new Map(Object.entries(knownRates ?? {}));
  const out: OcrBillLine[] = [];
  for (const raw of String(text ?? '').replace(/[|_*]/g, ' ').split('\n')) {
    if (!cleanName(raw)) continue;
    const line = { text: raw };
    let rate = 0;
    let qty = 1;
    const price = take(line, PRICE);
    if (price !== null) rate = Number(price.replace(/,/g, ''));
    const count = take(line, QTY_UNIT) ?? take(line, QTY_TIMES);
    if (count !== null) qty = Number(count);
    if (price === null && count === null) {
      const end = take(line, TRAILING_PRICE);
      if (end !== null) rate = Number(end);
    }
    const vendorText = take(line, VENDOR);
    const name = cleanName(line.text);
    // a line of figures alone names nothing
    if (!name) continue;
    if (rate === 0) rate = rates.get(name.trim().toLowerCase()) ?? 0;
    out.push({ name, qty, rate, vendor: vendorText === null ? '' : cleanName(vendorText) });
  }
  return out;
}

// ---- a pasted list (a WhatsApp message, a note)

const PASTE_PRICE = /(^|[^a-z0-9])(?:rs\.?|inr|₹|@)\s*(\d[\d,]*(?:\.\d{1,2})?)/i;
const PASTE_QTY_UNIT = /(^|[^a-z0-9])(\d+)\s*(?:pcs|pc|qty|nos|units|unit|kg|gms)(?![a-z0-9])/i;
const PASTE_QTY_END = /(^|[^a-z0-9])[-=]\s*(\d+)\s*$/i;
const PASTE_QTY_TIMES = /(^|[^a-z0-9])(?:(\d+)\s*x|x\s*(\d+))(?![a-z0-9])/i;
const PASTE_PRICE_END = /(^|[\s-])(\d+(?:\.\d{1,2})?)\s*$/;
const PASTE_LONG_NUMBER = /(^|[^a-z0-9.])(\d{3,})(?![a-z0-9])/i;
const pasteKey = (s: string) => s.toLowerCase().replace(/[^a-z0-9]/g, '');

/** Lines of pasted text: {name, qty (default 1), rate (default 0), vendor}; a known name keeps its digits. */
export function parseSmartPaste(text: string, knownNames: readonly string[] = []): OcrBillLine[] {
  const known = new Set(knownNames.map(pasteKey).filter(Boolean));
  const out: OcrBillLine[] = [];
  for (const raw of String(text ?? '').split(/\r?\n/)) {
    if (!raw.trim()) continue;
    const line = { text: raw };
    let rate = 0;
    let qty = 1;
    const price = take(line, PASTE_PRICE);
    if (price !== null) rate = Number(price.replace(/,/g, ''));
    let count = take(line, PASTE_QTY_UNIT) ?? take(line, PASTE_QTY_END);
    if (count === null) {
      const m = PASTE_QTY_TIMES.exec(line.text);
      if (m) {
        count = m[2] ?? m[3];
        line.text = `${line.text.slice(0, m.index)}${m[1]} ${line.text.slice(m.index + m[0].length)}`;
      }
    }
    if (count !== null) qty = Number(count);
    if (price === null && !known.has(pasteKey(cleanName(line.text)))) {
      const end = take(line, PASTE_PRICE_END) ?? take(line, PASTE_LONG_NUMBER);
      if (end !== null) rate = Number(end);
    }
    const vendorText = take(line, VENDOR);
    const name = cleanName(line.text);
    if (!name) continue;
    out.push({ name, qty, rate, vendor: vendorText === null ? '' : cleanName(vendorText) });
  }
  return out;
}

/** The name in NFKC form, lower-cased, with only letters, digits and combining marks kept. */
export function nameKey(text: unknown): string {
  return String(text ?? '').normalize('NFKC').toLowerCase().replace(/[^\p{L}\p{N}\p{M}]/gu, '');
}

export interface StockProduct { id: string; name: string; isService?: boolean; isVariant?: boolean }
export type MatchHow = 'smart' | 'link' | 'same' | 'close' | 'edit';

function levenshtein(a: string, b: string): number {
  const row = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    let prev = row[0];
    row[0] = i;
    for (let j = 1; j <= b.length; j++) {
      const keep = row[j];
      row[j] = Math.min(row[j] + 1, row[j - 1] + 1, prev + (a[i - 1] === b[j - 1] ? 0 : 1));
      prev = keep;
    }
  }
  return row[b.length];
}

function preferred(list: StockProduct[], serviceMode: boolean): StockProduct {
  const plain = list.filter((p) => !p.isVariant);
  const pool = plain.length ? plain : list;
  return pool.find((p) => !!p.isService === serviceMode) ?? pool[0];
}

/** The stock product a read name stands for, and how it was found; null when none. */
export function matchScannedItem(
  name: string,
  products: readonly StockProduct[],
  links: Readonly<Record<string, string>>,
  serviceMode = false,
): { product: StockProduct; how: MatchHow } | null {
  const key = nameKey(name);
  if (!key || !products.length) return null;
  const linked = links[key] && products.find((p) => p.id === links[key]);
  if (linked) return { product: linked, how: 'link' };
  const same = products.filter((p) => nameKey(p.name) === key);
  if (same.length) return { product: preferred(same, serviceMode), how: 'same' };
  if (!/^[a-z0-9]{5,}$/.test(key)) return null;
  const digits = key.replace(/\D/g, '');
  const scored = products
    .map((p) => ({ p, k: nameKey(p.name) }))
    .filter(({ k }) => /^[a-z0-9]+$/.test(k) && Math.abs(k.length - key.length) <= 3 && k.replace(/\D/g, '') === digits)
    .map(({ p, k }) => ({ p, score: 1 - levenshtein(key, k) / Math.max(key.length, k.length) }))
    .filter((c) => c.score >= 0.8)
    .sort((a, b) => b.score - a.score);
  if (scored.length && (scored.length === 1 || scored[0].score - scored[1].score >= 0.05)) return { product: scored[0].p, how: 'close' };
  return null;
}

export interface ScannedItem {
  name: string;
  qty: number;
  rate: number;
  vendor: string;
  scannedName: string;
  productId?: string;
  matchHow: MatchHow | null;
}

/** A read line matched to the stock (a server match first, by its exact name key). */
export function matchedItem(
  read: { name: string; qty?: number; rate?: number; vendor?: string; match?: string },
  products: readonly StockProduct[],
  links: Readonly<Record<string, string>>,
): ScannedItem {
  const base = { name: read.name, qty: Number(read.qty) > 0 ? Number(read.qty) : 1, rate: Number(read.rate) || 0, vendor: read.vendor ?? '', scannedName: read.name };
  const byServer = read.match ? products.find((p) => nameKey(p.name) === nameKey(read.match)) : undefined;
  const found = byServer ? { product: byServer, how: 'smart' as const } : matchScannedItem(read.name, products, links);
  return found ? { ...base, name: found.product.name, productId: found.product.id, matchHow: found.how } : { ...base, matchHow: null };
}

// ---- remembered corrections: read name key → product id, per store and company

export const SCAN_LINKS_PREFIX = 'kestrova.scanAliases.v1:';
export const MAX_SCAN_LINKS = 500;

export function scanLinksKey(storeId: string, companyId?: string | null): string {
  return `${SCAN_LINKS_PREFIX}${storeId}::${companyId || 'default'}`;
}

export function loadScanLinks(storeId: string, companyId?: string | null, storage: Storage | null = safeLocalStorage()): Record<string, string> {
  try {
    const parsed: unknown = JSON.parse(storage?.getItem(scanLinksKey(storeId, companyId)) ?? '{}');
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as Record<string, string>) : {};
  } catch {
    return {};
  }
}

/** Links to remember: each read name the user changed into a stock product's name. */
export function linksToRemember(items: readonly ScannedItem[], products: readonly StockProduct[]): Array<[string, string]> {
  const out: Array<[string, string]> = [];
  for (const item of items) {
    const readKey = nameKey(item.scannedName);
    const nowKey = nameKey(item.name);
    if (!readKey || readKey === nowKey) continue;
    const product = products.find((p) => nameKey(p.name) === nowKey);
    if (product) out.push([readKey, product.id]);
  }
  return out;
}

/** The links with the new ones written as the newest, the oldest dropped beyond the cap; the count of changed links. */
export function withLinks(links: Readonly<Record<string, string>>, add: ReadonlyArray<[string, string]>, cap = MAX_SCAN_LINKS): { links: Record<string, string>; changed: number } {
  const next = { ...links };
  let changed = 0;
  for (const [key, id] of add) {
    if (next[key] === id) continue;
    delete next[key];
    next[key] = id;  // insertion order is the age order
    changed++;
  }
  const keys = Object.keys(next);
  for (const key of keys.slice(0, Math.max(0, keys.length - cap))) delete next[key];
  return { links: next, changed };
}

export function saveScanLinks(storeId: string, companyId: string | null | undefined, links: Record<string, string>, storage: Storage | null = safeLocalStorage()): void {
  try {
    storage?.setItem(scanLinksKey(storeId, companyId), JSON.stringify(links));
  } catch {
    // a full storage only forgets the corrections
  }
}
