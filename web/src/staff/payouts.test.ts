import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { approveAttendance, editStamp, markAttendance, reasonProblem, saveMarkedRow, shiftState } from './attendance';
import { computeAdvanceBalance } from './payroll';
import { deleteSalaryPayout, findDuplicatePayouts, giveStaffAdvance, receiveLoanRepayment, recordSalaryPayout } from './payouts';
import type { StaffWritePorts } from './staffWrites';

type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

let db: KestrovaDB;
let n = 0;
const queued: [string, string, Row][] = [];
beforeEach(() => {
  db = new KestrovaDB(`staff-pay-${++n}`, { reloadOnVersionChange: false });
  queued.length = 0;
});
afterEach(() => db.close());

const offline = (): StaffWritePorts => ({
  db, client: () => null, online: () => false, ping: () => {},
  queue: async (t, a, p) => { queued.push([t, a, p]); },
});
const member = { id: 'm1', store_id: 's1', name: 'Asha', monthly_salary: 26000, working_days: 26 };
const ctx = () => ({ ports: offline(), storeId: 's1', settings: null, company: 'default', now: () => new Date('2025-03-31T10:00:00Z') });
const all = async (t: string) => db.tableOf(t).toArray();

describe('advances and salary', () => {
  it('paying 20,000 with "Full Loan" of a 5,000 advance, then deleting the payout', async () => {
    await giveStaffAdvance(ctx(), member, { amount: 3000, date: '2025-03-01' });
    await giveStaffAdvance(ctx(), member, { amount: 2000, date: '2025-03-05' });
    const payout = await recordSalaryPayout(ctx(), { staff: member, monthStr: '2025-03', monthLabel: 'March 2025', grossSalary: 20000, advanceDeduction: 5000, netPaid: 15000 },
      { payouts: [], advances: await all('staff_advances') });
    expect(payout).toMatchObject({ payout_type: 'salary', gross_salary: 20000, advance_deducted: 5000, amount: 15000 });
    expect(computeAdvanceBalance(await all('staff_advances'), member).outstandingBalance).toBe(0);
    expect((await all('staff_advances')).every((a) => a.status === 'cleared')).toBe(true);
    const expenses = await all('expenses');
    expect(expenses).toEqual([expect.objectContaining({ category: 'Salary', amount: 15000, payout_id: payout.id })]);
    await db.tableOf('expenses').put({ id: 'other', category: 'Salary', amount: 15000, description: 'Staff salary: someone else' });

    await deleteSalaryPayout(ctx(), payout, await all('expenses'), await all('staff_advances'));
    expect((await all('expenses')).map((e) => e.id)).toEqual(['other']);
    const advances = await all('staff_advances');
    expect(advances.every((a) => a.status === 'open')).toBe(true);
    expect(computeAdvanceBalance(advances, member).outstandingBalance).toBe(5000);
  });

  it('the same payout twice within 8 seconds is written once; a net of 0 writes no expense', async () => {
    const input = { staff: member, monthStr: '2025-03', grossSalary: 5000, advanceDeduction: 5000, netPaid: 0 };
    const first = await recordSalaryPayout(ctx(), input, { payouts: [], advances: [] });
    const again = await recordSalaryPayout(ctx(), input, { payouts: await all('staff_payouts'), advances: [] });
    expect(again.id).toBe(first.id);
    expect(await db.tableOf('staff_payouts').count()).toBe(1);
    expect(await db.tableOf('expenses').count()).toBe(0);
  });

  it('a repayment above the balance is refused; the exact balance clears every advance', async () => {
    await giveStaffAdvance(ctx(), member, { amount: 1000 });
    const advances = await all('staff_advances');
    await expect(receiveLoanRepayment(ctx(), member, advances, { amount: 1001, outstanding: 1000 })).rejects.toThrow(/cannot exceed outstanding loan balance/);
    const p = await receiveLoanRepayment(ctx(), member, advances, { amount: 1000, outstanding: 1000 });
    expect(p).toMatchObject({ payout_type: 'advance_recovery', notes: 'Loan repayment (Full Payment)' });
    expect((await all('staff_advances'))[0].status).toBe('cleared');
  });

  it('a daily worker settling three shifts carries all three dates', async () => {
    const worker = { id: 'd1', store_id: 's1', name: 'Ravi', salary_type: 'daily', daily_rate: 500 };
    const p = await recordSalaryPayout(ctx(), { staff: worker, monthStr: '2025-03', grossSalary: 1250, netPaid: 1250,
      dailyPayoutDates: ['2025-03-03', '2025-03-04', '2025-03-05'] }, { payouts: [], advances: [] });
    expect(p).toMatchObject({ payout_type: 'daily_wage', daily_payout_date: '2025-03-05', daily_days_count: 3 });
    expect(queued.find(([t]) => t === 'staff_payouts')).toBeTruthy();
  });
});

describe('marking attendance', () => {
  const markCtx = (ports: StaffWritePorts, now = '2025-03-10T03:45:00Z') => ({
    ports, storeId: 's1', settings: null, selectedCompany: 'all', selectedDate: '2025-03-10', user: { id: 'owner' },
    rows: () => db.tableOf('staff_attendance').toArray(), now: () => new Date(now),
  });
  const linked = { ...member, pos_user_id: 'u1' };

  it('present without times checks in now (India time) under the sign-in id; half day gets its defaults', async () => {
    const row = await markAttendance(markCtx(offline()), linked, 'present');
    expect(row).toMatchObject({ staff_id: 'u1', check_in_time: '09:15 AM', check_out_time: null, marked_by: 'owner' });
    const half = await markAttendance(markCtx(offline()), { ...member, id: 'm2' }, 'half_day', { date: '2025-03-11' });
    expect(half).toMatchObject({ check_in_time: '09:00 AM', check_out_time: '01:30 PM', half_day_type: 'first_half', pay_type: 'half' });
  });

  it.each([
    ['no row', null, { locked: false, active: false }],
    ['a pending submission', { status: 'pending', date: '2025-03-10' }, { locked: false, active: false }],
    ['today\'s open shift', { status: 'present', date: '2025-03-10', check_in_time: '09:00 AM' }, { locked: true, active: true }],
    ['a shift checked out', { status: 'half_day', date: '2025-03-10', check_out_time: '01:30 PM' }, { locked: true, active: false }],
    ['yesterday\'s open shift', { status: 'present', date: '2025-03-09' }, { locked: true, active: false }],
    ['an absence', { status: 'absent', date: '2025-03-10' }, { locked: true, active: false }],
  ])('a shown day: %s', (_, row, want) => {
    expect(shiftState(row, '2025-03-10')).toEqual(want);
  });

  it('a reason is 3 to 400 characters once trimmed', () => {
    expect(['  ab ', 'abc', 'x'.repeat(400), 'x'.repeat(401)].map(reasonProblem)).toEqual(['short', null, null, 'long']);
  });

  it('an override keeps the notes and tags the reason', async () => {
    await markAttendance(markCtx(offline()), member, 'holiday');
    const row = await markAttendance(markCtx(offline()), member, 'present', { isOverride: true, overrideReason: 'Owner approved correction', checkInTime: '10:00 AM' });
    expect(row).toMatchObject({ status: 'present', check_in_time: '10:00 AM', notes: 'Shop Holiday / Paid Off • [Override: Owner approved correction]' });
    expect(await db.tableOf('staff_attendance').count()).toBe(1);
  });

  it.each([
    ['a clock ahead of the row', '2025-03-10T03:00:00Z', '2025-03-10T03:45:00.000Z'],
    ['a clock behind the row it changes', '2025-03-10T05:00:00.000Z', '2025-03-10T05:00:00.001Z'],
    ['a row without a time', undefined, '2025-03-10T03:45:00.000Z'],
  ])('an edit is stamped after the row it changes: %s', (_, seen, want) => {
    expect(editStamp(new Date('2025-03-10T03:45:00Z'), seen)).toBe(want);
  });

  it('approving a link submission the back end stamped after this device\'s clock stays newer than it', async () => {
    const pending = { id: 'p1', store_id: 's1', company_id: 'default', staff_id: 'm1', staff_name: 'Asha', date: '2025-03-10', status: 'pending',
      marked_by: 'staff_link', check_in_time: '11:00 AM', created_at: '2025-03-10T05:30:00Z', updated_at: '2025-03-10T05:30:00Z', synced: 1 };
    await db.tableOf('staff_attendance').put(pending);
    const row = await approveAttendance(markCtx(offline()), member, pending, null);
    expect(row).toMatchObject({ id: 'p1', status: 'present', marked_by: 'staff_link', check_in_time: '11:00 AM', updated_at: '2025-03-10T05:30:00.001Z' });
  });

  it('a second device marking the same day adopts the cloud row and keeps the link submission', async () => {
    const cloudRow = { id: 'cloud-row', company_id: 'c1', status: 'pending', device_info: { signature: 'data:image/jpeg;base64,AA' },
      submitted_at: '2025-03-10T03:30:00Z', check_in_time: '09:00 AM', marked_by: 'staff_link', updated_at: '2025-03-10T03:31:00Z' };
    const upserts: Row[] = [];
    const client = {
      from: () => ({
        upsert: async (row: Row) => {
          upserts.push(row);
          return { error: row.id === 'cloud-row' ? null : { code: '23505', message: 'duplicate key' } };
        },
        select: () => ({ eq: () => ({ eq: () => ({ eq: () => ({ maybeSingle: async () => ({ data: cloudRow }) }) }) }) }),
      }),
    };
    const ports: StaffWritePorts = { ...offline(), client: () => client, online: () => true };
    const row = await saveMarkedRow({ ports, storeId: 's1' }, { id: 'local-row', store_id: 's1', staff_id: 'u1', date: '2025-03-10', status: 'present', marked_by: 'owner', updated_at: '2025-03-10T03:20:00Z', synced: 0 });
    expect(row).toMatchObject({ id: 'cloud-row', company_id: 'c1', marked_by: 'staff_link', check_in_time: '09:00 AM', synced: 1, updated_at: '2025-03-10T03:31:00.001Z' });
    expect((await all('staff_attendance')).map((r) => r.id)).toEqual(['cloud-row']);
    expect(upserts.map((u) => u.id)).toEqual(['local-row', 'cloud-row']);
  });
});

describe('duplicate payouts', () => {
  const p = (id: string, over: Row = {}): Row => ({ id, staff_id: 'm1', payout_type: 'salary', date: '2025-03-31', payroll_month: '2025-03', amount: 15000, gross_salary: 20000, advance_deducted: 5000, created_at: '2025-03-31T10:00:00Z', ...over });
  it.each([
    ['a double click', [p('a'), p('b', { created_at: '2025-03-31T10:00:03Z' })], [['a', 'b']]],
    ['unknown creation times', [p('a', { created_at: null }), p('b', { created_at: null })], [['a', 'b']]],
    ['twenty minutes apart', [p('a'), p('b', { created_at: '2025-03-31T10:20:00Z' })], []],
    ['another amount', [p('a'), p('b', { amount: 14000 })], []],
    ['another member', [p('a'), p('b', { staff_id: 'm2' })], []],
    ['a commission payout', [p('a', { payout_type: 'commission' }), p('b', { payout_type: 'commission' })], []],
    ['another month', [p('a', { payroll_month: '2025-02', date: '2025-02-28' }), p('b', { payroll_month: '2025-02', date: '2025-02-28' })], []],
  ])('%s', (_, rows, want) => {
    expect(findDuplicatePayouts(rows, '2025-03').map((g) => g.map((x) => x.id))).toEqual(want);
  });
});
