// The return panel of exchange mode: the lines of the customer's recent bills, each with a return
// button or the reason it cannot come back.
import { useTranslation } from 'react-i18next';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { partlyReturnedLabel, returnPanelTag, type Eligibility } from '../returnRules';
import { Card } from '../BillingParts';
import '../texts';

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
