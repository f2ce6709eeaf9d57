// What a barcode may hold, how a scanned code is cleaned, and how it finds its product: exact
// codes first, then Caps-Lock-swapped, then a loose form that forgives blanks, dashes and zero
// padding. Pure.

export const BARCODE_MAX_LENGTH = 48;
const GENERATE_ATTEMPTS = 200;

/** Why a barcode is refused, for the screen to say in the chosen language. */
export type BarcodeProblem =
  | { code: 'tooLong'; length: number; max: number }
  | { code: 'quote' }
  | { code: 'notAscii'; chars: string };

export interface BarcodeCheck {
  value: string;
  /** The refusals in English, one per problem. */
  errors: string[];
  problems: BarcodeProblem[];
  warnings: string[];
  empty: boolean;
}

export interface CodedProduct {
  id?: string;
  name?: string;
  barcode?: string | null;
  barcodeSource?: string | null;
  barcode_source?: string | null;
  barcodeAliases?: unknown;
  barcode_aliases?: unknown;
  sku?: string | null;
  hsn?: string | null;
}

export interface MatchResult<P> {
  product: P | null;
  ambiguous: P[];
  tier: 0 | 1 | 2 | 3;
}

const CLEAN_ASCII = /^[!-~]+(?: [!-~]+)*$/;
// eslint-disable-next-line no-control-regex
const STRIP = /[\u200B-\u200D\uFEFF\u0000-\u0008\u000B-\u001F\u007F]/g;

export function sanitizeBarcode(value: unknown): string {
  if (value === null || value === undefined) return '';
  const text = String(value);
  if (CLEAN_ASCII.test(text)) return text;
  return text.replace(STRIP, '').replace(/\s+/g, ' ').trim();
}

export const normalizeBarcode = sanitizeBarcode;

export function barcodeProblemEnglish(p: BarcodeProblem): string {
  if (p.code === 'tooLong') return `Barcode is too long (${p.length}). Use at most ${p.max} characters.`;
  if (p.code === 'quote') return 'Barcode cannot contain a double quote (").';
  return `Barcode can only use English letters, numbers and symbols. Remove: ${p.chars}`;
}

export function validateBarcode(value: unknown): BarcodeCheck {
  const clean = sanitizeBarcode(value);
  const problems: BarcodeProblem[] = [];
  const length = Array.from(clean).length;
  if (length > BARCODE_MAX_LENGTH) problems.push({ code: 'tooLong', length, max: BARCODE_MAX_LENGTH });
  if (clean.includes('"')) problems.push({ code: 'quote' });
  const bad = [...new Set(Array.from(clean).filter((ch) => ch < ' ' || ch > '~'))];
  if (bad.length) problems.push({ code: 'notAscii', chars: bad.join(' ') });
  return { value: clean, errors: problems.map(barcodeProblemEnglish), problems, warnings: [], empty: clean === '' };
}

export function barcodeDisplayText(value: unknown): string {
  return String(value ?? '').replace(/ /g, '·');
}

export function getBarcodeAliases(product: CodedProduct | null | undefined): string[] {
  if (!product) return [];
  let raw = product.barcodeAliases ?? product.barcode_aliases;
  if (typeof raw === 'string') {
    const t = raw.trim();
    if (t.startsWith('[')) {
      try {
        raw = JSON.parse(t);
      } catch {
        raw = [t];
      }
    } else raw = t ? [t] : [];
  }
  if (!Array.isArray(raw)) return [];
  const out: string[] = [];
  for (const a of raw) {
    const c = sanitizeBarcode(a);
    if (c && !out.includes(c)) out.push(c);
  }
  return out;
}

export function getBarcodeCodes(product: CodedProduct | null | undefined): string[] {
  if (!product) return [];
  const main = sanitizeBarcode(product.barcode);
  const codes = main ? [main] : [];
  for (const a of getBarcodeAliases(product)) if (a !== main) codes.push(a);
  return codes;
}

function shortId(id: unknown): string {
  const s = typeof id === 'string' ? id : '';
  return s.length > 0 && s.length <= 20 && /^[A-Za-z0-9]+$/.test(s) ? s : '';
}

export function getProductCodes(product: CodedProduct | null | undefined): string[] {
  if (!product) return [];
  return [...getBarcodeCodes(product), sanitizeBarcode(product.sku), sanitizeBarcode(product.hsn), shortId(product.id)].filter(Boolean);
}

export function collectBarcodes(products: readonly CodedProduct[]): Set<string> {
  const set = new Set<string>();
  for (const p of products) for (const c of getBarcodeCodes(p)) set.add(c);
  return set;
}

export function getBarcodeSource(product: CodedProduct | null | undefined): 'auto' | 'manual' {
  const s = product?.barcodeSource ?? product?.barcode_source;
  return typeof s === 'string' && s.toLowerCase() === 'auto' ? 'auto' : 'manual';
}

export function ean13CheckDigit(first12: string): number {
  let sum = 0;
  for (let i = 0; i < first12.length; i++) sum += Number(first12[i]) * (i % 2 === 0 ? 1 : 3);
  return (10 - (sum % 10)) % 10;
}

export function generateEan13Barcode(existing: ReadonlySet<string> | readonly string[], random: () => number = Math.random): string {
  const taken = existing instanceof Set ? existing : new Set(existing as readonly string[]);
  for (let attempt = 0; attempt < GENERATE_ATTEMPTS; attempt++) {
    let body = '2';
    for (let i = 0; i < 11; i++) body += String(Math.min(9, Math.floor(random() * 10)));
    const code = body + ean13CheckDigit(body);
    if (!taken.has(code)) return code;
  }
  return '';
}

export function applyBarcodeChange(
  product: CodedProduct,
  newCode: unknown,
  { keepOld = true, source = 'manual' }: { keepOld?: boolean; source?: string } = {},
): { barcode: string; barcodeSource: 'auto' | 'manual'; barcodeAliases: string[] } {
  const code = sanitizeBarcode(newCode);
  const old = sanitizeBarcode(product.barcode);
  let chosen: 'auto' | 'manual' = 'manual';
  if (code) {
    if (source === 'auto' || source === 'manual') chosen = source;
    else if (code === old) chosen = getBarcodeSource(product);
  }
  const aliases = getBarcodeAliases(product);
  if (keepOld && old && old !== code && !aliases.includes(old)) aliases.push(old);
  return { barcode: code, barcodeSource: chosen, barcodeAliases: aliases.filter((a) => a !== code) };
}

const looseKey = (s: string) => s.toLowerCase().replace(/[\s-]/g, '');

export function findBarcodeConflict<P extends CodedProduct>(products: readonly P[], code: unknown, excludeId?: string): { exact: P | null; similar: P | null } {
  const c = sanitizeBarcode(code);
  if (!c) return { exact: null, similar: null };
  let similar: P | null = null;
  const key = looseKey(c);
  for (const p of products) {
    if (!p || p.id === excludeId) continue;
    const codes = getBarcodeCodes(p);
    if (codes.includes(c)) return { exact: p, similar: null };
    if (!similar && codes.some((x) => looseKey(x) === key)) similar = p;
  }
  return { exact: null, similar };
}

function swapCase(s: string): string {
  return Array.from(s, (ch) => (ch === ch.toUpperCase() ? ch.toLowerCase() : ch.toUpperCase())).join('');
}

/** The loose forms of a code: lower case without blanks and dashes, and for digits the unpadded and padded values. */
function looseForms(code: string): string[] {
  const base = looseKey(code);
  if (!base) return [];
  const forms = new Set([base]);
  if (/^\d+$/.test(base)) {
    const bare = base.replace(/^0+/, '') || '0';
    forms.add(bare);
    if (bare.length <= 13) forms.add(bare.padStart(13, '0'));
    if (bare.length <= 8) forms.add(bare.padStart(8, '0'));
  }
  return [...forms];
}

function pick<P>(found: P[], tier: 1 | 2 | 3): MatchResult<P> | null {
  if (found.length === 1) return { product: found[0], ambiguous: [], tier };
  if (found.length > 1) return { product: null, ambiguous: found, tier };
  return null;
}

/** Index of a catalogue's codes, built once so that a scan is a map lookup however large the catalogue. */
export class CodeIndex<P extends CodedProduct> {
  private barcodes = new Map<string, P[]>();
  private others = new Map<string, P[]>();
  private loose = new Map<string, P[]>();

  constructor(products: readonly P[]) {
    for (const p of products) {
      if (!p) continue;
      const bc = getBarcodeCodes(p);
      const all = getProductCodes(p);
      for (const c of bc) add(this.barcodes, c, p);
      for (const c of all) if (!bc.includes(c)) add(this.others, c, p);
      for (const c of all) for (const f of looseForms(c)) add(this.loose, f, p);
    }
  }

  /** Puts `fresh` where `old` stood when both carry the same codes (a stock or price change); false when they do not. */
  replace(old: P, fresh: P): boolean {
    const bc = getBarcodeCodes(old);
    const all = getProductCodes(old);
    const same = (a: string[], b: string[]) => a.length === b.length && a.every((x, i) => x === b[i]);
    if (!same(bc, getBarcodeCodes(fresh)) || !same(all, getProductCodes(fresh))) return false;
    const swap = (map: Map<string, P[]>, keys: string[]) => {
      for (const k of keys) {
        const list = map.get(k);
        const at = list ? list.indexOf(old) : -1;
        if (at >= 0) list![at] = fresh;
      }
    };
    swap(this.barcodes, bc);
    swap(this.others, all.filter((c) => !bc.includes(c)));
    swap(this.loose, all.flatMap(looseForms));
    return true;
  }

  match(code: unknown, filter: (p: P) => boolean = () => true): MatchResult<P> {
    const c = normalizeBarcode(code);
    if (!c) return { product: null, ambiguous: [], tier: 0 };
    const exact = (k: string, tier: 1 | 2) => {
      const byBarcode = (this.barcodes.get(k) ?? []).filter(filter);
      if (byBarcode.length) return pick(byBarcode, tier);
      // A product whose barcode does not hold the code may still carry it as SKU, HSN or short id.
      const byOther = [...(this.barcodes.get(k) ?? []), ...(this.others.get(k) ?? [])].filter(filter);
      return pick(unique(byOther), tier);
    };
    const t1 = exact(c, 1);
    if (t1) return t1;
    const swapped = swapCase(c);
    if (swapped !== c) {
      const t2 = exact(swapped, 2);
      if (t2) return t2;
    }
    const found: P[] = [];
    for (const f of looseForms(c)) for (const p of this.loose.get(f) ?? []) if (filter(p)) found.push(p);
    return pick(unique(found), 3) ?? { product: null, ambiguous: [], tier: 0 };
  }
}

function add<P>(map: Map<string, P[]>, key: string, p: P) {
  const list = map.get(key);
  if (!list) map.set(key, [p]);
  else if (!list.includes(p)) list.push(p);
}

function unique<P>(list: P[]): P[] {
  return [...new Set(list)];
}

export function matchProductByCode<P extends CodedProduct>(products: readonly (P | null | undefined)[], code: unknown, filter: (p: P) => boolean = () => true): MatchResult<P> {
  return new CodeIndex(products.filter((p): p is P => !!p)).match(code, filter);
}
