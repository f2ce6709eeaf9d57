import { describe, expect, it } from 'vitest';
import { completeNote, getReminderStatus, getSnoozeOptions, isReminderDone, matchesNoteFilter, parseChecklist, sortNotes, toChecklist, toggleChecklistItem } from './noteRules';

const ist = (local: string) => new Date(`${local}+05:30`);

describe('repeating reminders', () => {
  it('moves a monthly reminder on 31 January to the last day of February, then to the 28th of March', () => {
    const jan = { reminderAt: ist('2025-01-31T09:00:00').toISOString(), meta: { repeat: 'monthly' } };
    const first = completeNote(jan, ist('2025-02-02T12:00:00'));
    expect(first).toMatchObject({ reminderAt: ist('2025-02-28T09:00:00').toISOString(), meta: { done: null } });
    const second = completeNote({ ...jan, reminderAt: first.reminderAt }, ist('2025-03-01T12:00:00'));
    expect(second.reminderAt).toBe(ist('2025-03-28T09:00:00').toISOString());
  });

  it('marks a note without a repeat done, and snoozes to tomorrow at ten in India', () => {
    const now = ist('2025-03-05T23:30:00');
    expect(completeNote({ reminderAt: now.toISOString(), meta: '{"repeat":"none"}' }, now).meta.done).toBe(now.toISOString());
    expect(getSnoozeOptions(now).find((o) => o.key === 'tomorrow')!.at).toBe(ist('2025-03-06T10:00:00').toISOString());
  });
});

describe('reminder states and filters', () => {
  const now = ist('2025-03-05T08:00:00');
  it.each([
    ['09:00 today', ist('2025-03-05T09:00:00'), 'dueToday'],
    ['07:00 today', ist('2025-03-05T07:00:00'), 'overdue'],
    ['tomorrow', ist('2025-03-06T23:00:00'), 'dueTomorrow'],
    ['later', ist('2025-03-09T10:00:00'), 'upcoming'],
  ])('a reminder at %s is %s', (_, at, status) => {
    expect(getReminderStatus({ reminderAt: at.toISOString() }, now)).toBe(status);
  });

  it('counts an informed request open and a collected one done; done notes only under Done', () => {
    expect(isReminderDone({ meta: { kind: 'request', request: { status: 'informed' } } })).toBe(false);
    expect(isReminderDone({ meta: { kind: 'request', request: { status: 'collected' } } })).toBe(true);
    const done = { meta: { done: '2025-03-01T00:00:00Z', pinned: true } };
    expect([matchesNoteFilter(done, 'done', now), matchesNoteFilter(done, 'pinned', now), matchesNoteFilter(done, 'all', now)]).toEqual([true, false, false]);
  });

  it('orders open before done, pinned first, then by state and the earliest reminder', () => {
    const notes = [
      { id: 'done', meta: { done: 'x' } },
      { id: 'later', reminderAt: ist('2025-03-09T10:00:00').toISOString() },
      { id: 'late', reminderAt: ist('2025-03-04T10:00:00').toISOString() },
      { id: 'pinned', meta: { pinned: true } },
      { id: 'soon', reminderAt: ist('2025-03-08T10:00:00').toISOString() },
    ];
    expect(sortNotes(notes, now).map((n) => n.id)).toEqual(['pinned', 'late', 'soon', 'later', 'done']);
  });
});

describe('checklists in a note', () => {
  it('turns lines into items, keeps indentation when ticking and counts progress', () => {
    const list = toChecklist('Rice\n  [x] Dal\n\nOil');
    expect(list).toBe('[ ] Rice\n  [x] Dal\n\n[ ] Oil');
    expect(toggleChecklistItem(list, 1)).toBe('[ ] Rice\n  [ ] Dal\n\n[ ] Oil');
    expect(parseChecklist(list).map((i) => [i.line, i.done])).toEqual([[0, false], [1, true], [3, false]]);
  });
});
