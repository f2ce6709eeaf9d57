// Smart Paste: a list pasted as text becomes lines to check, then goes to the caller in one call.
// Use: <SmartPasteModal isOpen onClose onImport={(lines) => …} knownProductNames={names} />
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { parseSmartPaste, type ImportedLine } from './importLines';
import { ImportReview, keptLines } from './ImportReview';
import './texts';

export function SmartPasteModal({ isOpen, onClose, onImport, knownProductNames = [] }: {
  isOpen: boolean;
  onClose: () => void;
  onImport: (lines: ImportedLine[]) => void;
  knownProductNames?: readonly string[];
}) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [lines, setLines] = useState<ImportedLine[] | null>(null);
  if (!isOpen) return null;
  const close = () => {
    setText('');
    setLines(null);
    onClose();
  };
  const kept = keptLines(lines ?? []);
  return (
    <div role="dialog" aria-modal="true" aria-label={t('scan.smartPaste')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3">
      <div className="max-h-[90vh] w-full max-w-xl space-y-3 overflow-auto rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{t('scan.smartPaste')}</h2>
        {lines === null ? (
          <>
            <p className="text-sm text-gray-600">{t('scan.pasteHint')}</p>
            <textarea className="h-48 w-full rounded border p-2 font-mono text-sm" aria-label={t('scan.pasteLabel')} value={text} onChange={(e) => setText(e.target.value)} autoFocus />
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={close}>{t('scan.cancel')}</button>
              <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!text.trim()} onClick={() => setLines(parseSmartPaste(text, knownProductNames))}>{t('scan.read')}</button>
            </div>
          </>
        ) : (
          <>
            {lines.length ? <p className="text-sm text-gray-600">{t('scan.found', { count: lines.length })}</p> : <p role="alert" className="text-sm text-amber-800">{t('scan.nothing')}</p>}
            <ImportReview lines={lines} onChange={setLines} />
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={() => setLines(null)}>{t('scan.back')}</button>
              <button type="button" className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!kept.length} onClick={() => (onImport(kept), close())}>{t('scan.add', { count: kept.length })}</button>
            </div>
          </>
        )}
      </div>
    </div>
  );
}
