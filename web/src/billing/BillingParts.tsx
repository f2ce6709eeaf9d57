// The pieces the billing screen is drawn from. They show state and report the cashier's actions;
// the rules and the saving live in BillingView and the rule modules.
import { Fragment, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import QRCode from 'qrcode';
import { formatCurrency } from '../core/utils';
import { amountInWords } from './amountWords';
import { STATE_OPTIONS } from '../customers/gstin';
import { LocalityPicker } from '../customers/LocalityPicker';
import type { ProductRecord } from '../products/productRecord';
import { LINE_UNITS, hasBulkUnit, suggestProducts, type BillKind, type NamePrefixIndex } from './cartRules';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import { partlyReturnedLabel, returnPanelTag, type Eligibility } from './returnRules';
import type { BillTotals } from '../sales/totals';
import { buildUpiPayUri } from './payLinks';
import { searchHsn } from '../products/hsnSuggestions';
import { splitAmounts } from './saveChecks';
import { billSummaryRows } from './summaryRows';
import { SignaturePad, ReasonDialog } from './SignaturePad';
import { LineSerialFields } from './LineSerialFields';
import { LineImagePicker } from './LineImagePicker';
import { GstRateSelect } from '../products/GstRateSelect';
import type { SerialFieldLabels } from '../stores/inventoryFeatures';
import './texts';
import './billDocTexts';
import { TextScannerModal } from '../scanning/TextScannerModal';
import { findSimilarProduct, similarItemWarning } from './similarItem';
import { categoryChoices, subCategoryChoices } from './lineCategories';

const ADD_NEW = '__add_new__';

const input = 'w-full rounded border border-gray-300 px-2 py-1 text-sm';
const money = (n: number) => formatCurrency(n);

export function Card({ title, children, className = '', id }: { title?: string; children: ReactNode; className?: string; id?: string }) {
  return (
    <section id={id} className={`rounded-xl border border-gray-200 bg-white p-3 shadow-sm ${className}`} aria-label={title}>
      {title && <h2 className="mb-2 text-sm font-semibold text-gray-700">{title}</h2>}
      {children}
    </section>
  );
}

// ---------------------------------------------------------------- cart

export interface LineHandlers {
  onName(id: string, text: string): void;
  onPick(id: string, product: ProductRecord): void;
  onQty(id: string, value: string): void;
  onUnit(id: string, unit: string): void;
  onField(id: string, field: keyof InvoiceItem, value: unknown): void;
  onRemove(id: string): void;
  onEnterEmpty(e: React.KeyboardEvent): void;
  onHsn(id: string, code: string): void;
  onAutoHsn(id: string): void;
  onHsnSearch?(id: string): void;
  onImage?(id: string, file: File): void;
  onAddToStock(id: string): void;
  onRefundSaved?(id: string): void;
  onStartReturn?(): void;
  startReturnLabel?: string;
}

function NewItemPanel({ line, kind, h, products, suppliers }: { line: InvoiceItem; kind: BillKind; h: LineHandlers; products: ProductRecord[]; suppliers: string[] }) {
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
            Op. Stock
            <input className="w-16 rounded border px-1 py-0.5" aria-label="Op. Stock" type="number" min={0} value={String(line.newStock ?? 0)} onChange={(e) => h.onField(line.id, 'newStock', Number(e.target.value) || 0)} />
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
      <span>Supplier * {missing && <span className="text-red-600">(Required)</span>}</span>
      {fromList ? (
        <select
          className="w-full rounded border px-1 py-0.5"
          aria-label="Supplier *"
          disabled={!mode}
          title={mode ? undefined : 'Choose Daily or Standard first'}
          value={vendor}
          onChange={(e) => {
            if (e.target.value !== NEW_SUPPLIER) return h.onField(line.id, 'vendor', e.target.value);
            setTyping(true);
            h.onField(line.id, 'vendor', '');
          }}
        >
          <option value="">{mode ? t('billing.supplierSelect') : 'Choose Daily or Standard first'}</option>
          {suppliers.map((n) => <option key={n} value={n}>{n}</option>)}
          <option value={NEW_SUPPLIER}>{t('billing.supplierAddNew')}</option>
        </select>
      ) : (
        <span className="flex items-center gap-1">
          <input
            className="w-full rounded border px-1 py-0.5"
            aria-label={t('billing.supplier')}
            placeholder={mode ? t('billing.supplier') : 'Choose Daily or Standard first'}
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

function HsnCell({ line, h, disabled }: { line: InvoiceItem; h: LineHandlers; disabled?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const text = String(line.hsn ?? '');
  const list = open && text.trim().length >= 2 ? searchHsn(text).slice(0, 8) : [];
  return (
    <div className="relative mt-1 flex gap-1">
      <input
        className="w-28 rounded border border-gray-300 px-1 py-0.5 text-xs"
        aria-label={t('billing.hsn')}
        placeholder={t('billing.hsn')}
        value={text}
        disabled={disabled}
        onFocus={() => setOpen(true)}
        onBlur={() => setTimeout(() => setOpen(false), 150)}
        onChange={(e) => h.onHsn(line.id, e.target.value)}
      />
      <button type="button" className="text-xs text-indigo-700" disabled={disabled} onClick={() => h.onAutoHsn(line.id)}>Auto Detect HSN</button>
      {h.onHsnSearch && <button type="button" className="text-xs text-indigo-700" disabled={disabled} onClick={() => h.onHsnSearch!(line.id)}>{t('billing.hsnSearchOpen')}</button>}
      {list.length > 0 && (
        <ul role="listbox" aria-label={t('billing.hsn')} className="absolute top-6 z-20 w-72 rounded border bg-white text-xs shadow">
          {list.map((e) => (
            <li key={e.code} role="option" aria-selected={false} className="cursor-pointer px-2 py-1 hover:bg-indigo-50" onMouseDown={() => (h.onHsn(line.id, e.code), setOpen(false))}>
              <strong>{e.code}</strong> {e.description} · {e.rate}% GST
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function NameCell({ line, products, index, kind, h, markEmpty }: { line: InvoiceItem; products: ProductRecord[]; index: NamePrefixIndex<ProductRecord>; kind: BillKind; h: LineHandlers; markEmpty?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [hi, setHi] = useState(0);
  const list = useMemo(() => (open ? suggestProducts(line.description, products, kind, index) : []), [open, line.description, products, kind, index]);
  const invalid = !!markEmpty && !String(line.description ?? '').trim();
  return (
    <div className="relative">
      <input
        className={invalid ? `${input} border-red-500 bg-red-50` : input}
        aria-invalid={invalid || undefined}
        aria-label={t('billing.itemName')}
        value={line.description}
        disabled={line.locked || line.fromDailyBill}
        onChange={(e) => {
          h.onName(line.id, e.target.value);
          setOpen(true);
          setHi(0);
        }}
        onBlur={() => setTimeout(() => setOpen(false), 150)}
        onKeyDown={(e) => {
          if (open && list.length) {
            if (e.key === 'ArrowDown') return (e.preventDefault(), setHi((i) => Math.min(list.length - 1, i + 1)));
            if (e.key === 'ArrowUp') return (e.preventDefault(), setHi((i) => Math.max(0, i - 1)));
            if (e.key === 'Enter') {
              e.preventDefault();
              h.onPick(line.id, list[hi] ?? list[0]);
              return setOpen(false);
            }
          }
          if (e.key === 'Escape') return setOpen(false);
          if (e.key === 'Enter') h.onEnterEmpty(e);
        }}
      />
      {open && list.length > 0 && (
        <ul role="listbox" className="absolute z-20 mt-1 max-h-64 w-full overflow-auto rounded border bg-white shadow">
          {list.map((p, i) => (
            <li key={p.id} role="option" aria-selected={i === hi} className={`cursor-pointer px-2 py-1 text-sm ${i === hi ? 'bg-indigo-100' : ''}`} onMouseDown={() => (h.onPick(line.id, p), setOpen(false))}>
              {p.name} <span className="text-gray-500">· {money(Number(p.sellPrice) || 0)} · {Number(p.qty) || 0}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function CartLines({ items, products, index, kind, gstOn, h, supplyLabel, isNewItem, serialLabels, suppliersFor, markEmpty }: {
  /** After a refused save: empty descriptions are shown in red. */
  markEmpty?: boolean;
  /** The supplier names offered for a hand-typed item in daily or standard mode. */
  suppliersFor?: (mode: 'daily' | 'standard') => string[];
  isNewItem: (line: InvoiceItem) => boolean;
  /** The company's serial field labels when it tracks serials. */
  serialLabels?: SerialFieldLabels | null;
  items: InvoiceItem[];
  products: ProductRecord[];
  index: NamePrefixIndex<ProductRecord>;
  kind: BillKind;
  gstOn: boolean;
  h: LineHandlers;
  supplyLabel: (rate: unknown) => string;
}) {
  const { t } = useTranslation();
  return (
    <table className="w-full text-sm" aria-label={t('billing.items')}>
      <thead>
        <tr className="text-left text-xs text-gray-500">
          <th className="w-2/5">{t('billing.item')}</th>
          <th>{t('billing.qty')}</th>
          <th>{t('billing.unit')}</th>
          <th>{t('billing.rate')}</th>
          <th>{t('billing.buy')}</th>
          {gstOn && <th>{t('billing.gst')}</th>}
          <th className="text-right">{t('billing.amount')}</th>
          <th />
        </tr>
      </thead>
      <tbody>
        {items.map((line) => {
          const ro = line.locked || line.fromDailyBill;
          const units = hasBulkUnit(line) ? [line.unit || 'pcs', line.bulkUnit || 'Box'] : LINE_UNITS;
          return (
            <tr key={line.id} data-line-id={line.id} className={`border-t align-top ${Number(line.qty) < 0 ? 'bg-red-50' : ''}`}>
              <td className="py-1 pr-1">
                <NameCell line={line} products={products} index={index} kind={kind} h={h} markEmpty={markEmpty} />
                {gstOn && <HsnCell line={line} h={h} disabled={ro} />}
                {h.onImage && <LineImagePicker line={line} disabled={ro} onImage={h.onImage} />}
                {serialLabels && line.productId && <LineSerialFields line={line} labels={serialLabels} disabled={ro} onField={h.onField} />}
                {!ro && isNewItem(line) && <NewItemPanel line={line} kind={kind} h={h} products={products} suppliers={line.addToStockMode && suppliersFor ? suppliersFor(line.addToStockMode) : []} />}
                {Number(line.qty) < 0 && <span className="text-xs font-semibold text-red-700">Return {partlyReturnedLabel(line)}</span>}
                {line.lockReason && <span className="ml-1 text-xs text-gray-500">{line.lockReason}</span>}
              </td>
              <td className="w-16 pr-1">
                <input className={input} aria-label={t('billing.qty')} inputMode="decimal" value={String(line.qty)} disabled={ro} onChange={(e) => h.onQty(line.id, e.target.value)} />
              </td>
              <td className="w-24 pr-1">
                <select className={input} aria-label={t('billing.unit')} value={line.selectedUnit || line.unit || 'pcs'} disabled={ro} onChange={(e) => h.onUnit(line.id, e.target.value)}>
                  {[...new Set([line.selectedUnit || line.unit || 'pcs', ...units])].map((u) => <option key={u}>{u}</option>)}
                </select>
              </td>
              <td className="w-24 pr-1">
                <input className={input} aria-label={t('billing.rate')} inputMode="decimal" value={String(line.rate ?? '')} disabled={ro} onChange={(e) => h.onField(line.id, 'rate', e.target.value === '' ? '' : Number(e.target.value))} />
              </td>
              <td className="w-20 pr-1">
                <input className={input} aria-label={t('billing.buy')} inputMode="decimal" value={String(line.buyRate ?? '')} disabled={ro} onChange={(e) => h.onField(line.id, 'buyRate', e.target.value === '' ? '' : Number(e.target.value))} />
              </td>
              {gstOn && (
                <td className="w-28 pr-1">
                  <GstRateSelect className={input} value={line.gstRate} disabled={ro} onChange={(r) => h.onField(line.id, 'gstRate', r)} />
                  <span className="text-[10px] text-gray-500">{supplyLabel(line.gstRate)}</span>
                  <label className="flex items-center gap-1 text-[10px] text-gray-600" title="Tax Inclusive?">
                    <input type="checkbox" aria-label="Tax Inclusive?" checked={!!line.isTaxInclusive} disabled={ro} onChange={(e) => h.onField(line.id, 'isTaxInclusive', e.target.checked)} />
                    Inclusive
                  </label>
                </td>
              )}
              <td className="w-24 text-right">{money((Number(line.qty) || 0) * (Number(line.rate) || 0))}</td>
              <td className="w-8 whitespace-nowrap pl-2 text-right">
                {h.onRefundSaved && line.fromDailyBill && !line.locked && Number(line.qty) > 0 && <button type="button" aria-label={`${t('billdoc.refundSaved')}: ${line.description}`} title={t('billdoc.refundSaved')} className="mr-1 text-amber-700" onClick={() => h.onRefundSaved?.(line.id)}>↩</button>}
                {h.onStartReturn && !ro && String(line.description ?? '').trim() && <button type="button" className="mr-1 whitespace-nowrap text-xs text-rose-700" onClick={() => h.onStartReturn?.()}>{h.startReturnLabel}</button>}
                {!ro && <button type="button" aria-label={t('billing.remove')} className="text-red-600" onClick={() => h.onRemove(line.id)}>✕</button>}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

// ---------------------------------------------------------------- buyer

type Buyer = Record<string, string | undefined>;

export function BuyerBlock({ buyer, onPhone, onMpin, onField, returning, gstOn, gstStatus, gstReg, pinHint, localities, onPickLocality, supply, onSupply, online, contact, markEmpty }: {
  markEmpty?: boolean;
  buyer: Buyer;
  onPhone(v: string): void;
  onMpin(v: string): void;
  onField(field: string, v: string): void;
  returning: boolean;
  gstOn: boolean;
  gstStatus: string;
  gstReg: string;
  pinHint: string;
  localities: string[];
  onPickLocality(name: string): void;
  supply: string;
  onSupply(v: 'intra' | 'inter'): void;
  online: boolean;
  contact?: () => void;
}) {
  const { t } = useTranslation();
  const field = (name: string, label: string, props: Record<string, unknown> = {}) => (
    <label className="block text-xs text-gray-600">
      {label}
      <input className={input} aria-label={label} value={buyer[name] ?? ''} onChange={(e) => onField(name, e.target.value)} {...props} />
    </label>
  );
  return (
    <Card title={t('billing.customer')}>
      <div className="grid grid-cols-2 gap-2">
        <label className="block text-xs text-gray-600">
          {t('billing.phone')}
          <input className={input} aria-label={t('billing.phone')} inputMode="tel" value={buyer.phone ?? ''} onChange={(e) => onPhone(e.target.value)} />
          {returning && <span className="text-xs font-semibold text-emerald-700">{t('billing.returning')}</span>}
          {contact && <button type="button" className="ml-1 text-xs text-indigo-700" onClick={contact}>{t('billing.pickContact')}</button>}
        </label>
        <label className="block text-xs text-gray-600">
          {t('billing.mpin')}
          <input className={input} aria-label={t('billing.mpin')} inputMode="numeric" value={buyer.mPin ?? ''} onChange={(e) => onMpin(e.target.value)} />
        </label>
        {field('name', t('billing.customerName'), markEmpty && !String(buyer.name ?? '').trim() ? { 'aria-invalid': true, className: `${input} border-red-500 bg-red-50` } : {})}
        {gstOn && field('tradeName', t('billing.tradeName'))}
        <label className="block text-xs text-gray-600">
          {t('billing.gstin')}
          <input className={input} aria-label={t('billing.gstin')} value={buyer.gstin ?? ''} onChange={(e) => onField('gstin', e.target.value.toUpperCase())} />
          <span className="text-xs text-gray-500">
            {gstStatus === 'loading' ? t('billing.verifying') : gstStatus === 'error' ? t('billing.lookupFailed') : gstStatus === 'invalid' ? gstReg : gstReg ? t('billing.portalStatus', { status: gstReg }) : ''}
          </span>
        </label>
        <label className="block text-xs text-gray-600">
          {t('billing.pincode')}
          <input className={input} aria-label={t('billing.pincode')} inputMode="numeric" value={buyer.pincode ?? ''} onChange={(e) => onField('pincode', e.target.value.replace(/\D/g, '').slice(0, 6))} />
          <span className="text-xs text-gray-500" role="status">{pinHint}</span>
        </label>
        {field('street', t('billing.street'))}
        <div>
          <label className="block text-xs text-gray-600">
            {t('billing.city')}
            <input className={input} aria-label={t('billing.city')} list="billing-localities" value={buyer.city ?? ''} onChange={(e) => onField('city', e.target.value)} />
            <datalist id="billing-localities">{localities.map((l) => <option key={l} value={l} />)}</datalist>
          </label>
          <LocalityPicker pin={buyer.pincode ?? ''} localities={localities} city={buyer.city ?? ''} onPick={onPickLocality} />
        </div>
        {field('district', t('billing.district'))}
        <label className="block text-xs text-gray-600">
          {t('billing.state')}
          <select className={input} aria-label={t('billing.state')} value={buyer.state ?? ''} onChange={(e) => onField('state', e.target.value)}>
            <option value="">{t('billing.selectState')}</option>
            {STATE_OPTIONS.map((s) => <option key={s}>{s}</option>)}
          </select>
        </label>
        {field('address', t('billing.area'))}
        {field('email', t('billing.email'), { type: 'email', inputMode: 'email' })}
        {field('group', t('billing.group'))}
      </div>
      {gstOn && (
        <div className="mt-2 flex gap-3 text-sm" role="radiogroup">
          {(['intra', 'inter'] as const).map((v) => (
            <label key={v} className="flex items-center gap-1">
              <input type="radio" name="supply" checked={supply === v} onChange={() => onSupply(v)} />
              {t(`billing.${v}`)}
            </label>
          ))}
          {!online && <p className="text-xs text-amber-700">{t('billing.offlineSupply')}</p>}
        </div>
      )}
    </Card>
  );
}

// ---------------------------------------------------------------- payment and totals

export function UpiQr({ upiId, name, total }: { upiId: string; name: string; total: number }) {
  const { t } = useTranslation();
  const [src, setSrc] = useState('');
  const uri = buildUpiPayUri(upiId, name, total);
  useEffect(() => {
    let live = true;
    if (uri) void QRCode.toDataURL(uri, { width: 140, errorCorrectionLevel: 'M', margin: 0 }).then((d) => live && setSrc(d));
    return () => {
      live = false;
    };
  }, [uri]);
  if (!uri) return <p className="text-xs text-gray-600">{t('billing.upiMissing')}</p>;
  return (
    <div className="text-center text-sm">
      <p className="font-semibold">{t('billing.scanToPay')} · {money(total)}</p>
      {src && <img src={src} width={140} height={140} alt={t('billing.scanToPay')} data-upi-uri={uri} className="mx-auto" />}
      {total <= 0 && <p className="text-xs text-gray-600">{t('billing.upiZero')}</p>}
    </div>
  );
}

export function PaymentBlock({ method, onMethod, split, base, onSplitAmount, highlight, totals, hasReturns, exchange, upi, mode, gstOn, discount, received }: {
  method: string;
  onMethod(m: string): void;
  split: Record<string, number>;
  base: number;
  onSplitAmount(mode: string, amount: number): void;
  highlight: boolean;
  totals: BillTotals;
  hasReturns: boolean;
  exchange: boolean;
  upi: { id: string; name: string };
  mode: string;
  gstOn: boolean;
  discount: { type: unknown; value: unknown };
  received?: number;
}) {
  const { t, i18n } = useTranslation();
  const amounts = splitAmounts(base, split);
  const sum = amounts.cash + amounts.upi + amounts.card + amounts.credit;
  const total = totals.totalAmount;
  return (
    <Card title={`${t('billing.paymentMethod')}${mode === 'estimate' ? t('billing.estimatePaid') : mode === 'quote' ? t('billing.quoteOptional') : ''}`.trim()} className={highlight ? 'ring-2 ring-red-500' : ''}>
      <div id="billing-payment" role="group" aria-label={t('billing.paymentMethod').trim()} className="flex flex-wrap gap-2">
        {['cash', 'upi', 'card', 'credit', 'split'].map((m) => (
          <button key={m} type="button" aria-pressed={method === m} onClick={() => onMethod(m)} className={`rounded-lg border px-3 py-1 text-sm font-semibold ${method === m ? 'border-indigo-600 bg-indigo-600 text-white' : 'border-gray-300'}`}>
            {t(`billing.${m}`)}
          </button>
        ))}
      </div>
      {!method && mode !== 'quote' && <p className="mt-1 text-xs text-red-600">{t('billing.selectBeforeSave')}</p>}
      {method === 'split' && (
        <div className="mt-2 space-y-1 text-sm">
          <p>{t('billing.splitHead', { base: base.toFixed(2) })}</p>
          <div className="grid grid-cols-4 gap-2">
            {(['cash', 'upi', 'card', 'credit'] as const).map((m) => (
              <label key={m} className="text-xs">
                {t(`billing.${m}`)}
                <input className={input} aria-label={`${t('billing.split')} ${t(`billing.${m}`)}`} type="number" step="0.01" min={0} disabled={base <= 0} value={String(amounts[m])} onChange={(e) => onSplitAmount(m, Number(e.target.value) || 0)} />
              </label>
            ))}
          </div>
          <p className={Math.abs(sum - base) <= 0.01 ? 'text-emerald-700' : 'text-red-600'}>
            {t('billing.splitTotal', { sum: sum.toFixed(2) })}
            {sum < base - 0.01 ? t('billing.splitCredit', { n: (base - sum).toFixed(2) }) : sum > base + 0.01 ? t('billing.splitOver', { n: (sum - base).toFixed(2) }) : ''}
          </p>
        </div>
      )}
      {method === 'upi' && <div className="mt-2"><UpiQr upiId={upi.id} name={upi.name} total={total} /></div>}
      <div className="mt-3 space-y-1 border-t pt-2 text-sm" aria-label="Totals">
        {billSummaryRows(totals, { hasReturns, gstOn, discountType: discount.type, discountValue: discount.value, received }, t).map((r) => (
          <Fragment key={r.id}>
            {r.total && hasReturns && exchange && <p className="text-xs text-gray-500">{t('billing.exchangeBill')} · {t('billing.newMinusReturn')}</p>}
            <div className={`flex justify-between ${r.total ? 'text-base font-bold' : ''}`} data-testid={r.total ? 'bill-total' : `summary-${r.id}`}>
              <span>{r.label.trim()}</span><span>{r.minus ? '- ' : ''}{money(r.value)}</span>
            </div>
          </Fragment>
        ))}
        <p className="text-xs text-gray-500">{amountInWords(Math.round(Math.abs(total)), i18n.language)}</p>
      </div>
    </Card>
  );
}

// ---------------------------------------------------------------- daily bills and returns

export function TodaysBills({ bills, phone, onLoad, onFresh, returnable }: { bills: InvoiceRecord[]; phone: string; onLoad(b: InvoiceRecord): void; onFresh(): void; returnable?: (b: InvoiceRecord) => boolean }) {
  const { t } = useTranslation();
  const typed = phone.trim().length > 2;
  const shown = typed ? bills.filter((b) => String(b.customerPhone ?? '').includes(phone.trim())) : bills;
  return (
    <Card title={typed ? t('billing.todaysBillsFor', { phone }) : t('billing.todaysBills')}>
      <p className="text-xs text-gray-500">{t('billing.todaysHint')}</p>
      <button type="button" className="my-2 rounded border px-2 py-1 text-sm" onClick={onFresh}>{t('billing.startFresh')}</button>
      {shown.length === 0 && <p className="text-sm text-gray-500">{typed ? t('billing.noBillsPhone') : t('billing.noBillsToday')}</p>}
      <div className="grid gap-2 sm:grid-cols-2">
        {shown.map((b) => (
          <button key={b.id} type="button" onClick={() => onLoad(b)} className="rounded-lg border p-2 text-left text-sm hover:bg-indigo-50" aria-label={`#${b.invoiceNo}`}>
            <div className="flex items-center justify-between gap-1 font-semibold">
              <span>{b.customerName || t('billing.walkIn')}</span>
              {returnable?.(b) && <span className="rounded bg-red-100 px-1 text-[10px] font-bold text-red-700">{t('billing.returnable')}</span>}
            </div>
            <div>#{b.invoiceNo} · {money(Number(b.grandTotal) || 0)} · {String(b.paymentMethod || 'cash').toUpperCase()}</div>
            <div className="text-xs text-gray-500">{(b.items ?? []).length} · {String(b.date ?? '').slice(11, 16)}</div>
          </button>
        ))}
      </div>
    </Card>
  );
}

export function ReturnPanel({ bills, eligibility, onReturn, highlight }: { bills: InvoiceRecord[]; eligibility: (line: InvoiceItem, bill: InvoiceRecord) => Eligibility; onReturn(line: InvoiceItem, bill: InvoiceRecord): void; highlight?: boolean }) {
  const { t } = useTranslation();
  const rows = bills.flatMap((b) => (b.items ?? []).filter((l) => Number(l.qty) > 0 && !l.isExchangeAddition).map((l) => ({ b, l, tag: returnPanelTag(l, eligibility(l, b)) })));
  return (
    <Card title={t('billing.returnPanel').trim()} className={`scroll-mt-4 border-red-300 ${highlight ? 'ring-4 ring-red-400' : ''}`}>
      <p className="text-xs text-gray-500">{t('billing.returnPanelHint')}</p>
      {!rows.some((r) => r.tag.tag === 'RETURN') && (
        <>
          <p className="text-sm font-semibold text-gray-600">{t('billing.noReturnable')}</p>
          <p className="text-xs text-gray-500">{t('billing.noReturnableWhy')}</p>
        </>
      )}
      <ul className="mt-2 divide-y text-sm">
        {rows.map(({ b, l, tag }) => (
          <li key={`${b.id}:${l.id}`} className="flex items-center justify-between py-1">
            <span>#{b.invoiceNo} · {l.description} × {l.qty} {partlyReturnedLabel(l)}</span>
            {tag.tag === 'RETURN' ? (
              <button type="button" className="rounded bg-red-600 px-2 py-0.5 text-xs font-bold text-white" aria-label={`${t('billing.returnBtn')} ${l.description}`} onClick={() => onReturn(l, b)}>{t('billing.returnBtn')}</button>
            ) : (
              <span className="text-xs font-bold text-gray-500" title={tag.note}>{tag.tag}</span>
            )}
          </li>
        ))}
      </ul>
    </Card>
  );
}

type DamagedGoodsProps = { productName?: string; onClose(): void; onSelect(condition: 'resale' | 'damaged', reason: string): void };

// Mounted afresh on every open, so one return's choice and damage reason never carry into the next.
export function DamagedGoodsModal({ isOpen, ...rest }: DamagedGoodsProps & { isOpen: boolean }) {
  return isOpen ? <ConditionChoice {...rest} /> : null;
}

// No choice is made for the cashier: a damaged item confirmed by habit would go back into stock.
function ConditionChoice({ productName, onClose, onSelect }: DamagedGoodsProps) {
  const { t } = useTranslation();
  const [condition, setCondition] = useState<'resale' | 'damaged' | null>(null);
  const [reason, setReason] = useState('');
  return (
    <div role="dialog" aria-label={t('billing.condition')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="w-full max-w-sm space-y-3 rounded-xl bg-white p-4">
        <h2 className="font-semibold">{t('billing.condition')}</h2>
        {productName ? <p className="text-sm font-medium">{productName}</p> : null}
        <p className="text-sm">{t('billing.conditionAsk')}</p>
        <div className="flex gap-2">
          <button type="button" aria-pressed={condition === 'resale'} className={`flex-1 rounded border p-2 text-sm ${condition === 'resale' ? 'border-emerald-600 bg-emerald-50' : ''}`} onClick={() => setCondition('resale')}>{t('billing.resellable')} / {t('billing.addToStock')}</button>
          <button type="button" aria-pressed={condition === 'damaged'} className={`flex-1 rounded border p-2 text-sm ${condition === 'damaged' ? 'border-red-600 bg-red-50' : ''}`} onClick={() => setCondition('damaged')}>{t('billing.damaged')} / {t('billing.defective')}</button>
        </div>
        {condition === 'damaged' && <input className={input} aria-label={t('billing.damageReason')} placeholder={t('billing.damageReason')} value={reason} onChange={(e) => setReason(e.target.value)} />}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('billing.cancel')}</button>
          <button type="button" disabled={!condition} className="rounded bg-indigo-600 px-3 py-1 text-white disabled:opacity-50" onClick={() => condition && onSelect(condition, condition === 'damaged' ? reason : '')}>{t('billing.confirm')}</button>
        </div>
      </div>
    </div>
  );
}

// ---------------------------------------------------------------- sign-off

export type SignState = { signature: string | null; method: 'in_shop' | 'link' | null; skipped: boolean; link: { shareId: string; url: string; saved: boolean; expiresAt?: string } | null };

export function SignOffBlock({ state, ack, refund, onSign, onSkip, note }: { state: SignState; ack: string; refund: boolean; onSign(): void; onSkip(): void; note?: string }) {
  const { t } = useTranslation();
  const chip = state.signature ? (state.method === 'link' ? t('billing.signedPhone') : t('billing.signedHere')) : state.skipped ? t('billing.skipped') : state.link?.saved ? t('billing.waiting') : t('billing.sendLinkFirst');
  return (
    <Card title={t('billing.signature')}>
      {ack && <p className="text-sm">{ack}</p>}
      <p className="my-1 inline-block rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-900" role="status" data-testid="sign-status">{chip}</p>
      <p className="text-xs text-gray-500">{note ?? (refund ? t('billing.createdAfterRefund') : t('billing.createdAfter'))}</p>
      <div className="mt-2 flex gap-2">
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onSign}>{state.signature ? t('billing.signAgain') : t('billing.signHere')}</button>
        {!state.signature && !state.skipped && <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onSkip}>{t('billing.skipSignature')}</button>}
      </div>
    </Card>
  );
}

export function SignPadDialog({ open, heading, dropoff, condition, ack, onClose, onDrawn, onSkip, onEmpty, note, saveLabel, skippable = true }: {
  open: boolean;
  heading: string;
  dropoff: { label: string; answer: string }[];
  /** The condition written at drop-off, under its label. */
  condition?: { label: string; text: string };
  ack: string;
  note: string;
  onClose(): void;
  onDrawn(dataUrl: string): void;
  onSkip(): void;
  /** Told when "Submit" is pressed on an empty pad; without it the pad says so itself. */
  onEmpty?(): void;
  saveLabel?: string;
  skippable?: boolean;
}) {
  const { t } = useTranslation();
  const [empty, setEmpty] = useState(false);
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (open) first.current?.focus();
  }, [open]);
  if (!open) return null;
  return (
    <div role="dialog" aria-label={t('billing.signature')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="w-full max-w-lg space-y-2 rounded-xl bg-white p-4">
        <div className="flex items-start justify-between">
          <div>
            <h2 className="font-semibold">{t('billing.signature')}</h2>
            <p className="text-sm text-gray-600">{heading}</p>
          </div>
          <button ref={first} type="button" aria-label={t('billing.closePad')} onClick={onClose}>✕</button>
        </div>
        {note && <p className="text-sm text-amber-800">{note}</p>}
        {dropoff.length > 0 && (
          <div className="text-sm">
            <p className="font-semibold">{t('billing.itemsReceived')}</p>
            <ul>{dropoff.map((d, i) => <li key={i}>{d.label}: {d.answer === 'yes' ? t('billing.yes') : t('billing.no')}</li>)}</ul>
          </div>
        )}
        {condition?.text && (
          <div className="text-sm">
            <p className="font-semibold">{condition.label}</p>
            <p className="whitespace-pre-line">{condition.text}</p>
          </div>
        )}
        {ack && <p className="text-sm">{ack}</p>}
        <SignaturePad saveLabel={saveLabel ?? t('billing.submit')} onEmpty={() => (onEmpty ? onEmpty() : setEmpty(true))} onSave={(d) => (setEmpty(false), onDrawn(d))} />
        {empty && <p className="text-sm text-amber-700">{t('billing.drawFirst')}</p>}
        {skippable && <button type="button" className="text-sm text-gray-700 underline" onClick={onSkip}>{t('billing.skipSignature')}</button>}
      </div>
    </div>
  );
}

export { ReasonDialog };
