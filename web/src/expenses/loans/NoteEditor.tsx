// Writing a plain note: a quick template, title, category, details with checklists, a photo, a phone,
// a reminder in Indian time with its repeat, and the pin.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { compressImage } from '../../core/utils';
import type { LocalRow } from '../../sync/localDb';
import { applyNoteTemplate, joinIstDateTime, NOTE_TEMPLATES, parseNoteMeta, splitIstDateTime, toChecklist, type NoteRepeat } from './noteRules';
import './loansTexts';

const REPEATS: NoteRepeat[] = ['none', 'daily', 'weekly', 'monthly', 'yearly'];
const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const label = 'block text-xs font-semibold';

export function NoteEditor({ note, onChange, categories, onSave, onCancel, onRequest }: {
  note: LocalRow; onChange(note: LocalRow): void; categories: readonly string[]; onSave(): void; onCancel(): void;
  /** switches a new note to a customer request */
  onRequest?(): void;
}) {
  const { t } = useTranslation();
  const [compressing, setCompressing] = useState(false);
  const meta = parseNoteMeta(note);
  const isNew = !note.id;
  const reminder = splitIstDateTime(note.reminderAt);
  const setReminder = (date: string, time: string) => onChange({ ...note, reminderAt: joinIstDateTime(date, time || '10:00') });
  const attach = async (file: File | undefined) => {
    if (!file) return;
    setCompressing(true);
    try {
      onChange({ ...note, image: await compressImage(file) });
    } catch (error) {
      console.error('Failed to compress note image', error);
    } finally {
      setCompressing(false);
    }
  };
  const image = String(note.image ?? note.image_url ?? '');
  return (
    <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); onSave(); }}>
      {isNew && onRequest && (
        <div className="flex gap-2" role="group" aria-label={t('notesPanel.newNote')}>
          <button type="button" aria-pressed="true" className="rounded-lg border bg-gray-800 px-3 py-1 text-sm text-white">{t('notesPanel.typeNote')}</button>
          <button type="button" aria-pressed="false" className="rounded-lg border bg-white px-3 py-1 text-sm" onClick={onRequest}>{t('notesPanel.typeRequest')}</button>
        </div>
      )}
      {isNew && (
        <fieldset>
          <legend className={label}>{t('notesPanel.quickTemplates')} <span className="font-normal text-gray-500">{t('notesPanel.tapToFill')}</span></legend>
          <div className="mt-1 flex flex-wrap gap-1">
            {NOTE_TEMPLATES.map((tpl) => (
              <button key={tpl.key} type="button" className="rounded-full border px-2 py-0.5 text-xs"
                onClick={() => onChange(applyNoteTemplate(note, tpl, { title: t(`notesPanel.templates.${tpl.key}.title`), body: t(`notesPanel.templates.${tpl.key}.body`) }))}>
                {t(`notesPanel.templates.${tpl.key}.label`)}
              </button>
            ))}
          </div>
        </fieldset>
      )}
      <label className={label} htmlFor="note-title">{t('notesPanel.title')}</label>
      <input id="note-title" className={input} placeholder={t('notesPanel.titlePh')} value={String(note.title ?? '')} onChange={(e) => onChange({ ...note, title: e.target.value })} />
      <label className={label} htmlFor="note-category">{t('notesPanel.category')}</label>
      <input id="note-category" className={input} list="note-categories" placeholder={t('notesPanel.categoryPh')} value={String(note.category ?? '')} onChange={(e) => onChange({ ...note, category: e.target.value })} />
      <datalist id="note-categories">{categories.map((c) => <option key={c} value={c} />)}</datalist>
      <label className={label} htmlFor="note-body">{t('notesPanel.details')}</label>
      <textarea id="note-body" className={input} rows={4} placeholder={t('notesPanel.detailsPh')} value={String(note.body ?? '')} onChange={(e) => onChange({ ...note, body: e.target.value })} />
      <button type="button" className="rounded border px-2 py-1 text-xs" onClick={() => onChange({ ...note, body: toChecklist(note.body) })}>{t('notesPanel.makeChecklist')}</button>
      <div>
        <p className={label}>{t('notesPanel.photo')}</p>
        {compressing ? <p role="status" className="text-xs text-gray-500">{t('notesPanel.compressing')}</p>
          : image.startsWith('data:image/') || /^https:\/\//.test(image) ? (
            <div className="mt-1 flex items-center gap-2">
              <img src={image} alt={t('notesPanel.photo')} className="h-16 w-16 rounded object-cover" />
              <button type="button" className="text-xs text-red-600 underline" onClick={() => onChange({ ...note, image: null })}>{t('notesPanel.removePhoto')}</button>
            </div>
          ) : (
            <label className="mt-1 inline-block cursor-pointer rounded border border-dashed px-3 py-2 text-xs text-gray-600">{t('notesPanel.photoTap')}
              <input type="file" accept="image/*" className="sr-only" onChange={(e) => void attach(e.target.files?.[0])} /></label>
          )}
      </div>
      <label className={label} htmlFor="note-phone">{t('notesPanel.phone')}</label>
      <input id="note-phone" className={input} type="tel" inputMode="tel" placeholder={t('notesPanel.phonePh')} value={String(note.phone ?? '')} onChange={(e) => onChange({ ...note, phone: e.target.value })} />
      <fieldset>
        <legend className={label}>{t('notesPanel.reminder')}</legend>
        <div className="mt-1 flex gap-2">
          <input type="date" aria-label={t('notesPanel.reminderDate')} className={input} value={reminder.date} onChange={(e) => setReminder(e.target.value, reminder.time)} />
          <input type="time" aria-label={t('notesPanel.reminderTime')} className={input} value={reminder.time} disabled={!reminder.date} onChange={(e) => setReminder(reminder.date, e.target.value)} />
        </div>
        <p className="text-xs text-gray-500">{t('notesPanel.reminderHelp')}</p>
      </fieldset>
      <label className={label} htmlFor="note-repeat">{t('notesPanel.repeat')}</label>
      <select id="note-repeat" className={input} value={meta.repeat ?? 'none'} disabled={!note.reminderAt} onChange={(e) => onChange({ ...note, meta: { ...meta, repeat: e.target.value as NoteRepeat } })}>
        {REPEATS.map((r) => <option key={r} value={r}>{t(`notesPanel.repeats.${r}`)}</option>)}
      </select>
      <p className="text-xs text-gray-500">{t('notesPanel.repeatHelp')}</p>
      <label className="flex items-center gap-2 text-sm"><input type="checkbox" checked={!!meta.pinned} onChange={(e) => onChange({ ...note, meta: { ...meta, pinned: e.target.checked } })} />{t('notesPanel.pin')}</label>
      <div className="flex justify-end gap-2">
        <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={onCancel}>{t('notesPanel.cancel')}</button>
        <button type="submit" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white">{t(isNew ? 'notesPanel.save' : 'notesPanel.saveChanges')}</button>
      </div>
    </form>
  );
}
