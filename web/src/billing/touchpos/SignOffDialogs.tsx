// The sign-off's dialogs: the pad the customer signs in the shop, and the reason asked for signing
// here or for skipping. The pad steps aside while the reason is asked.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { ReasonDialog, SignPadDialog } from '../BillingParts';
import type { PosScreen } from './usePosScreen';

export function SignOffDialogs({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, signOff } = pos;
  const { padOpen, setPadOpen, reasonFor, setReasonFor, sign } = s;
  return (
    <>
      <SignPadDialog
        open={!!padOpen && !reasonFor}
        heading={[String(s.seller.name || 'Shop'), String(s.buyer.name || 'Customer'), formatCurrency(s.total)].join(' · ')}
        note={padOpen?.note ?? ''}
        dropoff={[]}
        ack={signOff.ackText}
        saveLabel={t('billing.posSignSave')}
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
        onConfirm={signOff.confirmReason}
      />
    </>
  );
}
