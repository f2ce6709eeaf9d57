// Labels for the selected products: a name and copies per product, then the label printer or the sheet.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../noticeTexts';
import { BarcodeDrawing } from '../BarcodeDrawing';
import { Dialog, Field, fieldInput } from '../DialogFrame';
import { labelChoices, sheetLabels, type LabelChoice, type SheetLabel } from '../labels';
import type { ProductRecord } from '../productRecord';

export interface LabelJob { id: string; name: string; copies: number; barcode?: unknown; sku?: unknown; hsn?: unknown }

export function BulkBarcodePrintModal(props: { products: ProductRecord[]; onPrint: (labels: SheetLabel[], showNames: boolean, jobs: LabelJob[]) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [choices, setChoices] = useState<LabelChoice[]>(() => labelChoices(props.products));
  const [showNames, setShowNames] = useState(true);
  const total = choices.reduce((s, c) => s + Math.max(1, Math.floor(Number(c.copies) || 1)), 0);
  return (
    <Dialog title={t('products.labelsTitle', { n: choices.length })} onClose={props.onClose} wide>
      {choices.length === 0 && <p>{t('productToasts.pickForBarcodes')}</p>}
      <label className="mb-2 flex items-center gap-2 text-sm"><input type="checkbox" checked={showNames} onChange={(e) => setShowNames(e.target.checked)} />{t('products.showNames')}</label>
      <div className="grid grid-cols-2 gap-3">
        {choices.map((c, i) => (
          <div key={c.product.id} className="rounded border p-2 text-sm">
            <div>Stock: {Number(c.product.qty) || 0} {c.product.unit || 'pcs'} · HSN: {c.product.hsn || '-'}</div>
            <BarcodeDrawing code={sheetLabels([c], showNames)[0].code} text={showNames ? c.name : ''} />
            {showNames && <input aria-label={`${t('products.name')} ${c.product.name}`} className={`${fieldInput} w-full`} value={c.name} onChange={(e) => setChoices((cs) => cs.map((x, j) => (j === i ? { ...x, name: e.target.value } : x)))} />}
            <Field label={`${t('products.copies')} — ${c.product.name}`}>
              <input className={fieldInput} type="number" min={1} value={c.copies} onChange={(e) => setChoices((cs) => cs.map((x, j) => (j === i ? { ...x, copies: Math.max(1, Number(e.target.value) || 1) } : x)))} />
            </Field>
          </div>
        ))}
      </div>
      <div className="mt-3 flex justify-end">
        <button type="button" disabled={total === 0} className="rounded bg-blue-600 px-3 py-2 text-white" onClick={() => props.onPrint(sheetLabels(choices, showNames), showNames, choices.map((c) => ({ ...c.product, id: String(c.product.id), name: showNames ? c.name : '', copies: Math.max(1, Math.floor(Number(c.copies) || 1)) })))}>{t('products.printSheet', { n: total })}</button>
      </div>
    </Dialog>
  );
}
