// The payment block: the method (a split in amounts of what is to be paid), the UPI code to scan,
// and the bill's totals with the amount in words.
import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { BillTotals } from '../../sales/totals';
import { amountInWords } from '../amountWords';
import { splitAmounts } from '../saveChecks';
import { billSummaryRows } from '../summaryRows';
import { Card, FIELD_CLASS as input, UpiQr } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

const money = (n: number) => formatCurrency(n);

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
      <div className="mt-3 space-y-1 border-t pt-2 text-sm" aria-label={t('billing.totals')}>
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

export function PaymentPanel({ s }: { s: BillingScreen }) {
  const { details, split, payHighlight, totals, hasReturns, returnKind, mode, loaded } = s;
  const { seller, gstOn } = s.data;
  return (
    <PaymentBlock
      method={String(details.paymentMethod ?? '')}
      onMethod={s.payment.chooseMethod}
      split={split as unknown as Record<string, number>}
      base={s.payment.splitBase}
      onSplitAmount={s.payment.onSplitAmount}
      highlight={payHighlight}
      totals={totals}
      hasReturns={hasReturns}
      exchange={returnKind === 'exchange'}
      upi={{ id: String(seller.upiId ?? ''), name: String(seller.upiName || seller.name || '') }}
      mode={mode}
      gstOn={gstOn}
      discount={{ type: details.discountType, value: details.discountValue }}
      received={Number(loaded?.receivedAmount ?? details.receivedAmount) || 0}
    />
  );
}
