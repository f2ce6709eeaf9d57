// Calendar arithmetic of repeating dues on year-month-day texts. Everything runs on UTC dates so
// the device's own time zone never moves a day.
import { getTodayIST, IST_OFFSET_MS } from '../../core/utils';

export type Repeat = 'daily' | 'weekly' | 'biweekly' | 'monthly' | 'quarterly' | 'yearly' | 'custom' | 'one-time';

const YMD = /^(\d{4})-(\d{2})-(\d{2})$/;
const DMY = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})$/;
const DAY_MS = 86_400_000;

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

function parts(ymd: string): [number, number, number] | null {
  const m = YMD.exec(ymd);
  return m ? [Number(m[1]), Number(m[2]), Number(m[3])] : null;
}

function fromUtc(ms: number): string {
  const d = new Date(ms);
  return `${d.getUTCFullYear()}-${pad2(d.getUTCMonth() + 1)}-${pad2(d.getUTCDate())}`;
}

function utcMs(ymd: string): number | null {
  const p = parts(ymd);
  return p ? Date.UTC(p[0], p[1] - 1, p[2]) : null;
}

/** A date text as year-month-day: already so, day-month-year, or a time stamp (its Indian date). */
export function toYmd(value: unknown): string {
  if (value === null || value === undefined) return '';
  // the common case, checked without a regular expression: it runs for every payment of every loan
  if (typeof value === 'string' && value.length === 10 && !Number.isNaN(ymdKey(value))) return value;
  const text = String(value).trim();
  if (!text) return '';
  if (YMD.test(text)) return text;
  const dmy = DMY.exec(text);
  if (dmy) return `${dmy[3]}-${pad2(Number(dmy[2]))}-${pad2(Number(dmy[1]))}`;
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? '' : fromUtc(ms + IST_OFFSET_MS);
}

/** Day-month-year as the screens print dates: 31-03-2025. */
export function formatDmy(value: unknown): string {
  const ymd = toYmd(value);
  const p = parts(ymd);
  return p ? `${pad2(p[2])}-${pad2(p[1])}-${p[0]}` : '';
}

/** Whole days from a to b (negative when b is earlier). */
export function daysBetween(a: string, b: string): number {
  const x = utcMs(toYmd(a));
  const y = utcMs(toYmd(b));
  if (x === null || y === null) return 0;
  return Math.round((y - x) / DAY_MS);
}

export function addDays(date: string, days: number): string {
  const ms = utcMs(date);
  return ms === null ? date : fromUtc(ms + days * DAY_MS);
}

/** Months later on the same day of the month, clamped to the target month's last day. */
export function addMonthsClamped(date: string, months: number): string {
  const p = parts(date);
  if (!p) return date;
  const index = p[0] * 12 + (p[1] - 1) + months;
  const y = Math.floor(index / 12);
  const m = index - y * 12;
  const last = new Date(Date.UTC(y, m + 1, 0)).getUTCDate();
  return `${y}-${pad2(m + 1)}-${pad2(Math.min(p[2], last))}`;
}

function cycleStep(repeat: string, interval: unknown): { months: number } | { days: number } | null {
  switch (repeat) {
    case 'daily': return { days: 1 };
    case 'weekly': return { days: 7 };
    case 'biweekly': return { days: 14 };
    case 'monthly': return { months: 1 };
    case 'quarterly': return { months: 3 };
    case 'yearly': return { months: 12 };
    case 'custom': return { days: Math.max(1, Math.floor(Number(interval) || 1)) };
    default: return null;
  }
}

export function hasCycle(repeat: string): boolean {
  return cycleStep(repeat, 1) !== null;
}

/** One cycle after a date; null for a repeat without cycles. */
export function nextCycleDate(date: string, repeat: string, interval?: unknown): string | null {
  const step = cycleStep(repeat, interval);
  if (!step || !parts(date)) return null;
  return 'months' in step ? addMonthsClamped(date, step.months) : addDays(date, step.days);
}

/** n cycles after a date, months counted from the start (not chained, so clamping never drifts). */
export function addCycles(date: string, repeat: string, interval: unknown, n: number): string {
  const step = cycleStep(repeat, interval);
  if (!step || !parts(date)) return date;
  return 'months' in step ? addMonthsClamped(date, step.months * n) : addDays(date, step.days * n);
}

/** The dates of `count` cycles from `start` (start included): the same dates as addCycles, parsed once. */
export function cycleSeries(start: string, repeat: string, interval: unknown, count: number): string[] {
  const step = cycleStep(repeat, interval);
  const p = parts(start);
  if (!step || !p) return Array.from({ length: count }, () => start);
  const out: string[] = new Array(count);
  const [y0, m0, d0] = p;
  if ('months' in step) {
    for (let i = 0; i < count; i++) {
      const index = y0 * 12 + (m0 - 1) + step.months * i;
      const y = Math.floor(index / 12);
      const m = index - y * 12;
      const last = new Date(Date.UTC(y, m + 1, 0)).getUTCDate();
      out[i] = `${y}-${m + 1 < 10 ? '0' : ''}${m + 1}-${pad2(Math.min(d0, last))}`;
    }
    return out;
  }
  const base = Date.UTC(y0, m0 - 1, d0);
  for (let i = 0; i < count; i++) out[i] = fromUtc(base + step.days * i * DAY_MS);
  return out;
}

// Dates as numbers that order as their year-month-day texts do (y × 10000 + m × 100 + d), so long
// schedules are compared and stepped without making a text or a Date for every installment.
const NO_DATE = Number.NEGATIVE_INFINITY;

/** The ordering number of a year-month-day text (NaN for any other text); the empty text orders before every date. */
export function ymdKey(ymd: string): number {
  if (ymd === '') return NO_DATE;
  // read by character codes: it runs for every payment of every loan on the list
  if (ymd.length !== 10 || ymd.charCodeAt(4) !== 45 || ymd.charCodeAt(7) !== 45) return Number.NaN;
  let key = 0;
  for (let i = 0; i < 10; i++) {
    if (i === 4 || i === 7) continue;
    const c = ymd.charCodeAt(i) - 48;
    if (c < 0 || c > 9) return Number.NaN;
    key = key * 10 + c;
  }
  return key;
}

export function keyToYmd(key: number): string {
  if (!Number.isFinite(key)) return '';
  const y = Math.floor(key / 10000);
  const m = Math.floor(key / 100) % 100;
  return `${y}-${m < 10 ? '0' : ''}${m}-${pad2(key % 100)}`;
}

const daysInMonth = (y: number, m0: number) => (m0 === 1 ? ((y % 4 === 0 && y % 100 !== 0) || y % 400 === 0 ? 29 : 28) : [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m0]);

// days since 1970-01-01 and back, in whole numbers (the proleptic Gregorian calendar)
function daysFromCivil(y: number, m: number, d: number): number {
  const yy = m <= 2 ? y - 1 : y;
  const era = Math.floor(yy / 400);
  const yoe = yy - era * 400;
  const doy = Math.floor((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1;
  return era * 146097 + (yoe * 365 + Math.floor(yoe / 4) - Math.floor(yoe / 100) + doy) - 719468;
}

function civilKey(z: number): number {
  const zz = z + 719468;
  const era = Math.floor(zz / 146097);
  const doe = zz - era * 146097;
  const yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365);
  const doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100));
  const mp = Math.floor((5 * doy + 2) / 153);
  const d = doy - Math.floor((153 * mp + 2) / 5) + 1;
  const m = mp < 10 ? mp + 3 : mp - 9;
  return (yoe + era * 400 + (m <= 2 ? 1 : 0)) * 10000 + m * 100 + d;
}

/** The ordering numbers of cycleSeries' dates; a start that is no date repeats as it is. */
export function cycleKeys(start: string, repeat: string, interval: unknown, count: number): Float64Array {
  const step = cycleStep(repeat, interval);
  const p = parts(start);
  const out = new Float64Array(count);
  if (!step || !p) return out.fill(ymdKey(start));
  const [y0, m0, d0] = p;
  if ('months' in step) {
    for (let i = 0; i < count; i++) {
      const index = y0 * 12 + (m0 - 1) + step.months * i;
      const y = Math.floor(index / 12);
      const m = index - y * 12;
      out[i] = y * 10000 + (m + 1) * 100 + Math.min(d0, daysInMonth(y, m));
    }
    return out;
  }
  const z0 = daysFromCivil(y0, m0, d0);
  for (let i = 0; i < count; i++) out[i] = civilKey(z0 + step.days * i);
  return out;
}

/** The first due date of a loan starting on `start` (today when empty). */
export function firstDueFrom(start: string | null | undefined, repeat: string, interval?: unknown, oneTimeDate?: string | null): string {
  const from = toYmd(start) || getTodayIST();
  if (repeat === 'one-time') return toYmd(oneTimeDate) || from;
  return nextCycleDate(from, repeat, interval) ?? from;
}

const UNITS: Record<string, string> = {
  daily: 'day', weekly: 'week', biweekly: 'fortnight', monthly: 'month', quarterly: 'quarter', yearly: 'year', custom: 'cycle',
};

export function cycleUnit(repeat: string): string {
  return UNITS[repeat] ?? 'cycle';
}

/** Cycle dates worked out one at a time: the ordering number of the i-th, and the last one on or before a date's number. */
export interface CycleIndex { keyAt(i: number): number; lastOnOrBefore(key: number): number; increasing: boolean }

/**
 * The same dates as cycleKeys without making them all: a list of many loans reads only the few it needs
 * (the payments' own installments, the first short one, today's and tomorrow's).
 */
export function cycleIndex(start: string, repeat: string, interval: unknown, count: number): CycleIndex {
  const step = cycleStep(repeat, interval);
  const p = parts(start);
  const last = count - 1;
  if (!step || !p || count <= 0) {
    const k = ymdKey(start);
    return { keyAt: () => k, lastOnOrBefore: (key) => (k <= key ? last : -1), increasing: false };
  }
  const [y0, m0, d0] = p;
  if ('months' in step) {
    const base = y0 * 12 + (m0 - 1);
    const keyAt = (i: number) => {
      const index = base + step.months * i;
      const y = Math.floor(index / 12);
      const m = index - y * 12;
      return y * 10000 + (m + 1) * 100 + Math.min(d0, daysInMonth(y, m));
    };
    return {
      keyAt, increasing: true,
      lastOnOrBefore: (key) => {
        if (!Number.isFinite(key)) return key > 0 ? last : -1;
        const months = Math.floor(key / 10000) * 12 + (Math.floor(key / 100) % 100) - 1 - base;
        let i = Math.min(last, Math.floor(months / step.months));
        while (i >= 0 && keyAt(i) > key) i -= 1;
        return Math.max(-1, i);
      },
    };
  }
  const z0 = daysFromCivil(y0, m0, d0);
  return {
    keyAt: (i) => civilKey(z0 + step.days * i), increasing: true,
    lastOnOrBefore: (key) => {
      if (!Number.isFinite(key)) return key > 0 ? last : -1;
      const y = Math.floor(key / 10000);
      const m = Math.floor(key / 100) % 100;
      // a day number past its month's end ("02-30") orders before the next month: count it as the month's last day
      // (a month number outside 1 to 12 orders at its year's start or end)
      const z = m < 1 ? daysFromCivil(y, 1, 0) : m > 12 ? daysFromCivil(y, 12, 31) : daysFromCivil(y, m, Math.min(key % 100, daysInMonth(y, m - 1)));
      return Math.max(-1, Math.min(last, Math.floor((z - z0) / step.days)));
    },
  };
}
