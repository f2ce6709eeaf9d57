// The pocket's "pay a supplier or staff member from my own money" form, and for a chosen supplier
// its purchase bills, each payable in full from the pocket.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { emitWindowEvent } from '../../core/events';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { lower, text, type Row } from '../records';
import { btn } from './ReportPanels';
import { allRows } from './reportsData';
import { payBillFromPocket, planPocketPayment, savePocketPayment, supplierBills, type PocketPayForm as Form, type PocketScope, type SupplierType } from './pocketPay';
import { staffName } from './pocketStaffPay';
import './pocketPayTexts';
import { DateField } from '../../core/ui/DateField';

const MODES = ['Cash', 'UPI', 'Card'];
const TYPES: SupplierType[] = ['Sales', 'Service'];
const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';
const supplierLabel = (s: Row) => `${text(s.shopName) || text(s.name)}${text(s.vendorType ?? s.type) ? ` (${text(s.vendorType ?? s.type)})` : ''}`;

export function PocketPayForm(props: { users: Row[]; keep: (r: Row) => boolean; day: string; scope: PocketScope; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`pocketPay.${s}`, o);
  const [open, setOpen] = useState(false);
  const blank = (keep?: Form): Form => ({ date: keep?.date ?? props.day, amount: '', description: '', category: keep?.category ?? 'Supplier Payouts', mode: keep?.mode ?? 'Cash', person: '', supplierType: 'Sales', notes: '' });
  const [f, setF] = useState<Form>(() => blank());
  const [supplierId, setSupplierId] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const rows = useLiveQuery(async () => {
    if (!open) return null;
    const [suppliers, purchases] = await Promise.all([allRows('suppliers'), allRows('purchases')]);
    return { suppliers: suppliers.filter(props.keep).filter((s) => !s.deleted), purchases: purchases.filter(props.keep) };
  }, [open, props.keep]);
  const staff = props.users.filter((u) => lower(u.role) !== 'owner' && text(u.id));
  const supplier = rows?.suppliers.find((s) => text(s.id) === supplierId) ?? null;
  const bills = supplier && rows ? supplierBills(rows.purchases, supplier) : null;

  const add = async () => {
    if (busy) return;
    const plan = planPocketPayment(f);
    if ('error' in plan) { setError(k(plan.error)); return; }
    setError('');
    setBusy(true);
    try {
      await savePocketPayment(plan, props.scope);
      props.showToast(k('added'), 'success');
      setF(blank(f));
      setSupplierId('');
    } catch (e) {
      console.error('[ReportsView] personal payment failed:', e);
      props.showToast(k('failed'), 'error');
    } finally {
      setBusy(false);
    }
  };
  const payBill = async (id: string, no: string) => {
    if (busy || !supplier) return;
    setBusy(true);
    try {
      await payBillFromPocket(id, supplier, f.mode, props.scope);
      props.showToast(k('billPaid', { no: no || id.slice(0, 6) }), 'success');
      if (isBrowserOnline()) emitWindowEvent('sync-trigger');
    } catch (e) {
      console.error('[ReportsView] bill payment from pocket failed:', e);
      props.showToast(k('billFailed'), 'error');
    } finally {
      setBusy(false);
    }
  };

  if (!open) return <button type="button" className={`mt-3 ${btn}`} onClick={() => { setF(blank()); setOpen(true); }}>{k('open')}</button>;
  const set = (patch: Partial<Form>) => setF((o) => ({ ...o, ...patch }));
  return (
    <section className="mt-3 rounded-lg border border-amber-100 bg-white p-3" aria-label={k('open')}>
      <div className="flex items-center justify-between gap-2">
        <h4 className="text-sm font-semibold">{k('open')}</h4>
        <button type="button" className="text-xs font-semibold text-indigo-700" onClick={() => setOpen(false)}>{k('close')}</button>
      </div>
      <div className="mt-1 grid gap-2 sm:grid-cols-3">
        <label className="text-xs text-gray-600">{k('date')}<DateField className={field} label={k('date')} value={f.date} onChange={(date) => set({ date })} /></label>
        <label className="text-xs text-gray-600">{k('amount')}<input inputMode="decimal" className={field} value={f.amount} onChange={(e) => set({ amount: e.target.value })} /></label>
        <label className="text-xs text-gray-600">{k('mode')}
          <select className={field} value={f.mode} onChange={(e) => set({ mode: e.target.value })}>{MODES.map((m) => <option key={m} value={m}>{m}</option>)}</select></label>
        <label className="text-xs text-gray-600 sm:col-span-2">{k('description')}
          <input className={field} placeholder={k('descriptionHint')} value={f.description} onChange={(e) => set({ description: e.target.value })} /></label>
        <label className="text-xs text-gray-600">{k('category')}
          <select className={field} value={f.category} onChange={(e) => { set({ category: e.target.value as Form['category'], person: '' }); setSupplierId(''); }}>
            <option value="Supplier Payouts">{k('categories.supplier')}</option><option value="Staff Payouts">{k('categories.staff')}</option></select></label>
        {f.category === 'Staff Payouts' ? (
          <label className="text-xs text-gray-600 sm:col-span-2">{k('staff')}
            <select className={field} value={f.person} onChange={(e) => set({ person: e.target.value })}>
              <option value="">{k('chooseStaff')}</option>
              {staff.map((u) => <option key={text(u.id)} value={staffName(u)}>{staffName(u)}</option>)}
            </select></label>
        ) : (
          <>
            <label className="text-xs text-gray-600">{k('supplier')}
              <select className={field} value={supplierId} onChange={(e) => {
                const s = rows?.suppliers.find((x) => text(x.id) === e.target.value);
                setSupplierId(e.target.value);
                set({ person: s ? text(s.shopName) || text(s.name) : '' });
              }}>
                <option value="">{k('chooseSupplier')}</option>
                {(rows?.suppliers ?? []).map((s) => <option key={text(s.id)} value={text(s.id)}>{supplierLabel(s)}</option>)}
              </select></label>
            <label className="text-xs text-gray-600">{k('type')}
              <select className={field} value={f.supplierType} onChange={(e) => set({ supplierType: e.target.value as SupplierType })}>
                {TYPES.map((x) => <option key={x} value={x}>{k(`types.${x}`)}</option>)}</select></label>
          </>
        )}
        <label className="text-xs text-gray-600 sm:col-span-3">{k('notes')}<input className={field} value={f.notes} onChange={(e) => set({ notes: e.target.value })} /></label>
      </div>
      {error ? <p role="alert" className="mt-1 text-xs text-red-700">{error}</p> : null}
      <button type="button" className={`mt-2 ${btn}`} disabled={busy} onClick={() => void add()}>{busy ? k('saving') : k('add')}</button>
      {supplier ? (
        <div className="mt-3" aria-label={k('bills')} role="group">
          <p className="text-xs font-semibold">{k('bills')}</p>
          {bills === null ? <p className="text-xs text-gray-500">{k('loading')}</p> : bills.length === 0 ? (
            <p className="text-xs text-gray-500">{k('noBills')} {k('typeHint', { type: k(`types.${f.supplierType}`) })}</p>
          ) : (
            <ul className="mt-1 divide-y text-xs">
              {bills.map((b) => (
                <li key={b.id} className="flex flex-wrap items-center justify-between gap-2 py-1">
                  <span>{b.no || b.id.slice(0, 6)} · {b.date} · {formatCurrency(b.total)}{b.items ? ` · ${b.items}` : ''}</span>
                  {b.paid ? <span className="rounded bg-emerald-100 px-2 text-emerald-800">{k('paidBadge')}</span> : (
                    <span className="flex items-center gap-2"><span className="text-red-700">{k('remaining', { amount: formatCurrency(b.remaining) })}</span>
                      <button type="button" className={btn} disabled={busy} onClick={() => void payBill(b.id, b.no)}>{k('payBill', { amount: formatCurrency(b.remaining) })}</button></span>
                  )}
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : null}
    </section>
  );
}
