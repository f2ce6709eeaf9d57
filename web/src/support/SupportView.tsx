// The "support" view: the support home for store owners; everyone else is told it is for owners.
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import { useStoreContext } from '../stores/StoreContext';
import { ownerEmail } from './supportClient';
import { SupportChat } from './SupportChat';
import { SupportTicketsPanel } from './SupportTicketsPanel';
import './texts';

export default function SupportView({ currentUser, showToast }: FrameViewProps) {
  const { t } = useTranslation();
  const { activeStore } = useStoreContext();
  if (String(currentUser?.role ?? '').trim().toLowerCase() !== 'owner')
    return <p role="status" className="p-6 text-center text-gray-700" data-view="support">{t('support.ownersOnly')}</p>;
  const email = ownerEmail(currentUser.email);
  const storeName = String(activeStore?.name ?? '') || 'Kestrova Store';
  return (
    <div className="mx-auto max-w-3xl p-4" data-view="support">
      <SupportTicketsPanel ownerEmail={email} storeName={storeName} showToast={showToast}
        renderSelfHelp={(tab, back, toTicket) => (
          <SupportChat ownerEmail={email} ownerName={currentUser.name} storeName={storeName} firstTab={tab} onBack={back} onSkipToTicket={toTicket} showToast={showToast} />
        )} />
    </div>
  );
}
