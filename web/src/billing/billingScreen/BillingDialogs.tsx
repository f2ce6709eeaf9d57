// The billing screen's dialogs: the HSN search, the variant chooser, the print preview, a returned
// item's condition, the signature pad and the reason for signing here or skipping.
import { useTranslation } from 'react-i18next';
import { HsnSearchDialog } from '../../products/HsnSearchDialog';
import { priceForList } from '../cartRules';
import { variantsOf } from '../touchpos/posCatalogue';
import { VariantChooser } from '../VariantChooser';
import { PrintPreviewDialog } from '../PrintPreviewDialog';
import { PrinterPickerModal } from '../../printing';
import { DamagedGoodsModal, ReasonDialog, SignPadDialog } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import { CounterIdDialog } from './CounterIdDialog';
import '../texts';

export function BillingDialogs({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { hsnFor, setHsnFor, variantFor, setVariantFor, priceList, printDialog, setPrintDialog, returnDialog, setReturnDialog, showToast, cart } = s;
  const { products, customPriceOf } = s.data;
  const { padOpen, setPadOpen, reasonFor, setReasonFor, sign, ackText, conditionLabel, confirmReason } = s.signOff;
  return (
    <>
      <HsnSearchDialog open={!!hsnFor} onClose={() => setHsnFor(null)} onPick={(e) => {
        const id = hsnFor!;
        setHsnFor(null);
        cart.pickHsn(id, e);
      }} />
      <VariantChooser variants={variantFor ? variantsOf(products, variantFor.product) : null} priceOf={(v) => customPriceOf(v)?.price ?? priceForList(v, priceList)} onPick={cart.pickVariant} onClose={() => setVariantFor(null)} />
      <PrintPreviewDialog data={printDialog} onClose={() => setPrintDialog(null)} />
      <PrinterPickerModal isOpen={s.printerSetup.open} onClose={s.printerSetup.close} onSelect={(pick) => void s.printerSetup.select(pick)} />
      <CounterIdDialog s={s} />
      <DamagedGoodsModal isOpen={!!returnDialog} productName={returnDialog ? String(returnDialog.line.description || returnDialog.line.name || '') : ''} onClose={() => setReturnDialog(null)} onSelect={s.returns.addReturnLine} />
      <SignPadDialog
        open={!!padOpen && !reasonFor}
        heading={s.heading}
        note={padOpen?.note ?? ''}
        dropoff={s.padRecord.checklistItems}
        condition={{ label: conditionLabel, text: s.padRecord.conditionText }}
        ack={ackText}
        onEmpty={() => showToast(t('billing.drawFirst'), 'warning')}
        skippable={!sign.signature && !sign.skipped}
        onClose={() => setPadOpen(null)}
        onDrawn={(d) => setReasonFor({ kind: 'sign', drawn: d })}
        onSkip={() => setReasonFor({ kind: 'skip' })}
      />
      <ReasonDialog
        open={!!reasonFor}
        title={reasonFor?.kind === 'skip' ? t('billing.reasonSkip') : t('billing.reasonSign')}
        hint={t('billing.reasonHint')}
        confirmLabel={reasonFor?.kind === 'skip' ? t('billing.reasonSkipSave') : t('billing.reasonContinue')}
        onCancel={() => setReasonFor(null)}
        onConfirm={confirmReason}
      />
    </>
  );
}
