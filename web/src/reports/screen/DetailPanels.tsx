// The P&L's cost and spend dialogs and the Supplier Khata tab.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { formatCurrency } from '../../core/utils/money';
import type { PayableRow } from '../../purchases/supplierDues';
import { NO_VENDOR, type CogsVendor, type SpendGroup } from './costDetails';
import { btn, Grid, Section } from './ReportPanels';

const money = (n: number) => formatCurrency(n);

export function CogsDialog(props: { groups: CogsVendor[]; from: string; to: string; total: number; onClose: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.cogsDetail.${s}`, o);
  const [pick, setPick] = useState(props.groups[0]?.key ?? '');
  const chosen = props.groups.find((g) => g.key === pick) ?? props.groups[0];
  return (
    <PanelDialog title={k('title')} subtitle={`${props.from} → ${props.to} · ${money(props.total)}`} onClose={props.onClose} wide>
      {props.groups.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{k('none')}</p> : (
        <div className="space-y-3 text-sm">
          <ul className="divide-y rounded-lg border border-gray-100">{props.groups.map((g) => (
            <li key={g.key}><button type="button" className={`w-full px-3 py-1.5 text-left ${g.key === chosen?.key ? 'bg-indigo-50 font-semibold' : ''}`} onClick={() => setPick(g.key)}>
              {g.vendor} — {money(g.total)} ({k('invCount', { count: g.invoiceCount })})</button></li>
          ))}</ul>
          <label className="block text-xs text-gray-600">{k('vendor')}
            <select className="mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm" value={chosen?.key ?? ''} onChange={(e) => setPick(e.target.value)}>
              {props.groups.map((g) => <option key={g.key} value={g.key}>{g.vendor}</option>)}
            </select>
          </label>
          {chosen?.key === NO_VENDOR ? <p className="rounded bg-amber-50 p-2 text-xs text-amber-800">{k('assignVendor')}</p> : null}
          {chosen ? chosen.invoices.map((inv) => (
            <div key={`${inv.id}`} className="rounded-lg border border-gray-100 p-2">
              <p className="font-medium">{inv.number} · {inv.date} · {money(inv.subtotal)}{inv.category ? ` · ${inv.category}` : ''}</p>
              <ul className="text-xs text-gray-700">{inv.lines.map((l, i) => (
                <li key={i} className="flex justify-between gap-2"><span>{l.description} · {l.paid ? k('paid') : k('unpaid')} · {l.qty} × {money(l.buyRate)}</span><span className="tabular-nums">{money(l.cost)}</span></li>
              ))}</ul>
            </div>
          )) : null}
        </div>
      )}
    </PanelDialog>
  );
}

export function ExpenseDialog(props: { groups: SpendGroup[]; from: string; to: string; total: number; supplierPayouts: number; onClose: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.expenseDetail.${s}`, o);
  return (
    <PanelDialog title={k('title')} subtitle={`${props.from} → ${props.to}`} onClose={props.onClose} wide>
      <p className="text-sm">{k('pnlTotal')}: <strong>{money(props.total)}</strong></p>
      {props.supplierPayouts > 0 ? <p className="text-xs text-gray-600">{k('payouts')}{money(props.supplierPayouts)}</p> : null}
      {props.groups.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{k('none')}</p> : (
        <ul className="mt-3 divide-y text-sm">{props.groups.map((g) => (
          <li key={g.label} className="flex justify-between gap-2 py-1.5">
            <span>{g.label} <span className="text-xs text-gray-500">({k('entries', { count: g.count })}{g.linked ? ` · ${k('linked', { count: g.linked })}` : ''})</span></span>
            <span className="font-semibold tabular-nums">{money(g.total)}</span>
          </li>
        ))}</ul>
      )}
    </PanelDialog>
  );
}

export function LedgerPanel(props: { rows: PayableRow[]; chosen: string[]; onChoose: (ids: 'all' | Set<string>) => void; onCsv: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.ledger.${s}`, o);
  const chosen = new Set(props.chosen);
  const all = props.rows.length > 0 && chosen.size === props.rows.length;
  const toggle = (id: string) => {
    const next = new Set(chosen);
    if (next.has(id)) next.delete(id); else next.add(id);
    props.onChoose(next);
  };
  return (
    <Section title={k('title')} note={k('note')} actions={<>
      <button type="button" className={btn} onClick={() => props.onChoose(all ? new Set() : 'all')}>{all ? k('clearAll') : k('selectAll')}</button>
      <button type="button" className={btn} onClick={props.onCsv}>{k('csv')}</button>
      <button type="button" className={btn} onClick={props.onPdf}>{k('pdf')}</button>
    </>}>
      <p className="mb-2 text-xs text-gray-600">{k('selected', { n: chosen.size, of: props.rows.length })}</p>
      <Grid head={['', k('cols.supplier'), k('cols.phone'), k('cols.bill'), k('cols.pay'), k('cols.due')]} empty={k('none')} right={[3, 4, 5]}
        rows={props.rows.map((r) => [
          <input key="c" type="checkbox" aria-label={r.name} checked={chosen.has(r.id)} onChange={() => toggle(r.id)} />,
          r.name, r.phone, money(r.billed), money(r.paid), <span key="d" className={r.balance > 0.01 ? 'font-semibold text-red-700' : ''}>{money(r.balance)}</span>,
        ])} />
    </Section>
  );
}
