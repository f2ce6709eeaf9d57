// Reads the text on a photo (a device's serial label, a fault written on a job card) with Smart Scan
// or offline in the chosen language, and hands it on to be checked and kept. Use: <TextScannerModal isOpen onClose onScanComplete={(text) => …} />
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { CameraCapture } from './CameraCapture';
import { storedOfflineLanguage, type OcrLanguage } from './ocr';
import { ScanChooser, type ScanMode } from './ScanChooser';
import { readPhotoText } from './textScan';
import './texts';

type Step = { kind: 'choose' } | { kind: 'reading'; percent: number | null } | { kind: 'failed'; reason: string } | { kind: 'review' };

export function TextScannerModal({ isOpen, onClose, onScanComplete }: {
  isOpen: boolean;
  onClose: () => void;
  onScanComplete: (text: string) => void;
}) {
  const { t } = useTranslation();
  const [step, setStep] = useState<Step>({ kind: 'choose' });
  const [text, setText] = useState('');
  const [mode, setMode] = useState<ScanMode | null>(null);
  const [language, setLanguage] = useState<OcrLanguage>(storedOfflineLanguage);
  const [message, setMessage] = useState('');
  // a reading still going when the dialog closes must not come back into the next one
  const run = useRef(0);
  if (!isOpen) return null;

  const close = () => {
    run.current += 1;
    setStep({ kind: 'choose' });
    setText('');
    setMode(null);
    setMessage('');
    onClose();
  };
  const read = (file: File) => {
    const mine = ++run.current;
    setStep({ kind: 'reading', percent: null });
    readPhotoText(file, { mode: mode ?? 'offline', language }, (percent) => {
      if (run.current === mine) setStep({ kind: 'reading', percent });
    })
      .then((found) => {
        if (run.current !== mine) return;
        setMessage(found.message);
        setText(found.text.trim());
        setStep({ kind: 'review' });
      })
      .catch((error: unknown) => {
        console.warn('[TextScanner] Recognition failed:', error);
        if (run.current !== mine) return;
        setStep({ kind: 'failed', reason: error instanceof Error ? error.message : String(error || 'unknown error') });
      });
  };
  const button = 'rounded border border-gray-300 px-3 py-1 text-sm';

  return (
    <div role="dialog" aria-modal="true" aria-label={t('scan.scanText')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3">
      <div className="w-full max-w-lg space-y-3 rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{t('scan.scanText')}</h2>
        {step.kind === 'choose' && !mode && <ScanChooser onChoose={setMode} language={language} onLanguageChange={setLanguage} />}
        {message && <p role="alert" className="rounded bg-amber-50 p-2 text-sm text-amber-900">{message}</p>}
        {step.kind === 'reading' && (
          <div role="status">
            <p className="text-sm">{step.percent === null ? t('scan.loading') : t('scan.readingText', { percent: step.percent })}</p>
            <progress className="w-full" max={100} value={step.percent ?? undefined} />
          </div>
        )}
        {step.kind === 'failed' && <p role="alert" className="text-sm text-red-700">{t('scan.ocrFailed', { reason: step.reason })}</p>}
        {step.kind === 'review' && (
          <label className="block text-sm">
            {t('scan.textRead')}
            <textarea className="mt-1 h-32 w-full rounded border border-gray-300 p-2 font-mono text-sm" value={text} onChange={(e) => setText(e.target.value)} />
            {!text.trim() && <span className="text-amber-700">{t('scan.noText')}</span>}
          </label>
        )}
        <div className="flex flex-wrap justify-end gap-2">
          {step.kind !== 'reading' && mode && (
            <CameraCapture className={button} onCapture={(e) => read(e.file)}>{t('scan.choosePhoto')}</CameraCapture>
          )}
          <button type="button" className={button} onClick={close}>{t('scan.cancel')}</button>
          {step.kind === 'review' && (
            <button
              type="button"
              className="rounded bg-indigo-600 px-3 py-1 text-sm text-white disabled:opacity-50"
              disabled={!text.trim()}
              onClick={() => {
                onScanComplete(text.trim());
                close();
              }}
            >
              {t('scan.useText')}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
