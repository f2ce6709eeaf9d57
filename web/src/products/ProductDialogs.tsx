// The products screen's dialogs: product form, opening stock, stock transfer, label print and the
// printable label sheet. Each holds its own fields; saving goes through the modules beside it.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import JsBarcode from 'jsbarcode';
import { formatCurrency, getTodayIST } from '../core/utils';
import { getLabelBarcodeMetrics, isPrintableCode, labelChoices, sheetLabels, type LabelChoice, type SheetLabel } from './labels';
import { newOpeningStockRow, openingStockLines, type OpeningStockRow } from './openingStock';
import type { ProductRecord } from './productRecord';
import { barcodeDisplayText, getBarcodeSource } from './barcodes';
import { CategoryField } from './categories/CategoryField';
import { PendingPurchaseLines } from './PendingPurchaseLines';
import './editorTexts';
import { formFromPurchaseLine, type PurchaseStockRow } from './pendingPurchaseLines';
import { TierPricingDialog } from './TierPricingDialog';
import { Dialog, Field } from './DialogFrame';

export { Dialog, Field };
import { suggestHsnCode } from './hsnSuggestions';
import { HsnSearchDialog } from './HsnSearchDialog';
import { applyFormInput, type TrackingType } from './productFormChecks';
import { SERIAL_FIELD_KEYS, SERIAL_FIELD_LABELS, type SerialFieldKey, type SerialFieldLabels } from '../stores/inventoryFeatures';

const input = 'rounded border border-gray-300 px-2 py-1';

export interface ProductFormState {
  name: string; category: string; subCategory: string; vendor: string; buyPrice: string; sellPrice: string; wholesalePrice: string;
  partyPrice: string; exchangeValidity: string; type: 'product' | 'spare'; barcodeSource?: 'auto' | 'manual';
  qty: string; unit: string; minStock: string; gstRate: string; hsn: string; barcode: string; stockDate: string; image: string | null;
  /** price-list id → typed price */
  tierPrices?: Record<string, string>;
  /** tracking, serial detail and bulk unit fields */
  extra?: ProductExtraState;
  /** the purchase bill line the form was filled from */
  importedInvoice?: { invoiceId: string; invoiceNo: string; itemName: string; itemIndex: number; qty: number; buyRate: number } | null;
}

export interface ProductExtraState {
  trackingType: TrackingType; batchNumber: string; expiryDate: string; serialList: string;
  imei1: string; imei2: string; model: string; colour: string; serialNo: string;
  hasConversion: boolean; conversionRate: string; bulkUnit: string; bulkRetailPrice: string; bulkWholesalePrice: string; bulkMinStock: string;
}

export const emptyExtra = (): ProductExtraState => ({
  trackingType: 'none', batchNumber: '', expiryDate: '', serialList: '', imei1: '', imei2: '', model: '', colour: '', serialNo: '',
  hasConversion: false, conversionRate: '', bulkUnit: '', bulkRetailPrice: '', bulkWholesalePrice: '', bulkMinStock: '',
});

export function extraFromProduct(p: ProductRecord): ProductExtraState {
  const s = (v: unknown) => (v === undefined || v === null || v === 0 ? '' : String(v));
  return {
    ...emptyExtra(), trackingType: p.isSerialized ? 'serial' : p.isBatchTracked ? 'batch' : 'none',
    imei1: s(p.imei1), imei2: s(p.imei2), model: s(p.model), colour: s(p.colour), serialNo: s(p.serialNo),
    hasConversion: p.hasConversion === true, conversionRate: s(p.conversionRate), bulkUnit: s(p.bulkUnit),
    bulkRetailPrice: s(p.bulkRetailPrice), bulkWholesalePrice: s(p.bulkWholesalePrice), bulkMinStock: s(p.bulkMinStock),
  };
}

/** The product's own fields from the extra state; batch, expiry and serials are kept in their own records. */
export function extraRecordFields(v: ProductExtraState): Partial<ProductRecord> {
  const n = (x: string) => Number(x) || 0;
  return {
    isBatchTracked: v.trackingType === 'batch', isSerialized: v.trackingType === 'serial',
    imei1: v.imei1.trim(), imei2: v.imei2.trim(), model: v.model.trim(), colour: v.colour.trim(), serialNo: v.serialNo.trim(),
    hasConversion: v.hasConversion, conversionRate: Number(v.conversionRate) || 1, bulkUnit: v.bulkUnit.trim() || undefined,
    bulkRetailPrice: n(v.bulkRetailPrice), bulkWholesalePrice: n(v.bulkWholesalePrice), bulkMinStock: n(v.bulkMinStock),
  };
}

/** What the form may offer: a tracking kind shows when the company has it on or the product already uses it. */
export interface ProductExtraOptions { batch: boolean; serial: boolean; bulk: boolean; labels: SerialFieldLabels }

/** Tracking, batch and expiry, serials, serial detail fields and bulk units of the product form. */
export function ProductExtraFields(props: { value: ProductExtraState; onChange: (v: ProductExtraState) => void; options: ProductExtraOptions }) {
  const { t } = useTranslation();
  const v = props.value;
  const o = props.options;
  const set = (k: keyof ProductExtraState) => (e: { target: { value: string } }) => props.onChange({ ...v, [k]: e.target.value });
  const box = (k: keyof ProductExtraState, label: string, type = 'text') => (
    <Field label={label}><input className={input} type={type} value={String(v[k] ?? '')} onChange={set(k)} /></Field>
  );
  const batch = o.batch || v.trackingType === 'batch';
  const serial = o.serial || v.trackingType === 'serial';
  const bulk = o.bulk || v.hasConversion;
  return (
    <>
      {(batch || serial) && (
        <div className="col-span-2">
          <Field label={t('productEditors.tracking')}>
            <select className={input} value={v.trackingType} onChange={set('trackingType')}>
              <option value="none">{t('productEditors.formNoTracking')}</option>
              {batch && <option value="batch">{t('productEditors.formBatch')}</option>}
              {serial && <option value="serial">{t('productEditors.formSerial')}</option>}
            </select>
          </Field>
        </div>
      )}
      {v.trackingType === 'batch' && (
        <>
          {box('batchNumber', t('productEditors.batchNumber'))}
          {box('expiryDate', t('productEditors.expiryDate'), 'date')}
        </>
      )}
      {v.trackingType === 'serial' && (
        <div className="col-span-2">
          <Field label={t('productEditors.serialPrompt')}>
            <textarea className={input} rows={3} value={v.serialList} onChange={set('serialList')} />
          </Field>
        </div>
      )}
      {(serial || SERIAL_FIELD_KEYS.some((k) => v[k])) && SERIAL_FIELD_KEYS.map((k) => <div key={k}>{box(k, o.labels[k])}</div>)}
      {bulk && (
        <>
          <label className="col-span-2 flex items-center gap-2 text-sm">
            <input type="checkbox" checked={v.hasConversion} onChange={(e) => props.onChange({ ...v, hasConversion: e.target.checked })} />
            {t('productEditors.enableBulk')}
          </label>
          {v.hasConversion && (
            <>
              {box('conversionRate', t('productEditors.perBulk'), 'number')}
              {box('bulkUnit', t('productEditors.bulkUnitName'))}
              {box('bulkRetailPrice', t('productEditors.bulkRetail'), 'number')}
              {box('bulkWholesalePrice', t('productEditors.bulkWholesale'), 'number')}
              {box('bulkMinStock', t('productEditors.bulkMinStock'), 'number')}
            </>
          )}
        </>
      )}
    </>
  );
}

export const emptyForm = (type: string): ProductFormState => ({
  name: '', category: type === 'spare' ? 'Service' : 'General', subCategory: '', vendor: '', buyPrice: '', sellPrice: '', wholesalePrice: '',
  partyPrice: '', exchangeValidity: '', type: type === 'spare' ? 'spare' : 'product',
  qty: '', unit: 'pcs', minStock: '5', gstRate: '', hsn: '', barcode: '', stockDate: getTodayIST(), image: null, extra: emptyExtra(),
});

export function formFromProduct(p: ProductRecord, vendor: string = String(p.vendor ?? '')): ProductFormState {
  const s = (v: unknown) => (v === undefined || v === null ? '' : String(v));
  return {
    name: p.name, category: p.category || 'General', subCategory: s(p.subCategory), vendor, buyPrice: s(p.buyPrice), sellPrice: s(p.sellPrice),
    wholesalePrice: s(p.wholesalePrice), partyPrice: s(p.partyPrice), exchangeValidity: s(p.exchangeValidity), type: p.type === 'spare' ? 'spare' : 'product', qty: s(p.qty ?? 0), unit: p.unit || 'pcs', minStock: s(p.minStock ?? 5), gstRate: s(p.gstRate), hsn: s(p.hsn),
    barcode: s(p.barcode), barcodeSource: getBarcodeSource(p), stockDate: getTodayIST(), image: (p.image || p.imageUrl || null) as string | null, extra: extraFromProduct(p),
  };
}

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
    <Field label={label}><input className={input} type={type} value={String(form[k] ?? '')} onChange={set(k)} /></Field>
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
        {props.similar.length > 0 && (
          <section className="col-span-2 rounded bg-amber-50 p-2 text-sm" aria-label={props.similar[0].score >= 80 ? t('products.highSimilarity') : t('products.similarFound')}>
            <b>{props.similar[0].score >= 80 ? t('products.highSimilarity') : t('products.similarFound')}</b>
            {props.similar[0].score >= 80 && <p role="alert" className="text-amber-900">{t('products.similarWarning')}</p>}
            <ul>
              {props.similar.map((s) => (
                <li key={s.product.id} className="mt-1 flex items-center justify-between gap-2 border-t border-amber-200 pt-1">
                  <span>
                    <b>{s.product.name}</b> <span className="rounded bg-amber-200 px-1 text-xs">{t('products.match', { n: s.score })}</span>
                    <span className="block text-xs text-gray-600">{s.product.category || 'General'}{s.product.subCategory ? ` › ${s.product.subCategory}` : ''} · {formatCurrency(Number(s.product.sellPrice) || 0)} · {t('products.qty')}: {Number(s.product.qty) || 0}</span>
                  </span>
                  {/* a damaged record is no product: the form would save it as one */}
                  {props.onEditSimilar && !s.product.damagedRecord && <button type="button" className="shrink-0 rounded border bg-white px-2 py-0.5" aria-label={`${t('products.edit')} ${s.product.name}`} onClick={() => props.onEditSimilar!(s.product)}>{t('products.edit')}</button>}
                </li>
              ))}
            </ul>
          </section>
        )}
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
          <Field label={t('products.supplier')}><input className={input} list="product-form-suppliers" value={form.vendor} onChange={set('vendor')} /></Field>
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
          <div className="min-w-0 flex-1"><Field label={t('products.barcode')}><input className={input} data-scan-target="1" value={form.barcode} onChange={set('barcode')} onKeyDown={(e) => e.key === 'Enter' && e.preventDefault()} /></Field></div>
          {props.onGenerateBarcode && <button type="button" className="rounded border px-2 py-1 text-sm" title="Make a unique 13-digit barcode for this product"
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
        <Field label={t('products.openingDate')}><input className={input} type="date" value={date} onChange={(e) => setDate(e.target.value)} /></Field>
        <div className="flex-1">
          <Field label={t('products.openingSearch')}><input className={input} value={search} onChange={(e) => setSearch(e.target.value)} /></Field>
          {found.length > 0 && (
            <ul className="max-h-40 overflow-auto rounded border">
              {found.map((p) => (
                <li key={p.id}>
                  <button type="button" className="w-full px-2 py-1 text-left hover:bg-gray-100" onClick={() => {
                    const last = rows[rows.length - 1];
                    update(last.id, { productId: String(p.id), name: p.name, buyRate: String(p.buyPrice ?? ''), gstRate: Number(p.gstRate) >= 0 ? String(p.gstRate ?? 0) : '0' });
                    setSearch('');
                  }}>{p.name} · {formatCurrency(Number(p.buyPrice) || 0)} · {Number(p.qty) || 0} in stock</button>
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
              <td><input aria-label={`${t('products.name')} ${i + 1}`} className={`${input} w-full`} value={r.name} onChange={(e) => update(r.id, { name: e.target.value, productId: '' })} /></td>
              <td><input aria-label={`${t('products.qty')} ${i + 1}`} className={`${input} w-20`} type="number" value={r.qty} onChange={(e) => update(r.id, { qty: e.target.value })} /></td>
              <td><input aria-label={`${t('products.buyRate')} ${i + 1}`} className={`${input} w-24`} type="number" value={r.buyRate} onChange={(e) => update(r.id, { buyRate: e.target.value })} /></td>
              <td>{gst ? <input aria-label={`${t('products.gst')} ${i + 1}`} className={`${input} w-16`} type="number" value={r.gstRate} onChange={(e) => update(r.id, { gstRate: e.target.value })} /> : t('products.noGst')}</td>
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

export interface Place { id: string; name: string; kind: 'store' | 'warehouse' }

export function StockTransferModal(props: { places: Place[]; currentStoreId: string; products: ProductRecord[]; busy: boolean; onConfirm: (a: { from: string; to: string; product: string; qty: number }) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [from, setFrom] = useState(props.currentStoreId);
  const [to, setTo] = useState('');
  const [product, setProduct] = useState('');
  const [qty, setQty] = useState('1');
  const same = !!from && from === to;
  const options = (source: boolean) => (['store', 'warehouse'] as const).map((kind) => (
    <optgroup key={kind} label={kind === 'store' ? t('products.stores') : t('products.warehouses')}>
      {props.places.filter((p) => p.kind === kind).map((p) => (
        <option key={p.id} value={p.id}>{p.name}{source && p.id === props.currentStoreId ? ` ${t('products.current')}` : ''}{!source && p.id === from ? ` ${t('products.disabled')}` : ''}</option>
      ))}
    </optgroup>
  ));
  return (
    <Dialog title={t('products.transferTitle')} onClose={props.onClose}>
      <div className="flex flex-col gap-3">
        <Field label={t('products.from')}><select className={input} value={from} onChange={(e) => setFrom(e.target.value)}><option value="" />{options(true)}</select></Field>
        <Field label={t('products.to')}><select className={input} value={to} onChange={(e) => setTo(e.target.value)}><option value="" />{options(false)}</select></Field>
        <Field label={t('products.product')}>
          <input className={input} list="transfer-products" placeholder={t('products.searchProduct')} value={product} onChange={(e) => setProduct(e.target.value)} />
          <datalist id="transfer-products">{props.products.map((p) => <option key={p.id} value={p.name}>Qty: {Number(p.qty) || 0}</option>)}</datalist>
        </Field>
        <Field label={t('products.moveQty')}><input className={input} type="number" min={1} value={qty} onChange={(e) => setQty(e.target.value)} /></Field>
        {same && <p role="alert" className="text-sm text-red-600">{t('products.samePlace')}</p>}
        <button type="button" disabled={same || props.busy} className="rounded bg-blue-600 px-3 py-2 text-white disabled:opacity-50"
          onClick={() => props.onConfirm({ from, to, product, qty: Number(qty) })}>{props.busy ? t('products.processing') : t('products.confirmTransfer')}</button>
      </div>
    </Dialog>
  );
}

/** A Code 128 drawing: label size by default, the barcode editor's larger preview with `preview`. */
export function BarcodeDrawing({ code, text, preview }: { code: string; text: string; preview?: boolean }) {
  const ref = useRef<SVGSVGElement>(null);
  useEffect(() => {
    if (!ref.current) return;
    ref.current.innerHTML = '';
    if (!isPrintableCode(code)) return;
    const m = preview ? { width: 2, margin: 20 } : getLabelBarcodeMetrics(40, 40, code);
    try {
      JsBarcode(ref.current, code, { format: 'CODE128', lineColor: '#000', height: preview ? 48 : 40, width: m.width, margin: m.margin, text: text || code, font: 'sans-serif', fontSize: preview ? 13 : 12, textMargin: 2, displayValue: true });
      if (!preview) ref.current.setAttribute('shape-rendering', 'crispEdges');
    } catch (error) {
      console.error('Barcode generation failed', error);
      ref.current.innerHTML = '';
    }
  }, [code, text, preview]);
  return <svg ref={ref} role="img" aria-label={`Barcode ${code}`} />;
}

export interface LabelJob { id: string; name: string; copies: number; barcode?: unknown; sku?: unknown; hsn?: unknown }

export function BulkBarcodePrintModal(props: { products: ProductRecord[]; onPrint: (labels: SheetLabel[], showNames: boolean, jobs: LabelJob[]) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [choices, setChoices] = useState<LabelChoice[]>(() => labelChoices(props.products));
  const [showNames, setShowNames] = useState(true);
  const total = choices.reduce((s, c) => s + Math.max(1, Math.floor(Number(c.copies) || 1)), 0);
  return (
    <Dialog title={t('products.labelsTitle', { n: choices.length })} onClose={props.onClose} wide>
      {choices.length === 0 && <p>Select products to generate barcodes.</p>}
      <label className="mb-2 flex items-center gap-2 text-sm"><input type="checkbox" checked={showNames} onChange={(e) => setShowNames(e.target.checked)} />{t('products.showNames')}</label>
      <div className="grid grid-cols-2 gap-3">
        {choices.map((c, i) => (
          <div key={c.product.id} className="rounded border p-2 text-sm">
            <div>Stock: {Number(c.product.qty) || 0} {c.product.unit || 'pcs'} · HSN: {c.product.hsn || '-'}</div>
            <BarcodeDrawing code={sheetLabels([c], showNames)[0].code} text={showNames ? c.name : ''} />
            {showNames && <input aria-label={`${t('products.name')} ${c.product.name}`} className={`${input} w-full`} value={c.name} onChange={(e) => setChoices((cs) => cs.map((x, j) => (j === i ? { ...x, name: e.target.value } : x)))} />}
            <Field label={`${t('products.copies')} — ${c.product.name}`}>
              <input className={input} type="number" min={1} value={c.copies} onChange={(e) => setChoices((cs) => cs.map((x, j) => (j === i ? { ...x, copies: Math.max(1, Number(e.target.value) || 1) } : x)))} />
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

/** The A4 sheet: 4 columns of dashed label boxes; on print only the sheet shows. */
export function LabelSheet({ labels, showNames, onClose }: { labels: SheetLabel[]; showNames: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  // the print dialog opens once the barcodes are drawn (children draw first); after it the list is back
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });
  useEffect(() => {
    const after = () => close.current();
    window.addEventListener('afterprint', after);
    const frame = requestAnimationFrame(() => window.print());
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('afterprint', after);
    };
  }, []);
  return (
    <div className="kestrova-label-sheet fixed inset-0 z-[60] overflow-auto bg-white" role="region" aria-label={t('products.sheetTitle')}>
      <style>{`@page { size: A4; margin: 5mm; }
        @media print { body * { visibility: hidden; } .kestrova-label-sheet, .kestrova-label-sheet * { visibility: visible; } .kestrova-label-sheet { position: absolute; inset: 0; } .no-print { display: none !important; } }
        .kestrova-label-sheet { font-family: sans-serif; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
        .kestrova-label-grid { display: grid; grid-template-columns: repeat(4, 1fr); gap: 10px; }
        .kestrova-label { border: 1px dashed #d0d7de; padding: 10px; text-align: center; break-inside: avoid; page-break-inside: avoid; }
        .kestrova-label svg { max-width: 100%; height: auto; }
        .kestrova-label-name { font-size: 12px; font-weight: 600; margin-top: 4px; }`}</style>
      <div className="no-print flex gap-2 p-2">
        <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('products.back')}</button>
        <button type="button" className="rounded bg-blue-600 px-3 py-1 text-white" onClick={() => window.print()}>{t('products.printSheet', { n: labels.length })}</button>
      </div>
      <div className="kestrova-label-grid p-2">
        {labels.map((l) => (
          <div key={l.key} className="kestrova-label">
            <BarcodeDrawing code={l.code} text={l.name} />
            {showNames && l.name && <div className="kestrova-label-name">{l.name}</div>}
          </div>
        ))}
      </div>
    </div>
  );
}

/** Asks whether an old barcode keeps scanning when a product's barcode changes. */
export function BarcodeChangePrompt({ prompt, onChoose }: { prompt: { name: string; oldCode: string; newCode: string } | null; onChoose: (c: 'keep' | 'replace' | 'cancel') => void }) {
  if (!prompt) return null;
  return (
    <Dialog title="Change barcode?" onClose={() => onChoose('cancel')}>
      <p className="text-sm font-medium">{prompt.name}</p>
      <p className="text-sm">Old: {barcodeDisplayText(prompt.oldCode)}</p>
      <p className="text-sm">New: {prompt.newCode ? barcodeDisplayText(prompt.newCode) : '(none)'}</p>
      <p className="mb-3 text-sm">Stickers already printed with the old barcode will stop scanning if you replace it.</p>
      <div className="flex flex-col gap-2">
        <button type="button" className="rounded bg-blue-600 px-3 py-2 text-white" onClick={() => onChoose('keep')}>Keep old barcode working (recommended)</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('replace')}>Replace it - old stickers will stop scanning</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('cancel')}>Cancel</button>
      </div>
    </Dialog>
  );
}

export const FEATURE_ROWS = [
  ['bulkUnitsEnabled', 'productNotices.bulkUnits', 'productNotices.bulkUnitsHint'],
  ['serialTrackingEnabled', 'productNotices.serialTracking', 'productNotices.serialTrackingHint'],
  ['batchTrackingEnabled', 'productNotices.batchTracking', 'productNotices.batchTrackingHint'],
] as const;
export type FeatureKey = (typeof FEATURE_ROWS)[number][0];

/** The owner's switches for the company's inventory features. */
export function InventoryFeatureCustomize(props: {
  companyName: string; values: Record<FeatureKey, boolean>; busy: boolean; onChange: (key: FeatureKey, on: boolean) => void;
  labels?: SerialFieldLabels; onLabel?: (key: SerialFieldKey, value: string) => void;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const on = FEATURE_ROWS.filter(([k]) => props.values[k]).length;
  return (
    <>
      <button type="button" className="rounded border border-gray-300 bg-white px-3 py-1 text-sm" onClick={() => setOpen(true)}>{t('productNotices.customize', { on, total: FEATURE_ROWS.length })}</button>
      {open && (
        <Dialog title={t('productNotices.featuresTitle')} onClose={() => setOpen(false)} sheet>
          <p className="mb-3 text-sm text-gray-600">{t('productNotices.featuresScope', { company: props.companyName || t('productNotices.thisCompany') })}</p>
          {FEATURE_ROWS.map(([key, label, hint]) => (
            <label key={key} className="mb-2 flex items-start gap-2">
              <input type="checkbox" role="switch" disabled={props.busy} checked={props.values[key]} onChange={(e) => props.onChange(key, e.target.checked)} />
              <span><span className="font-medium">{t(label)}</span><br /><span className="text-xs text-gray-500">{t(hint)}</span></span>
            </label>
          ))}
          {props.values.serialTrackingEnabled && props.labels && props.onLabel && (
            <fieldset className="mt-2 border-t pt-2" aria-label={t('productNotices.fieldNames')}>
              <legend className="font-medium">{t('productNotices.fieldNames')}</legend>
              <p className="mb-1 text-xs text-gray-500">{t('productNotices.fieldNamesHint')}</p>
              {SERIAL_FIELD_KEYS.map((k) => (
                <div key={`${k}-${props.labels![k]}`} className="mb-1 flex items-center gap-2">
                  <input aria-label={t('productNotices.fieldName', { name: SERIAL_FIELD_LABELS[k] })} maxLength={24} placeholder={SERIAL_FIELD_LABELS[k]} disabled={props.busy} className={`${input} flex-1`}
                    defaultValue={props.labels![k] === SERIAL_FIELD_LABELS[k] ? '' : props.labels![k]}
                    onBlur={(e) => e.target.value.trim() !== (props.labels![k] === SERIAL_FIELD_LABELS[k] ? '' : props.labels![k]) && props.onLabel!(k, e.target.value)}
                    onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()} />
                  <button type="button" className="text-xs underline" disabled={props.busy} onClick={() => props.onLabel!(k, '')}>{t('productNotices.resetDefault')}</button>
                </div>
              ))}
            </fieldset>
          )}
        </Dialog>
      )}
    </>
  );
}
