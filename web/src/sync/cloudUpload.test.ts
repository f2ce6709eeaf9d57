import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cloudRowsFor, uploadRows } from './cloudUpload';
import { KestrovaDB } from './localDb';

// A back end that reads an array upsert as the REST layer does: one column list for the whole
// request (every key any row has), a key a row lacks sent as null, and a NOT NULL column refusing
// the whole request.
function restLikeClient(notNull: string[]) {
  const requests: string[][][] = [];
  return {
    requests,
    from: () => ({
      upsert: (rows: Record<string, unknown>[]) => {
        requests.push(rows.map((r) => Object.keys(r).sort()));
        const columns = new Set(rows.flatMap((r) => Object.keys(r)));
        const bad = notNull.find((c) => columns.has(c) && rows.some((r) => r[c] === undefined || r[c] === null));
        return Promise.resolve({ error: bad ? { code: '23502', message: `null value in column "${bad}" violates not-null constraint` } : null });
      },
    }),
    rpc: () => Promise.resolve({ data: [], error: null }),
  };
}

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`upload-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(() => db.delete());

describe('uploading rows', () => {
  it('sends rows of different columns in separate requests, so a row without a column the others have is not refused', async () => {
    const client = restLikeClient(['points']);
    const rows = [
      { id: 'c1', storeId: 's', name: 'Asha', points: 4 },
      { id: 'c2', storeId: 's', name: 'Ravi' },
      { id: 'c3', storeId: 's', name: 'Meena', points: 0 },
      { id: 'c4', storeId: 's', name: 'Kiran', city: 'Mysuru' },
    ];
    const out = await uploadRows({ client, db, storeId: 's' }, 'customers', rows);
    expect(out.refused).toEqual([]);
    expect(out.sent.map((r) => r.id).sort()).toEqual(['c1', 'c2', 'c3', 'c4']);
    // one request per column set, each with one column list
    expect(client.requests.map((r) => r.length)).toEqual([2, 1, 1]);
    for (const request of client.requests) expect(new Set(request.map((keys) => keys.join())).size).toBe(1);
  });

  it('still refuses only the row the back end refuses on its own', async () => {
    const client = restLikeClient(['name']);
    const rows = [
      { id: 'c1', storeId: 's', name: 'Asha' },
      { id: 'c2', storeId: 's', name: null },
      { id: 'c3', storeId: 's', name: 'Meena' },
    ];
    const out = await uploadRows({ client, db, storeId: 's' }, 'customers', rows);
    expect(out.sent.map((r) => r.id).sort()).toEqual(['c1', 'c3']);
    expect(out.refused.map((r) => [r.row.id, r.error.code])).toEqual([['c2', '23502']]);
  });

  it('sends the time of the edit as updated_at, not the time of the upload', async () => {
    const edited = '2026-03-10T10:05:00.000Z';
    const [customer, bill, store] = await Promise.all([
      cloudRowsFor('customers', [{ id: 'c1', storeId: 's', name: 'Asha', updated_at: edited }], 's'),
      cloudRowsFor('invoices', [{ id: 'i1', storeId: 's', invoiceNo: 'INV-1', items: [], updated_at: edited }], 's'),
      cloudRowsFor('customers', [{ id: 'c2', storeId: 's', name: 'Ravi' }], 's'),
    ]);
    expect(customer[0]!.updated_at).toBe(edited);
    expect(bill[0]!.updated_at).toBe(edited);
    expect(Date.parse(store[0]!.updated_at)).toBeGreaterThan(Date.parse(edited));
  });

  it('counts a chunk the server cuts off (57014) as a try, so a row that always times out is refused at the limit', async () => {
    const timingOut = {
      from: () => ({ upsert: () => Promise.resolve({ error: { code: '57014', message: 'canceling statement due to statement timeout' } }) }),
      rpc: () => Promise.resolve({ data: [], error: null }),
    };
    await db.customers.put({ id: 'slow', storeId: 's', name: 'Slow', synced: 0 });
    const kinds: string[] = [];
    for (let i = 0; i < 3; i++) {
      const out = await uploadRows({ client: timingOut, db, storeId: 's' }, 'customers', [(await db.customers.get('slow'))!]);
      kinds.push(out.refused.length ? `refused:${out.refused[0].error.code}` : out.waiting.length ? 'waiting' : 'sent');
    }
    expect(kinds).toEqual(['waiting', 'waiting', 'refused:57014']);
  });
});
