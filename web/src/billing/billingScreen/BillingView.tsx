// The billing screen: scan or type items, pick the customer, take the payment, save. It composes
// the panels beside it over the state of useBillingScreen; the rules live in billing/'s modules.
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { isBillReturnable } from '../returnRules';
import { BillPreview } from '../BillPreview';
import { PrintPreviewDialog } from '../PrintPreviewDialog';
import '../billDocTexts';
import '../texts';
import { useBillingScreen } from './useBillingScreen';
import { BillingHeader } from './BillingHeader';
import { InvoiceDetailsCard } from './InvoiceDetailsCard';
import { TodaysBills } from './TodaysBills';
import { CartPanel } from './CartPanel';
import { ReturnPanel } from './ReturnPanel';
import { CustomerPanel } from './CustomerPanel';
import { DiscountCard } from './DiscountCard';
import { DocumentFields } from './DocumentFields';
import { LoyaltyCard } from './LoyaltyCard';
import { TdsCard } from './TdsCard';
import { PaymentPanel } from './PaymentBlock';
import { SignOffPanel } from './SignOffPanel';
import { SummaryCard } from './SummaryCard';
import { BillingDialogs } from './BillingDialogs';

export default function BillingView(props: FrameViewProps) {
  const { t } = useTranslation();
  const s = useBillingScreen(props);
  const { viewMode, setViewMode, printSnapshot, printDialog, setPrintDialog, dailyMode, showTodays, exchangeMode, buyer, daily, returns, returnPanelRef, panelFlash } = s;

  if (viewMode === 'preview') {
    return (
      <div className="mx-auto max-w-7xl space-y-3 p-3" data-view="billing">
        <div className="flex items-center justify-between print:hidden">
          <h1 className="text-xl font-bold">{t('billdoc.preview')}</h1>
          {!printSnapshot && <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={() => setViewMode('edit')}>{t('billdoc.edit')}</button>}
        </div>
        <BillPreview data={printSnapshot ?? s.livePreview} />
        <PrintPreviewDialog data={printDialog} onClose={() => setPrintDialog(null)} />
      </div>
    );
  }

  return (
    <div className="mx-auto max-w-7xl space-y-3 p-3" data-view="billing">
      <BillingHeader s={s} />

      {/* min-w-0: a wide items table scrolls inside its card instead of widening the page */}
      <div className="grid gap-3 lg:grid-cols-[5fr_3fr]">
        <div className="min-w-0 space-y-3">
          <InvoiceDetailsCard s={s} />

          {dailyMode && showTodays && (
            <TodaysBills bills={daily.todaysBills} phone={String(buyer.phone ?? '')} onLoad={daily.loadDailyBill} onFresh={daily.startFresh} returnable={exchangeMode ? (b) => isBillReturnable(b, returns.eligibility) : undefined} />
          )}

          <CartPanel s={s} />

          {exchangeMode && (
            <div ref={returnPanelRef}>
              <ReturnPanel bills={returns.recentBills} eligibility={returns.eligibility} onReturn={(l, b) => returns.returnFromHistory(l, b)} highlight={panelFlash} />
            </div>
          )}
        </div>

        <div className="min-w-0 space-y-3">
          <CustomerPanel s={s} />
          <DiscountCard s={s} />
          <DocumentFields s={s} />
          <LoyaltyCard s={s} />
          <TdsCard s={s} />
          <PaymentPanel s={s} />
          <SignOffPanel s={s} />
          <SummaryCard s={s} />
        </div>
      </div>

      <BillingDialogs s={s} />
    </div>
  );
}
