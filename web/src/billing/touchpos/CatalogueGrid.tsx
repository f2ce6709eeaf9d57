// The catalogue: the sales or service chips, the search box (Enter adds the match, or checks out when
// empty), camera scan, imports and quick add, the phone's category chips, sub-categories, the
// returns history, and the product tiles.
import type { RefObject } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Icon } from '../../core/ui/Icon';
import type { ProductRecord } from '../../products/productRecord';
import { BillingImports } from '../BillingImports';
import { posPrice, tileBadges, tileIcon } from './posCatalogue';
import { emptyQuickAdd } from './posQuickAdd';
import { chipClass } from './posLayout';
import { CategoryStrip } from './CategoryRail';
import { ReturnsHistory } from './ReturnsHistory';
import type { PosScreen } from './usePosScreen';

export function CatalogueGrid({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, actions, returns } = pos;
  const { sub, shown, category } = s;
  return (
    <section className="flex min-w-0 flex-col overflow-hidden">
      <CatalogueToolbar pos={pos} />
      {s.form === 'mobile' ? <CategoryStrip items={s.categories} active={category} allLabel={t('pos.all')} onPick={s.pickCategory} /> : null}
      {s.subs.length > 1 ? <CategoryStrip items={s.subs} active={sub} allLabel={t('pos.allItems')} onPick={s.setSub} /> : null}
      {returns.history.length ? <ReturnsHistory bills={returns.history} onHide={returns.hideHistory} onReturn={returns.startReturn} /> : null}
      <div className="grid flex-1 auto-rows-min grid-cols-[repeat(auto-fill,minmax(8.5rem,1fr))] gap-2 overflow-y-auto p-2" data-testid="pos-grid">
        {shown.map((p) => <ProductTile key={p.id} product={p} price={posPrice(p, s.priceList, s.bulkUnitsOn)} bulkUnitsOn={s.bulkUnitsOn} onAdd={() => actions.add(p)} />)}
        {!shown.length && sub !== 'All' ? (
          <div className="col-span-full p-6 text-center text-gray-600">
            <p className="font-semibold">{t('pos.noProducts', { category, sub })}</p>
            <p className="text-sm">{t('pos.noProductsHint')}</p>
          </div>
        ) : null}
      </div>
    </section>
  );
}

function CatalogueToolbar({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, actions } = pos;
  const { mode, isOwner, canSales, canService, earnings, staffId } = s;
  return (
    <div className="flex flex-wrap items-center gap-2 border-b p-2">
      {canSales || isOwner ? <button type="button" className={chipClass(mode === 'sales')} onClick={() => { s.setMode('sales'); s.setSub('All'); }}>{t('pos.sales')}</button> : null}
      {canService || isOwner ? <button type="button" className={chipClass(mode === 'service')} onClick={() => { s.setMode('service'); s.setSub('All'); }}>{t('pos.service')}</button> : null}
      <SearchBox box={s.searchBox} value={s.search} onChange={s.setSearch} onEnter={actions.onSearchEnter} />
      <button type="button" aria-label={t('pos.camera')} title={t('pos.camera')} onClick={() => s.setCameraOpen(true)} className="rounded-lg border px-2 py-2"><Icon name="photo_camera" /></button>
      <BillingImports onAddLines={actions.importLines} knownProductNames={actions.productNames} />
      <button type="button" aria-label={t('pos.quickAdd')} title={t('pos.quickAdd')} onClick={() => s.setQuickAdd(emptyQuickAdd(mode))} className="rounded-lg border px-3 py-2 text-lg font-bold">+</button>
      {earnings && staffId ? (
        <span className="rounded-lg bg-emerald-50 px-2 py-1 text-xs font-semibold text-emerald-800" data-testid="staff-earnings">
          {t('pos.earnings', { total: formatCurrency(earnings.total) })} · {t('pos.balance', { balance: formatCurrency(earnings.balance) })}
        </span>
      ) : null}
    </div>
  );
}

function SearchBox({ box, value, onChange, onEnter }: { box: RefObject<HTMLInputElement | null>; value: string; onChange(text: string): void; onEnter(): void }) {
  const { t } = useTranslation();
  return (
    <input ref={box} aria-label={t('pos.searchLabel')} placeholder={t('pos.search')} value={value}
      onChange={(e) => onChange(e.target.value)} onKeyDown={(e) => { if (e.key === 'Enter') { e.preventDefault(); onEnter(); } }}
      className="min-w-[10rem] flex-1 rounded-lg border px-3 py-2" />
  );
}

function ProductTile({ product: p, price, bulkUnitsOn, onAdd }: { product: ProductRecord; price: number; bulkUnitsOn: boolean; onAdd(): void }) {
  const { t } = useTranslation();
  const b = tileBadges(p, bulkUnitsOn);
  const look = tileIcon(p.name);
  const image = p.image || p.imageUrl || p.image_url;
  return (
    <button type="button" aria-label={p.name} onClick={onAdd} className="flex flex-col items-center gap-1 rounded-xl border bg-white p-2 text-center shadow-sm active:scale-95">
      {image ? <img src={String(image)} alt="" className="h-14 w-14 rounded object-cover" /> : <span style={{ color: look.colour }}><Icon name={look.icon} className="text-4xl" /></span>}
      <span className="line-clamp-2 text-sm font-semibold">{p.name}</span>
      <span className="text-sm text-indigo-700">{formatCurrency(price)}</span>
      {b.noStock ? <span className="rounded bg-red-100 px-1 text-xs text-red-700">{t('pos.noStock')}</span> : null}
      {b.lowStock !== null ? <span className="rounded bg-amber-100 px-1 text-xs text-amber-800">{t('pos.lowStock', { n: b.lowStock })}</span> : null}
      {b.bulk ? <span className="text-xs text-gray-500">{t('pos.bulkAvailable', { unit: b.bulk })}</span> : null}
    </button>
  );
}
