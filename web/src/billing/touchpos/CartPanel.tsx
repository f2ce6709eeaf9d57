// The cart: a column on larger screens (its left edge drags to resize) or the phone's drawer. Its
// header holds recall, hold and new bill; below come the customer, today's daily bills, the lines,
// and at the foot the bill's adjustments, totals and payment.
import { useTranslation } from 'react-i18next';
import { CustomerForm } from './CustomerForm';
import { DailyBillsList } from './DailyBillsList';
import { CartLines } from './CartLines';
import { CartSummary } from './CartSummary';
import { PaymentBar } from './PaymentBar';
import type { PosScreen } from './usePosScreen';

export function CartPanel({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, placement, customer } = pos;
  return (
    <aside aria-label={t('pos.cart')} className="relative flex h-full min-h-0 flex-col overflow-hidden border-l bg-white">
      {s.form === 'desktop' ? (
        <div role="separator" aria-orientation="vertical" title={t('pos.resize')} aria-label={t('pos.resize')} onPointerDown={placement.onDragStart} onPointerMove={placement.onDragMove}
          onPointerUp={placement.onDragEnd} onDoubleClick={placement.resetWidth} className="absolute inset-y-0 left-0 z-10 w-1.5 cursor-col-resize hover:bg-indigo-300" />
      ) : null}
      <CartHeader pos={pos} />
      <div className="flex-1 overflow-y-auto">
        <CustomerForm pos={pos} />
        {s.dailyMode && s.showTodays ? (
          <DailyBillsList bills={customer.todaysShown} onLoad={customer.loadBill} onStartFresh={() => { customer.dropLoaded(); s.setShowTodays(false); }} />
        ) : null}
        <CartLines pos={pos} />
      </div>
      <footer className="space-y-2 border-t p-2 text-sm">
        <CartSummary pos={pos} />
        <PaymentBar pos={pos} />
      </footer>
    </aside>
  );
}

function CartHeader({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, placement, orders } = pos;
  const { loaded, held } = s;
  return (
    <header className="flex items-center gap-2 border-b p-2">
      {s.form === 'mobile' ? <button type="button" onClick={placement.closeDrawer} className="rounded border px-2 py-1">{t('pos.back')}</button> : null}
      <h2 className="flex-1 font-bold" data-testid="cart-title">
        {loaded ? <>{t('pos.bill', { no: loaded.invoiceNo })} <span className="rounded bg-amber-200 px-1 text-xs">{t('pos.daily')}</span></> : t('pos.currentOrder')}
      </h2>
      <button type="button" onClick={() => s.setHeldOpen(true)} className="rounded border px-2 py-1 text-sm">{t('pos.recall')}{held.length ? ` (${held.length})` : ''}</button>
      <button type="button" onClick={() => void orders.hold()} className="rounded border px-2 py-1 text-sm">{t('pos.hold')}</button>
      <button type="button" onClick={orders.newBill} className="rounded border px-2 py-1 text-sm">{t('pos.newBill')}</button>
    </header>
  );
}
