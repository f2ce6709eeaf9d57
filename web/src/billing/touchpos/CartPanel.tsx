// The cart: a column on larger screens (its left edge drags to resize) or the phone's drawer. Its
// header holds recall, hold and new bill; below come the customer, today's daily bills, the lines,
// and at the foot the bill's adjustments, totals and payment.
import { useState } from 'react';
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
      <CustomerSection pos={pos} />
      <div className="min-h-0 flex-1 overflow-y-auto">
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

/** The customer's fields scroll on their own and fold away, so the order's lines always keep room below them. */
function CustomerSection({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(true);
  const buyer = pos.s.buyer;
  const who = String(buyer.name || buyer.phone || '');
  return (
    <section aria-label={t('pos.customerDetails')} className={`flex shrink-0 flex-col border-b ${open ? 'max-h-[38%]' : ''}`}>
      <button type="button" aria-expanded={open} onClick={() => setOpen((o) => !o)} className="flex items-center justify-between px-2 py-1 text-left text-sm font-semibold text-gray-700">
        <span className="truncate">{t('pos.customerDetails')}{who ? ` · ${who}` : ''}</span>
        <span aria-hidden="true">{open ? '▴' : '▾'}</span>
      </button>
      {open ? <div className="min-h-0 overflow-y-auto"><CustomerForm pos={pos} /></div> : null}
    </section>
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
