// Offline text recognition of a photo: tesseract's worker, engine and English data are served
// from the app's own ocr/ folder, so a bill can be read with no network at all.
import type { Worker } from 'tesseract.js';

export interface OcrProgress { status: string; progress: number }

// The smallest module that uses a SIMD instruction: engines without SIMD refuse to validate it.
const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

function ocrUrl(file: string): string {
  return new URL(`${import.meta.env.BASE_URL}ocr/${file}`, document.baseURI).href;
}

let workerPromise: Promise<Worker> | null = null;
let progressSink: ((p: OcrProgress) => void) | null = null;

async function getWorker(): Promise<Worker> {
  if (!workerPromise) {
    workerPromise = (async () => {
      const { createWorker, OEM } = await import('tesseract.js');
      const simd = typeof WebAssembly === 'object' && WebAssembly.validate(SIMD_PROBE);
      return createWorker('eng', OEM.LSTM_ONLY, {
        workerPath: ocrUrl('worker.min.js'),
        corePath: ocrUrl(simd ? 'tesseract-core-simd-lstm.wasm.js' : 'tesseract-core-lstm.wasm.js'),
        langPath: new URL(`${import.meta.env.BASE_URL}ocr`, document.baseURI).href,
        // a worker made from a blob would not be admitted by the shell's worker policy
        workerBlobURL: false,
        gzip: true,
        cacheMethod: 'none',
        logger: (m: { status: string; progress: number }) => progressSink?.({ status: m.status, progress: m.progress }),
      });
    })();
    workerPromise.catch(() => {
      workerPromise = null;
    });
  }
  return workerPromise;
}

/** The text of an image file; rejects with the reader's own error when it cannot start or read. */
export async function recognizeImage(image: Blob, onProgress?: (p: OcrProgress) => void): Promise<string> {
  progressSink = onProgress ?? null;
  try {
    const worker = await getWorker();
    const { data } = await worker.recognize(image);
    return data.text ?? '';
  } finally {
    progressSink = null;
  }
}
