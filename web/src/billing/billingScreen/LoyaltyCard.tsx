// The customer's loyalty points, what they are worth, and redeeming them on this bill.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function LoyaltyCard({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { loyalty, redeem, setRedeem, totals } = s;
  const { customerPoints } = s.data;
  if (!(loyalty.enabled && customerPoints > 0)) return null;
  return (
    <Card title={t('billing.loyalty')}>
      <p className="text-sm">
        <strong>{t('billing.pts', { n: customerPoints })}</strong>{t('billing.worth', { amount: formatCurrency(customerPoints * loyalty.rupeesPerPoint) })}
        {redeem && totals.pointsRedeemed > 0 && <span className="ml-2 text-emerald-700">{t('billing.pointsApplied', { amount: formatCurrency(totals.pointsRedeemed) })}</span>}
      </p>
      {customerPoints < Math.max(loyalty.minRedeemPoints, 1) ? (
        <p className="text-xs text-gray-500">{t('billing.needsPoints', { n: loyalty.minRedeemPoints })}</p>
      ) : (
        <button type="button" aria-pressed={redeem} className="mt-1 rounded border px-3 py-1 text-sm" onClick={() => setRedeem((r) => !r)}>{redeem ? t('billing.cancel') : t('billing.redeem')}</button>
      )}
    </Card>
  );
}
