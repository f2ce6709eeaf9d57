// The purchase bill editor: supplier, lines, what is paid now and from whose money.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PurchaseItemsSheetButtons } from './PurchaseItemsSheetButtons';
import { PurchaseTdsPanel, tdsFields, type TdsChoice } from './PurchaseTdsPanel';
import { mergeImported } from './purchaseItemsSheet';
import { formatCurrency, getTodayIST } from '../core/utils';
import type { LocalRow } from '../sync/localDb';
import { PURCHASE_UNITS, billTotals, paidValue, purchaseItems, type EditorLine } from './billLines';
import { savePurchaseBill, type PaymentChoice } from './purchaseOperations';
import { Dialog, buttonClass, inputClass, primaryClass, type PurchaseData } from './ui';
import { DateField } from '../core/ui/DateField';
import { ExpenseCaFields, caMessageText } from '../sales/ExpenseCaFields';
import './purchaseViewTexts';
import './purchaseListTexts';

const blank = (): EditorLine => ({ description: '', qty: '1', unit: 'pcs', rate: '', hsn: '', gstRate: '0' });
const fromItem = (i: LocalRow): EditorLine => ({
  description: String(i.name ?? ''), qty: String(i.qty ?? ''), unit: String(i.unit ?? 'pcs'), rate: String(i.buyRate ?? i.rate ?? ''), hsn: String(i.hsn ?? ''),
  gstRate: String(i.gstRate ?? 0), shadeCode: i.shadeCode, size: i.size, colour: i.colour, productId: i.productId ?? null, lineId: i.lineId,
  stockImportedQty: i.stockImportedQty, stockAdded: i.stockAdded, stockAddedAt: i.stockAddedAt,
});

export function PurchaseInvoiceModal(props: {
  data: PurchaseData; editing: LocalRow | null; prefill?: { items?: LocalRow[]; category?: string } | null; userId: string | null;
  onClose: () => void; onSaved: (bill: LocalRow) => void; showToast: (m: string, t?: 'success' | 'error' | 'warning' | 'info') => void;
}) {
  const { data, editing } = props;
  const { t } = useTranslation();
  const [supplierName, setSupplierName] = useState(() => {
    if (editing) return String(editing.supplierName ?? '');
    // a restock request of one supplier's items names that supplier
    const vendors = new Set((props.prefill?.items ?? []).map((i) => String(i.vendor ?? '').trim()).filter(Boolean));
    return vendors.size === 1 ? [...vendors][0] : '';
  });
  const [gstin, setGstin] = useState(String(editing?.gstin ?? ''));
  const [date, setDate] = useState(String(editing?.date ?? getTodayIST()).slice(0, 10));
  const [scope, setScope] = useState<'sales' | 'service'>(editing?.scope === 'service' || props.prefill?.category === 'service' ? 'service' : 'sales');
  const [lines, setLines] = useState<EditorLine[]>(() => {
    if (editing && Array.isArray(editing.items) && editing.items.length) return (editing.items as LocalRow[]).map(fromItem);
    const pre = (props.prefill?.items ?? []).map((i) => ({ ...blank(), description: String(i.name ?? i.description ?? ''), qty: String(i.qty ?? i.quantity ?? 1), rate: String(i.buyPrice ?? i.buyRate ?? i.rate ?? ''), hsn: String(i.hsn ?? ''), unit: String(i.unit ?? 'pcs') }));
    return pre.length ? pre : [blank()];
  });
  const [payment, setPayment] = useState<PaymentChoice>(editing && String(editing.paymentStatus) !== 'unpaid' ? (editing.paymentSource as PaymentChoice) || 'business' : 'unpaid');
  const [mode, setMode] = useState(String(editing?.paymentMode || 'cash'));
  const [ticked, setTicked] = useState<Set<string>>(new Set(((editing?.paidItemNames as string[] | undefined) ?? []).map((n) => n.trim().toLowerCase())));
  const [saving, setSaving] = useState(false);
  const [ca, setCa] = useState<LocalRow>(() => ({ ...((editing?.ca as LocalRow | undefined) ?? {}) }));
  const [tds, setTds] = useState<TdsChoice>(() => ({ on: Number(editing?.tdsAmount) > 0, section: String(editing?.tdsSection ?? ''), rate: Number(editing?.tdsRate) || 0, manual: Number(editing?.tdsAmount) > 0 }));

  const items = useMemo(() => purchaseItems(lines, data.gst), [lines, data.gst]);
  const totals = billTotals(items);
  const paying = paidValue(items, ticked);
  const tdsOn = data.settings.tdsEnabled === true;
  const supplierPan = data.suppliers.find((x) => String(x.name ?? '').trim().toLowerCase() === supplierName.trim().toLowerCase())?.pan;
  const linkScope = useMemo(() => ({ storeId: data.storeId, companyId: data.companyId, settings: data.storeSettings, currentId: editing?.id ? String(editing.id) : undefined, currentTable: 'purchases' }), [data.storeId, data.companyId, data.storeSettings, editing?.id]);
  const knownSuppliers = data.suppliers.map((s) => String(s.name ?? '')).filter(Boolean);
  const locked = (l: EditorLine) => Number(l.stockImportedQty) > 0 || (editing && l.stockAdded === true);

  const setLine = (i: number, patch: Partial<EditorLine>) => setLines((ls) => ls.map((l, n) => (n === i ? { ...l, ...patch } : l)));
  const choosePayment = (p: PaymentChoice) => {
    setPayment(p);
    if (p !== 'unpaid' && ticked.size === 0) setTicked(new Set(items.map((i) => String(i.name).toLowerCase())));
  };
  const toggle = (name: string) => setTicked((s) => {
    const next = new Set(s);
    const k = name.trim().toLowerCase();
    if (next.has(k)) next.delete(k); else next.add(k);
    return next;
  });

  const save = async () => {
    if (saving) return;
    setSaving(true);
    try {
      const r = await savePurchaseBill({
        editing, supplierName, gstin, date, scope, lines, gst: data.gst, payment, mode, ticked, storeId: data.storeId, companyId: data.companyId,
        owner: data.settings, userId: props.userId, ca, linkScope, tds: tdsOn ? tdsFields(tds, data.settings, supplierPan, totals.taxable, totals.total) : undefined,
      });
      if (r.warning) props.showToast(r.warning, 'warning');
      const paid = r.bill.paymentStatus !== 'unpaid';
      props.showToast(t(paid ? 'purchaseEditor.savedPaid' : 'purchaseEditor.savedUnpaid', { supplier: r.bill.supplierName }), 'success');
      props.onSaved(r.bill);
    } catch (error) {
      const message = error instanceof Error ? error.message : '';
      console.error('[PurchaseInvoice] save failed', error);
      const known = caMessageText(t, message);
      const refusal = { 'Select or enter a supplier': 'purchaseEditor.noSupplier', 'Add at least one item': 'purchaseEditor.noItem' }[message];
      props.showToast(refusal ? t(refusal) : known !== message ? known : t('purchaseEditor.saveFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  // the bill as it stands in the editor, saved or not
  const savePdf = async () => {
    if (items.length === 0) return props.showToast(t('purchaseView.noLines'), 'error');
    const paid = payment !== 'unpaid' && ticked.size > 0;
    const draft: LocalRow = {
      date, scope, supplierName: supplierName.trim(), gstin, ownerGstin: data.gst ? String(editing?.ownerGstin || data.settings.gstin || '').toUpperCase() : '', items, ...totals, amount: totals.total,
      paymentStatus: paid ? 'paid' : 'unpaid', paymentSource: payment, paymentMode: mode, ...(tdsOn ? tdsFields(tds, data.settings, supplierPan, totals.taxable, totals.total) : {}),
    };
    try {
      const { downloadPurchaseInvoicePdf } = await import('./purchasePdf');
      await downloadPurchaseInvoicePdf(draft, data.gst);
      props.showToast(t('purchaseView.pdfSaved'), 'success');
    } catch (error) {
      console.error('[PurchaseInvoice] PDF failed', error);
      props.showToast(t('purchaseView.pdfFailed'), 'error');
    }
  };

  return (
    <Dialog title={editing ? t('purchaseEditor.editTitle') : t('purchaseEditor.newTitle')} onClose={props.onClose} wide>
      <div className="grid gap-3 sm:grid-cols-4">
        <label className="text-sm sm:col-span-2">{t('purchaseEditor.supplierName')}
          <input className={inputClass} list="purchase-suppliers" value={supplierName} onChange={(e) => setSupplierName(e.target.value)} />
          <datalist id="purchase-suppliers">{knownSuppliers.map((n) => <option key={n} value={n} />)}</datalist>
        </label>
        {data.gst && <label className="text-sm">{t('purchaseEditor.supplierGstin')}<input className={inputClass} value={gstin} onChange={(e) => setGstin(e.target.value.toUpperCase())} /></label>}
        <label className="text-sm">{t('purchaseEditor.billDate')}<DateField className={inputClass} label={t('purchaseEditor.billDate')} value={date} onChange={setDate} /></label>
        <label className="text-sm">{t('purchaseEditor.scope')}
          <select className={inputClass} value={scope} onChange={(e) => setScope(e.target.value as 'sales' | 'service')}>
            <option value="sales">{t('purchaseView.sales')}</option><option value="service">{t('purchaseView.service')}</option>
          </select>
        </label>
      </div>
      <table className="mt-4 w-full text-sm">
        <thead><tr className="text-left text-gray-500"><th>{t('purchaseEditor.item')}</th><th>{t('purchaseEditor.qty')}</th><th>{t('purchaseEditor.unit')}</th><th>{t('purchaseEditor.rateExcl')}</th>{data.gst && <th>{t('purchaseEditor.gst')}</th>}<th>{t('purchaseEditor.hsn')}</th><th className="text-right">{t('purchaseEditor.amount')}</th><th /></tr></thead>
        <tbody>
          {lines.map((l, i) => {
            const item = purchaseItems([l], data.gst)[0];
            const lock = !!locked(l);
            return (
              <tr key={i} className="align-top">
                <td className="pr-1"><input aria-label={t('purchaseEditor.itemName', { n: i + 1 })} className={inputClass} disabled={lock} value={l.description} onChange={(e) => setLine(i, { description: e.target.value })} />
                  {lock && <span className="text-xs text-green-700" title={t('purchaseEditor.inStockHint')}>{t('purchaseEditor.inStock')}</span>}</td>
                <td className="w-20 pr-1"><input aria-label={t('purchaseEditor.itemQty', { n: i + 1 })} inputMode="decimal" className={inputClass} disabled={lock} value={String(l.qty)} onChange={(e) => setLine(i, { qty: e.target.value })} /></td>
                <td className="w-24 pr-1"><select aria-label={t('purchaseEditor.itemUnit', { n: i + 1 })} className={inputClass} disabled={lock} value={l.unit} onChange={(e) => setLine(i, { unit: e.target.value })}>{PURCHASE_UNITS.map((u) => <option key={u}>{u}</option>)}</select></td>
                <td className="w-28 pr-1"><input aria-label={t('purchaseEditor.itemRate', { n: i + 1 })} inputMode="decimal" className={inputClass} disabled={lock} value={String(l.rate)} onChange={(e) => setLine(i, { rate: e.target.value })} /></td>
                {data.gst && <td className="w-20 pr-1"><input aria-label={t('purchaseEditor.itemGst', { n: i + 1 })} inputMode="decimal" className={inputClass} disabled={lock} value={String(l.gstRate ?? '')} onChange={(e) => setLine(i, { gstRate: e.target.value })} /></td>}
                <td className="w-24 pr-1"><input aria-label={t('purchaseEditor.itemHsn', { n: i + 1 })} className={inputClass} disabled={lock} value={l.hsn ?? ''} onChange={(e) => setLine(i, { hsn: e.target.value })} /></td>
                <td className="w-24 pt-2 text-right">{formatCurrency(Number(item?.total ?? 0))}</td>
                <td>{lines.length > 1 && !lock && <button type="button" aria-label={t('purchaseEditor.removeItem', { n: i + 1 })} className="px-2 text-red-500" onClick={() => setLines((ls) => ls.filter((_l, n) => n !== i))}>×</button>}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <div className="mt-2 flex flex-wrap gap-2">
        <button type="button" className={buttonClass} onClick={() => setLines((ls) => [...ls, blank()])}>{t('purchaseEditor.addItem')}</button>
        <PurchaseItemsSheetButtons variant={lines.some((l) => l.shadeCode || l.size || l.colour)} gst={data.gst} products={data.products} showToast={props.showToast}
          onLines={(imported) => setLines((ls) => mergeImported(ls, imported))} />
      </div>
      <div className="mt-4 flex flex-wrap items-start justify-between gap-4">
        <div className="space-y-2 text-sm">
          <div role="radiogroup" aria-label={t('purchaseEditor.payment')} className="flex gap-2">
            {(['unpaid', 'business', 'personal'] as const).map((p) => (
              <button key={p} type="button" role="radio" aria-checked={payment === p} className={payment === p ? primaryClass : buttonClass} onClick={() => choosePayment(p)}>{t(`purchaseEditor.${p}`)}</button>
            ))}
          </div>
          {payment !== 'unpaid' && (
            <>
              <select aria-label={t('purchaseEditor.paymentMode')} className={inputClass} value={mode} onChange={(e) => setMode(e.target.value)}>
                {(['cash', 'upi', 'card', 'bank'] as const).map((m) => <option key={m} value={m}>{t(`purchaseEditor.${m}`)}</option>)}
              </select>
              {items.map((i) => (
                <label key={String(i.name)} className="flex items-center gap-2">
                  <input type="checkbox" checked={ticked.has(String(i.name).toLowerCase())} onChange={() => toggle(String(i.name))} />
                  {String(i.name)} — {formatCurrency(Number(i.total))}
                </label>
              ))}
              <p>{t('purchaseEditor.paying', { amount: formatCurrency(paying) })}</p>
              <p className="text-xs text-gray-500">{t('purchaseEditor.tickedHint')}</p>
            </>
          )}
        </div>
        <div className="text-right text-sm">
          {data.gst && <p>{t('purchaseView.taxable')} {formatCurrency(totals.taxable)}</p>}
          {data.gst && <p>{t('purchaseView.gstTotal')} {formatCurrency(totals.tax)}</p>}
          <p className="text-base font-semibold">{t('purchaseView.total')} <span data-testid="purchase-total">{formatCurrency(totals.total)}</span></p>
          {tdsOn && <PurchaseTdsPanel value={tds} onChange={setTds} settings={data.settings} pan={supplierPan} taxable={totals.taxable} grand={totals.total}
            bill={{ id: editing?.id ?? null, supplierName, date }} bills={data.purchases} />}
        </div>
      </div>
      <div className="mt-4">
        <ExpenseCaFields purchase value={{ ...ca, paymentSource: payment === 'unpaid' ? 'business' : payment }} onChange={setCa} amount={totals.total} gstEnabled={data.gst}
          linkScope={linkScope} linkPicker collapsible />
      </div>
      <div className="mt-4 flex justify-end gap-2">
        <button type="button" className={buttonClass} onClick={() => void savePdf()}>{t('purchaseView.pdf')}</button>
        <button type="button" className={buttonClass} onClick={props.onClose}>{t('purchaseEditor.cancel')}</button>
        <button type="button" className={primaryClass} disabled={saving} onClick={() => void save()}>{t('purchaseEditor.save')}</button>
      </div>
    </Dialog>
  );
}
