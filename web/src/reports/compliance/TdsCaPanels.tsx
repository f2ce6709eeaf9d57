// The TDS balances from the accountant's pack, the owner's deposit and credit-event forms, the
// record lists with voids, and the pack's expense and funding sections.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { generateId } from '../../core/utils/ids';
import { getTodayIST } from '../../core/utils/dates';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { CaPack } from '../caPack/buildCaPack';
import type { PackRow } from '../caPack/common';
import { text, type Row } from '../records';
import {
  buildCreditEvent, buildDepositChallan, creditEventProblem, depositProblem, type CreditAction, type CreditForm, type DepositForm, type Scope,
} from './caRecords';
import { saveComplianceRecord, voidComplianceEvent } from './complianceSave';
import { refusal, useSaving } from './useSaving';
import { addCaTexts } from './caTexts';
import { DateField } from '../../core/ui/DateField';

addCaTexts();

const box = 'rounded-xl border border-gray-200 bg-white p-4 shadow-sm';
const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';
const primary = 'rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50';
const dmy = (ymd: string) => ymd.replace(/^(\d{4})-(\d{2})-(\d{2})$/, '$3-$2-$1');
const KINDS = ['income', 'gst'] as const;
const kindKey = (k: string) => (k === 'gst' ? 'complianceCa.gstTds' : 'complianceCa.incomeTds');

/** A pack field's value as the lists show it: percents with "%", numbers as money, dates DD-MM-YYYY. */
export function showCell(key: string, v: unknown): string {
  if (typeof v === 'number') return /%/.test(key) ? `${v}%` : formatCurrency(v);
  return dmy(text(v));
}

interface Common { pack: CaPack; owner: boolean; scope: Scope; showToast: FrameViewProps['showToast'] }

export function TdsBalanceCards(props: { pack: CaPack }) {
  const { t } = useTranslation();
  const sides = [['Opening payable', 'Deducted', 'Deposited', 'Payable'], ['Opening receivable', 'Customer deducted', 'Adjusted', 'Receivable', 'Confirmed credit', 'Unconfirmed credit']];
  return (
    <div className="space-y-2">
      <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-4">
        {props.pack.tdsBalanceRows.flatMap((row) => sides.map((fields, i) => (
          <section key={`${row.Kind}-${i}`} className={box} aria-label={`${t(kindKey(String(row.Kind)))} · ${t(i ? 'complianceCa.receivable' : 'complianceCa.payable')}`}>
            <h3 className="font-semibold">{t(kindKey(String(row.Kind)))}</h3>
            <p className="text-xs text-gray-500">{t(i ? 'complianceCa.receivable' : 'complianceCa.payable')}</p>
            <dl className="mt-2 grid grid-cols-2 gap-1 text-sm">
              {fields.map((f) => [<dt key={`${f}-t`}>{t(`complianceCa.fields.${f}`)}</dt>, <dd key={`${f}-d`} className="text-right">{formatCurrency(Number(row[f]) || 0)}</dd>])}
            </dl>
          </section>
        )))}
      </div>
      <p className="text-xs text-gray-500">{t('complianceCa.independent')}</p>
    </div>
  );
}

export function DepositFormCard(props: Common & { month: string; challans: Row[] }) {
  const { t } = useTranslation();
  const blank = (): DepositForm => ({ kind: 'income', deductionId: '', date: `${props.month}-01`, amount: '', reference: '' });
  const [f, setF] = useState<DepositForm>(blank);
  const [saving, run] = useSaving();
  const sources = props.pack.tdsDeductionSources.filter((d) => d.kind === f.kind);
  const save = () => run(async () => {
    if (depositProblem(f, props.pack.tdsDeductionSources, props.challans)) return props.showToast(t('complianceCa.depositProblem'), 'error');
    const d = sources.find((x) => x.id === f.deductionId)!;
    try {
      await saveComplianceRecord(props.owner, 'tds_challans', buildDepositChallan(f, d, props.scope, generateId()));
      props.showToast(t('complianceCa.depositSaved'), 'success');
      setF(blank());
    } catch (e) {
      console.error('[Compliance] deposit save failed:', e);
      props.showToast(refusal(e, t), 'error');
    }
  });
  return (
    <section className={box} aria-label={t('complianceCa.depositTitle')}>
      <h3 className="font-semibold">{t('complianceCa.depositTitle')}</h3>
      <div className="mt-2 grid gap-3 md:grid-cols-3">
        <label className="text-xs">{t('complianceCa.system')}
          <select className={field} value={f.kind} onChange={(e) => setF({ ...f, kind: e.target.value, deductionId: '' })}>
            {KINDS.map((k) => <option key={k} value={k}>{t(kindKey(k))}</option>)}</select></label>
        <label className="text-xs md:col-span-2">{t('complianceCa.deduction')}
          <select className={field} value={f.deductionId} onChange={(e) => setF({ ...f, deductionId: e.target.value })}>
            <option value="">—</option>
            {sources.map((d) => <option key={d.id} value={d.id}>{`${d.party} - ${dmy(d.date)} - ${formatCurrency(d.amount)}`}</option>)}</select></label>
        <label className="text-xs">{t('complianceCa.depositDate')}<DateField className={field} label={t('complianceCa.depositDate')} value={f.date} onChange={(date) => setF({ ...f, date })} /></label>
        <label className="text-xs">{t('complianceCa.principal')}<input type="number" min="0.01" step="0.01" className={field} value={f.amount} onChange={(e) => setF({ ...f, amount: e.target.value })} /></label>
        <label className="text-xs">{t('complianceCa.evidence')}<input className={field} value={f.reference} onChange={(e) => setF({ ...f, reference: e.target.value })} /></label>
      </div>
      <button type="button" className={`mt-3 ${primary}`} disabled={saving} onClick={() => void save()}>{saving ? t('compliance.saving') : t('complianceCa.saveDeposit')}</button>
    </section>
  );
}

const ACTIONS: CreditAction[] = ['confirmed', 'adjusted', 'refunded'];

export function CreditFormCard(props: Common & { ledger: Row[] }) {
  const { t } = useTranslation();
  const blank = (): CreditForm => ({ kind: 'income', invoiceId: '', action: 'confirmed', amount: '', reference: '' });
  const [f, setF] = useState<CreditForm>(blank);
  const [saving, run] = useSaving();
  const sources = props.pack.tdsReceiptSources.filter((r) => r.kind === f.kind);
  const save = () => run(async () => {
    const problem = creditEventProblem(f, props.pack.tdsReceiptSources, props.ledger);
    if (problem) return props.showToast(t(problem.startsWith('Credit') ? 'complianceCa.creditTooMuch' : 'complianceCa.creditProblem'), 'error');
    try {
      await saveComplianceRecord(props.owner, 'ledger_entries', buildCreditEvent(f, props.scope, generateId(), getTodayIST()));
      props.showToast(t('complianceCa.creditSaved'), 'success');
      setF(blank());
    } catch (e) {
      console.error('[Compliance] credit event save failed:', e);
      props.showToast(refusal(e, t), 'error');
    }
  });
  return (
    <section className={box} aria-label={t('complianceCa.creditTitle')}>
      <h3 className="font-semibold">{t('complianceCa.creditTitle')}</h3>
      <div className="mt-2 grid gap-3 md:grid-cols-3">
        <label className="text-xs">{t('complianceCa.system')}
          <select className={field} value={f.kind} onChange={(e) => setF({ ...f, kind: e.target.value, invoiceId: '' })}>
            {KINDS.map((k) => <option key={k} value={k}>{t(kindKey(k))}</option>)}</select></label>
        <label className="text-xs md:col-span-2">{t('complianceCa.invoice')}
          <select className={field} value={f.invoiceId} onChange={(e) => setF({ ...f, invoiceId: e.target.value })}>
            <option value="">—</option>
            {sources.map((r) => <option key={r.id} value={r.id}>{`${r.invoiceNo} - ${r.customer}`}</option>)}</select></label>
        <label className="text-xs">{t('complianceCa.action')}
          <select className={field} value={f.action} onChange={(e) => setF({ ...f, action: e.target.value as CreditAction })}>
            {ACTIONS.map((a) => <option key={a} value={a}>{t(`complianceCa.actions.${a}`)}</option>)}</select></label>
        <label className="text-xs">{t('complianceCa.amount')}<input type="number" min="0.01" step="0.01" className={field} value={f.amount} onChange={(e) => setF({ ...f, amount: e.target.value })} /></label>
        <label className="text-xs">{t('complianceCa.creditEvidence')}<input className={field} value={f.reference} onChange={(e) => setF({ ...f, reference: e.target.value })} /></label>
      </div>
      <button type="button" className={`mt-3 ${primary}`} disabled={saving} onClick={() => void save()}>{saving ? t('compliance.saving') : t('complianceCa.saveCredit')}</button>
    </section>
  );
}

/** A pack sheet as a table, every field but the id. */
export function PackTable(props: { title: string; rows: readonly PackRow[]; onVoid?: (id: string) => void; saving?: boolean }) {
  const { t } = useTranslation();
  const cols = [...new Set(props.rows.flatMap((r) => Object.keys(r)))].filter((c) => c !== 'ID');
  return (
    <section className={box} aria-label={props.title}>
      <h3 className="font-semibold">{props.title}</h3>
      {props.rows.length === 0 ? <p className="text-sm text-gray-500">{t('complianceCa.noRecords')}</p> : (
        <div className="mt-2 max-h-96 overflow-auto">
          <table className="w-full text-sm">
            <thead className="text-left text-xs text-gray-500"><tr>{cols.map((c) => <th key={c} className="pr-2">{c}</th>)}{props.onVoid ? <th /> : null}</tr></thead>
            <tbody>{props.rows.map((r, i) => (
              <tr key={`${text(r.ID)}-${i}`} className="border-t">
                {cols.map((c) => <td key={c} className="pr-2">{showCell(c, r[c])}</td>)}
                {props.onVoid ? <td><button type="button" className="text-xs font-semibold text-red-700 disabled:opacity-50" disabled={props.saving}
                  onClick={() => props.onVoid?.(text(r.ID))}>{t('complianceCa.void')}</button></td> : null}
              </tr>
            ))}</tbody>
          </table>
        </div>
      )}
    </section>
  );
}

export function TdsRecordLists(props: Common & { challans: Row[]; ledger: Row[]; requestConfirm: FrameViewProps['requestConfirm'] }) {
  const { t } = useTranslation();
  const [saving, run] = useSaving();
  const voidOne = (table: 'tds_challans' | 'ledger_entries', id: string) => {
    const record = (table === 'tds_challans' ? props.challans : props.ledger).find((r) => text(r.id) === id);
    if (!record) return;
    props.requestConfirm(t('complianceCa.void'), t('complianceCa.voidConfirm'), () => void run(async () => {
      try {
        await voidComplianceEvent(props.owner, table, record, props.scope);
        props.showToast(t('complianceCa.voided'), 'success');
      } catch (e) {
        console.error('[Compliance] void failed:', e);
        props.showToast(refusal(e, t), 'error');
      }
    }));
  };
  const p = props.pack;
  return (
    <div className="grid gap-3 xl:grid-cols-2">
      <PackTable title={t('complianceCa.lists.customer')} rows={p.independentReceivedRows} />
      <PackTable title={t('complianceCa.lists.supplier')} rows={p.tdsDeductedRows} />
      <PackTable title={t('complianceCa.lists.deposits')} rows={p.tdsDepositRows} saving={saving} onVoid={props.owner ? (id) => voidOne('tds_challans', id) : undefined} />
      <PackTable title={t('complianceCa.lists.credits')} rows={p.tdsCreditRows} saving={saving} onVoid={props.owner ? (id) => voidOne('ledger_entries', id) : undefined} />
    </div>
  );
}

const FUNDING: Array<[string, keyof CaPack]> = [
  ['expenses', 'expenseRows'], ['funding', 'fundingRows'], ['purchases', 'purchaseRows'], ['payments', 'paymentRows'], ['staff', 'staffRows'],
  ['loans', 'loanRows'], ['loanPayments', 'loanPaymentRows'], ['stock', 'stockRows'], ['dues', 'customerDueRows'], ['advances', 'advanceRows'],
];

export function FundingTab(props: { pack: CaPack }) {
  const { t } = useTranslation();
  return (
    <div className="space-y-3">
      {FUNDING.map(([k, sheet]) => <PackTable key={k} title={t(`complianceCa.funding.${k}`)} rows={props.pack[sheet] as PackRow[]} />)}
    </div>
  );
}
