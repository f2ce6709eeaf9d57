// The pocket's "pay a staff member's commission balance": the member's earned, paid and due, and
// the payment from the owner's own money.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { emitWindowEvent } from '../../core/events';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { lower, text, type Row } from '../records';
import { allRows } from './reportsData';
import { commissionBalance, payCommissionFromPocket, staffName } from './pocketStaffPay';
import { btn } from './ReportPanels';

const MODES = ['Cash', 'UPI', 'Card'];
const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';

export function PocketStaffPay(props: { users: Row[]; keep: (r: Row) => boolean; storeId: string; companyId: string; ownerId: string; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.pocketStaff.${s}`, o);
  const [staffId, setStaffId] = useState('');
  const [mode, setMode] = useState('Cash');
  const [busy, setBusy] = useState(false);
  const rows = useLiveQuery(async () => {
    const [commissions, payouts] = await Promise.all([allRows('staff_commissions'), allRows('staff_payouts')]);
    return { commissions: commissions.filter(props.keep), payouts: payouts.filter(props.keep) };
  }, [props.keep]);
  const staff = props.users.filter((u) => lower(u.role) !== 'owner' && text(u.id));
  const member = staff.find((u) => text(u.id) === staffId);
  const sum = member && rows ? commissionBalance(staffId, rows.commissions, rows.payouts) : null;
  const pay = async () => {
    if (busy || !member || !sum || !(sum.balance > 0)) return;
    setBusy(true);
    try {
      await payCommissionFromPocket({ staffId, name: staffName(member), amount: sum.balance, mode, storeId: props.storeId, companyId: props.companyId, ownerId: props.ownerId });
      props.showToast(k('paid', { amount: formatCurrency(sum.balance), name: staffName(member) }), 'success');
      if (isBrowserOnline()) emitWindowEvent('sync-trigger');
    } catch (e) {
      console.error('[ReportsView] staff payment failed:', e);
      props.showToast(k('failed'), 'error');
    } finally {
      setBusy(false);
    }
  };
  return (
    <section className="mt-3 rounded-lg border border-amber-100 bg-white p-3" aria-label={k('title')}>
      <h4 className="text-sm font-semibold">{k('title')}</h4>
      <div className="mt-1 grid gap-2 sm:grid-cols-2">
        <label className="text-xs text-gray-600">{k('select')}
          <select className={field} value={staffId} onChange={(e) => setStaffId(e.target.value)}>
            <option value="">{k('choose')}</option>
            {staff.map((u) => <option key={text(u.id)} value={text(u.id)}>{staffName(u)}</option>)}
          </select></label>
        <label className="text-xs text-gray-600">{k('mode')}
          <select className={field} value={mode} onChange={(e) => setMode(e.target.value)}>{MODES.map((m) => <option key={m} value={m}>{m}</option>)}</select></label>
      </div>
      {member && sum ? (
        <div className="mt-2 text-sm" data-testid="commission-summary">
          <p className="font-semibold">{k('summary', { name: staffName(member) })}</p>
          <p>{k('earned')} {formatCurrency(sum.earned)} · {k('paidLabel')} {formatCurrency(sum.paid)} · {k('due')} <strong>{formatCurrency(sum.balance)}</strong></p>
          <button type="button" className={`mt-2 ${btn}`} disabled={busy || !(sum.balance > 0)} onClick={() => void pay()}>{k('pay', { amount: formatCurrency(Math.max(0, sum.balance)) })}</button>
        </div>
      ) : null}
    </section>
  );
}
