// "Import from Purchase Bill" above the product form: the bill lines not yet in stock, by supplier.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { pendingSuppliers, type PurchaseStockRow } from './pendingPurchaseLines';
import './editorTexts';

export function PendingPurchaseLines(props: { lines: readonly PurchaseStockRow[]; onPick: (line: PurchaseStockRow) => void; onVariant: (line: PurchaseStockRow) => void }) {
  const { t } = useTranslation();
  const [supplier, setSupplier] = useState('');
  const suppliers = useMemo(() => pendingSuppliers(props.lines), [props.lines]);
  const shown = props.lines.filter((l) => !supplier || l.supplierName.toLowerCase() === supplier.toLowerCase());
  return (
    <section aria-label={t('productEditors.pendingTitle')} className="col-span-2 rounded border border-blue-200 bg-blue-50 p-2 text-sm">
      <div className="mb-1 flex items-center justify-between gap-2">
        <b>{t('productEditors.pendingTitle')}</b>
        {suppliers.length > 1 && (
          <select aria-label={t('products.supplier')} className="rounded border px-1" value={supplier} onChange={(e) => setSupplier(e.target.value)}>
            <option value="">{t('productEditors.allSuppliers', { n: props.lines.length })}</option>
            {suppliers.map((s) => <option key={s.name} value={s.name}>{s.name} ({s.count})</option>)}
          </select>
        )}
      </div>
      {shown.length === 0 ? <p>{t('productEditors.noPending')}</p> : (
        <ul className="max-h-40 overflow-auto">
          {shown.map((l) => (
            <li key={`${l.invoiceId}-${l.itemIndex}`}>
              <button type="button" className="w-full px-1 py-0.5 text-left hover:bg-white" onClick={() => (l.isVariant ? props.onVariant(l) : props.onPick(l))}>
                <span className="font-medium">{l.itemName}</span> · {l.qty} {l.unit} · ₹{l.buyRate} · {l.supplierName} · {l.invoiceNo}
                {l.isVariant && <span className="ml-1 text-xs text-purple-700">{t('productEditors.variantLine', { size: l.size || '-', colour: l.colour || '-', qty: l.qty })}</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
