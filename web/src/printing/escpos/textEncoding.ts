// Text for a roll printer goes out in one of its own code pages, never as UTF-8 (which it would
// print as two or three characters of garbage). What the page lacks is either spelt in ASCII (the
// rupee sign as "Rs.", typographic dashes and quotes) or left to the caller to draw as an image.
import { CODE_PAGES, type CodePageId } from './codePageTables';

export type { CodePageId } from './codePageTables';
export { CODE_PAGES } from './codePageTables';

const SPELT: Record<string, string> = {
  '₹': 'Rs.',
  '\u2212': '-', // minus sign
  '\u2010': '-',
  '\u2011': '-',
  '\u2012': '-',
  '\u2013': '-',
  '\u2014': '-',
  '\u2018': "'",
  '\u2019': "'",
  '\u201A': "'",
  '\u201C': '"',
  '\u201D': '"',
  '\u201E': '"',
  '\u2026': '...',
  '\u00A0': ' ',
  '\u2022': '*',
  '\u00B7': '.',
  '\t': ' ',
};

const tables = new Map<CodePageId, Map<number, number>>();

function tableOf(id: CodePageId): Map<number, number> {
  let table = tables.get(id);
  if (!table) {
    table = new Map();
    const upper = CODE_PAGES[id].upper;
    for (let i = 0; i < upper.length; i++) if (upper[i] !== '\uFFFD') table.set(upper.charCodeAt(i), 0x80 + i);
    tables.set(id, table);
  }
  return table;
}

export function isCodePageId(value: unknown): value is CodePageId {
  return typeof value === 'string' && Object.prototype.hasOwnProperty.call(CODE_PAGES, value);
}

export interface EncodedText {
  bytes: Uint8Array;
  /** some byte above 0x7F was written: the code page must be selected */
  needsPage: boolean;
  /** characters the page cannot show (each written as "?") */
  missing: number;
}

function isPlainAscii(text: string): boolean {
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c > 0x7e || (c < 0x20 && c !== 0x0a)) return false;
  }
  return true;
}

export function encodeAscii(text: string): Uint8Array {
  const out = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i);
  return out;
}

/** True when every character of the text can be written in the page (after the ASCII spellings). */
export function canEncode(text: string, page: CodePageId): boolean {
  if (isPlainAscii(text)) return true;
  const table = tableOf(page);
  for (const ch of text) {
    const c = ch.codePointAt(0)!;
    if (c < 0x80 || SPELT[ch] !== undefined || table.has(c)) continue;
    // combining marks and joiners are part of a script no code page holds
    return false;
  }
  return true;
}

export function encodeText(text: string, page: CodePageId): EncodedText {
  if (isPlainAscii(text)) return { bytes: encodeAscii(text), needsPage: false, missing: 0 };
  const table = tableOf(page);
  const out: number[] = [];
  let needsPage = false;
  let missing = 0;
  for (const ch of text) {
    const c = ch.codePointAt(0)!;
    if (c < 0x80) {
      out.push(c < 0x20 && c !== 0x0a ? 0x20 : c);
      continue;
    }
    const spelt = SPELT[ch];
    if (spelt !== undefined) {
      for (let i = 0; i < spelt.length; i++) out.push(spelt.charCodeAt(i));
      continue;
    }
    const b = table.get(c);
    if (b !== undefined) {
      out.push(b);
      needsPage = true;
    } else if (!(c >= 0x200b && c <= 0x200d) && !(c >= 0xfe00 && c <= 0xfe0f)) {
      out.push(0x3f);
      missing++;
    }
  }
  return { bytes: Uint8Array.from(out), needsPage, missing };
}
