// Every dialog the touch screen opens over its panels: held orders, the sign-off, the camera scanner,
// quick add, the condition of returned goods and the variant chooser.
import { BarcodeScannerModal } from '../../products/BarcodeScannerModal';
import { DamagedGoodsModal } from '../BillingParts';
import { VariantChooser } from '../VariantChooser';
import { posPrice, variantsOf } from './posCatalogue';
import { QuickAddDialog } from './PosParts';
import { HeldOrdersDialog } from './HeldOrdersDialog';
import { SignOffDialogs } from './SignOffDialogs';
import type { PosScreen } from './usePosScreen';

export function PosDialogs({ pos }: { pos: PosScreen }) {
  const { s, actions, orders, returns } = pos;
  const { quickAdd, pendingReturn, variantFor, setVariantFor, products, priceList, bulkUnitsOn } = s;
  return (
    <>
      {s.heldOpen ? (
        <HeldOrdersDialog orders={s.held} canDelete={s.currentUser.permissions?.posAccess !== false} onRecall={(o) => void orders.recall(o)}
          onDelete={(o) => void orders.removeHeld(o)} onClose={() => s.setHeldOpen(false)} />
      ) : null}
      <SignOffDialogs pos={pos} />
      <BarcodeScannerModal isOpen={s.cameraOpen} onClose={() => s.setCameraOpen(false)} onScan={actions.scan} />
      {quickAdd ? (
        <QuickAddDialog form={quickAdd} mode={s.mode} saving={s.quickSaving} suggestions={actions.quickSuggestions} onChange={s.setQuickAdd} onSave={() => void actions.saveQuickAdd()} onClose={() => s.setQuickAdd(null)} />
      ) : null}
      <DamagedGoodsModal isOpen={!!pendingReturn} productName={pendingReturn ? String(pendingReturn.line.description || pendingReturn.line.name || '') : ''} onClose={() => s.setPendingReturn(null)} onSelect={returns.acceptReturn} />
      <VariantChooser variants={variantFor ? variantsOf(products, variantFor) : null} priceOf={(v) => posPrice(v, priceList, bulkUnitsOn)} onPick={(v) => { setVariantFor(null); actions.add(v, { skipPicker: true }); }} onClose={() => setVariantFor(null)} />
    </>
  );
}
