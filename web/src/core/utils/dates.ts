// Dates in India time (one offset all year) and the date texts the screens and reports use.

/** India has one offset all year (no daylight saving). */
export const IST_OFFSET_MS = (5 * 60 + 30) * 60 * 1000;
export const IST_OFFSET = '+05:30';

type DateInput = Date | string | number | null | undefined;

function isEmpty(value: unknown): boolean {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

function parseDate(value: DateInput): Date | null {
  if (isEmpty(value)) return null;
  const date = value instanceof Date ? value : new Date(typeof value === 'number' ? value : String(value).trim());
  return Number.isNaN(date.getTime()) ? null : date;
}

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

function utcYmd(date: Date): string {
  const y = date.getUTCFullYear();
  if (y < 0 || y > 9999) return '';
  return `${String(y).padStart(4, '0')}-${pad2(date.getUTCMonth() + 1)}-${pad2(date.getUTCDate())}`;
}

/** The IST calendar date of a date, time stamp or date text; '' when it cannot be read. */
export function getDateInIST(value: DateInput): string {
  const date = parseDate(value);
  if (!date) return '';
  return utcYmd(new Date(date.getTime() + IST_OFFSET_MS));
}

export function getTodayIST(): string {
  return getDateInIST(new Date());
}

/** Today in the device's own time zone. */
export function getLocalDate(): string {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

/** The date part of a date text as written; other values by their UTC date. */
export function toYMD(value: DateInput): string {
  if (isEmpty(value)) return '';
  if (typeof value === 'string' && value.length >= 10 && value[4] === '-' && value[7] === '-') return value.slice(0, 10);
  const date = parseDate(value);
  return date ? utcYmd(date) : '';
}

const YMD_EXACT = /^\d{4}-\d{2}-\d{2}$/;

export function toReportYmd(value: DateInput): string {
  if (isEmpty(value)) return '';
  if (typeof value === 'string' && YMD_EXACT.test(value)) return value;
  return getDateInIST(value) || toYMD(value) || '';
}

export function isYmdInRange(value: DateInput, from: string | null | undefined, to: string | null | undefined): boolean {
  const ymd = toReportYmd(value);
  if (!ymd || !from || !to) return false;
  return from <= ymd && ymd <= to;
}

/** The same test under the name the report screens use. */
export const isWithinReportRange = isYmdInRange;

export function formatDdMmYyyy(value: DateInput): string {
  if (isEmpty(value)) return '—';
  const text = String(value instanceof Date ? '' : value).trim();
  if (/^\d{2}-\d{2}-\d{4}$/.test(text)) return text;
  const ymd = /^(\d{4})-(\d{2})-(\d{2})/.exec(text);
  if (ymd) return `${ymd[3]}-${ymd[2]}-${ymd[1]}`;
  const date = parseDate(value);
  if (date) return `${pad2(date.getDate())}-${pad2(date.getMonth() + 1)}-${date.getFullYear()}`;
  return text;
}

/** A date (YYYY-MM-DD) as a point in time at noon IST, so that no time zone moves it to another day. */
export function istNoon(ymd: string): Date | null {
  if (!YMD_EXACT.test(ymd)) return null;
  const date = new Date(`${ymd}T12:00:00${IST_OFFSET}`);
  return Number.isNaN(date.getTime()) || utcYmd(date) !== ymd ? null : date;
}

/** A YYYY-MM-DD date as people in India write it, DD/MM/YYYY; '' for anything else. */
export function ymdToDmy(ymd: string | null | undefined): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(ymd ?? '').trim());
  return m ? `${m[3]}/${m[2]}/${m[1]}` : '';
}

/** A typed DD/MM/YYYY (slashes, dashes or dots) as YYYY-MM-DD; null unless it is a real calendar day. */
export function dmyToYmd(text: string | null | undefined): string | null {
  const m = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/.exec(String(text ?? '').trim());
  if (!m) return null;
  const ymd = `${m[3]}-${pad2(Number(m[2]))}-${pad2(Number(m[1]))}`;
  return istNoon(ymd) ? ymd : null;
}

/**
 * What a date box shows while a date is typed: day, month and year kept apart by slashes, put in
 * after a two-digit day or month or where the person types a separator.
 */
export function shapeTypedDmy(text: string): string {
  const parts = [''];
  for (const ch of String(text ?? '')) {
    const last = parts.length - 1;
    if (/\d/.test(ch)) {
      if (last < 2 && parts[last].length === 2) parts.push(ch);
      else if (parts[last].length < (last === 2 ? 4 : 2)) parts[last] += ch;
    } else if (/[/.\- ]/.test(ch) && parts[last] !== '' && last < 2) {
      parts.push('');
    }
  }
  return parts.join('/');
}
