// Approving a link submission, giving an advance and receiving a loan repayment.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { formatSubmittedAt } from '../payroll';
import { displayableSignature } from '../staffSync';
import { btn, input, type Row } from './ui';
import '../texts';

type Done = Promise<void>;

export function ApprovalDialog({ item, companies, defaultCompany, onClose, onApprove }: { item: { staff: Row; row: Row }; companies: Row[]; defaultCompany: string; onClose: () => void; onApprove: (c: string | null) => Done }) {
  const { t } = useTranslation();
  const [company, setCompany] = useState<string>(item.row.company_id || (companies.length > 1 ? '' : defaultCompany));
  const [error, setError] = useState('');
  const sig = displayableSignature(item.row);
  return (
    <PanelDialog title={t('staff.approve.title')} onClose={onClose}>
      <div className="space-y-2 text-sm">
        <p><b>{item.staff.name}</b> · {item.row.date}</p>
        <p>{t('staff.approve.submitted', { at: formatSubmittedAt(item.row.submitted_at) || item.row.check_in_time || '—', time: item.row.check_in_time || '—' })}</p>
        {sig && <img src={sig} alt={t('staff.approve.signature')} className="h-16 rounded border bg-white" />}
        <p className="text-xs text-gray-500">{t('staff.approve.keeps')}</p>
        {!item.row.company_id && companies.length > 1 && (
          <label className="block">{t('staff.approve.company')}
            <select className={input} value={company} onChange={(e) => setCompany(e.target.value)}>
              <option value="">{t('staff.approve.select')}</option>
              {companies.map((c) => <option key={c.id} value={c.id}>{c.name}</option>)}
            </select>
          </label>
        )}
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={() => {
          onApprove(company || null).catch((e) => setError(e instanceof Error ? e.message : t('staff.msg.approveFailed')));
        }}>{t('staff.approve.approve')}</button>
      </div>
    </PanelDialog>
  );
}

export function AdvanceDialog({ member, onClose, onSave }: { member: Row; onClose: () => void; onSave: (amount: number, notes: string) => Done }) {
  const { t } = useTranslation();
  const [amount, setAmount] = useState('');
  const [notes, setNotes] = useState('');
  const [error, setError] = useState('');
  return (
    <PanelDialog title={t('staff.advance.title')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p>{t('staff.advance.to')} <b>{member.name}</b></p>
        <label className="block">{t('staff.advance.amount')}<input className={input} inputMode="decimal" value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block">{t('staff.advance.notes')}<input className={input} value={notes} onChange={(e) => setNotes(e.target.value)} /></label>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => {
          onSave(Number(amount), notes).catch((e) => setError(t('staff.msg.advanceFailed', { message: e instanceof Error ? e.message : String(e) })));
        }}>{t('staff.advance.save')}</button>
      </div>
    </PanelDialog>
  );
}

export function RepaymentDialog({ member, outstanding, onClose, onSave }: {
  member: Row; outstanding: number; onClose: () => void; onSave: (form: { amount: number; method: string; source: string; notes: string }) => Done;
}) {
  const { t } = useTranslation();
  const [amount, setAmount] = useState(String(outstanding));
  const [method, setMethod] = useState('cash');
  const [source, setSource] = useState('business');
  const [notes, setNotes] = useState('');
  const [error, setError] = useState('');
  const radio = (name: string, value: string, current: string, set: (v: string) => void, label: string) => (
    <label className="mr-3"><input type="radio" name={name} checked={current === value} onChange={() => set(value)} /> {label}</label>
  );
  return (
    <PanelDialog title={t('staff.repay.title')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p>{t('staff.repay.outstanding', { amount: formatCurrency(outstanding) })}</p>
        <label className="block">{t('staff.repay.amount')}<input className={input} inputMode="decimal" value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <div className="flex gap-1">
          <button type="button" className={`${btn} border`} onClick={() => setAmount(String(outstanding))}>{t('staff.repay.full')}</button>
          <button type="button" className={`${btn} border`} disabled={outstanding <= 1} onClick={() => setAmount(String(Math.round(outstanding / 2)))}>{t('staff.repay.half')}</button>
        </div>
        <fieldset><legend>{t('staff.repay.method')}</legend>{radio('repay-method', 'cash', method, setMethod, t('staff.repay.cash'))}{radio('repay-method', 'bank', method, setMethod, t('staff.repay.bank'))}</fieldset>
        <fieldset><legend>{t('staff.repay.source')}</legend>{radio('repay-source', 'business', source, setSource, t('staff.repay.business'))}{radio('repay-source', 'personal', source, setSource, t('staff.repay.personal'))}</fieldset>
        <label className="block">{t('staff.repay.notes')}<input className={input} value={notes} onChange={(e) => setNotes(e.target.value)} /></label>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={() => {
          onSave({ amount: Number(amount), method, source, notes: notes.trim() }).catch((e) => setError(t('staff.repay.failed', { message: e instanceof Error ? e.message : String(e) })));
        }}>{t('staff.repay.save')}</button>
      </div>
    </PanelDialog>
  );
}
