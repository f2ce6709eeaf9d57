// The similar-products panel of the product form: existing names close to the one typed, the closest
// first, each open for editing in its place.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { ProductRecord } from '../productRecord';

export function SimilarProducts({ similar, onEdit }: { similar: { product: ProductRecord; score: number }[]; onEdit?: (p: ProductRecord) => void }) {
  const { t } = useTranslation();
  if (similar.length === 0) return null;
  const high = similar[0].score >= 80;
  return (
    <section className="col-span-2 rounded bg-amber-50 p-2 text-sm" aria-label={high ? t('products.highSimilarity') : t('products.similarFound')}>
      <b>{high ? t('products.highSimilarity') : t('products.similarFound')}</b>
      {high && <p role="alert" className="text-amber-900">{t('products.similarWarning')}</p>}
      <ul>
        {similar.map((s) => (
          <li key={s.product.id} className="mt-1 flex items-center justify-between gap-2 border-t border-amber-200 pt-1">
            <span>
              <b>{s.product.name}</b> <span className="rounded bg-amber-200 px-1 text-xs">{t('products.match', { n: s.score })}</span>
              <span className="block text-xs text-gray-600">{s.product.category || 'General'}{s.product.subCategory ? ` › ${s.product.subCategory}` : ''} · {formatCurrency(Number(s.product.sellPrice) || 0)} · {t('products.qty')}: {Number(s.product.qty) || 0}</span>
            </span>
            {/* a damaged record is no product: the form would save it as one */}
            {onEdit && !s.product.damagedRecord && <button type="button" className="shrink-0 rounded border bg-white px-2 py-0.5" aria-label={`${t('products.edit')} ${s.product.name}`} onClick={() => onEdit(s.product)}>{t('products.edit')}</button>}
          </li>
        ))}
      </ul>
    </section>
  );
}
