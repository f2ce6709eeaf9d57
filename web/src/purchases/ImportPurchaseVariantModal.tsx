// One variant line of a bill into one variant: the parent (found by name, picked, or new), the
// variant (an exact match picked for the user, another one with a confirmation, or a new one), the
// quantity left on the line and the prices; saving runs the line's variant import.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../core/ui/ConfirmDialog';
import { normalizeProductNameKey } from '../core/utils';
import type { FrameViewProps } from '../core/views/viewProps';
import { getProductVariation, isSameVariation } from '../products/productRecord';
import { isSameStockCompany } from '../products/stockRules';
import type { CompanySettingsSource } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { localDb, type LocalRow } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { PurchaseError, purchaseErrorText } from './purchaseErrors';
import { getPurchaseLineImport } from './purchaseStock';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import { candidateParents, familyOf, importPurchaseVariantLine, isVariantLine, lineVariation } from './variantLineImport';
import { variantLineErrorKey } from './variantLineTexts';

type Obj = LocalRow;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const company = (r: Obj) => text(r.companyId ?? r.company_id) || 'default';
const shown = (v: unknown) => text(v) || '-';
const okMoney = (v: string) => v.trim() === '' || (Number.isFinite(Number(v)) && Number(v) >= 0);

export interface ImportPurchaseVariantModalProps {
  invoiceId: string; itemIndex?: number; onClose(): void; showToast: FrameViewProps['showToast'];
  /** the screen can also share the line out over several variants */
  onSplit?(): void;
}

export function ImportPurchaseVariantModal({ invoiceId, itemIndex = 0, onClose, showToast, onSplit }: ImportPurchaseVariantModalProps) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = text(activeStore?.id) || null;
  const settings = (activeStore?.settings ?? null) as CompanySettingsSource | null;
  // the save checks the company again after it ran, against the one shown then
  const activeNow = useRef(activeCompanyId || 'default');
  useEffect(() => {
    activeNow.current = activeCompanyId || 'default';
  }, [activeCompanyId]);
  const data = useLiveQuery(async () => ({ bill: (await localDb.purchases.get(invoiceId)) ?? null, products: await localDb.products.toArray() }), [invoiceId]);
  const bill = data?.bill ?? null;
  const line: Obj | undefined = bill ? ((bill.items as Obj[] | undefined) ?? [])[itemIndex] : undefined;
  if (!data) return null;
  if (!bill || !isVariantLine(bill, line)) {
    return <Dialog title={t('variantLine.title')} onClose={onClose}><p className="text-sm">{t('variantLine.notVariant')}</p></Dialog>;
  }
  return <VariantLineForm key={`${invoiceId}:${itemIndex}`} bill={bill} line={line!} itemIndex={itemIndex} products={data.products} storeId={storeId}
    settings={settings} activeCompanyId={activeCompanyId || 'default'} readActiveCompany={() => activeNow.current} onClose={onClose} showToast={showToast} onSplit={onSplit} />;
}

function VariantLineForm({ bill, line, itemIndex, products, storeId, settings, activeCompanyId, readActiveCompany, onClose, showToast, onSplit }: {
  bill: Obj; line: Obj; itemIndex: number; products: readonly Obj[]; storeId: string | null; settings: CompanySettingsSource | null; activeCompanyId: string;
  readActiveCompany(): string;
  onClose(): void; showToast: FrameViewProps['showToast']; onSplit?(): void;
}) {
  const { t } = useTranslation();
  const detected = lineVariation(line);
  const type = bill.scope === 'service' ? 'spare' : 'product';
  const mine = products.filter((p) => isSameStockCompany(settings, company(p), company(bill)));
  const parents = candidateParents(mine, bill, storeId);
  const { remaining } = getPurchaseLineImport(bill, itemIndex);
  const unit = text(line.unit) || 'pcs';
  const rate = Number(line.buyRate ?? line.buyPrice ?? line.cost) || 0;
  const byKey = parents.filter((p) => normalizeProductNameKey(p.name) === normalizeProductNameKey(detected.cleanBaseName || line.name));
  // undefined: the dialog's own choice; '' : a new one
  const [parentPick, setParentPick] = useState<string | undefined>(undefined);
  const parentId = parentPick ?? (byKey.length === 1 ? String(byKey[0].id) : '');
  const parent = parents.find((p) => String(p.id) === parentId) ?? null;
  const [f, setF] = useState({
    shadeCode: text(line.shadeCode ?? line.shade) || detected.shadeCode, size: text(line.size) || detected.size, colour: text(line.colour ?? line.color) || detected.colour,
    parentName: detected.cleanBaseName || text(line.name), variantName: text(line.name) || detected.cleanBaseName,
    category: bill.scope === 'service' ? 'Service' : 'General', subCategory: '', qty: String(remaining), buy: String(rate),
  });
  const [prices, setPrices] = useState<{ sell?: string; wholesale?: string; party?: string; min?: string }>({});
  const [variantPick, setVariantPick] = useState<string | null | undefined>(undefined);
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const set = (k: keyof typeof f) => (e: { target: { value: string } }) => setF({ ...f, [k]: e.target.value });
  const entered = { shadeCode: f.shadeCode.trim(), size: f.size.trim(), colour: f.colour.trim() };
  const family = parent ? familyOf(parent, mine, type) : [];
  const exacts = family.filter((p) => isSameVariation(getProductVariation(p), entered));
  const variantId = variantPick !== undefined ? variantPick : exacts.length === 1 ? String(exacts[0].id) : null;
  const variant = family.find((p) => String(p.id) === variantId) ?? null;
  const differs = !!variant && !isSameVariation(getProductVariation(variant), entered);
  const buy = Number(f.buy) || 0;
  const fallback = variant
    ? { sell: text(variant.sellPrice), wholesale: text(variant.wholesalePrice), party: text(variant.partyPrice), min: text(variant.minStock) || text(parent?.minStock) || '5' }
    : { sell: String(Math.round(buy * 1.25)), wholesale: String(buy), party: String(Math.round(buy * 1.25)), min: '5' };
  const price = (k: keyof typeof fallback) => prices[k] ?? fallback[k];
  const qty = Number(f.qty);
  const companyOk = isSameStockCompany(settings, company(bill), activeCompanyId);
  const canSave = !busy && companyOk && !['draft', 'cancelled'].includes(text(bill.status).toLowerCase()) && remaining > 0
    && Number.isInteger(qty) && qty >= 1 && qty <= remaining && (!!parent || !!f.parentName.trim()) && !!(entered.shadeCode || entered.size || entered.colour)
    && f.buy.trim() !== '' && okMoney(f.buy) && price('sell').trim() !== '' && okMoney(price('sell')) && okMoney(price('wholesale')) && okMoney(price('party')) && okMoney(price('min'))
    && (!!variant || exacts.length === 0);

  const save = async (confirmed: boolean) => {
    setAsking(false);
    setBusy(true);
    try {
      // a name that only repeats the parent's is left to the import, which adds the attributes
      const sameAsParent = !!parent && normalizeProductNameKey(f.variantName) === normalizeProductNameKey(parent.name);
      const r = await importPurchaseVariantLine({
        invoiceId: String(bill.id), itemIndex, companyId: company(bill), activeCompanyId, storeId, settings, parentId: parent ? String(parent.id) : null,
        parentDraft: { name: f.parentName, category: f.category, subCategory: f.subCategory, unit, hsn: text(line.hsn) }, variantId: variant ? String(variant.id) : null,
        variantDraft: { ...entered, name: variant || sameAsParent ? '' : f.variantName }, qty, buyPrice: f.buy, sellPrice: price('sell'), wholesalePrice: price('wholesale'),
        partyPrice: price('party'), minStock: price('min'), mismatchConfirmed: confirmed, readActiveCompany,
      });
      showToast(t('variantLine.added', { qty, unit, name: r.name || t('variantLine.newVariantName') }), 'success');
      onClose();
    } catch (error) {
      const message = error instanceof Error ? error.message : '';
      console.error('[ImportPurchaseVariant] import failed', error);
      const key = variantLineErrorKey(message);
      showToast(key ? t(key) : purchaseErrorText(error instanceof PurchaseError ? error : null, t('variantLine.failed')), 'error');
    } finally {
      setBusy(false);
    }
  };
  const attrsOf = (p: Obj) => {
    const v = getProductVariation(p);
    return `${shown(v.size)} / ${shown(v.colour)} / ${shown(v.shadeCode)}`;
  };
  const field = (label: string, value: string, onChange: (e: { target: { value: string } }) => void, mode?: 'decimal' | 'numeric') => (
    <label className="text-sm">{label}<input aria-label={label} inputMode={mode} className={inputClass} value={value} onChange={onChange} /></label>
  );

  return (
    <Dialog title={t('variantLine.title')} subtitle={text(bill.supplierName)} onClose={onClose} wide>
      <div className="space-y-3 text-sm">
        <div className="rounded-lg bg-purple-50 p-3">
          <p className="font-semibold">{text(line.name)}</p>
          <p className="text-xs text-gray-600">{t('variantLine.remaining', { n: remaining, unit })}</p>
        </div>
        {!companyOk && <p role="alert" className="rounded bg-amber-50 p-2 text-amber-800">{t('variantLine.companyChanged')}</p>}
        <label className="block">{t('variantLine.parent')}
          <select aria-label={t('variantLine.parent')} className={inputClass} value={parentId} onChange={(e) => (setParentPick(e.target.value), setVariantPick(undefined))}>
            <option value="">{t('variantLine.newParent')}</option>
            {parents.map((p) => <option key={String(p.id)} value={String(p.id)}>{text(p.name)}</option>)}
          </select>
        </label>
        {!parent && (
          <div className="grid gap-2 sm:grid-cols-3">
            {field(t('variantLine.parentName'), f.parentName, set('parentName'))}
            {field(t('variantLine.category'), f.category, set('category'))}
            {field(t('variantLine.subCategory'), f.subCategory, set('subCategory'))}
          </div>
        )}
        <div className="grid gap-2 sm:grid-cols-3">
          {field(t('variantLine.size'), f.size, set('size'))}
          {field(t('variantLine.colour'), f.colour, set('colour'))}
          {field(t('variantLine.shade'), f.shadeCode, set('shadeCode'))}
        </div>
        {parent && (
          <fieldset className="rounded border p-2">
            <legend className="px-1 font-semibold">{t('variantLine.variants')}</legend>
            {family.map((p) => {
              const v = getProductVariation(p);
              const id = String(p.id);
              return (
                <label key={id} className="flex items-start gap-2 py-1">
                  <input type="radio" name="variant" checked={variantId === id} onChange={() => setVariantPick(id)} />
                  <span>
                    <span className="font-medium">{text(p.name)}{id === String(parent.id) && ` ${t('variantLine.base')}`}</span>
                    {exacts.some((x) => String(x.id) === id) && <span className="ml-1 rounded bg-green-100 px-1 text-xs text-green-800">{t('variantLine.exact')}</span>}
                    <span className="block text-xs text-gray-500">{t('variantLine.row', { size: shown(v.size), colour: shown(v.colour), shade: shown(v.shadeCode), stock: Number(p.qty) || 0,
                      min: shown(p.minStock), sell: shown(p.sellPrice), wholesale: shown(p.wholesalePrice), party: shown(p.partyPrice) })}</span>
                  </span>
                </label>
              );
            })}
            <label className="flex items-center gap-2 py-1">
              <input type="radio" name="variant" checked={variantId === null} onChange={() => setVariantPick(null)} />{t('variantLine.newVariant')}
            </label>
            {variantPick === undefined && exacts.length === 1 && <p className="text-xs text-green-700">{t('variantLine.exactFound')}</p>}
            {differs && <p role="alert" className="text-xs text-amber-700">{t('variantLine.differs')}</p>}
          </fieldset>
        )}
        {!variant && field(t('variantLine.variantName'), f.variantName, set('variantName'))}
        <div className="grid gap-2 sm:grid-cols-3">
          {field(t('variantLine.qty'), f.qty, set('qty'), 'numeric')}
          {field(t('variantLine.buy'), f.buy, set('buy'), 'decimal')}
          {field(t('variantLine.sell'), price('sell'), (e) => setPrices({ ...prices, sell: e.target.value }), 'decimal')}
          {field(t('variantLine.wholesale'), price('wholesale'), (e) => setPrices({ ...prices, wholesale: e.target.value }), 'decimal')}
          {field(t('variantLine.party'), price('party'), (e) => setPrices({ ...prices, party: e.target.value }), 'decimal')}
          {field(t('variantLine.min'), price('min'), (e) => setPrices({ ...prices, min: e.target.value }), 'numeric')}
        </div>
        <div className="flex flex-wrap justify-end gap-2">
          {onSplit && <button type="button" className={`${buttonClass} mr-auto`} onClick={onSplit}>{t('variantLine.split')}</button>}
          <button type="button" className={buttonClass} onClick={onClose}>{t('variantLine.cancel')}</button>
          <button type="button" className={primaryClass} disabled={!canSave} onClick={() => (differs ? setAsking(true) : void save(false))}>{t('variantLine.save')}</button>
        </div>
      </div>
      <ConfirmDialog open={asking} title={t('variantLine.confirmTitle')} confirmLabel={t('variantLine.confirm')} onCancel={() => setAsking(false)} onConfirm={() => void save(true)}
        message={t('variantLine.confirmAsk', { line: `${shown(entered.size)} / ${shown(entered.colour)} / ${shown(entered.shadeCode)}`, variant: variant ? attrsOf(variant) : '' })} />
    </Dialog>
  );
}
