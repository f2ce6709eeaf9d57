// What the products list shows: the product type tabs, then search, scan, low stock and the category
// and sub-category chips.
import { useTranslation } from 'react-i18next';
import '../texts';
import '../noticeTexts';
import { Icon } from '../../core/ui/Icon';
import { fixDamagedRecords, needsFix } from '../damagedRecords';
import { btn } from './styles';
import type { ProductsScreen } from './useProductsScreen';

export function ProductTypeTabs({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  return (
    <div role="tablist" aria-label={t('products.productType')} className="flex gap-2">
      {s.tabs.map((k) => (
        <button key={k} type="button" role="tab" aria-selected={s.tab === k} className={`rounded px-3 py-1 ${s.tab === k ? 'bg-blue-100 font-semibold' : ''}`}
          onClick={() => (s.setTab(k), s.setCategory('All'))}>
          {/* drawn with the icon font the app ships, not emoji a machine may have no font for */}
          <Icon name={k === 'product' ? 'shopping_bag' : k === 'spare' ? 'build' : 'block'} className="mr-1 align-[-0.2em] text-base" />
          {t(k === 'product' ? 'products.tabProducts' : k === 'spare' ? 'products.tabSpare' : 'products.tabDamage')}
        </button>
      ))}
    </div>
  );
}

export function ListFilters({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { showToast } = s.props;
  const { scanField } = s;
  return (
    <>
      <div className="flex flex-wrap items-center gap-2">
        <input type="search" aria-label={t('products.search')} placeholder={t('products.search')} className="rounded border px-2 py-1" value={s.search} onChange={(e) => s.setSearch(e.target.value)} />
        <input ref={scanField} aria-label={t('products.scan')} placeholder={t('products.scan')} data-scan-target="1" className="rounded border px-2 py-1"
          onKeyDown={(e) => { if (e.key === 'Enter' && e.currentTarget.value.trim()) s.runScan(e.currentTarget.value); }} />
        <button type="button" className={btn} title={t('products.cameraScan')} aria-label={t('products.cameraScan')} onClick={() => s.setCameraOpen(true)}><Icon name="photo_camera" /></button>
        <label className="flex items-center gap-1 text-sm"><input type="checkbox" checked={s.lowOnly} onChange={(e) => s.setLowOnly(e.target.checked)} />{t('products.lowOnly')}</label>
        {s.tab === 'damage' && s.damaged.some(needsFix) && (
          <button type="button" className={btn} title={t('products.fixDamagedHint')}
            onClick={async () => { const n = await fixDamagedRecords(); showToast(n ? t('productToasts.fixed', { n }) : t('productNotices.noFixNeeded'), n ? 'success' : 'info'); }}><Icon name="build" className="mr-1 align-[-0.2em] text-base" />{t('productToasts.fixRecords')}</button>
        )}
      </div>
      <div className="flex flex-wrap gap-1" aria-label={t('products.category')}>
        {s.chips.map((c) => <button key={c} type="button" aria-pressed={s.category === c} className={`rounded-full border px-2 text-sm ${s.category === c ? 'bg-blue-600 text-white' : ''}`} onClick={() => s.setCategory(c)}>{c === 'All' ? t('products.all') : c === 'General' ? t('products.general') : c}</button>)}
      </div>
      {s.subChips.length > 0 && (
        <div className="flex flex-wrap gap-1" role="group" aria-label={t('products.subCategory')}>
          {s.subChips.map((c) => <button key={`sub-${c}`} type="button" aria-pressed={s.subCategory === c} className={`rounded-full border px-2 text-xs ${s.subCategory === c ? 'bg-blue-100 font-semibold' : ''}`} onClick={() => s.setSubCategory(c)}>{c === 'All' ? t('products.all') : c || t('products.none')}</button>)}
        </div>
      )}
    </>
  );
}
