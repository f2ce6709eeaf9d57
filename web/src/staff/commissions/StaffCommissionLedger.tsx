// "Commissions & Payouts": each sign-in user's commission earned, paid and due, paying it out
// (with its business expense), the payment history and taking a wrong payment back.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { useContext, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AuthContext } from '../../auth/AuthContext';
import { fetchStaffExpenseLockStatuses, resetStaffExpenseLock } from '../../backend/expenseLockRpc';
import { emitWindowEvent } from '../../core/events';
import { openExternalUrl } from '../../core/platform/openExternal';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { lanSend } from '../../core/views/lanSend';
import { getCompanies, isMultiCompanyStore } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { buildCommissionHistoryPdf, buildCommissionHistoryText } from '../commissionHistory';
import {
  buildLedgerRows, commissionHistoryEntries, commissionPaymentRecords, commissionResetRecords, lockResetErrorKey, payableCompanyOf, payableOf, splitCommissionPayment, type LedgerRow,
} from '../commissionLedger';
import { defaultStaffWritePorts } from '../staffPorts';
import { pullCommissionLedger } from '../staffServices';
import { deleteStaffRows, writeStaffRow } from '../staffWrites';
import '../texts';

type Done = Promise<void>;

type Row = Record<string, any>;
const balanceTone = (balance: number) => {
  if (balance > 0) return 'text-red-600';
  return balance < 0 ? 'text-amber-600' : '';
};
const btn = 'rounded-lg px-3 py-1.5 text-sm font-semibold';

export function StaffCommissionLedger({ employees, showToast }: { employees: Row[]; showToast: (m: string, t?: any) => void }) {
  const { t } = useTranslation();
  const auth = useContext(AuthContext);
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? '';
  const settings = useMemo(() => ({ ...((store.activeStore?.settings ?? {}) as Row), storeId }), [store.activeStore?.settings, storeId]);
  const data = useLiveQuery(async () => ({
    commissions: (await localDb.tableOf('staff_commissions').toArray()).filter((r) => String(r.store_id ?? r.storeId) === storeId),
    payouts: (await localDb.tableOf('staff_payouts').toArray()).filter((r) => String(r.store_id ?? r.storeId) === storeId),
    expenses: await localDb.tableOf('expenses').toArray(),
  }), [storeId]) ?? { commissions: [], payouts: [], expenses: [] };
  const staff = employees.filter((u) => String(u.role ?? '').toLowerCase() !== 'owner');
  const rows = buildLedgerRows(staff, data.commissions, data.payouts, settings, storeId);
  const [paying, setPaying] = useState<LedgerRow | null>(null);
  const [history, setHistory] = useState<LedgerRow | null>(null);
  const [resetting, setResetting] = useState(false);
  const [busy, setBusy] = useState(false);
  const ports = useMemo(() => defaultStaffWritePorts(), []);
  // which staff members have a personal expense passport; the owner may clear one, never read it
  const [locks, setLocks] = useState<Map<string, { hasLock: boolean }>>(new Map());
  const [unlocking, setUnlocking] = useState<LedgerRow | null>(null);
  const staffIds = staff.map((u) => String(u.id)).sort().join(',');
  useEffect(() => {
    let live = true;
    void fetchStaffExpenseLockStatuses(staffIds ? staffIds.split(',') : []).then(({ map, error }) => {
      if (!live) return;
      if (error === 'migration_required') showToast(t('staff.expenseLock.migration'), 'warning');
      setLocks(map);
    });
    return () => { live = false; };
    // the ids' text stands for the list
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [staffIds]);
  async function resetLock(row: LedgerRow) {
    const answer = await resetStaffExpenseLock(String(row.user.id));
    if (!answer.ok) throw new Error(t(lockResetErrorKey(answer.error)));
    setLocks((m) => new Map(m).set(String(row.user.id), { hasLock: false }));
    setUnlocking(null);
    showToast(t('staff.expenseLock.done', { name: nameOf(row) }), 'success');
  }

  const nameOf = (row: LedgerRow) => String(row.user.name ?? row.user.full_name ?? t('staff.commission.staff'));
  const totalsOf = (row: LedgerRow) => ({ earned: row.totalEarned, paid: row.totalPaid, due: row.balance });
  const historyEntries = (row: LedgerRow) => commissionHistoryEntries(row, data.payouts, settings, storeId);
  const multi = isMultiCompanyStore(settings);
  const companyName = (id: unknown) => (multi ? getCompanies(settings).find((c) => String(c.id) === String(id))?.name ?? null : null);

  // every commission record of the user goes, after the owner's password (the back end checks it for payouts)
  async function reset(row: LedgerRow | null) {
    if (!row) return showToast(t('staff.reset.noneSelected'), 'error');
    if (!(row.totalEarned > 0 || row.totalPaid > 0)) return showToast(t('staff.reset.nothing'), 'error');
    const name = nameOf(row);
    if (!window.confirm(t('staff.reset.confirm', { name, earned: formatCurrency(row.totalEarned), paid: formatCurrency(row.totalPaid) }))) return;
    if (!ports.online()) return showToast(t('staff.remove.needsOnline'), 'error');
    if (!auth || !(await auth.requireOwnerReauth(t('staff.reset.reauth', { name })))) return;
    try {
      const ids = commissionResetRecords(row, data.commissions, data.payouts, data.expenses, settings, storeId);
      // payouts first: the back end may refuse them, and then nothing else goes
      await deleteStaffRows(ports, 'staff_payouts', ids.payouts, storeId);
      await deleteStaffRows(ports, 'staff_commissions', ids.commissions, storeId);
      await deleteStaffRows(ports, 'expenses', ids.expenses, storeId);
      setResetting(false);
      showToast(t('staff.reset.done', { name, commissions: ids.commissions.length, payouts: ids.payouts.length }), 'success');
    } catch (error) {
      showToast(t('staff.reset.failed', { message: error instanceof Error ? error.message : String(error) }), 'error');
    }
  }

  async function refresh() {
    setBusy(true);
    const started = Date.now();
    // unsent payments go up before the ledger is read again
    emitWindowEvent('sync-trigger');
    const r = await pullCommissionLedger(storeId).catch(() => ({ ok: false }));
    await new Promise((res) => setTimeout(res, Math.max(0, 1000 - (Date.now() - started))));
    setBusy(false);
    showToast(r.ok ? t('staff.commission.refreshed') : t('staff.commission.refreshFailed'), r.ok ? 'success' : 'error');
  }

  async function pay(row: LedgerRow, amount: number, method: 'cash' | 'bank', source: 'business' | 'personal', note: string) {
    const payable = payableOf(row, store.activeCompanyId, settings, storeId);
    const company = payableCompanyOf(row, store.activeCompanyId, settings, storeId);
    let portions: { companyId: string; companyName: string; amount: number; note: string }[];
    if (row.isBoth) {
      // a two-company row pays from the active company only
      const split = splitCommissionPayment(row, [{ companyId: String(company?.id ?? ''), amount }]);
      if (!split.ok) throw new Error(split.error);
      portions = split.portions.map((p) => ({ ...p, note: note ? `${note} (${p.companyName})` : p.companyName }));
    } else {
      if (!(amount > 0)) throw new Error(t('staff.commission.amountInvalid'));
      if (amount > payable + 0.001) throw new Error(t('staff.commission.amountOver', { payable: payable.toFixed(2) }));
      portions = [{ companyId: String(company?.id ?? store.activeCompanyId ?? 'default') || 'default', companyName: '', amount, note }];
    }
    const staff = { id: row.user.id, name: row.user.name ?? row.user.full_name ?? t('staff.commission.staff') };
    for (const p of portions) {
      const { payout, expense } = commissionPaymentRecords({ storeId, companyId: p.companyId, staff, amount: p.amount, method, source, note: p.note });
      const savedPayout = await writeStaffRow(ports, 'staff_payouts', payout, 'INSERT');
      const savedExpense = await writeStaffRow(ports, 'expenses', expense, 'INSERT');
      lanSend('staff_payout_saved', savedPayout);
      lanSend('expense_saved', savedExpense);
    }
    const total = portions.reduce((s, p) => s + p.amount, 0);
    window.dispatchEvent(new CustomEvent('payout-recorded', { detail: { staffId: row.user.id, amount: total } }));
    showToast(row.isBoth
      ? t('staff.commission.paidSplit', { total: total.toFixed(2), parts: portions.map((p) => `${p.companyName} ₹${p.amount.toFixed(2)}`).join(', ') })
      : t('staff.commission.paid', { amount: total.toFixed(2) }), 'success');
  }

  return (
    <section aria-label={t('staff.commission.title')} className="space-y-3">
      <header className="flex items-center justify-between">
        <h2 className="text-xl font-bold">{t('staff.commission.title')}</h2>
        <div className="flex gap-2">
        <button type="button" className={`${btn} border text-red-700`} onClick={() => setResetting(true)}>{t('staff.reset.open')}</button>
        <button type="button" title={t('staff.commission.refreshTitle')} className={`${btn} border`} disabled={busy} onClick={() => void refresh()}>{busy ? t('staff.commission.refreshing') : t('staff.commission.refresh')}</button>
        </div>
      </header>
      {rows.length === 0 && <p className="text-sm text-gray-500">{t('staff.commission.none')}</p>}
      <ul className="space-y-2">
        {rows.map((row) => {
          const payable = payableOf(row, store.activeCompanyId, settings, storeId);
          return (
            <li key={row.user.id} aria-label={t('staff.commission.row', { name: row.user.name ?? t('staff.commission.staff') })} className="flex flex-wrap items-center justify-between gap-2 rounded-xl border p-3">
              <button type="button" className="text-left" onClick={() => setHistory(row)}>
                <b>{row.user.name ?? row.user.full_name ?? t('staff.commission.staff')}</b>
                {multi && <span className="ml-2 rounded-full bg-indigo-50 px-2 text-xs text-indigo-700">{row.isBoth ? t('staff.commission.bothCompanies') : String(row.company1?.name ?? '')}</span>}
                <div className="text-sm">{t('staff.commission.line', { earned: formatCurrency(row.totalEarned), paid: formatCurrency(row.totalPaid) })}<span className={balanceTone(row.balance)}>{formatCurrency(row.balance)}</span></div>
                {row.isBoth && row.company2 && (
                  <div className="text-xs text-gray-600">{`${String(row.company1?.name ?? '')} ${formatCurrency(row.balance1)} | ${String(row.company2.name ?? '')} ${formatCurrency(row.balance2)}`}</div>
                )}
                {row.personalPaid > 0 && <div className="text-xs text-gray-500">{t('staff.commission.personal', { amount: formatCurrency(row.personalPaid) })}</div>}
              </button>
              <div className="flex flex-wrap gap-2">
                {locks.get(String(row.user.id))?.hasLock && (
                  <button type="button" className={`${btn} border`} onClick={() => setUnlocking(row)}>{t('staff.expenseLock.open')}</button>
                )}
                <button type="button" className={`${btn} bg-green-600 text-white disabled:opacity-40`} disabled={payable <= 0} onClick={() => setPaying(row)}>{t('staff.commission.payNow')}</button>
              </div>
            </li>
          );
        })}
      </ul>
      {unlocking && <ExpenseLockResetDialog name={nameOf(unlocking)} onClose={() => setUnlocking(null)} onReset={() => resetLock(unlocking)} />}
      {resetting && <ResetDialog rows={rows.filter((r) => r.totalEarned > 0 || r.totalPaid > 0)} nameOf={nameOf} onClose={() => setResetting(false)} onReset={reset} />}
      {paying && <PayDialog row={paying} payable={payableOf(paying, store.activeCompanyId, settings, storeId)} onClose={() => setPaying(null)} onPay={pay}
        company={multi ? String(payableCompanyOf(paying, store.activeCompanyId, settings, storeId)?.name ?? '') : ''} />}
      {history && (
        <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
          <div role="dialog" aria-label={t('staff.commission.history')} className="w-full max-w-md rounded-2xl bg-white p-5">
            <h3 className="text-lg font-bold">{t('staff.commission.history')}</h3>
            <p className="text-sm">{t('staff.commission.totals', { earned: formatCurrency(history.totalEarned), paid: formatCurrency(history.totalPaid), due: formatCurrency(history.balance) })}</p>
            <ul className="mt-2 space-y-1 text-sm">
              {historyEntries(history).map((p) => (
                  <li key={p.id} className="flex items-center justify-between rounded border px-2 py-1">
                    <span>{t('staff.commission.received', { date: String(p.date).slice(0, 10), amount: formatCurrency(p.amount), method: String(p.payment_method ?? '').toUpperCase() })}</span>
                    {p.payment_method !== 'reset' && (
                      <button type="button" className="text-red-600" onClick={async () => {
                        if (!window.confirm(t('staff.commission.confirmDelete', { amount: formatCurrency(p.amount) }))) return;
                        // the back end deletes a payout only after the owner's password
                        if (!auth || !(await auth.requireOwnerReauth(t('staff.commission.reauthDelete', { amount: formatCurrency(p.amount) })))) return;
                        try {
                          const linked = data.expenses.filter((e) => String(e.staffPayoutId ?? e.staff_payout_id ?? '') === String(p.id)).map((e) => String(e.id));
                          await deleteStaffRows(ports, 'staff_payouts', [String(p.id)], storeId);
                          await deleteStaffRows(ports, 'expenses', linked, storeId);
                          for (const id of linked) lanSend('expense_deleted', { id });
                          lanSend('staff_payout_deleted', { id: String(p.id) });
                          showToast(t('staff.commission.deleted'), 'success');
                        } catch {
                          showToast(t('staff.commission.deleteFailed'), 'error');
                        }
                      }}>{t('staff.commission.delete')}</button>
                    )}
                  </li>
                ))}
            </ul>
            <div className="mt-3 flex flex-wrap gap-2">
              <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => {
                showToast(t('staff.commission.opening'), 'info');
                void openExternalUrl(`https://wa.me/?text=${encodeURIComponent(buildCommissionHistoryText(nameOf(history), totalsOf(history), historyEntries(history), companyName))}`);
              }}>{t('staff.commission.share')}</button>
              <button type="button" className={`${btn} border`} onClick={async () => {
                const pdf = await buildCommissionHistoryPdf(nameOf(history), totalsOf(history), historyEntries(history), companyName);
                pdf.save(`Commission_${nameOf(history).trim().replace(/\s+/g, '_')}_${getTodayIST()}.pdf`);
                showToast(t('staff.commission.pdfDone'), 'success');
              }}>{t('staff.commission.pdf')}</button>
              <button type="button" className={`${btn} border`} onClick={() => setHistory(null)}>{t('staff.commission.closeBtn')}</button>
            </div>
          </div>
        </div>
      )}
    </section>
  );
}

function PayDialog({ row, payable, company, onClose, onPay }: { row: LedgerRow; payable: number; company: string; onClose: () => void; onPay: (row: LedgerRow, amount: number, method: 'cash' | 'bank', source: 'business' | 'personal', note: string) => Done }) {
  const { t } = useTranslation();
  const [amount, setAmount] = useState(payable > 0 ? String(payable) : '');
  const [method, setMethod] = useState<'cash' | 'bank'>('cash');
  const [source, setSource] = useState<'business' | 'personal'>('business');
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div role="dialog" aria-label={t('staff.commission.payTitle')} className="w-full max-w-md space-y-2 rounded-2xl bg-white p-5 text-sm">
        <h3 className="text-lg font-bold">{t('staff.commission.payTitle')}</h3>
        <p>{t('staff.commission.to')} <b>{row.user.name ?? t('staff.commission.staff')}</b></p>
        {company && <p>{t('staff.commission.payingFrom')} <b>{company}</b></p>}
        <label className="block">{t('staff.commission.amount')}<input className="w-full rounded border px-2 py-1" inputMode="decimal" value={amount}
          onChange={(e) => {
            const v = Number(e.target.value);
            if (v < 0) return;
            setAmount(v > payable ? String(payable) : e.target.value);
          }} /></label>
        <div><label className="mr-3"><input type="radio" checked={method === 'cash'} onChange={() => setMethod('cash')} /> {t('staff.commission.cash')}</label>
          <label><input type="radio" checked={method === 'bank'} onChange={() => setMethod('bank')} /> {t('staff.commission.bank')}</label></div>
        <div><label className="mr-3"><input type="radio" checked={source === 'business'} onChange={() => setSource('business')} /> {t('staff.commission.business')}</label>
          <label><input type="radio" checked={source === 'personal'} onChange={() => setSource('personal')} /> {t('staff.commission.personalSrc')}</label>
          <p className="text-xs text-gray-500">{t(source === 'personal' ? 'staff.commission.personalHint' : 'staff.commission.businessHint')}</p></div>
        <label className="block">{t('staff.commission.notes')}<input className="w-full rounded border px-2 py-1" placeholder={t('staff.commission.notesHint')} value={note} onChange={(e) => setNote(e.target.value)} /></label>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <div className="flex gap-2">
          <button type="button" className={`${btn} bg-green-600 text-white`} disabled={busy || !(Number(amount) > 0)} onClick={async () => {
            setBusy(true);
            try {
              await onPay(row, Number(amount), method, source, note);
              onClose();
            } catch (e) {
              setError(t('staff.commission.payFailed', { message: e instanceof Error ? e.message : String(e) }));
            } finally {
              setBusy(false);
            }
          }}>{busy ? t('staff.commission.processing') : t('staff.commission.confirm')}</button>
          <button type="button" className={`${btn} border`} onClick={onClose}>{t('staff.commission.cancel')}</button>
        </div>
      </div>
    </div>
  );
}

function ResetDialog({ rows, nameOf, onClose, onReset }: { rows: LedgerRow[]; nameOf: (r: LedgerRow) => string; onClose: () => void; onReset: (r: LedgerRow | null) => Done }) {
  const { t } = useTranslation();
  const [picked, setPicked] = useState<string>('');
  return (
    <PanelDialog title={t('staff.reset.title')} subtitle={t('staff.reset.hint')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p role="note" className="rounded border border-red-300 bg-red-50 p-2 text-red-800">{t('staff.reset.warning')}</p>
        {rows.length === 0 ? <p className="text-gray-500">{t('staff.reset.empty')}</p> : (
          <fieldset className="space-y-1"><legend className="sr-only">{t('staff.reset.title')}</legend>
            {rows.map((r) => (
              <label key={r.user.id} className="block"><input type="radio" name="commission-reset" checked={picked === String(r.user.id)} onChange={() => setPicked(String(r.user.id))} />{' '}
                {t('staff.reset.line', { name: nameOf(r), earned: formatCurrency(r.totalEarned), paid: formatCurrency(r.totalPaid) })}</label>
            ))}
          </fieldset>
        )}
        <button type="button" className={`${btn} w-full bg-red-600 py-2 text-white`} onClick={() => void onReset(rows.find((r) => String(r.user.id) === picked) ?? null)}>{t('staff.reset.open')}</button>
      </div>
    </PanelDialog>
  );
}

function ExpenseLockResetDialog({ name, onClose, onReset }: { name: string; onClose: () => void; onReset: () => Done }) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  return (
    <PanelDialog title={t('staff.expenseLock.title')} onClose={onClose}>
      <p className="text-sm">{t('staff.expenseLock.body', { name })}</p>
      {error && <p role="alert" className="mt-2 text-sm text-red-600">{error}</p>}
      <div className="mt-3 flex justify-end gap-2">
        <button type="button" className={`${btn} border`} onClick={onClose}>{t('staff.expenseLock.cancel')}</button>
        <button type="button" className={`${btn} bg-red-600 text-white`} disabled={busy} onClick={async () => {
          setBusy(true);
          try {
            await onReset();
          } catch (e) {
            setError(e instanceof Error ? e.message : t('staff.expenseLock.failed'));
            setBusy(false);
          }
        }}>{busy ? t('staff.expenseLock.resetting') : t('staff.expenseLock.confirm')}</button>
      </div>
    </PanelDialog>
  );
}
