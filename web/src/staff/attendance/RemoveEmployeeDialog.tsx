// Removing an employee: deactivating keeps every record; the full wipe asks the owner's password first.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { computeAdvanceBalance, isSalaryPayout, staffIdentity } from '../payroll';
import { btn, type Row } from './ui';
import '../texts';

type Done = Promise<void>;
type Confirmed = Promise<boolean>;
type Pending = Promise<unknown>;

export interface RemoveActions {
  deactivate: () => Done;
  /** Resolves false when the owner did not confirm the password. */
  wipe: () => Confirmed;
}

export function RemoveEmployeeDialog({ member, data, onClose, actions }: { member: Row; data: Row; onClose: () => void; actions: RemoveActions }) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const ids = staffIdentity(member);
  const own = (r: Row) => ids.has(String(r.staff_id ?? ''));
  const days = (data.attendance as Row[]).filter(own).length;
  const salary = (data.payouts as Row[]).filter((p) => own(p) && isSalaryPayout(p));
  const paid = salary.reduce((s, p) => s + (Number(p.amount) || 0), 0);
  const advances = (data.advances as Row[]).filter(own);
  const balance = computeAdvanceBalance(data.advances, member).outstandingBalance;
  const run = async (what: () => Pending, failed: string) => {
    setBusy(true);
    setError('');
    try {
      if ((await what()) !== false) onClose();
    } catch {
      setError(failed);
    } finally {
      setBusy(false);
    }
  };
  return (
    <PanelDialog title={t('staff.remove.title')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <dl className="grid grid-cols-2 gap-1">
          <dt>{t('staff.remove.days')}</dt><dd>{days}</dd>
          <dt>{t('staff.remove.salaryPaid')}</dt><dd>{formatCurrency(paid)}</dd>
          <dt>{t('staff.remove.advance')}</dt><dd>{formatCurrency(balance)}</dd>
        </dl>
        <button type="button" disabled={busy} className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => void run(actions.deactivate, t('staff.remove.deactivateFailed'))}>{t('staff.remove.deactivate')}</button>
        <p className="text-xs text-gray-500">{t('staff.remove.deactivateHint')}</p>
        <button type="button" disabled={busy} className={`${btn} w-full border border-red-600 py-2 text-red-700`} onClick={() => {
          const sure = window.confirm(t('staff.remove.confirm', { name: member.name, days, payouts: salary.length, total: formatCurrency(paid), advances: advances.length }));
          if (sure) void run(actions.wipe, t('staff.remove.wipeFailed'));
        }}>{t('staff.remove.wipe')}</button>
        <p className="text-xs text-gray-500">{t('staff.remove.wipeHint')}</p>
        {error && <p role="alert" className="text-red-600">{error}</p>}
      </div>
    </PanelDialog>
  );
}
