import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB, type LocalRow } from '../../sync/localDb';
vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
import { composePersonalNotes, parsePersonalNotes, replacePersonalText, stripPersonalTags } from './personalNotes';
import { RPC_MISSING_KEY, fetchPersonalExpensesMonth, flushPersonalOutbox, queuePersonalExpense, resetPersonalLoads } from './personalOutbox';

/** A cloud table of personal rows behind the few client calls the outbox makes. */
function fakeCloud(opts: { rpc?: 'ok' | 'missing' } = {}) {
  const rows: LocalRow[] = [];
  let next = 1;
  const calls: string[] = [];
  const query = () => {
    const filters: ((r: LocalRow) => boolean)[] = [];
    let op: 'select' | 'insert' | 'update' | 'delete' = 'select';
    let payload: LocalRow = {};
    const run = () => {
      calls.push(op);
      const hit = rows.filter((r) => filters.every((f) => f(r)));
      if (op === 'insert') {
        const row = { ...payload, id: `c${next++}` };
        rows.push(row);
        return [row];
      }
      if (op === 'update') { for (const r of hit) Object.assign(r, payload); return hit; }
      if (op === 'delete') { for (const r of hit) rows.splice(rows.indexOf(r), 1); return []; }
      return hit;
    };
    const q = {
      select: () => q, limit: () => q,
      insert: (p: LocalRow) => { op = 'insert'; payload = p; return q; },
      update: (p: LocalRow) => { op = 'update'; payload = p; return q; },
      delete: () => { op = 'delete'; return q; },
      eq: (k: string, v: unknown) => { filters.push((r) => String(r[k]) === String(v)); return q; },
      gte: (k: string, v: string) => { filters.push((r) => String(r[k]) >= v); return q; },
      lt: (k: string, v: string) => { filters.push((r) => String(r[k]) < v); return q; },
      like: (k: string, v: string) => { const s = v.replace(/%/g, ''); filters.push((r) => String(r[k] ?? '').includes(s)); return q; },
      maybeSingle: async () => ({ data: run()[0] ?? null, error: null }),
      then: (ok: (v: unknown) => unknown) => Promise.resolve({ data: run(), error: null }).then(ok),
    };
    return q;
  };
  const client = {
    from: () => query(),
    rpc: async (fn: string, args: { p_events?: LocalRow[] }) => (opts.rpc === 'ok' && fn.endsWith('_batch')
      ? { data: args.p_events!.map((e) => { const row = { ...e, id: `c${next++}` }; rows.push(row); return row; }), error: null }
      : opts.rpc === 'missing'
      ? { data: null, error: { code: 'PGRST202', message: 'Could not find the function public.kestrova_personal_accounting_write' } }
      : { data: null, error: { code: 'XX000', message: 'boom' } }),
  } as unknown as SupabaseClient;
  return { rows, calls, client };
}

function memoryStorage(): Storage {
  const m = new Map<string, string>();
  return { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v), removeItem: (k) => void m.delete(k), clear: () => m.clear(), key: () => null, get length() { return m.size; } };
}

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`personal-outbox-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  resetPersonalLoads();
});
afterEach(async () => db.delete());

describe('notes tags', () => {
  it('reads the text, company and client id and keeps tags when the text changes', () => {
    expect(parsePersonalNotes({ notes: 'Lunch · companyId:c1 · cid:abc' })).toEqual({ ca: null, companyId: 'c1', clientUuid: 'abc', text: 'Lunch' });
    const notes = composePersonalNotes('Taxi | cid:old', 'default', 'u1', { purpose: 'personal' })!;
    expect(notes).toBe(`Taxi · cid:u1 · ca:${encodeURIComponent('{"purpose":"personal"}')}`);
    expect(parsePersonalNotes({ notes }).ca).toEqual({ purpose: 'personal' });
    expect(parsePersonalNotes({ notes: 'x · ca:%E0%A4' }).ca).toBeNull();
    expect(replacePersonalText(notes, 'Auto')).toMatch(/^Auto · cid:u1 · ca:/);
    expect(stripPersonalTags(notes)).toBe('Taxi');
    expect(composePersonalNotes('', 'default', null)).toBeNull();
  });
});

describe('the personal outbox', () => {
  const deps = (cloud: ReturnType<typeof fakeCloud>, storage = memoryStorage()) => ({ db, client: cloud.client, storage, online: () => true });

  it('keeps one entry for an expense edited twice before it is sent', async () => {
    await expect(queuePersonalExpense({ amount: 1 }, '', 'st')).rejects.toThrow('Sign in and select a store before saving.');
    const first = await queuePersonalExpense({ amount: 50, date: '2025-03-05', description: 'Tea' }, 'u', 'st', 'save', { db });
    await queuePersonalExpense({ ...first, id: `pending:${first.client_uuid}`, amount: 60 }, 'u', 'st', 'save', { db });
    const outbox = await db.tableOf('ca_personal_outbox').toArray();
    expect(outbox).toHaveLength(1);
    expect(outbox[0].row.amount).toBe(60);
    expect(await db.tableOf('personal_expenses').get(`pending:${first.client_uuid}`)).toMatchObject({ synced: 0, amount: 60 });
  });

  it('writes straight to the table when the procedure is missing, and a repeat finds the row by its cid tag', async () => {
    const cloud = fakeCloud({ rpc: 'missing' });
    const storage = memoryStorage();
    const row = await queuePersonalExpense({ amount: 80, date: '2025-03-05', description: 'Food court', notes: 'Lunch' }, 'u', 'st', 'save', { db });
    const entry = (await db.tableOf('ca_personal_outbox').toArray())[0];
    expect(await flushPersonalOutbox('u', 'st', deps(cloud, storage))).toBe(1);
    expect(storage.getItem(RPC_MISSING_KEY)).toBeTruthy();
    expect(cloud.rows).toHaveLength(1);
    expect(cloud.rows[0].notes).toBe(`Lunch · cid:${row.client_uuid}`);
    expect(await db.tableOf('personal_expenses').toArray()).toMatchObject([{ id: 'c1', synced: 1, notes: 'Lunch', date: '2025-03-05' }]);
    // the acknowledgment was lost: the same entry is written again
    await db.tableOf('ca_personal_outbox').put(entry);
    await flushPersonalOutbox('u', 'st', deps(cloud, storage));
    expect(cloud.rows).toHaveLength(1);
    expect(cloud.calls.filter((c) => c === 'insert')).toHaveLength(1);
  });

  it('writes many entries in one batch call', async () => {
    const cloud = fakeCloud({ rpc: 'ok' });
    await queuePersonalExpense({ amount: 1, date: '2025-03-05' }, 'u', 'st', 'save', { db });
    await queuePersonalExpense({ amount: 2, date: '2025-03-06' }, 'u', 'st', 'save', { db });
    expect(await flushPersonalOutbox('u', 'st', deps(cloud))).toBe(2);
    expect(await db.tableOf('ca_personal_outbox').count()).toBe(0);
    expect((await db.tableOf('personal_expenses').toArray()).map((r) => [r.id, r.synced]).sort()).toEqual([['c1', 1], ['c2', 1]]);
  });

  it('stops at a failing write and keeps the entry', async () => {
    const cloud = fakeCloud();
    await queuePersonalExpense({ amount: 80, date: '2025-03-05' }, 'u', 'st', 'save', { db });
    await expect(flushPersonalOutbox('u', 'st', deps(cloud))).rejects.toThrow('boom');
    expect(await db.tableOf('ca_personal_outbox').count()).toBe(1);
  });

  it('loads a month, keeping pending rows and dropping rows gone from the cloud', async () => {
    const cloud = fakeCloud({ rpc: 'missing' });
    cloud.rows.push({ id: 'c9', user_id: 'u', store_id: 'st', expense_date: '2025-03-10', amount: 5, notes: 'Bus · cid:z' });
    await db.tableOf('personal_expenses').bulkPut([
      { id: 'old', user_id: 'u', storeId: 'st', date: '2025-03-02', synced: 1 },
      { id: 'apr', user_id: 'u', storeId: 'st', date: '2025-04-02', synced: 1 },
    ]);
    await expect(fetchPersonalExpensesMonth('u', 'st', '2025-3')).rejects.toThrow('Select an account, store and month.');
    expect(await fetchPersonalExpensesMonth('u', 'st', '2025-03', { ...deps(cloud), online: () => false })).toEqual({ offline: true });
    // a back end without the month's delta scope: the flag is set and the month is read plainly
    const storage = memoryStorage();
    const unsupported = { ...deps(cloud, storage), delta: async () => 'unsupported' as const };
    expect(await fetchPersonalExpensesMonth('u', 'st', '2025-03', unsupported)).toEqual({ offline: false, direct: true });
    expect(storage.getItem(RPC_MISSING_KEY)).toBeTruthy();
    const ids = (await db.tableOf('personal_expenses').toArray()).map((r) => r.id).sort();
    expect(ids).toEqual(['apr', 'c9']);
    expect(await fetchPersonalExpensesMonth('u', 'st', '2025-03', unsupported)).toEqual({ offline: false, skipped: true });
  });

  it('pulls the month by record versions: stores what came, drops what the cloud no longer has, acknowledges what it applied', async () => {
    const cloud = fakeCloud({ rpc: 'ok' });
    await db.tableOf('personal_expenses').bulkPut([
      { id: 'gone', user_id: 'u', storeId: 'st', date: '2025-03-02', synced: 1 },
      { id: 'kept', user_id: 'u', storeId: 'st', date: '2025-03-03', synced: 1 },
      { id: 'apr', user_id: 'u', storeId: 'st', date: '2025-04-02', synced: 1 },
      { id: 'pending:q', user_id: 'u', storeId: 'st', date: '2025-03-04', synced: 0 },
    ]);
    const acknowledge = vi.fn(async () => undefined);
    let offered: string[] = [];
    const delta = vi.fn(async (a: { since: string; localIds: () => Promise<Set<string>> }) => {
      offered = [...(await a.localIds())].sort();
      return { data: [{ id: 'new', user_id: 'u', store_id: 'st', expense_date: '2025-03-09', amount: 7, notes: 'Tea' }], presentIds: ['kept', 'new'], optimized: true as const, acknowledge };
    });
    expect(await fetchPersonalExpensesMonth('u', 'st', '2025-03', { ...deps(cloud, memoryStorage()), delta })).toEqual({ offline: false });
    expect(delta.mock.calls[0][0].since).toBe('2025-03-01T00:00:00+05:30');
    expect(offered).toEqual(['gone', 'kept', 'pending:q']);
    expect((await db.tableOf('personal_expenses').toArray()).map((r) => r.id).sort()).toEqual(['apr', 'kept', 'new', 'pending:q']);
    expect(acknowledge).toHaveBeenCalledWith(['new']);
  });
});
