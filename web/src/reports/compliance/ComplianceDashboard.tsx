// The tax desk: the month's GSTR-3B figures and set-off, the GSTR-1 workbook, and the quarterly TDS
// tools (challans, the TDS report and Form 140). Only the owner records compliance entries.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { saveFileToDevice } from '../../core/files/saveFile';
import { XLSX_MIME } from '../../core/files/workbook';
import { generateId } from '../../core/utils/ids';
import { getTodayIST } from '../../core/utils/dates';
import { formatCurrency } from '../../core/utils/money';
import { isOwnerRole } from '../../core/views/access';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb } from '../../sync/localDb';
import { saveLocalRecord } from '../../sync/localWrite';
import { useLiveQuery } from '../../sync/useLiveQuery';
import type { SellerSettings } from '../gstBreakdown';
import { summarizeInputTaxCredit, summarizeOutwardGst } from '../gstSummary';
import { buildGstr1Tables } from '../gstr1/buildGstr1Sheets';
import { downloadGstr3bJson } from '../gstr1/download';
import { writeGstr1Xlsx } from '../gstr1/xlsx';
import type { Row } from '../records';
import { nextFrame } from '../screen/reportFiles';
import { ProgressBar } from '../screen/ProgressBar';
import { allRows, inScope, invoicesInRange } from '../screen/reportsData';
import { isCountedInvoice } from '../screen/reportRules';
import {
  buildChallanRecord, buildForm140, buildTdsReportXls, challanProblem, computeGstSetOff, digitsOnly, purchaseDay, quarterChallans, quarterDeductions, quarterOf,
  SECTION_CODES, tdsTotals, type ChallanForm, type Quarter,
} from './complianceRules';
import { addComplianceTexts } from './texts';
import { DateField } from '../../core/ui/DateField';
import { buildCaPack } from '../caPack/buildCaPack';
import { findReview } from './caRecords';
import { CaPackCard } from './CaPackCard';
import { buildForm131Pdf, form131FileName, form131Rows } from './form131';
import { GstReviewPanel, reviewPanelKey } from './GstReviewPanel';
import { loadCaPackInput, type PackChoice } from './packData';
import { CreditFormCard, DepositFormCard, FundingTab, TdsBalanceCards, TdsRecordLists } from './TdsCaPanels';

addComplianceTexts();

const money = (n: number) => formatCurrency(n);
type Tab = 'gst' | 'tds' | 'ca' | 'funding';
const TABS: Array<[Tab, string]> = [['gst', 'compliance.tabGst'], ['tds', 'compliance.tabTds'], ['ca', 'complianceCa.tabCa'], ['funding', 'complianceCa.tabFunding']];
const lastDay = (month: string) => new Date(Date.UTC(Number(month.slice(0, 4)), Number(month.slice(5, 7)), 0)).toISOString().slice(0, 10);
const ddmmyyyy = (ymd: string) => (ymd ? `${ymd.slice(8, 10)}-${ymd.slice(5, 7)}-${ymd.slice(0, 4)}` : '');
const box = 'rounded-xl border border-gray-200 bg-white p-4 shadow-sm';
const btn = 'rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium hover:bg-gray-50 disabled:opacity-50';
const primary = 'rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50';

export default function ComplianceDashboard(props: FrameViewProps) {
  const { t } = useTranslation();
  const seller = props.seller as SellerSettings & Row;
  const owner = isOwnerRole(props.currentUser.role);
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = activeStore?.id ?? props.currentUser.storeId ?? null;
  const scope = useMemo(() => ({ companyId: activeCompanyId, settings: activeStore?.settings ?? null, storeId }), [activeCompanyId, activeStore, storeId]);
  const [month, setMonth] = useState(getTodayIST().slice(0, 7));
  const [tab, setTab] = useState<Tab>('gst');
  const [choice, setChoice] = useState<PackChoice>(() => ({ from: `${getTodayIST().slice(0, 7)}-01`, to: getTodayIST(), sections: { accounts: true, tds: true, gst: true }, includePersonal: false }));
  const [progress, setProgress] = useState<number | null>(null);

  const data = useLiveQuery(async () => {
    const keep = inScope(scope);
    const [invoices, all, purchases, expenses, challans, suppliers, ledger] = await Promise.all([
      invoicesInRange(`${month}-01`, lastDay(month)), allRows('invoices'), allRows('purchases'), allRows('expenses'), allRows('tds_challans'), allRows('suppliers'),
      allRows('ledger_entries'),
    ]);
    const inMonth = (r: Row) => purchaseDay(r).slice(0, 7) === month;
    return {
      invoices: invoices.filter((r) => keep(r) && isCountedInvoice(r)), all: all.filter(keep), purchases: purchases.filter(keep),
      monthPurchases: purchases.filter((r) => keep(r) && inMonth(r)),
      monthExpenses: expenses.filter((r) => keep(r) && inMonth(r) && !['Salary', 'Staff Commission'].includes(String(r.category))),
      challans: challans.filter(keep), suppliers: suppliers.filter(keep), ledger: ledger.filter((e) => keep(e) && String(e.accountType ?? '').startsWith('ca_')),
    };
  }, [month, scope]);

  const outward = useMemo(() => summarizeOutwardGst(data?.invoices ?? [], seller, undefined, data?.all ?? []), [data, seller]);
  const credit = useMemo(() => summarizeInputTaxCredit(data?.monthPurchases ?? [], data?.monthExpenses ?? [], seller), [data, seller]);
  const review = data ? findReview(data.ledger, month, activeCompanyId) : undefined;
  const setOff = computeGstSetOff(outward, credit, review ?? null);
  const recScope = { storeId, companyId: activeCompanyId };
  const loadPack = (c: PackChoice) => loadCaPackInput({ ...c, scope, seller, ownerId: props.currentUser.id, includePersonal: owner && c.includePersonal });
  const pack = useLiveQuery(async () => buildCaPack(await loadPack(choice)), [choice, scope, seller, owner]);
  const gstOn = seller?.isGSTEnabled !== false;
  const fail = (e: unknown) => { console.error('[Compliance] download failed:', e); props.showToast(t('compliance.failed', { message: e instanceof Error ? e.message : String(e) }), 'error'); };

  const gstr1 = async () => {
    if (progress !== null || !data) return;
    if (!seller?.gstin) return props.showToast(t('compliance.needGstin'), 'error');
    setProgress(0.1);
    try {
      await nextFrame();
      const tables = buildGstr1Tables(data.invoices, seller, undefined, data.all, month);
      setProgress(0.45);
      await nextFrame();
      // the writer deflates big sheets in workers, so the page keeps answering
      const bytes = await writeGstr1Xlsx(tables);
      setProgress(0.9);
      const file = `GSTR1_full_${month}.xlsx`;
      await saveFileToDevice(file, bytes, XLSX_MIME);
      setProgress(1);
      props.logAction('report_export', { entity: 'report', entityLabel: file, metadata: { format: 'Excel', type: 'gstr1', month } });
      props.showToast(t('compliance.saved', { file }), 'success');
    } catch (e) {
      fail(e);
    } finally {
      setProgress(null);
    }
  };
  const gstr3b = () => {
    if (!seller?.gstin) return props.showToast(t('compliance.needGstin'), 'error');
    void downloadGstr3bJson(outward, credit, seller, month, null).catch(fail);
  };

  return (
    <div className="mx-auto max-w-6xl space-y-4 p-4" data-view="tax" data-ready={data ? 'yes' : 'no'}>
      <header className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-bold">{t('compliance.title')}</h1>
          <p className="text-sm text-gray-500">{t('compliance.offline')}</p>
        </div>
        <label className="text-xs text-gray-600">{t('compliance.month')}
          <input type="month" className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={month} onChange={(e) => e.target.value && setMonth(e.target.value)} />
        </label>
      </header>
      {!owner ? <p className="rounded-lg bg-amber-50 p-2 text-sm text-amber-800">{t('compliance.readOnly')}</p> : null}
      <div role="tablist" aria-label={t('compliance.title')} className="flex gap-2">
        {TABS.map(([id, key]) => <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)}
          className={`rounded-full px-4 py-1.5 text-sm ${tab === id ? 'bg-indigo-600 text-white' : 'border border-gray-300 bg-white'}`}>{t(key)}</button>)}
      </div>
      <CaPackCard pack={pack} companyName={String(seller?.name || '')} gstin={String(seller?.gstin || '')} gstOn={gstOn} owner={owner} userId={props.currentUser.id}
        storeId={storeId} choice={choice} setChoice={setChoice} load={loadPack} showToast={props.showToast} />
      {tab === 'gst' ? (
        <div className="space-y-4" role="tabpanel" aria-label={t('compliance.tabGst')}>
          <section className={box}>
            <div className="flex flex-wrap items-center justify-between gap-2">
              <h2 className="text-lg font-semibold">{t('compliance.gstr3bTitle')} · {month}</h2>
              {gstOn ? <button type="button" className={btn} onClick={gstr3b}>{t('compliance.draftDownload')}</button> : <button type="button" className={btn} disabled>{t('compliance.gstDisabled')}</button>}
            </div>
            <div className="mt-3 grid gap-3 md:grid-cols-2">
              <Heads title={t('compliance.table31')} label={t('compliance.sales')} v={outward} total={[t('compliance.totalPayable'), outward.cgst + outward.sgst + outward.igst]} />
              <Heads title={t('compliance.table4')} label={t('compliance.purchases')} v={credit} total={[t('compliance.totalItc'), credit.itcTotal]} />
            </div>
            <div className="mt-3 rounded-lg bg-gray-50 p-3 text-sm" data-testid="gst-set-off">
              <p className="font-semibold">{t('compliance.netPayable')}</p>
              <p>{t('compliance.cashLine', { total: money(setOff.total), state: t(setOff.reviewed ? 'compliance.reviewed' : 'compliance.notReviewed') })}</p>
              <p>{t('compliance.headsLine', { igst: money(setOff.igst), cgst: money(setOff.cgst), sgst: money(setOff.sgst) })}</p>
              <p className="text-xs text-gray-500">{t('compliance.netNote')}</p>
            </div>
          </section>
          <section className={box}>
            <h2 className="text-lg font-semibold">{t('compliance.gstr1Title')}</h2>
            <p className="text-sm text-gray-500">{t('compliance.gstr1Hint')}</p>
            <div className="mt-2 flex items-center gap-3">
              <button type="button" className={primary} disabled={progress !== null} onClick={() => void gstr1()}>{t('compliance.gstr1Download')}</button>
              <ProgressBar value={progress} label={t('compliance.progress')} />
            </div>
          </section>
          <section className={box}>
            <h2 className="text-lg font-semibold">{t('compliance.draftTitle')}</h2>
            <p className="text-sm text-gray-500">{t('compliance.draftHint')}</p>
          </section>
          {data ? <GstReviewPanel key={reviewPanelKey(month, review)} month={month} review={review} unreviewed={credit.unreviewed} owner={owner} scope={recScope} showToast={props.showToast} /> : null}
        </div>
      ) : null}
      {tab === 'ca' && pack ? <div role="tabpanel" aria-label={t('complianceCa.tabCa')}><TdsBalanceCards pack={pack} /></div> : null}
      {tab === 'funding' && pack ? <div role="tabpanel" aria-label={t('complianceCa.tabFunding')}><FundingTab pack={pack} /></div> : null}
      {tab === 'tds' ? (
        <div role="tabpanel" aria-label={t('compliance.tabTds')} className="space-y-4">
          {pack ? <TdsBalanceCards pack={pack} /> : null}
          {pack && owner ? (
            <div className="grid gap-3 xl:grid-cols-2">
              <DepositFormCard key={month} pack={pack} owner={owner} scope={recScope} showToast={props.showToast} month={month} challans={data?.challans ?? []} />
              <CreditFormCard pack={pack} owner={owner} scope={recScope} showToast={props.showToast} ledger={data?.ledger ?? []} />
            </div>
          ) : null}
          {pack ? <TdsRecordLists pack={pack} owner={owner} scope={recScope} showToast={props.showToast} challans={data?.challans ?? []} ledger={data?.ledger ?? []} requestConfirm={props.requestConfirm} /> : null}
          {seller?.tdsEnabled ? <TdsTools {...props} owner={owner} month={month} data={data} storeId={storeId} companyId={activeCompanyId} />
            : (
              <section className={box}>
                <h2 className="text-lg font-semibold">{t('compliance.tdsOffTitle')}</h2>
                <p className="text-sm text-gray-500">{t('compliance.tdsOffBody')}</p>
                <button type="button" className={`mt-2 ${btn}`} onClick={() => props.setCurrentView('settings')}>{t('compliance.goSettings')}</button>
              </section>
            )}
        </div>
      ) : null}
    </div>
  );
}

function Heads(props: { title: string; label: string; v: { taxableValue: number; cgst: number; sgst: number; igst: number }; total: [string, number] }) {
  const { t } = useTranslation();
  return (
    <div className="rounded-lg border border-gray-100 p-3 text-sm" aria-label={props.title} role="group">
      <h3 className="font-semibold">{props.title}</h3>
      <p className="text-xs text-gray-500">{props.label}</p>
      <dl className="mt-1 grid grid-cols-2 gap-1">
        <dt>{t('compliance.taxable')}</dt><dd className="text-right">{money(props.v.taxableValue)}</dd>
        <dt>{t('compliance.cgst')}</dt><dd className="text-right">{money(props.v.cgst)}</dd>
        <dt>{t('compliance.sgst')}</dt><dd className="text-right">{money(props.v.sgst)}</dd>
        <dt>{t('compliance.igst')}</dt><dd className="text-right">{money(props.v.igst)}</dd>
        <dt className="font-semibold">{props.total[0]}</dt><dd className="text-right font-semibold">{money(props.total[1])}</dd>
      </dl>
    </div>
  );
}

interface TdsData { purchases: Row[]; challans: Row[]; suppliers: Row[] }

function TdsTools(props: FrameViewProps & { owner: boolean; month: string; data: TdsData | undefined; storeId: string | null; companyId: string }) {
  const { t } = useTranslation();
  const q: Quarter = quarterOf(props.month);
  const deductions = useMemo(() => quarterDeductions(props.data?.purchases ?? [], q).sort((a, b) => (purchaseDay(b) < purchaseDay(a) ? -1 : 1)), [props.data, q]);
  const challans = quarterChallans(props.data?.challans ?? [], q);
  const totals = tdsTotals(deductions, challans, new Date());
  const [dialog, setDialog] = useState(false);
  const seller = props.seller as Row;
  const supplierOf = (p: Row) => String(p.supplierName ?? p.vendor ?? '') || 'General Payment';
  const pending = deductions.filter((p) => p.tdsStatus !== 'deposited');

  const excel = () => {
    if (!deductions.length) return props.showToast(t('compliance.noRecords'), 'error');
    const file = `TDS_Report_${q.quarter}_FY_${q.financialYear.replace(/\//g, '_')}.xls`;
    void saveFileToDevice(file, buildTdsReportXls(seller, q, deductions, props.data?.suppliers ?? []), 'application/vnd.ms-excel')
      .then(() => props.showToast(t('compliance.excelDone'), 'success'));
  };
  const form140 = () => {
    if (!challans.length) return props.showToast(t('compliance.noChallanForForm'), 'error');
    const json = JSON.stringify(buildForm140(seller, q, challans, props.data?.purchases ?? [], props.data?.suppliers ?? []), null, 2);
    void saveFileToDevice(`Form_140_${q.quarter}_FY_${q.financialYear}.json`, json, 'application/json').then(() => props.showToast(t('compliance.formDone'), 'success'));
  };
  const certificate = async (p: Row) => {
    const rows = form131Rows(p, deductions, props.data?.challans ?? []);
    if (!rows.length) return props.showToast(t('complianceCa.noDeposited'), 'error');
    const name = supplierOf(p);
    const pan = String(p.pan || (props.data?.suppliers ?? []).find((s) => String(s.id) === String(p.supplierId))?.pan || '');
    try {
      await saveFileToDevice(form131FileName(name, q), await buildForm131Pdf(seller, { name, pan }, q, rows), 'application/pdf');
      props.showToast(t('complianceCa.form131Done'), 'success');
    } catch (e) {
      console.error('[Compliance] Form 131 failed:', e);
      props.showToast(t('compliance.failed', { message: e instanceof Error ? e.message : String(e) }), 'error');
    }
  };
  const openDialog = () => {
    if (!props.owner) return props.showToast(t('compliance.readOnly'), 'error');
    if (!pending.length) return props.showToast(t('compliance.noPending'), 'error');
    setDialog(true);
  };

  return (
    <div className="space-y-4">
      <h2 className="text-lg font-semibold">{t('compliance.legacy')}</h2>
      <p className="text-xs text-gray-500">{t('complianceCa.legacyNote')}</p>
      <div className="grid gap-3 sm:grid-cols-3">
        <div className={box}><p className="text-xs text-gray-500">{t('compliance.totalDeducted')}</p><p className="text-2xl font-bold">{money(totals.deducted)}</p><p className="text-xs text-gray-500">{t('compliance.period', { quarter: q.quarter, fy: q.financialYear })}</p></div>
        <div className={box}><p className="text-xs text-gray-500">{t('compliance.totalDeposited')}</p><p className="text-2xl font-bold">{money(totals.deposited)}</p><p className="text-xs text-gray-500">{t('compliance.throughChallans')}</p></div>
        <div className={box}><p className="text-xs text-gray-500">{t('compliance.pending')}</p><p className="text-2xl font-bold text-amber-700" data-testid="tds-pending">{money(totals.pending)}</p><p className="text-xs text-gray-500">{t('compliance.dueBy')}</p></div>
      </div>
      {totals.late ? <p role="alert" className="rounded-lg bg-red-50 p-3 text-sm text-red-800">{t('compliance.late', { count: totals.late })}</p> : null}
      <div className="flex flex-wrap gap-2">
        <button type="button" className={primary} onClick={openDialog}>{t('compliance.record')}</button>
        <button type="button" className={btn} onClick={excel}>{t('compliance.excel')}</button>
        <button type="button" className={btn} onClick={form140}>{t('compliance.form140')}</button>
      </div>
      <section className={box} aria-label={t('compliance.log')}>
        <h3 className="font-semibold">{t('compliance.log')} <span className="text-xs text-gray-500">{q.quarter}</span></h3>
        {deductions.length === 0 ? <p className="text-sm text-gray-500">{t('compliance.noDeductions')}</p> : (
          <table className="mt-2 w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr>
            {(['date', 'supplier', 'pan', 'section', 'taxable', 'tds', 'status'] as const).map((c) => <th key={c}>{t(`compliance.cols.${c}`)}</th>)}<th>{t('complianceCa.actionsCol')}</th></tr></thead>
          <tbody>{deductions.map((p) => <tr key={String(p.id)} className="border-t"><td>{ddmmyyyy(purchaseDay(p))}</td><td>{supplierOf(p)}</td><td>{String(p.pan || 'N/A')}</td>
            <td>{String(p.tdsSection || 'Sec 393')}</td><td>{money(Number(p.taxable ?? p.amount) || 0)}</td><td>{money(Number(p.tdsAmount) || 0)}</td><td>{p.tdsStatus === 'deposited' ? 'deposited' : 'pending'}</td>
            <td>{p.tdsStatus === 'deposited' ? <button type="button" className="text-xs font-semibold text-indigo-700" onClick={() => void certificate(p)}>{t('complianceCa.certificate')}</button>
              : <span className="text-xs text-gray-500">{t('complianceCa.awaiting')}</span>}</td></tr>)}</tbody></table>
        )}
      </section>
      <section className={box} aria-label={t('compliance.challans')}>
        <h3 className="font-semibold">{t('compliance.challans')}</h3>
        {challans.length === 0 ? <p className="text-sm text-gray-500">{t('compliance.noChallans')}</p> : (
          <table className="mt-2 w-full text-sm"><thead className="text-left text-xs text-gray-500"><tr>
            {(['depositDate', 'bsr', 'serial', 'section', 'taxAmount', 'interestFees', 'total', 'deductees'] as const).map((c) => <th key={c}>{t(`compliance.cols.${c}`)}</th>)}</tr></thead>
          <tbody>{challans.map((c) => <tr key={String(c.id)} className="border-t"><td>{ddmmyyyy(String(c.deposit_date ?? c.date ?? ''))}</td><td>{String(c.bsr_code ?? '')}</td><td>{String(c.challan_no ?? '')}</td>
            <td>{String(c.section_code ?? c.section ?? '')}</td><td>{money(Number(c.tax_amount) || 0)}</td><td>{money((Number(c.interest_amount) || 0) + (Number(c.fees_amount) || 0))}</td>
            <td>{money(Number(c.total_amount) || 0)}</td><td>{(props.data?.purchases ?? []).filter((p) => p.tdsChallanId === c.id).length}</td></tr>)}</tbody></table>
        )}
      </section>
      {dialog ? <ChallanDialog pending={pending} quarter={q} supplierOf={supplierOf} onClose={() => setDialog(false)} storeId={props.storeId} companyId={props.companyId} showToast={props.showToast} /> : null}
    </div>
  );
}

const SECTION_LABELS = ['contractors', 'professional', 'goods', 'commission'] as const;

function ChallanDialog(props: { pending: Row[]; quarter: Quarter; supplierOf: (p: Row) => string; onClose: () => void; storeId: string | null; companyId: string; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const [f, setF] = useState<ChallanForm>({ bsr: '', serial: '', depositDate: getTodayIST(), section: SECTION_CODES[0], interest: '0', fees: '0', selected: [] });
  const [saving, setSaving] = useState(false);
  const picked = props.pending.filter((p) => f.selected.includes(String(p.id)));
  const tax = picked.reduce((s, p) => s + (Number(p.tdsAmount) || 0), 0);
  const extra = (Number(f.interest) || 0) + (Number(f.fees) || 0);
  const problemKey: Record<string, string> = { 'BSR Code must be exactly 7 digits': 'bsr', 'Challan Serial Number must be exactly 5 digits': 'serial', 'Please select at least one TDS deduction to link': 'none' };

  const save = async () => {
    if (saving) return;
    const problem = challanProblem(f);
    if (problem) return props.showToast(t(`compliance.problems.${problemKey[problem]}`), 'error');
    setSaving(true);
    try {
      const challan = buildChallanRecord(f, picked, props.quarter, { storeId: props.storeId, companyId: props.companyId }, generateId());
      await localDb.transaction('rw', [localDb.tds_challans, localDb.purchases, localDb.syncQueue], async () => {
        await saveLocalRecord('tds_challans', challan, { action: 'INSERT' });
        for (const p of picked) await saveLocalRecord('purchases', { ...p, tdsStatus: 'deposited', tdsChallanId: challan.id }, { action: 'UPDATE' });
      });
      props.showToast(t('compliance.challanSaved'), 'success');
      props.onClose();
    } catch (e) {
      console.error('[Record Challan]', e);
      props.showToast(t('compliance.challanFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };
  const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';
  return (
    <div className="fixed inset-0 z-40 flex items-center justify-center bg-black/40 p-4">
      <div role="dialog" aria-modal="true" aria-label={t('compliance.record')} className="max-h-[90vh] w-full max-w-lg overflow-auto rounded-2xl bg-white p-5 shadow-xl">
        <h2 className="text-lg font-semibold">{t('compliance.record')}</h2>
        <p className="text-sm text-gray-500">{t('compliance.dialogHint')}</p>
        <div className="mt-3 grid grid-cols-2 gap-3">
          <label className="text-xs">{t('compliance.bsr')}<input className={field} inputMode="numeric" placeholder="e.g., 0210045" value={f.bsr} onChange={(e) => setF({ ...f, bsr: digitsOnly(e.target.value, 7) })} /></label>
          <label className="text-xs">{t('compliance.serial')}<input className={field} inputMode="numeric" placeholder="e.g., 00145" value={f.serial} onChange={(e) => setF({ ...f, serial: digitsOnly(e.target.value, 5) })} /></label>
          <label className="text-xs">{t('compliance.depositDate')}<DateField className={field} label={t('compliance.depositDate')} value={f.depositDate} onChange={(depositDate) => setF({ ...f, depositDate })} /></label>
          <label className="text-xs">{t('compliance.section')}
            <select className={field} value={f.section} onChange={(e) => setF({ ...f, section: e.target.value })}>
              {SECTION_CODES.map((s, i) => <option key={s} value={s}>{t(`compliance.sections.${SECTION_LABELS[i]}`)}</option>)}
            </select></label>
          <label className="text-xs">{t('compliance.interest')}<input className={field} type="number" min="0" step="0.01" placeholder="₹ 0.00" value={f.interest} onChange={(e) => setF({ ...f, interest: e.target.value })} /></label>
          <label className="text-xs">{t('compliance.fees')}<input className={field} type="number" min="0" step="0.01" placeholder="₹ 0.00" value={f.fees} onChange={(e) => setF({ ...f, fees: e.target.value })} /></label>
        </div>
        <fieldset className="mt-3">
          <legend className="text-sm font-semibold">{t('compliance.pick')}</legend>
          {props.pending.map((p) => (
            <label key={String(p.id)} className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={f.selected.includes(String(p.id))}
                onChange={(e) => setF({ ...f, selected: e.target.checked ? [...f.selected, String(p.id)] : f.selected.filter((x) => x !== String(p.id)) })} />
              <span>{props.supplierOf(p)} · {ddmmyyyy(purchaseDay(p))} · {money(Number(p.tdsAmount) || 0)}</span>
            </label>
          ))}
        </fieldset>
        <dl className="mt-3 text-sm" data-testid="challan-totals">
          <div className="flex justify-between"><dt>{t('compliance.selectedTax')}</dt><dd>{money(tax)}</dd></div>
          <div className="flex justify-between"><dt>{t('compliance.interestFees')}</dt><dd>{money(extra)}</dd></div>
          <div className="flex justify-between font-semibold"><dt>{t('compliance.totalDeposit')}</dt><dd>{money(tax + extra)}</dd></div>
        </dl>
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className={btn} onClick={props.onClose}>{t('compliance.cancel')}</button>
          <button type="button" className={primary} disabled={saving} onClick={() => void save()}>{saving ? t('compliance.saving') : t('compliance.saveChallan')}</button>
        </div>
      </div>
    </div>
  );
}
