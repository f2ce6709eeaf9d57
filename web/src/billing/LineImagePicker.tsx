// A bill line's picture: its thumbnail, or a small button to attach one.
import { useTranslation } from 'react-i18next';
import type { InvoiceItem } from '../sales/invoiceRecord';
import './texts';

export function LineImagePicker({ line, disabled, onImage }: { line: InvoiceItem; disabled?: boolean; onImage(id: string, file: File): void }) {
  const { t } = useTranslation();
  const image = typeof line.image === 'string' ? line.image : '';
  return (
    <label className="mt-1 inline-flex cursor-pointer items-center gap-1 text-xs text-indigo-700">
      {image ? <img src={image} alt={t('billing.lineImage')} className="h-8 w-8 rounded border object-cover" /> : <span aria-hidden>📷</span>}
      <span className={image ? 'sr-only' : ''}>{t('billing.lineImage')}</span>
      <input type="file" accept="image/*" className="sr-only" aria-label={t('billing.lineImage')} disabled={disabled}
        onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) onImage(line.id, f); }} />
    </label>
  );
}
