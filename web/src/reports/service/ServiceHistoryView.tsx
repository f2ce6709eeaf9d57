// The service desk's history: the day's jobs by customer, a customer's whole history with parts
// still due to vendors, and deleting a job with its stock put back.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { DocumentHandlers } from '../../billing/documentHandlers';
import { isOwnerRole } from '../../core/views/access';
import { getDateInIST, getTodayIST } from '../../core/utils/dates';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { moveProductStock } from '../../products/companyStock';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { deleteLocalRecord } from '../../sync/localWrite';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { lines, text, type Row } from '../records';
import { inScope } from '../screen/reportsData';
import { isServiceBill, jobFigures, serviceGroups, stockToRestore, type ServiceGroup } from './serviceRules';
import { addServiceTexts } from './texts';
import { DateField } from '../../core/ui/DateField';

addServiceTexts();

const money = (n: number) => formatCurrency(n);
const btn = 'rounded-lg border border-gray-300 bg-white px-3 py-1 text-sm hover:bg-gray-50';

export default function ServiceHistoryView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = activeStore?.id ?? props.currentUser.storeId ?? null;
  const scope = useMemo(() => ({ companyId: activeCompanyId, settings: activeStore?.settings ?? null, storeId }), [activeCompanyId, activeStore, storeId]);
  const [day, setDay] = useState(getTodayIST());
  const [search, setSearch] = useState('');
  const [opened, setOpened] = useState<ServiceGroup | null>(null);
  const docs = props.handlers as unknown as DocumentHandlers;
  const mayEdit = isOwnerRole(props.currentUser.role) || props.perms.invoicesEdit === true || props.perms.serviceInvoicesCreate === true;
  const data = useLiveQuery(async () => {
    const keep = inScope(scope);
    const [invoices, expenses] = await Promise.all([localDb.invoices.where('category').equals('service').toArray() as Promise<Row[]>, localDb.expenses.toArray() as Promise<Row[]>]);
    return { invoices: invoices.filter((r) => keep(r) && !r.deleted), expenses: expenses.filter(keep) };
  }, [scope]);
  const groups = useMemo(() => serviceGroups(data?.invoices ?? [], day, search), [data, day, search]);
  const c = (k: string) => t(`serviceHistory.cols.${k}`);

  const remove = (bill: Row) => props.requestConfirm(t('serviceHistory.deleteTitle'), t('serviceHistory.deleteBody'), () => void (async () => {
    for (const m of stockToRestore(bill)) {
      await moveProductStock({ storeId, productId: m.productId, qtyDelta: m.qty, settings: activeStore?.settings ?? null, activeCompanyId });
      console.info(`[ServiceHistory] Restored stock for ${m.name}: +${m.qty}`);
    }
    await deleteLocalRecord('invoices', String(bill.id), { storeId });
    props.logAction('service_job_delete', { entity: 'invoice', entityLabel: text(bill.invoiceNo), metadata: { customer: text(bill.customerName) } });
    props.showToast(t('serviceHistory.deleted'), 'success');
  })().catch((e) => console.error('[ServiceHistory] delete failed:', e)));

  if (opened) {
    const all = (data?.invoices ?? []).filter((b) => isServiceBill(b) && text(b.customerPhone || 'N/A') === opened.phone && (opened.phone !== 'N/A' || text(b.customerName || 'Unknown') === opened.name))
      .sort((a, b) => (text(a.date) < text(b.date) ? 1 : -1));
    const total = all.reduce((s, b) => s + Math.max(0, Number(b.grandTotal) || 0), 0);
    return (
      <div className="mx-auto max-w-6xl space-y-4 p-4" data-view="serviceHistory">
        <button type="button" className={btn} onClick={() => setOpened(null)}>{t('serviceHistory.back')}</button>
        <h1 className="text-2xl font-bold">{t('serviceHistory.history')} · {opened.name}</h1>
        <dl className="grid grid-cols-3 gap-3 text-sm">
          <div className="rounded-xl border bg-white p-3"><dt className="text-xs text-gray-500">{t('serviceHistory.totalJobs')}</dt><dd className="text-xl font-bold">{all.length}</dd></div>
          <div className="rounded-xl border bg-white p-3"><dt className="text-xs text-gray-500">{t('serviceHistory.totalValue')}</dt><dd className="text-xl font-bold">{money(total)}</dd></div>
          <div className="rounded-xl border bg-white p-3"><dt className="text-xs text-gray-500">{t('serviceHistory.location')}</dt><dd>{opened.address || '-'}</dd></div>
        </dl>
        <section className="rounded-xl border bg-white p-3" aria-label={t('serviceHistory.records')}>
          <h2 className="font-semibold">{t('serviceHistory.records')}</h2>
          <table className="mt-2 w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr>
            {['date', 'jobId', 'device', 'partDue', 'vendor', 'serviceCost', 'total', 'action'].map((k) => <th key={k}>{c(k)}</th>)}</tr></thead>
          <tbody>{all.map((b) => {
            const f = jobFigures(b, data?.expenses ?? []);
            return (
              <tr key={String(b.id)} className="border-t">
                <td>{getDateInIST(text(b.date ?? b.createdAt))}</td><td>{text(b.invoiceNo)}</td><td>{lines(b).map((l) => text(l.description ?? l.name)).filter(Boolean).join(', ')}</td>
                <td>{money(f.partDue)}</td><td>{f.vendors}</td><td>{money(f.serviceCost)}</td><td>{money(Number(b.grandTotal) || 0)}</td>
                <td className="flex gap-1 py-1">
                  <button type="button" className={btn} aria-label={t('serviceHistory.viewBill', { no: text(b.invoiceNo) })} onClick={() => docs.onViewInvoice(b)}>{t('serviceHistory.view')}</button>
                  {mayEdit ? <button type="button" className={btn} aria-label={t('serviceHistory.editBill', { no: text(b.invoiceNo) })} onClick={() => docs.onLoadInvoice(b)}>{t('serviceHistory.edit')}</button> : null}
                  <button type="button" className={btn} onClick={() => remove(b)}>{t('serviceHistory.delete')}</button>
                </td>
              </tr>
            );
          })}</tbody></table>
        </section>
      </div>
    );
  }

  return (
    <div className="mx-auto max-w-6xl space-y-4 p-4" data-view="serviceHistory">
      <header className="flex flex-wrap items-end justify-between gap-3">
        <h1 className="text-2xl font-bold">{t('serviceHistory.title')}</h1>
        <div className="flex gap-2">
          <label className="text-xs text-gray-600">{t('serviceHistory.date')}
            <DateField label={t('serviceHistory.date')} className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={day} onChange={(v) => v && setDay(v)} /></label>
          <input type="search" aria-label={t('serviceHistory.search')} placeholder={t('serviceHistory.search')} value={search} onChange={(e) => setSearch(e.target.value)}
            className="self-end rounded-lg border border-gray-300 px-3 py-1.5 text-sm" />
        </div>
      </header>
      {groups.length === 0 ? <p className="rounded-xl border border-dashed p-8 text-center text-sm text-gray-500">{search ? t('serviceHistory.noJobs') : t('serviceHistory.noCustomers')}</p> : (
        <table className="w-full rounded-xl bg-white text-sm"><thead className="text-left text-xs text-gray-500"><tr>
          {['name', 'phone', 'jobs', 'total', 'lastVisit', 'action'].map((k) => <th key={k} className="px-2 py-1">{c(k)}</th>)}</tr></thead>
        <tbody>{groups.map((g) => (
          <tr key={g.key} className="border-t"><td className="px-2 py-1">{g.name}</td><td className="px-2">{g.phone}</td><td className="px-2">{g.jobCount}</td><td className="px-2">{money(g.totalAmount)}</td>
            <td className="px-2">{new Date(g.lastVisit).toLocaleString('en-IN')}</td><td className="px-2"><button type="button" className={btn} onClick={() => setOpened(g)}>{t('serviceHistory.open')}</button></td></tr>
        ))}</tbody></table>
      )}
    </div>
  );
}
