// "Location" of the invoice details card: the store, or one of its warehouses.
import { useTranslation } from 'react-i18next';
import { locationOptions } from './invoiceLocation';
import './detailTexts';

export function InvoiceLocationSelect({ storeName, warehouses, value, onChange }: {
  storeName: unknown;
  warehouses: readonly { name?: unknown }[];
  value: string;
  onChange(location: string): void;
}) {
  const { t } = useTranslation();
  const options = locationOptions(storeName, warehouses, value);
  return (
    <label>
      {t('billDetails.location')}{' '}
      <select className="rounded border px-2 py-1" aria-label={t('billDetails.location')} value={value || options[0]} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => <option key={o} value={o}>{o}</option>)}
      </select>
    </label>
  );
}
