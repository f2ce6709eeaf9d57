// The discount card: a coupon code, the bill's discount (a share or an amount), shipping and
// extra charges.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function DiscountCard({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { details, setDetails, couponCode, setCouponCode, coupon, totals } = s;
  return (
    <Card title={t('billing.discount')}>
      <div className="flex flex-wrap items-end gap-2 text-sm">
        <label>
          {t('billing.coupon')}
          <input className="ml-1 rounded border px-2 py-1" aria-label={t('billing.coupon')} value={couponCode} onChange={(e) => setCouponCode(e.target.value.toUpperCase())} />
        </label>
        <button type="button" className="rounded border px-2 py-1" onClick={() => void s.payment.applyCoupon()}>{t('billing.apply')}</button>
        {coupon && <span className="text-emerald-700">{t('billing.applied', { code: coupon.code })}</span>}
      </div>
      <div className="mt-2 grid grid-cols-3 gap-2 text-sm">
        <label>
          {t('billing.discount')} ({details.discountType === 'fixed' ? '₹' : '%'})
          <input className="w-full rounded border px-2 py-1" aria-label={t('billing.discount')} type="number" min={0} max={details.discountType === 'fixed' ? undefined : 100} value={String(details.discountValue ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, discountValue: Number(e.target.value) || 0 }))} />
          <button type="button" className="text-xs text-indigo-700" onClick={() => setDetails((d) => ({ ...d, discountType: d.discountType === 'fixed' ? 'percentage' : 'fixed' }))}>{details.discountType === 'fixed' ? '%' : t('billing.fixed')}</button>
          {details.discountType !== 'fixed' && Number(details.discountValue) > 0 && (
            <span className="block text-xs text-gray-500" data-testid="discount-hint">{t('billing.discountHint', { amount: formatCurrency(((totals.taxableAmount + totals.totalTax) * Number(details.discountValue)) / 100) })}</span>
          )}
        </label>
        <label>
          {t('billing.shipping')}
          <input className="w-full rounded border px-2 py-1" aria-label={t('billing.shipping')} type="number" min={0} value={String(details.shippingCharges ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, shippingCharges: Math.max(0, Number(e.target.value) || 0) }))} />
        </label>
        <label>
          {t('billing.extra')}
          <input className="w-full rounded border px-2 py-1" aria-label={t('billing.extra')} type="number" min={0} value={String(details.additionalCharges ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, additionalCharges: Math.max(0, Number(e.target.value) || 0) }))} />
        </label>
      </div>
    </Card>
  );
}
