// The product form: a new product or an edit, with its pending bill lines, similar names, categories,
// HSN search, barcode, tracking fields, price-list prices and picture.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../texts';
import { CategoryField } from '../categories/CategoryField';
import { Dialog, Field, fieldInput } from '../DialogFrame';
import '../editorTexts';
import { suggestHsnCode } from '../hsnSuggestions';
import { HsnSearchDialog } from '../HsnSearchDialog';
import { PendingPurchaseLines } from '../PendingPurchaseLines';
import { formFromPurchaseLine, type PurchaseStockRow } from '../pendingPurchaseLines';
import { ProductExtraFields } from '../ProductExtraFields';
import { emptyExtra, emptyForm, type ProductExtraOptions, type ProductFormState } from '../productForm';
import { applyFormInput } from '../productFormChecks';
import type { ProductRecord } from '../productRecord';
import { TierPricingDialog } from '../TierPricingDialog';
import { SimilarProducts } from './SimilarProducts';
import { DateField } from '../../core/ui/DateField';

export function ProductFormDialog(props: {
  editing: boolean; form: ProductFormState; setForm: (f: ProductFormState) => void; onSave: () => void; onClose: () => void; saving: boolean;
  onPickImage: (file: File) => void; similar: { product: ProductRecord; score: number }[]; imageSrc: string | null;
  onEditSimilar?: (p: ProductRecord) => void; suppliers?: readonly string[]; onGenerateBarcode?: () => string;
  notify?: (message: string, kind: 'success' | 'info' | 'warning' | 'error') => void;
  categories?: { known: string[]; subOf: (category: string) => string[]; onManage: () => void };
  extraOptions?: ProductExtraOptions;
  priceLists?: readonly { id: string; name: string }[]; pendingLines?: readonly PurchaseStockRow[]; onVariantLine?: (line: PurchaseStockRow) => void; onLoadedLine?: (line: PurchaseStockRow) => void;
}) {
  const [tiersOpen, setTiersOpen] = useState(false);
  const [hsnOpen, setHsnOpen] = useState(false);
  const { t } = useTranslation();
  const { form, setForm } = props;
  const set = (k: keyof ProductFormState) => (e: { target: { value: string } }) => setForm(applyFormInput(form, k, e.target.value));
  // the built-in HSN table's best match for the name, category and sub-category
  const autoDetect = () => {
    if (!form.name.trim()) return props.notify?.('Please enter a Product Name first', 'warning');
    const entry = suggestHsnCode(form.name, form.category, form.subCategory);
    if (!entry) {
      props.notify?.('No exact match found. Please search.', 'info');
      return setHsnOpen(true);
    }
    setForm({ ...form, hsn: entry.code, gstRate: String(entry.rate) });
    props.notify?.(`Auto-Matched: ${entry.code} - ${entry.description.slice(0, 30)}...`, 'success');
  };
  const text = (k: keyof ProductFormState, label: string, type = 'text') => (
    <Field label={label}>{type === 'date'
      ? <DateField className={fieldInput} label={label} value={String(form[k] ?? '')} onChange={(d) => set(k)({ target: { value: d } })} />
      : <input className={fieldInput} type={type} value={String(form[k] ?? '')} onChange={set(k)} />}</Field>
  );
  return (
    <Dialog title={props.editing ? t('products.updateProduct') : t('products.addProduct')} onClose={props.onClose}>
      <form className="grid grid-cols-2 gap-3" onSubmit={(e) => (e.preventDefault(), props.onSave())}>
        {!props.editing && !form.importedInvoice && (props.pendingLines?.length ?? 0) > 0 && (
          <PendingPurchaseLines lines={props.pendingLines!} onVariant={(l) => props.onVariantLine?.(l)} onPick={(l) => {
            setForm({ ...form, ...formFromPurchaseLine(l, form), importedInvoice: { invoiceId: l.invoiceId, invoiceNo: l.invoiceNo, itemName: l.itemName, itemIndex: l.itemIndex, qty: l.qty, buyRate: l.buyRate } });
            props.onLoadedLine?.(l);
          }} />
        )}
        {form.importedInvoice && (
          <div className="col-span-2 flex items-center justify-between rounded bg-green-50 p-2 text-sm">
            <span>{t('productEditors.linked', { no: `${form.importedInvoice.invoiceNo} · ${form.importedInvoice.itemName}` })}</span>
            <button type="button" className="underline" onClick={() => setForm(emptyForm(form.category === 'Service' ? 'spare' : 'product'))}>{t('productEditors.clearLink')}</button>
          </div>
        )}
        <div className="col-span-2">{text('name', t('products.name'))}</div>
        <SimilarProducts similar={props.similar} onEdit={props.onEditSimilar} />
        {props.categories ? (
          <>
            <CategoryField kind="category" label={t('products.category')} value={form.category} known={props.categories.known} onChange={(v) => setForm({ ...form, category: v })} />
            <CategoryField kind="subcategory" label={t('products.subCategory')} value={form.subCategory} known={props.categories.subOf(form.category)} onChange={(v) => setForm({ ...form, subCategory: v })} />
            <button type="button" className="col-span-2 justify-self-start text-sm underline" onClick={props.categories.onManage}>{t('productCategories.manage')}</button>
          </>
        ) : (
          <>
            {text('category', t('products.category'))}
            {text('subCategory', t('products.subCategory'))}
          </>
        )}
        <div className="col-span-2">
          <Field label={t('products.supplier')}><input className={fieldInput} list="product-form-suppliers" value={form.vendor} onChange={set('vendor')} /></Field>
          <datalist id="product-form-suppliers">{(props.suppliers ?? []).map((v) => <option key={v} value={v} />)}</datalist>
          <p className="text-xs text-gray-500">{t('products.supplierHint')}</p>
        </div>
        {text('buyPrice', t('products.buy'), 'number')}
        {text('sellPrice', t('products.sell'), 'number')}
        {text('partyPrice', t('productEditors.party'), 'number')}
        {text('wholesalePrice', t('products.wholesale'), 'number')}
        {text('qty', t('products.qty'), 'number')}
        {text('unit', t('products.unit'))}
        {text('minStock', t('products.minStock'), 'number')}
        {text('exchangeValidity', t('products.returnDays'), 'number')}
        {text('gstRate', t('products.gst'), 'number')}
        <div className="col-span-2 flex flex-wrap items-end gap-2">
          <div className="min-w-0 flex-1">{text('hsn', t('products.hsn'))}</div>
          <button type="button" className="rounded border px-2 py-1 text-sm" onClick={autoDetect}>{t('products.autoDetect')}</button>
          <button type="button" className="rounded border px-2 py-1 text-sm" onClick={() => setHsnOpen(true)}>{t('products.searchHsn')}</button>
        </div>
        <HsnSearchDialog open={hsnOpen} onClose={() => setHsnOpen(false)} onPick={(e) => (setForm({ ...form, hsn: e.code, gstRate: String(e.rate) }), setHsnOpen(false))} />
        <div className="flex items-end gap-1">
          <div className="min-w-0 flex-1"><Field label={t('products.barcode')}><input className={fieldInput} data-scan-target="1" value={form.barcode} onChange={set('barcode')} onKeyDown={(e) => e.key === 'Enter' && e.preventDefault()} /></Field></div>
          {props.onGenerateBarcode && <button type="button" className="rounded border px-2 py-1 text-sm" title={t('products.generateBarcodeHint')}
            onClick={() => { const code = props.onGenerateBarcode!(); if (code) setForm({ ...form, barcode: code, barcodeSource: 'auto' }); }}>{t('products.generate')}</button>}
        </div>
        {text('stockDate', t('products.stockDate'), 'date')}
        {props.extraOptions && <ProductExtraFields value={form.extra ?? emptyExtra()} onChange={(extra) => setForm({ ...form, extra })} options={props.extraOptions} />}
        {props.priceLists && <div className="flex items-end"><button type="button" className="rounded border px-3 py-1 text-sm" onClick={() => setTiersOpen(true)}>{t('productEditors.tiers')}</button></div>}
        {tiersOpen && <TierPricingDialog lists={props.priceLists ?? []} sellPrice={form.sellPrice} value={form.tierPrices ?? {}} onClose={() => setTiersOpen(false)} onDone={(v) => (setForm({ ...form, tierPrices: v }), setTiersOpen(false))} />}
        <div className="col-span-2 flex items-center gap-3">
          {props.imageSrc && <img src={props.imageSrc} alt={form.name} className="h-16 w-16 rounded object-cover" />}
          <Field label={t('products.addImage')}>
            <input type="file" accept="image/*" aria-label={t('products.addImage')} onChange={(e) => e.target.files?.[0] && props.onPickImage(e.target.files[0])} />
          </Field>
          {form.image && <button type="button" className="text-sm text-red-600" onClick={() => setForm({ ...form, image: null })}>{t('products.removeImage')}</button>}
        </div>
        <div className="col-span-2 flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={props.onClose}>{t('products.cancel')}</button>
          <button type="submit" disabled={props.saving} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50">
            {props.saving ? t('products.saving') : props.editing ? t('products.updateProduct') : t('products.addProduct')}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
