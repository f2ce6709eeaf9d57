// The personal pocket's day list on the P&L tab: the chosen day's rows, editing the owner's own
// plain entries and deleting any (a payment's delete takes back what it paid).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { emitWindowEvent } from '../../core/events';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { formatCurrency } from '../../core/utils/money';
import { replacePersonalText, stripPersonalTags } from '../../expenses/personal/personalNotes';
import { num } from '../money';
import { text, type Row } from '../records';
import { clampDay, isPlainPocketRow, pocketDay } from './personalPocket';
import { btn } from './ReportPanels';
import { DateField } from '../../core/ui/DateField';

export const POCKET_CATEGORIES = ['Food', 'Travel', 'Medical', 'Shopping', 'Rent', 'Entertainment', 'Fuel', 'Education', 'Other'];
const MODES = ['Cash', 'UPI', 'Card'];
const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';
const shortDay = (d: string) => new Date(`${d}T12:00:00+05:30`).toLocaleDateString('en-IN', { day: 'numeric', month: 'short', timeZone: 'Asia/Kolkata' });
const before = (d: string) => new Date(Date.parse(`${d}T00:00:00Z`) - 86_400_000).toISOString().slice(0, 10);

export function PocketDayList(props: {
  rows: Row[]; from: string; to: string; today: string; onSave(row: Row): Promise<void>; onDelete(row: Row): void;
}) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.pocketDay.${s}`, o);
  const [picked, setPicked] = useState(props.today);
  const [editing, setEditing] = useState<Row | null>(null);
  const [error, setError] = useState('');
  const day = clampDay(picked, props.from, props.to);
  const rows = pocketDay(props.rows, day);
  const yesterday = before(props.today);
  const save = async () => {
    if (!editing) return;
    const amount = Number(String(editing.amount ?? '').replace(/,/g, ''));
    if (!(amount > 0)) return setError(k('badAmount'));
    if (!text(editing.description).trim()) return setError(k('noDescription'));
    try {
      await props.onSave({ ...editing, amount, description: text(editing.description).trim(), notes: replacePersonalText(editing.originalNotes, editing.shownNotes) });
      setEditing(null);
    } catch {
      setError(k('updateFailed'));
    }
  };
  return (
    <div className="mt-3 rounded-lg border border-amber-100 bg-white p-3" data-testid="pocket-day">
      <div className="flex flex-wrap items-end gap-2">
        <label className="text-xs text-gray-600">{k('viewDay')}
          <DateField className={field} label={k('viewDay')} value={day} min={props.from} max={props.to} onChange={(ymd) => ymd && setPicked(ymd)} />
        </label>
        <button type="button" className={btn} disabled={props.today < props.from || props.today > props.to} onClick={() => setPicked(props.today)}>{k('today')}</button>
        <button type="button" className={btn} disabled={yesterday < props.from || yesterday > props.to} onClick={() => setPicked(yesterday)}>{k('yesterday')}</button>
      </div>
      <p className="mt-1 text-xs text-gray-500">{k('onlyDay')}</p>
      {rows.length === 0 ? <p className="py-3 text-sm text-gray-500">{props.rows.length ? k('noneOn', { day: shortDay(day) }) : k('noneInRange', { from: props.from, to: props.to })}</p> : (
        <ul className="mt-2 divide-y text-sm">{rows.map((r) => (
          <li key={text(r.id)} className="flex flex-wrap items-center justify-between gap-2 py-1.5">
            <span>{text(r.description)} <span className="text-xs text-gray-500">· {text(r.category)} · {text(r.payment_mode ?? r.paymentMode).toUpperCase()}</span></span>
            <span className="flex items-center gap-2"><strong>{formatCurrency(num(r.amount))}</strong>
              {isPlainPocketRow(r) ? <>
                <button type="button" className={btn} aria-label={k('editOf', { what: text(r.description) })}
                  onClick={() => { setError(''); setEditing({ ...r, originalNotes: r.notes, shownNotes: stripPersonalTags(r.notes) }); }}>{k('edit')}</button>
                <button type="button" className={btn} aria-label={k('deleteOf', { what: text(r.description) })} onClick={() => props.onDelete(r)}>{k('delete')}</button>
              </> : <button type="button" className={btn} aria-label={k('deleteOf', { what: text(r.description) })} onClick={() => props.onDelete(r)}>{k('delete')}</button>}
            </span>
          </li>
        ))}</ul>
      )}
      {rows.length ? <p className="text-sm font-semibold">{k('dayTotal', { day: shortDay(day) })}{formatCurrency(rows.reduce((s, r) => s + num(r.amount), 0))}</p> : null}
      <p className="mt-2 text-xs text-gray-600">{k('addHint')}<strong>{k('myExpenses')}</strong>{' '}
        <button type="button" className="text-indigo-600 underline" onClick={() => emitWindowEvent('kestrova-change-view', 'myExpenses')}>{k('openMyExpenses')}</button></p>
      {editing ? (
        <PanelDialog title={k('editTitle')} onClose={() => setEditing(null)}>
          <div className="space-y-2">
            <label className="block text-xs text-gray-600">{k('description')}<input className={field} value={text(editing.description)} onChange={(e) => setEditing({ ...editing, description: e.target.value })} /></label>
            <label className="block text-xs text-gray-600">{k('amount')}<input className={field} inputMode="decimal" value={text(editing.amount)} onChange={(e) => setEditing({ ...editing, amount: e.target.value })} /></label>
            <label className="block text-xs text-gray-600">{k('mode')}
              <select className={field} value={text(editing.payment_mode ?? editing.paymentMode) || 'Cash'} onChange={(e) => setEditing({ ...editing, payment_mode: e.target.value, paymentMode: e.target.value })}>
                {MODES.map((m) => <option key={m} value={m}>{m}</option>)}
              </select></label>
            <label className="block text-xs text-gray-600">{k('category')}
              <select className={field} value={text(editing.category) || 'Other'} onChange={(e) => setEditing({ ...editing, category: e.target.value })}>
                {POCKET_CATEGORIES.map((c) => <option key={c} value={c}>{c}</option>)}
              </select></label>
            <label className="block text-xs text-gray-600">{k('notes')}<input className={field} value={text(editing.shownNotes)} onChange={(e) => setEditing({ ...editing, shownNotes: e.target.value })} /></label>
            {error ? <p role="alert" className="text-sm text-red-600">{error}</p> : null}
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white" onClick={() => void save()}>{k('save')}</button>
          </div>
        </PanelDialog>
      ) : null}
    </div>
  );
}
