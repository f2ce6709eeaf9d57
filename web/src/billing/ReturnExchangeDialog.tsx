// "Process Return" on a saved bill: pick the lines and quantities, the restock condition and how
// the money goes back (processReturn writes the credit note and the rest); in exchange mode the
// same lines are swapped for replacement products (processExchange).
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, generateId } from '../core/utils';
import { readCompanyProducts } from '../products/useCompanyProducts';
import type { CompanySettingsSource } from '../stores/companies';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import { exchangeItemFromProduct, exchangeItemValue, exchangeOutcome, getRemainingQty, getReturnEligibility, refundPriceBook, type ExchangePolicy } from './returnRules';
import { REFUND_METHODS, processExchange, processReturn, returnLineValue, type RefundMode, type ReturnCondition } from './returnProcess';
import { indianDate } from './documentFormat';
import './documentTexts';
import './historyTexts';

type Obj = Record<string, unknown>;

export function ReturnExchangeDialog({ invoice, onClose, showToast, onReturnSuccess, seller, settings, storeId, companyId, logAction, onTriggerInstantSync }: {
  invoice: InvoiceRecord;
  onClose: () => void;
  showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
  /** Gets the credit note of a return, or the updated bill of an exchange. */
  onReturnSuccess?: (result: InvoiceRecord, original: InvoiceRecord) => void;
  seller: Obj;
  settings: CompanySettingsSource | null;
  storeId: string;
  companyId: string;
  logAction?: (action: string, details: Obj) => void;
  onTriggerInstantSync?: () => void;
}) {
  const { t } = useTranslation();
  const gstOn = seller.isGSTEnabled !== false;
  const policy = (seller.exchangePolicy ?? null) as ExchangePolicy | null;
  const [qty, setQty] = useState<Record<string, number>>({});
  const [condition, setCondition] = useState<ReturnCondition>('resellable');
  const [refund, setRefund] = useState<RefundMode>('cash');
  const [busy, setBusy] = useState(false);
  const [exchange, setExchange] = useState(false);
  const [newItems, setNewItems] = useState<ReturnType<typeof exchangeItemFromProduct>[]>([]);
  const [picking, setPicking] = useState(false);
  const [catalogue, setCatalogue] = useState<Obj[] | null>(null);
  const action = exchange ? 'exchange' : 'return';
  const [openedAt] = useState(() => Date.now());
  const days = Math.floor((openedAt - new Date(invoice.date).getTime()) / 86_400_000);

  const rows = useMemo(() => (invoice.items ?? []).map((line: InvoiceItem) => {
    const remaining = getRemainingQty(line);
    let blocked = '';
    if ((line as Obj).isExchangeAddition) blocked = t('docMsg.exchangeReplacement');
    else if (line.locked) blocked = `Locked: ${String((line as Obj).lockReason ?? '')}`;
    else if (remaining <= 0) blocked = (line as Obj).exchanged ? t('docMsg.alreadyExchanged') : (line as Obj).returned ? t('docMsg.alreadyRefunded') : t('docMsg.alreadyProcessed');
    else {
      const e = getReturnEligibility({ category: (line as Obj).category, subCategory: (line as Obj).subCategory, type: (line as Obj).type, itemType: (line as Obj).itemType, billCategory: invoice.category }, policy, invoice.date);
      if (!e.allowed) blocked = e.reason || t('docMsg.returnsNotAllowed');
    }
    return { line, remaining, blocked };
  }), [invoice, policy, t]);
  const open = rows.filter((r) => !r.blocked);
  const value = (line: InvoiceItem, q: number) => {
    const v = returnLineValue(line, q, gstOn);
    return v.taxable + v.tax;
  };
  const total = rows.reduce((s, r) => s + (r.blocked ? 0 : value(r.line, qty[r.line.id] ?? 0)), 0);
  const newValue = newItems.reduce((s, n) => s + exchangeItemValue(n, gstOn).value, 0);
  const difference = total - newValue;

  useEffect(() => {
    if (!exchange || catalogue) return;
    let live = true;
    void readCompanyProducts({ storeId, settings, companyId, user: { role: 'owner' } })
      .then(({ products }) => { if (live) setCatalogue((products as unknown as Obj[]).filter((p) => Number(p.qty) > 0)); })
      .catch((error) => { console.warn('[Exchange] Could not read products:', error); if (live) setCatalogue([]); });
    return () => { live = false; };
  }, [exchange, catalogue, storeId, settings, companyId]);

  const audit = (name: string, details: Obj) => {
    try {
      logAction?.(name, details);
    } catch (error) {
      console.warn('Audit log failed:', error);
    }
  };

  const confirm = async () => {
    const items = open.filter((r) => (qty[r.line.id] ?? 0) > 0).map((r) => ({ id: r.line.id, productId: r.line.productId, returnQty: qty[r.line.id] }));
    if (!items.length) return showToast(t('docMsg.pickReturn'), 'error');
    setBusy(true);
    if (exchange) {
      const x = await processExchange({
        invoice, returnItems: items, newItems, refundMode: difference > 0 ? refund : null, settings, storeId, companyId, isGSTEnabled: gstOn,
      });
      setBusy(false);
      if (!x.success || !x.updatedInvoice) return showToast(t('docMsg.processFailed', { error: x.error }), 'error');
      showToast(exchangeOutcome(x.difference ?? 0, formatCurrency), 'success');
      audit('invoice_exchange', {
        entity: 'invoice', entityId: invoice.invoiceNo, entityLabel: `Exchange ${invoice.invoiceNo}`,
        metadata: {
          originalInvoice: invoice.invoiceNo, refundAmount: Math.max(0, x.difference ?? 0), itemCount: items.length, condition: null, mode: 'exchange', isExchange: true,
          exchangeItems: newItems.map((n) => ({ productId: n.productId, name: n.name, qty: n.qty, price: n.price })),
        },
      });
      onTriggerInstantSync?.();
      onReturnSuccess?.(x.updatedInvoice, invoice);
      return onClose();
    }
    const r = await processReturn({ invoice, items, refundMode: refund, condition, settings, storeId, companyId, isGSTEnabled: gstOn });
    setBusy(false);
    if (!r.success || !r.creditNote) return showToast(t('docMsg.processFailed', { error: r.error }), 'error');
    showToast(t('docMsg.returnDone', { amount: formatCurrency(Math.abs(r.creditNote.grandTotal)) }), 'success');
    audit('invoice_return', {
      entity: 'invoice', entityId: invoice.invoiceNo, entityLabel: `Return ${r.creditNote.invoiceNo}`,
      metadata: { originalInvoice: invoice.invoiceNo, refundAmount: Math.abs(r.creditNote.grandTotal), itemCount: items.length, condition, mode: refund, isExchange: false, exchangeItems: [] },
    });
    onTriggerInstantSync?.();
    onReturnSuccess?.(r.creditNote, invoice);
    onClose();
  };

  const title = exchange ? t('docs.processExchange') : t('docs.processReturn');
  const limit = invoice.category === 'service' ? policy?.serviceValidity ?? 30 : policy?.salesValidity ?? 7;
  const setNewQty = (id: string, q: number) => setNewItems((list) => list.map((n) => (n.id === id ? { ...n, qty: Math.max(1, Math.floor(q) || 1) } : n)));
  const canConfirm = !busy && total > 0 && open.length > 0 && (!exchange || newItems.length > 0);
  return (
    <div role="dialog" aria-modal="true" aria-label={title} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
      <div className="max-h-[90vh] w-[44rem] space-y-3 overflow-auto rounded-lg bg-white p-4 shadow-xl">
        <div className="flex items-start justify-between">
          <div>
            <h2 className="text-lg font-bold">{title}</h2>
            <p className="text-sm text-gray-600">Inv: {invoice.invoiceNo} · {indianDate(invoice.date)} · {t('docs.daysAgo', { count: days })} · Limit: {limit}d</p>
          </div>
          <div className="flex items-center gap-2">
            <label className="flex items-center gap-1 text-sm font-semibold">
              <input type="checkbox" role="switch" aria-checked={exchange} checked={exchange} onChange={(e) => { setExchange(e.target.checked); setQty({}); }} />
              {exchange ? t('docs.exchangeMode') : t('docs.returnMode')}
            </label>
            <button type="button" className="rounded border px-2" onClick={onClose}>{t('docs.close')}</button>
          </div>
        </div>
        {open.length === 0 ? (
          <div className="rounded bg-gray-50 p-3 text-sm"><p className="font-semibold">{t('docs.noneAvailableFor', { action })}</p><p>{t('docs.allProcessed')}</p></div>
        ) : null}
        <table className="w-full text-sm">
          <thead><tr className="border-b text-left"><th>{t('docs.item')}</th><th>{t('docs.soldAt')}</th><th>{t('docs.available')}</th><th /><th>{t('docs.amount')}</th></tr></thead>
          <tbody>
            {rows.map(({ line, remaining, blocked }) => (
              <tr key={line.id} className="border-b">
                <td>{line.description}{(Number(line.returnedQty) || 0) + (Number(line.exchangedQty) || 0) > 0 && !blocked ? <span className="ml-1 text-xs text-amber-700">{t('docMsg.partlyProcessed')}</span> : null}</td>
                <td>{formatCurrency(value(line, 1))}</td>
                <td>{remaining}</td>
                <td>
                  {blocked ? <span className="text-xs text-gray-500">{blocked}</span> : (
                    <input type="number" min={0} max={remaining} className="w-20 rounded border px-1" aria-label={t(exchange ? 'docs.qtyForExchange' : 'docs.qtyFor', { name: line.description })}
                      value={qty[line.id] ?? 0} onChange={(e) => setQty((q) => ({ ...q, [line.id]: Math.max(0, Math.min(remaining, Number(e.target.value) || 0)) }))} />
                  )}
                </td>
                <td>{formatCurrency(blocked ? 0 : value(line, qty[line.id] ?? 0))}</td>
              </tr>
            ))}
          </tbody>
        </table>
        {exchange ? (
          <section aria-label={t('docs.newItems')} className="space-y-2 rounded border border-indigo-200 bg-indigo-50/40 p-2 text-sm">
            <div className="flex items-center justify-between">
              <h3 className="font-semibold">{t('docs.newItems')}</h3>
              <button type="button" className="rounded border bg-white px-2 py-0.5" onClick={() => setPicking((v) => !v)}>{t('docs.addItem')}</button>
            </div>
            {picking ? (
              <div className="grid grid-cols-3 gap-1">
                {(catalogue ?? []).map((p) => (
                  <button key={String(p.id)} type="button" className="rounded border bg-white p-1 text-left"
                    onClick={() => { setNewItems((list) => [...list, exchangeItemFromProduct(p, generateId())]); setPicking(false); }}>
                    <span className="block font-semibold">{String(p.name ?? '')}</span>
                    <span className="text-xs text-gray-600">{formatCurrency(Number(p.price ?? p.sellPrice) || 0)} • Stock: {Number(p.qty) || 0}</span>
                  </button>
                ))}
              </div>
            ) : null}
            {newItems.map((n) => (
              <div key={n.id} className="flex items-center justify-between gap-2">
                <span className="flex-1">{n.name}</span>
                <input type="number" min={1} className="w-16 rounded border px-1" aria-label={t('docs.newQtyFor', { name: n.name })} value={n.qty} onChange={(e) => setNewQty(n.id, Number(e.target.value))} />
                <span className="w-24 text-right">{formatCurrency(exchangeItemValue(n, gstOn).value)}</span>
                <button type="button" className="rounded border px-1 text-red-700" aria-label={t('docs.removeItem', { name: n.name })} onClick={() => setNewItems((list) => list.filter((x) => x.id !== n.id))}>×</button>
              </div>
            ))}
            <div className="space-y-0.5 border-t pt-1">
              <div className="flex justify-between"><span>{t('docs.returnValue')}</span><span>{formatCurrency(total)}</span></div>
              <div className="flex justify-between"><span>{t('docs.newItemsValue')}</span><span>{formatCurrency(newValue)}</span></div>
              <div className="flex justify-between font-bold"><span>{difference >= 0 ? t('docs.refundToCustomer') : t('docs.amountDue')}</span><span>{formatCurrency(Math.abs(difference))}</span></div>
            </div>
          </section>
        ) : null}
        <div className="grid grid-cols-2 gap-3 text-sm">
          {!exchange ? (
            <fieldset>
              <legend className="font-semibold">{t('docs.condition')}</legend>
              {(['resellable', 'damaged'] as const).map((c) => (
                <label key={c} className="mr-3"><input type="radio" name="condition" checked={condition === c} onChange={() => setCondition(c)} /> {t(`docs.${c}`)} <span className="text-xs text-gray-500">{c === 'resellable' ? '+Stock' : 'Discard'}</span></label>
              ))}
            </fieldset>
          ) : <div />}
          {!exchange || difference > 0 ? (
            <label>
              <span className="font-semibold">{t('docs.refundMethod')}</span>
              <select className="w-full rounded border px-1 py-1" aria-label={t('docs.refundMethod')} value={refund} onChange={(e) => setRefund(e.target.value as RefundMode)}>
                {REFUND_METHODS.map((m) => <option key={m.id} value={m.id}>{m.label}</option>)}
              </select>
            </label>
          ) : null}
        </div>
        <div className="flex items-center justify-between border-t pt-2">
          <div>
            <p className="font-bold">{exchange ? t('docs.totalExchange') : t('docs.totalRefund')}: {formatCurrency(total)}</p>
            <p className="text-xs text-gray-600">{t('docs.refundGivenBy', { shop: String(seller.name || '') || t('docs.theShop'), book: t(`docs.priceBooks.${refundPriceBook(invoice as Obj)}`) })}</p>
          </div>
          <button type="button" disabled={!canConfirm} className="rounded bg-red-600 px-4 py-1 font-semibold text-white disabled:opacity-50" onClick={() => void confirm()}>
            {busy ? t('docs.processing') : exchange ? t('docs.confirmExchange') : t('docs.confirmReturn')}
          </button>
        </div>
      </div>
    </div>
  );
}
