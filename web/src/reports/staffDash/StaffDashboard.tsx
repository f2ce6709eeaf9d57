// A staff member's own home cards: today's attendance for the owner's approval, commission
// milestones, what they earned, what was paid and what is pending.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Table } from 'dexie';
import { emitWindowEvent } from '../../core/events';
import { formatCurrency } from '../../core/utils/money';
import { getTodayIST } from '../../core/utils/dates';
import type { FrameViewProps } from '../../core/views/viewProps';
import { computeCommissionProgress } from '../../staff/commissionEngine';
import { pullCommissionLedger } from '../../staff/staffServices';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import type { Row } from '../records';
import { inScope, invoicesInRange } from '../screen/reportsData';
import { AttendanceCard } from './AttendanceCard';
import { StaffDashboardCustomizeMenu } from './StaffDashboardCustomizeMenu';
import { useStaffWidgets, type StaffWidgets } from './staffWidgets';
import { staffCommissionSummary } from './staffSummary';
import { addStaffDashTexts } from './texts';

addStaffDashTexts();

const read = async (name: string): Promise<Row[]> => {
  const t = (localDb as unknown as Record<string, Table<Row> | undefined>)[name];
  try { return t ? await t.toArray() : []; } catch { return []; }
};
const yearBefore = (ymd: string) => `${Number(ymd.slice(0, 4)) - 1}${ymd.slice(4)}`;

export default function StaffDashboard(props: Pick<FrameViewProps, 'currentUser' | 'perms' | 'showToast'>) {
  const { t } = useTranslation();
  const { activeStore, activeCompanyId } = useStoreContext();
  const [widgets] = useStaffWidgets();
  const id = props.currentUser.id;
  const storeId = activeStore?.id ?? props.currentUser.storeId ?? null;
  const data = useLiveQuery(async () => {
    const keep = inScope({ companyId: activeCompanyId, settings: activeStore?.settings ?? null, storeId });
    const today = getTodayIST();
    const [commissions, payouts, rules, invoices, products] = await Promise.all([read('staff_commissions'), read('staff_payouts'), read('commission_rules'),
      invoicesInRange(yearBefore(today), today), read('products')]);
    const mine = commissions.filter((c) => keep(c) && String(c.staff_id ?? '') === id);
    const bills = mine.length ? await localDb.invoices.bulkGet(mine.map((c) => String(c.invoice_id ?? ''))) : [];
    const companyRules = rules.filter((r) => (r.company_id ?? r.companyId ? keep(r) : true));
    const user = { id, name: props.currentUser.name, full_name: props.currentUser.name };
    return {
      summary: staffCommissionSummary(id, mine, payouts.filter(keep), bills.filter(Boolean) as Row[]),
      progress: computeCommissionProgress(user, companyRules, invoices.filter(keep), storeId, new Map(products.map((p) => [String(p.id), p]))),
    };
  }, [id, activeCompanyId, activeStore, storeId]);
  const refresh = () => {
    emitWindowEvent('sync-trigger');
    void pullCommissionLedger(storeId).catch((e) => console.error('Refresh error:', e));
  };
  const card = 'rounded-xl border border-gray-200 bg-white p-4 shadow-sm';
  const summary = data?.summary;
  return (
    <div className="mx-auto max-w-4xl space-y-3 px-6 pt-6" data-testid="staff-dashboard">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h2 className="text-lg font-semibold">{t('staffDash.myDashboard')}</h2>
        <div className="flex gap-2">
          <button type="button" className="rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium" onClick={refresh}>{t('staffDash.refresh')}</button>
          <StaffDashboardCustomizeMenu />
        </div>
      </div>
      <AttendanceCard userId={id} storeId={storeId} companyId={activeCompanyId} showToast={props.showToast} />
      {widgets.milestoneTargets && data?.progress ? <Milestones progress={data.progress} /> : null}
      {summary ? <CommissionCards summary={summary} widgets={widgets} mayList={props.perms.commissionsView === true} /> : null}
      {summary && widgets.recentCommissions && props.perms.commissionsView === true ? (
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

type Summary = ReturnType<typeof staffCommissionSummary>;

// The earned and paid cards open the entries behind them; the commission entries only for members
// who may see commission detail.
function CommissionCards({ summary, widgets, mayList }: { summary: Summary; widgets: StaffWidgets; mayList: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState<'earned' | 'paid' | null>(null);
  const card = 'rounded-xl border border-gray-200 bg-white p-4 text-left shadow-sm';
  const opener = 'block w-full rounded text-left hover:bg-indigo-50';
  const toggle = (which: 'earned' | 'paid') => setOpen((o) => (o === which ? null : which));
  const earnedBody = (<><span className="block text-xs uppercase text-gray-500">{t('staffDash.earned')}</span>
    <span className="block text-2xl font-bold">{formatCurrency(summary.earned)}</span>
    <span className="block text-xs text-gray-500">{t('staffDash.earnedNote')} {t('staffDash.invoices', { count: summary.billCount })}</span></>);
  const paidBody = (<><span className="block text-xs uppercase text-gray-500">{t('staffDash.paid')}</span>
    <span className="block text-2xl font-bold">{formatCurrency(summary.paid)}</span>
    <span className="block text-xs text-gray-500">{t('staffDash.paidNote')} {summary.lastPaid ? t('staffDash.lastPaid', { date: summary.lastPaid }) : ''}</span></>);
  return (
    <>
      <div className="grid gap-3 sm:grid-cols-3">
        {widgets.commissionEarned ? <section className={card} aria-label={t('staffDash.earned')}>{mayList
          ? <button type="button" className={opener} aria-expanded={open === 'earned'} onClick={() => toggle('earned')}>{earnedBody}</button> : earnedBody}</section> : null}
        {widgets.commissionPaid ? <section className={card} aria-label={t('staffDash.paid')}>
          <button type="button" className={opener} aria-expanded={open === 'paid'} onClick={() => toggle('paid')}>{paidBody}</button></section> : null}
        {widgets.commissionPending ? <section className={card} aria-label={t('staffDash.pending')}><p className="text-xs uppercase text-gray-500">{t('staffDash.pending')}</p>
          <p className="text-2xl font-bold text-amber-700">{formatCurrency(summary.balance)}</p><p className="text-xs text-gray-500">{t('staffDash.pendingNote')}</p></section> : null}
      </div>
      {open === 'earned' && mayList && widgets.commissionEarned ? (
        <section className={card} aria-label={t('staffDash.earnedList')}>
          <h3 className="font-semibold">{t('staffDash.earnedList')}</h3>
          {summary.earnedList.length === 0 ? <p className="text-sm text-gray-500">{t('staffDash.none')}</p> : (
            <div className="mt-2 max-h-80 overflow-auto"><table className="w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr><th>{t('staffDash.date')}</th><th>{t('staffDash.invoice')}</th><th>{t('staffDash.amount')}</th></tr></thead>
              <tbody>{summary.earnedList.map((r, i) => <tr key={i} className="border-t"><td>{r.date}</td><td>{r.invoiceNo ? `#${r.invoiceNo}` : 'N/A'}</td><td>{r.amount >= 0 ? '+' : ''}{formatCurrency(r.amount)}</td></tr>)}</tbody></table></div>
          )}
        </section>
      ) : null}
      {open === 'paid' && widgets.commissionPaid ? (
        <section className={card} aria-label={t('staffDash.paidList')}>
          <h3 className="font-semibold">{t('staffDash.paidList')}</h3>
          {summary.paidList.length === 0 ? <p className="text-sm text-gray-500">{t('staffDash.noPayouts')}</p> : (
            <div className="mt-2 max-h-80 overflow-auto"><table className="w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr><th>{t('staffDash.date')}</th><th>{t('staffDash.amount')}</th><th>{t('staffDash.mode')}</th><th>{t('staffDash.notes')}</th></tr></thead>
              <tbody>{summary.paidList.map((r, i) => <tr key={i} className="border-t"><td>{r.date}</td><td>{formatCurrency(r.amount)}</td><td>{r.mode || '-'}</td><td>{r.notes}</td></tr>)}</tbody></table></div>
          )}
        </section>
      ) : null}
    </>
  );
}

type Progress = NonNullable<ReturnType<typeof computeCommissionProgress>>;

function Milestones({ progress: p }: { progress: Progress }) {
  const { t } = useTranslation();
  const kind = p.ruleType === 'both' ? 'both' : p.ruleType === 'service' ? 'service' : 'sales';
  return (
    <section className="rounded-xl border border-indigo-100 bg-indigo-50 p-4" aria-label={t('staffDash.milestone')}>
      <h3 className="font-semibold">{t('staffDash.milestone')} · {p.ruleName}</h3>
      <p className="text-xs text-gray-600">{p.periodLabel} · {t(`staffDash.kinds.${kind}`)}</p>
      <dl className="mt-2 grid grid-cols-2 gap-1 text-sm">
        <dt>{t('staffDash.periodSales')}</dt><dd className="text-right font-semibold">{formatCurrency(p.periodSales)}</dd>
        <dt>{t('staffDash.ifTierHolds')}</dt><dd className="text-right font-semibold">{formatCurrency(p.currentPayout)}</dd>
      </dl>
      <p className="mt-1 text-sm">{p.nextStep
        ? <>{t('staffDash.nextTarget')} {formatCurrency(p.nextStep.minSales)} {t('staffDash.moreToGo', { amount: formatCurrency(p.nextStep.minSales - p.periodSales) })}</>
        : t('staffDash.highest')}</p>
      <p className="mt-2 text-xs font-semibold text-gray-600">{t('staffDash.tiers')}</p>
      <ul className="text-sm">
        {p.steps.map((s) => <li key={s.minSales}>{s.minSales <= p.periodSales ? '✓ ' : ''}{t('staffDash.tier', { min: formatCurrency(s.minSales) })} → {formatCurrency(s.payout)}</li>)}
      </ul>
    </section>
  );
}
