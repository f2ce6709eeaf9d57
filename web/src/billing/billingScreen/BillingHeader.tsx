// The top of the billing screen: its title, the sales or service switch, preview and reset; the
// billing modes (retail, wholesale, party, bulk, quote, estimate) and the billing company.
import { useTranslation } from 'react-i18next';
import { BillingCompanySelect } from '../BillingCompanySelect';
import type { BillingScreen } from './useBillingScreen';
import '../texts';
import '../billDocTexts';

const listButton = (label: string, active: boolean, onClick: () => void) => (
  <button type="button" aria-pressed={active} onClick={onClick} className={`rounded-lg border px-3 py-1 text-sm font-semibold ${active ? 'border-indigo-600 bg-indigo-600 text-white' : 'border-gray-300 bg-white'}`}>{label}</button>
);

export function BillingHeader({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { canSales, canService, category, setDetails, setViewMode, resetNewInvoice, isMobile, mode, priceList, chooseMode, chooseCompany } = s;
  const { settings, companyId, features } = s.data;
  return (
    <>
      <header className="flex flex-wrap items-center justify-between gap-2">
        <h1 className="text-xl font-bold">{s.title}</h1>
        <div className="flex items-center gap-2">
          {(canSales || canService) && (
            <div className="flex gap-1" role="group" aria-label={`${t('billing.sales')} / ${t('billing.service')}`}>
              {canSales && listButton(t('billing.sales'), category !== 'service', () => setDetails((d) => ({ ...d, category: 'sales' })))}
              {canService && listButton(t('billing.service'), category === 'service', () => setDetails((d) => ({ ...d, category: 'service' })))}
            </div>
          )}
          <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={() => setViewMode('preview')}>{t('billdoc.previewButton')}</button>
          <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={resetNewInvoice}>{isMobile ? t('billing.phoneReset') : t('billing.reset')}</button>
        </div>
      </header>
      {!canSales && !canService && <p className="rounded bg-amber-100 p-2 text-sm text-amber-900">{t('billing.noPermission')}</p>}
      <div className="flex flex-wrap gap-1" role="group" aria-label={t('billing.billingMode')}>
        {listButton(t('billing.retail'), mode === 'invoice' && !priceList, () => chooseMode('invoice', ''))}
        {listButton(t('billing.wholesale'), mode === 'invoice' && priceList === 'wholesale', () => chooseMode('invoice', mode === 'invoice' && priceList === 'wholesale' ? '' : 'wholesale'))}
        {listButton(t('billing.party'), mode === 'invoice' && priceList === 'party', () => chooseMode('invoice', mode === 'invoice' && priceList === 'party' ? '' : 'party'))}
        {features.bulkUnitsEnabled && listButton(t('billing.bulkRetail'), mode === 'invoice' && priceList === 'bulk_retail', () => chooseMode('invoice', 'bulk_retail'))}
        {features.bulkUnitsEnabled && listButton(t('billing.bulkWholesale'), mode === 'invoice' && priceList === 'bulk_wholesale', () => chooseMode('invoice', 'bulk_wholesale'))}
        {listButton(t('billing.quote'), mode === 'quote', () => chooseMode('quote'))}
        {listButton(t('billing.estimate'), mode === 'estimate', () => chooseMode('estimate'))}
      </div>
      <BillingCompanySelect settings={settings} companyId={companyId} onChange={chooseCompany} />
    </>
  );
}
