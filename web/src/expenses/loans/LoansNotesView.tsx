// Loans, Rent & Notes: the owner's book of loans and rents of the active company with their dues,
// payments and charges, and the shop's notes.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useStoreContext } from '../../stores/StoreContext';
import { matchesCompanyScope } from '../../stores/companies';
import { localDb, type LocalRow } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { revertLoanPayment } from '../expenseOperations';
import { formatDmy } from '../schedule/cycleDates';
import { computeLoanSchedule, getLoanNextDue, type LoanItem } from '../schedule/loanSchedule';
import { dueLabel, inEnglish, loanExtraText, nextDueWhen } from '../schedule/loanWords';
import { isDailyCharge, isLoanCharge, needsPersonalMirror, type LoanPayment } from '../schedule/paymentTags';
import { ChargeDialog, LoanEditor, PastPaymentsDialog, RecordPaymentDialog } from './LoanDialogs';
import { addListCategory, categoryLabel, categoryNames, ensureDefaultCategories } from './loanCategories';
import { buildLoanRows, emptyLoanList, filterLoanRows, summarizeLoans, type LoanFilter, type LoanRow } from './loanList';
import { addEarlierPayments, addLoanCharge, backfillPersonalMirrors, deleteCharge, deleteOrArchiveLoan, recordLoanPayment, restoreLoan, saveLoan, setPaymentTime } from './loanOperations';
import { LoanHistory, MissedDatesDialog } from './LoanPanels';
import { NotesPanel } from './NotesPanel';
import { loanReminderText, paymentReceiptText, whatsAppLink } from './loanMessages';
import { downloadLoanLedger, downloadLoanStatement } from './loanStatementPdf';
import { openExternalUrl } from '../../core/platform/openExternal';
import './loansTexts';

const FILTERS: LoanFilter[] = ['active', 'overdue', 'missed', 'dueToday', 'dueTomorrow', 'upcoming', 'settled', 'archived'];
const BORDER: Record<string, string> = { overdue: 'border-red-400', missed: 'border-orange-400', dueToday: 'border-amber-400', dueTomorrow: 'border-yellow-300', upcoming: 'border-gray-200', settled: 'border-green-400' };
type Dialog = { kind: 'editor'; loan: LoanItem | null } | { kind: 'pay'; row: LoanRow } | { kind: 'charge'; row: LoanRow } | { kind: 'past'; row: LoanRow } | { kind: 'missed'; row: LoanRow } | null;

export default function LoansNotesView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { showToast, requestConfirm, currentUser } = props;
  const { activeStore, activeCompanyId, activeCompany } = useStoreContext();
  const storeId = String(activeStore?.id ?? '');
  const companyId = activeCompanyId || 'default';
  const ctx = { storeId, companyId, userId: String(currentUser.id ?? '') };
  const [tab, setTab] = useState<'loans' | 'notes'>('loans');
  const [filter, setFilter] = useState<LoanFilter>('active');
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [selected, setSelected] = useState<string | null>(null);
  const [openHistory, setOpenHistory] = useState<string | null>(null);
  const [dialog, setDialog] = useState<Dialog>(null);
  const today = getTodayIST();
  const data = useLiveQuery(async () => ({ loans: await localDb.loan_items.toArray(), payments: await localDb.loan_payments.toArray(), notes: await localDb.owner_notes.toArray(), products: await localDb.products.toArray(), categories: await localDb.tableOf('owner_list_categories').toArray() }), []);
  const settings = activeStore?.settings as never;
  const mine = (r: LocalRow) => matchesCompanyScope(r.company_id ?? r.companyId, companyId, settings, storeId) && (!r.store_id || !storeId || r.store_id === storeId);
  const rows = useMemo(() => buildLoanRows((data?.loans ?? []).filter(mine) as LoanItem[], (data?.payments ?? []).filter(mine) as LoanPayment[], today),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the scope is read from the store and company
    [data, today, storeId, companyId]);
  const categoryScope = { storeId, companyId, inCompany: mine };
  const ownCategories = (data?.categories ?? []).filter(mine);
  useEffect(() => {
    if (storeId) void ensureDefaultCategories(categoryScope).catch((error) => console.warn('[Loans] default categories not written', error));
  // eslint-disable-next-line react-hooks/exhaustive-deps -- once a store and company
  }, [storeId, companyId]);
  const shown = filterLoanRows(rows, filter, category, search);
  const empty = emptyLoanList(filter, rows.length > 0);
  const categories = [...new Set(rows.map((r) => String(r.loan.category || 'Rent')))].sort();
  const selectedRow = rows.find((r) => String(r.loan.id) === selected);
  const summary = summarizeLoans(selectedRow ? [selectedRow] : rows);
  const unmirrored = rows.some((r) => r.payments.some(needsPersonalMirror));
  useEffect(() => {
    if (!unmirrored) return undefined;
    const run = () => void backfillPersonalMirrors(rows.map((r) => r.loan), rows.flatMap((r) => r.payments), ctx).then((n) => {
      if (n > 0) showToast(t(n === 1 ? 'loans.msg.backfilledOne' : 'loans.msg.backfilled', { n }), 'success');
    });
    const timer = setTimeout(run, 1500);
    window.addEventListener('online', run);
    return () => { clearTimeout(timer); window.removeEventListener('online', run); };
  // eslint-disable-next-line react-hooks/exhaustive-deps -- runs again only when unmirrored payments appear or go
  }, [unmirrored]);
  const storeName = String((activeCompany as { name?: string } | undefined)?.name || activeStore?.name || '');
  const storeInfo = () => {
    const st = (activeStore?.settings ?? {}) as { phone?: string; gstin?: string };
    return { name: storeName, phone: st.phone, gstin: st.gstin };
  };
  const pdf = (preparing: string, make: () => (Promise<string>)) => {
    showToast(t(preparing), 'info');
    void make().then((file) => showToast(t('loans.msg.downloaded', { file }), 'success'), (e: Error) => showToast(t('loans.msg.pdfFailed', { message: e.message }), 'error'));
  };
  const alerts = rows.filter((r) => !r.loan.archivedAt && (r.kind === 'overdue' || r.kind === 'dueToday')).length;

  const done = (r: { ok: boolean; toast?: string; params?: Record<string, string | number>; error?: string } | null, close = true) => {
    if (!r) return null;
    if (!r.ok) return r.error ? t(r.error) : null;
    showToast(t(r.toast ?? '', r.params), 'success');
    if ((r as { warning?: string }).warning) showToast(t('loans.msg.mirrorLater'), 'warning');
    if (close) setDialog(null);
    return null;
  };
  /** An action outside a dialog: its failure shows as a toast. */
  const act = (r: Parameters<typeof done>[0]) => {
    const error = done(r, false);
    if (error) showToast(error, 'error');
  };

  const deletePayment = (row: LoanRow, p: LoanPayment) => {
    const title = String(row.loan.title ?? '') ? `"${String(row.loan.title)}"` : t('loans.thisLoan');
    if (isLoanCharge(p)) {
      requestConfirm(t('loans.confirmChargeTitle'), t(isDailyCharge(p) ? 'loans.confirmDailyCharge' : 'loans.confirmCharge', { amount: formatCurrency(Math.abs(Number(p.amount))), title }), () => {
        void deleteCharge(p, ctx).then(act);
      });
      return;
    }
    const personal = p.pocket === 'personal';
    const what = t(personal ? 'loans.whatPersonal' : p.expenseId ? 'loans.whatBusiness' : 'loans.whatNone');
    const body = `${t('loans.confirmPayment', { amount: formatCurrency(p.amount), date: formatDmy(p.paidDate), title, what })}${personal ? t('loans.needsInternet') : ''}`;
    requestConfirm(t('loans.confirmPaymentTitle'), body, () => {
      void revertLoanPayment({ payment: p }).then((r) => {
        if (r.reverted) showToast(t(personal ? 'loans.msg.paymentDeletedPersonal' : 'loans.msg.paymentDeleted', { amount: formatCurrency(p.amount) }), 'success');
        else showToast(t(r.needsOnline ? 'loans.msg.needsOnline' : 'loans.msg.revertFailed'), 'error');
      }).catch(() => showToast(t('loans.msg.revertError'), 'error'));
    });
  };

  const removeLoan = (row: LoanRow) => {
    const n = row.payments.length;
    requestConfirm(n ? t('loans.confirmArchiveTitle') : t('loans.confirmDeleteTitle'), n ? t('loans.confirmArchive', { n }) : t('loans.confirmDelete', { title: row.loan.title }), () => {
      void deleteOrArchiveLoan(row.loan, row.payments, ctx).then(act);
    });
  };

  const cards: [string, number, number][] = [
    [t('loans.cardOverdue'), summary.overdue, summary.overdueCount], [t('loans.cardMissed'), summary.missed, summary.missedCount],
    [t('loans.cardToday'), summary.dueToday, summary.dueTodayCount], [t('loans.cardTomorrow'), summary.dueTomorrow, summary.dueTomorrowCount],
    [t('loans.cardUpcoming'), summary.upcoming, summary.upcomingCount],
  ];

  return (
    <div className="mx-auto max-w-5xl p-4" data-view="loansNotes">
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
        <div>
          <h1 className="text-xl font-bold">{t('loans.title')}</h1>
          <p className="text-sm text-gray-500">{t('loans.books', { company: String((activeCompany as { name?: string } | undefined)?.name || 'Default Company') })}</p>
        </div>
        <button type="button" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white" onClick={() => (tab === 'loans' ? setDialog({ kind: 'editor', loan: null }) : window.dispatchEvent(new CustomEvent('kestrova-new-note')))}>
          {tab === 'loans' ? t('loans.newLoan') : t('loans.newNote')}
        </button>
      </div>
      <div className="mb-3 flex gap-2" role="tablist">
        <button type="button" role="tab" aria-selected={tab === 'loans'} className={`rounded-lg border px-3 py-1.5 text-sm ${tab === 'loans' ? 'bg-gray-900 text-white' : 'bg-white'}`} onClick={() => setTab('loans')}>{`${t('loans.tabLoans')} (${rows.length})${alerts ? ` · ${alerts}` : ''}`}</button>
        <button type="button" role="tab" aria-selected={tab === 'notes'} className={`rounded-lg border px-3 py-1.5 text-sm ${tab === 'notes' ? 'bg-gray-900 text-white' : 'bg-white'}`} onClick={() => setTab('notes')}>{`${t('loans.tabNotes')} (${(data?.notes ?? []).filter(mine).length})`}</button>
      </div>
      {tab === 'notes' ? <NotesPanel categories={categoryNames(ownCategories, 'note')} onCategoryUsed={(name) => void addListCategory('note', name, categoryScope).catch(() => false)} notes={(data?.notes ?? []).filter(mine)} products={(data?.products ?? []).filter(mine)} shopName={storeName} storeId={storeId} companyId={companyId} showToast={showToast} requestConfirm={requestConfirm} /> : (
        <>
          {selectedRow && (
            <p className="mb-2 flex items-center gap-2 text-sm">{t('loans.showing', { title: selectedRow.loan.title })}
              <button type="button" className="rounded border px-2" onClick={() => setSelected(null)}>{t('loans.showAll')}</button></p>
          )}
          <div className="mb-3 grid grid-cols-2 gap-2 sm:grid-cols-5">
            {cards.map(([name, amount, count]) => (
              <div key={name} className="rounded-lg border bg-white p-2"><p className="text-xs text-gray-500">{name}</p><p className="font-semibold">{formatCurrency(amount)}</p><p className="text-xs text-gray-400">{count}</p></div>
            ))}
          </div>
          <div className="mb-3 flex flex-wrap gap-2">
            {FILTERS.map((f) => <button key={f} type="button" aria-pressed={filter === f} className={`rounded-full border px-3 py-1 text-xs ${filter === f ? 'bg-indigo-600 text-white' : 'bg-white'}`} onClick={() => setFilter(f)}>{t(`loans.filters.${f}`)}</button>)}
            <select className="ml-auto rounded border px-2 py-1 text-sm" aria-label={t('loans.categoryFilter')} value={category} onChange={(e) => setCategory(e.target.value)}>
              <option value="">{t('loans.allCategories')}</option>
              {categories.map((c) => <option key={c} value={c}>{categoryLabel(c, t)}</option>)}
            </select>
            <input className="rounded border px-2 py-1 text-sm" aria-label={t('loans.search')} placeholder={t('loans.search')} value={search} onChange={(e) => setSearch(e.target.value)} />
          </div>
          {shown.length === 0 && (
            <div className="rounded-lg border border-dashed p-6 text-center">
              <p className="font-semibold">{t('loans.empty')}</p>
              <p className="text-sm text-gray-500">{t(empty.help)}</p>
              {empty.add && <button type="button" className="mt-2 rounded-lg border px-3 py-1.5 text-sm" onClick={() => setDialog({ kind: 'editor', loan: null })}>{t('loans.addFirst')}</button>}
            </div>
          )}
          <ul className="grid gap-3 md:grid-cols-2">
            {shown.map((row) => {
              const { loan, dues } = row;
              const next = getLoanNextDue(dues, today);
              const when = nextDueWhen(next);
              const label = dueLabel(row.status);
              const badge = loan.archivedAt ? t('loans.badgeArchived') : row.kind === 'settled' ? t('loans.badgeSettled')
                : row.kind === 'overdue' || row.kind === 'missed' ? `${t(`loans.filters.${row.kind}`)} · ${label}` : t(`loans.filters.${row.kind}`);
              return (
                <li key={String(loan.id)} aria-label={t('loans.cardLabel', { title: String(loan.title) })} className={`rounded-xl border-2 bg-white p-3 text-sm ${BORDER[row.kind]}`}>
                  <button type="button" className="w-full text-left" onClick={() => setSelected(selected === String(loan.id) ? null : String(loan.id))}>
                    <p className="text-xs text-gray-500">{`${categoryLabel(loan.category || 'Rent', t)} · ${t(`loans.editor.repeats.${String(loan.repeat || 'monthly')}`)} · ${loan.payFrom === 'personal' ? t('loans.personalPocket') : t('loans.businessPocket')}`}</p>
                    <p className="flex items-center justify-between font-semibold">{String(loan.title)}<span className="rounded-full bg-gray-100 px-2 text-xs" data-testid="loan-badge">{badge}</span></p>
                    {loan.personName ? <p className="text-xs">{`${String(loan.personName)}${loan.phone ? ` (${String(loan.phone)})` : ''}`}</p> : null}
                  </button>
                  {loan.phone ? (
                    <button type="button" className="mt-1 text-xs text-green-700" onClick={() => void openExternalUrl(whatsAppLink(loan.phone, loanReminderText(loan, dues, storeName, today, dueLabel(row.status, inEnglish))))}>
                      {t('loans.shareReminder')}
                    </button>
                  ) : null}
                  <dl className="mt-2 grid grid-cols-2 gap-x-2 text-xs">
                    <dt>{t('loans.taken')}</dt><dd className="text-right">{formatCurrency(dues.takenAmount)}</dd>
                    {dues.extraAmount > 0 && <><dt>{t('loans.repay')}</dt><dd className="text-right">{`${formatCurrency(dues.repayAmount)} · ${loanExtraText(loan)}`}</dd></>}
                    {loan.repeat !== 'one-time' && <><dt>{t('loans.installment')}</dt><dd className="text-right">{formatCurrency(loan.monthlyAmount)}</dd></>}
                    <dt>{t('loans.paidSoFar')}</dt><dd className="text-right">{formatCurrency(dues.paidTotal)}</dd>
                    {dues.pastEnd && dues.overdueAmount > 0 && <><dt>{t('loans.overdueRow', { label })}</dt><dd className="text-right text-red-700">{formatCurrency(dues.overdueAmount)}
                      <button type="button" className="block w-full text-right underline" onClick={() => setDialog({ kind: 'missed', row })}>{`${t('loans.endedOn', { date: formatDmy(dues.endDate) })}${dues.missedPeriodCount ? t('loans.seeDates') : ''}`}</button></dd></>}
                    {!dues.pastEnd && dues.missedAmount > 0 && <><dt>{t('loans.missedRow', { label })}</dt><dd className="text-right text-orange-700">{formatCurrency(dues.missedAmount)}
                      <button type="button" className="block w-full text-right underline" onClick={() => setDialog({ kind: 'missed', row })}>{t('loans.oldest', { date: formatDmy(dues.missedSince) })}</button></dd></>}
                    {dues.chargesTotal > 0 && <><dt>{t('loans.cardCharges')}</dt><dd className="text-right">{formatCurrency(dues.chargesOutstanding)}</dd></>}
                    <dt>{dues.settled ? t('loans.settledFully') : t('loans.outstanding')}</dt><dd className="text-right font-semibold" data-testid="loan-outstanding">{dues.settled ? '' : formatCurrency(dues.outstanding)}</dd>
                    <dt>{t('loans.nextDue')}</dt><dd className="text-right" data-testid="loan-next-due">{next.date ? `${formatDmy(next.date)} · ${when}` : when}</dd>
                  </dl>
                  <div className="mt-2 flex flex-wrap gap-2 text-xs">
                    {!dues.settled && !loan.archivedAt && <button type="button" className="rounded border px-2 py-1" onClick={() => setDialog({ kind: 'pay', row })}>{t('loans.recordPayment')}</button>}
                    <button type="button" className="rounded border px-2 py-1" onClick={() => setOpenHistory(openHistory === String(loan.id) ? null : String(loan.id))}>{t('loans.history')}</button>
                    <button type="button" className="rounded border px-2 py-1" onClick={() => setDialog({ kind: 'past', row })}>{t('loans.addPast')}</button>
                    <button type="button" className="rounded border px-2 py-1" onClick={() => setDialog({ kind: 'charge', row })}>{t('loans.addCharge')}</button>
                    <button type="button" className="rounded border px-2 py-1" onClick={() => pdf('loans.msg.preparing', () => downloadLoanStatement(loan, row.payments, storeInfo()))}>{t('loans.statement')}</button>
                    <button type="button" className="rounded border px-2 py-1" onClick={() => setDialog({ kind: 'editor', loan })}>{t('loans.edit')}</button>
                    {loan.archivedAt
                      ? <button type="button" className="rounded border px-2 py-1" onClick={() => void restoreLoan(loan, ctx).then(act)}>{t('loans.unarchive')}</button>
                      : <button type="button" className="rounded border px-2 py-1 text-red-600" onClick={() => removeLoan(row)}>{t('loans.deleteOrArchive')}</button>}
                  </div>
                  {openHistory === String(loan.id) && <LoanHistory loan={loan} payments={row.payments} actions={{
                    onDelete: (p) => deletePayment(row, p),
                    onSetTime: async (p, time) => act(await setPaymentTime(p, time, ctx)),
                    onShareReceipt: (p, paidFor) => {
                      showToast(t('loans.msg.receiptOpening'), 'info');
                      void openExternalUrl(whatsAppLink(loan.phone, paymentReceiptText(loan, p, storeName, paidFor)));
                    },
                    onDownload: () => pdf('loans.msg.preparingLedger', () => downloadLoanLedger(loan, row.payments, storeInfo())),
                  }} />}
                </li>
              );
            })}
          </ul>
        </>
      )}
      {dialog?.kind === 'editor' && <LoanEditor loan={dialog.loan} categories={categoryNames(ownCategories, 'loan')} onClose={() => setDialog(null)} onSave={async (d) => {
        const r = await saveLoan(d, ctx);
        if (r?.ok) await addListCategory('loan', d.category, categoryScope).catch(() => false);
        return done(r);
      }} />}
      {dialog?.kind === 'pay' && <RecordPaymentDialog loan={dialog.row.loan} payments={dialog.row.payments} onClose={() => setDialog(null)} onSave={async (i) => done(await recordLoanPayment(dialog.row.loan, dialog.row.payments, i, ctx))} />}
      {dialog?.kind === 'past' && <PastPaymentsDialog loan={dialog.row.loan} payments={dialog.row.payments} onClose={() => setDialog(null)} onSave={async (d) => done(await addEarlierPayments(dialog.row.loan, d, ctx))} />}
      {dialog?.kind === 'missed' && <MissedDatesDialog loan={dialog.row.loan} dues={computeLoanSchedule(dialog.row.loan, dialog.row.payments, today)} onClose={() => setDialog(null)} />}
      {dialog?.kind === 'charge' && <ChargeDialog loan={dialog.row.loan} dues={dialog.row.dues} onClose={() => setDialog(null)} onSave={async (i) => done(await addLoanCharge(dialog.row.loan, i, ctx))} />}
    </div>
  );
}
