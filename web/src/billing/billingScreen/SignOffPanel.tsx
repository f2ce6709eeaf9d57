// The customer's sign-off on the screen: the signature block of a bill that needs it, and on a
// service bill with a drop-off checklist, what was received with each item and its condition.
import { useTranslation } from 'react-i18next';
import { SignOffBlock } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function SignOffPanel({ s }: { s: BillingScreen }) {
  const { signatureRequired, sign, ackText, setPadOpen, setReasonFor } = s.signOff;
  if (!(signatureRequired && (s.mode === 'invoice' || s.mode === 'estimate'))) return null;
  return <SignOffBlock state={sign} ack={ackText} refund={s.isRefund} onSign={() => setPadOpen({ note: '' })} onSkip={() => setReasonFor({ kind: 'skip' })} />;
}

export function DropoffChecklist({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { dropoffActive, checklist, conditionLabel } = s.signOff;
  const { updateLine } = s.cart;
  if (!dropoffActive) return null;
  return (
    <div className="mt-2 space-y-2">
      {s.cartLines.map((l) => (
        <div key={l.id} className="rounded border p-2 text-sm" aria-label={`${t('billing.itemsReceived')} ${l.description}`}>
          <p className="font-semibold">{t('billing.itemsReceived')} · {l.description}</p>
          {checklist.map((c) => (
            <div key={c.id} className="flex items-center gap-2">
              <span className="flex-1">{c.label}</span>
              {(['yes', 'no'] as const).map((a) => (
                <button key={a} type="button" aria-pressed={(l.dropoffAnswers?.[c.id] ?? 'no') === a} className={`rounded border px-2 ${(l.dropoffAnswers?.[c.id] ?? 'no') === a ? 'bg-indigo-600 text-white' : ''}`} onClick={() => updateLine(l.id, (x) => ({ ...x, dropoffAnswers: { ...(x.dropoffAnswers ?? {}), [c.id]: a } }))}>
                  {t(`billing.${a}`)}
                </button>
              ))}
            </div>
          ))}
          <textarea className="mt-1 w-full rounded border p-1" maxLength={1200} aria-label={conditionLabel} placeholder={conditionLabel} value={String(l.dropoffCondition ?? '')} onChange={(e) => updateLine(l.id, (x) => ({ ...x, dropoffCondition: e.target.value }))} />
        </div>
      ))}
    </div>
  );
}
