// The add / edit form of one daily expense: category, amount, date, mode and the links a category
// carries (staff member, sales invoice, supplier items).
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../core/ui/PanelDialog';
import { getTodayIST, EXPENSE_CATEGORY_STAFF_COMMISSION, EXPENSE_CATEGORY_SUPPLIER_DAILY } from '../core/utils';
import {
  EXPENSE_CATEGORIES, PAYMENT_MODES, clearLinksForCategory, isSupplierPayout, itemKey, picksTotal, type ExpenseRecord, type StandardPick,
} from './expenseRules';
import { purchaseInvoiceChoices, unpaidDailyItems, unpaidStandardItems } from './supplierItems';
import { validateExpenseCaDetails } from '../sales/expenseCa';
import { ExpenseCaFields, caMessageText } from '../sales/ExpenseCaFields';
import { checkExpensePaymentLink, type LinkScope } from '../sales/paymentLinks';
import './texts';
import { DateField } from '../core/ui/DateField';

type Row = Record<string, unknown>;
export type ExpenseForm = Partial<ExpenseRecord> & { category: string; amount: number };

const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const label = 'mb-1 block text-xs font-semibold text-gray-600';

export function ExpenseModal(props: {
  open: boolean; onClose: () => void; onSave(form: ExpenseForm, offered: readonly StandardPick[]): Promise<string | null>;
  invoices: readonly Row[]; staffUsers: readonly Row[]; suppliers: readonly Row[]; products: readonly Row[]; editing?: ExpenseRecord | null;
  gstEnabled?: boolean; tdsEnabled?: boolean; linkScope?: LinkScope;
}) {
  const { t } = useTranslation();
  const { editing } = props;
  const [form, setForm] = useState<ExpenseForm>(() => editing
    ? { ...editing, standardPicks: editing.standardPicks ?? [] }
    : { category: '', amount: 0, date: getTodayIST(), paymentMode: 'upi', description: '', standardPicks: [], payoutScope: 'sales' });
  // with accountant's details the stored amount is the gross; the form shows what was typed
  const [amountText, setAmountText] = useState(editing ? String((editing.ca as Row | null | undefined)?.baseAmount ?? editing.amount) : '');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [invoiceSearch, setInvoiceSearch] = useState('');

  const supplier = props.suppliers.find((s) => String(s.id) === String(form.linkedSupplierId ?? ''));
  const scope = form.payoutScope ?? 'sales';
  const items = useMemo(() => {
    if (!supplier || !isSupplierPayout(form.category)) return [];
    return form.category === EXPENSE_CATEGORY_SUPPLIER_DAILY ? unpaidDailyItems(supplier, props.invoices, scope) : unpaidStandardItems(supplier, props.products, scope);
  }, [supplier, form.category, props.invoices, props.products, scope]);
  const invoices = useMemo(() => (form.category === 'Purchase' ? purchaseInvoiceChoices(props.invoices, invoiceSearch) : []), [form.category, props.invoices, invoiceSearch]);

  if (!props.open) return null;
  const isCommission = form.category === EXPENSE_CATEGORY_STAFF_COMMISSION;
  const title = form.category === 'Purchase' ? t(editing ? 'expenses.modal.editPurchase' : 'expenses.modal.addPurchase')
    : isCommission ? t(editing ? 'expenses.modal.editCommission' : 'expenses.modal.addCommission')
      : t(editing ? 'expenses.modal.edit' : 'expenses.modal.add');
  const subtitle = editing ? t('expenses.modal.subEdit') : form.category === 'Purchase' ? t('expenses.modal.subPurchase')
    : isCommission ? t('expenses.modal.subCommission') : t('expenses.modal.subOther');
  const picked = new Set((form.standardPicks ?? []).map((p) => `${p.dateKey}|${itemKey(p.name)}|${p.invoiceId ?? ''}`));
  const pickKey = (p: StandardPick) => `${p.dateKey}|${itemKey(p.name)}|${p.invoiceId ?? ''}`;

  const togglePick = (p: StandardPick) => {
    const next = picked.has(pickKey(p)) ? (form.standardPicks ?? []).filter((x) => pickKey(x) !== pickKey(p)) : [...(form.standardPicks ?? []), p];
    const total = picksTotal(next);
    setForm({ ...form, standardPicks: next, amount: total });
    setAmountText(total ? total.toFixed(2) : '');
  };

  const submit = async () => {
    if (busy) return;
    const amount = Number(amountText) || 0;
    const caProblem = form.ca ? validateExpenseCaDetails({ amount, ca: form.ca }) : '';
    if (caProblem) { setError(caMessageText(t, caProblem)); return; }
    if (isCommission && !form.staffId) return;
    if (!editing && isSupplierPayout(form.category) && (!supplier || !(form.standardPicks ?? []).length)) return;
    setBusy(true);
    setError('');
    const linkProblem = props.linkScope ? await checkExpensePaymentLink(form.ca, { ...props.linkScope, currentId: editing?.id, currentTable: 'expenses' }) : '';
    if (linkProblem) { setBusy(false); setError(caMessageText(t, linkProblem)); return; }
    const message = await props.onSave({ ...form, amount: Number(amountText) || 0, linkedSupplierName: supplier ? String(supplier.name) : form.linkedSupplierName ?? null }, items);
    setBusy(false);
    if (message) setError(message);
  };

  return (
    <PanelDialog title={title} subtitle={subtitle} onClose={props.onClose} wide={isSupplierPayout(form.category)}>
      <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); void submit(); }}>
        <div>
          <label className={label} htmlFor="expense-category">{t('expenses.modal.category')}</label>
          <select id="expense-category" className={input} value={form.category} required onChange={(e) => { setForm(clearLinksForCategory(form, e.target.value)); }}>
            <option value="">{t('expenses.modal.selectCategory')}</option>
            {EXPENSE_CATEGORIES.map((c) => <option key={c.value} value={c.value}>{t(`expenses.cat.${c.value}`, { defaultValue: c.label })}</option>)}
          </select>
        </div>
        {isCommission && (
          <div>
            <label className={label} htmlFor="expense-staff">{t('expenses.modal.staff')}</label>
            {props.staffUsers.length === 0 ? <p className="text-sm text-gray-500">{t('expenses.modal.noStaff')}</p> : (
              <select id="expense-staff" className={input} value={String(form.staffId ?? '')} onChange={(e) => setForm({ ...form, staffId: e.target.value })}>
                <option value="">{t('expenses.modal.selectStaff')}</option>
                {props.staffUsers.map((u) => <option key={String(u.id)} value={String(u.id)}>{String(u.name || u.username || u.phone || u.id)}</option>)}
              </select>
            )}
          </div>
        )}
        {form.category === 'Purchase' && (
          <div>
            <label className={label} htmlFor="expense-invoice">{t('expenses.modal.invoice')}</label>
            <input className={`${input} mb-1`} placeholder={t('expenses.modal.searchInvoice')} aria-label={t('expenses.modal.searchInvoice')} value={invoiceSearch} onChange={(e) => setInvoiceSearch(e.target.value)} />
            <select id="expense-invoice" className={input} value={String(form.linkedInvoiceId ?? '')} onChange={(e) => {
              const inv = invoices.find((i) => i.id === e.target.value);
              setForm({ ...form, linkedInvoiceId: inv?.id ?? null, linkedInvoiceNo: inv?.no ?? null, description: inv ? inv.description : form.description });
              if (inv) setAmountText(inv.cost.toFixed(2));
            }}>
              <option value="">{t('expenses.modal.noInvoice')}</option>
              {invoices.map((i) => <option key={i.id} value={i.id}>{`INV-${i.no} · ₹${i.cost}`}</option>)}
            </select>
          </div>
        )}
        {isSupplierPayout(form.category) && (
          <div className="grid gap-3 sm:grid-cols-2">
            <div>
              <label className={label} htmlFor="expense-supplier">{t('expenses.modal.supplier')}</label>
              <select id="expense-supplier" className={input} value={String(form.linkedSupplierId ?? '')} disabled={!!editing}
                onChange={(e) => setForm({ ...form, linkedSupplierId: e.target.value || null, standardPicks: [] })}>
                <option value="">{t('expenses.modal.selectSupplier')}</option>
                {props.suppliers.map((s) => <option key={String(s.id)} value={String(s.id)}>{String(s.shopName || s.name)}</option>)}
              </select>
            </div>
            <div>
              <label className={label} htmlFor="expense-scope">{t('expenses.modal.scope')}</label>
              <select id="expense-scope" className={input} value={scope} disabled={!!editing} onChange={(e) => setForm({ ...form, payoutScope: e.target.value as 'sales' | 'service', standardPicks: [] })}>
                <option value="sales">{t('expenses.modal.sales')}</option>
                <option value="service">{t('expenses.modal.service')}</option>
              </select>
            </div>
            {supplier && !editing && (
              <fieldset className="sm:col-span-2 rounded-lg border p-2">
                {items.length === 0 ? <p className="text-sm text-gray-500">{t('expenses.modal.noItems', { scope: t(`expenses.modal.${scope}`) })}</p> : items.map((p) => (
                  <label key={pickKey(p)} className="flex items-center justify-between gap-2 py-1 text-sm">
                    <span className="flex items-center gap-2"><input type="checkbox" checked={picked.has(pickKey(p))} onChange={() => togglePick(p)} />{`${p.name} · ${p.dateKey}${p.invoiceNo ? ` · INV-${p.invoiceNo}` : ''}`}</span>
                    <span>{`₹${p.total.toFixed(2)}`}</span>
                  </label>
                ))}
              </fieldset>
            )}
          </div>
        )}
        <div className="grid grid-cols-2 gap-3">
          <div>
            <label className={label} htmlFor="expense-amount">{t('expenses.modal.amount')}</label>
            <input id="expense-amount" className={input} inputMode="decimal" required value={amountText} onChange={(e) => setAmountText(e.target.value.replace(/[^0-9.]/g, ''))} />
          </div>
          <div>
            <label className={label} htmlFor="expense-date">{t('expenses.modal.date')}</label>
            <DateField inputProps={{ id: 'expense-date' }} className={input} label={t('expenses.modal.date')} value={form.date ?? ''} onChange={(date) => setForm({ ...form, date })} />
          </div>
        </div>
        <div>
          <label className={label} htmlFor="expense-mode">{t('expenses.modal.mode')}</label>
          <select id="expense-mode" className={input} value={form.paymentMode ?? 'upi'} onChange={(e) => setForm({ ...form, paymentMode: e.target.value })}>
            {PAYMENT_MODES.map((m) => <option key={m} value={m}>{t(`expenses.modal.mode${m[0].toUpperCase()}${m.slice(1)}`)}</option>)}
          </select>
        </div>
        <div>
          <label className={label} htmlFor="expense-description">{t('expenses.modal.description')}</label>
          <input id="expense-description" className={input} value={form.description ?? ''} onChange={(e) => setForm({ ...form, description: e.target.value })} />
        </div>
        <ExpenseCaFields value={form.ca} amount={Number(amountText) || 0} gstEnabled={props.gstEnabled} tdsEnabled={props.tdsEnabled}
          linkScope={props.linkScope} linkPicker={!!props.linkScope} collapsible
          onChange={(ca) => setForm({ ...form, ca, paymentSource: ca.paymentSource === 'personal' ? 'personal' : 'business' })} />
        {error && <p role="alert" className="text-sm text-red-600">{error}</p>}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={props.onClose}>{t('expenses.modal.cancel')}</button>
          <button type="submit" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50" disabled={busy}>{busy ? t('expenses.modal.saving') : t('expenses.modal.save')}</button>
        </div>
      </form>
    </PanelDialog>
  );
}
