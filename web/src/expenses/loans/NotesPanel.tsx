// The notes tab: the shop's notes of the active company with a title, category, details and an
// optional reminder; notes never write to the expense books.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { generateId } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { lanSend } from '../../core/views/lanSend';
import './loansTexts';

const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';

export function NotesPanel(props: { notes: LocalRow[]; storeId: string; companyId: string; showToast: FrameViewProps['showToast']; requestConfirm: FrameViewProps['requestConfirm'] }) {
  const { t } = useTranslation();
  const [editing, setEditing] = useState<LocalRow | null>(null);
  useEffect(() => {
    const open = () => setEditing({ title: '', category: 'General', body: '', reminderAt: null, meta: { kind: 'note' } });
    window.addEventListener('kestrova-new-note', open);
    return () => window.removeEventListener('kestrova-new-note', open);
  }, []);

  const save = async () => {
    if (!editing || !String(editing.title ?? '').trim()) return;
    const now = new Date().toISOString();
    const isNew = !editing.id;
    try {
      const row = { ...editing, id: editing.id ?? generateId(), title: String(editing.title).trim(), store_id: props.storeId, company_id: props.companyId, createdAt: editing.createdAt ?? now, updatedAt: now };
      const stored = await saveLocalRecord('owner_notes', row, { action: isNew ? 'INSERT' : 'UPDATE' });
      lanSend(isNew ? 'owner_note_saved' : 'owner_note_updated', stored);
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

  const sorted = [...props.notes].sort((a, b) => String(b.updatedAt ?? '').localeCompare(String(a.updatedAt ?? '')));
  return (
    <div>
      {sorted.length === 0 ? (
        <div className="rounded-lg border border-dashed p-6 text-center">
          <p className="font-semibold">{t('notesPanel.noNotes')}</p><p className="text-sm text-gray-500">{t('notesPanel.noNotesHelp')}</p>
          <button type="button" className="mt-2 rounded-lg border px-3 py-1.5 text-sm" onClick={() => window.dispatchEvent(new CustomEvent('kestrova-new-note'))}>{t('notesPanel.addFirstNote')}</button>
        </div>
      ) : (
        <ul className="grid gap-2 md:grid-cols-2">
          {sorted.map((n) => (
            <li key={String(n.id)} className="rounded-lg border bg-white p-3 text-sm">
              <p className="font-semibold">{String(n.title)}</p>
              <p className="text-xs text-gray-500">{`${String(n.category ?? 'General')}${n.reminderAt ? ` · ${String(n.reminderAt).slice(0, 16).replace('T', ' ')}` : ''}`}</p>
              <p className="mt-1 whitespace-pre-line">{String(n.body ?? '')}</p>
              <div className="mt-2 flex gap-3 text-xs">
                <button type="button" className="text-indigo-600" onClick={() => setEditing(n)}>{t('notesPanel.edit')}</button>
                <button type="button" className="text-red-600" onClick={() => remove(n)}>{t('notesPanel.delete')}</button>
              </div>
            </li>
          ))}
        </ul>
      )}
      {editing && (
        <PanelDialog title={editing.id ? t('notesPanel.editNote') : t('notesPanel.newNote')} onClose={() => setEditing(null)}>
          <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); void save(); }}>
            <label className="block text-xs font-semibold" htmlFor="note-title">{t('notesPanel.title')}</label>
            <input id="note-title" className={input} value={String(editing.title ?? '')} onChange={(e) => setEditing({ ...editing, title: e.target.value })} />
            <label className="block text-xs font-semibold" htmlFor="note-category">{t('notesPanel.category')}</label>
            <input id="note-category" className={input} value={String(editing.category ?? '')} onChange={(e) => setEditing({ ...editing, category: e.target.value })} />
            <label className="block text-xs font-semibold" htmlFor="note-body">{t('notesPanel.details')}</label>
            <textarea id="note-body" className={input} rows={4} value={String(editing.body ?? '')} onChange={(e) => setEditing({ ...editing, body: e.target.value })} />
            <label className="block text-xs font-semibold" htmlFor="note-reminder">{t('notesPanel.reminder')}</label>
            <input id="note-reminder" type="datetime-local" className={input} value={String(editing.reminderAt ?? '').slice(0, 16)} onChange={(e) => setEditing({ ...editing, reminderAt: e.target.value ? new Date(e.target.value).toISOString() : null })} />
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={() => setEditing(null)}>{t('notesPanel.cancel')}</button>
              <button type="submit" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white">{t('notesPanel.save')}</button>
            </div>
          </form>
        </PanelDialog>
      )}
    </div>
  );
}
