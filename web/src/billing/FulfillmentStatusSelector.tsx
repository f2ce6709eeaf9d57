// The job or delivery status of one document, as a select.
import { useTranslation } from 'react-i18next';
import type { FulfillmentFamily } from '../sales/invoiceRecord';
import { currentStatus, isActiveInvoice, statusesOf } from './fulfillment';
import './documentTexts';

export function FulfillmentStatusSelector({ type, document, onChange, disabled = false, variant = 'default' }: {
  type: FulfillmentFamily;
  document: Record<string, unknown>;
  onChange: (status: string) => void;
  disabled?: boolean;
  variant?: 'default' | 'compact' | 'dark' | 'inline';
}) {
  const { t } = useTranslation();
  const locked = !isActiveInvoice(document);
  return (
    <label className={`flex items-center gap-2 text-sm ${variant === 'dark' ? 'text-white' : ''}`}>
      {variant === 'default' && <span className="font-semibold">{t('docs.deliveryStatus')}</span>}
      {(variant === 'dark' || variant === 'inline') && <span>{t('docs.status')}</span>}
      <select
        aria-label={t('docs.statusLabel')}
        className="rounded border px-2 py-1 text-gray-900"
        value={currentStatus(document)}
        disabled={disabled || locked}
        onChange={(e) => onChange(e.target.value)}
      >
        {statusesOf(type).map((s) => (
          <option key={s} value={s}>{t(`docs.stages.${s}`, { defaultValue: s })}</option>
        ))}
      </select>
      {locked && <span className="text-xs text-gray-500">{variant === 'compact' ? 'Locked' : t('docs.locked')}</span>}
    </label>
  );
}
