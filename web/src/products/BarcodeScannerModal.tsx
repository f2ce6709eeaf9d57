// The camera barcode scanner dialog: probes the rear camera, decodes frames with ZXing, and hands
// one accepted code to the caller.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { IScannerControls } from '@zxing/browser';
import type { DecodeHintType } from '@zxing/library';
import { i18n } from '../core/i18n';
import { SCANNER_FORMATS, createReadConfirmer, isPermissionError, scanBox } from './cameraScanRules';
import './barcodeTexts';

const say = (key: string, values?: Record<string, string>) => i18n.t(`barcodeEdit.scanner.${key}`, values);

export function BarcodeScannerModal({ isOpen, onClose, onScan }: { isOpen: boolean; onClose: () => void; onScan: (code: string) => void }) {
  const { t } = useTranslation();
  const video = useRef<HTMLVideoElement>(null);
  const [status, setStatus] = useState(() => say('starting'));
  const [denied, setDenied] = useState(false);
  // The camera keeps running while the caller redraws; only opening and closing restart it.
  const handlers = useRef({ onScan, onClose });
  useEffect(() => {
    handlers.current = { onScan, onClose };
  }, [onScan, onClose]);
  useEffect(() => {
    if (!isOpen) return;
    let controls: IScannerControls | null = null;
    let stopped = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const read = createReadConfirmer();
    const stop = () => {
      stopped = true;
      clearTimeout(timer);
      try {
        controls?.stop();
      } catch (error) {
        console.warn('[Scanner] Stop failed:', error);
      }
    };
    (async () => {
      setStatus(say('asking'));
      try {
        const probe = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } });
        probe.getTracks().forEach((t) => t.stop());
      } catch (error) {
        if (isPermissionError(error)) {
          setDenied(true);
          return setStatus(say('denied'));
        }
        console.warn('[Scanner] Camera probe failed:', error);
      }
      if (stopped) return;
      setStatus(say('startingScanner'));
      timer = setTimeout(async () => {
        try {
          // the code reader comes with the first camera scan, not with the screens that offer one
          const [{ BrowserMultiFormatReader }, { BarcodeFormat, DecodeHintType }] = await Promise.all([import('@zxing/browser'), import('@zxing/library')]);
          if (stopped) return;
          const hints = new Map<DecodeHintType, unknown>([[DecodeHintType.POSSIBLE_FORMATS, SCANNER_FORMATS.map((f) => BarcodeFormat[f])]]);
          const reader = new BrowserMultiFormatReader(hints, { delayBetweenScanAttempts: 50 });
          controls = await reader.decodeFromConstraints(
            { video: { facingMode: 'environment', width: { ideal: 1280 }, height: { ideal: 720 } } },
            video.current ?? undefined,
            (result) => {
              if (!result || stopped) return;
              const outcome = read(result.getText(), BarcodeFormat[result.getBarcodeFormat()]);
              if (outcome.kind === 'ignore') return;
              setStatus(say(outcome.kind === 'hold' ? 'reading' : 'scanned', { code: outcome.code }));
              if (outcome.kind === 'accept') {
                stop();
                handlers.current.onScan(outcome.code);
                handlers.current.onClose();
              }
            },
          );
          const track = (video.current?.srcObject as MediaStream | null)?.getVideoTracks()[0];
          await track?.applyConstraints({ advanced: [{ focusMode: 'continuous' } as MediaTrackConstraintSet] }).catch(() => {});
          if (!stopped) setStatus(say('align'));
        } catch (error) {
          console.warn('[Scanner] Start failed:', error);
          setStatus(say('noStream'));
        }
      }, 300);
    })();
    return stop;
  }, [isOpen]);
  if (!isOpen) return null;
  const box = scanBox(Math.min(window.innerWidth, 640), Math.min(window.innerHeight, 480));
  return (
    <div role="dialog" aria-label={t('barcodeEdit.scanner.title')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/70 p-4" onClick={onClose}>
      <div className="w-full max-w-xl space-y-2 rounded-xl bg-white p-3" onClick={(e) => e.stopPropagation()}>
        <div className="flex justify-between">
          <h2 className="font-semibold">{t('barcodeEdit.scanner.title')}</h2>
          <button type="button" aria-label={t('barcodeEdit.scanner.close')} onClick={onClose}>✕</button>
        </div>
        <div id="barcode-reader" className="relative overflow-hidden rounded bg-black">
          <video ref={video} className="w-full" muted playsInline style={{ transform: 'none' }} />
          <div className="pointer-events-none absolute left-1/2 top-1/2 -translate-x-1/2 -translate-y-1/2 border-2 border-emerald-400" style={{ width: box.width, height: box.height }} />
          <p className="absolute bottom-1 w-full text-center text-xs text-white">{t('barcodeEdit.scanner.place')}</p>
        </div>
        <p role="status" className="text-sm">{status}</p>
        {denied && <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('barcodeEdit.scanner.close')}</button>}
      </div>
    </div>
  );
}
