// The touch point-of-sale screen: category rail, product tiles, a cart (a drawer on phones), hold
// and recall, daily bills, checkout through the billing save path. State and behaviour are in
// usePosScreen, rules in the modules beside it; this component lays the panels out.
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { gridTemplate } from './posLayout';
import { usePosScreen } from './usePosScreen';
import { CategoryRail } from './CategoryRail';
import { CatalogueGrid } from './CatalogueGrid';
import { CartPanel } from './CartPanel';
import { PosDialogs } from './PosDialogs';
import './texts';

export default function TouchPOSView(props: FrameViewProps) {
  const { t } = useTranslation();
  const pos = usePosScreen(props);
  const { s, placement } = pos;
  const grid = <CatalogueGrid pos={pos} />;
  const cartPanel = <CartPanel pos={pos} />;
  const template = gridTemplate(s.width, s.cartWidth);
  return (
    <div data-view="touchpos" data-form={s.form} className="h-full min-h-0">
      {template ? (
        <div className="grid h-[calc(100vh-4rem)] min-h-0" style={{ gridTemplateColumns: template }}>
          <CategoryRail categories={s.categories} dotted={s.dotted} active={s.category} onPick={s.pickCategory} />
          {grid}
          {cartPanel}
        </div>
      ) : (
        <div className="flex h-[calc(100vh-8rem)] min-h-0 flex-col">
          {grid}
          {/* Above the phone's bottom bar (which would cover the checkout button), below dialogs. */}
          {s.drawer ? <div className="fixed inset-0 z-[45] flex flex-col bg-white">{cartPanel}</div> : (
            <button type="button" onClick={placement.openDrawer} className="fixed bottom-20 right-4 z-30 rounded-full bg-indigo-600 px-5 py-3 font-bold text-white shadow-lg">
              {t('pos.viewCart')} ({s.cart.length})
            </button>
          )}
        </div>
      )}
      <PosDialogs pos={pos} />
    </div>
  );
}
