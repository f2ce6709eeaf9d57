// One variant line of a bill shared out over the variants of its parent product: pick or create the
// parent, add variants, put the whole line on one or split it, and save the share as stock.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../core/ui/ConfirmDialog';
import { emitWindowEvent } from '../core/events';
import type { FrameViewProps } from '../core/views/viewProps';
import { getProductVariation } from '../products/productRecord';
import type { CompanySettingsSource } from '../stores/companies';
import type { LocalRow } from '../sync/localDb';
import type { ImportLine } from './stockImportSummary';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import {
  PARENT_UNITS, allocatePurchaseLineToVariants, allocationState, createParentProduct, createVariantProduct, defaultAllocation, deleteVariantProduct, findParent,
  updateVariantProduct, variantsOf, type VariantDraft,
} from './variantAllocation';
import './stockImportTexts';

const lower = (v: unknown) => String(v ?? '').trim().toLowerCase();
// the rules answer in English; the panel shows them from the table
const ERRORS: Record<string, string> = {
  'Enter parent product name': 'parentName', 'Select a parent product first': 'noParent', 'Enter Shade code, Size, or Colour for the variant': 'attrs',
  'Please select or create a parent product first': 'chooseParent', 'Enter quantity to allocate to at least one variant': 'noQty',
};

export function VariantAllocationPanel({ bill, line, products, storeId, settings, showToast, onSaved }: {
  bill: LocalRow; line: ImportLine; products: readonly LocalRow[]; storeId: string; settings?: CompanySettingsSource | null; showToast: FrameViewProps['showToast']; onSaved(): void;
}) {
  const { t } = useTranslation();
  const billLine = ((bill.items as LocalRow[] | undefined) ?? [])[line.index] ?? {};
  const scopeType = bill.scope === 'service' ? 'spare' : 'product';
  const company = String(bill.companyId || 'default');
  const mine = useMemo(() => products.filter((p) => String(p.companyId || 'default') === company && (p.type === 'spare') === (scopeType === 'spare')), [products, company, scopeType]);
  const [chosen, setChosen] = useState<LocalRow | null>(null);
  const parent = findParent({ name: line.name, cleanBaseName: line.variation.cleanBaseName }, mine, chosen);
  const variants = variantsOf(parent ? String(parent.id) : null, mine);
  const [custom, setCustom] = useState<Record<string, string> | null>(null);
  const [picking, setPicking] = useState(false);
  const [search, setSearch] = useState('');
  const [parentForm, setParentForm] = useState<{ name: string; category: string; subCategory: string; hsn: string; unit: string } | null>(null);
  const [variantForm, setVariantForm] = useState<(VariantDraft & { opening: string; editing?: LocalRow }) | null>(null);
  const [deleting, setDeleting] = useState<LocalRow | null>(null);
  const [busy, setBusy] = useState(false);

  const allocation: Record<string, number> = custom
    ? Object.fromEntries(Object.entries(custom).map(([id, q]) => [id, Math.max(0, Math.floor(Number(q) || 0))]))
    : defaultAllocation({ name: line.name, qty: line.remaining, isAdded: line.isAdded }, variants);
  const { sum, state } = allocationState(allocation, line.remaining);
  const parents = mine.filter((p) => !p.parentId && !p.parent_id && (!search.trim() || lower(p.name).includes(lower(search))));

  const attempt = async (step: () => unknown, failure: string) => {
    setBusy(true);
    try {
      await step();
    } catch (error) {
      const message = error instanceof Error ? error.message : '';
      console.error('[PurchaseStockImport] variant step failed', error);
      showToast(ERRORS[message] ? t(`stockImport.errors.${ERRORS[message]}`) : t(failure), 'error');
    } finally {
      setBusy(false);
    }
  };
  const saveParent = () => attempt(async () => {
    const p = await createParentProduct(bill, billLine, parentForm!);
    setChosen(p);
    setParentForm(null);
    setPicking(false);
    showToast(t('stockImport.parentCreated', { name: p.name }), 'success');
  }, 'stockImport.parentFailed');
  const withShare = (id: string, q: number) => setCustom({ ...Object.fromEntries(Object.entries(allocation).map(([k, v]) => [k, String(v)])), [id]: String(q) });
  const saveVariant = () => {
    const form = variantForm!;
    const opening = form.opening.trim() === '' ? null : Math.max(0, Math.floor(Number(form.opening) || 0));
    if (form.editing) {
      return attempt(async () => {
        const v = await updateVariantProduct(form.editing!, parent!, form);
        if (opening !== null) withShare(String(v.id), opening);
        setVariantForm(null);
        showToast(t('stockImport.variantUpdated', { name: v.name }), 'success');
      }, 'stockImport.variantUpdateFailed');
    }
    return attempt(async () => {
      const v = await createVariantProduct(bill, billLine, parent!, form);
      if (opening) withShare(String(v.id), opening);
      setVariantForm(null);
      showToast(t('stockImport.variantAdded', { name: v.name }), 'success');
    }, 'stockImport.variantFailed');
  };
  const removeVariant = (v: LocalRow) => {
    setDeleting(null);
    return attempt(async () => {
      await deleteVariantProduct(v, storeId);
      if (custom) setCustom(Object.fromEntries(Object.entries(custom).filter(([k]) => k !== String(v.id))));
      if (typeof navigator === 'undefined' || navigator.onLine) emitWindowEvent('sync-trigger');
      showToast(t('stockImport.variantDeleted', { name: v.name }), 'success');
    }, 'stockImport.variantDeleteFailed');
  };
  const editVariant = (v: LocalRow) => {
    const a = getProductVariation(v);
    const id = String(v.id);
    setVariantForm({ editing: v, shadeCode: a.shadeCode ?? '', size: a.size ?? '', colour: a.colour ?? '', name: String(v.name ?? ''), barcode: String(v.barcode ?? ''),
      sellPrice: v.sellPrice === undefined || v.sellPrice === null ? '' : String(v.sellPrice), opening: allocation[id] ? String(allocation[id]) : '' });
  };
  const save = () => attempt(async () => {
    await allocatePurchaseLineToVariants({ billId: String(bill.id), index: line.index, parentId: parent ? String(parent.id) : null, allocation, storeId, settings });
    showToast(t('stockImport.allocSaved', { n: sum, name: line.name }), 'success');
    setCustom(null);
    onSaved();
  }, 'stockImport.allocFailed');
  const attrs = (p: LocalRow) => {
    const v = getProductVariation(p);
    return [v.shadeCode && t('payouts.shade', { v: v.shadeCode }), v.size && t('payouts.size', { v: v.size }), v.colour].filter(Boolean).join(' · ');
  };

  return (
    <section aria-label={t('stockImport.variableTitle')} className="space-y-3 text-sm">
      <div className="rounded-lg bg-purple-50 p-3">
        <p className="font-semibold">{line.name}</p>
        <p className="text-xs text-gray-600">{[line.variation.shade && t('payouts.shade', { v: line.variation.shade }), line.variation.size && t('payouts.size', { v: line.variation.size }), line.variation.colour].filter(Boolean).join(' · ') || t('stockImport.normal')} · {line.remaining} {String(billLine.unit ?? 'pcs')}</p>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <span className="text-gray-600">{t('stockImport.parent')}</span>
        <span className="font-semibold" data-testid="variant-parent">{parent ? String(parent.name) : t('stockImport.noParent')}</span>
        <button type="button" className={buttonClass} onClick={() => setPicking((x) => !x)}>{t('stockImport.changeParent')}</button>
        <button type="button" className={buttonClass} onClick={() => setParentForm({ name: line.variation.cleanBaseName || line.name, category: 'General', subCategory: '', hsn: String(billLine.hsn ?? ''), unit: 'pcs' })}>{t('stockImport.createParent')}</button>
      </div>
      {(picking || (!parent && !parentForm)) && (
        <div className="rounded border p-2">
          <input aria-label={t('stockImport.searchParents')} placeholder={t('stockImport.searchParents')} className={inputClass} value={search} onChange={(e) => setSearch(e.target.value)} />
          {parents.length === 0 ? <p className="py-2 text-gray-500">{t('stockImport.noParents')}</p> : (
            <ul className="max-h-40 overflow-auto">{parents.slice(0, 50).map((p) => (
              <li key={String(p.id)}><button type="button" className="w-full px-2 py-1 text-left hover:bg-gray-50" onClick={() => { setChosen(p); setPicking(false); setCustom(null); }}>{String(p.name)}</button></li>
            ))}</ul>
          )}
        </div>
      )}
      {parentForm && (
        <Dialog title={t('stockImport.createParent')} onClose={() => setParentForm(null)}>
          <div className="grid gap-2 sm:grid-cols-2">
            {(['name', 'category', 'subCategory', 'hsn'] as const).map((k) => (
              <label key={k} className="text-sm">{t(`stockImport.parentFields.${k}`)}<input className={inputClass} value={parentForm[k]} onChange={(e) => setParentForm({ ...parentForm, [k]: e.target.value })} /></label>
            ))}
            <label className="text-sm">{t('stockImport.parentFields.unit')}
              <select className={inputClass} value={parentForm.unit} onChange={(e) => setParentForm({ ...parentForm, unit: e.target.value })}>{PARENT_UNITS.map((u) => <option key={u}>{u}</option>)}</select>
            </label>
          </div>
          <div className="mt-3 flex justify-end"><button type="button" className={primaryClass} disabled={busy} onClick={() => void saveParent()}>{t('stockImport.createParent')}</button></div>
        </Dialog>
      )}
      {parent && (
        <>
          <div className="flex items-center justify-between">
            <p className="font-semibold">{t('stockImport.variants', { n: variants.length })}</p>
            <div className="flex gap-2">
              <button type="button" className={custom ? primaryClass : buttonClass} onClick={() => setCustom(custom ? null : Object.fromEntries(variants.map((v) => [String(v.id), allocation[String(v.id)] ? String(allocation[String(v.id)]) : ''])))}>{t('stockImport.customSplit')}</button>
              <button type="button" className={buttonClass} onClick={() => setVariantForm({ shadeCode: line.variation.shade, size: line.variation.size, colour: line.variation.colour, name: '', barcode: '', sellPrice: '', opening: String(Math.max(0, line.remaining - sum)) })}>{t('stockImport.addVariant')}</button>
            </div>
          </div>
          <ul className="divide-y rounded border">
            {variants.length === 0 && <li className="p-2 text-gray-500">{t('stockImport.noVariants')}</li>}
            {variants.map((v) => {
              const id = String(v.id);
              return (
                <li key={id} className="flex items-center justify-between gap-2 p-2">
                  <span><span className="font-medium">{String(v.name)}</span><span className="block text-xs text-gray-500">{attrs(v)} · {t('stockImport.stockNow', { n: Number(v.qty) || 0 })}</span></span>
                  {custom ? (
                    <span className="flex items-center gap-1">
                      <input aria-label={t('stockImport.qtyFor', { name: v.name })} inputMode="numeric" className="w-20 rounded-lg border border-gray-300 px-2 py-1 text-sm" value={custom[id] ?? ''}
                        onChange={(e) => setCustom({ ...custom, [id]: e.target.value.replace(/[^0-9]/g, '') })} />
                      {state.kind === 'left' && <button type="button" className={buttonClass} onClick={() => setCustom({ ...custom, [id]: String((allocation[id] ?? 0) + state.n) })}>{t('stockImport.fill', { n: state.n })}</button>}
                    </span>
                  ) : <span className="font-semibold">{allocation[id] ? `+${allocation[id]}` : ''}</span>}
                  <span className="flex gap-1">
                    <button type="button" className={buttonClass} aria-label={t('stockImport.editVariant', { name: v.name })} onClick={() => editVariant(v)}>✏️</button>
                    <button type="button" className={buttonClass} aria-label={t('stockImport.deleteVariant', { name: v.name })} onClick={() => setDeleting(v)}>🗑️</button>
                  </span>
                </li>
              );
            })}
          </ul>
          {variantForm && (
            <Dialog title={variantForm.editing ? t('stockImport.editVariantTitle') : t('stockImport.addVariant')} onClose={() => setVariantForm(null)}>
              <div className="grid gap-2 sm:grid-cols-2">
                {(['shadeCode', 'size', 'colour', 'opening', 'sellPrice', 'barcode', 'name'] as const).map((k) => (
                  <label key={k} className="text-sm">{t(`stockImport.variantFields.${k}`)}<input className={inputClass} value={String(variantForm[k] ?? '')} onChange={(e) => setVariantForm({ ...variantForm, [k]: e.target.value })} /></label>
                ))}
              </div>
              <div className="mt-3 flex justify-end"><button type="button" className={primaryClass} disabled={busy} onClick={() => void saveVariant()}>{variantForm.editing ? t('stockImport.updateVariant') : t('stockImport.addVariant')}</button></div>
            </Dialog>
          )}
          <ConfirmDialog open={!!deleting} title={t('stockImport.deleteVariantTitle')} message={t('stockImport.deleteVariantAsk', { name: deleting?.name ?? '' })}
            onCancel={() => setDeleting(null)} onConfirm={() => void removeVariant(deleting!)} />
        </>
      )}
      <div className="flex items-center justify-between border-t pt-2">
        <span data-testid="allocation-footer">{t('stockImport.allocated', { sum, qty: line.remaining, unit: String(billLine.unit ?? 'pcs') })}{' '}
          <span className={state.kind === 'full' ? 'text-green-700' : 'text-amber-700'}>{state.kind === 'full' ? t('stockImport.fully') : state.kind === 'left' ? t('stockImport.left', { n: state.n }) : t('stockImport.exceeds', { n: state.n })}</span>
        </span>
        <button type="button" className={primaryClass} disabled={busy || sum <= 0} onClick={() => void save()}>{t('stockImport.saveStock')}</button>
      </div>
    </section>
  );
}
