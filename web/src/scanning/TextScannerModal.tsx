// The live camera text scanner (a serial or IMEI label, a fault written on a job card): the text
// inside the on-screen frame is read with Smart Scan or offline in the chosen language, checked,
// and handed on. Use: <TextScannerModal isOpen onClose onScanComplete={(text) => …} />
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { createOcrWorker, storedOfflineLanguage, type OcrLanguage, type OcrWorker } from './ocr';
import { isPermissionError } from './permissionError';
import { ScanChooser, type ScanMode } from './ScanChooser';
import { captureGeometry, FRAME_HEIGHT_PX, FRAME_MAX_WIDTH_PX, readCaptureText, readFailureMessage } from './textScan';
import './textScannerTexts';
import './visionTexts';

type Phase = 'choose' | 'starting' | 'live' | 'reading' | 'failed' | 'review';

export function TextScannerModal({ isOpen, onClose, onScanComplete }: {
  isOpen: boolean;
  onClose: () => void;
  onScanComplete: (text: string) => void;
}) {
  if (!isOpen) return null;
  return <LiveTextScanner onClose={onClose} onScanComplete={onScanComplete} />;
}

function LiveTextScanner({ onClose, onScanComplete }: { onClose: () => void; onScanComplete: (text: string) => void }) {
  const { t } = useTranslation();
  const [phase, setPhase] = useState<Phase>('choose');
  const [mode, setMode] = useState<ScanMode | null>(null);
  const [language, setLanguage] = useState<OcrLanguage>(storedOfflineLanguage);
  const [workerReady, setWorkerReady] = useState(false);
  const [percent, setPercent] = useState(0);
  const [message, setMessage] = useState('');
  const [problem, setProblem] = useState('');
  const [text, setText] = useState('');
  const [usedMode, setUsedMode] = useState<ScanMode>('offline');
  const [selection, setSelection] = useState('');
  const video = useRef<HTMLVideoElement>(null);
  const stream = useRef<MediaStream | null>(null);
  const worker = useRef<{ lang: OcrLanguage; worker: Promise<OcrWorker> } | null>(null);
  const progress = useRef<((p: number) => void) | null>(null);
  // each start or reset bumps this, so late answers of an earlier one are dropped
  const run = useRef(0);

  const stopCamera = () => {
    stream.current?.getTracks().forEach((tr) => tr.stop());
    stream.current = null;
    if (video.current) video.current.srcObject = null;
  };
  const dropWorker = () => {
    const old = worker.current;
    worker.current = null;
    setWorkerReady(false);
    if (old) void old.worker.then((w) => w.terminate()).catch(() => {});
  };
  const workerFor = (lang: OcrLanguage): Promise<OcrWorker> => {
    if (worker.current?.lang === lang) return worker.current.worker;
    // a worker of another language goes before the new one starts
    if (worker.current) dropWorker();
    const made = createOcrWorker(lang, (p) => p.status === 'recognizing text' && progress.current?.(p.progress));
    worker.current = { lang, worker: made };
    made.catch(() => {
      if (worker.current?.worker === made) worker.current = null;
    });
    return made;
  };
  useEffect(() => () => {
    run.current += 1;
    stopCamera();
    dropWorker();
  }, []);

  const openCamera = async (): Promise<void> => {
    const s = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment', width: { ideal: 1280 }, height: { ideal: 720 } } });
    stream.current = s;
    if (video.current) {
      video.current.srcObject = s;
      await video.current.play().catch(() => {});
    }
  };
  const start = async (chosen: ScanMode, mine: number) => {
    setPhase('starting');
    try {
      const probe = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } });
      probe.getTracks().forEach((tr) => tr.stop());
    } catch (error) {
      if (run.current !== mine) return;
      if (isPermissionError(error)) return (setProblem(t('textScanner.permissionDenied')), setPhase('failed'));
    }
    try {
      await openCamera();
    } catch (error) {
      if (run.current !== mine) return;
      setProblem(t('textScanner.cameraFailed', { message: error instanceof Error ? error.message : String(error) }));
      return setPhase('failed');
    }
    if (run.current !== mine) return stopCamera();
    setPhase('live');
    if (chosen !== 'offline') return;
    try {
      await workerFor(language);
      if (run.current === mine) setWorkerReady(true);
    } catch (error) {
      console.warn('[TextScanner] Offline reader failed to start:', error);
      if (run.current === mine) setProblem(t('textScanner.workerFailed'));
    }
  };
  const choose = (chosen: ScanMode) => {
    setMode(chosen);
    setProblem('');
    void start(chosen, ++run.current);
  };
  const reset = () => {
    run.current += 1;
    stopCamera();
    setPhase('choose');
    setMode(null);
    setText('');
    setMessage('');
    setProblem('');
    setPercent(0);
    setSelection('');
  };
  const close = () => {
    reset();
    dropWorker();
    onClose();
  };

  const capture = async () => {
    const v = video.current;
    if (!v || !v.videoWidth || !mode) return;
    if (mode === 'offline' && !workerReady) return setProblem(t('textScanner.stillReady'));
    const mine = ++run.current;
    const g = captureGeometry(v.videoWidth, v.videoHeight, window.innerWidth, window.innerHeight);
    const canvas = document.createElement('canvas');
    canvas.width = g.width;
    canvas.height = g.height;
    const ctx = canvas.getContext('2d')!;
    if (g.rotate) {
      ctx.translate(g.width / 2, g.height / 2);
      ctx.rotate(Math.PI / 2);
      ctx.drawImage(v, -v.videoWidth / 2, -v.videoHeight / 2);
    } else ctx.drawImage(v, 0, 0);
    stopCamera();
    setProblem('');
    setMessage('');
    setPercent(10);
    setPhase('reading');
    const onPercent = (p: number) => run.current === mine && setPercent(p);
    try {
      const got = await readCaptureText(canvas, g.region, mode, () => workerFor(language), onPercent, (sink) => (progress.current = sink));
      if (run.current !== mine) return;
      setMessage(got.message);
      if (!got.text) {
        setProblem(got.message === t('vision.smartEmpty') ? got.message : [got.message, t('vision.noText')].filter(Boolean).join(' '));
        setMessage('');
        return setPhase('failed');
      }
      setUsedMode(got.mode);
      await new Promise((r) => setTimeout(r, 400));
      if (run.current !== mine) return;
      setText(got.text);
      setSelection('');
      setPhase('review');
    } catch (error) {
      console.warn('[TextScanner] Recognition failed:', error);
      if (run.current !== mine) return;
      dropWorker();
      setProblem(readFailureMessage(error));
      try {
        await openCamera();
        if (mode === 'offline') await workerFor(language);
        if (run.current !== mine) return stopCamera();
        setWorkerReady(true);
        setPhase('live');
      } catch {
        if (run.current !== mine) return;
        setProblem(t('textScanner.noRecover'));
        setPhase('failed');
      }
    }
  };

  const status = phase === 'starting' || (mode === 'offline' && !workerReady && phase === 'live')
    ? t('textScanner.gettingReady')
    : mode === 'smart' ? t('textScanner.smart') : mode === 'offline' ? t('textScanner.offlineReady') : '';
  const canCapture = phase === 'live' && (mode === 'smart' || workerReady);
  const button = 'rounded border border-gray-500 px-3 py-1 text-sm';
  const showVideo = phase === 'starting' || phase === 'live';

  return (
    <div role="dialog" aria-modal="true" aria-label={t('textScanner.title')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/80 p-3 text-white">
      <div className="max-h-[95vh] w-full max-w-lg space-y-3 overflow-auto rounded-xl bg-gray-900 p-4 shadow-xl">
        <div className="flex items-start justify-between gap-2">
          <div>
            <h2 className="text-lg font-semibold">{phase === 'review' ? t('textScanner.review') : t('textScanner.title')}</h2>
            {status && phase !== 'review' && <p role="status" className="text-xs text-emerald-300">{status}</p>}
          </div>
          <button type="button" aria-label={t('textScanner.close')} className="px-2 text-lg" onClick={close}>✕</button>
        </div>
        {phase === 'choose' && <ScanChooser dark onChoose={choose} language={language} onLanguageChange={setLanguage} />}
        <div className={showVideo ? 'relative overflow-hidden rounded bg-black' : 'hidden'}>
          <video ref={video} className="block w-full" muted playsInline />
          <div aria-hidden="true" className="pointer-events-none absolute left-1/2 top-1/2 -translate-x-1/2 -translate-y-1/2 rounded border-2 border-emerald-400"
            style={{ width: `min(85%, ${FRAME_MAX_WIDTH_PX}px)`, height: FRAME_HEIGHT_PX, maxHeight: '90%', boxShadow: '0 0 0 9999px rgba(0,0,0,0.5)' }} />
          <p className="absolute inset-x-0 bottom-2 text-center text-sm">{t('textScanner.align')}</p>
        </div>
        {problem && <p role="alert" className="rounded bg-red-900/60 p-2 text-sm">{problem}</p>}
        {phase === 'reading' && (
          <div role="status">
            <p className="text-sm">{t('textScanner.reading', { percent })}</p>
            <progress className="w-full" max={100} value={percent} />
          </div>
        )}
        {phase === 'review' && (
          <div className="space-y-2">
            {message && <p role="alert" className="rounded bg-amber-900/60 p-2 text-sm">{message}</p>}
            {usedMode === 'offline' && <p className="text-xs text-amber-200">{t('textScanner.offlineCheck')}</p>}
            <textarea aria-label={t('textScanner.textLabel')} className="h-32 w-full rounded border border-gray-600 bg-gray-800 p-2 font-mono text-sm" value={text}
              placeholder={t('textScanner.placeholder')} onChange={(e) => (setText(e.target.value), setSelection(''))}
              onSelect={(e) => setSelection(e.currentTarget.value.slice(e.currentTarget.selectionStart, e.currentTarget.selectionEnd))} />
            {selection.trim() && <p className="text-sm">{t('textScanner.selected')} <span className="font-mono">"{selection}"</span></p>}
          </div>
        )}
        <div className="flex flex-wrap justify-end gap-2">
          {showVideo && (
            <button type="button" className="rounded bg-emerald-600 px-3 py-1 font-semibold disabled:opacity-50" disabled={!canCapture} onClick={() => void capture()}>
              {canCapture ? t('textScanner.capture') : t('textScanner.notReady')}
            </button>
          )}
          {phase === 'failed' && <button type="button" className={button} onClick={reset}>{t('textScanner.retry')}</button>}
          {phase === 'review' && (
            <>
              <button type="button" className={button} onClick={reset}>{t('textScanner.retake')}</button>
              <button type="button" className={button} onClick={close}>{t('textScanner.goBack')}</button>
              <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-sm font-semibold"
                onClick={() => {
                  onScanComplete((selection.trim() || text).trim());
                  close();
                }}>
                {t('textScanner.use')}
              </button>
            </>
          )}
        </div>
      </div>
    </div>
  );
}
