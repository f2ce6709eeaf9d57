// Adding or editing an employee of the attendance register: name, WhatsApp number and pay model.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { generateId } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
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
  async function save() {
    if (!name.trim()) return showToast(t('staff.msg.nameMissing'), 'error');
    const digits = phone.replace(/\D/g, '');
    if (digits.length < 10) return showToast(t('staff.msg.phoneInvalid'), 'error');
    if (type === 'daily' && !(Number(rate) > 0)) return showToast(t('staff.msg.rateMissing'), 'error');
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
        <label className="block text-sm">{t('staff.editor.phone')}<input className={input} inputMode="tel" maxLength={10} value={phone} onChange={(e) => setPhone(e.target.value)} /></label>
        <fieldset className="text-sm"><legend>{t('staff.editor.payModel')}</legend>
          <label className="mr-3"><input type="radio" checked={type === 'monthly'} onChange={() => setType('monthly')} /> {t('staff.editor.monthly')}</label>
          <label><input type="radio" checked={type === 'daily'} onChange={() => setType('daily')} /> {t('staff.editor.daily')}</label>
        </fieldset>
        {type === 'daily' ? (
          <label className="block text-sm">{t('staff.editor.rate')}<input className={input} inputMode="decimal" value={rate} onChange={(e) => setRate(e.target.value)} /></label>
        ) : (
          <>
            <label className="block text-sm">{t('staff.editor.salary')}<input className={input} inputMode="decimal" value={salary} onChange={(e) => setSalary(e.target.value)} /></label>
            <label className="block text-sm">{t('staff.editor.days')}<input className={input} inputMode="numeric" value={days} onChange={(e) => setDays(e.target.value)} /></label>
            <label className="block text-sm"><input type="checkbox" checked={deduct} onChange={(e) => setDeduct(e.target.checked)} /> {t('staff.editor.deduct')}</label>
          </>
        )}
        <button type="button" className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => void save()}>{editing ? t('staff.editor.save') : t('staff.editor.create')}</button>
      </div>
    </PanelDialog>
  );
}
