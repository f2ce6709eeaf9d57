// The products screen: the active company's catalogue with search, filters and low stock, the product
// form, opening stock, transfers, spreadsheet import and export, label sheets and the forecast.
import type { FrameViewProps } from '../../core/views/viewProps';
import '../editorTexts';
import '../texts';
import { ForecastPanel } from './ForecastPanel';
import { LabelSheet } from './LabelSheet';
import { ListFilters, ProductTypeTabs } from './ListFilters';
import { ProductList } from './ProductList';
import { QueuedTransfers } from './QueuedTransfers';
import { ScreenDialogs } from './ScreenDialogs';
import { ScreenHeader } from './ScreenHeader';
import { StockToolbar } from './StockToolbar';
import { useProductsScreen } from './useProductsScreen';

export default function ProductsView(props: FrameViewProps) {
  const s = useProductsScreen(props);
  if (s.sheet) return <LabelSheet labels={s.sheet.labels} showNames={s.sheet.showNames} onClose={s.closeSheet} />;
  return (
    <div data-view="inventory" className="flex flex-col gap-3 p-3">
      <ScreenHeader s={s} />
      <ProductTypeTabs s={s} />
      <QueuedTransfers s={s} />
      {s.view === 'forecast' ? <ForecastPanel s={s} /> : (
        <>
          <ListFilters s={s} />
          <StockToolbar s={s} />
          <ProductList s={s} />
        </>
      )}
      <ScreenDialogs s={s} />
    </div>
  );
}
