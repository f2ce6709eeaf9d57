// CSV text of a sheet: quoted where needed, formula-looking text neutralised.
import { neutraliseFormula } from './cellSafety';

function cell(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : '';
  const t = neutraliseFormula(String(value));
  return /[",\r\n]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t;
}

export function toCsv(columns: readonly string[], rows: readonly Record<string, unknown>[]): string {
  const out = [columns.map(cell).join(',')];
  for (const r of rows) out.push(columns.map((c) => cell(r[c])).join(','));
  return `${out.join('\r\n')}\r\n`;
}
