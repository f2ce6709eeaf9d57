// The home dashboard: the day's cards for the active company, each shown or hidden per device.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Area, AreaChart, ResponsiveContainer, Tooltip } from 'recharts';
import type { Table } from 'dexie';
import { formatCurrency } from '../../core/utils/money';
import { emitWindowEvent } from '../../core/events';
import { isOwnerRole } from '../../core/views/access';
import type { ViewId } from '../../core/views/viewIds';
import { useWallpaperMode } from '../../stores/useWallpaperMode';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { num, roundMoney } from '../money';
import { text, type Row } from '../records';
import { buildDailyTrend } from '../screen/reportRules';
import { allRows, inScope, invoicesBefore, invoicesInRange } from '../screen/reportsData';
import { cashInHand, receiptsByInvoice, toCollect } from './collectionCards';
import { ReceiptGroupsList } from './ReceiptGroupsList';
import { costModeFigures, supplierDueOf, type CostModeFigures } from './costModes';
import { DashboardCustomizeMenu, DashboardDatePicker, useDashboardDate, useWidgetVisibility, Widget } from './DashboardParts';
import { allHidden, changePercent, cleanInvoices, creditFlows, dayFigures, previousCollections, dayOf, lowStockList, previousDay, readCostViewMode, writeCostViewMode, type CostViewMode, type DayFigures } from './dashboardRules';
import { addDashboardTexts } from './texts';
import { LoansWidget } from './LoansWidget';
import { RecentInvoicesWidget } from './RecentInvoicesWidget';
import { useLoansAndNotes } from '../../expenses/loans/useLoansAndNotes';

addDashboardTexts();

const money = (n: number) => formatCurrency(n);
const shift = (ymd: string, days: number) => new Date(Date.parse(`${ymd}T00:00:00Z`) + days * 86_400_000).toISOString().slice(0, 10);
const live = (r: Row) => !r.deleted && !r.is_deleted && !r.isDeleted && String(r.status ?? '').toLowerCase() !== 'cancelled';

function Change(props: { today: number; yesterday: number }) {
  const { t } = useTranslation();
  const pct = changePercent(props.today, props.yesterday);
  return <span className={pct < 0 ? 'text-red-600' : 'text-emerald-700'}>{t('dashboard.board.vsYesterday', { pct: pct > 0 ? `+${pct}` : String(pct) })}</span>;
}

// The refund card's totals by how the money went back, by channel and by price list.
function RefundDetail({ f }: { f: DayFigures }) {
  const { t } = useTranslation();
  const modes = { cash: 0, upi: 0, card: 0, store: 0 };
  for (const [m, v] of Object.entries(f.refunds.byMode)) {
    const k = m.toLowerCase();
    if (k === 'cash' || k === 'upi' || k === 'card') modes[k] += v; else modes.store += v;
  }
  const row = (label: string, v: number) => <li key={label} className="flex justify-between"><span>{label}</span><span>{money(v)}</span></li>;
  const lists = (['wholesale', 'bulk_retail', 'bulk_wholesale'] as const).filter((k) => f.refunds.byList[k]);
  return (
    <ul className="mt-2 text-xs text-gray-600">
      {(['cash', 'upi', 'card', 'store'] as const).filter((k) => modes[k]).map((k) => row(t(`dashboard.board.refundModes.${k}`), modes[k]))}
      {row(t('dashboard.board.salesCogs'), f.salesRefunds)}{row(t('dashboard.board.serviceCogs'), f.serviceRefunds)}
      {lists.map((k) => row(t(`dashboard.board.refundLists.${k}`), f.refunds.byList[k]))}
      {f.refunds.exchanges ? <li>{t('dashboard.board.exchanges', { count: f.refunds.exchanges })}</li> : null}
    </ul>
  );
}

// What the COGS card says of the chosen mode: its split and what paid the day's goods.
function CostModeDetail({ cost }: { cost: CostModeFigures }) {
  const { t } = useTranslation();
  const row = (label: string, v: number) => <li className="flex justify-between"><span>{label}</span><span>{money(v)}</span></li>;
  return (
    <>
      <ul className="mt-2 text-xs text-gray-600">
        {row(t('dashboard.board.salesCogs'), cost.sales)}{row(t('dashboard.board.serviceCogs'), cost.service)}
        {row(t('dashboard.board.supplierCash'), cost.supplierCash)}{row(t('dashboard.board.vendorDaily'), cost.vendorDaily)}{row(t('dashboard.board.payoutsAll'), cost.payouts)}
      </ul>
      {cost.paidNames.length ? <p className="mt-1 text-xs text-gray-500">{t('dashboard.board.paidFor')} {cost.paidNames.join(', ')}</p> : null}
    </>
  );
}

const TILES: Array<[string, ViewId, () => void]> = [
  ['wa', 'customers', () => { try { localStorage.setItem('kestrova_open_wa_campaign', '1'); } catch { /* the campaign opens by hand */ } }],
  ['labels', 'labelDesigner', () => {}], ['service', 'serviceHistory', () => {}], ['support', 'support', () => {}],
  ['templates', 'settings', () => emitWindowEvent('kestrova-settings-tab-request', 'templates')], ['reports', 'reports', () => {}],
];

function Wallpaper(props: { open: (view: ViewId) => void }) {
  const { t } = useTranslation();
  return (
    <section aria-label={t('dashboard.wallpaper.title')} className="min-h-[70vh] rounded-2xl bg-gradient-to-br from-indigo-700 via-sky-600 to-emerald-500 p-8 text-white">
      <h2 className="text-2xl font-bold">{t('dashboard.wallpaper.title')}</h2>
      <div className="mt-6 grid gap-4 sm:grid-cols-3">
        {TILES.map(([key, view, before]) => (
          <button key={key} type="button" className="rounded-xl bg-white/15 p-5 text-left backdrop-blur hover:bg-white/25" onClick={() => { before(); props.open(view); }}>
            <span className="block text-lg font-semibold">{t(`dashboard.wallpaper.${key}`)}</span>
            <span className="text-sm opacity-90">{t(`dashboard.wallpaper.${key}Sub`)}</span>
          </button>
        ))}
      </div>
    </section>
  );
}

export default function DashboardView(props: FrameViewProps) {
  const [wallpaper] = useWallpaperMode();
  if (wallpaper) return <div className="mx-auto max-w-7xl p-4" data-view="dashboard"><Wallpaper open={props.setCurrentView} /></div>;
  return <DayBoard {...props} />;
}

function DayBoard(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, perms, seller } = props;
  const owner = isOwnerRole(currentUser.role);
  const mayBusiness = owner || perms.dashboardView === true;
  const day = useDashboardDate();
  const [visible] = useWidgetVisibility();
  const [mode, setMode] = useState<CostViewMode>(readCostViewMode);
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = activeStore?.id ?? currentUser.storeId ?? null;
  const settings = activeStore?.settings ?? null;
  const scope = useMemo(() => ({ companyId: activeCompanyId, settings, storeId }), [activeCompanyId, settings, storeId]);
  const { products } = useCompanyProducts({ storeId, settings, companyId: activeCompanyId, user: currentUser });
  const alerts = useLoansAndNotes(activeCompanyId, settings, storeId);

  const data = useLiveQuery(async () => {
    const keep = inScope(scope);
    const [invoices, expenses, staffPayouts, supplierPayouts, quotations, recent, suppliers, purchases, ledger] = await Promise.all([
      invoicesInRange(shift(day, -30), day), allRows('expenses'), allRows('staff_payouts'), allRows('supplier_payouts'), allRows('quotations'),
      (localDb.invoices as Table<Row>).orderBy('date').reverse().limit(60).toArray(), allRows('suppliers'), allRows('purchases'), allRows('ledger_entries'),
    ]);
    const estimates = quotations.filter((q) => keep(q) && ['sales_estimate', 'service_estimate'].includes(String(q.docType)) && q.status !== 'Converted');
    return {
      invoices: invoices.filter((r) => keep(r) && live(r)), expenses: expenses.filter((r) => keep(r) && live(r)), staffPayouts: staffPayouts.filter(keep),
      supplierPayouts: supplierPayouts.filter(keep), estimates, recent: recent.filter((r) => keep(r) && live(r)),
      suppliers: suppliers.filter(keep), purchases: purchases.filter(keep), ledger: ledger.filter(keep),
    };
  }, [day, scope]);
  // Lots bought before the month were sold first, and daily dues run back to the first bill: the bills
  // before the trend's window are read after the first cards are drawn, and only when a card needs them.
  const needHistory = mayBusiness && ((mode === 'standard' && (visible.cogs || visible.netProfit || visible.realizedProfit)) || visible.supplierDue || visible.paymentCollection);
  const [drawn, setDrawn] = useState(false);
  useEffect(() => {
    if (!data || drawn) return;
    const timer = window.setTimeout(() => setDrawn(true), 1500);
    return () => clearTimeout(timer);
  }, [data, drawn]);
  const history = useLiveQuery(async () => (needHistory && drawn ? invoicesBefore(shift(day, -30), scope) : null), [needHistory, drawn, day, scope]);

  const figures = useMemo(() => {
    if (!data) return null;
    const byId = new Map(data.invoices.map((i) => [text(i.id), i]));
    const base = { ...data, products: products as Row[], byId };
    const toDay = [...(history ?? []), ...data.invoices.filter((r) => dayOf(r) <= day)];
    const cost = (d: string) => costModeFigures({ mode, day: d, bills: cleanInvoices(data.invoices.filter((r) => dayOf(r) === d), byId), billsToDay: history ? toDay.filter((r) => dayOf(r) <= d) : null,
      products: products as Row[], expenses: data.expenses, supplierPayouts: data.supplierPayouts, suppliers: data.suppliers });
    const figures = {
      today: dayFigures({ ...base, day }), yesterday: dayFigures({ ...base, day: previousDay(day) }), trend: buildDailyTrend(data.invoices, shift(day, -30), day),
      cost: cost(day), costYesterday: cost(previousDay(day)),
      supplierDue: supplierDueOf(mode, { products: products as Row[], invoices: toDay, suppliers: data.suppliers, purchases: data.purchases }),
      credit: creditFlows(day, toDay),
      previous: previousCollections(day, toDay, data.ledger, data.staffPayouts),
    };
    const prev = figures.previous;
    const total = roundMoney(figures.today.collection.total + prev.cash + prev.upi + prev.card);
    return { ...figures, collected: total,
      drawer: cashInHand({ day, totalCollection: total, operatingExpenses: figures.today.operatingExpenses, suppliers: data.suppliers, supplierPayouts: data.supplierPayouts }),
      owed: toCollect({ day, bills: toDay, estimates: data.estimates, ledger: data.ledger, creditGivenToday: figures.credit.given }),
      receipts: receiptsByInvoice(day, [...(history ?? []), ...data.invoices], data.ledger) };
  }, [data, products, day, mode, history]);

  const gstOn = seller?.isGSTEnabled !== false;
  const show = (id: keyof typeof visible) => visible[id] && mayBusiness;
  const toggleMode = (m: CostViewMode) => { writeCostViewMode(m); setMode(m); };
  const f = figures?.today;
  const y = figures?.yesterday;
  const c = figures?.cost;
  const prev = figures?.previous ?? { cash: 0, upi: 0, card: 0 };
  // profit after the cost of the chosen mode
  const net = f && c ? roundMoney(f.revenue - f.operatingExpenses - c.total) : 0;
  const netYesterday = y && figures ? roundMoney(y.revenue - y.operatingExpenses - figures.costYesterday.total) : 0;
  const low = lowStockList(products as Row[]);
  const productNames = new Map((products as Row[]).map((p) => [text(p.id), p.name]));
  const stockTotal = (products as Row[]).reduce((s, p) => s + num(p.qty), 0);

  return (
    <div className="mx-auto max-w-7xl space-y-4 p-4" data-view="dashboard" data-testid="dashboard" data-ready={f ? 'yes' : 'no'}>
      <header className="flex flex-wrap items-center justify-between gap-2">
        <h2 className="text-2xl font-bold">{t('dashboard.overview')}</h2>
        <div className="flex items-center gap-2">
          <DashboardDatePicker />
          <DashboardCustomizeMenu />
        </div>
      </header>
      {mayBusiness && allHidden(visible, gstOn && visible.gstCollected) ? (
        <div className="rounded-xl border border-dashed border-gray-300 p-8 text-center">
          <p className="font-semibold">{t('dashboard.board.allHidden')}</p>
          <p className="text-sm text-gray-500">{t('dashboard.board.allHiddenHint')}</p>
        </div>
      ) : null}
      {f && y && c && figures && mayBusiness ? (
        <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
          {show('totalSales') ? <Widget id="totalSales" value={money(f.sales - f.salesRefunds)} note={<Change today={f.sales - f.salesRefunds} yesterday={y.sales - y.salesRefunds} />} /> : null}
          {show('totalServices') ? <Widget id="totalServices" value={money(f.service - f.serviceRefunds)} note={<Change today={f.service - f.serviceRefunds} yesterday={y.service - y.serviceRefunds} />} /> : null}
          {show('salesPlusService') ? (
            <Widget id="salesPlusService" value={money(f.revenue)} note={<><Change today={f.revenue} yesterday={y.revenue} /> · {t('dashboard.board.advance')}: {money(f.advance)}</>}>
              <div className="mt-2 h-12" aria-label={t('dashboard.board.trend')}>
                <ResponsiveContainer width="100%" height="100%">
                  <AreaChart data={figures.trend}><Tooltip formatter={(v) => money(Number(v))} labelFormatter={(_, p) => String(p?.[0]?.payload?.label ?? '')} />
                    <Area dataKey="total" stroke="#4f46e5" fill="#e0e7ff" isAnimationActive={false} /></AreaChart>
                </ResponsiveContainer>
              </div>
            </Widget>
          ) : null}
          {show('gstCollected') && gstOn ? <Widget id="gstCollected" value={money(f.gst)} /> : null}
          {show('operatingExpenses') ? (
            <Widget id="operatingExpenses" value={money(f.operatingExpenses)} note={<><Change today={f.operatingExpenses} yesterday={y.operatingExpenses} /> · {t('dashboard.board.excludesCogs')}</>}>
              {f.staffPaid.length ? <ul className="mt-2 text-xs"><li className="font-semibold">{t('dashboard.board.staffPaid')}</li>
                {f.staffPaid.map((s) => <li key={s.name} className="flex justify-between"><span>{s.name}</span><span>{money(s.amount)}</span></li>)}</ul> : null}
            </Widget>
          ) : null}
          {show('netProfit') ? (
            <Widget id="netProfit" value={money(net)} tone={net < 0 ? 'text-red-600' : 'text-emerald-700'} note={<Change today={net} yesterday={netYesterday} />}>
              <ul className="mt-2 text-xs text-gray-600">
                {([['netRevenue', f.revenue], ['refundsToday', f.salesRefunds + f.serviceRefunds], ['unpaidCogs', c.unpaid], ['opexLine', f.operatingExpenses],
                  ['creditOutstanding', figures.credit.outstanding], ['recoveredToday', figures.credit.recovered], ['oldCredit', figures.credit.oldCollected]] as const)
                  .map(([k, v]) => <li key={k} className="flex justify-between gap-2"><span>{t(`dashboard.board.${k}`)}</span><span>{money(v)}</span></li>)}
              </ul>
            </Widget>
          ) : null}
          {show('supplierDue') ? <Widget id="supplierDue" value={money(figures.supplierDue)} note={<>{t(`dashboard.board.${mode}`)} · {t('dashboard.board.supplierDueHint')}</>} /> : null}
          {show('cogs') ? (
            <Widget id="cogs" value={money(c.unpaid)} note={<>{t('dashboard.board.unpaid')} · {t('dashboard.board.totalCogs')} {money(c.total)}</>}>
              <CostModeDetail cost={c} />
              <div className="mt-2 flex gap-1 text-xs" role="group">
                {(['standard', 'daily'] as const).map((m) => <button key={m} type="button" aria-pressed={mode === m} onClick={() => toggleMode(m)}
                  className={`rounded px-2 py-0.5 ${mode === m ? 'bg-gray-900 text-white' : 'border'}`}>{t(`dashboard.board.${m}`)}</button>)}
              </div>
            </Widget>
          ) : null}
          {show('realizedProfit') ? <Widget id="realizedProfit" value={money(roundMoney(f.realizedRevenue - f.operatingExpenses - c.total))} note={t('dashboard.board.realizedHint')} /> : null}
          {show('paymentCollection') ? (
            <Widget id="paymentCollection" value={money(figures.collected)} wide note={t('dashboard.board.collectionHint')}>
              <p className="mt-2 text-xs font-semibold text-gray-600">{t('dashboard.board.totalCollection')} · {t('dashboard.board.cashUpiCard')}</p>
              <dl className="mt-1 grid grid-cols-3 gap-2 text-sm">
                {(['cash', 'upi', 'card'] as const).map((m) => <div key={m}><dt className="text-xs uppercase text-gray-500">{m}</dt><dd className="font-semibold">{money(roundMoney(f.collection[m] + prev[m]))}</dd></div>)}
              </dl>
              <p className="mt-1 text-xs text-gray-500">{t('dashboard.board.previousCollections')} {(['cash', 'upi', 'card'] as const).map((m) => `${m.toUpperCase()} ${money(prev[m])}`).join(' · ')}</p>
              <p className="text-xs text-gray-500">{t('dashboard.board.grossBefore')} {money(roundMoney(f.billMoney.cash + f.billMoney.upi + f.billMoney.card))}</p>
              <p className="text-xs text-gray-500">{t('dashboard.board.expensesDeducted')} {money(f.expensesByMode.cash + f.expensesByMode.upi + f.expensesByMode.card)}</p>
              <div className="mt-2 grid gap-2 sm:grid-cols-2">
                <div className="rounded-lg bg-emerald-50 p-2" data-card="cashInHand">
                  <p className="text-xs font-semibold text-emerald-800">{t('dashboard.board.cashInHand')}</p>
                  <p className={`text-lg font-bold ${figures.drawer.amount < 0 ? 'text-red-600' : 'text-emerald-800'}`}>{money(figures.drawer.amount)}</p>
                  <p className="text-xs text-gray-500">{t('dashboard.board.cashInHandHint')}</p>
                </div>
                <button type="button" data-card="toCollect" className="rounded-lg bg-amber-50 p-2 text-left hover:bg-amber-100" onClick={() => props.setCurrentView('ledger')}>
                  <span className="block text-xs font-semibold text-amber-800">{t('dashboard.board.toCollect')}</span>
                  <span className="block text-lg font-bold text-amber-900">{history || !needHistory ? money(figures.owed.total) : '…'}</span>
                  <span className="block text-xs text-gray-600">{t('dashboard.board.todayCredit')} {money(figures.owed.todayCredit)} · {t('dashboard.board.previousDue')} {money(figures.owed.previousDue)}</span>
                  <span className="block text-xs text-gray-600">{t('dashboard.board.collectedToday')} {money(figures.owed.collectedToday)}</span>
                  <span className="block text-xs text-indigo-600 underline">{t('dashboard.board.viewLedger')}</span>
                </button>
              </div>
              <ReceiptGroupsList groups={figures.receipts} bills={[...(history ?? []), ...(data?.invoices ?? [])]} owner={owner} view={props} />
            </Widget>
          ) : null}
          {show('refundSummary') ? (
            <Widget id="refundSummary" value={f.refunds.count ? money(f.refunds.amount) : undefined} note={f.refunds.count ? t('dashboard.board.transactions', { count: f.refunds.count }) : t('dashboard.board.noRefunds')}>
              {f.refunds.count ? <RefundDetail f={f} /> : null}
            </Widget>
          ) : null}
          {show('recentInvoices') && data ? <RecentInvoicesWidget bills={data.recent} owner={owner} view={props} /> : null}
          {show('stockHistory') ? (
            <Widget id="stockHistory" value={String(stockTotal)} note={t('dashboard.board.totalStock')}>
              <ul className="mt-2 text-xs">{(products as Row[]).slice(0, 3).map((p) => <li key={String(p.id)} className="flex justify-between"><span>{String(p.name)}</span>
                <span>{t('dashboard.board.stock', { qty: num(p.qty) })} · {owner || perms.dashboardView === true ? money(num(p.buyPrice)) : '****'}</span></li>)}</ul>
            </Widget>
          ) : null}
          {show('lowStockAlerts') ? (
            <Widget id="lowStockAlerts" value={String(low.length)}>
              <ul className="mt-2 text-xs">{low.map((p) => {
                const parent = text(p.parentId ?? p.parent_id);
                return (
                  <li key={String(p.id)} className="flex justify-between gap-2">
                    <span>{String(p.name)}{parent ? <span className="block text-gray-500">{t('dashboard.board.variant')}{text(productNames.get(parent)) ? ` · ${t('dashboard.board.ofParent', { name: text(productNames.get(parent)) })}` : ''}</span> : null}</span>
                    <span className="text-right">{num(p.qty) <= 0 ? t('dashboard.board.outOfStock') : t('dashboard.board.left', { qty: num(p.qty) })}
                      <span className="block text-gray-500">{t('dashboard.board.min', { min: p.minStock === undefined || p.minStock === null || p.minStock === '' ? 5 : num(p.minStock) })}</span></span>
                  </li>
                );
              })}</ul>
              {owner || perms.productsView === true ? <button type="button" className="mt-2 text-xs text-indigo-600 underline" onClick={() => props.setCurrentView('inventory')}>{t('dashboard.board.viewAll')}</button> : null}
            </Widget>
          ) : null}
          {show('loansReminders') && owner ? <LoansWidget alerts={alerts} onOpen={() => props.setCurrentView('loansNotes')} /> : null}
        </div>
      ) : null}
    </div>
  );
}
