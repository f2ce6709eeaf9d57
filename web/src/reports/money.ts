// Money in reports: rupees to two decimals, half away from zero. The nudge by EPSILON keeps
// 1.005 (stored as 1.00499…) from rounding down. Away from zero, not up, so that a credit note
// stored with negative amounts rounds to the same paise as its positive copy.

export function roundMoney(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value);
  if (!Number.isFinite(n)) return 0;
  const r = Math.sign(n) * Math.round((Math.abs(n) + Number.EPSILON) * 100) / 100;
  return r === 0 ? 0 : r;
}

/** Plain two-decimal rounding for the portal's JSON figures (no nudge). */
export function round2(value: unknown): number {
  const n = Number(value);
  if (!Number.isFinite(n)) return 0;
  const r = Math.round(n * 100) / 100;
  return r === 0 ? 0 : r;
}

export function fixed2(value: unknown): string {
  return roundMoney(value).toFixed(2);
}

export { num } from '../sales/money';

export function isNum(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
