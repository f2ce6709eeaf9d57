// The TDS the customer deducted from an invoice's payment, at most the bill's total.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function TdsCard({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { details, setDetails, mode, category, total } = s;
  if (!(s.data.tax.tdsEnabled && mode === 'invoice' && (category === 'sales' || category === 'service'))) return null;
  return (
    <Card>
      <label className="block text-sm">
        {t('billing.tds')}
        <input
          className="w-full rounded border px-2 py-1"
          aria-label={t('billing.tds')}
          type="number"
          min={0}
          step={0.01}
          value={String(details.tdsReceived ?? 0)}
          onChange={(e) => setDetails((d) => ({ ...d, tdsReceived: Math.min(Math.max(0, Number(e.target.value) || 0), Math.max(0, total)) }))}
        />
      </label>
      <p className="text-xs text-gray-500">{t('billing.tdsNote', { total: formatCurrency(total), cash: formatCurrency(total - (Number(details.tdsReceived) || 0)) })}</p>
    </Card>
  );
}
