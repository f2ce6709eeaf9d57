// The one money rounding of the application: rupees to paise, half up. Every device must round
// the same way, so nothing else in billing rounds money.

/** x rounded to paise; the epsilon makes 1.005 round up as people expect. */
export function roundMoney(x: number): number {
  const n = typeof x === 'number' ? x : Number(x);
  if (n !== n || n === Infinity || n === -Infinity) return 0;
  const r = Math.round((n + Number.EPSILON) * 100) / 100;
  // Math.round leaves -0 for small negatives; a stored -0 prints as "-0.00" in places.
  return r === 0 ? 0 : r;
}

/** Number(value), or 0 when that is not a finite number. */
export function num(value: unknown): number {
  if (value === null || value === undefined || value === '') return 0;
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
}
