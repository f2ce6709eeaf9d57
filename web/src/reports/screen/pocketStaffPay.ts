// Paying a staff member's commission balance from the owner's personal pocket: the payout (to the
// cloud when online, else queued) and the pocket row that records it.
import { generateId } from '../../core/utils/ids';
import { getTodayIST } from '../../core/utils/dates';
import { queuePersonalExpense } from '../../expenses/personal/personalOutbox';
import { defaultStaffWritePorts } from '../../staff/staffPorts';
import { writeStaffRow, type StaffWritePorts } from '../../staff/staffWrites';
import { text, type Row } from '../records';
import { staffCommissionSummary } from '../staffDash/staffSummary';

export function commissionBalance(staffId: string, commissions: readonly Row[], payouts: readonly Row[]) {
  const s = staffCommissionSummary(staffId, commissions, payouts, []);
  return { earned: s.earned, paid: s.paid, balance: s.balance };
}

export interface StaffPayDeps { ports?: StaffWritePorts; queuePocket?: typeof queuePersonalExpense; now?: () => Date }

export async function payCommissionFromPocket(a: { staffId: string; name: string; amount: number; mode: string; storeId: string; companyId: string; ownerId: string }, deps: StaffPayDeps = {}): Promise<Row> {
  if (!(a.amount > 0)) throw new Error('Nothing to pay');
  const now = (deps.now ?? (() => new Date()))().toISOString();
  const today = getTodayIST();
  const payout = await writeStaffRow(deps.ports ?? defaultStaffWritePorts(), 'staff_payouts', {
    id: generateId(), store_id: a.storeId, storeId: a.storeId, staff_id: a.staffId, amount: a.amount, payment_method: a.mode, payment_source: 'personal',
    notes: 'Paid from Personal Expenses (Reports)', date: today, created_at: now, updated_at: now, companyId: a.companyId || 'default', company_id: a.companyId || 'default',
  }, 'INSERT');
  await (deps.queuePocket ?? queuePersonalExpense)({
    expense_date: today, date: today, amount: a.amount, description: `Staff Commission: ${a.name}`, category: 'Staff Payouts', payment_mode: a.mode,
    notes: `Full balance paid: ₹${a.amount} · staffPayoutId:${text(payout.id)}`, companyId: a.companyId, company_id: a.companyId,
  }, a.ownerId, a.storeId, 'save');
  return payout;
}

export const staffName = (u: Row) => text(u.name) || text(u.full_name) || text(u.username) || text(u.phone);
