// Text as label languages take it: printable ASCII on one line, and nothing that could close a
// quoted field or start a command.
export const CRLF = '\r\n';

/** Millimetres written into commands: two decimals at most, no trailing zeros. */
export function fmtMm(mm: number): string {
  return String(Math.round((Number(mm) || 0) * 100) / 100);
}

export function toPrinterAscii(text: unknown, limit = 64): string {
  return String(text ?? '')
    .replace(/₹/g, 'Rs ')
    .replace(/[^\x20-\x7e]/g, ' ')
    .replace(/"/g, "'")
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, limit);
}

export function asciiBytes(text: string): Uint8Array {
  const out = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) out[i] = text.charCodeAt(i) & 0xff;
  return out;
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

/** Lines joined and ended with CR LF, as one byte array. */
export function commandLines(lines: string[]): Uint8Array {
  return asciiBytes(lines.map((l) => l + CRLF).join(''));
}
