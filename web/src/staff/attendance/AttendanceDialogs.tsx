// Approving a link submission, and giving an advance.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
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
