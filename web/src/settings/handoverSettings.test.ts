import { describe, expect, it } from 'vitest';
import { normalizeServiceDropoffSigning } from '../templates/documentRules';
import { editChecklist, handoverForSave } from './handoverSettings';

const two = [{ id: 'a', label: 'Charger' }, { id: 'b', label: 'Cover' }];

describe('editing the hand-over checklist', () => {
  it.each([
    ['move the second up', { op: 'move', index: 1, by: -1 }, ['b', 'a']],
    ['move the last down does nothing', { op: 'move', index: 1, by: 1 }, ['a', 'b']],
    ['remove the first', { op: 'remove', index: 0 }, ['b']],
    ['add a blank row', { op: 'add', id: 'n' }, ['a', 'b', 'n']],
    ['load the recommended items', { op: 'defaults' }, ['customer-battery', 'charger', 'sim-memory-card', 'cover-pouch', 'other-items']],
  ] as const)('%s', (_name, edit, ids) => expect(editChecklist(two, edit).map((i) => i.id)).toEqual(ids));

  it('stops at six items and 48 characters', () => {
    const six = Array.from({ length: 6 }, (_, i) => ({ id: `i${i}`, label: 'x' }));
    expect(editChecklist(six, { op: 'add', id: 'z' })).toHaveLength(6);
    expect(editChecklist(two, { op: 'label', index: 0, label: 'y'.repeat(60) })[0].label).toHaveLength(48);
  });

  it('saves without blank rows, trimmed, and keeps an emptied list empty', () => {
    const s = normalizeServiceDropoffSigning({ checklistItems: [] });
    const saved = handoverForSave({ ...s, checklistItems: [{ id: 'a', label: '  Charger ' }, { id: 'n', label: '  ' }], salesAcknowledgment: 'z'.repeat(1300) });
    expect(saved.checklistItems).toEqual([{ id: 'a', label: 'Charger' }]);
    expect(saved.salesAcknowledgment).toHaveLength(1200);
    expect(normalizeServiceDropoffSigning(handoverForSave(s)).checklistItems).toEqual([]);
  });
});
