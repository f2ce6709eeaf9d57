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

/** "1 day", "3 days", "2 months". */
export function countText(n: number, unit: string): string {
  return `${n} ${unit}${n === 1 ? '' : 's'}`;
}
