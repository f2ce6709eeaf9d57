import { describe, expect, it } from 'vitest';
import { applyNoteTemplate, joinIstDateTime, noteRecord, matchesRequestScope, NOTE_TEMPLATES, splitIstDateTime, buildArrivalMessage, groupOpenRequests, hasRequestedStockArrived, setRequestMeta, completeNote, getReminderStatus, getSnoozeOptions, isReminderDone, matchesNoteFilter, parseChecklist, sortNotes, toChecklist, toggleChecklistItem } from './noteRules';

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

describe('customer requests', () => {
  const req = (id: string, request: Record<string, unknown>) => ({ id, title: String(request.item ?? ''), meta: { kind: 'request', request } });

  it.each([
    ['more stock than when asked', { status: 'waiting', productId: 'p', stockAtRequest: 0 }, 3, true],
    ['the same stock', { status: 'waiting', productId: 'p', stockAtRequest: 2 }, 2, false],
    ['a negative stock at request counted as none', { status: 'waiting', productId: 'p', stockAtRequest: -4 }, 1, true],
    ['already told', { status: 'informed', productId: 'p', stockAtRequest: 0 }, 5, false],
    ['no product', { status: 'waiting', stockAtRequest: 0 }, 5, false],
  ])('arrival: %s', (_, request, stock, want) => {
    expect(hasRequestedStockArrived(request, stock)).toBe(want);
  });

  it('groups open requests by product or item words, most customers first', () => {
    const groups = groupOpenRequests([
      req('a', { item: 'Basmati Rice', qty: '2', status: 'waiting' }), req('b', { item: ' basmati rice', qty: '3', status: 'arrived' }),
      req('c', { item: 'Ghee', productId: 'g1', productName: 'Ghee 1L', status: 'waiting' }), req('d', { item: 'Basmati rice', status: 'collected' }),
    ]);
    expect(groups.map((g) => [g.item, g.customers, g.qty])).toEqual([['Basmati Rice', 2, 5], ['Ghee 1L', 1, 0]]);
  });

  it('moves the status time only when the status changes and writes the arrival message', () => {
    const t1 = new Date('2025-03-01T00:00:00Z');
    const meta = setRequestMeta({}, { customerName: ' Ravi ', item: 'Ghee', advance: 'x', status: 'bogus' }, t1);
    expect(meta.request).toMatchObject({ customerName: 'Ravi', status: 'waiting', statusAt: t1.toISOString(), advance: 0, scope: 'sales' });
    expect(setRequestMeta(meta, { qty: '2' }, new Date('2025-03-02T00:00:00Z')).request!.statusAt).toBe(t1.toISOString());
    expect(buildArrivalMessage({ item: 'Ghee', lang: 'en-IN' })).toBe('Namaste Sir/Madam,\nThe Ghee you asked for has arrived at our shop. Please come and collect it.\nThank you!');
  });
});

describe('Indian wall-clock times of the note editor', () => {
  it.each([
    ['2026-12-20', '18:45', '2026-12-20T13:15:00.000Z'],
    ['2026-12-20', '', '2026-12-20T04:30:00.000Z'],
    ['2026-12-20', '25:00', '2026-12-20T04:30:00.000Z'],
    ['2026-12-01', '00:10', '2026-11-30T18:40:00.000Z'],
    ['20-12-2026', '10:00', null],
    ['', '10:00', null],
  ])('%s %s is %s', (date, time, iso) => {
    expect(joinIstDateTime(date, time)).toBe(iso);
    if (iso) expect(splitIstDateTime(iso)).toEqual({ date, time: /^\d\d:\d\d$/.test(time) && time < '24' ? time : '10:00' });
  });
  it('gives empty texts for a bad time', () => expect(splitIstDateTime('soon')).toEqual({ date: '', time: '' }));
});

describe('note templates and the requests\' scope', () => {
  it('fills title, body, category and repeat, and the reorder list as a checklist', () => {
    const reorder = NOTE_TEMPLATES.find((x) => x.key === 'stockReorder')!;
    const note = applyNoteTemplate({ title: '', body: '', meta: { kind: 'note', pinned: true } }, reorder, { title: 'Stock to order', body: 'Item 1\n[ ] Item 2' });
    expect(note).toMatchObject({ title: 'Stock to order', body: '[ ] Item 1\n[ ] Item 2', category: 'Order', meta: { kind: 'note', pinned: true, repeat: 'none' } });
    const rent = applyNoteTemplate({}, NOTE_TEMPLATES.find((x) => x.key === 'shopRent')!, { title: 'Pay shop rent', body: 'b' });
    expect([rent.category, (rent.meta as { repeat: string }).repeat]).toEqual(['Personal', 'monthly']);
  });
  it.each([
    [{ scope: 'service' }, 'service', true], [{ scope: 'service' }, 'sales', false],
    [{ scope: 'other' }, 'sales', true], [{}, 'sales', true], [{}, 'all', true],
  ] as const)('a request of %j under %s: %s', (request, scope, shown) => {
    expect(matchesRequestScope({ meta: { kind: 'request', request } }, scope)).toBe(shown);
  });
});

describe('a pulled note changed on this device', () => {
  it('pushes its new reminder and its removed photo, not the pulled ones', async () => {
    const { owner_notes } = await import('../../sync/mapping/expenses');
    const pulled = owner_notes.fromCloud({ id: 'n1', store_id: 's', title: 'Rent', reminder_at: '2026-12-01T04:30:00.000Z', image: 'data:image/jpeg;base64,AA', created_at: 'x', updated_at: 'x' });
    const changed = noteRecord({ ...pulled, reminderAt: '2026-12-21T04:30:00.000Z', image: null });
    expect(owner_notes.toCloud(changed, 's')).toMatchObject({ reminder_at: '2026-12-21T04:30:00.000Z', image: null });
  });
});
