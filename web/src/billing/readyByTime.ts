// The estimate's promised time as the screen offers it: a 12-hour clock with five-minute steps,
// stored as 24-hour "HH:MM" in India time. Pure.

export type Meridiem = 'AM' | 'PM';
export interface ClockTime {
  hour: number;
  minute: string;
  meridiem: Meridiem;
}

export const DEFAULT_READY_TIME = '18:00';
export const HOUR_OPTIONS: readonly number[] = Object.freeze(Array.from({ length: 12 }, (_, i) => i + 1));

const pad2 = (n: number) => String(n).padStart(2, '0');
const HHMM = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** "00", "05" … "55", plus the current minute and the chosen one when they fall between steps. */
export function minuteOptions(currentMinute: number, chosen?: string): string[] {
  const set = new Set(Array.from({ length: 12 }, (_, i) => pad2(i * 5)));
  if (Number.isInteger(currentMinute) && currentMinute >= 0 && currentMinute < 60) set.add(pad2(currentMinute));
  if (chosen && /^[0-5]\d$/.test(chosen)) set.add(chosen);
  return [...set].sort();
}

/** A 24-hour "HH:MM" on the 12-hour clock; anything unreadable reads as the default time. */
export function toClock(hhmm: unknown): ClockTime {
  const m = HHMM.exec(String(hhmm ?? '')) ?? HHMM.exec(DEFAULT_READY_TIME)!;
  const h24 = Number(m[1]);
  return { hour: h24 % 12 === 0 ? 12 : h24 % 12, minute: m[2], meridiem: h24 < 12 ? 'AM' : 'PM' };
}

export function fromClock(c: ClockTime): string {
  const hour = Math.min(12, Math.max(1, Math.trunc(Number(c.hour)) || 12));
  const h24 = (hour % 12) + (c.meridiem === 'PM' ? 12 : 0);
  const minute = /^[0-5]\d$/.test(c.minute) ? c.minute : '00';
  return `${pad2(h24)}:${minute}`;
}

const IST_MS = 330 * 60_000;

/** The minute of the hour in India, whatever the device's zone (India is half an hour off most zones). */
export function indiaMinute(now: Date): number {
  return new Date(now.getTime() + IST_MS).getUTCMinutes();
}

/**
 * The date and time fields of a stored ready-by stamp, read in India time so a stamp written
 * with another offset still shows the promised moment; null when there is none or it is unreadable.
 */
export function readyByFields(stored: unknown): { date: string; time: string } | null {
  const text = String(stored ?? '').trim();
  if (!text) return null;
  const when = new Date(text);
  if (Number.isNaN(when.getTime())) return null;
  const ist = new Date(when.getTime() + IST_MS);
  return { date: ist.toISOString().slice(0, 10), time: `${pad2(ist.getUTCHours())}:${pad2(ist.getUTCMinutes())}` };
}
