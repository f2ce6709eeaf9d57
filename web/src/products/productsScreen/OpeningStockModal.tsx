// A company's opening stock: rows of products, quantities and buy rates under one date, with the
// totals the paid invoice will carry.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { Dialog, Field, fieldInput } from '../DialogFrame';
import { newOpeningStockRow, openingStockLines, type OpeningStockRow } from '../openingStock';
import type { ProductRecord } from '../productRecord';
import { DateField } from '../../core/ui/DateField';
import '../texts';

export function OpeningStockModal(props: { company: { name?: string; isGSTEnabled?: boolean }; products: ProductRecord[]; busy: boolean; onSave: (rows: OpeningStockRow[], date: string) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [rows, setRows] = useState<OpeningStockRow[]>(() => [newOpeningStockRow(), newOpeningStockRow()]);
  const [date, setDate] = useState(getTodayIST());
  const [search, setSearch] = useState('');
  const gst = props.company.isGSTEnabled === true;
  const totals = useMemo(() => openingStockLines(rows, gst), [rows, gst]);
  const chosen = new Set(rows.map((r) => r.productId).filter(Boolean));
  const found = search.trim() ? props.products.filter((p) => !chosen.has(String(p.id)) && p.name.toLowerCase().includes(search.trim().toLowerCase())).slice(0, 30) : [];
  const update = (id: string, patch: Partial<OpeningStockRow>) => setRows((rs) => rs.map((r) => (r.id === id ? { ...r, ...patch } : r)));
  return (
    <Dialog title={t('products.openingTitle', { company: props.company.name || 'Company' })} onClose={props.onClose} wide>
      <p className="mb-2 text-sm text-gray-600">{gst ? t('products.gstCompany') : t('products.nonGstCompany')}{t('products.openingNote')}</p>
      <div className="mb-2 flex gap-3">
        <Field label={t('products.openingDate')}><DateField className={fieldInput} label={t('products.openingDate')} value={date} onChange={setDate} /></Field>
        <div className="flex-1">
          <Field label={t('products.openingSearch')}><input className={fieldInput} value={search} onChange={(e) => setSearch(e.target.value)} /></Field>
          {found.length > 0 && (
            <ul className="max-h-40 overflow-auto rounded border">
              {found.map((p) => (
                <li key={p.id}>
                  <button type="button" className="w-full px-2 py-1 text-left hover:bg-gray-100" onClick={() => {
                    const last = rows[rows.length - 1];
                    update(last.id, { productId: String(p.id), name: p.name, buyRate: String(p.buyPrice ?? ''), gstRate: Number(p.gstRate) >= 0 ? String(p.gstRate ?? 0) : '0' });
                    setSearch('');
                  }}>{p.name} · {formatCurrency(Number(p.buyPrice) || 0)} · {t('products.inStockN', { n: Number(p.qty) || 0 })}</button>
                </li>
              ))}
            </ul>
          )}
        </div>
      </div>
      <table className="w-full text-sm">
        <thead><tr><th className="text-left">{t('products.name')}</th><th>{t('products.qty')}</th><th>{t('products.buyRate')}</th><th>{t('products.gst')}</th><th /></tr></thead>
        <tbody>
          {rows.map((r, i) => (
            <tr key={r.id}>
              <td><input aria-label={`${t('products.name')} ${i + 1}`} className={`${fieldInput} w-full`} value={r.name} onChange={(e) => update(r.id, { name: e.target.value, productId: '' })} /></td>
              <td><input aria-label={`${t('products.qty')} ${i + 1}`} className={`${fieldInput} w-20`} type="number" value={r.qty} onChange={(e) => update(r.id, { qty: e.target.value })} /></td>
              <td><input aria-label={`${t('products.buyRate')} ${i + 1}`} className={`${fieldInput} w-24`} type="number" value={r.buyRate} onChange={(e) => update(r.id, { buyRate: e.target.value })} /></td>
              <td>{gst ? <input aria-label={`${t('products.gst')} ${i + 1}`} className={`${fieldInput} w-16`} type="number" value={r.gstRate} onChange={(e) => update(r.id, { gstRate: e.target.value })} /> : t('products.noGst')}</td>
              <td>{rows.length > 1 && <button type="button" aria-label={t('products.removeRow')} onClick={() => setRows((rs) => rs.filter((x) => x.id !== r.id))}>×</button>}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <button type="button" className="mt-2 text-sm text-blue-700" onClick={() => setRows((rs) => [...rs, newOpeningStockRow()])}>+ {t('products.addRow')}</button>
      <div className="mt-2 text-sm">{t('products.taxable')}: {formatCurrency(totals.taxable)} · {t('products.tax')}: {formatCurrency(totals.tax)} · <b>{t('products.total')}: {formatCurrency(totals.total)}</b></div>
      <p className="mt-1 text-xs text-gray-500">{t('products.openingPool')}</p>
      <div className="mt-3 flex justify-end gap-2">
        <button type="button" className="rounded border px-3 py-1" onClick={props.onClose}>{t('products.cancel')}</button>
        <button type="button" disabled={props.busy} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50" onClick={() => props.onSave(rows, date)}>{props.busy ? t('products.saving') : t('products.saveOpening')}</button>
      </div>
    </Dialog>
  );
}
