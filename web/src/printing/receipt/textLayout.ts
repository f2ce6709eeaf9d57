// Text layout shared by every text receipt: wrapping, two columns, labelled rows, titled rules.
import type { EscPosBuilder } from '../escpos/builder';

export function wrapText(text: unknown, width: number): string[] {
  const w = Math.max(1, Math.floor(width));
  const words = String(text ?? '').split(/\s+/).filter(Boolean);
  const lines: string[] = [];
  let cur = '';
  for (let word of words) {
    if (cur && cur.length + 1 + word.length <= w) {
      cur += ' ' + word;
      continue;
    }
    if (cur) lines.push(cur);
    while (word.length > w) {
      lines.push(word.slice(0, w));
      word = word.slice(w);
    }
    cur = word;
  }
  if (cur) lines.push(cur);
  return lines;
}

export function twoColumnRow(b: EscPosBuilder, left: unknown, right: unknown): EscPosBuilder {
  const l = String(left ?? '');
  const r = String(right ?? '');
  if (b.cols - l.length - r.length >= 1) return b.columns(l, r);
  for (const part of wrapText(l, b.cols)) b.line(part);
  return b.align('right').line(r).align('left');
}

export function labelledRow(b: EscPosBuilder, label: unknown, value: unknown, labelWidth: number): EscPosBuilder {
  const prefix = String(label ?? '').padEnd(labelWidth) + ': ';
  const parts = wrapText(value, Math.max(8, b.cols - prefix.length));
  if (!parts.length) return b.line(prefix.trimEnd());
  parts.forEach((p, i) => b.line((i ? ' '.repeat(prefix.length) : prefix) + p));
  return b;
}

export function titleRule(b: EscPosBuilder, title: unknown): EscPosBuilder {
  const t = ` ${String(title ?? '')} `;
  b.bold(true);
  if (t.length >= b.cols) b.align('center').line(String(title ?? '')).align('left');
  else {
    const dashes = b.cols - t.length;
    const left = Math.floor(dashes / 2);
    b.line('-'.repeat(left) + t + '-'.repeat(dashes - left));
  }
  return b.bold(false);
}
