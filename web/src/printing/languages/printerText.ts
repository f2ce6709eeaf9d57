// Text as label languages take it: printable ASCII on one line, and nothing that could close a
// quoted field or start a command.
export const CRLF = '\r\n';

/** Millimetres written into commands: two decimals at most, no trailing zeros. */
export function fmtMm(mm: number): string {
  return String(Math.round((Number(mm) || 0) * 100) / 100);
}

function isPrinterSafe(s: string, forbidden: string): boolean {
  let space = true;
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    if (c < 0x20 || c > 0x7e || c === 0x22) return false;
    if (c === 0x20) {
      if (space) return false;
      space = true;
    } else space = false;
  }
  if (space && s.length) return false;
  if (forbidden) for (let i = 0; i < forbidden.length; i++) if (s.indexOf(forbidden[i]) >= 0) return false;
  return true;
}

/**
 * Printable ASCII on one line: "₹" as "Rs ", other characters outside 0x20..0x7E and the
 * forbidden ones as spaces, double quotes as single quotes, runs of spaces as one, trimmed, cut.
 * One pass: labels print in batches of hundreds.
 */
export function toPrinterAscii(text: unknown, limit = 64, forbidden = ''): string {
  const s = typeof text === 'string' ? text : String(text ?? '');
  if (isPrinterSafe(s, forbidden)) return s.length > limit ? s.slice(0, limit).trimEnd() : s;
  let out = '';
  let pendingSpace = false;
  for (let i = 0; i < s.length; i++) {
    let c = s.charCodeAt(i);
    if (c === 0x20b9) {
      if (out) out += pendingSpace ? ' Rs' : 'Rs';
      else out = 'Rs';
      pendingSpace = true;
      continue;
    }
    if (c < 0x20 || c > 0x7e || (forbidden && forbidden.indexOf(s[i]) >= 0)) c = 0x20;
    if (c === 0x20) {
      pendingSpace = out.length > 0;
      continue;
    }
    if (pendingSpace) {
      out += ' ';
      pendingSpace = false;
    }
    out += c === 0x22 ? "'" : s[i];
    if (out.length >= limit) break;
  }
  return out.length > limit ? out.slice(0, limit) : out;
}

export function asciiBytes(text: string): Uint8Array {
  const out = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i) & 0xff;
  return out;
}

const utf8 = new TextEncoder();

/** Bytes of a text already made printer-safe (ASCII, where UTF-8 and single bytes agree). */
export function safeAsciiBytes(text: string): Uint8Array {
  return utf8.encode(text);
}

export function concatBytes(parts: Uint8Array[]): Uint8Array {
  let n = 0;
  for (const p of parts) n += p.length;
  const out = new Uint8Array(n);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/** Every label's bytes in turn; copies of one label (the same object) are encoded once. */
export function encodeEach<L extends object>(labels: L[], encode: (label: L) => Uint8Array): Uint8Array {
  const done = new Map<L, Uint8Array>();
  return concatBytes(labels.map((l) => {
    let bytes = done.get(l);
    if (!bytes) done.set(l, (bytes = encode(l)));
    return bytes;
  }));
}

/** Lines joined and ended with CR LF, as one byte array. */
export function commandLines(lines: string[]): Uint8Array {
  // every line is printer-safe ASCII here, where UTF-8 and single bytes agree
  return utf8.encode(lines.join(CRLF) + CRLF);
}
