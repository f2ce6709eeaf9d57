// My Personal Expenses: a private monthly book per user. Rows show from the device at once, then the
// month is loaded from the user's own cloud rows; saves and deletes go through the outbox.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { isOwnerRole } from '../../core/views/access';
import type { FrameViewProps } from '../../core/views/viewProps';
import { getExpenseCaView, validateExpenseCaDetails } from '../../sales/expenseCa';
import { getCompanyTaxSettings } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { ExpenseCaFields, caMessageText } from '../../sales/ExpenseCaFields';
import { localDb, type LocalRow } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { addMonthsClamped } from '../schedule/cycleDates';
import { isLoanPaymentExpense } from '../schedule/paymentTags';
import { deleteLinkedPersonalExpense } from './personalDelete';
import { fetchPersonalExpensesMonth, queuePersonalExpense } from './personalOutbox';
import { PersonalExpenseLock } from './PersonalExpenseLock';
import './personalTexts';
import { DateField } from '../../core/ui/DateField';

export const PERSONAL_EXPENSE_CATEGORIES = ['Food', 'Travel', 'Medical', 'Shopping', 'Rent', 'Entertainment', 'Fuel', 'Education', 'Other'] as const;
const MODES = ['Cash', 'UPI', 'Card'] as const;
const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const label = 'mb-1 block text-xs font-semibold text-gray-600';

type Form = { id?: string; client_uuid?: string; date: string; amount: string; description: string; category: string; payment_mode: string; notes: string; ca?: Record<string, unknown> | null };
const emptyForm = (): Form => ({ date: getTodayIST(), amount: '', description: '', category: 'Food', payment_mode: 'Cash', notes: '' });
const isLinked = (r: LocalRow) => !!r.linkedPurchaseId || /supplier/i.test(String(r.notes ?? '')) || isLoanPaymentExpense(r);

function loadError(message: string): string {
  if (/timeout/i.test(message)) return 'personalExp.loadTimeout';
  if (/network|fetch/i.test(message)) return 'personalExp.loadNetwork';
  return 'personalExp.loadFailed';
}
function saveError(message: string): string {
  if (/timeout/i.test(message)) return 'personalExp.saveTimeout';
  if (/network|fetch/i.test(message)) return 'personalExp.saveNetwork';
  if (/permission|RLS/i.test(message)) return 'personalExp.savePermission';
  return 'personalExp.saveFailed';
}

function MyExpenses(props: { userId: string; storeId: string; companyId: string; owner: boolean; gstEnabled: boolean; tdsEnabled: boolean; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const { userId, storeId, showToast } = props;
  const [month, setMonth] = useState(() => getTodayIST().slice(0, 7));
  const [form, setForm] = useState<Form>(emptyForm);
  const [error, setError] = useState('');
  const [loadMessage, setLoadMessage] = useState('');
  const latest = useRef(0);
  const rows = (useLiveQuery(() => localDb.tableOf('personal_expenses').toArray(), []) ?? []) as LocalRow[];
  const shown = rows
    .filter((r) => String(r.user_id) === userId && String(r.storeId ?? r.store_id) === storeId && String(r.date ?? '').slice(0, 7) === month)
    .sort((a, b) => String(b.date).localeCompare(String(a.date)));
  const total = shown.reduce((s, r) => s + (Number(r.amount) || 0), 0);

  const reload = useCallback(async () => {
    const mine = ++latest.current;
    try {
      await fetchPersonalExpensesMonth(userId, storeId, month);
      if (mine === latest.current) setLoadMessage('');
    } catch (e) {
      if (mine === latest.current) setLoadMessage(t(loadError(e instanceof Error ? e.message : String(e))));
    }
  }, [userId, storeId, month, t]);

  useEffect(() => {
    // the month's answer arrives after the await inside reload
    // eslint-disable-next-line react-hooks/set-state-in-effect
    void reload();
    const onOnline = () => void reload();
    const onVisible = () => { if (document.visibilityState === 'visible') void reload(); };
    window.addEventListener('online', onOnline);
    document.addEventListener('visibilitychange', onVisible);
    return () => { window.removeEventListener('online', onOnline); document.removeEventListener('visibilitychange', onVisible); };
  }, [reload]);

  const editing = form.id ? shown.find((r) => r.id === form.id) : undefined;
  const fixed = !!editing && isLinked(editing);

  const save = async () => {
    const amount = Number(form.amount);
    if (!(amount > 0)) { setError(t('personalExp.badAmount')); return; }
    if (!form.description.trim()) { setError(t('personalExp.badDescription')); return; }
    // a linked entry keeps the amount it was made with; the details keep its earlier base amount
    const typed = fixed && editing ? Number((editing.ca as LocalRow | null | undefined)?.baseAmount ?? editing.amount) || amount : amount;
    const ca = form.ca && Object.keys(form.ca).length ? { ...form.ca, v: 1, baseAmount: typed } : null;
    const problem = ca ? validateExpenseCaDetails({ amount: typed, ca }) : '';
    if (problem) { setError(caMessageText(t, problem)); return; }
    setError('');
    try {
      const gross = ca ? getExpenseCaView({ amount: typed, ca }).gross : amount;
      const base: LocalRow = fixed && editing
        ? { ...editing, category: form.category, payment_mode: form.payment_mode, ca: ca ?? editing.ca ?? null }
        : { ...(editing ?? {}), id: form.id, client_uuid: form.client_uuid, expense_date: form.date, date: form.date, amount: gross, description: form.description.trim(), category: form.category, payment_mode: form.payment_mode, notes: form.notes, ca };
      if (props.companyId !== 'default') base.company_id = props.companyId;
      await queuePersonalExpense(base, userId, storeId, 'save');
      showToast(t(form.id ? 'personalExp.updated' : 'personalExp.added'), 'success');
      setForm(emptyForm());
      void reload();
    } catch (e) {
      const message = e instanceof Error ? e.message : String(e);
      setError(message === 'Sign in and select a store before saving.' ? message : t(saveError(message)));
    }
  };

  const remove = async (r: LocalRow) => {
    if (!isLinked(r)) {
      await queuePersonalExpense(r, userId, storeId, 'delete');
      showToast(t('personalExp.deletedQueued'), 'success');
      void reload();
      return;
    }
    const done = await deleteLinkedPersonalExpense(r);
    showToast(t(done.message, done.ok ? done.params : undefined), done.ok ? 'success' : 'error');
    if (done.ok) void reload();
  };

  return (
    <div className="mx-auto max-w-3xl p-4">
      <h1 className="text-xl font-bold">{t('personalExp.title')}</h1>
      <p className="mb-3 text-sm text-gray-500">{t('personalExp.subtitle')}</p>
      <div className="mb-3 flex items-center justify-between rounded-lg border bg-white p-3">
        <button type="button" aria-label={t('personalExp.prevMonth')} className="rounded border px-2" onClick={() => setMonth(addMonthsClamped(`${month}-01`, -1).slice(0, 7))}>‹</button>
        <div className="text-center">
          <p className="text-xs text-gray-500">{`${t('personalExp.total')} · ${month}`}</p>
          <p className="text-lg font-semibold" data-testid="personal-total">{formatCurrency(total)}</p>
          <p className="text-xs text-gray-500">{t('personalExp.count', { count: shown.length })}</p>
        </div>
        <button type="button" aria-label={t('personalExp.nextMonth')} className="rounded border px-2" onClick={() => setMonth(addMonthsClamped(`${month}-01`, 1).slice(0, 7))}>›</button>
      </div>
      {loadMessage && <p role="alert" className="mb-2 text-sm text-red-600">{loadMessage}</p>}
      <form className="mb-4 grid gap-3 rounded-lg border bg-white p-3 sm:grid-cols-2" onSubmit={(e) => { e.preventDefault(); void save(); }} aria-label={form.id ? t('personalExp.edit') : t('personalExp.add')}>
        <h2 className="font-semibold sm:col-span-2">{form.id ? t('personalExp.edit') : t('personalExp.add')}</h2>
        {fixed && <p className="text-xs text-amber-700 sm:col-span-2">{t('personalExp.fixed')}</p>}
        <div><label className={label} htmlFor="pe-date">{t('personalExp.date')}</label><DateField inputProps={{ id: 'pe-date' }} className={input} label={t('personalExp.date')} disabled={fixed} value={form.date} onChange={(date) => setForm({ ...form, date })} /></div>
        <div><label className={label} htmlFor="pe-amount">{t('personalExp.amount')}</label><input id="pe-amount" className={input} inputMode="decimal" disabled={fixed} value={form.amount} onChange={(e) => setForm({ ...form, amount: e.target.value.replace(/[^0-9.]/g, '') })} /></div>
        <div className="sm:col-span-2"><label className={label} htmlFor="pe-description">{t('personalExp.description')}</label><input id="pe-description" className={input} disabled={fixed} value={form.description} onChange={(e) => setForm({ ...form, description: e.target.value })} /></div>
        <div><label className={label} htmlFor="pe-category">{t('personalExp.category')}</label>
          <select id="pe-category" className={input} value={form.category} onChange={(e) => setForm({ ...form, category: e.target.value })}>
            {PERSONAL_EXPENSE_CATEGORIES.map((c) => <option key={c} value={c}>{t(`personalExp.cat.${c}`)}</option>)}
          </select></div>
        <div><label className={label} htmlFor="pe-mode">{t('personalExp.mode')}</label>
          <select id="pe-mode" className={input} value={form.payment_mode} onChange={(e) => setForm({ ...form, payment_mode: e.target.value })}>
            {MODES.map((m) => <option key={m} value={m}>{t(`personalExp.modes.${m}`)}</option>)}
          </select></div>
        <div className="sm:col-span-2"><label className={label} htmlFor="pe-notes">{t('personalExp.notes')}</label><input id="pe-notes" className={input} disabled={fixed} value={form.notes} onChange={(e) => setForm({ ...form, notes: e.target.value })} /></div>
        {props.owner && (
          <div className="sm:col-span-2">
            <ExpenseCaFields value={form.ca ?? { purpose: 'personal', paymentSource: 'personal' }} amount={Number(form.amount) || 0} personal collapsible
              gstEnabled={props.gstEnabled} tdsEnabled={props.tdsEnabled} onChange={(ca) => setForm({ ...form, ca })} />
          </div>
        )}
        {error && <p role="alert" className="text-sm text-red-600 sm:col-span-2">{error}</p>}
        <div className="flex gap-2 sm:col-span-2">
          <button type="submit" className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white">{t('personalExp.save')}</button>
          {form.id && <button type="button" className="rounded-lg border px-4 py-2 text-sm" onClick={() => setForm(emptyForm())}>{t('personalExp.cancel')}</button>}
        </div>
      </form>
      {shown.length === 0 ? (
        <div className="rounded-lg border border-dashed p-6 text-center"><p className="font-semibold">{t('personalExp.empty')}</p><p className="text-sm text-gray-500">{t('personalExp.emptyHelp')}</p></div>
      ) : (
        <ul className="divide-y rounded-lg border bg-white">
          {shown.map((r) => (
            <li key={String(r.id)} aria-label={`${String(r.description)} ${formatCurrency(r.amount)}`} className="flex items-center justify-between gap-2 p-3 text-sm">
              <button type="button" className="text-left" onClick={() => setForm({
                id: String(r.id), client_uuid: String(r.client_uuid ?? ''), date: String(r.date), amount: String((r.ca as LocalRow | null | undefined)?.baseAmount ?? r.amount), description: String(r.description ?? ''),
                category: String(r.category ?? 'Food'), payment_mode: String(r.payment_mode ?? 'Cash'), notes: String(r.notes ?? ''), ca: (r.ca as Record<string, unknown> | null) ?? null,
              })}>
                <span className="font-semibold">{String(r.description ?? '')}</span>
                <span className="block text-xs text-gray-500">{`${String(r.date)} · ${t(`personalExp.cat.${String(r.category)}`, { defaultValue: String(r.category ?? '') })} · ${String(r.payment_mode ?? '')}`}{r.synced === 0 ? ` · ${t('personalExp.pending')}` : ''}</span>
              </button>
              <span className="flex items-center gap-3"><span className="font-semibold">{formatCurrency(r.amount)}</span>
                <button type="button" className="text-red-600" onClick={() => void remove(r)}>{t('personalExp.delete')}</button></span>
            </li>
          ))}
        </ul>
      )}
      <p className="mt-3 text-xs text-gray-500">{props.owner ? t('personalExp.footOwner') : t('personalExp.footStaff')}</p>
    </div>
  );
}

export default function MyExpensesView(props: FrameViewProps) {
  const { currentUser, showToast } = props;
  const { activeStore, activeCompanyId } = useStoreContext();
  const userId = String(currentUser.id ?? '');
  const storeId = String(activeStore?.id ?? '');
  const owner = isOwnerRole(currentUser.role);
  const tax = getCompanyTaxSettings(activeStore?.settings as never, activeCompanyId || 'default');
  const book = <MyExpenses userId={userId} storeId={storeId} companyId={activeCompanyId || 'default'} owner={owner} gstEnabled={!!tax?.isGSTEnabled} tdsEnabled={!!tax?.tdsEnabled} showToast={showToast} />;
  return <div data-view="myExpenses">{owner ? book : <PersonalExpenseLock userId={userId} showToast={showToast}>{book}</PersonalExpenseLock>}</div>;
}
