// The products screen's header: its title, the owner's transfer button and the list or forecast view.
import { useTranslation } from 'react-i18next';
import '../texts';
import { btn } from './styles';
import type { ProductsScreen } from './useProductsScreen';

export function ScreenHeader({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { view, setView } = s;
  return (
    <header className="flex flex-wrap items-center justify-between gap-2">
      <div>
        <h1 className="text-xl font-bold">{t('navigation.stockInventory')}</h1>
        <p className="text-sm text-gray-600">{t('products.subtitle')}</p>
      </div>
      <div className="flex gap-2">
        {s.owner && <button type="button" className={btn} onClick={() => s.setDialog('transfer')}>{t('products.transfer')}</button>}
        <div role="tablist" aria-label={t('products.viewChoice')} className="flex rounded border">
          <button type="button" role="tab" aria-selected={view === 'list'} className={`px-3 py-1 ${view === 'list' ? 'bg-blue-600 text-white' : ''}`} onClick={() => setView('list')}>{t('products.stockList')}</button>
          <button type="button" role="tab" aria-selected={view === 'forecast'} className={`px-3 py-1 ${view === 'forecast' ? 'bg-blue-600 text-white' : ''}`} onClick={() => setView('forecast')}>{t('products.forecast')}</button>
        </div>
      </div>
    </header>
  );
}
