// Money in reports: rupees to two decimals, half away from zero. The nudge by EPSILON keeps
// 1.005 (stored as 1.00499…) from rounding down.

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

export function num(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
}

export function isNum(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
