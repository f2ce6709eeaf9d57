import { describe, expect, it } from 'vitest';
import { istClock, nightlyCheckDue } from './nightlyClock';

describe('the nightly restock clock', () => {
  it('reads India time, the date turning at IST midnight', () => {
    expect(istClock(new Date('2025-03-01T15:30:00Z'))).toEqual({ ymd: '2025-03-01', hour: 21, minute: 0 });
    expect(istClock(new Date('2025-03-01T18:30:00Z'))).toEqual({ ymd: '2025-03-02', hour: 0, minute: 0 });
  });

  it.each([
    ['20:59 is too early', '2025-03-01T15:29:00Z', null, false],
    ['21:00 runs', '2025-03-01T15:30:00Z', null, true],
    ['21:01 still runs', '2025-03-01T15:31:59Z', '2025-02-28', true],
    ['21:02 is too late', '2025-03-01T15:32:00Z', null, false],
    ['a day it already ran is skipped', '2025-03-01T15:30:00Z', '2025-03-01', false],
  ])('%s', (_name, at, lastRun, due) => {
    expect(nightlyCheckDue(istClock(new Date(at)), lastRun)).toBe(due);
  });
});
