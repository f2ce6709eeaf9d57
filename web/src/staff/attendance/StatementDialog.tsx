// "Staff Statement & Report": a member's month as a day log, salary and advance sections, sent as a
// WhatsApp text or saved as a PDF of the preview. Nothing is written.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { generatePdf } from '../../templates/pdf/pdfGenerator';
import {
  computeAdvanceBalance, computeSalary, formatLongDateIN, formatShiftDuration, getMonthSalaryPayouts, isDailyWorker, staffIdentity,
  summarizeAttendance, summarizePayouts,
} from '../payroll';
import { buildEmployeeStatementText, buildStatementDays, type StatementDay } from '../statement';
import { statusText } from '../texts';
import { btn, input, monthLabelOf, type Row, type ShowToast } from './ui';

const cell = 'border px-2 py-1 text-left';

function dayStatus(d: StatementDay, t: (k: string) => string) {
  if (!d.isSynthetic) return statusText(d.status);
  return t(d.status === 'weekly_off' ? 'staff.stmt.weeklyOff' : d.status === 'absent' ? 'staff.stmt.absentUnmarked' : 'staff.stmt.notMarked');
}

function dayTiming(d: StatementDay, t: (k: string) => string) {
  if (d.isSynthetic) return '';
  if (d.check_in_time && d.check_out_time) {
    const len = formatShiftDuration(d.check_in_time, d.check_out_time);
    return `${d.check_in_time} – ${d.check_out_time}${len ? ` • ${len}` : ''}`;
  }
  return d.check_in_time ? `${d.check_in_time} (${t('staff.stmt.active')})` : String(d.notes ?? '');
}

export function StatementDialog({ roster, member, data, store, settings, onClose, onWhatsApp, showToast }: {
  roster: Row[]; member: Row; data: Row; store: { name: string; phone: string; address: string }; settings: Row | null;
  onClose: () => void; onWhatsApp: (member: Row, text: string) => void; showToast: ShowToast;
}) {
  const { t } = useTranslation();
  const today = getTodayIST();
  const [memberId, setMemberId] = useState(String(member.id));
  const [month, setMonth] = useState(today.slice(0, 7));
  const [sections, setSections] = useState({ log: true, salary: true, advances: true });
  const [busy, setBusy] = useState(false);
  const sheet = useRef<HTMLDivElement>(null);
  const m = roster.find((r) => String(r.id) === memberId) ?? member;

  // the page behind keeps its place and does not scroll while the dialog is open
  useEffect(() => {
    const y = window.scrollY;
    const before = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = before;
      window.scrollTo(0, y);
    };
  }, []);

  const summary = summarizeAttendance(data.attendance, m, month, null, settings ?? undefined);
  const salary = computeSalary(m, summary, settings ?? undefined);
  const paid = summarizePayouts(data.payouts, m, month, salary.suggestedSalary, null, settings ?? undefined);
  const payouts = getMonthSalaryPayouts(data.payouts, m, month).sort((a, b) => String(b.date).localeCompare(String(a.date)));
  const ids = staffIdentity(m);
  const advances = (data.advances as Row[]).filter((a) => ids.has(String(a.staff_id)));
  const adv = computeAdvanceBalance(advances, m);
  const days = buildStatementDays(m, data.attendance, month, today);
  const daily = isDailyWorker(m);
  const remaining = Math.max(0, salary.suggestedSalary - paid.totalGrossSettled);
  const fig = (label: string, value: string) => <div className="flex justify-between gap-4"><span>{label}</span><b>{value}</b></div>;

  async function download() {
    if (!sheet.current) return;
    setBusy(true);
    try {
      await generatePdf(sheet.current, {
        margin: 8, imageQuality: 0.98, scale: 2, format: 'a4', orientation: 'portrait', unit: 'mm',
        filename: `Statement_${String(m.name ?? 'Staff').trim().replace(/\s+/g, '_')}_${month}.pdf`,
      });
      showToast(t('staff.stmt.pdfDone'), 'success');
    } catch {
      showToast(t('staff.stmt.pdfFailed'), 'error');
    } finally {
      setBusy(false);
    }
  }

  return (
    <PanelDialog title={t('staff.stmt.title')} subtitle={t('staff.stmt.subtitle')} onClose={onClose} wide>
      <div className="space-y-3 text-sm">
        <div className="grid gap-2 sm:grid-cols-2">
          <label className="block">{t('staff.stmt.employee')}
            <select className={input} value={memberId} onChange={(e) => setMemberId(e.target.value)}>
              {roster.map((r) => <option key={r.id} value={r.id}>{r.name}</option>)}
            </select>
          </label>
          <label className="block">{t('staff.stmt.month')}<input type="month" className={input} value={month} onChange={(e) => setMonth(e.target.value || today.slice(0, 7))} /></label>
        </div>
        <fieldset className="flex flex-wrap gap-3"><legend className="font-semibold">{t('staff.stmt.sections')}</legend>
          {(['log', 'salary', 'advances'] as const).map((k) => (
            <label key={k}><input type="checkbox" checked={sections[k]} onChange={(e) => setSections({ ...sections, [k]: e.target.checked })} /> {t(`staff.stmt.${k}`)}</label>
          ))}
        </fieldset>
        <div className="flex flex-wrap gap-2">
          <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => {
            showToast(t('staff.stmt.opening'), 'info');
            onWhatsApp(m, buildEmployeeStatementText(m, data as { attendance: Row[]; payouts: Row[]; advances: Row[] }, month, store.name || 'Our Store', settings, today, { sections, days }));
          }}>{t('staff.stmt.whatsapp')}</button>
          <button type="button" disabled={busy} className={`${btn} bg-indigo-600 text-white`} onClick={() => void download()}>{busy ? t('staff.stmt.generating') : t('staff.stmt.pdf')}</button>
        </div>

        <div ref={sheet} aria-label={t('staff.stmt.preview')} className="space-y-3 rounded border bg-white p-4 text-xs text-gray-900">
          <header className="border-b pb-2 text-center">
            <p className="text-base font-bold">{store.name || 'KESTROVA RETAIL'}</p>
            {(store.address || store.phone) && <p>{store.address}{store.phone ? ` • Ph: ${store.phone}` : ''}</p>}
            <p className="mt-1 font-semibold">{t('staff.stmt.heading')} · {monthLabelOf(month, true)}</p>
            <p>{t('staff.stmt.generated', { date: formatLongDateIN(today) })}</p>
          </header>
          <div className="grid grid-cols-2 gap-2">
            {fig(t('staff.stmt.name'), String(m.name ?? ''))}
            {fig(t('staff.stmt.mobile'), String(m.phone || 'N/A'))}
            {fig(daily ? t('staff.wage.rate') : t('staff.pay.base'), daily ? t('staff.wage.perDay', { amount: formatCurrency(salary.dailyRate) }) : formatCurrency(salary.baseSalary))}
            {fig(t('staff.pay.workingDays'), daily ? t('staff.stmt.dailyBasis', { n: salary.effectivePresentDays }) : t('staff.pay.nDays', { n: salary.workingDays }))}
          </div>
          {sections.log && (
            <section>
              <h3 className="font-semibold">{t('staff.stmt.logTitle')}</h3>
              <div className="my-1 grid grid-cols-2 gap-x-4 sm:grid-cols-5">
                {fig(t('staff.stmt.present'), String(summary.present))}
                {fig(t('staff.stmt.half'), String(summary.halfDay))}
                {summary.holiday > 0 && fig(t('staff.stmt.holidays'), String(summary.holiday))}
                {fig(t('staff.stmt.absent'), String(summary.absent))}
                {fig(t('staff.stmt.effective'), String(salary.effectivePresentDays))}
              </div>
              <table className="w-full border-collapse">
                <thead><tr>{['date', 'status', 'timing', 'markedBy', 'approval'].map((k) => <th key={k} className={cell}>{t(`staff.stmt.col.${k}`)}</th>)}</tr></thead>
                <tbody>
                  {days.map((d) => (
                    <tr key={d.date}>
                      <td className={cell}>{formatLongDateIN(d.date)}</td>
                      <td className={cell}>{dayStatus(d, t)}</td>
                      <td className={cell}>{dayTiming(d, t)}</td>
                      <td className={cell}>{d.marked_by === 'staff_link' ? t('staff.stmt.byLink') : d.marked_by === 'auto' || d.marked_by === 'system' ? t('staff.stmt.bySystem') : d.marked_by || t('staff.stmt.byOwner')}</td>
                      <td className={cell}>{t(d.status === 'pending' ? 'staff.stmt.pending' : d.status === 'weekly_off' ? 'staff.stmt.off' : d.isSynthetic ? 'staff.stmt.auto' : 'staff.stmt.approved')}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </section>
          )}
          {sections.salary && (
            <section className="space-y-1">
              <h3 className="font-semibold">{t(daily ? 'staff.stmt.wageTitle' : 'staff.stmt.salaryTitle')}</h3>
              {!daily && fig(t('staff.pay.absentDed'), salary.absentDeduction > 0 ? `-${formatCurrency(salary.absentDeduction)}` : t('staff.stmt.paidLeave'))}
              {fig(t('staff.stmt.suggested'), formatCurrency(salary.suggestedSalary))}
              {paid.totalAdvanceDeducted > 0 && fig(t('staff.stmt.advanceVia'), `-${formatCurrency(paid.totalAdvanceDeducted)}`)}
              {fig(t('staff.stmt.totalPaid'), formatCurrency(paid.totalPaidNet))}
              {remaining > 0 ? fig(t('staff.stmt.remaining'), formatCurrency(remaining)) : fig(t('staff.stmt.settlement'), t('staff.stmt.settled'))}
              {payouts.map((p) => (
                <div key={p.id} className="flex justify-between border-t pt-1">
                  <span>{formatLongDateIN(p.date)} · {p.payout_type === 'daily_wage' ? t('staff.stmt.dailyWage') : t('staff.stmt.monthly')} · {String(p.payment_method ?? 'cash').toUpperCase()}{p.payment_source === 'personal' ? ' · Pocket' : ''}</span>
                  <b>{formatCurrency(p.amount)}</b>
                </div>
              ))}
            </section>
          )}
          {sections.advances && (
            <section className="space-y-1">
              <h3 className="font-semibold">{t('staff.stmt.advTitle')}</h3>
              {advances.length === 0 ? <p>{t('staff.stmt.noAdvances')}</p> : (
                <>
                  {fig(t('staff.stmt.given'), formatCurrency(adv.totalGiven))}
                  {fig(t('staff.stmt.recovered'), formatCurrency(adv.totalRecovered))}
                  {fig(t('staff.stmt.balance'), formatCurrency(adv.outstandingBalance))}
                  {advances.map((a) => (
                    <div key={a.id} className="flex justify-between border-t pt-1">
                      <span>{formatLongDateIN(a.date)} · {a.notes || a.purpose || t('staff.stmt.staffAdvance')} · {a.status}</span><b>{formatCurrency(a.amount)}</b>
                    </div>
                  ))}
                </>
              )}
            </section>
          )}
          <footer className="border-t pt-2">
            <p>{t('staff.stmt.footer', { date: formatLongDateIN(today) })}</p>
            <p className="mt-6">{t('staff.stmt.signatory')} ____________________</p>
          </footer>
        </div>
      </div>
    </PanelDialog>
  );
}
