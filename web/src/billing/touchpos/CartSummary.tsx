// The foot of the cart above payment: discount and shipping, coupon, loyalty points, the totals with
// their tax split and returns, TDS the customer deducted, the bill's own fields and the e-way bill.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { taxHalfShare, taxOtherHalfShare } from '../../sales/supplyType';
import { FulfillmentStatusSelector } from '../FulfillmentStatusSelector';
import { getFulfillmentType } from '../fulfillment';
import { EWayBillCard } from '../EWayBillCard';
import type { PosScreen } from './usePosScreen';

export function CartSummary({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, actions } = pos;
  const { discount, setDiscount, charges, setCharges, loyalty, customer, points, redeem, gstOn } = s;
  return (
    <>
      <div className="flex gap-2">
        <label className="flex flex-1 items-center gap-1">{t('pos.discount')}
          <input aria-label={t('pos.discount')} type="number" min={0} value={discount.value || ''} onChange={(e) => setDiscount((d) => ({ ...d, value: Math.max(0, Number(e.target.value) || 0) }))} className="w-16 rounded border px-1" />
          <select aria-label={`${t('pos.discount')} type`} value={discount.type} onChange={(e) => setDiscount((d) => ({ ...d, type: e.target.value === 'percentage' ? 'percentage' : 'fixed' }))} className="rounded border">
            <option value="fixed">{t('pos.fixed')}</option><option value="percentage">{t('pos.percentage')}</option>
          </select>
        </label>
        <label className="flex items-center gap-1">{t('pos.shipping')}
          <input aria-label={t('pos.shipping')} type="number" min={0} value={charges.shipping || ''} onChange={(e) => setCharges((c) => ({ ...c, shipping: Math.max(0, Number(e.target.value) || 0) }))} className="w-16 rounded border px-1" />
        </label>
      </div>
      <div className="flex gap-1">
        <input aria-label={t('pos.coupon')} placeholder={t('pos.coupon')} value={s.couponCode} onChange={(e) => s.setCouponCode(e.target.value.toUpperCase())} className="min-w-0 flex-1 rounded border px-1" />
        <button type="button" onClick={() => void actions.applyCoupon()} className="rounded border px-2">{t('pos.apply')}</button>
      </div>
      {loyalty.enabled && customer ? (
        <div className="flex items-center justify-between rounded bg-amber-50 px-2 py-1 text-xs">
          <span>{t('pos.loyaltyPoints')}: {points}{loyalty.rupeesPerPoint !== 1 ? ` (${formatCurrency(points * loyalty.rupeesPerPoint)})` : ''}</span>
          {s.canRedeem ? <button type="button" onClick={() => s.setRedeem((r) => !r)} className="rounded border px-2">{redeem ? t('pos.cancel') : t('pos.redeem')}</button> : null}
        </div>
      ) : null}
      <BillTotals pos={pos} />
      {s.tax.tdsEnabled ? (
        <label className="flex items-center gap-1">{t('pos.tds')}
          <input aria-label={t('pos.tds')} type="number" min={0} value={s.tds || ''} onChange={(e) => s.setTds(Math.min(Math.max(0, Number(e.target.value) || 0), Math.max(0, s.total)))} className="w-20 rounded border px-1" />
          <span>{t('pos.cashToCollect', { amount: formatCurrency(s.total - s.tds) })}</span>
        </label>
      ) : null}
      <BillFields pos={pos} />
      {gstOn ? <EWayBillCard value={s.eway} onChange={s.setEway} /> : null}
    </>
  );
}

function BillTotals({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { cart, gstOn, totals, total, supplyType, hasReturns, refundOnly } = pos.s;
  const qtySum = cart.reduce((sum, l) => sum + (Number(l.qty) || 0), 0);
  const inclusive = cart.some((l) => l.isTaxInclusive && Number(l.gstRate) > 0);
  return (
    <div data-testid="pos-summary">
      <div className="flex justify-between font-semibold"><span>{t('pos.total')} {qtySum} {t('pos.nos')}</span><span>{formatCurrency(totals.purchaseTotal)}</span></div>
      {gstOn && totals.totalTax ? (
        <p className="text-xs text-gray-600">
          {supplyType === 'inter' ? `IGST: ${formatCurrency(totals.totalTax)}` : `CGST: ${formatCurrency(taxHalfShare(totals.totalTax))} + SGST: ${formatCurrency(taxOtherHalfShare(totals.totalTax))}`}
          {inclusive ? t('pos.inclPrice') : ''}
        </p>
      ) : null}
      {totals.discount > 0 ? <p className="text-xs text-green-700">{t('pos.savings', { amount: formatCurrency(totals.discount) })}</p> : null}
      {totals.returnTotal > 0 ? (
        <>
          <div className="flex justify-between text-red-700"><span>{t('pos.lessReturns')}</span><span>−{formatCurrency(totals.returnTotal)}</span></div>
          {hasReturns && !refundOnly ? <p className="text-xs">{t('pos.exchangeBill')} ({t('pos.exchangeNote')})</p> : null}
          <div className="flex justify-between font-bold"><span>{total >= 0 ? t('pos.netPayable') : t('pos.refundDue')}</span><span>{formatCurrency(Math.abs(total))}</span></div>
        </>
      ) : null}
    </div>
  );
}

/** The template's two custom fields and, where the shop tracks it, the fulfilment status. */
function BillFields({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { fieldTitles, tracking, customFields, setCustomFields, mode, fulfillmentStatus, setFulfillmentStatus } = pos.s;
  if (!(fieldTitles.some(Boolean) || tracking)) return null;
  return (
    <div className="flex flex-wrap items-center gap-1" role="group" aria-label={t('pos.customFields')}>
      {fieldTitles.map((title, i) => (title ? (
        <input key={i} aria-label={title} placeholder={title} value={i === 0 ? customFields.customField1 : customFields.customField2}
          onChange={(e) => setCustomFields((f) => ({ ...f, [i === 0 ? 'customField1' : 'customField2']: e.target.value }))} className="min-w-0 flex-1 rounded border px-1" />
      ) : null))}
      {tracking ? <FulfillmentStatusSelector type={getFulfillmentType({ category: mode })} document={{ category: mode, fulfillmentStatus }} onChange={setFulfillmentStatus} variant="inline" /> : null}
    </div>
  );
}
