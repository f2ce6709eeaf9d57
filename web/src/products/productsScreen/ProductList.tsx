// The products list: select what is shown, the table (or the phone cards), more rows on demand and
// the totals of what is listed.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { ProductPhoneCards } from './ProductPhoneCards';
import { ProductTable } from './ProductTable';
import { btn } from './styles';
import type { ProductsScreen } from './useProductsScreen';

export function ProductList({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { visible, selected, early, rows, shown, phone, totals } = s;
  return (
    <>
      <div className="flex items-center gap-2 text-sm">
        <button type="button" className="underline" onClick={s.toggleVisible}>
          {visible.length > 0 && visible.every((r) => selected.has(String(r.product.id))) ? t('products.deselectVisible') : t('products.selectVisible')}
        </button>
        <span>{t('products.showing', { shown: visible.length, total: early ? '…' : rows.length })}</span>
      </div>

      {phone ? <ProductPhoneCards s={s} /> : <ProductTable s={s} />}
      <div className="text-center text-sm">
        {s.loadingMore && shown < rows.length && <p role="status">{t('products.loadingMore')}</p>}
        {shown < rows.length ? <button type="button" className={btn} onClick={s.onScrollEnd}>{phone ? t('products.showMore') : t('products.loadMore', { n: rows.length - shown })}</button> : rows.length > 0 && <span>{phone ? t('products.allItemsLoaded') : t('products.allLoaded')}</span>}
      </div>
      <dl className="grid grid-cols-2 gap-2 rounded bg-gray-50 p-2 text-sm md:grid-cols-4">
        <div><dt>{t('products.totalProducts')}</dt><dd className="font-semibold">{early ? '…' : totals.count}</dd></div>
        <div><dt>{t('products.totalBuy')}</dt><dd className="font-semibold">{early ? '…' : formatCurrency(totals.buyValue)}</dd></div>
        <div><dt>{t('products.totalSell')}</dt><dd className="font-semibold">{early ? '…' : formatCurrency(totals.sellValue)}</dd></div>
        <div><dt>{t('products.totalStock')}</dt><dd className="font-semibold">{early ? '…' : totals.stock}</dd></div>
      </dl>
    </>
  );
}
