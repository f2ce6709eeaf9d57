// Splits a line into the parts the PDF's built-in font can draw (Latin-1) and the parts it cannot
// (the rupee sign, Devanagari, Kannada …), which are drawn as pictures instead.

export interface TextRun {
  text: string;
  /** true when every character is in the built-in font */
  latin: boolean;
}

const isLatin = (ch: string) => {
  const c = ch.codePointAt(0)!;
  return c < 0x100;
};
const isSpace = (ch: string) => ch === ' ' || ch === '\u00a0';

/** Spaces between two non-Latin parts join them, so a Hindi phrase is one picture shaped as a whole. */
export function splitRuns(s: string): TextRun[] {
  const runs: TextRun[] = [];
  for (const ch of Array.from(s)) {
    const latin = isLatin(ch);
    const last = runs[runs.length - 1];
    if (last && last.latin === latin) last.text += ch;
    else runs.push({ text: ch, latin });
  }
  // fold "नमक" + " " + "चीनी" into one run
  for (let i = 1; i + 1 < runs.length; i++) {
    const mid = runs[i];
    if (mid.latin && !runs[i - 1].latin && !runs[i + 1].latin && Array.from(mid.text).every(isSpace)) {
      runs.splice(i - 1, 3, { text: runs[i - 1].text + mid.text + runs[i + 1].text, latin: false });
      i--;
    }
  }
  return runs;
}

export const allLatin = (s: string) => Array.from(s).every(isLatin);

/** What the built-in font shows when no canvas is at hand. */
export const latinFallback = (s: string) =>
  Array.from(s.replace(/₹\s?/g, 'Rs. '), (ch) => (isLatin(ch) ? ch : '?')).join('');
