// Daily Expenses: one day of the active company's outflows, its totals, and adding, editing and
// deleting an expense with the records it is tied to.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { safeSessionStorage } from '../core/env/browserEnv';
import { formatCurrency, getTodayIST } from '../core/utils';
import { holdsStrict, isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { getCompanyTaxSettings } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope } from '../stores/companies';
import { localDb, type LocalRow } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { addDays } from './schedule/cycleDates';
import { deleteExpense, saveExpense } from './expenseOperations';
import { ExpenseModal, type ExpenseForm } from './ExpenseModal';
import { expenseType, isLoanPaymentRecord, type ExpenseRecord, type ExpenseType, type StandardPick } from './expenseRules';
import './texts';
import { DateField } from '../core/ui/DateField';

const DATE_KEY = 'expenseViewDate';
const TOASTS: Record<string, string> = {
  'Expense added successfully': 'added', 'Expense updated': 'updated', 'Expense removed': 'removed',
  'Expense removed and loan payment reverted': 'removedLoan', 'Staff commission recorded (business)': 'commission',
  'Batch payout marked unpaid in Supplier Payouts': 'batchUnpaid', 'Item marked as unpaid in Supplier Payouts': 'itemUnpaid',
  'Items marked unpaid in Supplier Payouts': 'itemsUnpaid',
};
const CHIPS: { type: ExpenseType; key: string }[] = [
  { type: 'supplierDaily', key: 'chipDaily' }, { type: 'supplierStandard', key: 'chipStandard' },
  { type: 'salary', key: 'chipSalary' }, { type: 'staffCommission', key: 'chipCommission' },
];

function storedDay(): string {
  const v = safeSessionStorage()?.getItem(DATE_KEY) ?? '';
  return /^\d{4}-\d{2}-\d{2}$/.test(v) ? v : getTodayIST();
}

export default function ExpensesView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, perms, showToast, requestConfirm, logAction, users } = props;
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = String(activeStore?.id ?? '');
  const companyId = activeCompanyId || 'default';
  const tax = getCompanyTaxSettings(activeStore?.settings as never, companyId);
  const [day, setDayState] = useState(storedDay);
  const [account, setAccount] = useState<'all' | 'business' | 'personal'>('all');
  const [chip, setChip] = useState<ExpenseType | null>(null);
  const [search, setSearch] = useState('');
  const [modal, setModal] = useState<{ editing: ExpenseRecord | null } | null>(null);
  const canEdit = holdsStrict({ role: currentUser.role, permissions: perms }, 'expensesEdit');

  const setDay = (next: string) => {
    safeSessionStorage()?.setItem(DATE_KEY, next);
    setDayState(next);
  };
  const rows = useLiveQuery(async () => ({
    expenses: await localDb.expenses.toArray(), invoices: await localDb.invoices.toArray(),
    suppliers: await localDb.suppliers.toArray(), products: await localDb.products.toArray(),
  }), []);
  const settings = activeStore?.settings as never;
  const mine = (r: LocalRow) => (!r.storeId || !storeId || r.storeId === storeId) && matchesCompanyScope(r.companyId ?? r.company_id, companyId, settings, storeId);
  const data = useMemo(() => ({
    expenses: ((rows?.expenses ?? []) as ExpenseRecord[]).filter(mine),
    invoices: (rows?.invoices ?? []).filter(mine), suppliers: (rows?.suppliers ?? []).filter(mine), products: (rows?.products ?? []).filter(mine),
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the scope is read from the store, company and rows
  }), [rows, storeId, companyId, settings]);
  const staffUsers = useMemo(() => users.filter((u) => !isOwnerRole(u.role)), [users]);

  const ofDay = data.expenses.filter((e) => String(e.date ?? '').slice(0, 10) === day);
  const byAccount = ofDay.filter((e) => account === 'all' || (e.paymentSource ?? 'business') === account);
  const q = search.trim().toLowerCase();
  const shown = byAccount.filter((e) => (!chip || expenseType(e) === chip)
    && (!q || `${e.category} ${e.description ?? ''} ${e.amount}`.toLowerCase().includes(q)));
  const sum = (list: ExpenseRecord[]) => list.reduce((s, e) => s + (Number(e.amount) || 0), 0);
  const total = sum(ofDay);
  const cash = sum(ofDay.filter((e) => e.paymentMode === 'cash'));

  const onSave = async (form: ExpenseForm, offeredItems: readonly StandardPick[]): Promise<string | null> => {
    const result = await saveExpense({ form, editing: modal?.editing ?? null, staffUsers, offeredItems }, { storeId, companyId, log: logAction });
    if (!result.ok) return result.error;
    showToast(t(`expenses.toast.${TOASTS[result.toast] ?? 'added'}`), 'success');
    setModal(null);
    return null;
  };

  const onDelete = (e: ExpenseRecord) => {
    const loan = isLoanPaymentRecord(e);
    requestConfirm(
      loan ? t('expenses.loanTitle') : t('expenses.deleteTitle'),
      loan ? t('expenses.loanBody', { amount: formatCurrency(e.amount), description: e.description ?? '' }) : t('expenses.deleteBody'),
      () => {
        void deleteExpense(e, { storeId, companyId, log: logAction }).then((r) => {
          if (!r.ok) { showToast(r.error, 'error'); return; }
          const [main, notice] = r.toast.split('. ');
          showToast(t(`expenses.toast.${TOASTS[main] ?? 'removed'}`), 'success');
          if (notice) showToast(t(`expenses.toast.${TOASTS[notice] ?? 'itemsUnpaid'}`), 'info');
        });
      },
    );
  };

  const invoiceBadge = (e: ExpenseRecord) => {
    if (!e.linkedInvoiceNo) return null;
    const status = String(e.supplierDayStatus ?? '');
    const cls = status === 'paid' ? 'text-green-700' : status === 'partial' ? 'text-red-600' : 'text-orange-600';
    return <span className={`ml-1 text-xs font-semibold ${cls}`}>{`INV-${e.linkedInvoiceNo}${status === 'partial' ? ` ${t('expenses.partial')}` : ''}`}</span>;
  };

  return (
    <div className="mx-auto max-w-5xl p-4" data-view="expenses">
      <p className="text-xs text-gray-500">{`${t('expenses.crumb')} / ${t('expenses.crumbDay')}`}</p>
      <div className="mb-3 flex flex-wrap items-center justify-between gap-3">
        <div>
          <h1 className="text-xl font-bold">{t('navigation.dailyExpenses')}</h1>
          <p className="text-sm text-gray-500">{t('expenses.subtitle')}</p>
        </div>
        <div className="flex items-center gap-2">
          <button type="button" aria-label={t('expenses.prevDay')} className="rounded border px-2 py-1" onClick={() => setDay(addDays(day, -1))}>‹</button>
          <DateField label={t('expenses.modal.date')} className="rounded border px-2 py-1 text-sm" value={day} onChange={(v) => v && setDay(v)} />
          <button type="button" aria-label={t('expenses.nextDay')} className="rounded border px-2 py-1" onClick={() => setDay(addDays(day, 1))}>›</button>
          {canEdit && <button type="button" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white" onClick={() => setModal({ editing: null })}>{t('expenses.addExpense')}</button>}
        </div>
      </div>
      <div className="mb-3 grid grid-cols-2 gap-2 sm:grid-cols-5">
        {[
          [t('expenses.todayTotal'), total], [t('expenses.cash'), cash], [t('expenses.digital'), total - cash],
          [t('expenses.business'), sum(ofDay.filter((e) => (e.paymentSource ?? 'business') === 'business'))],
          [t('expenses.personal'), sum(ofDay.filter((e) => e.paymentSource === 'personal'))],
        ].map(([name, value]) => (
          <div key={String(name)} className="rounded-lg border bg-white p-2"><p className="text-xs text-gray-500">{name}</p><p className="font-semibold">{formatCurrency(Number(value))}</p></div>
        ))}
      </div>
      <div className="mb-3 flex flex-wrap items-center gap-2">
        {(['all', 'business', 'personal'] as const).map((a) => (
          <button key={a} type="button" aria-pressed={account === a} className={`rounded-full border px-3 py-1 text-xs ${account === a ? 'bg-indigo-600 text-white' : 'bg-white'}`} onClick={() => setAccount(a)}>{t(`expenses.${a}`)}</button>
        ))}
        {CHIPS.map((c) => (
          <button key={c.type} type="button" aria-pressed={chip === c.type} className={`rounded-full border px-3 py-1 text-xs ${chip === c.type ? 'bg-gray-800 text-white' : 'bg-white'}`} onClick={() => setChip(chip === c.type ? null : c.type)}>
            {`${t(`expenses.${c.key}`)} ${formatCurrency(sum(byAccount.filter((e) => expenseType(e) === c.type)))}`}
          </button>
        ))}
        <input className="ml-auto rounded border px-2 py-1 text-sm" placeholder={t('expenses.search')} aria-label={t('expenses.search')} value={search} onChange={(e) => setSearch(e.target.value)} />
      </div>
      <table className="w-full rounded-lg border bg-white text-sm">
        <thead className="bg-gray-50 text-left text-xs text-gray-500">
          <tr><th className="p-2">{t('expenses.colCategory')}</th><th className="p-2">{t('expenses.colDescription')}</th><th className="p-2">{t('expenses.colMode')}</th><th className="p-2 text-right">{t('expenses.colAmount')}</th><th className="p-2">{t('expenses.colActions')}</th></tr>
        </thead>
        <tbody>
          {shown.length === 0 && <tr><td colSpan={5} className="p-6 text-center text-gray-500">{t('expenses.noneForDate')}</td></tr>}
          {shown.map((e) => (
            <tr key={e.id} className="border-t" aria-label={`${e.category} ${formatCurrency(e.amount)}`}>
              <td className="p-2">{t(`expenses.cat.${e.category}`, { defaultValue: e.category })}</td>
              <td className="p-2">{e.description}{invoiceBadge(e)}</td>
              <td className="p-2 uppercase">{e.paymentMode}</td>
              <td className="p-2 text-right font-semibold">{formatCurrency(e.amount)}</td>
              <td className="p-2">
                {canEdit && (
                  <span className="flex gap-2">
                    <button type="button" className="text-indigo-600" onClick={() => setModal({ editing: e })}>{t('expenses.edit')}</button>
                    <button type="button" className="text-red-600" onClick={() => onDelete(e)}>{t('expenses.delete')}</button>
                  </span>
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <p className="mt-2 text-right text-sm font-semibold">{`${t('expenses.totalToday')} ${formatCurrency(total)}`}</p>
      {modal && (
        <ExpenseModal key={modal.editing?.id ?? 'new'} open onClose={() => setModal(null)} onSave={onSave} editing={modal.editing}
          invoices={data.invoices} staffUsers={staffUsers} suppliers={data.suppliers} products={data.products}
          gstEnabled={!!tax?.isGSTEnabled} tdsEnabled={!!tax?.tdsEnabled} linkScope={{ storeId, companyId, settings: activeStore?.settings as Record<string, unknown> | undefined }} />
      )}
    </div>
  );
}
