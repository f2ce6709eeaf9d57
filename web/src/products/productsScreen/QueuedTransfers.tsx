// Transfers made offline, until the back end takes or refuses them.
import { useTranslation } from 'react-i18next';
import type { ProductsScreen } from './useProductsScreen';

export function QueuedTransfers({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  if (s.transfers.length === 0) return null;
  return (
    <section aria-label={t('products.queuedTransfers')} className="rounded border border-amber-300 bg-amber-50 p-2 text-sm">
      <b>{t('products.queuedTransfers')}</b>
      {s.transfers.map((x) => (
        <div key={x.key} className="flex items-center gap-2">
          <span>{x.qty} × {x.productName}</span>
          <span className={x.status === 'refused' ? 'text-red-700' : x.status === 'done' ? 'text-green-700' : ''}>{t(`products.${x.status}`)}{x.message ? `: ${x.message}` : ''}</span>
          {x.status !== 'queued' && <button type="button" className="text-xs underline" onClick={() => s.dismissQueued(x.key)}>{t('products.close')}</button>}
        </div>
      ))}
    </section>
  );
}
