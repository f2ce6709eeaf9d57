// The billing pieces the billing screen (billingScreen/) and the touch POS share: the card, the
// UPI code to scan, the returned goods' condition, and the customer's sign-off. They show state and
// report the cashier's actions; the rules and the saving live with each screen and the rule modules.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import QRCode from 'qrcode';
import { formatCurrency } from '../core/utils';
import { buildUpiPayUri } from './payLinks';
import { SignaturePad, ReasonDialog } from './SignaturePad';
import './texts';
import './billDocTexts';

/** The class of the billing pieces' text fields. */
export const FIELD_CLASS = 'w-full rounded border border-gray-300 px-2 py-1 text-sm';
const input = FIELD_CLASS;
const money = (n: number) => formatCurrency(n);

export function Card({ title, children, className = '', id }: { title?: string; children: ReactNode; className?: string; id?: string }) {
  return (
    <section id={id} className={`rounded-xl border border-gray-200 bg-white p-3 shadow-sm ${className}`} aria-label={title}>
      {title && <h2 className="mb-2 text-sm font-semibold text-gray-700">{title}</h2>}
      {children}
    </section>
  );
}

export function UpiQr({ upiId, name, total }: { upiId: string; name: string; total: number }) {
  const { t } = useTranslation();
  const [src, setSrc] = useState('');
  const uri = buildUpiPayUri(upiId, name, total);
  useEffect(() => {
    let live = true;
    if (uri) void QRCode.toDataURL(uri, { width: 140, errorCorrectionLevel: 'M', margin: 0 }).then((d) => live && setSrc(d));
    return () => {
      live = false;
    };
  }, [uri]);
  if (!uri) return <p className="text-xs text-gray-600">{t('billing.upiMissing')}</p>;
  return (
    <div className="text-center text-sm">
      <p className="font-semibold">{t('billing.scanToPay')} · {money(total)}</p>
      {src && <img src={src} width={140} height={140} alt={t('billing.scanToPay')} data-upi-uri={uri} className="mx-auto" />}
      {total <= 0 && <p className="text-xs text-gray-600">{t('billing.upiZero')}</p>}
    </div>
  );
}

// ---------------------------------------------------------------- returned goods

type DamagedGoodsProps = { productName?: string; onClose(): void; onSelect(condition: 'resale' | 'damaged', reason: string): void };

// Mounted afresh on every open, so one return's choice and damage reason never carry into the next.
export function DamagedGoodsModal({ isOpen, ...rest }: DamagedGoodsProps & { isOpen: boolean }) {
  return isOpen ? <ConditionChoice {...rest} /> : null;
}

// No choice is made for the cashier: a damaged item confirmed by habit would go back into stock.
function ConditionChoice({ productName, onClose, onSelect }: DamagedGoodsProps) {
  const { t } = useTranslation();
  const [condition, setCondition] = useState<'resale' | 'damaged' | null>(null);
  const [reason, setReason] = useState('');
  return (
    <div role="dialog" aria-label={t('billing.condition')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="w-full max-w-sm space-y-3 rounded-xl bg-white p-4">
        <h2 className="font-semibold">{t('billing.condition')}</h2>
        {productName ? <p className="text-sm font-medium">{productName}</p> : null}
        <p className="text-sm">{t('billing.conditionAsk')}</p>
        <div className="flex gap-2">
          <button type="button" aria-pressed={condition === 'resale'} className={`flex-1 rounded border p-2 text-sm ${condition === 'resale' ? 'border-emerald-600 bg-emerald-50' : ''}`} onClick={() => setCondition('resale')}>{t('billing.resellable')} / {t('billing.addToStock')}</button>
          <button type="button" aria-pressed={condition === 'damaged'} className={`flex-1 rounded border p-2 text-sm ${condition === 'damaged' ? 'border-red-600 bg-red-50' : ''}`} onClick={() => setCondition('damaged')}>{t('billing.damaged')} / {t('billing.defective')}</button>
        </div>
        {condition === 'damaged' && <input className={input} aria-label={t('billing.damageReason')} placeholder={t('billing.damageReason')} value={reason} onChange={(e) => setReason(e.target.value)} />}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('billing.cancel')}</button>
          <button type="button" disabled={!condition} className="rounded bg-indigo-600 px-3 py-1 text-white disabled:opacity-50" onClick={() => condition && onSelect(condition, condition === 'damaged' ? reason : '')}>{t('billing.confirm')}</button>
        </div>
      </div>
    </div>
  );
}

// ---------------------------------------------------------------- sign-off

export type SignState = { signature: string | null; method: 'in_shop' | 'link' | null; skipped: boolean; link: { shareId: string; url: string; saved: boolean; expiresAt?: string } | null };

export function SignOffBlock({ state, ack, refund, onSign, onSkip, note }: { state: SignState; ack: string; refund: boolean; onSign(): void; onSkip(): void; note?: string }) {
  const { t } = useTranslation();
  const chip = state.signature ? (state.method === 'link' ? t('billing.signedPhone') : t('billing.signedHere')) : state.skipped ? t('billing.skipped') : state.link?.saved ? t('billing.waiting') : t('billing.sendLinkFirst');
  return (
    <Card title={t('billing.signature')}>
      {ack && <p className="text-sm">{ack}</p>}
      <p className="my-1 inline-block rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-900" role="status" data-testid="sign-status">{chip}</p>
      <p className="text-xs text-gray-500">{note ?? (refund ? t('billing.createdAfterRefund') : t('billing.createdAfter'))}</p>
      <div className="mt-2 flex gap-2">
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onSign}>{state.signature ? t('billing.signAgain') : t('billing.signHere')}</button>
        {!state.signature && !state.skipped && <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onSkip}>{t('billing.skipSignature')}</button>}
      </div>
    </Card>
  );
}

export function SignPadDialog({ open, heading, dropoff, condition, ack, onClose, onDrawn, onSkip, onEmpty, note, saveLabel, skippable = true }: {
  open: boolean;
  heading: string;
  dropoff: { label: string; answer: string }[];
  /** The condition written at drop-off, under its label. */
  condition?: { label: string; text: string };
  ack: string;
  note: string;
  onClose(): void;
  onDrawn(dataUrl: string): void;
  onSkip(): void;
  /** Told when "Submit" is pressed on an empty pad; without it the pad says so itself. */
  onEmpty?(): void;
  saveLabel?: string;
  skippable?: boolean;
}) {
  const { t } = useTranslation();
  const [empty, setEmpty] = useState(false);
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (open) first.current?.focus();
  }, [open]);
  if (!open) return null;
  return (
    <div role="dialog" aria-label={t('billing.signature')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="w-full max-w-lg space-y-2 rounded-xl bg-white p-4">
        <div className="flex items-start justify-between">
          <div>
            <h2 className="font-semibold">{t('billing.signature')}</h2>
            <p className="text-sm text-gray-600">{heading}</p>
          </div>
          <button ref={first} type="button" aria-label={t('billing.closePad')} onClick={onClose}>✕</button>
        </div>
        {note && <p className="text-sm text-amber-800">{note}</p>}
        {dropoff.length > 0 && (
          <div className="text-sm">
            <p className="font-semibold">{t('billing.itemsReceived')}</p>
            <ul>{dropoff.map((d, i) => <li key={i}>{d.label}: {d.answer === 'yes' ? t('billing.yes') : t('billing.no')}</li>)}</ul>
          </div>
        )}
        {condition?.text && (
          <div className="text-sm">
            <p className="font-semibold">{condition.label}</p>
            <p className="whitespace-pre-line">{condition.text}</p>
          </div>
        )}
        {ack && <p className="text-sm">{ack}</p>}
        <SignaturePad saveLabel={saveLabel ?? t('billing.submit')} onEmpty={() => (onEmpty ? onEmpty() : setEmpty(true))} onSave={(d) => (setEmpty(false), onDrawn(d))} />
        {empty && <p className="text-sm text-amber-700">{t('billing.drawFirst')}</p>}
        {skippable && <button type="button" className="text-sm text-gray-700 underline" onClick={onSkip}>{t('billing.skipSignature')}</button>}
      </div>
    </div>
  );
}

export { ReasonDialog };
