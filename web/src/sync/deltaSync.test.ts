/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { describe, expect, it } from 'vitest';
import { createSingleFlight, fetchSyncManifest, isManifestMissing, syncTableDelta, type CheckpointStorage } from './deltaSync';

// A back end of one table in memory, answering the two procedures and the id fetch as the real
// one does; `hooks` let a test change the table between the calls of one pull.
function fakeBackEnd(rows: Map<string, string>, hooks: { beforeVersions?: () => void; afterVersions?: () => void; afterFetch?: () => void } = {}) {
  const calls: string[] = [];
  const revision = () => `${rows.size}-${[...rows].sort().join(',')}`;
  const answer = (value: unknown) => {
    const p: any = Promise.resolve(value);
    p.abortSignal = () => p;
    return p;
  };
  const client = {
    calls,
    rpc(name: string, args: any) {
      calls.push(name);
      if (name === 'kestrova_sync_manifest') return answer({ data: { scopes: { products: { revision: revision(), count: rows.size } } }, error: null });
      hooks.beforeVersions?.();
      const ids = [...rows.keys()].sort().filter((id) => id > args.p_after_id).slice(0, args.p_limit);
      const out = answer({ data: ids.map((id) => ({ id, version: rows.get(id) })), error: null });
      if (ids.length < args.p_limit) hooks.afterVersions?.();
      return out;
    },
    from() {
      calls.push('select');
      return {
        select: () => ({
          order: () => ({
            range: (from: number, to: number) => ({
              abortSignal: () => Promise.resolve({ data: [...rows.keys()].sort().slice(from, to + 1).map((id) => ({ id, v: rows.get(id) })), error: null }),
            }),
          }),
          in: (_col: string, ids: string[]) => {
            const q: any = {
              eq: () => q,
              abortSignal: () => {
                const got = ids.filter((id) => rows.has(id)).map((id) => ({ id, v: rows.get(id) }));
                hooks.afterFetch?.();
                return Promise.resolve({ data: got, error: null });
              },
            };
            return q;
          },
        }),
      };
    },
  };
  return client;
}

function memoryCheckpoints(): CheckpointStorage & { map: Map<string, string> } {
  const map = new Map<string, string>();
  return { map, getItem: async (k) => map.get(k) ?? null, setItem: async (k, v) => void map.set(k, v) };
}

const args = (client: any, storage: CheckpointStorage, local: Set<string>, manifest: any) => ({
  client, storage, storeId: 's', table: 'products', manifest, principal: 'u', generations: new Map<string, number>(),
  localIds: async () => local, scope: (q: any) => q,
});

describe('delta pull', () => {
  it('fetches only new or changed rows, then needs no request beyond the manifest once acknowledged', async () => {
    const rows = new Map(Array.from({ length: 1203 }, (_, i) => [`id${String(i).padStart(5, '0')}`, 'v1']));
    const client = fakeBackEnd(rows);
    const storage = memoryCheckpoints();
    const local = new Set<string>();
    const manifest = await fetchSyncManifest(client, 's', ['products']);
    const first = await syncTableDelta(args(client, storage, local, manifest!));
    expect(first!.data).toHaveLength(1203);
    expect(client.calls.filter((c) => c === 'kestrova_sync_record_versions')).toHaveLength(3);
    // a first pull reads the table in pages of 1000 (and one to see the end) rather than 13 groups of ids
    expect(client.calls.filter((c) => c === 'select')).toHaveLength(3);
    for (const r of first!.data) local.add(r.id);
    await first!.acknowledge(first!.data.map((r) => r.id));

    rows.set('id00007', 'v2');
    client.calls.length = 0;
    const m2 = await fetchSyncManifest(client, 's', ['products']);
    const second = await syncTableDelta(args(client, storage, local, m2!));
    expect(second!.data.map((r) => r.id)).toEqual(['id00007']);
    await second!.acknowledge(['id00007']);

    client.calls.length = 0;
    const m3 = await fetchSyncManifest(client, 's', ['products']);
    const third = await syncTableDelta(args(client, storage, local, m3!));
    expect(third!.data).toEqual([]);
    expect(client.calls).toEqual(['kestrova_sync_manifest']);
  });

  it.each([
    ['a row added while paging', (rows: Map<string, string>) => ({ beforeVersions: () => rows.set('zz', 'v1') }), 'Sync changed during metadata check; retry required'],
    ['a row deleted before its fetch', (rows: Map<string, string>) => ({ afterVersions: () => rows.delete('b') }), 'Sync records changed or access changed; retry required'],
    ['a row changed during the download', (rows: Map<string, string>) => ({ afterFetch: () => rows.set('a', 'v9') }), 'Sync changed during download; retry required'],
  ])('refuses %s, and the next pull succeeds', async (_label, hooks, message) => {
    const rows = new Map([['a', 'v1'], ['b', 'v1'], ['c', 'v1']]);
    const client = fakeBackEnd(rows, hooks(rows));
    const storage = memoryCheckpoints();
    const manifest = { products: { revision: `${rows.size}-${[...rows].sort().join(',')}`, count: rows.size } };
    await expect(syncTableDelta(args(client, storage, new Set(), manifest))).rejects.toThrow(message);
    expect(storage.map.size).toBe(0);
    const calm = fakeBackEnd(rows);
    const again = await syncTableDelta(args(calm, storage, new Set(), (await fetchSyncManifest(calm, 's', ['products']))!));
    expect(again!.data.length).toBe(rows.size);
  });

  it('refuses an unordered versions page', async () => {
    const client: any = fakeBackEnd(new Map([['a', 'v1']]));
    client.rpc = (name: string) => {
      const p: any = Promise.resolve(name === 'kestrova_sync_manifest'
        ? { data: { scopes: { products: { revision: 'r', count: 2 } } }, error: null }
        : { data: [{ id: 'b', version: '1' }, { id: 'a', version: '1' }], error: null });
      p.abortSignal = () => p;
      return p;
    };
    await expect(syncTableDelta(args(client, memoryCheckpoints(), new Set(), { products: { revision: 'r', count: 2 } })))
      .rejects.toThrow('Unstable sync metadata page');
  });

  it('knows a back end without the procedures and a table without a revision', async () => {
    expect(isManifestMissing({ code: 'PGRST202' })).toBe(true);
    expect(isManifestMissing({ code: '42883', message: 'function public.kestrova_sync_manifest(text) does not exist' })).toBe(true);
    expect(isManifestMissing({ code: '42883', message: 'function other() does not exist' })).toBe(false);
    const missing: any = { rpc: () => Object.assign(Promise.resolve({ data: null, error: { code: 'PGRST202' } }), { abortSignal() { return this; } }) };
    expect(await fetchSyncManifest(missing, 's', ['products'])).toBeNull();
    expect(await syncTableDelta(args({}, memoryCheckpoints(), new Set(), { products: {} }))).toBeNull();
  });
});

describe('single flight', () => {
  it('shares a running run of the same mode and queues another mode after it', async () => {
    const run = createSingleFlight();
    const order: string[] = [];
    let release!: () => void;
    const slow = () => new Promise<string>((r) => (release = () => r('slow')));
    const a = run('k', 'all', () => (order.push('a'), slow()));
    const b = run('k', 'all', async () => (order.push('b'), 'b'));
    const c = run('k', 'recent', async () => (order.push('c'), 'c'));
    expect(a).toBe(b);
    release();
    expect(await Promise.all([a, b, c])).toEqual(['slow', 'slow', 'c']);
    expect(order).toEqual(['a', 'c']);
  });
});
