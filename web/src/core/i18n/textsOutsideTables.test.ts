// English written straight into a screen or a toast reaches Hindi and Kannada users untranslated.
// This finds JSX text and literal toast messages outside the language tables. Files that still
// hold some are listed with how many (textsOutsideTables.json): a file may not gain one, and a
// file that loses some must have its number lowered, so the list only shrinks.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import { PRINT_LAYOUT_FILES, PRINTED_WORDS } from './printedWords';
import known from './textsOutsideTables.json';

const SRC = join(__dirname, '..', '..');
const SKIP = /\.test\.|\.bench\.|[tT]exts\.ts$|\/locales\/|\/testing\//;

function sources(dir: string, out: string[] = []): string[] {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) sources(path, out);
    else if (/\.tsx?$/.test(name) && !SKIP.test(path)) out.push(path);
  }
  return out;
}

/** The English a file shows without the tables: text between JSX tags (on one line or several), a
 * label, tooltip or placeholder written as a literal attribute, and a toast's literal message. */
export function textsOutside(file: string, src: string): string[] {
  const found: string[] = [];
  if (file.endsWith('.tsx')) {
    // an arrow's > before a generic (`=> Promise<void>`) is code, not the end of a tag
    for (const m of src.matchAll(/(?<!=)>([^<>{}]*[A-Za-z]{3,}[^<>{}]*)</g)) {
      const text = m[1].trim().replace(/\s+/g, ' ');
      // comparisons, generics, return types and object fields between < and > are code, not text
      if (text && !/[=;(]|&&|=>|\|\||^\)\s*:|^[,:)\]]/.test(text)) found.push(text);
    }
    // text beside an expression: `>Version {n}<` and `{n} in stock<`
    for (const m of src.matchAll(/(?<![=)])>([^<>{}\n]*[A-Za-z]{3,}[^<>{}\n]*)\{|\}([^<>{}\n]*[A-Za-z]{3,}[^<>{}\n]*)</g)) {
      const text = (m[1] ?? m[2]).trim();
      // casts (`as Record<…>`), template strings and object fields are code
      if (/[A-Za-z][a-z]{2,}/.test(text) && !/[=;('`]|&&|=>|\|\||^[,:)\].?]|[?:]$|\bas [A-Z]\w*$|^(?:className|key|type|value|style|img)\b/.test(text)) found.push(text);
    }
    // codes and samples such as "INV-001", "22AAAAA0000A1Z5" or "name@bank" are not words to translate
    for (const m of src.matchAll(/\b(?:aria-label|title|placeholder|alt)="([^"]*[A-Za-z][a-z]{2,}[^"]*)"/g)) {
      if (!m[1].includes('@')) found.push(m[1]);
    }
  }
  for (const m of src.matchAll(/\b(?:showToast|emitToast)\(\s*(['"`])((?:(?!\1).)*[A-Za-z]{3,}(?:(?!\1).)*)\1/g)) found.push(m[2]);
  return found;
}

describe('texts outside the language tables', () => {
  it('finds JSX text and literal toasts, and leaves code and table lookups alone', () => {
    const src = `<p>{t('a.b')}</p><span>Nil</span> {a > b && c < d} showToast(t('x'), 'info'); showToast('Cart is empty', 'error'); emitToast(\`\${n} added\`);
      const f: (x: Partial<Row>): Promise<void> = () => new Latest<Row>(); type G = (p: string) => Promise<boolean>;
      <label>
        Op. Stock
        <input aria-label="Op. Stock" placeholder="INV-001" title="shop@okbank" />
      </label>
      {x ? <b>{y}</b>
        : null}
      <p>Version {v}</p><i>{n} in stock</i> {rows as Record<string, X>} <img alt="" />`;
    expect(textsOutside('x.tsx', src)).toEqual(['Nil', 'Op. Stock', 'Version', 'in stock', 'Op. Stock', 'Cart is empty', '${n} added']);
    expect(textsOutside('x.ts', src)).toEqual(['Cart is empty', '${n} added']);
  });

  it('gain none in any file, and the list of known ones only shrinks', () => {
    const counts: Record<string, number> = {};
    for (const path of sources(SRC)) {
      const file = relative(SRC, path);
      const printed = PRINT_LAYOUT_FILES.test(file);
      const n = textsOutside(path, readFileSync(path, 'utf8')).filter((text) => !(printed && PRINTED_WORDS.has(text))).length;
      if (n) counts[file] = n;
    }
    expect(counts).toEqual(known);
  });
});
