// Payment and checkout at the foot of the cart: the method chips, the UPI code, a split across
// methods (what is left goes on credit), the customer's sign-off when the shop asks for it, and
// the checkout button.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { SignOffBlock, UpiQr } from '../BillingParts';
import { splitAmount, splitShare } from './posTotals';
import { chipClass, paymentColumns } from './posLayout';
import { NO_SPLIT } from './usePosState';
import type { PosScreen } from './usePosScreen';

const METHODS = ['cash', 'upi', 'card', 'credit', 'split'] as const;

export function PaymentBar({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, signOff, checkout } = pos;
  const { cart, method, setMethod, setSplit, seller, total, payable, refundOnly, sign } = s;
  const payCols = paymentColumns(s.width, s.form) === 3 ? 'grid-cols-3' : 'grid-cols-5';
  return (
    <>
      {cart.length && !method ? <p className="text-xs font-semibold text-amber-700">{t('pos.selectMethod')}</p> : null}
      <div className={`grid ${payCols} gap-1`}>
        {METHODS.map((m) => (
          <button key={m} type="button" aria-pressed={method === m} onClick={() => { setMethod(m); if (m !== 'split') setSplit(NO_SPLIT); }} className={chipClass(method === m)}>{t(`pos.${m}`)}</button>
        ))}
      </div>
      {method === 'upi' && seller.upiId ? (
        <div className="flex flex-col items-center text-xs">
          <UpiQr upiId={String(seller.upiId)} name={String(seller.upiName || seller.name || '')} total={Math.max(0, payable)} />
          <span>{t('pos.scanToPay')} · {formatCurrency(total)}</span>
        </div>
      ) : null}
      {method === 'split' ? <SplitPayment pos={pos} /> : null}
      {signOff.signatureRequired ? (
        <SignOffBlock state={sign} ack={signOff.ackText} refund={refundOnly} note={t('billing.posSavedAfter')} onSign={() => s.setPadOpen({ note: '' })} onSkip={() => s.setReasonFor({ kind: 'skip' })} />
      ) : null}
      {s.canCreate ? (
        <button type="button" disabled={s.busy} onClick={() => void checkout()} className="w-full rounded-xl bg-indigo-600 py-3 text-lg font-bold text-white disabled:opacity-60">
          {signOff.signatureNeeded ? t('pos.sendSignLink') : refundOnly ? t('pos.generateRefund') : t('pos.checkout', { total: formatCurrency(total) })}
        </button>
      ) : <p className="rounded-xl bg-gray-200 py-3 text-center font-bold">{t('pos.notPermitted')}</p>}
    </>
  );
}

/** Rupees typed per method; each is kept as its per cent of what is payable. */
function SplitPayment({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { split, setSplit, payable } = pos.s;
  const splitSum = (['cash', 'upi', 'card', 'credit'] as const).reduce((sum, k) => sum + splitAmount(split[k], payable), 0);
  return (
    <div className="grid grid-cols-2 gap-1">
      {(['cash', 'upi', 'card', 'credit'] as const).map((k) => (
        <label key={k} className="flex items-center gap-1">{t(`pos.${k}`)}
          <input aria-label={`Split ${t(`pos.${k}`)}`} type="number" min={0} disabled={payable <= 0} defaultValue={split[k] ? splitAmount(split[k], payable) : ''}
            onChange={(e) => setSplit((x) => ({ ...x, [k]: splitShare(e.target.value, payable) }))} className="w-20 rounded border px-1" />
        </label>
      ))}
      <p className={`col-span-2 text-xs ${Math.abs(splitSum - payable) < 0.01 ? 'text-green-700' : 'text-gray-700'}`}>
        {t('pos.splitTotal', { sum: splitSum.toFixed(2) })}{splitSum < payable ? t('pos.splitCredit', { rest: (payable - splitSum).toFixed(2) }) : ''}
      </p>
    </div>
  );
}
