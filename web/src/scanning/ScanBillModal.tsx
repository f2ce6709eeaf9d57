// Scan Bill: the text of a photographed bill or list, read offline, becomes lines to check, then
// goes to the caller in one call. Use: <ScanBillModal isOpen initialFile={file} onClose onImport={(lines) => …} />
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { parseBillText, type ImportedLine } from './importLines';
import { ImportReview, keptLines } from './ImportReview';
import { recognizeImage } from './ocr';
import './texts';

type Step = { kind: 'reading'; percent: number | null } | { kind: 'failed'; reason: string } | { kind: 'review' };

export function ScanBillModal({ isOpen, onClose, onImport, initialFile, knownProductNames = [] }: {
  isOpen: boolean;
  onClose: () => void;
  onImport: (lines: ImportedLine[]) => void;
  initialFile: File | null;
  knownProductNames?: readonly string[];
}) {
  const { t } = useTranslation();
  // each result remembers the photo it belongs to, so a new photo starts out as being read
  const [result, setResult] = useState<{ file: File | null; step: Step }>({ file: null, step: { kind: 'reading', percent: null } });
  const step: Step = result.file === initialFile ? result.step : { kind: 'reading', percent: null };
  const setStep = (file: File, s: Step) => setResult({ file, step: s });
  const [text, setText] = useState('');
  const [lines, setLines] = useState<ImportedLine[]>([]);
  const [vendor, setVendor] = useState('');
  const photo = useMemo(() => (initialFile ? URL.createObjectURL(initialFile) : ''), [initialFile]);
  useEffect(() => () => { if (photo) URL.revokeObjectURL(photo); }, [photo]);
  const names = useMemo(() => knownProductNames, [knownProductNames]);

  useEffect(() => {
    if (!isOpen || !initialFile) return;
    let live = true;
    const file = initialFile;
    recognizeImage(file, (p) => {
      if (live && p.status === 'recognizing text') setStep(file, { kind: 'reading', percent: Math.round(p.progress * 100) });
    })
      .then((read) => {
        if (!live) return;
        const found = parseBillText(read, names);
        setText(read);
        setLines(found);
        setVendor(found[0]?.vendor ?? '');
        setStep(file, { kind: 'review' });
      })
      .catch((error: unknown) => {
        console.warn('[ScanBill] Recognition failed:', error);
        if (live) setStep(file, { kind: 'failed', reason: error instanceof Error ? error.message : String(error || 'unknown error') });
      });
    return () => {
      live = false;
    };
  }, [isOpen, initialFile, names]);

  if (!isOpen) return null;
  const kept = keptLines(lines).map((l) => ({ ...l, vendor: vendor.trim() }));
  return (
    <div role="dialog" aria-modal="true" aria-label={t('scan.scanBill')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3">
      <div className="max-h-[92vh] w-full max-w-3xl space-y-3 overflow-auto rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{t('scan.scanBill')}</h2>
        <div className="grid gap-3 md:grid-cols-[14rem_1fr]">
          {photo && <img src={photo} alt={t('scan.photoAlt')} className="max-h-72 w-full rounded border object-contain" />}
          <div className="space-y-2">
            {step.kind === 'reading' && (
              <div role="status" className="space-y-1 text-sm">
                <p>{step.percent === null ? t('scan.loading') : t('scan.reading', { percent: step.percent })}</p>
                <div className="h-2 rounded bg-gray-200"><div className="h-2 rounded bg-indigo-600" style={{ width: `${step.percent ?? 3}%` }} /></div>
              </div>
            )}
            {step.kind === 'failed' && <p role="alert" className="rounded bg-red-50 p-2 text-sm text-red-700">{t('scan.ocrFailed', { reason: step.reason })}</p>}
            {step.kind === 'review' && (
              <>
                <label className="block text-sm">
                  {t('scan.supplier')}
                  <input className="w-full rounded border px-2 py-1" aria-label={t('scan.supplier')} value={vendor} onChange={(e) => setVendor(e.target.value)} />
                </label>
                {lines.length ? <p className="text-sm text-gray-600">{t('scan.found', { count: lines.length })}</p> : <p role="alert" className="text-sm text-amber-800">{t('scan.nothing')}</p>}
                <ImportReview lines={lines} onChange={setLines} />
                <details className="text-sm" open={!lines.length}>
                  <summary>{t('scan.readText')}</summary>
                  <textarea className="h-32 w-full rounded border p-1 font-mono text-xs" aria-label={t('scan.readText')} value={text} onChange={(e) => setText(e.target.value)} />
                  <button type="button" className="rounded border px-2 py-0.5" onClick={() => setLines(parseBillText(text, names))}>{t('scan.read')}</button>
                </details>
              </>
            )}
          </div>
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('scan.cancel')}</button>
          {step.kind === 'review' && (
            <button type="button" className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!kept.length} onClick={() => (onImport(kept), onClose())}>{t('scan.add', { count: kept.length })}</button>
          )}
        </div>
      </div>
    </div>
  );
}
