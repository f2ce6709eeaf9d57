// One day of a supplier in the payout book: its lines with their paid marks, the totals, and the
// day's payment status with mode, reference and splits. Locked once settled, until unlocked.
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import type { SupplierDayPayment } from './payables';
import { dayCard, remainingSplit, type Split } from './payoutBook';
import type { BookLine, SupplierDay } from './supplierDues';
import { DayBillsPanel } from './DayBillsPanel';
import { FilePickButton, PasteBox, Thumb } from './SupplierImageInputs';
import { buttonClass, ddmmyyyy, inputClass, primaryClass } from './ui';
import './payoutTexts';
import './supplierImageTexts';

export interface DayActions {
  payLine(index: number): void;
  unpayLine(index: number): void;
  payDay(indexes: number[]): void;
  markUnpaid(): void;
  setField(field: string, value: unknown): void;
  clearBalance(remaining: number): void;
  unlock(): void;
  share(): void;
  pdf?(): void;
  attachProof(file: File): Promise<void>;
  addBill(file: File): Promise<void>;
  removeBill(index: number): void;
}

const clock = (at: string) => {
  const d = new Date(at);
  return Number.isNaN(d.getTime()) ? '' : d.toLocaleTimeString('en-IN', { hour: 'numeric', minute: '2-digit', hour12: true });
};

function timeRange(lines: readonly BookLine[]): string {
  const times = lines.map((l) => l.at).filter((a) => !Number.isNaN(Date.parse(a))).sort();
  if (times.length === 0) return '';
  const first = clock(times[0]);
  const last = clock(times[times.length - 1]);
  return first === last ? first : `${first} – ${last}`;
}

const badge = { paid: 'bg-green-100 text-green-800', partial: 'bg-amber-100 text-amber-800', unpaid: 'bg-red-100 text-red-700' } as const;

export function PayoutDayCard({ day, payment, bills, unlocked, standard, actions, toast, tools }: {
  day: SupplierDay; payment: SupplierDayPayment | undefined; bills: readonly string[]; unlocked: boolean; standard: boolean; actions: DayActions;
  toast: (m: string, type?: 'success' | 'error' | 'warning' | 'info') => void; tools?: ReactNode;
}) {
  const { t } = useTranslation();
  const card = dayCard(day, payment, unlocked);
  const [clicks, setClicks] = useState<Record<number, number>>({});
  const label = ddmmyyyy(day.date);
  const unpaidIdx = card.flags.map((f, i) => (f ? -1 : i)).filter((i) => i >= 0);
  const remaining = remainingSplit(day, payment);

  const clickPaid = (i: number) => {
    if (card.locked) return;
    const n = (clicks[i] ?? 0) + 1;
    if (n >= 3) {
      setClicks({ ...clicks, [i]: 0 });
      actions.unpayLine(i);
      return;
    }
    setClicks({ ...clicks, [i]: n });
    toast(n === 1 ? t('payouts.clickMore', { n: 2 }) : t('payouts.clickOne'));
  };

  const variant = (l: BookLine) => {
    const v = l.variationData ?? {};
    const parts = [v.shadeCode && t('payouts.shade', { v: v.shadeCode }), v.size && t('payouts.size', { v: v.size }), (v.colour ?? v.color) && t('payouts.colour', { v: v.colour ?? v.color })].filter(Boolean);
    return parts.length ? ` (${parts.join(' · ')})` : '';
  };

  return (
    <section aria-label={`Day ${label}`} className={`rounded-lg border p-3 ${standard && card.status === 'paid' ? 'border-green-300 bg-green-50' : 'bg-white'}`}>
      <header className="mb-2 flex flex-wrap items-center justify-between gap-2">
        <div>
          <span className="font-semibold">{label}</span>
          {timeRange(day.items) && <span className="ml-2 text-xs text-gray-500">🕒 {timeRange(day.items)}</span>}
          <span className="ml-2 text-xs text-gray-500">{t('payouts.items', { n: day.items.length })}</span>
        </div>
        <div className="flex items-center gap-2">
          {tools}
          {actions.pdf && <button type="button" className={buttonClass} title={t('payouts.dayPdfTitle')} onClick={actions.pdf}>{t('payouts.dayPdf')}</button>}
          <span data-testid="day-amount" className="font-semibold">{card.status === 'paid' ? formatCurrency(day.cost) : `${card.status === 'partial' ? `${t('payouts.balDue')} ` : ''}${formatCurrency(card.due)}`}</span>
          <span data-testid="day-badge" className={`rounded px-2 py-0.5 text-xs font-semibold ${badge[card.status]}`}>{t(`payouts.${card.status}`)}</span>
        </div>
      </header>
      {standard && card.status === 'paid' && <p className="mb-2 text-sm font-semibold text-green-700">{t('payouts.settled')}</p>}
      <ul className="divide-y text-sm">
        {day.items.map((l, i) => (
          <li key={`${l.name}-${i}`} aria-label={`Line ${l.name}`} className="flex items-center justify-between gap-2 py-1.5">
            <span>
              <span className="font-medium">{l.name}</span>
              {l.isVariant && <span className="ml-1 text-xs text-purple-700">{t('payouts.variant')}{variant(l)}</span>}
              <span className="block text-xs text-gray-500">{clock(l.at)} · {l.qty} {l.unit} × {formatCurrency(l.cost)}</span>
            </span>
            <span className="flex items-center gap-2">
              <span>{formatCurrency(l.total)}</span>
              {card.flags[i]
                ? <button type="button" className="rounded bg-green-600 px-2 py-1 text-xs font-bold text-white disabled:opacity-60" title={t('payouts.clickThree')} disabled={card.locked} onClick={() => clickPaid(i)}>{t('payouts.linePaid')}</button>
                : <button type="button" className={buttonClass} disabled={card.locked} onClick={() => actions.payLine(i)}>{t('payouts.markPaid')}</button>}
            </span>
          </li>
        ))}
      </ul>
      <footer className="mt-2 flex flex-wrap gap-x-4 border-t pt-2 text-sm">
        <span>{t('payouts.total')} <strong>{formatCurrency(day.cost)}</strong></span>
        <span>{t('payouts.paidLabel')} <strong data-testid="day-paid">{formatCurrency(card.paid)}</strong></span>
        {card.due > 0 && <span>{t('payouts.balance')} <strong className="text-red-600">{formatCurrency(card.due)}</strong></span>}
        <span className="text-gray-500">{t('payouts.itemsPaid', { x: card.paidCount, n: day.items.length })}</span>
        {card.last && <span className="text-gray-500">{t('payouts.last', { at: card.last.paidAt ?? '', mode: String(card.last.mode || 'cash').toUpperCase() })}</span>}
      </footer>
      <div className="mt-2 rounded-lg bg-gray-50 p-2 text-sm">
        <div className="flex items-center justify-between">
          <span className="font-semibold">{t('payouts.paymentStatus')}</span>
          {card.locked && <button type="button" className={buttonClass} onClick={actions.unlock}>{t('payouts.edit')}</button>}
        </div>
        {!card.locked && (
          <div className="mt-2 flex gap-2">
            <button type="button" className={buttonClass} onClick={actions.markUnpaid}>{t('payouts.unpaid')}</button>
            <button type="button" className={primaryClass} onClick={() => (unpaidIdx.length ? actions.payDay(unpaidIdx) : toast(t('payouts.allAlreadyPaid')))}>{card.status === 'partial' ? t('payouts.partial') : t('payouts.paid')}</button>
          </div>
        )}
        {card.status !== 'unpaid' && (
          <div className="mt-2 space-y-2">
            <label className="block">{t('payouts.paymentMode')}
              <select className={inputClass} disabled={card.locked} value={payment?.mode || 'cash'} onChange={(e) => actions.setField('mode', e.target.value)}>
                <option value="cash">{t('payouts.modeCash')}</option><option value="upi">{t('payouts.modeUpi')}</option>
                <option value="card">{t('payouts.modeCard')}</option><option value="split">{t('payouts.modeSplit')}</option>
              </select>
            </label>
            {payment?.mode === 'upi' && <RefField label={t('payouts.txnId')} value={payment.ref ?? ''} disabled={card.locked} onCommit={(v) => actions.setField('ref', v)} />}
            {payment?.mode === 'card' && <RefField label={`${t('payouts.cardDetails')} (${t('payouts.cardHint')})`} value={payment.ref ?? ''} disabled={card.locked} onCommit={(v) => actions.setField('ref', v)} />}
            {payment?.mode === 'split' && <Splits splits={payment.splits ?? []} cost={day.cost} remaining={remaining} locked={card.locked} onChange={(s) => actions.setField('splits', s)} onPayRemaining={() => actions.clearBalance(remaining)} />}
          </div>
        )}
        {card.status !== 'unpaid' && (
          <div role="group" aria-label={t('supplierImages.proof')} className="mt-2 space-y-1">
            <span className="block font-semibold">{t('supplierImages.proof')}</span>
            <div className="flex flex-wrap items-center gap-2">
              {payment?.screenshot && <Thumb src={payment.screenshot} alt={t('supplierImages.proof')} />}
              {!card.locked && <FilePickButton label={t('supplierImages.attachProof')} onFile={actions.attachProof} />}
              {!card.locked && payment?.screenshot && <button type="button" className={buttonClass} onClick={() => actions.setField('screenshot', '')}>{t('supplierImages.removeProof')}</button>}
            </div>
            {!card.locked && !payment?.screenshot && <PasteBox label={t('supplierImages.pasteProof')} onFile={actions.attachProof} />}
          </div>
        )}
        {card.status === 'paid' && <p className="mt-2 text-green-700">{t('payouts.allSettled')} <button type="button" className={buttonClass} onClick={actions.share}>{t('payouts.share')}</button></p>}
        {card.status === 'partial' && payment?.mode !== 'split' && !card.locked && (
          <p className="mt-2">{t('payouts.itemsPaid', { x: card.paidCount, n: day.items.length })} · {t('payouts.due')} {formatCurrency(card.due)}{' '}
            <button type="button" className={buttonClass} onClick={() => actions.payDay(unpaidIdx)}>{t('payouts.payRemainingBalance', { due: formatCurrency(card.due) })}</button>
          </p>
        )}
        {card.status === 'unpaid' && <p className="mt-2 text-red-600">{t('payouts.pending')}</p>}
      </div>
      <DayBillsPanel day={day.date} bills={bills} onAdd={actions.addBill} onRemove={actions.removeBill} toast={toast} />
    </section>
  );
}

function RefField({ label, value, disabled, onCommit }: { label: string; value: string; disabled: boolean; onCommit: (v: string) => void }) {
  const [v, setV] = useState(value);
  return <label className="block">{label}<input className={inputClass} disabled={disabled} value={v} onChange={(e) => setV(e.target.value)} onBlur={() => v !== value && onCommit(v)} /></label>;
}

function Splits({ splits, cost, remaining, locked, onChange, onPayRemaining }: { splits: Split[]; cost: number; remaining: number; locked: boolean; onChange: (s: Split[]) => void; onPayRemaining: () => void }) {
  const { t } = useTranslation();
  const set = (i: number, patch: Partial<Split>) => onChange(splits.map((s, n) => (n === i ? { ...s, ...patch } : s)));
  return (
    <div className="space-y-1">
      <p className="font-semibold">{t('payouts.splitDetails')}</p>
      {splits.map((s, i) => (
        <div key={i} className="flex gap-2">
          <select aria-label={t('payouts.splitMode', { n: i + 1 })} className={inputClass} disabled={locked} value={s.mode} onChange={(e) => set(i, { mode: e.target.value })}>
            <option value="cash">{t('payouts.cash')}</option><option value="upi">{t('payouts.upi')}</option><option value="card">{t('payouts.card')}</option>
          </select>
          <input aria-label={t('payouts.splitAmount', { n: i + 1 })} inputMode="decimal" className={inputClass} disabled={locked} defaultValue={s.amount || ''} onBlur={(e) => set(i, { amount: Number(e.target.value) || 0 })} />
          <input aria-label={t('payouts.splitDate', { n: i + 1 })} type="datetime-local" step={300} className={inputClass} disabled={locked} value={String(s.date ?? '').slice(0, 16)} onChange={(e) => set(i, { date: e.target.value })} />
          {!locked && <button type="button" aria-label={t('payouts.removeSplit', { n: i + 1 })} className={buttonClass} onClick={() => onChange(splits.filter((_, n) => n !== i))}>×</button>}
        </div>
      ))}
      {!locked && <button type="button" className={buttonClass} onClick={() => onChange([...splits, { mode: 'cash', amount: 0, date: new Date(Date.now() - new Date().getTimezoneOffset() * 60_000).toISOString().slice(0, 16) }])}>{t('payouts.addSplit')}</button>}
      {remaining > 0 && <button type="button" className={primaryClass} onClick={onPayRemaining}>{t('payouts.payRemaining', { amount: formatCurrency(remaining) })}</button>}
      <p>{t('payouts.totalBill')} {formatCurrency(cost)} · {t('payouts.paidLabel')} {formatCurrency(cost - remaining)} · {t('payouts.remaining')} {formatCurrency(remaining)}</p>
    </div>
  );
}
