// The owner's attendance and payroll screen: daily marking and approvals, advances, salary payouts
// and the payout history, over the store's staff register.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { useMemo, useState } from 'react';
import { buildSettings } from '../../core/env/buildSettings';
import { formatCurrency, generateId, getTodayIST } from '../../core/utils';
import { getCompanies, getDefaultCompanyId } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { openExternalUrl as openLink } from '../../core/platform/openExternal';
import {
  approveAttendance, AttendanceError, buildAttendanceInvitationText, buildAttendanceLinkUrl, buildStaffRoster, getPendingApprovals,
  markAttendance, type MarkContext,
} from '../attendance';
import {
  computeAdvanceBalance, computeSalary, findStaffAttendance, formatSubmittedAt, getAttendanceStatusLabel, summarizeAttendance,
  summarizePayouts,
} from '../payroll';
import { giveStaffAdvance, recordSalaryPayout, type PayContext } from '../payouts';
import { defaultStaffWritePorts } from '../staffPorts';
import { writeStaffRow } from '../staffWrites';
import { displayableSignature } from '../staffSync';
import { attendanceTiming, buildAttendanceStatusText, buildEmployeeStatementText } from '../statement';
import { useAttendanceData } from './useAttendanceData';

type Row = Record<string, any>;
type Tab = 'daily' | 'advances' | 'salary' | 'history';
const btn = 'rounded-lg px-3 py-1.5 text-sm font-semibold';
const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';

function Dialog({ title, onClose, children }: { title: string; onClose: () => void; children: React.ReactNode }) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div role="dialog" aria-label={title} className="max-h-[90vh] w-full max-w-md overflow-y-auto rounded-2xl bg-white p-5 shadow-xl">
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-lg font-bold">{title}</h2>
          <button type="button" aria-label="Close" className="text-gray-500" onClick={onClose}>✕</button>
        </div>
        {children}
      </div>
    </div>
  );
}

const waNumber = (m: Row) => {
  const phone = String(m.phone ?? '').replace(/\D/g, '');
  return phone ? `91${phone.slice(-10)}` : '';
};

const monthLabelOf = (month: string) => {
  const [y, m] = month.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, 1)).toLocaleDateString('en-IN', { month: 'long', year: 'numeric', timeZone: 'UTC' });
};

export function OwnerAttendanceView({ showToast, currentUser }: { showToast: (m: string, t?: any) => void; currentUser?: Row }) {
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? '';
  // the store id lets the company rules recognise this store's main company under its own id
  const settings = useMemo(() => ({ ...((store.activeStore?.settings ?? {}) as Row), storeId }), [store.activeStore?.settings, storeId]);
  const [tab, setTab] = useState<Tab>('daily');
  const [date, setDate] = useState(getTodayIST());
  const month = date.slice(0, 7);
  const data = useAttendanceData(storeId || null, month);
  const roster = useMemo(() => buildStaffRoster(data.members, data.users, storeId), [data.members, data.users, storeId]);
  const companies = getCompanies(settings);
  const multi = companies.length > 1;
  const [company, setCompany] = useState<string>('all');
  const [editor, setEditor] = useState<Row | null>(null);
  const [approval, setApproval] = useState<{ staff: Row; row: Row } | null>(null);
  const [advanceFor, setAdvanceFor] = useState<Row | null>(null);
  const [payFor, setPayFor] = useState<Row | null>(null);

  const ports = useMemo(() => defaultStaffWritePorts(), []);
  const notice = async (n: Row) => {
    await writeStaffRow(ports, 'staff_notices', n, 'INSERT');
  };
  const markCtx: MarkContext = {
    ports, storeId, settings, selectedCompany: company, selectedDate: date, user: currentUser ?? {},
    rows: async () => data.attendance, notice,
  };
  const payCtx: PayContext = { ports, storeId, settings, company: multi && company !== 'all' ? company : getDefaultCompanyId(settings ?? {}, storeId), notice };
  const pending = getPendingApprovals(data.attendance, roster, date, storeId, 'all');

  async function mark(member: Row, status: string) {
    try {
      const row = await markAttendance(markCtx, member, status, { date });
      showToast(`Marked ${member.name} as ${getAttendanceStatusLabel(status)}${row.check_in_time && row.check_out_time ? ` (${row.check_in_time} – ${row.check_out_time})` : ''}`, 'success');
    } catch (error) {
      if (error instanceof AttendanceError && error.needsApproval) {
        setApproval({ staff: member, row: error.needsApproval });
        return;
      }
      showToast(error instanceof Error ? error.message : 'Failed to update attendance status', 'error');
    }
  }

  async function sendLink(member: Row) {
    if (multi && company === 'all') return showToast('Select a company before sharing an attendance invitation.', 'info');
    if (date !== getTodayIST()) return showToast('Attendance links can only be created for today.', 'error');
    const companyId = multi ? company : getDefaultCompanyId(settings ?? {}, storeId);
    if (findStaffAttendance(data.attendance, member, date, null, storeId)) return undefined;
    try {
      const { data: token, error } = await ports.client().rpc('issue_staff_attendance_link', { p_staff_id: member.id, p_company_id: companyId, p_attendance_date: date });
      if (error) throw new Error(error.message || 'Could not create the attendance invitation. Please try again.');
      const link = buildAttendanceLinkUrl(buildSettings.attendanceLinkOrigin, token);
      const companyName = companies.find((c) => c.id === companyId)?.name;
      const textBody = buildAttendanceInvitationText({ name: member.name, date, storeName: String(store.activeStore?.name ?? ''), companyName, link });
      showToast('Opening WhatsApp attendance invitation draft...', 'info');
      await openLink(`https://wa.me/${waNumber(member)}?text=${encodeURIComponent(textBody)}`);
    } catch (error) {
      showToast(error instanceof Error ? error.message : 'Could not create the attendance invitation. Please try again.', 'error');
    }
  }

  return (
    <section aria-label="Staff Attendance & Payroll" className="space-y-4">
      <header className="flex flex-wrap items-center justify-between gap-2">
        <h2 className="text-xl font-bold">Staff Attendance &amp; Payroll</h2>
        <div className="flex flex-wrap items-center gap-2">
          <label className="text-sm">Date <input type="date" aria-label="Date" className="rounded border px-2 py-1" value={date} onChange={(e) => setDate(e.target.value || getTodayIST())} /></label>
          {multi && (
            <select aria-label="Company" className="rounded border px-2 py-1 text-sm" value={company} onChange={(e) => setCompany(e.target.value)}>
              <option value="all">All</option>
              {companies.map((c) => <option key={c.id} value={c.id}>{c.name}</option>)}
            </select>
          )}
          <button type="button" className={`${btn} bg-indigo-600 text-white`} onClick={() => setEditor({})}>Add New Employee</button>
        </div>
      </header>
      <div role="tablist" aria-label="Attendance tabs" className="flex flex-wrap gap-2">
        {([['daily', 'Daily Attendance'], ['advances', 'Advances / Loans'], ['salary', 'Salary Payouts'], ['history', 'Payout History']] as const).map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} className={`${btn} ${tab === id ? 'bg-gray-900 text-white' : 'border'}`} onClick={() => setTab(id)}>
            {label}{id === 'daily' && pending.length > 0 ? ` (${pending.length} staff waiting today)` : ''}
          </button>
        ))}
      </div>

      {tab === 'daily' && (
        <div className="space-y-3">
          {pending.length > 0 && (
            <div className="rounded-xl border border-amber-300 bg-amber-50 p-3">
              <h3 className="font-semibold">Waiting for approval</h3>
              <ul className="mt-2 space-y-1">
                {pending.map((p) => (
                  <li key={p.row.id}>
                    <button type="button" className="text-left text-sm underline" onClick={() => setApproval(p)}>
                      {p.staff.name} — {formatSubmittedAt(p.row.submitted_at) || p.row.check_in_time || 'Submitted'}
                    </button>
                  </li>
                ))}
              </ul>
            </div>
          )}
          {roster.length === 0 && <p className="text-sm text-gray-500">No staff yet. Add an employee to start marking attendance.</p>}
          <ul className="space-y-2">
            {roster.map((m) => {
              const row = findStaffAttendance(data.attendance, m, date, null, storeId);
              const shown = row && !(row.status === 'pending' && !row.company_id) ? row : null;
              const sig = shown ? displayableSignature(shown) : null;
              return (
                <li key={m.id} aria-label={`Staff ${m.name}`} className="rounded-xl border p-3">
                  <div className="flex flex-wrap items-center justify-between gap-2">
                    <div>
                      <b>{m.name}</b>
                      <span className="ml-2 text-sm text-gray-600">{shown ? getAttendanceStatusLabel(shown.status) : 'Not Marked'}</span>
                      {shown?.check_in_time && <span className="ml-2 text-xs text-gray-500">{shown.check_in_time}{shown.check_out_time ? ` – ${shown.check_out_time}` : ''}</span>}
                    </div>
                    <div className="flex flex-wrap gap-1">
                      <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => (row?.status === 'pending' ? setApproval({ staff: m, row }) : mark(m, 'present'))}>Present</button>
                      <button type="button" className={`${btn} bg-red-600 text-white`} onClick={() => mark(m, 'absent')}>Absent</button>
                      <button type="button" className={`${btn} border`} onClick={() => mark(m, 'holiday')}>Holiday</button>
                      <button type="button" className={`${btn} border`} disabled={!!row} title={row ? 'This day is already marked. The link cannot be sent again.' : undefined} onClick={() => sendLink(m)}>Link</button>
                      <button type="button" className={`${btn} border`} disabled={!shown} onClick={() => {
                        if (!shown) return showToast('Please mark attendance before sharing', 'info');
                        const textBody = buildAttendanceStatusText({ staffName: m.name, date, status: shown.status, timing: attendanceTiming(shown), storeName: String(store.activeStore?.name ?? '') });
                        void openLink(`https://wa.me/${waNumber(m)}?text=${encodeURIComponent(textBody)}`);
                      }}>Status</button>
                    </div>
                  </div>
                  {sig && <img src={sig} alt={`Signature of ${m.name}`} className="mt-2 h-12 rounded border bg-white" />}
                </li>
              );
            })}
          </ul>
        </div>
      )}

      {tab === 'advances' && (
        <ul className="space-y-2">
          {roster.map((m) => {
            const bal = computeAdvanceBalance(data.advances, m, company, settings);
            return (
              <li key={m.id} aria-label={`Advances of ${m.name}`} className="flex items-center justify-between rounded-xl border p-3">
                <div>
                  <b>{m.name}</b>
                  <span className="ml-2 text-sm">{bal.outstandingBalance > 0 ? 'Active Balance' : bal.totalGiven > 0 ? 'Fully Cleared' : 'No Advances'}</span>
                  <div className="text-xs text-gray-600">Given {formatCurrency(bal.totalGiven)} · Recovered {formatCurrency(bal.totalRecovered)} · Outstanding {formatCurrency(bal.outstandingBalance)}</div>
                </div>
                <button type="button" className={`${btn} bg-indigo-600 text-white`} onClick={() => setAdvanceFor(m)}>Give Advance</button>
              </li>
            );
          })}
        </ul>
      )}

      {tab === 'salary' && (
        <ul className="space-y-2">
          {roster.map((m) => {
            const summary = summarizeAttendance(data.attendance, m, month, company, settings);
            const salary = computeSalary(m, summary, settings);
            const paid = summarizePayouts(data.payouts, m, month, salary.suggestedSalary, company, settings);
            const adv = computeAdvanceBalance(data.advances, m, company, settings);
            const due = paid.remainingGrossDue - Math.min(adv.outstandingBalance, paid.remainingGrossDue);
            const status = paid.isUnpaid ? 'Unpaid' : paid.isFullyPaid ? `Fully Paid (${formatCurrency(paid.totalPaidNet)})` : `Partially Paid (${formatCurrency(paid.totalPaidNet)})`;
            return (
              <li key={m.id} aria-label={`Salary of ${m.name}`} className="flex flex-wrap items-center justify-between gap-2 rounded-xl border p-3">
                <div>
                  <b>{m.name}</b> <span className="text-sm">{status}</span>
                  <div className="text-xs text-gray-600">
                    {summary.present}P · {summary.halfDay}H / {salary.workingDays}d · Gross {formatCurrency(salary.suggestedSalary)} · Net due {formatCurrency(due)}
                    {adv.outstandingBalance > 0 ? ` (-${formatCurrency(Math.min(adv.outstandingBalance, paid.remainingGrossDue))} loan ded)` : ''}
                  </div>
                </div>
                <button type="button" className={`${btn} border`} onClick={() => {
                  const textBody = buildEmployeeStatementText(m, data, month, String(store.activeStore?.name ?? ''), settings);
                  showToast(`Opening WhatsApp statement for ${m.name}...`, 'info');
                  void openLink(`https://wa.me/${waNumber(m)}?text=${encodeURIComponent(textBody)}`);
                }}>WhatsApp</button>
                <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => setPayFor(m)}>
                  {paid.isFullyPaid ? 'Pay Extra / Edit' : paid.isPartiallyPaid ? `Pay Balance (${formatCurrency(due)})` : 'Pay Salary'}
                </button>
              </li>
            );
          })}
        </ul>
      )}

      {tab === 'history' && (
        <ul className="space-y-1 text-sm">
          {[...data.payouts.filter((p) => p.payout_type !== 'commission'), ...data.advances.map((a): Row => ({ ...a, payout_type: 'advance' }))]
            .sort((a, b) => String(b.created_at ?? '').localeCompare(String(a.created_at ?? '')))
            .map((p) => (
              <li key={p.id} className="flex justify-between rounded border px-3 py-2">
                <span>{p.date} · {p.staff_name ?? 'Staff'} · {p.payout_type}</span><b>{formatCurrency(p.amount)}</b>
              </li>
            ))}
        </ul>
      )}

      {editor && <StaffEditor member={editor} storeId={storeId} companies={companies} onClose={() => setEditor(null)} showToast={showToast} />}
      {approval && (
        <ApprovalDialog item={approval} companies={companies} onClose={() => setApproval(null)}
          onApprove={async (companyId) => {
            await approveAttendance(markCtx, approval.staff, approval.row, companyId);
            showToast(`Marked ${approval.staff.name} as Present`, 'success');
            setApproval(null);
          }} defaultCompany={getDefaultCompanyId(settings ?? {}, storeId)} />
      )}
      {advanceFor && (
        <AdvanceDialog member={advanceFor} onClose={() => setAdvanceFor(null)} onSave={async (amount, notes) => {
          await giveStaffAdvance(payCtx, advanceFor, { amount, notes });
          showToast(`Advance of ${formatCurrency(amount)} recorded for ${advanceFor.name}!`, 'success');
          setAdvanceFor(null);
          setTimeout(() => window.print(), 0);
        }} />
      )}
      {payFor && (
        <PayoutDialog member={payFor} month={month} data={data} company={company} settings={settings} onClose={() => setPayFor(null)}
          onPay={async (input) => recordSalaryPayout(payCtx, input, { payouts: data.payouts, advances: data.advances })} />
      )}
    </section>
  );
}

function StaffEditor({ member, storeId, companies, onClose, showToast }: { member: Row; storeId: string; companies: Row[]; onClose: () => void; showToast: (m: string, t?: any) => void }) {
  const editing = !!member.id;
  const [name, setName] = useState(String(member.name ?? ''));
  const [phone, setPhone] = useState(String(member.phone ?? ''));
  const [type, setType] = useState<'monthly' | 'daily'>(member.salary_type === 'daily' ? 'daily' : 'monthly');
  const [salary, setSalary] = useState(String(member.monthly_salary ?? ''));
  const [rate, setRate] = useState(String(member.daily_rate ?? ''));
  const [days, setDays] = useState(String(member.working_days ?? 26));
  const [deduct, setDeduct] = useState(member.deduct_absent !== false);
  const multi = companies.length > 1;
  async function save() {
    if (!name.trim()) return showToast('Please enter employee name', 'error');
    const digits = phone.replace(/\D/g, '');
    if (digits.length < 10) return showToast('Please enter a valid 10-digit mobile number', 'error');
    if (type === 'daily' && !(Number(rate) > 0)) return showToast('Please enter the daily wage rate', 'error');
    const now = new Date().toISOString();
    const record: Row = {
      ...member, id: member.id ?? generateId(), store_id: storeId || 'default',
      company_id: multi ? 'both' : 'default', assigned_companies: multi ? companies.map((c) => c.id) : ['default'],
      name: name.trim(), phone: digits.slice(-10), salary_type: type, daily_rate: type === 'daily' ? Number(rate) || 0 : 0,
      monthly_salary: type === 'monthly' ? Number(salary) || 0 : 0, working_days: Number(days) > 0 ? Number(days) : 26,
      deduct_absent: deduct, active: member.active === false ? false : true, pos_user_id: member.pos_user_id ?? null,
      created_at: member.created_at ?? now, updated_at: now,
    };
    try {
      await writeStaffRow(defaultStaffWritePorts(), 'staff_members', record, 'UPSERT');
      showToast(editing ? 'Employee updated successfully!' : 'Employee added to Attendance & Payroll!', 'success');
      onClose();
    } catch {
      showToast('Failed to save employee. Please try again.', 'error');
    }
  }
  return (
    <Dialog title={editing ? 'Edit Employee' : 'Add New Employee'} onClose={onClose}>
      <p className="mb-3 text-xs text-gray-500">Manage attendance &amp; payroll without POS login complexity</p>
      <div className="space-y-3">
        <label className="block text-sm">Employee Full Name *<input className={input} value={name} onChange={(e) => setName(e.target.value)} /></label>
        <label className="block text-sm">Mobile Number (WhatsApp) *<input className={input} inputMode="tel" maxLength={10} value={phone} onChange={(e) => setPhone(e.target.value)} /></label>
        <fieldset className="text-sm"><legend>Staff Pay Model *</legend>
          <label className="mr-3"><input type="radio" checked={type === 'monthly'} onChange={() => setType('monthly')} /> Monthly Salaried</label>
          <label><input type="radio" checked={type === 'daily'} onChange={() => setType('daily')} /> Daily Wage</label>
        </fieldset>
        {type === 'daily' ? (
          <label className="block text-sm">Daily Wage Rate (₹ / Day) *<input className={input} inputMode="decimal" value={rate} onChange={(e) => setRate(e.target.value)} /></label>
        ) : (
          <>
            <label className="block text-sm">Monthly Salary (₹)<input className={input} inputMode="decimal" value={salary} onChange={(e) => setSalary(e.target.value)} /></label>
            <label className="block text-sm">Working Days / Mo<input className={input} inputMode="numeric" value={days} onChange={(e) => setDays(e.target.value)} /></label>
            <label className="block text-sm"><input type="checkbox" checked={deduct} onChange={(e) => setDeduct(e.target.checked)} /> Deduct for Absent Days</label>
          </>
        )}
        <button type="button" className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => void save()}>{editing ? 'Save Employee' : 'Add Employee'}</button>
      </div>
    </Dialog>
  );
}

function ApprovalDialog({ item, companies, defaultCompany, onClose, onApprove }: { item: { staff: Row; row: Row }; companies: Row[]; defaultCompany: string; onClose: () => void; onApprove: (c: string | null) => Promise<void> }) {
  const [company, setCompany] = useState<string>(item.row.company_id || (companies.length > 1 ? '' : defaultCompany));
  const [error, setError] = useState('');
  const sig = displayableSignature(item.row);
  return (
    <Dialog title="Approve attendance" onClose={onClose}>
      <div className="space-y-2 text-sm">
        <p><b>{item.staff.name}</b> · {item.row.date}</p>
        <p>Submitted {formatSubmittedAt(item.row.submitted_at) || item.row.check_in_time || '—'} · Check-in {item.row.check_in_time || '—'}</p>
        {sig && <img src={sig} alt="Staff signature" className="h-16 rounded border bg-white" />}
        <p className="text-xs text-gray-500">This keeps the date and time the staff member submitted.</p>
        {!item.row.company_id && companies.length > 1 && (
          <label className="block">Assign company
            <select className={input} value={company} onChange={(e) => setCompany(e.target.value)}>
              <option value="">Select</option>
              {companies.map((c) => <option key={c.id} value={c.id}>{c.name}</option>)}
            </select>
          </label>
        )}
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={() => {
          onApprove(company || null).catch((e) => setError(e instanceof Error ? e.message : 'Could not approve attendance. Please try again.'));
        }}>Approve</button>
      </div>
    </Dialog>
  );
}

function AdvanceDialog({ member, onClose, onSave }: { member: Row; onClose: () => void; onSave: (amount: number, notes: string) => Promise<void> }) {
  const [amount, setAmount] = useState('');
  const [notes, setNotes] = useState('');
  const [error, setError] = useState('');
  return (
    <Dialog title="Give Staff Loan / Advance" onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p>To: <b>{member.name}</b></p>
        <label className="block">Advance Amount (₹)<input className={input} inputMode="decimal" value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block">Reason / Notes<input className={input} value={notes} onChange={(e) => setNotes(e.target.value)} /></label>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => {
          onSave(Number(amount), notes).catch((e) => setError(`Failed to save advance: ${e instanceof Error ? e.message : e}`));
        }}>Record &amp; Print Slip</button>
      </div>
    </Dialog>
  );
}

function PayoutDialog({ member, month, data, company, settings, onClose, onPay }: {
  member: Row; month: string; data: Row; company: string; settings: Row | null; onClose: () => void; onPay: (input: any) => Promise<Row>;
}) {
  const summary = summarizeAttendance(data.attendance, member, month, company, settings);
  const [deductAbsent, setDeductAbsent] = useState(member.deduct_absent !== false);
  const salary = computeSalary(member, { ...summary, deductAbsent }, settings);
  const paid = summarizePayouts(data.payouts, member, month, salary.suggestedSalary, company, settings);
  const adv = computeAdvanceBalance(data.advances, member, company, settings);
  const remaining = Math.max(0, salary.suggestedSalary - paid.totalGrossSettled);
  const [gross, setGross] = useState(String(remaining || salary.suggestedSalary));
  const [deduction, setDeduction] = useState(String(Math.min(adv.outstandingBalance, Number(remaining || salary.suggestedSalary))));
  const [mode, setMode] = useState<'cash' | 'bank'>('cash');
  const [done, setDone] = useState<Row | null>(null);
  const [error, setError] = useState('');
  const G = Number(gross) || 0;
  const maxDeduct = Math.min(adv.outstandingBalance, G);
  const ded = Math.min(Math.max(0, Number(deduction) || 0), maxDeduct);
  const net = Math.max(0, G - ded);

  if (done) {
    return (
      <Dialog title="Salary Paid Successfully!" onClose={onClose}>
        <div aria-label="Salary slip" className="space-y-1 text-sm">
          <p>Payment of {formatCurrency(done.amount)} recorded for {member.name}.</p>
          <p>{done.date} {done.time}</p>
          <dl className="grid grid-cols-2 gap-1">
            <dt>Monthly Base Salary</dt><dd>{formatCurrency(salary.baseSalary)}</dd>
            <dt>Working Days</dt><dd>{salary.workingDays} days</dd>
            <dt>Days Worked</dt><dd>{salary.effectivePresentDays} days</dd>
            <dt>Absent Deduction</dt><dd>-{formatCurrency(salary.absentDeduction)}</dd>
            <dt>Base Gross</dt><dd>{formatCurrency(done.gross_salary)}</dd>
            <dt>Advance / Kharcha Deducted</dt><dd>-{formatCurrency(done.advance_deducted)}</dd>
            <dt>Net Paid</dt><dd><b>{formatCurrency(done.amount)}</b></dd>
            <dt>Remaining Advance</dt><dd>{adv.outstandingBalance - Number(done.advance_deducted) <= 0 ? 'Cleared' : formatCurrency(adv.outstandingBalance - Number(done.advance_deducted))}</dd>
          </dl>
          <div className="flex gap-2 pt-2">
            <button type="button" className={`${btn} border`} onClick={() => window.print()}>Print Salary Slip (Mobile &amp; Thermal)</button>
            <button type="button" className={`${btn} bg-gray-900 text-white`} onClick={onClose}>Done</button>
          </div>
        </div>
      </Dialog>
    );
  }
  return (
    <Dialog title={`Pay Salary — ${monthLabelOf(month)}`} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p><b>{member.name}</b> · Suggested {formatCurrency(salary.suggestedSalary)} · Base {formatCurrency(salary.baseSalary)}</p>
        <label className="block"><input type="checkbox" checked={deductAbsent} onChange={(e) => setDeductAbsent(e.target.checked)} /> Deduct Salary for Absent Days</label>
        <label className="block">Gross Amount (₹)<input className={input} inputMode="decimal" value={gross} onChange={(e) => setGross(e.target.value)} /></label>
        {adv.outstandingBalance > 0 && (
          <div>
            <label className="block">Advance Deduction (₹) <span className="text-xs text-gray-500">Max deductible from this pay: {formatCurrency(maxDeduct)}</span>
              <input className={input} inputMode="decimal" value={deduction} onChange={(e) => setDeduction(e.target.value)} />
            </label>
            <div className="mt-1 flex gap-1">
              <button type="button" className={`${btn} border`} onClick={() => setDeduction(String(maxDeduct))}>Full Loan</button>
              <button type="button" className={`${btn} border`} disabled={maxDeduct <= 1} onClick={() => setDeduction(String(Math.floor(maxDeduct / 2 + 0.5)))}>Part (50%)</button>
              <button type="button" className={`${btn} border`} onClick={() => setDeduction('0')}>Don&apos;t Deduct</button>
            </div>
          </div>
        )}
        <fieldset><legend>Payment mode</legend>
          <label className="mr-3"><input type="radio" checked={mode === 'cash'} onChange={() => setMode('cash')} /> Cash Payment</label>
          <label><input type="radio" checked={mode === 'bank'} onChange={() => setMode('bank')} /> Bank Transfer / UPI</label>
        </fieldset>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={async () => {
          if (!(G > 0)) return setError('Please enter a valid salary amount');
          try {
            const r = await onPay({ staff: member, monthStr: month, monthLabel: monthLabelOf(month), grossSalary: G, advanceDeduction: ded, netPaid: net, paymentMode: mode });
            setDone(r);
          } catch (e) {
            setError(e instanceof Error ? e.message : 'Failed to process salary payment');
          }
        }}>{net > 0 ? `Pay ${formatCurrency(net)}` : `Settle Payout (${formatCurrency(ded)} Cleared)`}</button>
      </div>
    </Dialog>
  );
}
