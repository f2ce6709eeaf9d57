// Adding or editing an employee of the attendance register: name, WhatsApp number, the companies
// it works for (multi-company stores) and pay model.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, generateId } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { editorCompanyChoice, isCompanyTransfer, memberCompanyFields, splitSalaryShare, type CompanyChoice } from '../memberCompany';
import { defaultStaffWritePorts } from '../staffPorts';
import { writeStaffRow } from '../staffWrites';
import { btn, input, type Row, type ShowToast } from './ui';
import '../texts';

export function StaffEditor({ member, storeId, companies, onClose, showToast }: { member: Row; storeId: string; companies: Row[]; onClose: () => void; showToast: ShowToast }) {
  const { t } = useTranslation();
  const editing = !!member.id;
  const [name, setName] = useState(String(member.name ?? ''));
  const [phone, setPhone] = useState(String(member.phone ?? ''));
  const [type, setType] = useState<'monthly' | 'daily'>(member.salary_type === 'daily' ? 'daily' : 'monthly');
  const [salary, setSalary] = useState(String(member.monthly_salary ?? ''));
  const [rate, setRate] = useState(String(member.daily_rate ?? ''));
  const [days, setDays] = useState(String(member.working_days ?? 26));
  const [deduct, setDeduct] = useState(member.deduct_absent !== false);
  const multi = companies.length > 1;
  const [choice, setChoice] = useState<CompanyChoice>(() => editorCompanyChoice(member));
  const firstCompany = String(companies[0]?.id ?? '');
  const transfer = multi && isCompanyTransfer(member, choice);
  async function save() {
    if (!name.trim()) return showToast(t('staff.msg.nameMissing'), 'error');
    const digits = phone.replace(/\D/g, '');
    if (digits.length < 10) return showToast(t('staff.msg.phoneInvalid'), 'error');
    if (type === 'daily' && !(Number(rate) > 0)) return showToast(t('staff.msg.rateMissing'), 'error');
    const now = new Date().toISOString();
    const record: Row = {
      ...member, id: member.id ?? generateId(), store_id: storeId || 'default',
      ...memberCompanyFields(choice, companies),
      name: name.trim(), phone: digits.slice(-10), salary_type: type, daily_rate: type === 'daily' ? Number(rate) || 0 : 0,
      monthly_salary: type === 'monthly' ? Number(salary) || 0 : 0, working_days: Number(days) > 0 ? Number(days) : 26,
      deduct_absent: deduct, active: member.active === false ? false : true, pos_user_id: member.pos_user_id ?? null,
      created_at: member.created_at ?? now, updated_at: now,
    };
    try {
      await writeStaffRow(defaultStaffWritePorts(), 'staff_members', record, 'UPSERT');
      showToast(editing ? t('staff.msg.employeeUpdated') : t('staff.msg.employeeAdded'), 'success');
      onClose();
    } catch {
      showToast(t('staff.msg.employeeFailed'), 'error');
    }
  }
  return (
    <PanelDialog title={editing ? t('staff.editor.edit') : t('staff.editor.add')} subtitle={t('staff.editor.hint')} onClose={onClose}>
      <div className="space-y-3">
        <label className="block text-sm">{t('staff.editor.name')}<input className={input} value={name} onChange={(e) => setName(e.target.value)} /></label>
        <label className="block text-sm">{t('staff.editor.phone')}<input className={input} inputMode="tel" maxLength={10} value={phone} onChange={(e) => setPhone(e.target.value)} />
          <span className="text-xs text-gray-500">{t('staff.editor.phoneHint')}</span>
        </label>
        {multi && (
          <fieldset className="space-y-1 text-sm"><legend>{t('staff.editor.companyAssignment')}</legend>
            <label className="mr-3"><input type="radio" checked={choice.mode === 'all'} onChange={() => setChoice({ mode: 'all' })} /> {t('staff.editor.allCompanies')}</label>
            <label><input type="radio" checked={choice.mode === 'one'} onChange={() => setChoice({ mode: 'one', companyId: firstCompany })} /> {t('staff.editor.specific')}</label>
            {choice.mode === 'one' ? (
              <select aria-label={t('staff.editor.companyList')} className={input} value={choice.companyId || firstCompany} onChange={(e) => setChoice({ mode: 'one', companyId: e.target.value })}>
                {companies.map((c) => <option key={c.id} value={c.id}>{c.name}</option>)}
              </select>
            ) : (
              <p className="text-xs text-gray-600">{t('staff.editor.shared', { n: companies.length })}
                {type === 'monthly' && Number(salary) > 0 ? ` ${t('staff.editor.split', { amount: formatCurrency(splitSalaryShare(Number(salary), companies.length)) })}` : ''}</p>
            )}
            {transfer && <p role="note" className="text-xs text-amber-700"><b>{t('staff.editor.transferTitle')}</b>{t('staff.editor.transfer')}</p>}
          </fieldset>
        )}
        <fieldset className="text-sm"><legend>{t('staff.editor.payModel')}</legend>
          <label className="mr-3"><input type="radio" checked={type === 'monthly'} onChange={() => setType('monthly')} /> {t('staff.editor.monthly')}</label>
          <label><input type="radio" checked={type === 'daily'} onChange={() => setType('daily')} /> {t('staff.editor.daily')}</label>
        </fieldset>
        {type === 'daily' ? (
          <label className="block text-sm">{t('staff.editor.rate')}<input className={input} inputMode="decimal" value={rate} onChange={(e) => setRate(e.target.value)} />
            {Number(rate) > 0 && <span className="text-xs text-gray-500">{t('staff.editor.dailyHint', { rate: formatCurrency(Number(rate)), half: formatCurrency(Math.floor(Number(rate) / 2 + 0.5)) })}</span>}
          </label>
        ) : (
          <>
            <label className="block text-sm">{t('staff.editor.salary')}<input className={input} inputMode="decimal" value={salary} onChange={(e) => setSalary(e.target.value)} /></label>
            <label className="block text-sm">{t('staff.editor.days')}<input className={input} inputMode="numeric" value={days} onChange={(e) => setDays(e.target.value)} /></label>
            <label className="block text-sm"><input type="checkbox" checked={deduct} onChange={(e) => setDeduct(e.target.checked)} /> {t('staff.editor.deduct')}
              <span className="block text-xs text-gray-500">{t('staff.editor.deductHint')}</span>
            </label>
          </>
        )}
        <button type="button" className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => void save()}>{editing ? t('staff.editor.save') : t('staff.editor.create')}</button>
      </div>
    </PanelDialog>
  );
}
