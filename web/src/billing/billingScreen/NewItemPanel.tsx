// The panel under a hand-typed line: its stock mode (daily or standard), its supplier, the
// category and opening stock a standard item is added to stock with, and its note.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import type { BillKind } from '../cartRules';
import { TextScannerModal } from '../../scanning/TextScannerModal';
import { findSimilarProduct, similarItemWarning } from '../similarItem';
import { categoryChoices, subCategoryChoices } from '../lineCategories';
import type { LineHandlers } from './lineHandlers';
import '../texts';
import '../billDocTexts';

const ADD_NEW = '__add_new__';

export function NewItemPanel({ line, kind, h, products, suppliers }: { line: InvoiceItem; kind: BillKind; h: LineHandlers; products: ProductRecord[]; suppliers: string[] }) {
  const { t } = useTranslation();
  const mode = line.addToStockMode || '';
  const missing = !String(line.vendor ?? '').trim();
  const similar = useMemo(() => findSimilarProduct(line.description, products), [line.description, products]);
  return (
    <div className="mt-1 space-y-1 rounded border border-amber-300 bg-amber-50 p-2 text-xs" aria-label={t('billing.newItem')}>
      <p className="font-semibold">{kind === 'service' ? `${t('billing.newItem')} (Service)` : t('billing.newItem')}</p>
      <div className="flex gap-1">
        {(['daily', 'standard'] as const).map((m) => (
          <button key={m} type="button" aria-pressed={mode === m} className={`rounded border px-2 ${mode === m ? 'bg-amber-600 text-white' : 'bg-white'}`} onClick={() => h.onField(line.id, 'addToStockMode', m)}>
            {t(`billing.${m}`)}
          </button>
        ))}
      </div>
      <SupplierField line={line} h={h} suppliers={suppliers} mode={mode} missing={missing} />
      {similar && <p role="alert" className="text-amber-800">{similarItemWarning(String(similar.name))}</p>}
      {mode === 'standard' && (
        <div className="grid grid-cols-3 gap-1">
          <ChoiceOrNew
            label={t('billdoc.category')}
            newLabel={t('billing.newCategory')}
            value={String(line.category ?? '') || 'General'}
            choices={categoryChoices(products, line.category)}
            onChange={(v) => h.onField(line.id, 'category', v)}
          />
          <ChoiceOrNew
            label={t('billdoc.subCategory')}
            newLabel={t('billing.newSubCategory')}
            value={String(line.subCategory ?? '')}
            choices={subCategoryChoices(products, line.category, line.subCategory)}
            empty
            onChange={(v) => h.onField(line.id, 'subCategory', v)}
          />
          <label>
            {t('billdoc.wholesalePrice')}
            <input className="w-full rounded border px-1 py-0.5" aria-label={t('billdoc.wholesalePrice')} type="number" min={0} value={String(line.wholesalePrice ?? '')} onChange={(e) => h.onField(line.id, 'wholesalePrice', e.target.value === '' ? undefined : Math.max(0, Number(e.target.value) || 0))} />
          </label>
        </div>
      )}
      {mode === 'standard' && (
        <div className="flex items-end gap-1">
          <label>
            {t('billing.opStock')}
            <input className="w-16 rounded border px-1 py-0.5" aria-label={t('billing.opStock')} type="number" min={0} value={String(line.newStock ?? 0)} onChange={(e) => h.onField(line.id, 'newStock', Number(e.target.value) || 0)} />
          </label>
          <button type="button" className="rounded bg-amber-600 px-2 py-0.5 text-white" onClick={() => h.onAddToStock(line.id)}>{t('billing.addToStock')}</button>
        </div>
      )}
      <LineNote line={line} h={h} />
    </div>
  );
}

// A list of what the shop already uses, with "+ Add..." switching to a field for a new name;
// leaving that field empty goes back to the list.
function ChoiceOrNew({ label, newLabel, value, choices, empty, onChange }: { label: string; newLabel: string; value: string; choices: string[]; empty?: boolean; onChange(v: string): void }) {
  const { t } = useTranslation();
  const [adding, setAdding] = useState(false);
  return (
    <label>
      {label}
      {adding ? (
        <input className="w-full rounded border px-1 py-0.5" aria-label={newLabel} placeholder={newLabel} autoFocus value={value} onChange={(e) => onChange(e.target.value)} onBlur={(e) => !e.target.value.trim() && setAdding(false)} />
      ) : (
        <select className="w-full rounded border px-1 py-0.5" aria-label={label} value={value} onChange={(e) => {
          if (e.target.value !== ADD_NEW) return onChange(e.target.value);
          onChange('');
          setAdding(true);
        }}>
          {empty && <option value="">—</option>}
          {choices.map((c) => <option key={c} value={c}>{c}</option>)}
          <option value={ADD_NEW}>{t('billing.addNew')}</option>
        </select>
      )}
    </label>
  );
}
// The supplier of a hand-typed line: picked from the suppliers of its kind of stock, or typed
// as a new name.
function SupplierField({ line, h, suppliers, mode, missing }: { line: InvoiceItem; h: LineHandlers; suppliers: string[]; mode: string; missing: boolean }) {
  const { t } = useTranslation();
  const [typing, setTyping] = useState(false);
  const vendor = String(line.vendor ?? '');
  const fromList = suppliers.length > 0 && !typing && (!vendor.trim() || suppliers.includes(vendor));
  return (
    <div className="block">
      <span>{t('billing.supplierRequired')} {missing && <span className="text-red-600">{t('billing.required')}</span>}</span>
      {fromList ? (
        <select
          className="w-full rounded border px-1 py-0.5"
          aria-label={t('billing.supplierRequired')}
          disabled={!mode}
          title={mode ? undefined : t('billing.chooseModeFirst')}
          value={vendor}
          onChange={(e) => {
            if (e.target.value !== NEW_SUPPLIER) return h.onField(line.id, 'vendor', e.target.value);
            setTyping(true);
            h.onField(line.id, 'vendor', '');
          }}
        >
          <option value="">{mode ? t('billing.supplierSelect') : t('billing.chooseModeFirst')}</option>
          {suppliers.map((n) => <option key={n} value={n}>{n}</option>)}
          <option value={NEW_SUPPLIER}>{t('billing.supplierAddNew')}</option>
        </select>
      ) : (
        <span className="flex items-center gap-1">
          <input
            className="w-full rounded border px-1 py-0.5"
            aria-label={t('billing.supplier')}
            placeholder={mode ? t('billing.supplier') : t('billing.chooseModeFirst')}
            disabled={!mode}
            value={vendor}
            onChange={(e) => h.onField(line.id, 'vendor', e.target.value)}
          />
          {suppliers.length > 0 && (
            <button type="button" className="whitespace-nowrap text-indigo-700" onClick={() => (setTyping(false), h.onField(line.id, 'vendor', ''))}>{t('billing.supplierBack')}</button>
          )}
        </span>
      )}
    </div>
  );
}
const NEW_SUPPLIER = '\u0000new';

// The hand-typed line's issue or note; its text can be read off a photo rather than typed.
function LineNote({ line, h }: { line: InvoiceItem; h: LineHandlers }) {
  const { t } = useTranslation();
  const [scanning, setScanning] = useState(false);
  const note = String(line.note ?? '');
  return (
    <div className="flex items-center gap-1">
      <input className="w-full rounded border px-1 py-0.5" aria-label={t('billdoc.note')} placeholder={t('billdoc.note')} value={note} onChange={(e) => h.onField(line.id, 'note', e.target.value)} />
      <button type="button" className="whitespace-nowrap text-indigo-700" onClick={() => setScanning(true)}>{t('scan.scanText')}</button>
      <TextScannerModal
        isOpen={scanning}
        onClose={() => setScanning(false)}
        onScanComplete={(text) => h.onField(line.id, 'note', note.trim() ? `${note.trim()} ${text}` : text)}
      />
    </div>
  );
}
