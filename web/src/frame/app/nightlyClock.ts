// India time for the nightly restock check, which runs once a day in the first two minutes
// after 21:00 IST. Pure.
import { getDateInIST } from '../../core/utils';

export interface IstClock {
  ymd: string;
  hour: number;
  minute: number;
}

export function istClock(now = new Date()): IstClock {
  const parts = new Intl.DateTimeFormat('en-GB', { timeZone: 'Asia/Kolkata', hour: '2-digit', minute: '2-digit', hour12: false }).formatToParts(now);
  const get = (t: string) => Number(parts.find((p) => p.type === t)?.value ?? 0);
  return { ymd: getDateInIST(now), hour: get('hour'), minute: get('minute') };
}

/** Due in the 21:00 and 21:01 minutes of a day it has not yet run on. */
export function nightlyCheckDue(clock: IstClock, lastRunYmd: string | null | undefined): boolean {
  if (lastRunYmd === clock.ymd) return false;
  return clock.hour === 21 && clock.minute <= 1;
}
