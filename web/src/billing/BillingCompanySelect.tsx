// Which of the store's companies the bill is made for; shown only in a store with several.
import { useTranslation } from 'react-i18next';
import { getCompanies, isCompanyGstEnabled, isDefaultCompanyId, isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import './texts';

export function BillingCompanySelect({ settings, companyId, onChange }: {
  settings: CompanySettingsSource | null;
  companyId: string;
  onChange(companyId: string): void;
}) {
  const { t } = useTranslation();
  const companies = isMultiCompanyStore(settings) ? getCompanies(settings).filter((c) => c.id) : [];
  if (companies.length < 2) return null;
  // The main company may be known by its id or as "default".
  const value = String((companies.find((c) => String(c.id) === companyId) ?? companies.find((c) => isDefaultCompanyId(c.id, settings)) ?? companies[0]).id);
  return (
    <label className="flex items-center gap-2 text-sm">
      {t('billing.billingCompany')}
      <select className="rounded border px-2 py-1" aria-label={t('billing.billingCompany')} value={value} onChange={(e) => onChange(e.target.value)}>
        {companies.map((c) => (
          <option key={String(c.id)} value={String(c.id)}>
            {(c.name || t('billing.company')) + (isCompanyGstEnabled(settings, c.id) ? ' (GST)' : '')}
          </option>
        ))}
      </select>
    </label>
  );
}
