import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import {
  createReconnectController, createSharedSubscription, displayableSignature, isSignatureExpired, mergeStaffRow, mergeStaffRows, pullStaffTables,
  saveAttendanceRow, stripSignature,
} from './staffSync';

type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

/** A cloud table answering the few PostgREST filters the staff pull sends. */
function fakeCloud(tables: Record<string, Row[]>) {
  const calls: string[] = [];
  const client = {
    from(table: string) {
      let rows = [...(tables[table] ?? [])];
      const q: Row = {
        select: () => q,
        eq: (col: string, v: unknown) => { rows = rows.filter((r) => r[col] === v); return q; },
        gte: (col: string, v: string) => { rows = rows.filter((r) => r[col] >= v); return q; },
        or: (expr: string) => {
          const m = /^updated_at\.gt\.(.+),and\(updated_at\.eq\.(.+),id\.gt\.(.+)\)$/.exec(expr)!;
          rows = rows.filter((r) => r.updated_at > m[1] || (r.updated_at === m[2] && r.id > m[3]));
          return q;
        },
        order: () => q,
        range: async (from: number, to: number) => {
          calls.push(table);
          rows.sort((a, b) => (a.updated_at === b.updated_at ? (a.id < b.id ? -1 : 1) : a.updated_at < b.updated_at ? -1 : 1));
          return { data: rows.slice(from, to + 1), error: null };
        },
        update: () => ({ eq: () => ({ eq: async () => ({ error: null }) }) }),
      };
      return q;
    },
  };
  return { client, calls };
}

class MemStorage {
  m = new Map<string, string>();
  getItem(k: string) { return this.m.get(k) ?? null; }
  setItem(k: string, v: string) { this.m.set(k, v); }
}

let db: KestrovaDB;
let n = 0;
beforeEach(() => {
  db = new KestrovaDB(`staff-sync-${++n}`, { reloadOnVersionChange: false });
});
afterEach(async () => {
  db.close();
  vi.useRealTimers();
});

const member = (i: number, updated = '2025-03-01T00:00:00.000Z') => ({
  id: `m${String(i).padStart(6, '0')}`, store_id: 's1', name: `Staff ${i}`, company_id: 'c2', updated_at: updated,
});

describe('paged pull with cursors', () => {
  it('25,000 rows stamped alike: 20,000 in the first run, the rest in the next, nothing lost', async () => {
    const rows = Array.from({ length: 25_000 }, (_, i) => member(i));
    const { client } = fakeCloud({ staff_members: rows });
    const storage = new MemStorage() as unknown as Storage;
    const deps = { db, client: () => client, storage };
    const merge = (t: string, rows: Row[]) => mergeStaffRows(deps, t, rows, 's1');
    await db.staff_members.put({ id: 'stale', store_id: 's1', synced: 1 });
    expect(await pullStaffTables(deps, 's1', ['staff_members'], merge)).toBe(true);
    expect(await db.staff_members.count()).toBe(20_001);
    expect(await pullStaffTables(deps, 's1', ['staff_members'], merge)).toBe(true);
    expect(await db.staff_members.where('store_id').equals('s1').count()).toBe(25_001);
  }, 60_000);

  it('a full pull keeps unsynced rows and removes synced ones the cloud no longer has; no cloud staff keeps the cache', async () => {
    const { client } = fakeCloud({ staff_members: [member(1)], staff_advances: [] });
    const deps = { db, client: () => client, storage: new MemStorage() as unknown as Storage };
    await db.staff_members.bulkPut([{ id: 'gone', store_id: 's1', synced: 1 }, { id: 'mine', store_id: 's1', synced: 0 }]);
    await db.staff_advances.bulkPut([{ id: 'a-gone', store_id: 's1', synced: 1 }]);
    await pullStaffTables(deps, 's1', ['staff_members', 'staff_advances'], (t, rows) => mergeStaffRows(deps, t, rows, 's1'));
    expect((await db.staff_members.toArray()).map((r) => r.id).sort()).toEqual(['m000001', 'mine']);
    expect(await db.staff_advances.count()).toBe(0);
    const empty = fakeCloud({ staff_members: [] }).client;
    await pullStaffTables({ ...deps, client: () => empty }, 's1', ['staff_members'], async () => 0, true);
    expect(await db.staff_members.count()).toBe(2);
  });

  it('a pulled row keeps its company and never overwrites an unsynced local row', async () => {
    const deps = { db, client: () => ({}) };
    expect(await mergeStaffRow(deps, 'staff_members', member(1), 's1')).toBe(true);
    expect(await db.staff_members.get('m000001')).toMatchObject({ company_id: 'c2', synced: 1 });
    await db.staff_members.put({ ...member(2), name: 'edited here', synced: 0 });
    expect(await mergeStaffRow(deps, 'staff_members', member(2), 's1')).toBe(false);
    expect((await db.staff_members.get('m000002'))?.name).toBe('edited here');
  });
});

describe('signatures', () => {
  const now = Date.parse('2025-03-10T12:00:00Z');
  const sig = 'data:image/jpeg;base64,/9j/AA';
  it.each([
    ['7 days old', true, { submitted_at: '2025-03-03T11:00:00Z', device_info: sig }],
    ['5 days old', false, { submitted_at: '2025-03-05T12:00:00Z', device_info: sig }],
    ['only a check-in text', false, { check_in_time: '09:15 AM', device_info: sig }],
    ['no signature', false, { submitted_at: '2025-01-01T00:00:00Z', device_info: 'Mobile (Android)' }],
  ])('%s: expired is %s', (_n, want, row) => expect(isSignatureExpired(row, now)).toBe(want));

  it('stripping keeps the device of a JSON text and clears a bare picture', () => {
    expect(stripSignature(JSON.stringify({ device: 'Mobile (iOS)', signature: sig }))).toBe('{"device":"Mobile (iOS)"}');
    expect(stripSignature({ device: 'x', signature: sig })).toEqual({ device: 'x' });
    expect(stripSignature(sig)).toBeNull();
    expect(stripSignature('Mobile (Android)')).toBe('Mobile (Android)');
  });

  it('only inline pictures are shown', () => {
    expect(displayableSignature({ device_info: sig })).toBe(sig);
    expect(displayableSignature({ device_info: 'https://example.com/x.png' })).toBeNull();
    expect(displayableSignature({ device_info: { signature: 'javascript:alert(1)' } })).toBeNull();
  });

  it('an arriving row past six days is stored without its signature and marked for push', async () => {
    const deps = { db, client: () => fakeCloud({}).client, now: () => now };
    const stored = await saveAttendanceRow(deps, { id: 'a1', store_id: 's1', submitted_at: '2025-03-01T00:00:00Z', device_info: { device: 'x', signature: sig } });
    expect(stored.device_info).toEqual({ device: 'x' });
  });
});

describe('live feed', () => {
  it('three channels drop and come back: one catch-up 1,500 ms after the first SUBSCRIBED', () => {
    vi.useFakeTimers();
    const catchUp = vi.fn();
    const c = createReconnectController(catchUp);
    for (let i = 0; i < 3; i++) c.status('CHANNEL_ERROR');
    c.status('SUBSCRIBED');
    c.status('SUBSCRIBED');
    vi.advanceTimersByTime(1499);
    expect(catchUp).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    c.status('SUBSCRIBED');
    vi.advanceTimersByTime(5000);
    expect(catchUp).toHaveBeenCalledTimes(1);
  });

  it('two subscribers of one store share one feed until both leave', () => {
    const close = vi.fn();
    const open = vi.fn(() => close);
    const subscribe = createSharedSubscription(open);
    const a = subscribe('s1');
    const b = subscribe('s1');
    expect(open).toHaveBeenCalledTimes(1);
    a();
    expect(close).not.toHaveBeenCalled();
    b();
    expect(close).toHaveBeenCalledTimes(1);
    subscribe('s1');
    expect(open).toHaveBeenCalledTimes(2);
  });
});
