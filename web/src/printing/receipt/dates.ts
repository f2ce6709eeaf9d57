// Dates on receipts, always in India time whatever the device's zone.
const IST_MS = (5 * 60 + 30) * 60 * 1000;
const BARE = /^\d{4}-\d{2}-\d{2}$/;
const pad = (n: number) => String(n).padStart(2, '0');

function parse(v: unknown): Date | null {
  if (v === null || v === undefined || v === '') return null;
  const d = v instanceof Date ? v : new Date(typeof v === 'number' ? v : String(v));
  return Number.isNaN(d.getTime()) ? null : d;
}

function ist(d: Date) {
  const x = new Date(d.getTime() + IST_MS);
  return { y: x.getUTCFullYear(), m: x.getUTCMonth() + 1, d: x.getUTCDate(), h: x.getUTCHours(), min: x.getUTCMinutes() };
}

/** DD-MM-YYYY of a date text (a bare date as written) or time stamp; empty when unreadable. */
export function formatDmy(v: unknown): string {
  if (typeof v === 'string' && BARE.test(v.trim())) {
    const [y, m, d] = v.trim().split('-');
    return `${d}-${m}-${y}`;
  }
  const d = parse(v);
  if (!d) return '';
  const p = ist(d);
  return `${pad(p.d)}-${pad(p.m)}-${p.y}`;
}

/** hh:mm AM of the first value that carries a time; the current time when there are only bare dates. */
export function formatTime12(...values: unknown[]): string {
  const timed = values.find((v) => v !== undefined && v !== null && v !== '' && !(typeof v === 'string' && BARE.test(v.trim())) && parse(v));
  const d = timed ? parse(timed)! : values.some((v) => parse(v)) ? new Date() : null;
  if (!d) return '';
  const p = ist(d);
  const h12 = p.h % 12 || 12;
  return `${pad(h12)}:${pad(p.min)} ${p.h < 12 ? 'AM' : 'PM'}`;
}

/** en-IN date, as "19/12/2026". */
export function formatDateIN(v: unknown): string {
  const d = parse(v);
  return d ? d.toLocaleDateString('en-IN', { timeZone: 'Asia/Kolkata' }) : '';
}

export function formatDateTimeIN(v: unknown): string {
  const d = parse(v);
  return d ? d.toLocaleString('en-IN', { timeZone: 'Asia/Kolkata' }) : '';
}
