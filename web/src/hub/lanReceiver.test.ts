import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { createLanReceiver, type LanChange } from './lanReceiver';
import { markLocallyDeleted } from '../sync/tombstones';

class MemoryStorage implements Storage {
  private m = new Map<string, string>();
  get length() { return this.m.size; }
  clear() { this.m.clear(); }
  getItem(k: string) { return this.m.has(k) ? this.m.get(k)! : null; }
  key(i: number) { return [...this.m.keys()][i] ?? null; }
  removeItem(k: string) { this.m.delete(k); }
  setItem(k: string, v: string) { this.m.set(k, v); }
}

let db: KestrovaDB;
let storage: MemoryStorage;
let events: [string, unknown][];
let signedOut: (string | null)[];

const T1 = '2026-12-01T10:00:00.000Z';
const T2 = '2026-12-01T11:00:00.000Z';
const T0 = '2026-12-01T09:00:00.000Z';

function receiver() {
  return createLanReceiver({
    db, storage, ownDeviceId: () => 'me', activeStoreId: () => 'store-1',
    dispatch: (name, detail) => events.push([name, detail]), signOut: (m) => signedOut.push(m), now: () => Date.parse('2026-12-01T12:00:00Z'),
  });
}
const msg = (event: string, payload: unknown, extra: Partial<LanChange> = {}): LanChange => ({ event, payload, device_id: 'other', fromHub: false, ...extra });

beforeAll(async () => {
  db = new KestrovaDB('lan-receiver-test', { reloadOnVersionChange: false });
  await db.open();
});
afterAll(async () => {
  db.close();
  await db.delete();
});
beforeEach(async () => {
  await Promise.all(db.tables.map((t) => t.clear()));
  storage = new MemoryStorage();
  events = [];
  signedOut = [];
});

describe('newer-only store', () => {
  it.each([
    ['no local row', null, T1, 'applied', 'incoming'],
    ['older local row', T0, T1, 'applied', 'incoming'],
    ['equal times', T1, T1, 'kept', 'local'],
    ['newer local row', T2, T1, 'kept', 'local'],
    ['incoming without a time over a local row', T1, undefined, 'kept', 'local'],
  ])('%s', async (_name, localAt, incomingAt, outcome, winner) => {
    if (localAt) await db.invoices.put({ id: 'i1', storeId: 'store-1', total: 1, updated_at: localAt, synced: 0 });
    const r = await receiver().handle(msg('invoice_updated', { id: 'i1', storeId: 'store-1', total: 2, updated_at: incomingAt }));
    expect(r).toBe(outcome);
    const row = await db.invoices.get('i1');
    expect(row?.total).toBe(winner === 'incoming' ? 2 : 1);
    if (winner === 'incoming') expect(row).toMatchObject({ synced: 1, lan_synced: 1 });
  });

  it.each([
    ['a record of another store', { id: 'p1', storeId: 'store-2', name: 'X', updated_at: T1 }, 'refused'],
    ['a record without an id', { name: 'X', updated_at: T1 }, 'ignored'],
  ])('refuses %s', async (_name, payload, outcome) => {
    expect(await receiver().handle(msg('product_saved', payload))).toBe(outcome);
    expect(await db.products.count()).toBe(0);
  });

  it('refuses everything while this device has no active store', async () => {
    const r = createLanReceiver({ db, storage, ownDeviceId: () => 'me', activeStoreId: () => null, dispatch: () => {} });
    expect(await r.handle(msg('product_saved', { id: 'p1', updated_at: T1 }))).toBe('refused');
  });

  it('does not let a stale save revive a deleted row', async () => {
    await db.customers.put({ id: 'c1', storeId: 'store-1', name: 'A', updated_at: T0 });
    const r = receiver();
    expect(await r.handle(msg('customer_deleted', { id: 'c1' }))).toBe('applied');
    expect(await r.handle(msg('customer_saved', { id: 'c1', storeId: 'store-1', name: 'A', updated_at: T1 }))).toBe('kept');
    expect(await db.customers.get('c1')).toBeUndefined();
  });

  it('keeps a locally tombstoned row deleted', async () => {
    markLocallyDeleted('expenses', 'e1', undefined, storage, Date.parse('2026-12-01T12:00:00Z'));
    expect(await receiver().handle(msg('expense_saved', { id: 'e1', storeId: 'store-1', updated_at: T2 }))).toBe('kept');
  });
});

describe('ledger entries and loyalty', () => {
  it.each([
    ['an unsynced local entry, even against a newer one', 0, T0, T2, 'kept'],
    ['a synced older local entry', 1, T0, T2, 'applied'],
    ['a synced newer local entry', 1, T2, T1, 'kept'],
  ])('ledger_entry_saved over %s', async (_name, synced, localAt, incomingAt, outcome) => {
    await db.ledger_entries.put({ id: 'l1', storeId: 'store-1', amount: 5, synced, updated_at: localAt });
    expect(await receiver().handle(msg('ledger_entry_saved', { id: 'l1', storeId: 'store-1', amount: 9, updated_at: incomingAt }))).toBe(outcome);
    expect((await db.ledger_entries.get('l1'))?.amount).toBe(outcome === 'applied' ? 9 : 5);
  });

  it.each([['newer', T2, 'applied', 50], ['older', T0, 'kept', 10]])('loyalty_updated %s', async (_name, at, outcome, points) => {
    await db.customers.put({ id: 'c1', storeId: 'store-1', points: 10, updated_at: T1 });
    expect(await receiver().handle(msg('loyalty_updated', { customerId: 'c1', points: 50, updated_at: at }))).toBe(outcome);
    expect((await db.customers.get('c1'))?.points).toBe(points);
  });
});

describe('stock', () => {
  it('gives back the stock of a deleted invoice and marks the products unsynced', async () => {
    await db.products.bulkPut([
      { id: 'a', name: 'A', qty: 1, synced: 1, updated_at: T0 },
      { id: 'b', name: 'B', qty: 1, synced: 1, updated_at: T0 },
      { id: 'c', name: 'C', qty: 1, synced: 1, updated_at: T0 },
    ]);
    await db.invoices.put({ id: 'i1', storeId: 'store-1', items: [{ productId: 'a', qty: 2 }, { productId: 'b', qty: '3' }, { productId: 'c', qty: 4, trueDeductQty: 0 }, { productId: 'gone', qty: 1 }] });
    expect(await receiver().handle(msg('invoice_deleted', { id: 'i1' }))).toBe('applied');
    const [a, b, c] = await db.products.bulkGet(['a', 'b', 'c']);
    expect([a?.qty, b?.qty, c?.qty]).toEqual([3, 4, 1]);
    expect([a?.synced, c?.synced]).toEqual([0, 1]);
    expect(await db.invoices.get('i1')).toBeUndefined();
  });

  it('restores nothing when the invoice is already gone', async () => {
    await db.products.put({ id: 'a', qty: 1 });
    expect(await receiver().handle(msg('invoice_deleted', { id: 'nope' }))).toBe('applied');
    expect((await db.products.get('a'))?.qty).toBe(1);
  });

  it('sets quantities only over older rows', async () => {
    await db.products.bulkPut([{ id: 'a', qty: 5, updated_at: T0 }, { id: 'b', qty: 5, updated_at: T2 }]);
    await receiver().handle(msg('stock_transferred', { sourceProductId: 'a', sourceNewQty: 3, destProductId: 'b', destNewQty: 7, updated_at: T1 }));
    expect((await db.products.bulkGet(['a', 'b'])).map((p) => p?.qty)).toEqual([3, 5]);
  });
});

describe('event handlers', () => {
  it('merges a one-field product update into the row', async () => {
    await db.products.put({ id: 'p1', storeId: 'store-1', name: 'Soap', price: 10, updated_at: T1 });
    expect(await receiver().handle(msg('product_updated', { id: 'p1', price: 12 }))).toBe('applied');
    expect(await db.products.get('p1')).toMatchObject({ name: 'Soap', price: 12, updated_at: T1 });
    expect(await receiver().handle(msg('product_updated', { id: 'p1', storeId: 'store-2' }))).toBe('refused');
  });

  it('adds each serial of a product once', async () => {
    const r = receiver();
    await r.handle(msg('serial_saved', { productId: 'p1', serials: ['S1', 'S2', 'S1'], inwardDate: '2026-12-01' }));
    await r.handle(msg('serial_saved', { productId: 'p1', serials: [{ imei: 'S2' }, 'S3'] }));
    expect((await db.product_serials.toArray()).map((s) => s.imei).sort()).toEqual(['S1', 'S2', 'S3']);
  });

  it.each([
    ['purchase_invoice_updated', 'purchases'],
    ['loan_payment_deleted', 'loan_payments'],
  ])('%s reaches %s', async (event, table) => {
    const t = db.tableOf(table);
    await t.put({ id: 'x1', storeId: 'store-1', updated_at: T0 });
    const payload = event.endsWith('deleted') ? { id: 'x1' } : { id: 'x1', storeId: 'store-1', note: 'n', updated_at: T1 };
    expect(await receiver().handle(msg(event, payload))).toBe('applied');
    expect(await t.get('x1')).toEqual(event.endsWith('deleted') ? undefined : expect.objectContaining({ note: 'n' }));
  });

  it.each([
    ['a shared table', 'quotations', 'applied'],
    ['a table outside the list', 'users', 'refused'],
    ['an unknown table', 'no_such_table', 'refused'],
  ])('entity_deleted on %s', async (_name, table, outcome) => {
    if (table !== 'no_such_table') await db.tableOf(table).put({ id: 'r1' });
    expect(await receiver().handle(msg('entity_deleted', { table, id: 'r1' }))).toBe(outcome);
    if (table === 'users') expect(await db.users.get('r1')).toBeDefined();
  });

  it('ignores its own messages and names unknown events', async () => {
    expect(await receiver().handle(msg('product_saved', { id: 'p', updated_at: T1 }, { device_id: 'me' }))).toBe('ignored');
    expect(await receiver().handle(msg('made_up', {}))).toBe('unknown');
  });
});

describe('owner-only events', () => {
  it.each(['permissions_changed', 'access_revoked', 'staff_deleted', 'commission_rules_deleted', 'full_resync_data'])('%s from a staff device changes nothing', async (event) => {
    storage.setItem('trova_user_id', 'u1');
    await db.commission_rules.put({ id: 'r1' });
    expect(await receiver().handle(msg(event, { userId: 'u1', id: 'u1', ids: ['r1'], target_device_id: 'me', permissions: {} }))).toBe('refused');
    expect(storage.getItem('trova_user_id')).toBe('u1');
    expect(await db.commission_rules.get('r1')).toBeDefined();
    expect(events).toEqual([]);
  });

  it('staff_deleted from the hub for this device user signs it out', async () => {
    storage.setItem('trova_user_id', 'u1');
    storage.setItem('trova_users_data', JSON.stringify([{ id: 'u1' }, { id: 'u2' }]));
    expect(await receiver().handle(msg('staff_deleted', { id: 'u1' }, { fromHub: true }))).toBe('applied');
    expect(storage.getItem('trova_user_id')).toBeNull();
    expect(JSON.parse(storage.getItem('trova_users_data')!)).toEqual([{ id: 'u2' }]);
    expect(signedOut).toEqual(['Your account has been removed']);
  });

  it('permissions_changed for another user is announced but stores nothing as current', async () => {
    storage.setItem('trova_user_id', 'u1');
    await receiver().handle(msg('permissions_changed', { userId: 'u2', permissions: { billing: true } }, { fromHub: true }));
    expect(storage.getItem('trova_current_permissions')).toBeNull();
    expect(JSON.parse(storage.getItem('trova_permissions_u2')!)).toEqual({ billing: true });
    expect(events.map((e) => e[0])).toEqual(['lan_permissions_changed']);
  });
});

describe('full resync', () => {
  const data = { products: [{ id: 'p1', storeId: 'store-1', name: 'New', updated_at: T2 }, { id: 'p2', storeId: 'store-1', name: 'Fresh', updated_at: T1 }] };

  it('applies only on the named device, newer-only and never over unsynced rows', async () => {
    await db.products.bulkPut([{ id: 'p1', name: 'Mine', synced: 0, updated_at: T0 }]);
    const r = receiver();
    expect(await r.handle(msg('full_resync_data', { target_device_id: 'someone', data }, { fromHub: true }))).toBe('ignored');
    expect(await db.products.count()).toBe(1);
    expect(await r.handle(msg('full_resync_data', { target_device_id: 'me', data }, { fromHub: true }))).toBe('applied');
    expect((await db.products.get('p1'))?.name).toBe('Mine');
    expect((await db.products.get('p2'))?.name).toBe('Fresh');
    expect(events.at(-1)).toEqual(['lan_full_resync_complete', { applied: 1 }]);
  });
});
