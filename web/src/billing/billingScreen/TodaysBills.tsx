// Today's open bills of the daily bill mode (of the phone typed, once it has a few digits): one
// is loaded to be continued, or a fresh bill is started.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { InvoiceRecord } from '../../sales/invoiceRecord';
import { Card } from '../BillingParts';
import '../texts';

const money = (n: number) => formatCurrency(n);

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
