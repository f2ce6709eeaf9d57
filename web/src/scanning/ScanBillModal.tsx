// Vision Robot: a photographed supplier's bill read by Smart Scan or offline, matched to the stock,
// checked, and handed to the caller; corrected names are remembered for the next scan.
// Use: <ScanBillModal isOpen initialFile={file} onClose onImport={(items) => …} products={stock} />
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useStoreContext } from '../stores/StoreContext';
import { linksToRemember, loadScanLinks, saveScanLinks, withLinks, type ScannedItem, type StockProduct } from './billLines';
import { scanBill, type ScanStatus } from './billScan';
import type { ImportedLine } from './importLines';
import { storedOfflineLanguage, type OcrLanguage } from './ocr';
import { tooLargeForReader } from './photoPrep';
import { ScanChooser, type ScanMode } from './ScanChooser';
import { ScanReview } from './ScanReview';
import './visionTexts';

type Step = { kind: 'upload' } | { kind: 'choose' } | { kind: 'processing'; s: ScanStatus } | { kind: 'preview'; mode: ScanMode };
const NAME_ONLY = 'name:';

export function ScanBillModal({ isOpen, onClose, onImport, initialFile, knownProductNames = [], products }: {
  isOpen: boolean;
  onClose: () => void;
  onImport: (lines: ImportedLine[]) => void;
  initialFile: File | null;
  knownProductNames?: readonly string[];
  products?: readonly StockProduct[];
}) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = activeStore?.id ?? 'local';
  // callers that know only names match by name; such ids never leave the dialog
  const stock = useMemo(() => products ?? knownProductNames.map((n) => ({ id: `${NAME_ONLY}${n}`, name: n })), [products, knownProductNames]);
  const [file, setFile] = useState<File | null>(initialFile);
  const [step, setStep] = useState<Step>(initialFile ? { kind: 'choose' } : { kind: 'upload' });
  const [language, setLanguage] = useState<OcrLanguage>(storedOfflineLanguage);
  const [message, setMessage] = useState('');
  const [items, setItems] = useState<ScannedItem[]>([]);
  const [shownFor, setShownFor] = useState<File | null>(initialFile);
  if (shownFor !== initialFile) {
    setShownFor(initialFile);
    setFile(initialFile);
    setStep(initialFile ? { kind: 'choose' } : { kind: 'upload' });
    setMessage('');
  }
  const photo = useMemo(() => (file ? URL.createObjectURL(file) : ''), [file]);
  useEffect(() => () => { if (photo) URL.revokeObjectURL(photo); }, [photo]);
  if (!isOpen) return null;

  const pick = (f: File | undefined) => {
    if (!f || !f.type.startsWith('image/')) return;
    setFile(f);
    setMessage('');
    setStep({ kind: 'choose' });
  };
  const start = (mode: ScanMode) => {
    if (!file) return;
    setStep({ kind: 'processing', s: { percent: 5, status: '' } });
    scanBill(file, { mode, language, products: stock, links: loadScanLinks(storeId, activeCompanyId), onStatus: (s) => setStep({ kind: 'processing', s }) })
      .then((out) => {
        setMessage(out.message);
        if (out.kind === 'nothing') return setStep({ kind: 'choose' });
        setItems(out.items);
        setStep({ kind: 'preview', mode: out.mode });
      })
      .catch((error: unknown) => {
        const text = error instanceof Error ? error.message : String(error || 'unknown error');
        window.alert(tooLargeForReader(text) ? t('vision.tooLarge') : t('vision.ocrFailed', { message: text }));
        setStep({ kind: 'upload' });
      });
  };
  const importAll = () => {
    const kept = items.filter((i) => i.name.trim());
    const add = linksToRemember(kept, stock);
    const before = loadScanLinks(storeId, activeCompanyId);
    const next = withLinks(before, add);
    if (next.changed) {
      saveScanLinks(storeId, activeCompanyId, next.links);
      console.info(`Vision Robot remembered ${next.changed} new item links for this company.`);
    }
    onImport(kept.map(({ name, qty, rate, vendor, productId }) => ({
      name: name.trim(), qty: qty > 0 ? qty : 1, rate: Math.max(0, rate), vendor,
      ...(productId && !productId.startsWith(NAME_ONLY) ? { productId } : {}),
    })));
    onClose();
  };

  return (
    <div role="dialog" aria-modal="true" aria-label={t('vision.title')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3">
      <div className="max-h-[92vh] w-full max-w-3xl space-y-3 overflow-auto rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{t('vision.title')}</h2>
        {message && <p role="alert" className="rounded bg-amber-50 p-2 text-sm text-amber-900">{message}</p>}
        {step.kind === 'upload' && (
          <label className="block cursor-pointer rounded-lg border-2 border-dashed p-6 text-center"
            onDragOver={(e) => e.preventDefault()} onDrop={(e) => (e.preventDefault(), pick(e.dataTransfer.files[0]))}>
            <span className="block font-semibold">{t('vision.clickToScan')}</span>
            <span className="text-sm text-gray-600">{t('vision.orDrag')}</span>
            <input type="file" accept="image/*" className="sr-only" onChange={(e) => pick(e.target.files?.[0])} />
          </label>
        )}
        {step.kind === 'choose' && (
          <div className="grid gap-3 md:grid-cols-[14rem_1fr]">
            {photo && <img src={photo} alt={t('scan.photoAlt')} className="max-h-72 w-full rounded border object-contain" />}
            <div className="space-y-2">
              <ScanChooser onChoose={start} language={language} onLanguageChange={setLanguage} />
              <button type="button" className="text-sm text-indigo-700 underline" onClick={() => setStep({ kind: 'upload' })}>{t('vision.another')}</button>
            </div>
          </div>
        )}
        {step.kind === 'processing' && (
          <div role="status" className="space-y-1 text-sm">
            <p>{step.s.status}</p>
            <div className="h-2 rounded bg-gray-200"><div className="h-2 rounded bg-indigo-600" style={{ width: `${step.s.percent}%` }} /></div>
            <p>{t('vision.complete', { p: step.s.percent })}</p>
          </div>
        )}
        {step.kind === 'preview' && <ScanReview mode={step.mode} items={items} products={stock} onChange={setItems} />}
        <div className="flex justify-end gap-2">
          {step.kind === 'preview' && <button type="button" className="rounded border px-3 py-1" onClick={() => (setMessage(''), setStep({ kind: 'upload' }))}>{t('vision.rescan')}</button>}
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('vision.close')}</button>
          {step.kind === 'preview' && (
            <button type="button" className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!items.some((i) => i.name.trim())} onClick={importAll}>
              {t('vision.import', { count: items.filter((i) => i.name.trim()).length })}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
