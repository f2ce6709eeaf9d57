// The owner's attendance and payroll screen: daily marking and approvals, advances, salary payouts
// and the payout history, over the store's staff register.
import { useContext, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AuthContext } from '../../auth/AuthContext';
import { buildSettings } from '../../core/env/buildSettings';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { getCompanies, getDefaultCompanyId } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { openExternalUrl as openLink } from '../../core/platform/openExternal';
import { StaffVoucherPrintModal } from '../../templates/vouchers/StaffVoucherPrintModal';
import {
  approveAttendance, AttendanceError, filterRoster, type PayModel, buildAttendanceInvitationText, buildAttendanceLinkUrl, buildStaffRoster, getPendingApprovals,
  markAttendance, type MarkContext,
} from '../attendance';
import { applyStoreHoliday, importPosUsers, posUsersToImport } from '../holidays';
import { findStaffAttendance, formatLongDateIN, normalizeTime12h } from '../payroll';
import { deactivateStaffMember, deleteSalaryPayout, deleteStaffMemberEverywhere, giveStaffAdvance, receiveLoanRepayment, recordSalaryPayout, type PayContext } from '../payouts';
import { defaultStaffWritePorts } from '../staffPorts';
import { autoCloseShifts, recordStaffLinkAttendance, type AuditWriter } from '../shiftClosing';
import { writeStaffRow } from '../staffWrites';
import { buildAdvanceText, buildPayoutVoucherText } from '../payoutTexts';
import { attendanceTiming, buildAttendanceStatusText, buildEmployeeStatementText } from '../statement';
import { statusText } from '../texts';
import { AdvanceDialog, ApprovalDialog, RepaymentDialog } from './AttendanceDialogs';
import { AttendanceSettings } from './AttendanceSettings';
import { DailyPanel, type DailyActions } from './DailyPanel';
import { HolidayDialog, PresentDialog } from './DayDialogs';
import { DailyWageDialog } from './DailyWageDialog';
import { AdvancesPanel, HistoryPanel, SalaryPanel, type PayMode } from './MoneyPanels';
import { PayoutDialog } from './PayoutDialog';
import { RemoveEmployeeDialog } from './RemoveEmployeeDialog';
import { StoreHolidayDialog } from './StoreHolidayDialog';
import { ClockOutDialog, HalfDayDialog, OverrideDialog, type DayChange } from './ShiftDialogs';
import { StaffEditor } from './StaffEditor';
import { StatementDialog } from './StatementDialog';
import { btn, monthLabelOf, waLink, waNumber, type Row, type ShowToast } from './ui';
import { useAttendanceData } from './useAttendanceData';
import { DateField } from '../../core/ui/DateField';

type Tab = 'daily' | 'advances' | 'salary' | 'history';
const TABS = [['daily', 'staff.tabDaily'], ['advances', 'staff.tabAdvances'], ['salary', 'staff.tabSalary'], ['history', 'staff.tabHistory']] as const;

export function OwnerAttendanceView({ showToast, currentUser }: { showToast: ShowToast; currentUser?: Row }) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? '';
  const storeName = String(store.activeStore?.name ?? '');
  // the store id lets the company rules recognise this store's main company under its own id
  const settings = useMemo((): Row => ({ ...((store.activeStore?.settings ?? {}) as Row), storeId }), [store.activeStore?.settings, storeId]);
  const [tab, setTab] = useState<Tab>('daily');
  const [date, setDate] = useState(getTodayIST());
  const month = date.slice(0, 7);
  const data = useAttendanceData(storeId || null, month);
  const roster = useMemo(() => buildStaffRoster(data.members, data.users, storeId), [data.members, data.users, storeId]);
  const companies = getCompanies(settings);
  const multi = companies.length > 1;
  const [company, setCompany] = useState<string>('all');
  const [payModel, setPayModel] = useState<PayModel>('all');
  const scope = (c: string) => filterRoster(roster, { company: c, payModel, month, attendance: data.attendance, advances: data.advances, settings });
  const listed = scope(company);
  const [editor, setEditor] = useState<Row | null>(null);
  const [approval, setApproval] = useState<{ staff: Row; row: Row } | null>(null);
  const [advanceFor, setAdvanceFor] = useState<Row | null>(null);
  const [payFor, setPayFor] = useState<{ member: Row; mode: PayMode } | null>(null);
  const [change, setChange] = useState<{ kind: 'override' | 'half' | 'out' | 'present' | 'holiday'; member: Row; row: Row | null; preset?: string } | null>(null);
  const halfDays = settings.attendance_enable_half_day === true;
  const [removeFor, setRemoveFor] = useState<Row | null>(null);
  const [holiday, setHoliday] = useState(false);
  const [repayFor, setRepayFor] = useState<{ member: Row; outstanding: number } | null>(null);
  const [voucher, setVoucher] = useState<Row | null>(null);
  // any payout or advance of the history can be handed over again as a voucher
  const openVoucher = (row: Row) => {
    const member = data.members.find((m: Row) => m.id === row.staff_id);
    setVoucher({ ...row, staff_phone: row.staff_phone ?? member?.phone ?? '', staff_name: row.staff_name ?? member?.name });
  };
  const [reportFor, setReportFor] = useState<Row | null>(null);
  const issuer = { name: storeName, phone: store.activeStore?.phone ?? '', address: store.activeStore?.address ?? '' };
  const importable = posUsersToImport(data.users, data.members, storeId).length;
  const memberCompany = multi ? 'both' : 'default';

  const ports = useMemo(() => defaultStaffWritePorts(), []);
  const notice = async (n: Row) => {
    await writeStaffRow(ports, 'staff_notices', n, 'INSERT');
  };
  const auth = useContext(AuthContext);
  const audit: AuditWriter = (action, entry) => auth?.logAuditAction(action, entry);
  const markCtx: MarkContext = {
    ports, storeId, settings, selectedCompany: company, selectedDate: date, user: currentUser ?? {},
    rows: async () => data.attendance, notice, audit: (action, entry) => void audit(action, entry),
  };
  useShiftUpkeep(ports, data.attendance, storeId, settings, audit);
  const defaultCompany = getDefaultCompanyId(settings ?? {}, storeId);
  const payCtx: PayContext = { ports, storeId, settings, company: multi && company !== 'all' ? company : defaultCompany, notice };
  const pending = getPendingApprovals(data.attendance, roster, date, storeId, 'all');
  const unassigned = getPendingApprovals(data.attendance, roster, date, storeId, 'unassigned');
  const companyName = (id: unknown) => {
    const key = String(id ?? '');
    if (!key || key === 'all' || key === 'both') return null;
    return companies.find((c) => String(c.id) === key)?.name ?? (multi ? null : storeName);
  };

  async function mark(member: Row, status: string, options: Omit<DayChange, 'status'> = {}, rethrow = false) {
    try {
      const row = await markAttendance(markCtx, member, status, { date, ...options });
      const vars = { name: member.name, status: statusText(status), from: row.check_in_time, to: row.check_out_time };
      showToast(row.check_in_time && row.check_out_time ? t('staff.msg.markedTimes', vars) : t('staff.msg.marked', vars), 'success');
    } catch (error) {
      if (error instanceof AttendanceError && error.needsApproval) {
        setApproval({ staff: member, row: error.needsApproval });
        return;
      }
      if (rethrow) throw error;
      showToast(error instanceof Error ? error.message : t('staff.msg.markFailed'), 'error');
    }
  }
  // a dialog keeps its error on screen
  const saveChange = (member: Row) => async ({ status, ...options }: DayChange) => mark(member, status, options, true);

  async function sendLink(member: Row) {
    if (multi && company === 'all') return showToast(t('staff.msg.pickCompany'), 'info');
    if (date !== getTodayIST()) return showToast(t('staff.msg.linkToday'), 'error');
    const companyId = multi ? company : defaultCompany;
    if (findStaffAttendance(data.attendance, member, date, null, storeId)) return undefined;
    try {
      const { data: token, error } = await ports.client().rpc('issue_staff_attendance_link', { p_staff_id: member.id, p_company_id: companyId, p_attendance_date: date });
      if (error) throw new Error(error.message || t('staff.msg.linkFailed'));
      const link = buildAttendanceLinkUrl(buildSettings.attendanceLinkOrigin, token);
      const companyName = companies.find((c) => c.id === companyId)?.name;
      const textBody = buildAttendanceInvitationText({ name: member.name, date, storeName, companyName, link });
      showToast(t('staff.msg.openingInvite'), 'info');
      await openLink(waLink(member, textBody));
    } catch (error) {
      showToast(error instanceof Error ? error.message : t('staff.msg.linkFailed'), 'error');
    }
  }

  // payouts leave the back end only after the owner's password, checked there
  async function ownerConfirms(reason: string): Promise<boolean> {
    if (!ports.online()) {
      showToast(t('staff.remove.needsOnline'), 'error');
      return false;
    }
    return !!auth && (await auth.requireOwnerReauth(reason));
  }

  async function revertMonth(member: Row, payouts: Row[]) {
    const total = formatCurrency(payouts.reduce((s, p) => s + (Number(p.amount) || 0), 0));
    const label = monthLabelOf(month, true);
    if (!window.confirm(t('staff.revert.confirm', { total, name: member.name, month: label }))) return;
    if (!(await ownerConfirms(t('staff.revert.reauth', { name: member.name, month: label })))) return;
    try {
      for (const p of payouts) await deleteSalaryPayout(payCtx, p, data.expenses, data.advances);
      showToast(t('staff.revert.done', { total, name: member.name }), 'success');
    } catch {
      showToast(t('staff.revert.failed'), 'error');
    }
  }

  async function removeDuplicates(group: Row[]) {
    const name = String(group[0].staff_name ?? t('staff.history.staff'));
    if (!(await ownerConfirms(t('staff.revert.dupReauth', { name })))) return;
    try {
      for (const p of group.slice(1)) await deleteSalaryPayout(payCtx, p, data.expenses, data.advances);
      showToast(t('staff.revert.dupDone', { n: group.length - 1, name, amount: formatCurrency(group[0].amount) }), 'success');
    } catch {
      showToast(t('staff.revert.dupFailed'), 'error');
    }
  }

  async function deletePayout(p: Row) {
    const amount = formatCurrency(p.amount);
    const name = String(p.staff_name ?? t('staff.history.staff'));
    if (!window.confirm(t('staff.history.confirmDelete', { amount, month: p.payroll_month || t('staff.history.thisMonth') }))) return;
    if (!(await ownerConfirms(t('staff.history.deleteLabel', { amount, name })))) return;
    try {
      await deleteSalaryPayout(payCtx, p, data.expenses, data.advances);
      showToast(t('staff.history.deleted'), 'success');
    } catch {
      showToast(t('staff.history.deleteFailed'), 'error');
    }
  }

  function sendVoucher(p: Row) {
    const member = roster.find((m) => [m.id, m.pos_user_id].map(String).includes(String(p.staff_id)));
    const phone = waNumber({ phone: p.staff_phone || member?.phone || '' });
    const name = String(p.staff_name ?? member?.name ?? t('staff.history.staff'));
    if (!phone) return showToast(t('staff.wage.noPhone', { name }), 'error');
    showToast(t('staff.wage.opening', { name }), 'info');
    void openLink(`https://wa.me/${phone}?text=${encodeURIComponent(buildPayoutVoucherText(p, storeName))}`);
  }

  const daily: DailyActions = {
    mark: (m, status) => void mark(m, status),
    present: (member, row) => setChange({ kind: 'present', member, row }),
    holiday: (member) => setChange({ kind: 'holiday', member, row: null }),
    approve: setApproval,
    sendLink: (m) => void sendLink(m),
    shareStatus: (m, row) => {
      if (!row) return showToast(t('staff.msg.markFirst'), 'info');
      void openLink(waLink(m, buildAttendanceStatusText({ staffName: m.name, date, status: row.status, timing: attendanceTiming(row), storeName })));
    },
    override: (member, row, preset) => setChange({ kind: 'override', member, row, preset }),
    halfDay: (member, row) => setChange({ kind: 'half', member, row }),
    clockOut: (member, row) => setChange({ kind: 'out', member, row }),
    edit: (member) => setEditor(member),
    remove: setRemoveFor,
    report: setReportFor,
  };

  return (
    <section aria-label={t('staff.title')} className="space-y-4">
      <header className="flex flex-wrap items-center justify-between gap-2">
        <h2 className="text-xl font-bold">{t('staff.title')}</h2>
        <div className="flex flex-wrap items-center gap-2">
          <label className="text-sm">{t('staff.date')} <DateField label={t('staff.date')} value={date} onChange={(v) => setDate(v || getTodayIST())} /></label>
          {multi && (
            <select aria-label={t('staff.company')} className="rounded border px-2 py-1 text-sm" value={company} onChange={(e) => setCompany(e.target.value)}>
              <option value="all">{data.loaded ? t('staff.counted', { name: t('staff.all'), n: scope('all').length }) : t('staff.all')}</option>
              {companies.map((c) => <option key={c.id} value={c.id}>{data.loaded ? t('staff.counted', { name: c.name, n: scope(String(c.id)).length }) : c.name}</option>)}
            </select>
          )}
          <select aria-label={t('staff.payModel')} className="rounded border px-2 py-1 text-sm" value={payModel} onChange={(e) => setPayModel(e.target.value as PayModel)}>
            <option value="all">{t('staff.payAll')}</option><option value="monthly">{t('staff.payMonthly')}</option><option value="daily">{t('staff.payDaily')}</option>
          </select>
          {importable > 0 && (
            <button type="button" className={`${btn} border`} onClick={async () => {
              const n = await importPosUsers(ports, data.users, data.members, storeId, memberCompany);
              showToast(n > 0 ? t('staff.holiday.imported', { n }) : t('staff.holiday.noneToImport'), n > 0 ? 'success' : 'info');
            }}>{t('staff.holiday.importUsers')}</button>
          )}
          <button type="button" className={`${btn} border`} onClick={() => setHoliday(true)}>{t('staff.holiday.open')}</button>
          <button type="button" className={`${btn} bg-indigo-600 text-white`} onClick={() => setEditor({})}>{t('staff.addEmployee')}</button>
        </div>
      </header>
      {multi && <p className="text-xs text-gray-500">{t('staff.companyNote')}</p>}
      <div role="tablist" aria-label={t('staff.tabs')} className="flex flex-wrap gap-2">
        {TABS.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} className={`${btn} ${tab === id ? 'bg-gray-900 text-white' : 'border'}`} onClick={() => setTab(id)}>
            {t(label)}{id === 'daily' && pending.length > 0 ? t('staff.waitingCount', { n: pending.length }) : ''}
          </button>
        ))}
      </div>

      {tab === 'daily' && <AttendanceSettings showToast={showToast} />}
      {/* until the first read answers, counts and lists would show a store without staff */}
      {!data.loaded && <p role="status" className="rounded-xl border border-dashed p-6 text-center text-sm text-gray-500">{t('staff.loadingStaff')}</p>}
      {data.loaded && tab === 'daily' && <DailyPanel roster={listed} attendance={data.attendance} pending={pending} unassigned={unassigned} companyName={companyName} date={date} today={getTodayIST()} storeId={storeId} halfDays={halfDays} actions={daily} />}
      {data.loaded && tab === 'advances' && <AdvancesPanel roster={listed} advances={data.advances} company={company} settings={settings} onGive={setAdvanceFor}
        onRepay={(member, outstanding) => setRepayFor({ member, outstanding })} onStatement={setReportFor}
        onNoLoan={() => showToast(t('staff.advances.noLoan'), 'info')}
        onShare={(m, a, outstanding) => void openLink(waLink(m, buildAdvanceText({
          staffName: m.name, storeName, amount: Number(a.amount) || 0, date: String(a.date ?? ''), notes: String(a.notes ?? a.purpose ?? ''), outstanding,
        })))} />}
      {data.loaded && tab === 'salary' && (
        <SalaryPanel roster={listed} data={data} month={month} date={date} company={company} settings={settings} onPay={(member, mode) => setPayFor({ member, mode })} onReport={setReportFor}
          onRevert={(m, payouts) => void revertMonth(m, payouts)} onRemoveDuplicates={(g) => void removeDuplicates(g)}
          onStatement={(m) => {
            showToast(t('staff.msg.openingStatement', { name: m.name }), 'info');
            void openLink(waLink(m, buildEmployeeStatementText(m, data, month, storeName, settings)));
          }} />
      )}
      {data.loaded && tab === 'history' && <HistoryPanel roster={listed} payouts={data.payouts} advances={data.advances} onVoucher={openVoucher} onShare={sendVoucher} onDelete={(p) => void deletePayout(p)} />}

      {change?.kind === 'override' && change.row && (
        <OverrideDialog member={change.member} row={change.row} preset={change.preset ?? 'present'} halfDays={halfDays} onClose={() => setChange(null)} onSave={saveChange(change.member)} />
      )}
      {change?.kind === 'present' && (
        <PresentDialog member={change.member} row={change.row} date={date} openTime={normalizeTime12h(settings.attendance_open_time, '09:00 AM')}
          closeTime={normalizeTime12h(settings.attendance_close_time, '09:00 PM')} onClose={() => setChange(null)} onSave={saveChange(change.member)} />
      )}
      {change?.kind === 'holiday' && <HolidayDialog member={change.member} onClose={() => setChange(null)} onSave={saveChange(change.member)} />}
      {change?.kind === 'half' && <HalfDayDialog member={change.member} row={change.row} onClose={() => setChange(null)} onSave={saveChange(change.member)} />}
      {change?.kind === 'out' && change.row && (
        <ClockOutDialog member={change.member} row={change.row} openTime={normalizeTime12h(settings.attendance_open_time, '09:00 AM')} onClose={() => setChange(null)} onSave={saveChange(change.member)} />
      )}
      {repayFor && (
        <RepaymentDialog member={repayFor.member} outstanding={repayFor.outstanding} onClose={() => setRepayFor(null)} onSave={async (form) => {
          const payout = await receiveLoanRepayment(payCtx, repayFor.member, data.advances, { ...form, outstanding: repayFor.outstanding });
          showToast(t('staff.repay.saved', { amount: formatCurrency(form.amount), name: repayFor.member.name }), 'success');
          const left = Math.max(0, repayFor.outstanding - form.amount);
          setVoucher({ ...payout, type: 'loan_repayment', staff_phone: repayFor.member.phone ?? '', loan_before: repayFor.outstanding, remaining_loan: left, status: left <= 0 ? 'cleared' : 'open' });
          setRepayFor(null);
        }} />
      )}
      {reportFor && (
        <StatementDialog roster={roster} member={reportFor} data={data} store={{ name: storeName, phone: String(issuer.phone ?? ''), address: String(issuer.address ?? '') }} settings={settings} showToast={showToast}
          onClose={() => setReportFor(null)} onWhatsApp={(m, text) => void openLink(waLink(m, text))} />
      )}
      {voucher && <StaffVoucherPrintModal transaction={voucher} issuer={issuer} onClose={() => setVoucher(null)} showToast={showToast} />}
      {holiday && (
        <StoreHolidayDialog date={date} today={getTodayIST()} roster={roster} storeName={storeName} onClose={() => setHoliday(false)}
          onApply={async (input) => {
            const { mark: used } = await applyStoreHoliday(roster, input, settings.attendance_open_time, async (member, status, options) => {
              try {
                return await markAttendance(markCtx, member, status, options);
              } catch (error) {
                showToast(error instanceof Error ? error.message : t('staff.msg.markFailed'), 'error');
                throw error;
              }
            }, audit);
            showToast(t('staff.holiday.applied', { policy: used.policy, date: formatLongDateIN(input.date) }), 'success');
          }} />
      )}
      {removeFor && (
        <RemoveEmployeeDialog member={removeFor} data={data} onClose={() => setRemoveFor(null)} actions={{
          deactivate: async () => {
            await deactivateStaffMember(payCtx, removeFor);
            showToast(t('staff.remove.deactivated', { name: removeFor.name }), 'success');
          },
          wipe: async () => {
            // the back end takes these deletes only after it checked the password itself
            if (!ports.online()) {
              showToast(t('staff.remove.needsOnline'), 'error');
              return false;
            }
            if (!auth || !(await auth.requireOwnerReauth(t('staff.remove.reauth', { name: removeFor.name })))) return false;
            await deleteStaffMemberEverywhere(payCtx, removeFor, data);
            showToast(t('staff.remove.wiped', { name: removeFor.name }), 'success');
            return true;
          },
        }} />
      )}
      {editor && <StaffEditor member={editor} storeId={storeId} companies={companies} onClose={() => setEditor(null)} showToast={showToast} />}
      {approval && (
        <ApprovalDialog item={approval} companies={companies} defaultCompany={defaultCompany} onClose={() => setApproval(null)}
          onApprove={async (companyId) => {
            await approveAttendance(markCtx, approval.staff, approval.row, companyId);
            showToast(t('staff.msg.marked', { name: approval.staff.name, status: statusText('present') }), 'success');
            setApproval(null);
          }} />
      )}
      {advanceFor && (
        <AdvanceDialog member={advanceFor} onClose={() => setAdvanceFor(null)} onSave={async (amount, notes) => {
          const advance = await giveStaffAdvance(payCtx, advanceFor, { amount, notes });
          showToast(t('staff.msg.advanceSaved', { amount: formatCurrency(amount), name: advanceFor.name }), 'success');
          setAdvanceFor(null);
          setVoucher(advance);
        }} />
      )}
      {payFor && payFor.mode !== 'month' && (
        <DailyWageDialog member={payFor.member} mode={payFor.mode} month={month} date={date} data={data} company={company} settings={settings} storeName={storeName}
          onClose={() => setPayFor(null)} onShare={(text) => void openLink(waLink(payFor.member, text))}
          onPay={async (input) => recordSalaryPayout(payCtx, input, { payouts: data.payouts, advances: data.advances })} />
      )}
      {payFor && payFor.mode === 'month' && (
        <PayoutDialog member={payFor.member} month={month} data={data} company={company} settings={settings} storeName={storeName} onClose={() => setPayFor(null)}
          onShare={(text) => void openLink(waLink(payFor.member, text))}
          onPay={async (input) => recordSalaryPayout(payCtx, input, { payouts: data.payouts, advances: data.advances })}
          onVoucher={(payout) => { setPayFor(null); openVoucher(payout); }} />
      )}
    </section>
  );
}

/** While the screen is open: open shifts close at closing time, and each link submission is audited once. */
function useShiftUpkeep(ports: ReturnType<typeof defaultStaffWritePorts>, rows: Row[], storeId: string, settings: Row, audit: AuditWriter) {
  const running = useRef(false);
  const auditRef = useRef(audit);
  useEffect(() => {
    auditRef.current = audit;
  });
  useEffect(() => {
    if (!storeId || running.current) return;
    running.current = true;
    const write: AuditWriter = (action, entry) => auditRef.current(action, entry);
    const has = async (id: string) => !!(await ports.db.tableOf('audit_logs').get(id));
    void (async () => {
      try {
        await autoCloseShifts(ports, rows, storeId, settings, write);
        for (const row of rows) await recordStaffLinkAttendance(row, write, has).catch((e) => console.warn('[Attendance] Link audit failed:', e));
      } finally {
        running.current = false;
      }
    })();
  }, [ports, rows, storeId, settings]);
}
