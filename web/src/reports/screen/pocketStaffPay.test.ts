import { describe, expect, it, vi } from 'vitest';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
import { commissionBalance, payCommissionFromPocket } from './pocketStaffPay';

describe('paying a commission balance from the pocket', () => {
  it('the balance is earned less what was paid (not advances), rounded to nothing when within half a paisa', () => {
    const commissions = [{ staff_id: 's1', amount: 600.004 }, { staff_id: 's1', amount: 400 }, { staff_id: 's2', amount: 50 }];
    const payouts = [{ staff_id: 's1', amount: 1000 }, { staff_id: 's1', amount: 300, payout_type: 'advance' }];
    expect(commissionBalance('s1', commissions, payouts)).toEqual({ earned: 1000, paid: 1000, balance: 0 });
    expect(commissionBalance('s2', commissions, payouts).balance).toBe(50);
  });

  it('writes the personal payout through the staff writer and records the pocket row', async () => {
    const queued: unknown[] = [];
    const db = { tableOf: () => ({ put: vi.fn(async () => undefined) }) };
    const ports = { db: db as never, client: () => ({}), online: () => false, queue: async (...a: unknown[]) => { queued.push(a); }, ping: vi.fn() };
    const queuePocket = vi.fn(async (row: Record<string, unknown>) => row);
    const payout = await payCommissionFromPocket({ staffId: 's1', name: 'Ravi', amount: 250, mode: 'UPI', storeId: 'st', companyId: 'default', ownerId: 'o1' }, { ports, queuePocket });
    expect(payout).toMatchObject({ staff_id: 's1', amount: 250, payment_method: 'UPI', payment_source: 'personal', notes: 'Paid from Personal Expenses (Reports)', synced: 0 });
    expect(queued).toHaveLength(1);
    expect(queuePocket).toHaveBeenCalledWith(expect.objectContaining({ description: 'Staff Commission: Ravi', category: 'Staff Payouts', amount: 250, notes: `Full balance paid: ₹250 · staffPayoutId:${payout.id}` }), 'o1', 'st', 'save');
    await expect(payCommissionFromPocket({ staffId: 's1', name: 'Ravi', amount: 0, mode: 'UPI', storeId: 'st', companyId: 'default', ownerId: 'o1' }, { ports, queuePocket })).rejects.toThrow();
  });
});
