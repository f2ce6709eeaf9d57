// A staff member's own home cards: the commission they earned, what was paid and what is pending.
import { useTranslation } from 'react-i18next';
import type { Table } from 'dexie';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import type { Row } from '../records';
import { inScope } from '../screen/reportsData';
import { staffCommissionSummary } from './staffSummary';
import { addStaffDashTexts } from './texts';

addStaffDashTexts();

const read = async (name: string): Promise<Row[]> => {
  const t = (localDb as unknown as Record<string, Table<Row> | undefined>)[name];
  try { return t ? await t.toArray() : []; } catch { return []; }
};

export default function StaffDashboard(props: Pick<FrameViewProps, 'currentUser' | 'perms'>) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const id = props.currentUser.id;
  const summary = useLiveQuery(async () => {
    const keep = inScope({ companyId: activeCompanyId, settings: activeStore?.settings ?? null, storeId: activeStore?.id ?? null });
    const [commissions, payouts] = await Promise.all([read('staff_commissions'), read('staff_payouts')]);
    const mine = commissions.filter((c) => keep(c) && String(c.staff_id ?? '') === id);
    const bills = mine.length ? await localDb.invoices.bulkGet(mine.map((c) => String(c.invoice_id ?? ''))) : [];
    return staffCommissionSummary(id, mine, payouts.filter(keep), bills.filter(Boolean) as Row[]);
  }, [id, activeCompanyId, activeStore]);
  if (!summary) return null;
  const card = 'rounded-xl border border-gray-200 bg-white p-4 shadow-sm';
  return (
    <div className="mx-auto max-w-4xl space-y-3 px-6 pt-6" data-testid="staff-dashboard">
      <div className="grid gap-3 sm:grid-cols-3">
        <section className={card} aria-label={t('staffDash.earned')}><p className="text-xs uppercase text-gray-500">{t('staffDash.earned')}</p>
          <p className="text-2xl font-bold">{formatCurrency(summary.earned)}</p><p className="text-xs text-gray-500">{t('staffDash.earnedNote')} {t('staffDash.invoices', { count: summary.billCount })}</p></section>
        <section className={card} aria-label={t('staffDash.paid')}><p className="text-xs uppercase text-gray-500">{t('staffDash.paid')}</p>
          <p className="text-2xl font-bold">{formatCurrency(summary.paid)}</p><p className="text-xs text-gray-500">{t('staffDash.paidNote')} {summary.lastPaid ? t('staffDash.lastPaid', { date: summary.lastPaid }) : ''}</p></section>
        <section className={card} aria-label={t('staffDash.pending')}><p className="text-xs uppercase text-gray-500">{t('staffDash.pending')}</p>
          <p className="text-2xl font-bold text-amber-700">{formatCurrency(summary.balance)}</p><p className="text-xs text-gray-500">{t('staffDash.pendingNote')}</p></section>
      </div>
      {props.perms.commissionsView === true ? (
        <section className={card} aria-label={t('staffDash.recent')}>
          <h2 className="font-semibold">{t('staffDash.recent')}</h2>
          {summary.recent.length === 0 ? <p className="text-sm text-gray-500">{t('staffDash.none')}</p> : (
            <table className="mt-2 w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr><th>{t('staffDash.date')}</th><th>{t('staffDash.invoice')}</th><th>{t('staffDash.amount')}</th></tr></thead>
              <tbody>{summary.recent.map((r, i) => <tr key={i} className="border-t"><td>{r.date}</td><td>{r.invoiceNo ? `#${r.invoiceNo}` : 'N/A'}</td><td>{r.amount >= 0 ? '+' : ''}{formatCurrency(r.amount)}</td></tr>)}</tbody></table>
          )}
        </section>
      ) : null}
    </div>
  );
}
