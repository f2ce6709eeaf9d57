// Reading a photographed bill: Smart Scan first when chosen, the offline reader otherwise or when
// Smart Scan fails, then the lines matched to the stock.
import { t } from '../core/i18n';
import { matchedItem, nameKey, type ScannedItem, type StockProduct } from './billLines';
import { parseBillText } from './importLines';
import { parseOcrBillText } from './billLines';
import { cleanOcrResult, createOcrWorker, type OcrLanguage } from './ocr';
import { encodeForReading, fileToBitmap } from './photoPrep';
import { requestSmartScan, SmartScanError } from './smartScan';
import './visionTexts';

export type ScanStatus = { percent: number; status: string };
export type BillScanOutcome =
  | { kind: 'items'; mode: 'smart' | 'offline'; items: ScannedItem[]; message: string }
  | { kind: 'nothing'; message: string };

/** Distinct stock names (by name key), each cut to 80 characters, at most 400. */
export function stockNamesForScan(products: readonly StockProduct[]): string[] {
  const seen = new Set<string>();
  const out: string[] = [];
  for (const p of products) {
    const k = nameKey(p.name);
    if (!k || seen.has(k)) continue;
    seen.add(k);
    out.push(p.name.slice(0, 80));
    if (out.length >= 400) break;
  }
  return out;
}

/** Lines of a bill's text: an English bill by the printed-bill reader first (it knows columns of
 * quantity, rate and amount and the seller's heading), other scripts and what it cannot read by the
 * plain line rules. */
export function linesOfBillText(text: string, knownNames: readonly string[], language: OcrLanguage = 'en') {
  const printed = language === 'en' ? parseBillText(text, knownNames) : [];
  return printed.length ? printed.map((l) => ({ ...l, vendor: l.vendor ?? '' })) : parseOcrBillText(text);
}

export async function scanBill(
  file: Blob,
  opts: { mode: 'smart' | 'offline'; language: OcrLanguage; products: readonly StockProduct[]; links: Record<string, string>; onStatus: (s: ScanStatus) => void },
): Promise<BillScanOutcome> {
  const { products, links, onStatus } = opts;
  const bitmap = await fileToBitmap(file);
  let message = '';
  if (opts.mode === 'smart') {
    onStatus({ percent: 30, status: t('vision.smartReading') });
    const dataUrl = encodeForReading(bitmap);
    onStatus({ percent: 45, status: t('vision.smartReading') });
    try {
      const got = await requestSmartScan({ step: 'scan', purpose: 'bill', dataUrl, stockNames: stockNamesForScan(products) });
      if (got.empty || !got.items.length) return { kind: 'nothing', message: t('vision.smartEmpty') };
      return { kind: 'items', mode: 'smart', items: got.items.map((i) => matchedItem(i, products, links)), message: '' };
    } catch (error) {
      console.warn('[ScanBillModal] Smart Scan failed:', error);
      const code = error instanceof SmartScanError ? error.code : 'failed';
      message = code === 'offline' || code === 'network' ? t('vision.noInternetFallback') : t('vision.unavailableFallback');
    }
  }
  onStatus({ percent: 12, status: t('vision.optimizing') });
  const grey = encodeForReading(bitmap, { greyed: true });
  onStatus({ percent: 18, status: t('vision.gettingReady') });
  const worker = await createOcrWorker(opts.language, (p) => {
    if (p.status === 'recognizing text') {
      const percent = Math.min(95, Math.round(20 + 70 * p.progress));
      onStatus({ percent, status: t('vision.scanning', { p: Math.round(p.progress * 100) }) });
    } else onStatus({ percent: 18, status: /load|initiali/i.test(p.status) ? t('vision.gettingReady') : t('vision.working') });
  });
  try {
    onStatus({ percent: 25, status: t('vision.readingText') });
    const { data } = await worker.recognize(grey);
    const text = cleanOcrResult(data);
    onStatus({ percent: 96, status: t('vision.parsing') });
    const lines = linesOfBillText(text, products.map((p) => p.name), opts.language);
    if (!lines.length) return { kind: 'nothing', message: [message, t('vision.noText')].filter(Boolean).join(' ') };
    return { kind: 'items', mode: 'offline', items: lines.map((l) => matchedItem(l, products, links)), message };
  } finally {
    worker.terminate().catch((e: unknown) => console.warn('[ScanBillModal] worker.terminate:', e));
  }
}
