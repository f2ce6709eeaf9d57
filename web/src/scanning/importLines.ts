// Turning a pasted shopping list or the text read from a photographed bill into item lines
// {name, qty, rate}. Shop lists are written every way ("Maggi x5", "5 Parle G @10", "Sugar - 2 - 45",
// a column copied from a spreadsheet), so each line is read for explicit markers first and bare
// numbers after; a line that names nothing is left out rather than guessed at.
import { nameSimilarity } from '../core/utils';

export interface ImportedLine {
  name: string;
  qty: number;
  rate: number;
  productId?: string;
  vendor?: string;
}

const NUM = String.raw`\d+(?:\.\d+)?`;
const COUNT_UNITS = new Set(['pc', 'pcs', 'piece', 'pieces', 'no', 'nos', 'unit', 'units', 'pkt', 'pkts', 'packet', 'packets', 'box', 'boxes', 'dozen', 'doz', 'bag', 'bags', 'bottle', 'bottles', 'pair', 'pairs', 'set', 'sets', 'qty']);
const HEADER_WORDS = new Set(['item', 'items', 'name', 'product', 'particulars', 'description', 'qty', 'quantity', 'rate', 'price', 'mrp', 'amount', 'amt', 'total', 'sl', 'sno', 's.no', 'no', 'hsn', 'unit', 'value']);
const RATE_WORDS = /^(?:rs\.?|inr|₹|rate|price|mrp|at|@)$/i;

export function importKey(text: unknown): string {
  return String(text ?? '').toLowerCase().replace(/[\s._\-/]/g, '');
}

const toNumber = (s: string) => Number(s.replace(/,/g, ''));
const round2 = (n: number) => Math.round(n * 100) / 100;

function cleanName(s: string): string {
  return s.replace(/\s+/g, ' ').replace(/^[\s\-–:=,;.*•·]+|[\s\-–:=,;*•·]+$/g, '').trim();
}

function isHeader(line: string): boolean {
  const words = line.toLowerCase().split(/[\s\t|,;:]+/).filter(Boolean);
  return words.length > 0 && words.every((w) => HEADER_WORDS.has(w.replace(/[^a-z.]/g, '')));
}

const TOTAL_LINE = /^(?:grand\s*|sub\s*|net\s*)?total\b|^(?:round(?:ing)?\s*off|discount|balance|paid|change)\b/i;

/** One line of a list: its name, quantity (default 1) and rate (default 0), or null. */
export function parseItemLine(raw: string): ImportedLine | null {
  let line = String(raw ?? '').replace(/(\d),(\d{3})(?!\d)/g, '$1$2').replace(/\u00a0/g, ' ').trim();
  // list numbering and bullets ("1.", "2)", "-", "•")
  line = line.replace(/^(?:\d{1,3}[.)]\s+|[-*•·]+\s*)/, '').trim();
  if (!line || isHeader(line) || TOTAL_LINE.test(line)) return null;

  // spreadsheet columns: the first cell with letters is the name, the numbers after it qty then rate
  const cells = line.split(/\t|\s*[|;]\s*/).map((c) => c.trim()).filter(Boolean);
  if (cells.length >= 2) {
    const nameAt = cells.findIndex((c) => /\p{L}/u.test(c));
    if (nameAt >= 0) {
      const nums = cells.slice(nameAt + 1).map((c) => c.replace(/^(?:rs\.?|₹|inr)\s*/i, '').replace(/\/-$/, '')).filter((c) => new RegExp(`^${NUM}$`).test(c)).map(toNumber);
      const name = cleanName(cells[nameAt]);
      if (name) return { name, qty: nums[0] > 0 ? nums[0] : 1, rate: nums.length > 1 ? round2(nums[1]) : 0 };
    }
  }

  let qty: number | null = null;
  let rate: number | null = null;
  // a trailing "= 50" is the line's amount, which the quantity and rate already give
  line = line.replace(new RegExp(String.raw`\s*=\s*(?:rs\.?|₹)?\s*${NUM}\s*$`, 'i'), '');
  // "5 x 10" (quantity times rate)
  line = line.replace(new RegExp(String.raw`(?:^|\s)(${NUM})\s*[x×*]\s*(?:rs\.?|₹)?\s*(${NUM})(?:\/-)?(?=\s|$)`, 'i'), (_, q, r) => {
    qty = toNumber(q);
    rate = toNumber(r);
    return ' ';
  });
  // rate markers: "@10", "@ 10", "Rs 10", "Rs.10", "₹10", "10/-", "rate 10"
  line = line.replace(new RegExp(String.raw`(?:@|\brs\.?|₹|\binr\b|\brate\b|\bprice\b|\bmrp\b)\s*:?\s*(${NUM})(?:\/-)?`, 'i'), (_, r) => {
    if (rate === null) rate = toNumber(r);
    return ' ';
  });
  line = line.replace(new RegExp(String.raw`(?:^|\s)(${NUM})\/-`), (_, r) => {
    if (rate === null) rate = toNumber(r);
    return ' ';
  });
  // quantity markers: "x5", "5x", "qty 5", "5 pcs", "5pkt"
  line = line.replace(new RegExp(String.raw`(?:^|\s)(?:[x×*]\s*(${NUM})|(${NUM})\s*[x×*]|qty\s*:?\s*(${NUM}))(?=\s|$)`, 'i'), (_, a, b, c) => {
    if (qty === null) qty = toNumber(a ?? b ?? c);
    return ' ';
  });
  line = line.replace(new RegExp(String.raw`(?:^|\s)(${NUM})\s*([a-z]+)\.?(?=\s|$)`, 'gi'), (all, n, unit) => {
    if (qty === null && COUNT_UNITS.has(String(unit).toLowerCase())) {
      qty = toNumber(n);
      return ' ';
    }
    return all;
  });

  // bare numbers: a leading one is a quantity, trailing ones fill quantity then rate
  const tokens = line.split(/\s+/).filter(Boolean);
  const isBare = (t: string) => new RegExp(`^${NUM}$`).test(t.replace(/[,:\-–=]+$/, ''));
  if (qty === null && tokens.length > 1 && isBare(tokens[0])) qty = toNumber(tokens.shift()!.replace(/[,:\-–=]+$/, ''));
  const trailing: number[] = [];
  while (tokens.length > 1 && (isBare(tokens[tokens.length - 1]) || /^[-–:=,]$/.test(tokens[tokens.length - 1]) || RATE_WORDS.test(tokens[tokens.length - 1]))) {
    const t = tokens.pop()!;
    if (isBare(t)) trailing.unshift(toNumber(t.replace(/[,:\-–=]+$/, '')));
  }
  for (const n of trailing) {
    if (qty === null) qty = n;
    else if (rate === null) rate = n;
  }
  const name = cleanName(tokens.join(' '));
  if (!/\p{L}/u.test(name)) return null;
  const q = qty as number | null;
  const r = rate as number | null;
  return { name, qty: q !== null && q > 0 ? q : 1, rate: r !== null && r > 0 ? round2(r) : 0 };
}

/** The known name a parsed one stands for: the same key, else a close spelling of similar length. */
export function matchKnownName(name: string, knownNames: readonly string[]): string | null {
  const key = importKey(name);
  if (!key) return null;
  let best: { name: string; score: number } | null = null;
  for (const known of knownNames) {
    const k = importKey(known);
    if (!k) continue;
    if (k === key) return known;
    const short = Math.min(k.length, key.length) / Math.max(k.length, key.length);
    // "sugar" inside "sugar free gold" is another product, not a spelling of it
    if ((k.includes(key) || key.includes(k)) && short < 0.8) continue;
    const score = nameSimilarity(k, key);
    if (score >= 80 && (!best || score > best.score)) best = { name: known, score };
  }
  return best?.name ?? null;
}

const NOT_ITEMS = /\b(?:gstin|gst\s*no|invoice|bill\s*no|date|phone|ph|mob(?:ile)?|tel|cgst|sgst|igst|tax|thank|visit|cash|upi|card|change|balance|round|amount\s+in\s+words|rupees|only|signature|e\.?\s*&\s*o\.?\s*e|www\.|@.*\.com)\b/i;

/** The text read from a photographed bill: the seller from its head, then the item rows. */
export function parseBillText(text: string, knownProductNames: readonly string[] = []): ImportedLine[] {
  const rows = String(text ?? '').split(/\r?\n/).map((r) => r.trim()).filter(Boolean);
  let vendor = '';
  const out: ImportedLine[] = [];
  for (const raw of rows) {
    // OCR reads a zero as O in figures ("1O0"), and a rupee sign as "%" or "?" before numbers
    const row = raw.replace(/(?<=\d)[oO](?=\d|\b)/g, '0').replace(/[%?](?=\d)/g, '₹');
    if (!vendor && !out.length && /[a-z]{3}/i.test(row) && !/\d/.test(row) && !isHeader(row) && !NOT_ITEMS.test(row)) {
      vendor = cleanName(row);
      continue;
    }
    if (NOT_ITEMS.test(row) || TOTAL_LINE.test(row)) continue;
    const nums = row.match(new RegExp(`${NUM}`, 'g'))?.map(toNumber) ?? [];
    const line = parseItemLine(row);
    if (!line || !nums.length) continue;
    // a printed row is usually name, quantity, rate, amount: the amount confirms which is which
    const tail = row.replace(/(\d),(\d{3})(?!\d)/g, '$1$2').match(new RegExp(String.raw`(${NUM})\s+(?:rs\.?|₹)?\s*(${NUM})\s+(?:rs\.?|₹)?\s*(${NUM})\s*$`, 'i'));
    let { qty, rate } = line;
    let name = line.name;
    if (tail) {
      const [a, b, c] = [toNumber(tail[1]), toNumber(tail[2]), toNumber(tail[3])];
      name = cleanName(row.slice(0, tail.index).replace(/^\d{1,3}[.)]?\s+/, '')) || name;
      // qty, rate, amount as printed; when the first two do not give the third the rate is amount ÷ qty
      qty = a;
      rate = Math.abs(a * b - c) <= 0.05 * Math.max(1, c) || a <= 0 ? b : c / a;
    }
    if (!/[a-z]/i.test(name)) continue;
    const known = matchKnownName(name, knownProductNames);
    out.push({ name: known ?? name, qty: qty > 0 ? qty : 1, rate: round2(rate), vendor });
  }
  return out;
}
