// The customer's earlier bills above the tiles while Exchange is on: each sold line that can still
// come back offers an exchange or a refund; one fully returned shows how it went.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { getRemainingQty, partlyReturnedLabel } from '../returnRules';

export function ReturnsHistory({ bills, onHide, onReturn }: {
  bills: InvoiceRecord[];
  onHide(): void;
  onReturn(line: InvoiceItem, bill: InvoiceRecord, intent: 'exchange' | 'refund'): void;
}) {
  const { t } = useTranslation();
  return (
    <div className="max-h-[45%] overflow-y-auto border-b bg-red-50 p-2" aria-label={t('pos.historyTitle')} role="region">
      <div className="mb-1 flex items-center justify-between">
        <h3 className="font-bold">{t('pos.historyTitle')} <span className="text-xs font-normal text-gray-600">{t('pos.eligibleBills')}</span></h3>
        <button type="button" onClick={onHide} className="text-sm text-red-700">{t('pos.hideHistory')}</button>
      </div>
      {bills.map((b) => (
        <div key={b.id} className="mb-2 rounded border bg-white p-2 text-sm">
          <p className="font-semibold">#{b.invoiceNo} · {b.paymentMethod} · {String(b.date ?? '').slice(0, 16).replace('T', ' ')} · {formatCurrency(b.grandTotal)}</p>
          {(b.items ?? []).filter((l) => Number(l.qty) > 0).map((l) => {
            const left = getRemainingQty(l);
            return (
              <div key={l.id} className="flex items-center gap-2 py-0.5">
                <span className="flex-1">{l.description} · Sold: {formatCurrency(l.rate)} · Qty: {l.qty} {partlyReturnedLabel(l)}</span>
                {l.locked || left <= 0 ? <span className="rounded bg-gray-200 px-1 text-xs">{String(l.lockReason ?? '').toUpperCase().includes('EXCHANG') ? 'EXCHANGED' : String(l.lockReason ?? '').toUpperCase().includes('REFUND') ? 'REFUNDED' : 'RETURNED'}</span> : (
                  <>
                    <button type="button" onClick={() => onReturn(l, b, 'exchange')} className="rounded border border-red-300 px-2 text-xs">{t('pos.exchange')}</button>
                    <button type="button" onClick={() => onReturn(l, b, 'refund')} className="rounded border border-red-300 px-2 text-xs">{t('pos.refund')}</button>
                  </>
                )}
              </div>
            );
          })}
        </div>
      ))}
      <p className="text-xs font-bold text-gray-600">{t('pos.selectNew')}</p>
    </div>
  );
}
