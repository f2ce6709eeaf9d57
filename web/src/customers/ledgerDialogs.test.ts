import { afterEach, describe, expect, it, vi } from 'vitest';
import { getTodayIST } from '../core/utils';
import { dialogDate, outstandingDays } from './ledgerRules';

afterEach(() => vi.useRealTimers());

describe('the credit and receipt dialogs\' date', () => {
  it('starts at the India date: 01:30 IST on the 2nd is still the 1st in UTC', () => {
    vi.useFakeTimers({ now: new Date('2025-03-01T20:00:00.000Z') });
    const today = getTodayIST();
    expect(today).toBe('2025-03-02');
    expect(dialogDate(today)).toBe('2025-03-01T20:00:00.000Z');
    expect(dialogDate('2025-02-27')).toBe('2025-02-27T12:00:00.000Z');
  });
});

describe('day-by-day outstanding', () => {
  it.each([
    ['one day shows no table', '2025-03-05', '2025-03-05', 0, 1],
    ['a week lists every day', '2025-03-01', '2025-03-07', 7, 7],
    ['90 days list the last 62', '2025-01-01', '2025-03-31', 62, 90],
  ])('%s', (_, from, to, count, span) => {
    const r = outstandingDays(from, to);
    expect([r.days.length, r.span]).toEqual([count, span]);
    if (count) expect(r.days[count - 1]).toBe(to);
  });
});
