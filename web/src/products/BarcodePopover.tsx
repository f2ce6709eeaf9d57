// The barcode popover of a product row and the badge telling generated codes from typed ones.
import { useLayoutEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import './texts';
import { sayBarcodeProblem } from './barcodeTexts';
import { barcodeDisplayText, getBarcodeAliases } from './barcodes';
import { useBarcodeEditor, type BarcodeSource } from './barcodeEditor';
import type { ProductRecord } from './productRecord';
import { BarcodeDrawing } from './BarcodeDrawing';

export function BarcodeSourceBadge({ product, source }: { product: Partial<ProductRecord>; source?: BarcodeSource | null }) {
  const { t } = useTranslation();
  const s = source ?? (product.barcode ? (String(product.barcodeSource ?? '').toLowerCase() === 'auto' ? 'auto' : 'manual') : null);
  if (!s) return null;
  return s === 'auto'
    ? <span title={t('products.barcodeAutoTitle')} className="rounded bg-emerald-100 px-1 text-xs text-emerald-800">{t('products.barcodeAuto')}</span>
    : <span title={t('products.barcodeManualTitle')} className="rounded bg-gray-100 px-1 text-xs text-gray-700">{t('products.barcodeManual')}</span>;
}

export interface ProductBarcodePopoverProps {
  product: ProductRecord;
  anchorRect: DOMRect | null;
  onClose: () => void;
  onSaveBarcode: (productId: string, code: string, opts: { keepOld?: boolean; source: BarcodeSource }) => Promise<boolean>;
  onRemoveAlias: (productId: string, code: string) => void;
  allProducts: ProductRecord[];
}

export function ProductBarcodePopover(props: ProductBarcodePopoverProps) {
  const { t } = useTranslation();
  const { product } = props;
  const editor = useBarcodeEditor(product, true, props.allProducts);
  const box = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState<{ top: number; left: number } | null>(null);
  const narrow = typeof window !== 'undefined' && window.innerWidth < 640;
  useLayoutEffect(() => {
    if (narrow || !props.anchorRect || !box.current) return;
    const r = props.anchorRect;
    const { offsetWidth: w, offsetHeight: h } = box.current;
    let top = r.bottom + 6;
    if (top + h > window.innerHeight - 8) top = Math.max(8, r.top - 6 - h);
    const left = Math.min(Math.max(8, r.left), window.innerWidth - 8 - w);
    setPos({ top, left });
  }, [narrow, props.anchorRect]);
  const view = editor.view;
  const save = async () => {
    if (!view?.canSave) return;
    editor.setSaving(true);
    try {
      if (await props.onSaveBarcode(String(product.id), view.cleaned, { source: editor.source })) props.onClose();
    } finally {
      editor.setSaving(false);
    }
  };
  const style = narrow || !pos ? { top: '50%', left: '50%', transform: 'translate(-50%, -50%)' } : { top: pos.top, left: pos.left };
  return (
    <div className="fixed inset-0 z-40" onMouseDown={(e) => e.target === e.currentTarget && props.onClose()}>
      <div ref={box} role="dialog" aria-label={t('barcodeEdit.title')} className="fixed w-80 max-w-[calc(100vw-16px)] rounded border bg-white p-3 shadow-lg" style={style}>
        <h2 className="font-semibold">{t('barcodeEdit.title')}</h2>
        <p className="text-xs text-gray-500">{t('barcodeEdit.hint')}</p>
        <p className="my-1 text-sm font-medium">{product.name}</p>
        <div className="flex items-center gap-1">
          <input aria-label={t('barcodeEdit.field')} className="min-w-0 flex-1 rounded border px-2 py-1" placeholder={t('barcodeEdit.placeholder')} value={editor.input} onChange={(e) => editor.setInput(e.target.value)} />
          <BarcodeSourceBadge product={{ ...product, barcode: editor.input }} source={editor.input ? editor.source : null} />
          <button type="button" className="rounded border px-2 py-1 text-sm" title={t('barcodeEdit.generateTitle')} onClick={editor.generate}>{t('barcodeEdit.generate')}</button>
        </div>
        {view?.check.problems.map(sayBarcodeProblem).map((e) => <p key={e} role="alert" className="text-xs text-red-600">{e}</p>)}
        {view?.notes.map((n) => <p key={n} className="text-xs text-gray-700">{n}</p>)}
        {view?.drawCode ? <BarcodeDrawing code={view.drawCode} text={view.drawCode} preview /> : null}
        {getBarcodeAliases(product).length > 0 && (
          <div className="mt-2 text-sm">
            <div className="font-medium">{t('barcodeEdit.oldCodes')}</div>
            {getBarcodeAliases(product).map((a) => (
              <div key={a} className="flex items-center justify-between">
                <span>{barcodeDisplayText(a)}</span>
                <button type="button" aria-label={t('barcodeEdit.removeCode', { code: a })} className="text-red-600" onClick={() => props.onRemoveAlias(String(product.id), a)}>×</button>
              </div>
            ))}
          </div>
        )}
        <div className="mt-2 flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={props.onClose}>{t('barcodeEdit.close')}</button>
          <button type="button" disabled={!view?.canSave} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50" onClick={save}>{editor.saving ? t('barcodeEdit.saving') : t('barcodeEdit.save')}</button>
        </div>
      </div>
    </div>
  );
}
