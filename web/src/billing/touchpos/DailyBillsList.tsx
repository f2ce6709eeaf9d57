// Today's open daily bills (of the typed phone number, when there is one): one loads into the cart,
// or the cashier starts a fresh bill instead.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { InvoiceRecord } from '../../sales/invoiceRecord';

export function DailyBillsList({ bills, onLoad, onStartFresh }: { bills: InvoiceRecord[]; onLoad(bill: InvoiceRecord): void; onStartFresh(): void }) {
  const { t } = useTranslation();
  return (
    <div className="border-b bg-amber-50 p-2">
      <h3 className="text-sm font-bold">{t('pos.todaysInvoices')}</h3>
      {bills.length ? bills.map((b) => (
        <button key={b.id} type="button" onClick={() => onLoad(b)} className="mt-1 block w-full rounded border bg-white p-2 text-left text-sm">
          <span className="font-semibold">{b.customerName || t('pos.walkIn')}</span> #{b.invoiceNo} · {String(b.date ?? '').slice(11, 16)} · {b.customerPhone || 'N/A'} · {t('pos.items', { n: (b.items ?? []).length })} · {formatCurrency(b.grandTotal)}
        </button>
      )) : <p className="text-sm text-gray-600">{t('pos.noMatches')}</p>}
      <button type="button" onClick={onStartFresh} className="mt-1 text-sm font-semibold text-indigo-700">{t('pos.startFresh')}</button>
    </div>
  );
}
