// The summary card: why the last save was refused, the bill's sums, the grand total and the main
// button (save, sign link or refund).
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { PermissionButton } from '../../auth/PermissionButton';
import { compactSummaryRows } from '../summaryRows';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function SummaryCard({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { validation, totals, total, currentUser, mode, saving, saveAndPrint, mainLabel } = s;
  return (
    <Card title={t('billing.summary')}>
      {validation && <p role="alert" className="mb-2 rounded bg-red-50 p-2 text-sm text-red-700">{validation}</p>}
      <dl className="mb-2 grid grid-cols-[1fr_auto] gap-x-3 text-sm">
        {compactSummaryRows(totals, s.data.gstOn, t).filter((r) => !r.total).map((r) => (
          <div key={r.id} className="contents"><dt className="text-gray-600">{r.label}</dt><dd className="text-right">{r.minus ? '- ' : ''}{formatCurrency(r.value)}</dd></div>
        ))}
      </dl>
      <div className="flex items-center justify-between">
        <span className="text-lg font-bold"><span className="mr-2 text-sm font-semibold text-gray-600">{t('billing.grandTotal')}</span><span data-testid="summary-total">{formatCurrency(total)}</span></span>
        <PermissionButton user={currentUser} permission={mode === 'estimate' ? ['quotesCreate', 'quotesEdit'] : ['invoicesCreate', 'serviceInvoicesCreate']} disabled={saving} onClick={() => void saveAndPrint()} className="rounded-lg bg-emerald-600 px-5 py-2 font-semibold text-white disabled:opacity-60">
          {saving ? t('billing.saving') : mainLabel}
        </PermissionButton>
      </div>
    </Card>
  );
}
