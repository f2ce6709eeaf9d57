// Offline text recognition of a photo: tesseract's worker, engine and language data are served
// from the app's own ocr/ folder, so a bill can be read with no network at all. English reads with
// the engine's own compressed data; Hindi and Kannada (each with English for mixed bills) read with
// the uncompressed data in ocr/lang/.
import type { Worker } from 'tesseract.js';
import { safeLocalStorage } from '../core/env/browserEnv';

export interface OcrProgress { status: string; progress: number }

export type OcrLanguage = 'en' | 'kn' | 'hi';
export const OFFLINE_SCAN_LANG_KEY = 'kestrova.offlineScanLang';
export const OCR_LANGUAGES: ReadonlyArray<{ key: OcrLanguage; label: string; engine: string; oem: number; separateData: boolean }> = [
  // the shipped English data is the neural one, so English reads with that engine too
  { key: 'en', label: 'English', engine: 'eng', oem: 1, separateData: false },
  { key: 'kn', label: 'ಕನ್ನಡ', engine: 'kan+eng', oem: 1, separateData: true },
  { key: 'hi', label: 'हिन्दी', engine: 'hin+eng', oem: 1, separateData: true },
];

export function storedOfflineLanguage(): OcrLanguage {
  const v = safeLocalStorage()?.getItem(OFFLINE_SCAN_LANG_KEY);
  return v === 'kn' || v === 'hi' ? v : 'en';
}

export function storeOfflineLanguage(lang: OcrLanguage): void {
  try {
    safeLocalStorage()?.setItem(OFFLINE_SCAN_LANG_KEY, lang);
  } catch {
    // the choice is only a convenience
  }
}

// The smallest module that uses a SIMD instruction: engines without SIMD refuse to validate it.
const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

function ocrUrl(file: string): string {
  return new URL(`${import.meta.env.BASE_URL}ocr/${file}`, document.baseURI).href;
}

export interface OcrWorker {
  recognize(image: Blob | HTMLCanvasElement | string): Promise<{ data: OcrResultLike }>;
  terminate(): Promise<unknown>;
}

/** A worker reading the language's text; progress reports a status and 0..1. */
export async function createOcrWorker(lang: OcrLanguage, onProgress?: (p: OcrProgress) => void): Promise<OcrWorker> {
  const spec = OCR_LANGUAGES.find((l) => l.key === lang) ?? OCR_LANGUAGES[0];
  const { createWorker } = await import('tesseract.js');
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(SIMD_PROBE);
  const worker: Worker = await createWorker(spec.engine, spec.oem, {
    workerPath: ocrUrl('worker.min.js'),
    corePath: ocrUrl(simd ? 'tesseract-core-simd-lstm.wasm.js' : 'tesseract-core-lstm.wasm.js'),
    langPath: new URL(`${import.meta.env.BASE_URL}ocr${spec.separateData ? '/lang' : ''}`, document.baseURI).href,
    // a worker made from a blob would not be admitted by the shell's worker policy
    workerBlobURL: false,
    gzip: !spec.separateData,
    cacheMethod: 'none',
    logger: (m: { status: string; progress: number }) => onProgress?.({ status: m.status, progress: m.progress }),
  });
  return {
    recognize: (image) => worker.recognize(image, {}, { text: true, blocks: true }) as unknown as Promise<{ data: OcrResultLike }>,
    terminate: () => worker.terminate(),
  };
}

// ---- cleaning what the engine read

interface OcrLineLike { text?: string; confidence?: number }
export interface OcrResultLike {
  text?: string;
  confidence?: number;
  lines?: OcrLineLike[] | null;
  blocks?: Array<{ paragraphs?: Array<{ lines?: OcrLineLike[] }> }> | null;
}

function readable(line: string): boolean {
  const chars = [...line];
  const alnum = chars.filter((c) => /[\p{L}\p{N}]/u.test(c)).length;
  if (!/\s/.test(line)) return alnum >= 2 && alnum / chars.length >= 0.6;
  const words = line.split(/\s+/).filter(Boolean);
  if (words.length >= 3 && !/\p{N}/u.test(line)) {
    const single = words.filter((w) => [...w].length === 1).length;
    if (single / words.length > 0.6) return false;
  }
  return true;
}

/** Text with ligatures unfolded, bar and tilde runs removed, and unreadable lines dropped. */
export function cleanOcrText(text: string): string {
  return String(text ?? '')
    .replace(/[\uFB00-\uFB06]/g, (c) => c.normalize('NFKC'))
    .split(/\r?\n/)
    .map((l) => l.replace(/[|_~]+/g, '').trim())
    .filter((l) => /[\p{L}\p{N}]/u.test(l) && readable(l))
    .join('\n');
}

/** The text of an engine result worth keeping: nothing below 35 overall, and doubtful lines left out. */
export function cleanOcrResult(result: OcrResultLike | null | undefined): string {
  if (!result) return '';
  if (typeof result.confidence === 'number' && result.confidence < 35) return '';
  const lines = result.lines?.length ? result.lines : (result.blocks ?? []).flatMap((b) => (b.paragraphs ?? []).flatMap((p) => p.lines ?? []));
  if (!lines.length) return cleanOcrText(result.text ?? '');
  const kept = lines.filter((l) => !(typeof l.confidence === 'number' && l.confidence > 0 && l.confidence < 55));
  return cleanOcrText(kept.map((l) => l.text ?? '').join('\n'));
}
