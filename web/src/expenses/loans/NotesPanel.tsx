// The notes tab: the shop's notes of the active company with a title, category, details, an optional
// repeating reminder and checklists, filtered and ordered by their reminder state; notes never write
// to the expense books.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { generateId } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { lanSend } from '../../core/views/lanSend';
import { formatDmy } from '../schedule/cycleDates';
import { openExternalUrl } from '../../core/platform/openExternal';
import {
  completeNote, isRequestNote, getChecklistProgress, getReminderStatus, getSnoozeOptions, isReminderDone, matchesNoteFilter, noteRecord, parseNoteMeta, reopenNote, sortNotes,
  toggleChecklistItem, parseChecklist, type NoteFilter,
} from './noteRules';
import { NoteEditor } from './NoteEditor';
import { noteShareText, whatsAppLink } from './loanMessages';
import { RequestsPanel } from './RequestsPanel';
import { categoryLabel } from './loanCategories';
import './loansTexts';

const FILTERS: NoteFilter[] = ['all', 'overdue', 'today', 'upcoming', 'pinned', 'done'];
const BADGE: Record<string, string> = { overdue: 'badgeOverdue', dueToday: 'badgeToday', dueTomorrow: 'badgeTomorrow', upcoming: 'badgeSet' };
const istDay = (iso: string) => new Date(Date.parse(iso) + 5.5 * 3_600_000).toISOString().slice(0, 10);

export function NotesPanel(props: {
  notes: LocalRow[]; products?: LocalRow[]; shopName?: string; storeId: string; companyId: string;
  categories?: readonly string[]; onCategoryUsed?(name: string): void;
  showToast: FrameViewProps['showToast']; requestConfirm: FrameViewProps['requestConfirm'];
}) {
  const { t } = useTranslation();
  const [editing, setEditing] = useState<LocalRow | null>(null);
  const [filter, setFilter] = useState<NoteFilter>('all');
  const [list, setList] = useState<'notes' | 'requests'>('notes');
  // a new note switched to a customer request opens the request form on the requests list
  const [newRequest, setNewRequest] = useState(false);
  const [snoozing, setSnoozing] = useState<string | null>(null);
  const now = new Date();
  useEffect(() => {
    const open = () => {
      setList('notes');
      setEditing({ title: '', category: 'General', body: '', reminderAt: null, meta: { kind: 'note' } });
    };
    window.addEventListener('kestrova-new-note', open);
    return () => window.removeEventListener('kestrova-new-note', open);
  }, []);

  const save = async () => {
    if (!editing || !String(editing.title ?? '').trim()) return;
    const now = new Date().toISOString();
    const isNew = !editing.id;
    try {
      const meta = parseNoteMeta(editing);
      const row = noteRecord({ ...editing, meta: { ...meta, kind: meta.kind ?? 'note', repeat: editing.reminderAt ? meta.repeat ?? 'none' : 'none', done: meta.done ?? null }, id: editing.id ?? generateId(), title: String(editing.title).trim(), store_id: props.storeId, company_id: props.companyId, createdAt: editing.createdAt ?? now, updatedAt: now });
      const stored = await saveLocalRecord('owner_notes', row, { action: isNew ? 'INSERT' : 'UPDATE' });
      lanSend(isNew ? 'owner_note_saved' : 'owner_note_updated', stored);
      props.onCategoryUsed?.(String(editing.category ?? ''));
      props.showToast(t(isNew ? 'notesPanel.msg.saved' : 'notesPanel.msg.updated'), 'success');
      setEditing(null);
    } catch {
      props.showToast(t('notesPanel.msg.saveFailed'), 'error');
    }
  };

  const remove = (note: LocalRow) => props.requestConfirm(t('notesPanel.msg.deleteTitle'), t('notesPanel.msg.deleteBody', { title: String(note.title) }), () => {
    void deleteLocalRecord('owner_notes', String(note.id), { storeId: props.storeId })
      .then(() => props.showToast(t('notesPanel.msg.deleted'), 'success'), () => props.showToast(t('notesPanel.msg.deleteFailed'), 'error'));
  });

  /** A quick change (done, snooze, pin, a ticked item) merged into the stored note. */
  const change = async (note: LocalRow, changes: LocalRow, toast?: [string, Record<string, string>?]) => {
    try {
      const stored = await saveLocalRecord('owner_notes', noteRecord({ ...note, ...changes, updatedAt: new Date().toISOString() }), { action: 'UPDATE' });
      lanSend('owner_note_updated', stored);
      if (toast) props.showToast(t(toast[0], toast[1]), 'success');
    } catch {
      props.showToast(t('notesPanel.msg.changeFailed'), 'error');
    }
  };
  const when = (iso: string) => {
    const day = istDay(iso);
    const today = istDay(now.toISOString());
    const label = day === today ? t('notesPanel.reminderToday') : day === istDay(new Date(now.getTime() + 86_400_000).toISOString()) ? t('notesPanel.reminderTomorrow') : formatDmy(day);
    return `${label} ${new Date(Date.parse(iso) + 5.5 * 3_600_000).toISOString().slice(11, 16)}`;
  };
  const done = (note: LocalRow) => {
    const next = completeNote(note, new Date());
    void change(note, next, next.reminderAt ? ['notesPanel.nextToast', { date: when(next.reminderAt) }] : ['notesPanel.doneToast']);
  };
  const plain = props.notes.filter((n) => !isRequestNote(n));
  const counts = Object.fromEntries(FILTERS.map((f) => [f, plain.filter((n) => matchesNoteFilter(n, f, now)).length]));
  const sorted = sortNotes(plain.filter((n) => matchesNoteFilter(n, filter, now)), now);
  const switcher = (
    <div className="mb-3 flex gap-2" role="tablist" aria-label={t('notesPanel.tabNotes')}>
      {(['notes', 'requests'] as const).map((k) => <button key={k} type="button" role="tab" aria-selected={list === k} className={`rounded-lg border px-3 py-1 text-sm ${list === k ? 'bg-gray-800 text-white' : 'bg-white'}`} onClick={() => { setNewRequest(false); setList(k); }}>{t(k === 'notes' ? 'notesPanel.tabNotes' : 'notesPanel.tabRequests')}</button>)}
    </div>
  );
  if (list === 'requests') {
    return <div>{switcher}<RequestsPanel startNew={newRequest} notes={props.notes} products={props.products ?? []} storeId={props.storeId} companyId={props.companyId} shopName={props.shopName ?? ''} showToast={props.showToast} requestConfirm={props.requestConfirm} /></div>;
  }
  return (
    <div>
      {switcher}
      <div className="mb-3 flex flex-wrap gap-2" role="group" aria-label={t('notesPanel.tabNotes')}>
        {FILTERS.map((f) => <button key={f} type="button" aria-pressed={filter === f} className={`rounded-full border px-3 py-1 text-xs ${filter === f ? 'bg-indigo-600 text-white' : 'bg-white'}`} onClick={() => setFilter(f)}>{`${t(`notesPanel.tabs.${f}`)} (${counts[f]})`}</button>)}
      </div>
      {sorted.length === 0 ? (
        <div className="rounded-lg border border-dashed p-6 text-center">
          <p className="font-semibold">{t('notesPanel.noNotes')}</p><p className="text-sm text-gray-500">{t('notesPanel.noNotesHelp')}</p>
          <button type="button" className="mt-2 rounded-lg border px-3 py-1.5 text-sm" onClick={() => window.dispatchEvent(new CustomEvent('kestrova-new-note'))}>{t('notesPanel.addFirstNote')}</button>
        </div>
      ) : (
        <ul className="grid gap-2 md:grid-cols-2">
          {sorted.map((n) => {
            const meta = parseNoteMeta(n);
            const status = getReminderStatus(n, now);
            const closed = isReminderDone(n);
            const progress = getChecklistProgress(n.body);
            const reminder = String(n.reminderAt ?? '');
            return (
              <li key={String(n.id)} aria-label={`Note ${String(n.title)}`} className={`rounded-lg border bg-white p-3 text-sm ${status === 'overdue' ? 'border-red-300' : ''}`}>
                <p className="flex items-center justify-between gap-2 font-semibold">{String(n.title)}
                  {(closed || status) && <span className="rounded-full bg-gray-100 px-2 text-xs font-normal" data-testid="note-badge">{t(`notesPanel.${closed ? 'badgeDone' : BADGE[status as string]}`)}</span>}</p>
                <p className="text-xs text-gray-500">{[categoryLabel(n.category ?? 'General', t), reminder ? when(reminder) : '', meta.repeat && meta.repeat !== 'none' ? t(`notesPanel.repeats.${meta.repeat}`) : ''].filter(Boolean).join(' · ')}</p>
                {progress.total > 0 ? (
                  <div className="mt-1">
                    <p className="text-xs text-gray-500">{t('notesPanel.checklistProgress', progress)}</p>
                    {parseChecklist(n.body).map((item) => (
                      <label key={item.line} className="flex items-center gap-2"><input type="checkbox" checked={item.done} onChange={() => void change(n, { body: toggleChecklistItem(n.body, item.line) })} />{item.text}</label>
                    ))}
                  </div>
                ) : <p className="mt-1 whitespace-pre-line">{String(n.body ?? '') || t('notesPanel.noDescription')}</p>}
                {String(n.image ?? '').startsWith('data:image/') && <img src={String(n.image)} alt={t('notesPanel.photo')} className="mt-1 h-16 w-16 rounded object-cover" />}
                <div className="mt-2 flex flex-wrap gap-3 text-xs">
                  {closed
                    ? <button type="button" className="text-indigo-600" onClick={() => void change(n, reopenNote(n))}>{t('notesPanel.undo')}</button>
                    : <button type="button" className="text-green-700" onClick={() => done(n)}>{t('notesPanel.markDone')}</button>}
                  {!closed && <button type="button" className="text-indigo-600" aria-expanded={snoozing === String(n.id)} onClick={() => setSnoozing(snoozing === String(n.id) ? null : String(n.id))}>{t('notesPanel.snooze')}</button>}
                  <button type="button" className="text-indigo-600" onClick={() => void change(n, { meta: { ...meta, pinned: !meta.pinned } })}>{meta.pinned ? t('notesPanel.unpin') : t('notesPanel.pinAction')}</button>
                  {String(n.phone ?? '').replace(/\D/g, '') && (
                    <button type="button" className="text-green-700" onClick={() => void openExternalUrl(whatsAppLink(n.phone, noteShareText(n, props.shopName ?? '')))}>{t('notesPanel.whatsapp')}</button>
                  )}
                  <button type="button" className="text-indigo-600" onClick={() => setEditing(n)}>{t('notesPanel.edit')}</button>
                  <button type="button" className="text-red-600" onClick={() => remove(n)}>{t('notesPanel.delete')}</button>
                </div>
                {snoozing === String(n.id) && (
                  <div className="mt-1 flex gap-2 text-xs">
                    {getSnoozeOptions(new Date()).map((o) => (
                      <button key={o.key} type="button" className="rounded border px-2 py-0.5" onClick={() => {
                        setSnoozing(null);
                        void change(n, { reminderAt: o.at, meta: { ...meta, done: null } }, ['notesPanel.snoozeToast', { date: when(o.at) }]);
                      }}>{t(`notesPanel.snooze${o.key === 'hour' ? 'Hour' : o.key === 'tomorrow' ? 'Tomorrow' : 'Week'}`)}</button>
                    ))}
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {editing && (
        <PanelDialog title={editing.id ? t('notesPanel.editNote') : t('notesPanel.newNote')} onClose={() => setEditing(null)}>
          <NoteEditor note={editing} onChange={setEditing} categories={props.categories ?? []} onSave={() => void save()} onCancel={() => setEditing(null)}
            onRequest={() => { setEditing(null); setNewRequest(true); setList('requests'); }} />
        </PanelDialog>
      )}
    </div>
  );
}
