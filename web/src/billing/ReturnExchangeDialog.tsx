// "Process Return" on a saved bill: pick the lines and quantities, the restock condition and how
// the money goes back; the credit note and the rest are written by processReturn.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../frame/utils';
import type { CompanySettingsSource } from '../stores/companies';
import type { InvoiceItem, InvoiceRecord } from './invoiceRecord';
import { getRemainingQty, getReturnEligibility, type ExchangePolicy } from './returnRules';
import { REFUND_METHODS, processReturn, returnLineValue, type RefundMode, type ReturnCondition } from './returnProcess';
import './documentTexts';

type Obj = Record<string, unknown>;

export function ReturnExchangeDialog({ invoice, onClose, showToast, onReturnSuccess, seller, settings, storeId, companyId, logAction, onTriggerInstantSync }: {
  invoice: InvoiceRecord;
  onClose: () => void;
  showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
  onReturnSuccess?: (creditNote: InvoiceRecord, original: InvoiceRecord) => void;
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
  const [openedAt] = useState(() => Date.now());
  const days = Math.floor((openedAt - new Date(invoice.date).getTime()) / 86_400_000);

  const rows = useMemo(() => (invoice.items ?? []).map((line: InvoiceItem) => {
    const remaining = getRemainingQty(line);
    let blocked = '';
    if ((line as Obj).isExchangeAddition) blocked = 'Exchange replacement — not returnable on this bill';
    else if (line.locked) blocked = `Locked: ${String((line as Obj).lockReason ?? '')}`;
    else if (remaining <= 0) blocked = (line as Obj).exchanged ? 'Already exchanged' : (line as Obj).returned ? 'Already refunded' : 'Already processed';
    else {
      const e = getReturnEligibility({ category: (line as Obj).category, subCategory: (line as Obj).subCategory, type: (line as Obj).type, itemType: (line as Obj).itemType, billCategory: invoice.category }, policy, invoice.date);
      if (!e.allowed) blocked = e.reason || 'Returns not allowed';
    }
    return { line, remaining, blocked };
  }), [invoice, policy]);
  const open = rows.filter((r) => !r.blocked);
  const value = (line: InvoiceItem, q: number) => {
    const v = returnLineValue(line, q, gstOn);
    return v.taxable + v.tax;
  };
  const total = rows.reduce((s, r) => s + (r.blocked ? 0 : value(r.line, qty[r.line.id] ?? 0)), 0);

  const confirm = async () => {
    const items = open.filter((r) => (qty[r.line.id] ?? 0) > 0).map((r) => ({ id: r.line.id, productId: r.line.productId, returnQty: qty[r.line.id] }));
    if (!items.length) return showToast('Please select at least one item to return', 'error');
    setBusy(true);
    const r = await processReturn({ invoice, items, refundMode: refund, condition, settings, storeId, companyId, isGSTEnabled: gstOn });
    setBusy(false);
    if (!r.success || !r.creditNote) return showToast(`Failed to process: ${r.error}`, 'error');
    showToast(`Return processed! Refund: ${formatCurrency(Math.abs(r.creditNote.grandTotal))}`, 'success');
    try {
      logAction?.('invoice_return', {
        entity: 'invoice', entityId: invoice.invoiceNo, entityLabel: `Return ${r.creditNote.invoiceNo}`,
        metadata: { originalInvoice: invoice.invoiceNo, refundAmount: Math.abs(r.creditNote.grandTotal), itemCount: items.length, condition, mode: refund, isExchange: false, exchangeItems: [] },
      });
    } catch (error) {
      console.warn('Audit log failed:', error);
    }
    onTriggerInstantSync?.();
    onReturnSuccess?.(r.creditNote, invoice);
    onClose();
  };

  return (
    <div role="dialog" aria-modal="true" aria-label={t('docs.processReturn')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
      <div className="max-h-[90vh] w-[40rem] space-y-3 overflow-auto rounded-lg bg-white p-4 shadow-xl">
        <div className="flex items-start justify-between">
          <div>
            <h2 className="text-lg font-bold">{t('docs.processReturn')}</h2>
            <p className="text-sm text-gray-600">Inv: {invoice.invoiceNo} · {days} days ago · Limit: {invoice.category === 'service' ? policy?.serviceValidity ?? 30 : policy?.salesValidity ?? 7}d</p>
          </div>
          <button type="button" className="rounded border px-2" onClick={onClose}>{t('docs.close')}</button>
        </div>
        {open.length === 0 ? (
          <div className="rounded bg-gray-50 p-3 text-sm"><p className="font-semibold">{t('docs.noneAvailable')}</p><p>{t('docs.allProcessed')}</p></div>
        ) : null}
        <table className="w-full text-sm">
          <thead><tr className="border-b text-left"><th>{t('docs.item')}</th><th>{t('docs.soldAt')}</th><th>{t('docs.available')}</th><th /><th>{t('docs.amount')}</th></tr></thead>
          <tbody>
            {rows.map(({ line, remaining, blocked }) => (
              <tr key={line.id} className="border-b">
                <td>{line.description}{(Number(line.returnedQty) || 0) > 0 && !blocked ? <span className="ml-1 text-xs text-amber-700">Partially processed</span> : null}</td>
                <td>{formatCurrency(value(line, 1))}</td>
                <td>{remaining}</td>
                <td>
                  {blocked ? <span className="text-xs text-gray-500">{blocked}</span> : (
                    <input type="number" min={0} max={remaining} className="w-20 rounded border px-1" aria-label={t('docs.qtyFor', { name: line.description })}
                      value={qty[line.id] ?? 0} onChange={(e) => setQty((q) => ({ ...q, [line.id]: Math.max(0, Math.min(remaining, Number(e.target.value) || 0)) }))} />
                  )}
                </td>
                <td>{formatCurrency(blocked ? 0 : value(line, qty[line.id] ?? 0))}</td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="grid grid-cols-2 gap-3 text-sm">
          <fieldset>
            <legend className="font-semibold">{t('docs.condition')}</legend>
            {(['resellable', 'damaged'] as const).map((c) => (
              <label key={c} className="mr-3"><input type="radio" name="condition" checked={condition === c} onChange={() => setCondition(c)} /> {t(`docs.${c}`)} <span className="text-xs text-gray-500">{c === 'resellable' ? '+Stock' : 'Discard'}</span></label>
            ))}
          </fieldset>
          <label>
            <span className="font-semibold">{t('docs.refundMethod')}</span>
            <select className="w-full rounded border px-1 py-1" aria-label={t('docs.refundMethod')} value={refund} onChange={(e) => setRefund(e.target.value as RefundMode)}>
              {REFUND_METHODS.map((m) => <option key={m.id} value={m.id}>{m.label}</option>)}
            </select>
          </label>
        </div>
        <div className="flex items-center justify-between border-t pt-2">
          <span className="font-bold">{t('docs.totalRefund')}: {formatCurrency(total)}</span>
          <button type="button" disabled={busy || total <= 0 || open.length === 0} className="rounded bg-red-600 px-4 py-1 font-semibold text-white disabled:opacity-50" onClick={() => void confirm()}>
            {busy ? t('docs.processing') : t('docs.confirmReturn')}
          </button>
        </div>
      </div>
    </div>
  );
}
