// Reading the text inside the live camera's frame: Smart Scan with purpose "text", falling back to
// the offline reader (grey with raised contrast, then cleaned) when Smart Scan is not chosen or fails.
import { t } from '../core/i18n';
import { cleanOcrResult, type OcrWorker } from './ocr';
import { encodeForReading, toGrey, tooLargeForReader } from './photoPrep';
import { requestSmartScan, SmartScanError } from './smartScan';
import type { ScanMode } from './ScanChooser';
import './visionTexts';
import './textScannerTexts';

/** The frame drawn over the live picture: 85 % of its width (at most 360 px) and 220 px high. */
export const FRAME_HEIGHT_PX = 220;
export const FRAME_MAX_WIDTH_PX = 360;

export interface Region { x: number; y: number; w: number; h: number }

/**
 * How a video frame is laid on the capture canvas: turned a quarter when the window stands upright
 * and the camera gives a landscape picture, and the centred region under the on-screen frame.
 */
export function captureGeometry(videoW: number, videoH: number, windowW: number, windowH: number): { rotate: boolean; width: number; height: number; region: Region } {
  const rotate = windowH > windowW && videoW > videoH;
  const width = rotate ? videoH : videoW;
  const height = rotate ? videoW : videoH;
  const w = Math.round(width * 0.85);
  const h = Math.min(height, Math.round(height * (FRAME_HEIGHT_PX / Math.max(1, windowH))));
  return { rotate, width, height, region: { x: Math.round((width - w) / 2), y: Math.round((height - h) / 2), w, h } };
}

/** What the user is told when reading the capture failed. */
export function readFailureMessage(error: unknown): string {
  const message = error instanceof Error ? error.message : String(error ?? '');
  return tooLargeForReader(message) ? t('textScanner.tooLarge') : t('textScanner.couldNotRead', { message });
}

export interface RegionReading { text: string; message: string; mode: ScanMode }

/**
 * Reads the region of the captured canvas. `worker` gives the offline worker, made when missing;
 * its progress (0..1) reaches `onPercent` through `onWorkerProgress`.
 */
export async function readCaptureText(
  canvas: HTMLCanvasElement,
  region: Region,
  mode: ScanMode,
  worker: () => Promise<OcrWorker>,
  onPercent: (p: number) => void,
  onWorkerProgress: (sink: ((progress: number) => void) | null) => void,
): Promise<RegionReading> {
  let message = '';
  if (mode === 'smart') {
    try {
      const dataUrl = encodeForReading(canvas, { region });
      onPercent(40);
      const got = await requestSmartScan({ step: 'scan', purpose: 'text', dataUrl });
      onPercent(100);
      return { text: got.empty ? '' : got.text.trim(), message: got.empty ? t('vision.smartEmpty') : '', mode };
    } catch (error) {
      console.warn('[TextScanner] Smart Scan failed:', error);
      const code = error instanceof SmartScanError ? error.code : 'failed';
      message = code === 'offline' || code === 'network' ? t('vision.noInternetFallback') : t('vision.unavailableFallback');
    }
  }
  const reader = await worker();
  onPercent(15);
  const ctx = canvas.getContext('2d')!;
  toGrey(ctx, canvas.width, canvas.height, 1.6);
  const image = encodeForReading(canvas, { region });
  onPercent(20);
  onWorkerProgress((p) => onPercent(Math.min(95, Math.round(20 + 75 * p))));
  try {
    const { data } = await reader.recognize(image);
    onPercent(100);
    return { text: cleanOcrResult(data), message, mode: 'offline' };
  } finally {
    onWorkerProgress(null);
  }
}
