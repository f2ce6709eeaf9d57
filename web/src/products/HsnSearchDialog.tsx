// The full HSN/SAC search of a bill line: the built-in table by name or code; a pick fills the
// line's code and rate.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { searchHsn, type HsnEntry } from './hsnSuggestions';
import './gstPickerTexts';

const PORTAL = 'https://services.gst.gov.in/services/searchhsnsac';

export function HsnSearchDialog({ open, onPick, onClose }: { open: boolean; onPick(entry: HsnEntry): void; onClose(): void }) {
  const { t } = useTranslation();
  const [query, setQuery] = useState('');
  if (!open) return null;
  const results = searchHsn(query);
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3" onClick={onClose}>
      <div role="dialog" aria-label={t('gstPicker.hsnSearch')} className="flex max-h-[85vh] w-full max-w-lg flex-col rounded-xl bg-white p-4 shadow-xl" onClick={(e) => e.stopPropagation()}>
        <div className="mb-2 flex items-center justify-between">
          <h2 className="text-lg font-bold">{t('gstPicker.hsnSearch')}</h2>
          <button type="button" aria-label={t('gstPicker.close')} onClick={onClose} className="rounded px-2 py-1 hover:bg-gray-100">✕</button>
        </div>
        <input className="mb-2 rounded border px-2 py-1 text-sm" autoFocus aria-label={t('gstPicker.hsnSearch')} placeholder={t('gstPicker.hsnSearchPlaceholder')} value={query} onChange={(e) => setQuery(e.target.value)} />
        <ul className="flex-1 overflow-auto text-sm">
          {results.map((e) => (
            <li key={e.code}>
              <button type="button" className="flex w-full justify-between gap-2 border-b px-2 py-1 text-left hover:bg-indigo-50" onClick={() => onPick(e)}>
                <span><strong>{e.code}</strong> {e.description}</span>
                <span className="shrink-0 text-indigo-700">{e.rate}% GST</span>
              </button>
            </li>
          ))}
        </ul>
        {!results.length && <p className="py-2 text-sm text-gray-600">{t('gstPicker.hsnNone')}</p>}
        <p className="mt-2 text-xs text-gray-500">{t('gstPicker.hsnVerify')}</p>
        <a className="text-xs text-indigo-700 underline" href={PORTAL} target="_blank" rel="noopener noreferrer">{PORTAL}</a>
      </div>
    </div>
  );
}
