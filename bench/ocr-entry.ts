// The offline reader's pieces for the OCR benchmark page.
import { cleanOcrResult, createOcrWorker, type OcrLanguage } from '../web/src/scanning/ocr';
import { parseOcrBillText } from '../web/src/scanning/billLines';

export async function warmWorker(lang: OcrLanguage) {
  const worker = await createOcrWorker(lang);
  return {
    async timedRead(image: string) {
      const t0 = performance.now();
      const { data } = await worker.recognize(image);
      const ms = performance.now() - t0;
      const t1 = performance.now();
      let lines = 0;
      for (let i = 0; i < 100; i++) lines = parseOcrBillText(cleanOcrResult(data)).length;
      return { ms, cleanParseMs: (performance.now() - t1) / 100, lines, text: data.text ?? '' };
    },
    terminate: () => worker.terminate(),
  };
}
