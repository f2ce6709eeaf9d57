// A phone card opened in place: the product's fields under the card, saved by the product form's save.
import { useTranslation } from 'react-i18next';
import { CategoryField } from './categories/CategoryField';
import { Field } from './DialogFrame';
import { ProductExtraFields } from './ProductExtraFields';
import { emptyExtra, type ProductExtraOptions, type ProductFormState } from './productForm';
import { applyFormInput } from './productFormChecks';
import './texts';
import './editorTexts';
import { DateField } from '../core/ui/DateField';

const input = 'w-full rounded border border-gray-300 px-2 py-1';

export function ProductInlineEditor(props: {
  form: ProductFormState; setForm: (f: ProductFormState) => void; saving: boolean; onSave: () => void; onCancel: () => void;
  gst: boolean; extraOptions: ProductExtraOptions; categories: { known: string[]; subOf: (category: string) => string[] }; suppliers: readonly string[];
}) {
  const { t } = useTranslation();
  const { form, setForm } = props;
  const text = (k: keyof ProductFormState & ('name' | 'hsn' | 'barcode' | 'buyPrice' | 'sellPrice' | 'partyPrice' | 'wholesalePrice' | 'qty' | 'unit' | 'minStock' | 'exchangeValidity' | 'vendor' | 'stockDate' | 'gstRate'), label: string, type = 'text', extra: Record<string, string> = {}) => (
    <Field label={label}>
      {type === 'date' ? <DateField className={input} label={label} value={String(form[k] ?? '')} onChange={(d) => setForm(applyFormInput(form, k, d))} /> : <input className={input} type={type} inputMode={type === 'number' ? 'decimal' : undefined} value={String(form[k] ?? '')} {...extra}
        onChange={(e) => setForm(applyFormInput(form, k, e.target.value))} />}
    </Field>
  );
  return (
    // taps inside the editor stay here: the card under it would close or expand
    <form aria-label={t('products.inlineEditor', { name: form.name })} className="mt-2 grid grid-cols-2 gap-2 rounded-lg border border-blue-200 bg-blue-50/40 p-2"
      onClick={(e) => e.stopPropagation()} onSubmit={(e) => (e.preventDefault(), props.onSave())}>
      <div className="col-span-2">{text('name', t('products.name'))}</div>
      <Field label={t('products.itemType')}>
        <select className={input} value={form.type} onChange={(e) => setForm({ ...form, type: e.target.value === 'spare' ? 'spare' : 'product' })}>
          <option value="product">{t('products.typeProduct')}</option>
          <option value="spare">{t('products.typeSpare')}</option>
        </select>
      </Field>
      {text('hsn', t('products.hsn'))}
      {/* a scanner's closing Enter ends the code, it does not save the product */}
      <div className="col-span-2" onKeyDown={(e) => e.key === 'Enter' && e.preventDefault()}>{text('barcode', t('products.barcode'), 'text', { 'data-scan-target': '1' })}</div>
      <CategoryField kind="category" label={t('products.category')} value={form.category} known={props.categories.known} onChange={(v) => setForm({ ...form, category: v })} />
      <CategoryField kind="subcategory" label={t('products.subCategory')} value={form.subCategory} known={props.categories.subOf(form.category)} onChange={(v) => setForm({ ...form, subCategory: v })} />
      {text('buyPrice', t('products.buy'), 'number')}
      {text('sellPrice', t('products.sell'), 'number')}
      {text('partyPrice', t('productEditors.party'), 'number')}
      {text('wholesalePrice', t('products.wholesale'), 'number')}
      {text('qty', t('products.qty'), 'number')}
      {text('unit', t('products.unit'))}
      {text('minStock', t('products.minStock'), 'number')}
      {text('exchangeValidity', t('products.returnDays'), 'number')}
      <div className="col-span-2">
        {text('vendor', t('products.supplierStar'), 'text', { list: 'inline-editor-suppliers' })}
        <datalist id="inline-editor-suppliers">{props.suppliers.map((s) => <option key={s} value={s} />)}</datalist>
      </div>
      {text('stockDate', t('products.stockDate'), 'date')}
      {props.gst && text('gstRate', t('products.gst'), 'number')}
      <ProductExtraFields value={form.extra ?? emptyExtra()} onChange={(extra) => setForm({ ...form, extra })} options={props.extraOptions} />
      <div className="col-span-2 flex justify-end gap-2">
        <button type="button" className="rounded border bg-white px-3 py-1" onClick={props.onCancel}>{t('products.cancel')}</button>
        <button type="submit" disabled={props.saving} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50">
          {props.saving ? t('products.saving') : t('products.updateProduct')}
        </button>
      </div>
    </form>
  );
}
