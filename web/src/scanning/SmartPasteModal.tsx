// Smart Paste: a list pasted as text (a WhatsApp message, a note) becomes lines to check, then goes
// to the caller in one call. Names found in the stock are marked; the lines carry name, qty, rate, vendor.
// Use: <SmartPasteModal isOpen onClose onImport={(lines) => …} knownProductNames={names} />
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { nameKey, parseSmartPaste, type ScannedItem, type StockProduct } from './billLines';
import type { ImportedLine } from './importLines';
import { ScanReview } from './ScanReview';
import './visionTexts';

export function SmartPasteModal({ isOpen, onClose, onImport, knownProductNames = [] }: {
  isOpen: boolean;
  onClose: () => void;
  onImport: (lines: ImportedLine[]) => void;
  knownProductNames?: readonly string[];
}) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [items, setItems] = useState<ScannedItem[] | null>(null);
  const [empty, setEmpty] = useState(false);
  const stock = useMemo<StockProduct[]>(() => knownProductNames.map((name, i) => ({ id: `known-${i}`, name })), [knownProductNames]);
  if (!isOpen) return null;
  const close = () => {
    setText('');
    setItems(null);
    setEmpty(false);
    onClose();
  };
  const parse = () => {
    const lines = parseSmartPaste(text, knownProductNames);
    setEmpty(!lines.length);
    if (!lines.length) return;
    setItems(lines.map((l) => {
      const found = stock.find((p) => nameKey(p.name) === nameKey(l.name));
      return { ...l, qty: Math.trunc(l.qty) || 1, scannedName: l.name, productId: found?.id, matchHow: found ? 'same' : null };
    }));
  };
  const importAll = (list: ScannedItem[]) => {
    onImport(list.map(({ name, qty, rate, vendor }) => ({ name, qty, rate, vendor })));
    close();
  };
  return (
    <div role="dialog" aria-modal="true" aria-label={t('vision.paste.title')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3">
      <div className="max-h-[90vh] w-full max-w-xl space-y-3 overflow-auto rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{t('vision.paste.title')}</h2>
        {items === null ? (
          <>
            <label className="block text-sm text-gray-700">
              {t('vision.paste.label')}
              <textarea className="mt-1 h-48 w-full rounded border p-2 font-mono text-sm" placeholder={t('vision.paste.example')} value={text}
                onChange={(e) => (setText(e.target.value), setEmpty(false))} autoFocus />
            </label>
            {empty && <p role="alert" className="text-sm text-amber-800">{t('vision.paste.empty')}</p>}
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={close}>{t('vision.close')}</button>
              <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white" onClick={parse}>{t('vision.paste.parse')}</button>
            </div>
          </>
        ) : (
          <>
            <p className="text-sm text-gray-600">{t('vision.paste.review')}</p>
            <ScanReview mode="paste" items={items} products={stock} onChange={setItems} />
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={() => setItems(null)}>{t('vision.paste.back')}</button>
              <button type="button" className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!items.length} onClick={() => importAll(items)}>
                {t('vision.import', { count: items.length })}
              </button>
            </div>
          </>
        )}
      </div>
    </div>
  );
}
