// Reading the text of a photo: Smart Scan with purpose "text", falling back to the offline reader
// (grey with raised contrast, then cleaned) when Smart Scan is not chosen or fails.
import { t } from '../core/i18n';
import { cleanOcrResult, createOcrWorker, type OcrLanguage } from './ocr';
import { encodeForReading, fileToBitmap, toGrey } from './photoPrep';
import { requestSmartScan, SmartScanError } from './smartScan';
import './visionTexts';

export async function readPhotoText(file: Blob, opts: { mode: 'smart' | 'offline'; language: OcrLanguage }, onPercent: (p: number) => void): Promise<{ text: string; message: string }> {
  const bitmap = await fileToBitmap(file);
  onPercent(10);
  let message = '';
  if (opts.mode === 'smart') {
    try {
      onPercent(40);
      const got = await requestSmartScan({ step: 'scan', purpose: 'text', dataUrl: encodeForReading(bitmap) });
      onPercent(100);
      return got.empty ? { text: '', message: t('vision.smartEmpty') } : { text: got.text, message: '' };
    } catch (error) {
      console.warn('[TextScanner] Smart Scan failed:', error);
      const code = error instanceof SmartScanError ? error.code : 'failed';
      message = code === 'offline' || code === 'network' ? t('vision.noInternetFallback') : t('vision.unavailableFallback');
    }
  }
  onPercent(15);
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const ctx = canvas.getContext('2d')!;
  ctx.drawImage(bitmap, 0, 0);
  toGrey(ctx, canvas.width, canvas.height, 1.6);
  const image = encodeForReading(canvas);
  onPercent(20);
  const worker = await createOcrWorker(opts.language, (p) => {
    if (p.status === 'recognizing text') onPercent(Math.min(95, Math.round(20 + 75 * p.progress)));
  });
  try {
    const { data } = await worker.recognize(image);
    onPercent(100);
    const text = cleanOcrResult(data);
    return { text, message: text ? message : [message, t('vision.noText')].filter(Boolean).join(' ') };
  } finally {
    worker.terminate().catch((e: unknown) => console.warn('[TextScanner] worker.terminate:', e));
  }
}
