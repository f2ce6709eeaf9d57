// The tab panels of the Business Reports screen: each draws the rows its rule module worked out.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Area, AreaChart, CartesianGrid, Cell, Pie, PieChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { formatCurrency } from '../../core/utils/money';
import type { CustomerDuesReport } from '../dues';
import type { GstSummaryRow } from '../gstSummary';
import type { ProfitAndLoss } from '../profitAndLoss';
import type { Row } from '../records';
import type { DailyClosing } from './dailyClosing';
import type { DayBookRow, SalesPnlRow, StockBlockItem, TopItem } from './reportRules';
import { DateField } from '../../core/ui/DateField';

export const btn = 'rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium hover:bg-gray-50 disabled:opacity-50';
const money = (n: number) => formatCurrency(n);

function Card(props: { label: string; value: string; note?: ReactNode; onClick?: () => void; tone?: string }) {
  const body = (
    <>
      <p className="text-xs font-semibold uppercase text-gray-500">{props.label}</p>
      <p className={`mt-1 text-2xl font-bold ${props.tone ?? 'text-gray-900'}`}>{props.value}</p>
      {props.note ? <p className="mt-1 text-xs text-gray-500">{props.note}</p> : null}
    </>
  );
  return props.onClick
    ? <button type="button" className="rounded-xl border border-gray-200 bg-white p-4 text-left shadow-sm hover:border-indigo-300" onClick={props.onClick}>{body}</button>
    : <div className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm">{body}</div>;
}

export function Section(props: { title: string; note?: string; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm" aria-label={props.title}>
      <div className="mb-3 flex flex-wrap items-start justify-between gap-2">
        <div>
          <h2 className="text-lg font-semibold">{props.title}</h2>
          {props.note ? <p className="text-xs text-gray-500">{props.note}</p> : null}
        </div>
        <div className="flex gap-2">{props.actions}</div>
      </div>
      {props.children}
    </section>
  );
}

export function Grid(props: { head: string[]; rows: Array<Array<ReactNode>>; empty: string; right?: number[] }) {
  if (!props.rows.length) return <p className="py-6 text-center text-sm text-gray-500">{props.empty}</p>;
  return (
    <div className="max-h-[60vh] overflow-auto">
      <table className="w-full text-sm">
        <thead className="sticky top-0 bg-gray-50 text-left text-xs uppercase text-gray-500">
          <tr>{props.head.map((h, i) => <th key={h} className={`px-2 py-2 ${props.right?.includes(i) ? 'text-right' : ''}`}>{h}</th>)}</tr>
        </thead>
        <tbody>
          {props.rows.map((r, k) => (
            <tr key={k} className="border-t border-gray-100">
              {r.map((c, i) => <td key={i} className={`px-2 py-1.5 ${props.right?.includes(i) ? 'text-right tabular-nums' : ''}`}>{c}</td>)}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

export interface PocketView { deductions: number; manual: number; staff: number; suppliers: number; stock: number; received: Array<{ party: string; invoiceNo: string; mode: string; amount: number }>; receivedTotal: number }

function PocketBlock(props: { pocket: PocketView; children?: ReactNode }) {
  const { t } = useTranslation();
  const p = props.pocket;
  const k = (s: string, amount: number) => t(`reportsView.pocket.${s}`, { amount: money(amount) });
  return (
    <section className="rounded-xl border border-amber-200 bg-amber-50 p-4 text-sm" aria-label={t('reportsView.pocket.title')} data-testid="personal-pocket">
      <h3 className="font-semibold">{t('reportsView.pocket.title')} <span className="text-red-700">− {money(p.deductions)}</span>
        {p.receivedTotal > 0 ? <span className="ml-2 text-emerald-700">{k('receivedTotal', p.receivedTotal)}</span> : null}</h3>
      <ul className="mt-1 text-xs text-gray-700">
        <li>{k('manual', p.manual)}</li><li>{k('staff', p.staff)}</li><li>{k('suppliers', p.suppliers)}</li><li>{k('stock', p.stock)}</li>
      </ul>
      {p.received.length ? <><p className="mt-2 text-xs font-semibold">{t('reportsView.pocket.received')}</p>
        <ul className="text-xs">{p.received.map((r, i) => <li key={i}>{r.party} · {r.invoiceNo} · {r.mode} · {money(r.amount)}</li>)}</ul></> : null}
      {props.children}
    </section>
  );
}

export function PnlPanel(props: { pnl: ProfitAndLoss; personal: number; supplierPayouts: number; pocket?: PocketView | null; pocketDay?: ReactNode; pocketPay?: ReactNode; onCogs?: () => void; onExpenses?: () => void }) {
  const { t } = useTranslation();
  const k = (s: string) => t(`reportsView.pnl.${s}`);
  const p = props.pnl;
  const expensesNote = props.supplierPayouts > 0 ? t('reportsView.pnl.expensesNotePayouts', { note: k('expensesNote'), amount: money(props.supplierPayouts) }) : k('expensesNote');
  return (
    <div className="space-y-3" data-testid="pnl-cards">
      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        <Card label={k('revenue')} value={money(p.totalRevenue)} note={k('revenueNote')} />
        <Card label={k('cogs')} value={money(p.totalCost)} note={k('cogsNote')} onClick={props.onCogs} />
        <Card label={k('expenses')} value={money(p.totalExpenses)} note={expensesNote} onClick={props.onExpenses} />
        <Card label={k('netProfit')} value={money(p.netProfit)} note={k('netNote')} tone={p.netProfit < 0 ? 'text-red-600' : 'text-emerald-700'} />
      </div>
      <p className="text-sm text-gray-600">{k('combined')}<strong>{money(p.totalCost + p.totalExpenses)}</strong></p>
      {props.pocket ? <PocketBlock pocket={props.pocket}>{props.pocketDay}{props.pocketPay}</PocketBlock> : null}
      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        <Card label={k('finalProfit')} value={money(p.netProfit - props.personal)} note={k('finalNote')} />
        <Card label={k('gst')} value={money(p.totalTax)} note={k('gstNote')} />
        <Card label={k('realized')} value={money(p.realizedProfit - props.personal)} note={k('realizedNote')} />
        <Card label={k('creditSales')} value={money(p.creditSalesAmount)} note={k('creditNote')} tone="text-amber-700" />
      </div>
    </div>
  );
}

export function TrendPanel(props: { points: Array<{ label: string; total: number }> }) {
  const { t } = useTranslation();
  return (
    <Section title={t('reportsView.trendTitle')}>
      <div className="h-72" data-testid="sales-trend" data-points={props.points.length}>
        <ResponsiveContainer width="100%" height="100%">
          <AreaChart data={props.points} margin={{ left: 8, right: 8, top: 8 }}>
            <CartesianGrid strokeDasharray="3 3" stroke="#e5e7eb" />
            <XAxis dataKey="label" fontSize={11} />
            <YAxis fontSize={11} />
            <Tooltip formatter={(v) => money(Number(v))} />
            <Area type="monotone" dataKey="total" stroke="#4f46e5" fill="#c7d2fe" isAnimationActive={false} />
          </AreaChart>
        </ResponsiveContainer>
      </div>
    </Section>
  );
}

const MODE_COLOURS = ['#10b981', '#6366f1', '#f59e0b', '#94a3b8'];

export function ModesPanel(props: { modes: Record<'Cash' | 'UPI' | 'Card' | 'Other', number> }) {
  const { t } = useTranslation();
  const data = Object.entries(props.modes).filter(([, v]) => v > 0).map(([name, value]) => ({ name, value }));
  const bank = props.modes.UPI + props.modes.Card + props.modes.Other;
  return (
    <div className="grid gap-3 md:grid-cols-2">
      <Section title={t('reportsView.modesTitle')}>
        <div className="h-64">
          <ResponsiveContainer width="100%" height="100%">
            <PieChart>
              <Pie data={data} dataKey="value" nameKey="name" innerRadius={50} outerRadius={90} isAnimationActive={false} label={(e) => String(e.name)}>
                {data.map((d, i) => <Cell key={d.name} fill={MODE_COLOURS[i % MODE_COLOURS.length]} />)}
              </Pie>
              <Tooltip formatter={(v) => money(Number(v))} />
            </PieChart>
          </ResponsiveContainer>
        </div>
        <ul className="text-sm">{data.map((d) => <li key={d.name} className="flex justify-between"><span>{d.name}</span><span>{money(d.value)}</span></li>)}</ul>
      </Section>
      <Section title={t('reportsView.cashVsBank')}>
        <div className="grid grid-cols-2 gap-3">
          <Card label="Cash" value={money(props.modes.Cash)} />
          <Card label={t('reportsView.bank')} value={money(bank)} />
        </div>
      </Section>
    </div>
  );
}

export function InventoryPanel(props: { value: { cost: number; retail: number; profit: number; low: Row[] }; onRestock: () => void }) {
  const { t } = useTranslation();
  const v = props.value;
  return (
    <div className="space-y-3">
      <div className="grid gap-3 sm:grid-cols-2">
        <Card label={t('reportsView.stockCost')} value={money(v.cost)} note={t('reportsView.stockCostNote')} />
        <Card label={t('reportsView.potentialRevenue')} value={money(v.retail)} note={`${t('reportsView.potentialProfit')}${money(v.profit)}`} />
      </div>
      <Section title={t('reportsView.lowStock', { count: v.low.length })}>
        <Grid head={[t('reportsView.col.name'), t('reportsView.col.qty'), '']} empty={t('reportsView.noProducts')} right={[1]}
          rows={v.low.slice(0, 100).map((p) => [String(p.name ?? ''), String(p.qty ?? 0), <button key="r" type="button" className={btn} onClick={props.onRestock}>{t('reportsView.restock')}</button>])} />
      </Section>
    </div>
  );
}

export function GstPanel(props: { rows: GstSummaryRow[]; onCsv: () => void }) {
  const { t } = useTranslation();
  return (
    <Section title={t('reportsView.gstTitle')} note={t('reportsView.gstNote')} actions={<button type="button" className={btn} onClick={props.onCsv}>{t('reportsView.exportCsv')}</button>}>
      <Grid head={['Type', 'Doc Type', 'HSN/SAC', 'Category', 'Tax Rate', 'Taxable Value', 'Tax Amount', 'Total Value']} empty={t('reportsView.noInvoices')} right={[4, 5, 6, 7]}
        rows={props.rows.map((r) => [r.type, r.docType, r.hsn, r.category, `${r.rate}%`, money(r.taxable), money(r.tax), money(r.total)])} />
    </Section>
  );
}

export function TopItemsPanel(props: { items: TopItem[] }) {
  const { t } = useTranslation();
  return (
    <Section title={t('reportsView.topTitle')}>
      <Grid head={[t('reportsView.col.item'), t('reportsView.col.qty'), t('reportsView.col.revenue')]} empty={t('reportsView.noInvoices')} right={[1, 2]}
        rows={props.items.map((i) => [i.name, String(i.qty), money(i.revenue)])} />
    </Section>
  );
}

const dayBookCells = (r: DayBookRow) => [r.date, r.kindLabel, r.reference, r.party, r.detail, money(r.amount)];

export function DayBookPanel(props: { rows: DayBookRow[]; actions: ReactNode }) {
  const { t } = useTranslation();
  const c = (k: string) => t(`reportsView.col.${k}`);
  return (
    <Section title={t('reportsView.tabs.daybook')} note={t('reportsView.dayBookNote')} actions={props.actions}>
      <Grid head={[c('date'), c('type'), c('reference'), c('party'), c('detail'), c('amount')]} empty={t('reportsView.noEntries')} right={[5]}
        rows={props.rows.map(dayBookCells)} />
    </Section>
  );
}

export function SalesPnlPanel(props: { rows: SalesPnlRow[]; totals: { revenue: number; cogs: number; margin: number }; actions: ReactNode }) {
  const { t } = useTranslation();
  const c = (k: string) => t(`reportsView.col.${k}`);
  const rows = props.rows.map((r) => [r.date, r.creditNote ? `${r.invoiceNo} (CN)` : r.invoiceNo, r.customer, money(r.revenue), money(r.cogs), money(r.margin)]);
  if (rows.length) rows.push(['', '', c('total'), money(props.totals.revenue), money(props.totals.cogs), money(props.totals.margin)]);
  return (
    <Section title={t('reportsView.tabs.salesPl')} note={t('reportsView.salesPlNote')} actions={props.actions}>
      <Grid head={[c('date'), c('invoice'), c('customer'), c('revenue'), c('cogs'), c('margin')]} empty={t('reportsView.noInvoices')} right={[3, 4, 5]} rows={rows} />
    </Section>
  );
}

export function StockSummaryPanel(props: { blocks: Array<[string, StockBlockItem[]]>; actions: ReactNode }) {
  const { t } = useTranslation();
  return (
    <Section title={t('reportsView.stockTitle')} actions={props.actions}>
      {props.blocks.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{t('reportsView.noProducts')}</p> : (
        <div className="grid gap-3 md:grid-cols-2">
          {props.blocks.map(([cat, items]) => (
            <div key={cat} className="rounded-lg border border-gray-100 p-3">
              <h3 className="font-semibold">{cat}</h3>
              <ul className="mt-1 text-sm">{items.map((i) => <li key={i.name} className="flex justify-between"><span>{i.name}</span><span className="tabular-nums">{i.qty}{i.unit ? ` ${i.unit}` : ''}</span></li>)}</ul>
            </div>
          ))}
        </div>
      )}
    </Section>
  );
}

export function DuesPanel(props: { report: CustomerDuesReport; company: string; today: string; onRemind: (r: CustomerDuesReport['rows'][number]) => void; onShare: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  const r = props.report;
  return (
    <Section title={t('reportsView.duesTitle')} note={`${props.company}${t('reportsView.dues.asOf')}${props.today}`}
      actions={<><button type="button" className={btn} onClick={props.onShare}>{t('reportsView.dues.share')}</button><button type="button" className={btn} onClick={props.onPdf}>{t('reportsView.pdf')}</button></>}>
      <div className="mb-3 grid gap-3 sm:grid-cols-5" data-testid="dues-buckets">
        <Card label={t('reportsView.totalDue')} value={money(r.totalDue)} tone="text-red-700" />
        {(['0-7', '8-30', '31-60', '60+'] as const).map((b) => <Card key={b} label={`${b}`} value={money(r.buckets[b])} />)}
      </div>
      {r.rows.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{t('reportsView.dues.none')}</p> : (
        <ul className="divide-y text-sm">{r.rows.map((row) => (
          <li key={`${row.name}|${row.phone}`} className="flex flex-wrap items-center justify-between gap-2 py-2">
            <span><strong>{row.name}</strong> · {row.phone || t('reportsView.dues.noPhone')}<br /><span className="text-xs text-gray-500">{t('reportsView.dues.daysOld', { bucket: row.bucket, days: row.days })}</span></span>
            <span className="flex items-center gap-2"><span className="font-semibold">{money(row.due)}</span>
              <button type="button" className={btn} onClick={() => props.onRemind(row)}>{t('reportsView.dues.remind')}</button></span>
          </li>
        ))}</ul>
      )}
    </Section>
  );
}

export function ClosingPanel(props: { closing: DailyClosing; day: string; onDay: (d: string) => void; actions?: ReactNode }) {
  const { t } = useTranslation();
  const c = props.closing;
  const k = (s: string) => t(`reportsView.closing.${s}`);
  return (
    <Section title={t('reportsView.tabs.dailyClosing')} actions={<>{props.actions}<label className="text-xs text-gray-600">{k('day')}
      <DateField label={k('day')} className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={props.day} onChange={(v) => v && props.onDay(v)} /></label></>}>
      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4" data-testid="daily-closing">
        <Card label={k('sales')} value={money(c.sales)} />
        <Card label={k('cash')} value={money(c.cash)} />
        <Card label={k('upi')} value={money(c.upi)} />
        <Card label={k('card')} value={money(c.card)} />
        {c.other ? <Card label={k('other')} value={money(c.other)} /> : null}
        <Card label={k('expenses')} value={money(c.expenses)} />
        <Card label={k('suppliers')} value={money(c.supplierPayments)} />
        <Card label={k('expected')} value={money(c.expectedCash)} tone="text-emerald-700" />
      </div>
    </Section>
  );
}

export { ProgressBar } from './ProgressBar';
