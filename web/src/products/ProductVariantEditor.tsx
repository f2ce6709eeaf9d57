// The variant editor: a new variant of a parent (its own shade, size, colour, prices, stock and
// barcode, the rest inherited), or a plain product's own shade, size and colour. Also the dialog that
// adds stock to several variants at once.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Dialog, Field } from './DialogFrame';
import { guessVariationFromItemName, getProductVariation, type ProductRecord } from './productRecord';
import type { PurchaseStockRow } from './pendingPurchaseLines';
import { initialVariantForm, type VariantForm, type VariantMode } from './variantEditor';
import './editorTexts';
import { DateField } from '../core/ui/DateField';

const input = 'rounded border border-gray-300 px-2 py-1';
const readOnly = 'rounded bg-gray-100 px-2 py-1 text-gray-700';

export function ProductVariantEditor(props: {
  parent: ProductRecord; variants: readonly ProductRecord[]; mode: VariantMode; gst: boolean; saving: boolean;
  pendingLines?: readonly PurchaseStockRow[]; onSave: (form: VariantForm) => void; onClose: () => void;
}) {
  const { t } = useTranslation();
  const { parent, mode } = props;
  const [form, setForm] = useState<VariantForm>(() => initialVariantForm(parent, mode));
  const [billOpen, setBillOpen] = useState(false);
  const [allSuppliers, setAllSuppliers] = useState(false);
  const vendor = String(parent.vendor ?? '');
  const lines = useMemo(() => (props.pendingLines ?? []).filter((l) => allSuppliers || !vendor || l.supplierName.toLowerCase() === vendor.toLowerCase()), [props.pendingLines, allSuppliers, vendor]);
  const set = (k: keyof VariantForm) => (e: { target: { value: string } }) => setForm((f) => ({ ...f, [k]: e.target.value }));
  const text = (k: keyof VariantForm, label: string, type = 'text') => (
    <Field label={label}>{type === 'date'
      ? <DateField className={input} label={label} value={String(form[k] ?? '')} onChange={(d) => setForm((f) => ({ ...f, [k]: d }))} />
      : <input className={input} type={type} value={String(form[k] ?? '')} onChange={set(k)} />}</Field>
  );
  const shown = (label: string, value: unknown) => <Field label={label}><span className={readOnly}>{String(value ?? '') || '-'}</span></Field>;
  const pick = (l: PurchaseStockRow) => {
    const guess = guessVariationFromItemName(l.itemName);
    setForm((f) => ({
      ...f, name: l.itemName, qty: String(l.qty), buy: String(l.buyRate), sell: f.sell || String(Math.round(l.buyRate * 1.25)), wholesale: f.wholesale || String(l.buyRate),
      gstRate: l.gstRate >= 0 && l.gstRate <= 40 ? String(l.gstRate) : f.gstRate, stockDate: l.invoiceDate || f.stockDate,
      colour: f.colour || l.colour || guess.colour, size: f.size || l.size || guess.size,
      billLine: { invoiceId: l.invoiceId, itemName: l.itemName, lineIndex: l.itemIndex, qty: l.qty, buyRate: l.buyRate },
    }));
    setBillOpen(false);
  };
  const title = mode === 'details' ? t('productEditors.detailsTitle', { name: parent.name }) : t('productEditors.variantTitle', { name: parent.name });
  return (
    <Dialog title={title} onClose={props.onClose} wide>
      <form className="grid grid-cols-2 gap-3 md:grid-cols-4" onSubmit={(e) => (e.preventDefault(), props.onSave(form))}>
        {mode === 'details' && <p className="col-span-full rounded bg-blue-50 p-2 text-sm">{t('productEditors.detailsNote')}</p>}
        {mode === 'new' && (
          <div className="col-span-full flex flex-col gap-1">
            <button type="button" className="self-start rounded border px-3 py-1 text-sm" onClick={() => setBillOpen((o) => !o)}>{t('productEditors.importFromBill')}</button>
            {billOpen && (
              <div className="rounded border p-2 text-sm" role="list" aria-label={t('productEditors.importFromBill')}>
                {lines.length === 0 ? <p>{t('productEditors.noPending')}</p> : lines.map((l) => (
                  <button key={`${l.invoiceId}-${l.itemIndex}`} role="listitem" type="button" className="block w-full px-1 py-0.5 text-left hover:bg-gray-100" onClick={() => pick(l)}>
                    {l.itemName} · {l.qty} {l.unit} · ₹{l.buyRate} · {l.supplierName} · {l.invoiceNo}
                  </button>
                ))}
                {!allSuppliers && vendor && <button type="button" className="mt-1 underline" onClick={() => setAllSuppliers(true)}>{t('productEditors.showAllSuppliers')}</button>}
              </div>
            )}
            {form.billLine && <p className="text-xs text-green-700">{t('productEditors.willFulfil')}</p>}
          </div>
        )}
        {mode === 'new' && <div className="col-span-2">{text('name', t('productEditors.variantName'))}</div>}
        {text('shadeCode', t('productEditors.shadeCode'))}
        {text('size', t('productEditors.size'))}
        {text('colour', t('productEditors.colour'))}
        {mode === 'new' && (
          <>
            {text('buy', t('products.buy'), 'number')}
            {text('sell', t('products.sell'), 'number')}
            {text('wholesale', t('products.wholesale'), 'number')}
            {text('party', t('productEditors.party'), 'number')}
            {text('qty', t('productEditors.openingStock'), 'number')}
            {text('stockDate', t('products.stockDate'), 'date')}
            {text('minStock', t('products.minStock'), 'number')}
            {props.gst && text('gstRate', t('products.gst'), 'number')}
            {text('barcode', t('products.barcode'))}
            <div className="col-span-full mt-1 border-t pt-2 text-xs font-semibold text-gray-600">{t('productEditors.inherited')}</div>
            {shown(t('products.category'), parent.category || 'General')}
            {shown(t('products.subCategory'), parent.subCategory)}
            {shown(`${t('products.supplier')} ${t('productEditors.sameSupplier')}`, vendor)}
            {shown(t('products.hsn'), parent.hsn)}
            {shown(t('products.unit'), parent.unit || 'pcs')}
            {parent.bulkUnit ? shown(t('productEditors.bulk'), `1 ${parent.bulkUnit} = ${parent.conversionRate ?? ''} ${parent.unit || 'pcs'}`) : <p className="col-span-2 text-xs text-gray-500">{t('productEditors.bulkOnParent')}</p>}
          </>
        )}
        <div className="col-span-full flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={props.onClose}>{t('products.cancel')}</button>
          <button type="submit" disabled={props.saving} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50">
            {props.saving ? t('products.saving') : mode === 'details' ? t('productEditors.saveDetails') : t('productEditors.saveVariant')}
          </button>
        </div>
      </form>
    </Dialog>
  );
}

/** Adds quantities to the variants of one parent; only variants with something added are saved. */
export function VariantStockUpdateModal(props: { parent: ProductRecord; variants: readonly ProductRecord[]; saving: boolean; onSave: (rows: { id: string; name: string; qty: number }[]) => void; onClose: () => void; onEdit?: (v: ProductRecord) => void }) {
  const { t } = useTranslation();
  const [adds, setAdds] = useState<Record<string, string>>({});
  const added = (id: string) => Math.max(0, Math.round(Number(adds[id]) || 0));
  const total = props.variants.reduce((s, v) => s + added(String(v.id)), 0);
  const label = (v: ProductRecord) => {
    const x = getProductVariation(v);
    return [v.name, x.shadeCode, x.size, x.colour].filter(Boolean).join(' · ');
  };
  return (
    <Dialog title={t('productEditors.updateStockTitle', { name: props.parent.name })} onClose={props.onClose}>
      <p className="mb-2 text-sm text-gray-600">{t('productEditors.variantCount', { n: props.variants.length })}</p>
      <table className="w-full text-sm">
        <thead><tr><th className="text-left">{t('productEditors.variant')}</th><th>{t('productEditors.currentStock')}</th><th>{t('productEditors.addQty')}</th><th>{t('productEditors.newTotal')}</th></tr></thead>
        <tbody>
          {props.variants.map((v) => (
            <tr key={v.id}>
              <td>{label(v)}</td>
              <td className="text-center">{Number(v.qty) || 0}</td>
              <td><input aria-label={`${t('productEditors.addQty')} ${v.name}`} className={`${input} w-20`} type="number" min={0} value={adds[String(v.id)] ?? ''} onChange={(e) => setAdds((a) => ({ ...a, [String(v.id)]: e.target.value }))} /></td>
              <td className="text-center">{(Number(v.qty) || 0) + added(String(v.id))}</td>
              {props.onEdit && <td><button type="button" className="underline" aria-label={`${t('products.edit')} ${v.name}`} onClick={() => props.onEdit!(v)}>{t('products.edit')}</button></td>}
            </tr>
          ))}
        </tbody>
      </table>
      <p className="mt-2 text-sm font-semibold">{t('productEditors.totalToAdd', { n: total })}</p>
      <div className="mt-3 flex justify-end gap-2">
        <button type="button" className="rounded border px-3 py-1" onClick={props.onClose}>{t('products.cancel')}</button>
        <button type="button" disabled={total === 0 || props.saving} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50"
          onClick={() => props.onSave(props.variants.filter((v) => added(String(v.id)) > 0).map((v) => ({ id: String(v.id), name: v.name, qty: (Number(v.qty) || 0) + added(String(v.id)) })))}>
          {props.saving ? t('products.saving') : t('productEditors.updateStock')}
        </button>
      </div>
    </Dialog>
  );
}
