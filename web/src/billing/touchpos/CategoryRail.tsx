// The categories: a rail down the left on tablets and desktops (a dot marks one with sub-categories),
// and rows of chips above the tiles for a phone's categories and any category's sub-categories.
import { useTranslation } from 'react-i18next';
import { chipClass } from './posLayout';

export function CategoryRail({ categories, dotted, active, onPick }: { categories: string[]; dotted: Set<string>; active: string; onPick(category: string): void }) {
  const { t } = useTranslation();
  return (
    <nav aria-label={t('pos.categories')} className="flex flex-col gap-1 overflow-y-auto border-r bg-gray-50 p-1">
      {categories.map((c) => (
        <button key={c} type="button" aria-pressed={active === c} onClick={() => onPick(c)}
          className={`relative rounded-lg px-1 py-2 text-center text-xs font-semibold ${active === c ? 'bg-indigo-600 text-white' : 'bg-white text-gray-700'}`}>
          {c === 'All' ? t('pos.all') : c === 'General' ? t('pos.general') : c}
          {dotted.has(c.toLowerCase()) ? <span aria-hidden className="absolute right-1 top-1 h-1.5 w-1.5 rounded-full bg-amber-500" /> : null}
        </button>
      ))}
    </nav>
  );
}

/** One row of chips; `allLabel` names the 'All' entry. */
export function CategoryStrip({ items, active, allLabel, onPick }: { items: string[]; active: string; allLabel: string; onPick(item: string): void }) {
  const { t } = useTranslation();
  return (
    <div className="flex gap-1 overflow-x-auto border-b p-1">
      {items.map((c) => <button key={c} type="button" className={chipClass(active === c)} onClick={() => onPick(c)}>{c === 'All' ? allLabel : c === 'General' ? t('pos.general') : c}</button>)}
    </div>
  );
}
