import { describe, expect, it } from 'vitest';
import { fromClock, indiaMinute, minuteOptions, readyByFields, toClock } from './readyByTime';
import { readyByStamp } from './quoteSave';

describe('the ready-by clock', () => {
  it.each([
    ['00:00', { hour: 12, minute: '00', meridiem: 'AM' }],
    ['00:35', { hour: 12, minute: '35', meridiem: 'AM' }],
    ['09:05', { hour: 9, minute: '05', meridiem: 'AM' }],
    ['12:00', { hour: 12, minute: '00', meridiem: 'PM' }],
    ['18:00', { hour: 6, minute: '00', meridiem: 'PM' }],
    ['23:55', { hour: 11, minute: '55', meridiem: 'PM' }],
  ] as const)('%s reads as %o on the 12-hour clock and back', (hhmm, clock) => {
    expect(toClock(hhmm)).toEqual(clock);
    expect(fromClock(clock)).toBe(hhmm);
  });

  it.each(['', '24:00', '7:30', '18:60', null])('an unreadable time %o shows the default 6 PM', (v) => {
    expect(toClock(v)).toEqual({ hour: 6, minute: '00', meridiem: 'PM' });
  });

  it('offers five-minute steps plus the current and the chosen minute, in order and once', () => {
    const steps = ['00', '05', '10', '15', '20', '25', '30', '35', '40', '45', '50', '55'];
    expect(minuteOptions(10)).toEqual(steps);
    expect(minuteOptions(7)).toEqual(['00', '05', '07', ...steps.slice(2)]);
    expect(minuteOptions(7, '33')).toEqual(['00', '05', '07', '10', '15', '20', '25', '30', '33', '35', '40', '45', '50', '55']);
  });

  it('takes the current minute in India, half an hour off UTC', () => {
    expect(indiaMinute(new Date('2026-12-19T10:00:00Z'))).toBe(30);
    expect(indiaMinute(new Date('2026-12-19T10:47:00Z'))).toBe(17);
  });
});

describe('a stored ready-by time on the form', () => {
  it.each([
    ['2026-12-19T18:00:00+05:30', { date: '2026-12-19', time: '18:00' }],
    // the same moment written in UTC still shows 6 PM India time
    ['2026-12-19T12:30:00.000Z', { date: '2026-12-19', time: '18:00' }],
    // late evening UTC is the next morning in India
    ['2026-12-19T20:15:00Z', { date: '2026-12-20', time: '01:45' }],
    ['', null],
    ['soon', null],
    [null, null],
  ])('%o → %o', (stored, fields) => {
    expect(readyByFields(stored)).toEqual(fields);
  });

  it('round-trips through the saved stamp', () => {
    const f = readyByFields('2026-12-19T07:05:00+05:30')!;
    expect(readyByStamp(f.date, fromClock(toClock(f.time)))).toBe('2026-12-19T07:05:00+05:30');
  });
});
