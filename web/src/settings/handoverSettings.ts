// Editing the customer hand-over settings of the Print Templates tab: the checklist's add, move,
// remove and reset, with the limits the printed hand-over keeps. Pure.
import { HANDOVER_CHECKLIST_DEFAULTS, MAX_HANDOVER_ITEMS, type ChecklistItem, type DropoffSigning } from '../templates/documentRules';

export const MAX_ACK_LENGTH = 1200;
export const MAX_LABEL_LENGTH = 48;

export type ChecklistEdit =
  | { op: 'add'; id: string }
  | { op: 'label'; index: number; label: string }
  | { op: 'move'; index: number; by: -1 | 1 }
  | { op: 'remove'; index: number }
  | { op: 'defaults' };

export function editChecklist(items: readonly ChecklistItem[], edit: ChecklistEdit): ChecklistItem[] {
  const list = items.map((i) => ({ ...i }));
  switch (edit.op) {
    case 'add':
      return list.length >= MAX_HANDOVER_ITEMS ? list : [...list, { id: edit.id, label: '' }];
    case 'label':
      if (list[edit.index]) list[edit.index].label = edit.label.slice(0, MAX_LABEL_LENGTH);
      return list;
    case 'move': {
      const to = edit.index + edit.by;
      if (!list[edit.index] || to < 0 || to >= list.length) return list;
      [list[edit.index], list[to]] = [list[to], list[edit.index]];
      return list;
    }
    case 'remove':
      return list.filter((_, i) => i !== edit.index);
    case 'defaults':
      return HANDOVER_CHECKLIST_DEFAULTS.map((i) => ({ ...i }));
  }
}

export const newChecklistId = (): string =>
  (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function' ? crypto.randomUUID() : `handover-${Date.now()}`);

/** The stored form: texts cut to their limits, blank checklist rows left out. */
export function handoverForSave(s: DropoffSigning): DropoffSigning {
  return {
    ...s,
    serviceAcknowledgment: s.serviceAcknowledgment.slice(0, MAX_ACK_LENGTH),
    salesAcknowledgment: s.salesAcknowledgment.slice(0, MAX_ACK_LENGTH),
    wholesaleAcknowledgment: s.wholesaleAcknowledgment.slice(0, MAX_ACK_LENGTH),
    estimateAcknowledgment: s.estimateAcknowledgment.slice(0, MAX_ACK_LENGTH),
    conditionLabel: s.conditionLabel.trim().slice(0, MAX_LABEL_LENGTH),
    checklistItems: s.checklistItems.map((i) => ({ id: i.id, label: i.label.trim() })).filter((i) => i.id && i.label).slice(0, MAX_HANDOVER_ITEMS),
  };
}
