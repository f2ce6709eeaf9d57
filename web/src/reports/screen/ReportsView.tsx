// Business Reports: one date range, a row of report tabs, each report with its exports.
import { createElement, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { saveFileToDevice } from '../../core/files/saveFile';
import { getTodayIST } from '../../core/utils/dates';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import { useStoreContext } from '../../stores/StoreContext';
import { getInvoiceKindLabel } from '../../templates/documentRules';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { localDb } from '../../sync/localDb';
import { captureReportDocument } from '../documents/captureDocument';
import { DayBookDocument } from '../documents/DayBookDocument';
import { SalesPnlDocument } from '../documents/SalesPnlDocument';
import { StockSummaryDocument } from '../documents/StockSummaryDocument';
import { buildCustomerDues, buildCustomerDuesText, buildDuesReminderMessage, toWhatsAppPhone } from '../dues';
import { buildCustomerDuesPdf } from '../duesPdf';
import { chatLink, openExternalUrl, sendLink } from '../../customers/whatsapp';
import type { SellerSettings } from '../gstBreakdown';
import { buildGstSummaryRows } from '../gstSummary';
import { computeProfitAndLoss } from '../profitAndLoss';
import { lower, type Row } from '../records';
import { btn, ClosingPanel, DayBookPanel, DuesPanel, GstPanel, InventoryPanel, ModesPanel, PnlPanel, ProgressBar, SalesPnlPanel, StockSummaryPanel, TopItemsPanel, TrendPanel } from './ReportPanels';
import { dayBookSheet, downloadBusinessStatement, salesPnlSheet, saveReportCsv, saveSheet, storeWord } from './reportFiles';
import {
  buildDailyTrend, buildDayBookRows, buildInventoryValue, buildPaymentModes, buildSalesPnlRows, buildStockSummaryBlocks, buildTopItems,
  mayOpenReports, visibleReportTabs, type ReportId,
} from './reportRules';
import { allRows, inScope, invoicesBefore, loadRangeRows, loadStatementRows, type RangeRows } from './reportsData';
import { buildCogsByVendor, buildExpenseDetail } from './costDetails';
import { CogsDialog, ExpenseDialog, LedgerPanel } from './DetailPanels';
import { chosenIds, khataCsvRows, khataStatementFile, type Choice } from './supplierKhata';
import { buildDailySupplierPayables, buildSupplierStatement } from '../../purchases/supplierDues';
import { SupplierStatementDocument } from '../documents/SupplierStatementDocument';
import { buildDailyClosing, buildDailyClosingPdf, buildDailyClosingText } from './dailyClosing';
import { buildLoanPdf, buildLoanReport, buildLoanText, buildServiceJobsPdf, buildServiceJobsReport, buildServiceJobsText, loanReminder } from './operational';
import { AttendancePanel, LoansPanel, ServiceJobsPanel, ShareActions } from './OperationalPanels';
import { buildAttendancePdf, buildAttendanceReport, buildAttendanceText } from './attendanceReport';
import { clampDay, isPlainPocketRow, personalPocket } from './personalPocket';
import { addReportTexts } from './texts';
import { DateField } from '../../core/ui/DateField';
import { PocketDayList } from './PocketDayList';
import { PocketPayForm } from './PocketPayForm';
import { PocketStaffPay } from './PocketStaffPay';
import { fetchPersonalExpensesMonth, queuePersonalExpense } from '../../expenses/personal/personalOutbox';
import { deleteLinkedPersonalExpense } from '../../expenses/personal/personalDelete';
import { isLoanPaymentExpense } from '../../expenses/schedule/paymentTags';
import '../../expenses/personal/personalTexts';
import { monthsOf } from '../compliance/packData';
import { formatCurrency } from '../../core/utils/money';
import { pullStaffPayroll } from '../../staff/staffServices';

addReportTexts();

const firstOfMonth = (today: string) => `${today.slice(0, 8)}01`;
/** What the operational tabs read, each only while it is open. */
type OpsRows = Partial<Record<'loans' | 'payments' | 'jobs' | 'people' | 'staff' | 'users' | 'attendance' | 'payouts' | 'advances', Row[]>>;
const EMPTY: RangeRows = { invoices: [], expenses: [], staffPayouts: [], supplierPayouts: [], users: [] };

export default function ReportsView(props: FrameViewProps) {
  const { t } = useTranslation();
  if (!mayOpenReports(props.currentUser.role, props.perms)) {
    return (
      <div className="mx-auto max-w-md p-8 text-center" data-view="reports">
        <h1 className="text-xl font-bold">{t('reportsView.notAuthorized')}</h1>
        <p className="mt-2 text-sm text-gray-600">{t('reportsView.ownerOnly')}</p>
      </div>
    );
  }
  return <Reports {...props} />;
}

function Reports(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction } = props;
  const seller = props.seller as SellerSettings;
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = activeStore?.id ?? currentUser.storeId ?? null;
  const settings = activeStore?.settings ?? null;
  const today = getTodayIST();
  const [from, setFrom] = useState(firstOfMonth(today));
  const [to, setTo] = useState(today);
  const [tab, setTab] = useState<ReportId>('pnl');
  const [typed, setTyped] = useState('');
  const [search, setSearch] = useState('');
  const [progress, setProgress] = useState<number | null>(null);
  const [closingDay, setClosingDay] = useState(today);
  const [dialog, setDialog] = useState<'cogs' | 'expenses' | null>(null);
  const [choice, setChoice] = useState<Choice>('all');
  const [month, setMonth] = useState(today.slice(0, 7));
  useEffect(() => {
    const id = setTimeout(() => setSearch(typed), 300);
    return () => clearTimeout(id);
  }, [typed]);

  const scope = useMemo(() => ({ companyId: activeCompanyId, settings, storeId }), [activeCompanyId, settings, storeId]);
  const data = useLiveQuery(() => loadRangeRows(from, to, scope), [from, to, scope]) ?? EMPTY;
  const { products } = useCompanyProducts({ storeId, settings, companyId: activeCompanyId, user: currentUser });
  const closingRows = useLiveQuery(() => (tab === 'dailyClosing' ? loadRangeRows(closingDay, closingDay, scope) : Promise.resolve(EMPTY)), [tab, closingDay, scope]) ?? EMPTY;
  const allInvoices = useLiveQuery(() => (tab === 'customerDues' ? localDb.invoices.toArray() as Promise<Row[]> : Promise.resolve([] as Row[])), [tab]) ?? [];

  const needSuppliers = tab === 'ledger' || dialog === 'cogs';
  const storedSuppliers = useLiveQuery(async () => (needSuppliers ? (await allRows('suppliers')).filter(inScope(scope)) : []), [needSuppliers, scope]);
  const suppliers = useMemo(() => storedSuppliers ?? [], [storedSuppliers]);
  const earlier = useLiveQuery(() => (dialog === 'cogs' ? invoicesBefore(from, scope) : Promise.resolve([] as Row[])), [dialog, from, scope]);
  const cogsGroups = useMemo(() => (dialog === 'cogs' && earlier ? buildCogsByVendor(data.invoices, products as Row[], suppliers, earlier, from) : []),
    [dialog, earlier, data.invoices, products, suppliers, from]);
  const khata = useMemo(() => (tab === 'ledger' ? buildDailySupplierPayables(products as Row[], suppliers) : []), [tab, products, suppliers]);
  const opsRows = useLiveQuery(async (): Promise<OpsRows | null> => {
    if (tab === 'loanReport') return { loans: await allRows('loan_items'), payments: await allRows('loan_payments') };
    if (tab === 'attendanceReport') {
      const [staff, users, attendance, payouts, advances] = await Promise.all(['staff_members', 'users', 'staff_attendance', 'staff_payouts', 'staff_advances'].map((n) => allRows(n)));
      return { staff, users, attendance, payouts, advances };
    }
    if (tab === 'serviceReport') {
      const [jobs, users, staff] = await Promise.all([localDb.invoices.where('category').equals('service').toArray() as Promise<Row[]>, allRows('users'), allRows('staff_members')]);
      return { jobs, people: [...staff, ...users] };
    }
    return null;
  }, [tab]);
  // the tab reads the staff tables of the device: opening it brings them up to date
  useEffect(() => {
    if (tab !== 'attendanceReport' || !storeId) return;
    void pullStaffPayroll(storeId).catch((e) => console.warn('[Reports] staff pull failed:', e));
  }, [tab, storeId]);
  const company = String(seller?.name || settings?.name || activeStore?.name || '');
  const open = (url: string) => void openExternalUrl(url).catch((e) => console.warn('[Reports] WhatsApp link failed:', e));
  const pdfBusy = useRef(false);
  // one text-line PDF at a time; a second tap while one is saving is ignored
  const linesPdf = (file: string, build: () => Promise<ArrayBuffer>, tag: string) => {
    if (pdfBusy.current) return;
    pdfBusy.current = true;
    Promise.resolve().then(async () => saveFileToDevice(file, await build(), 'application/pdf'))
      .then(() => { audit(file, { format: 'PDF' }); showToast(t('reportsView.saved', { file }), 'success'); })
      .catch((error) => { console.error(tag, error); showToast(t('reportsView.pdfSaveFailed'), 'error'); })
      .finally(() => { pdfBusy.current = false; });
  };
  const companyOf = (r: Row) => inScope(scope)(r);
  const keepScope = useMemo(() => inScope(scope), [scope]);
  const label = (id: ReportId) => t(`reportsView.tabs.${id}`);
  const tabs = visibleReportTabs(search, (id) => label(id));
  const pnl = useMemo(() => computeProfitAndLoss(data.invoices, data.expenses, data.staffPayouts), [data]);
  const owner = lower(currentUser.role) === 'owner';
  // the pocket is the owner's own: only their rows, only for them
  const storedPocket = useLiveQuery(async () => (owner ? ((await localDb.personal_expenses.toArray()) as Row[]).filter((r) => String(r.user_id ?? '') === currentUser.id) : []), [owner, currentUser.id]);
  const pocketRows = useMemo(() => storedPocket ?? [], [storedPocket]);
  // the range's months of the owner's rows come down from the cloud into the device
  useEffect(() => {
    if (!owner || !storeId) return;
    let live = true;
    void (async () => {
      for (const month of monthsOf(from, to).slice(-24)) {
        if (!live) return;
        try {
          await fetchPersonalExpensesMonth(currentUser.id, storeId, month);
        } catch (error) {
          console.error('[ReportsView] Personal expenses fetch error:', error);
          return;
        }
      }
    })();
    return () => { live = false; };
  }, [owner, storeId, from, to, currentUser.id]);
  const pocket = useMemo(() => (owner ? personalPocket({ from, to, rows: pocketRows, ...data }) : null), [owner, from, to, pocketRows, data]);
  const businessSupplierPayouts = data.supplierPayouts.filter((p) => (p.payment_source ?? p.paymentSource) !== 'personal').reduce((s, p) => s + Number(p.amount || 0), 0);
  const may = owner ? undefined : { invoicesCreate: props.perms.invoicesCreate === true, serviceInvoicesCreate: props.perms.serviceInvoicesCreate === true };
  const gstOn = seller?.isGSTEnabled !== false;
  const dayBook = useMemo(() => buildDayBookRows({ ...data, search, may, invoiceKindLabel: (inv) => getInvoiceKindLabel(inv, inv.isGSTEnabled ?? gstOn) }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [data, search, owner, gstOn]);
  const salesPnl = useMemo(() => buildSalesPnlRows(data.invoices, products as Row[]), [data.invoices, products]);
  const word = storeWord(settings?.name ?? activeStore?.name);
  const period = `${from}_to_${to}`;
  const store = { name: String(settings?.name ?? activeStore?.name ?? ''), phone: String(seller?.phone ?? ''), address: String(seller?.address ?? ''), gstin: String(seller?.gstin ?? '') };
  const generatedAt = new Date().toLocaleString('en-IN');

  const audit = (label: string, metadata: Record<string, unknown>) => logAction('report_export', { entity: 'report', entityLabel: label, metadata: { ...metadata, category: 'billing', severity: 'info', startDate: from, endDate: to } });
  const fail = (key: string) => (error: unknown) => { console.error('[Reports] export failed:', error); showToast(t(key), 'error'); };

  const csv = (rows: Row[], name: string) => void saveReportCsv(rows, name, from, to).then((file) => {
    if (!file) return;
    audit(file, { format: 'CSV', reportName: name, human_summary: `Exported ${name} CSV report (${from} to ${to})` });
    showToast(t('reportsView.saved', { file }), 'success');
  }).catch(fail('reportsView.pdfFailed'));
  const sheet = (kind: 'daybook' | 'sales_pnl') => {
    const file = kind === 'daybook' ? `Kestrova_DayBook_${period}.xlsx` : `Kestrova_Sales_PnL_${period}.xlsx`;
    const table = kind === 'daybook' ? dayBookSheet(dayBook) : salesPnlSheet(salesPnl.rows, salesPnl.totals);
    void saveSheet(table, file).then(() => {
      audit(kind === 'daybook' ? `DayBook_${period}.xlsx` : `Sales_PnL_${period}.xlsx`,
        { format: 'Excel', type: kind, human_summary: `Exported ${kind === 'daybook' ? 'DayBook' : 'Sales P&L'} Excel (${from} to ${to})` });
      showToast(t('reportsView.saved', { file }), 'success');
    }).catch(fail('reportsView.statementFailed'));
  };
  const pdf = (doc: ReturnType<typeof createElement>, file: string) => void captureReportDocument(doc)
    .then((blob) => saveFileToDevice(file, blob, 'application/pdf'))
    .then(() => { audit(file, { format: 'PDF' }); showToast(t('reportsView.saved', { file }), 'success'); })
    .catch(fail('reportsView.pdfFailed'));

  const statement = async () => {
    if (progress !== null) return;
    try {
      const file = await downloadBusinessStatement(async () => {
        const more = await loadStatementRows(from, to, scope);
        return { from, to, ...data, ...more, personalRows: pocketRows.filter((r) => { const d = String(r.expense_date ?? r.date ?? '').slice(0, 10); return d >= from && d <= to; }), products: products as Row[], pnl, today };
      }, (f) => setProgress(f));
      audit(`Statement_${period}.xlsx`, { format: 'Excel', type: 'statement', human_summary: `Exported Business Statement Excel (${from} to ${to})` });
      showToast(t('reportsView.saved', { file }), 'success');
    } catch (error) {
      fail('reportsView.statementFailed')(error);
    } finally {
      setProgress(null);
    }
  };

  // the owner's plain pocket rows go through the personal outbox like My Expenses
  const clean = (r: Row) => { const { originalNotes: _o, shownNotes: _s, ...row } = r; return row; };
  const savePocketRow = async (r: Row) => {
    await queuePersonalExpense(clean(r), currentUser.id, String(storeId), 'save');
    showToast(t('reportsView.pocketDay.updated'), 'success');
  };
  // a row that paid a bill, a supplier's day or a loan goes from the cloud first, then its links come back
  const deleteLinkedRow = async (r: Row) => {
    const done = await deleteLinkedPersonalExpense(clean(r));
    showToast(t(done.message, done.ok ? done.params : undefined), done.ok ? 'success' : 'error');
  };
  const deletePocketRow = (r: Row) => props.requestConfirm(t('reportsView.pocketDay.confirmTitle'),
    t(isLoanPaymentExpense(r) ? 'reportsView.pocketDay.confirmLoan' : 'reportsView.pocketDay.confirmBody', { what: String(r.description ?? ''), amount: formatCurrency(Number(r.amount) || 0) }),
    () => void (isPlainPocketRow(r)
      ? queuePersonalExpense(clean(r), currentUser.id, String(storeId), 'delete').then(() => showToast(t('reportsView.pocketDay.removed'), 'success'))
      : deleteLinkedRow(r))
      .catch((error) => { console.error('[Reports] personal expense delete failed:', error); showToast(t('reportsView.pocketDay.deleteFailed'), 'error'); }));

  const pdfButton = (onClick: () => void) => <button type="button" className={btn} onClick={onClick}>{t('reportsView.pdf')}</button>;
  const excelButton = (onClick: () => void) => <button type="button" className={btn} onClick={onClick}>{t('reportsView.excel')}</button>;

  const panel = () => {
    switch (tab) {
      case 'pnl': return <PnlPanel pnl={pnl} personal={pocket?.deductions ?? 0} supplierPayouts={businessSupplierPayouts} pocket={pocket}
        onCogs={() => setDialog('cogs')} onExpenses={() => setDialog('expenses')}
        pocketDay={owner && storeId ? <PocketDayList rows={pocketRows.filter((r) => { const d = String(r.expense_date ?? r.date ?? '').slice(0, 10); return d >= from && d <= to; })}
          from={from} to={to} today={today} onSave={savePocketRow} onDelete={deletePocketRow} /> : null}
        pocketPay={owner && storeId ? <>
          <PocketPayForm users={data.users} keep={keepScope} day={clampDay(today, from, to)} scope={{ ownerId: currentUser.id, storeId, companyId: activeCompanyId }} showToast={showToast} />
          <PocketStaffPay users={data.users} keep={keepScope} storeId={storeId} companyId={activeCompanyId} ownerId={currentUser.id} showToast={showToast} />
        </> : null} />;
      case 'ledger': {
        const ids = chosenIds(choice, khata);
        const chosen = khata.filter((r) => ids.includes(r.id));
        const all = chosen.length === khata.length;
        return <LedgerPanel rows={khata} chosen={ids} onChoose={setChoice}
          onCsv={() => (chosen.length ? csv(khataCsvRows(chosen), 'Supplier_Khata_Standard') : showToast(t('reportsView.ledger.pickOne'), 'error'))}
          onPdf={() => {
            if (!chosen.length) return showToast(t('reportsView.ledger.pickOne'), 'error');
            const sections = buildSupplierStatement(products as Row[], suppliers, data.expenses, from, to, all ? 'all' : ids.join(','));
            pdf(createElement(SupplierStatementDocument, { store, sections, from, to, all, generatedAt }), khataStatementFile(settings?.name ?? activeStore?.name, from, to, chosen, all));
          }} />;
      }
      case 'trends': return <TrendPanel points={buildDailyTrend(data.invoices, from, to)} />;
      case 'modes': return <ModesPanel modes={buildPaymentModes(data.invoices)} />;
      case 'inventory': return <InventoryPanel value={buildInventoryValue(products as Row[])} onRestock={() => props.setCurrentView('purchaseInvoices')} />;
      case 'gstr1': {
        const rows = buildGstSummaryRows(data.invoices, seller);
        return <GstPanel rows={rows} onCsv={() => csv(rows.map((r) => ({ Type: r.type, 'Doc Type': r.docType, 'HSN/SAC': r.hsn, Category: r.category, 'Tax Rate': r.rate, 'Taxable Value': r.taxable, 'Tax Amount': r.tax, 'Total Value': r.total })), 'GSTR1')} />;
      }
      case 'items': return <TopItemsPanel items={buildTopItems(data.invoices)} />;
      case 'daybook': return <DayBookPanel rows={dayBook} actions={<>
        {excelButton(() => sheet('daybook'))}
        {pdfButton(() => pdf(createElement(DayBookDocument, { store, rows: dayBook, from, to, generatedAt }), `${word}_DayBook_${period}.pdf`))}
      </>} />;
      case 'salesPl': return <SalesPnlPanel rows={salesPnl.rows} totals={salesPnl.totals} actions={<>
        {excelButton(() => sheet('sales_pnl'))}
        {pdfButton(() => pdf(createElement(SalesPnlDocument, { store, rows: salesPnl.rows, totals: salesPnl.totals, from, to, generatedAt }), `${word}_Sales_PnL_${period}.pdf`))}
      </>} />;
      case 'stockSummary': {
        const blocks = buildStockSummaryBlocks(products as Row[]);
        return <StockSummaryPanel blocks={blocks} actions={pdfButton(() => pdf(createElement(StockSummaryDocument, { store, blocks: blocks.map(([category, items]) => ({ category, items })), generatedAt }), `${word}_StockSummary_${period}.pdf`))} />;
      }
      case 'dailyClosing': {
        const closing = buildDailyClosing({ ...closingRows, date: closingDay });
        return <ClosingPanel closing={closing} day={closingDay} onDay={setClosingDay} actions={<ShareActions
          onShare={() => open(sendLink(null, buildDailyClosingText(closing, { companyName: company, date: closingDay })))}
          onPdf={() => linesPdf(`Daily_Closing_${closingDay}.pdf`, () => buildDailyClosingPdf(closing, { companyName: company, date: closingDay }), '[Daily closing PDF]')} />} />;
      }
      case 'loanReport': {
        const report = buildLoanReport({ loans: opsRows?.loans ?? [], payments: opsRows?.payments ?? [], inCompany: companyOf, today });
        return <LoansPanel report={report} company={company}
          onRemind={(row) => {
            const phone = toWhatsAppPhone(row.phone);
            if (!phone) return showToast(t('reportsView.dues.noDigits'), 'info');
            open(chatLink(phone, loanReminder(row)));
          }}
          onShare={() => open(sendLink(null, buildLoanText(report, company)))}
          onPdf={() => linesPdf(`Loans_${today}.pdf`, () => buildLoanPdf(report, company), '[Report PDF]')} />;
      }
      case 'attendanceReport': {
        const o = opsRows;
        const report = buildAttendanceReport({ staff: o?.staff ?? [], users: o?.users ?? [], attendance: o?.attendance ?? [], payouts: o?.payouts ?? [], advances: o?.advances ?? [],
          company: activeCompanyId, settings: settings as never, month, openTime: String((settings as Row | null)?.attendance_open_time ?? ''), today });
        return <AttendancePanel report={report} company={company} month={month} onMonth={setMonth}
          onShare={() => open(sendLink(null, buildAttendanceText(report, company)))}
          onPdf={() => linesPdf(`Attendance_${month}.pdf`, () => buildAttendancePdf(report, company), '[Report PDF]')} />;
      }
      case 'serviceReport': {
        const report = buildServiceJobsReport({ invoices: opsRows?.jobs ?? [], people: opsRows?.people ?? [], inCompany: companyOf, today });
        return <ServiceJobsPanel report={report} company={company}
          onShare={() => open(sendLink(null, buildServiceJobsText(report, company)))}
          onPdf={() => linesPdf(`Service_Jobs_${today}.pdf`, () => buildServiceJobsPdf(report, company), '[Report PDF]')} />;
      }
      case 'customerDues': {
        const report = buildCustomerDues({ invoices: allInvoices, companyId: activeCompanyId, companySettings: settings ?? undefined, today });
        return <DuesPanel report={report} company={company} today={today}
          onRemind={(row) => {
            const phone = toWhatsAppPhone(row.phone);
            if (!phone) return showToast(t('reportsView.dues.noDigits'), 'info');
            open(chatLink(phone, buildDuesReminderMessage({ companyName: company, customerName: row.name, due: row.due, days: row.days })));
          }}
          onShare={() => open(sendLink(null, buildCustomerDuesText(report, { companyName: company, today })))}
          onPdf={() => void buildCustomerDuesPdf(report, { companyName: company, today }).then((bytes) => saveFileToDevice(`Customer_Dues_${today}.pdf`, bytes, 'application/pdf'))
            .then(() => showToast(t('reportsView.saved', { file: `Customer_Dues_${today}.pdf` }), 'success')).catch(fail('reportsView.pdfFailed'))} />;
      }
      default: return <p className="rounded-xl border border-dashed border-gray-300 p-8 text-center text-sm text-gray-500">{t('reportsView.later')}</p>;
    }
  };

  return (
    <div className="mx-auto max-w-7xl space-y-4 p-4" data-view="reports">
      <header className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-bold">{t('reportsView.title')}</h1>
          <p className="text-sm text-gray-500">{t('reportsView.subtitle')}</p>
        </div>
        <div className="flex flex-wrap items-end gap-2">
          <label className="text-xs text-gray-600">{t('reportsView.from')}
            <DateField label={t('reportsView.from')} className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={from} max={to} onChange={(v) => v && setFrom(v)} />
          </label>
          <label className="text-xs text-gray-600">{t('reportsView.to')}
            <DateField label={t('reportsView.to')} className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={to} min={from} onChange={(v) => v && setTo(v)} />
          </label>
          <div className="flex flex-col items-end gap-1">
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-60" disabled={progress !== null} onClick={() => void statement()}>
              {progress !== null ? t('reportsView.generating') : t('reportsView.downloadStatement')}
            </button>
            <ProgressBar value={progress} label={t('reportsView.progress')} />
          </div>
        </div>
      </header>
      <input type="search" aria-label={t('reportsView.search')} placeholder={t('reportsView.search')} value={typed} onChange={(e) => setTyped(e.target.value)}
        className="w-full rounded-lg border border-gray-300 px-3 py-2 text-sm sm:w-80" />
      <div role="tablist" aria-label={t('reportsView.title')} className="flex flex-wrap gap-2">
        {tabs.map((id) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)}
            className={`rounded-full px-3 py-1.5 text-sm ${tab === id ? 'bg-indigo-600 text-white' : 'border border-gray-300 bg-white text-gray-700 hover:bg-gray-50'}`}>{label(id)}</button>
        ))}
      </div>
      <div role="tabpanel" aria-label={label(tab)}>{panel()}</div>
      {dialog === 'cogs' ? <CogsDialog groups={cogsGroups} from={from} to={to} total={pnl.totalCost} onClose={() => setDialog(null)} /> : null}
      {dialog === 'expenses' ? <ExpenseDialog groups={buildExpenseDetail(data.expenses, data.staffPayouts, data.users)} from={from} to={to} total={pnl.totalExpenses}
        supplierPayouts={businessSupplierPayouts} onClose={() => setDialog(null)} /> : null}
    </div>
  );
}

