import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { deleteStaffRows, StaffDeleteRefused, type StaffWritePorts } from './staffWrites';

let db: KestrovaDB;
let n = 0;
beforeEach(() => { db = new KestrovaDB(`staff-writes-${++n}`, { reloadOnVersionChange: false }); });
afterEach(() => db.close());

type Answer = { error: unknown } | 'throws';
function ports(online: boolean, answer: Answer, seen: { queued: string[]; pinged: string[] }): StaffWritePorts {
  const chain = { in: () => chain, eq: async () => { if (answer === 'throws') throw new TypeError('Failed to fetch'); return answer; } };
  return {
    db, online: () => online, client: () => ({ from: () => ({ delete: () => chain }) }),
    queue: async (_t, action, p) => { seen.queued.push(`${action}:${p.id}`); },
    ping: (_s, table) => { seen.pinged.push(table); },
  };
}

describe('deleting staff rows', () => {
  it.each([
    ['the cloud took it', true, { error: null }, { kept: false, queued: [], pinged: ['staff_payouts'] }],
    ['offline', false, { error: null }, { kept: false, queued: ['DELETE:p1'], pinged: [] }],
    ['the request never arrived', true, 'throws' as const, { kept: false, queued: ['DELETE:p1'], pinged: [] }],
    ['the server was unreachable', true, { error: { message: 'TypeError: Failed to fetch', code: '' } }, { kept: false, queued: ['DELETE:p1'], pinged: [] }],
    ['the session expired', true, { error: { message: 'JWT expired', code: 'PGRST301', status: 401 } }, { kept: false, queued: ['DELETE:p1'], pinged: [] }],
  ])('%s: removed here, sent or queued', async (_name, online, answer, want) => {
    await db.tableOf('staff_payouts').put({ id: 'p1', store_id: 's1' });
    const seen = { queued: [] as string[], pinged: [] as string[] };
    await deleteStaffRows(ports(online, answer, seen), 'staff_payouts', ['p1'], 's1');
    expect(!!(await db.tableOf('staff_payouts').get('p1'))).toBe(want.kept);
    expect(seen).toEqual({ queued: want.queued, pinged: want.pinged });
  });

  it.each([
    ['a row-level refusal', { message: 'permission denied for table staff_payouts', code: '42501' }],
    ['a refusal of the owner check', { message: 'owner password required', code: 'P0001' }],
  ])('%s keeps the rows, queues nothing and fails', async (_name, error) => {
    await db.tableOf('staff_payouts').put({ id: 'p1', store_id: 's1' });
    const seen = { queued: [] as string[], pinged: [] as string[] };
    await expect(deleteStaffRows(ports(true, { error }, seen), 'staff_payouts', ['p1'], 's1')).rejects.toBeInstanceOf(StaffDeleteRefused);
    expect(await db.tableOf('staff_payouts').get('p1')).toBeTruthy();
    expect(seen).toEqual({ queued: [], pinged: [] });
  });
});
