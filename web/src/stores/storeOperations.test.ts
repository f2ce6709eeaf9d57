import { describe, expect, it } from 'vitest';
import { REPLAYABLE_PROCEDURES } from '../sync/syncService';
import { deleteStore, transferStock, type StoreOpsDeps } from './storeOperations';

function deps(rpc: () => Promise<{ data?: unknown; error: unknown }>, online = true) {
  const queued: Array<{ table: string; action: string; payload: unknown }> = [];
  const d = {
    db: {} as StoreOpsDeps['db'],
    client: () => ({ rpc, from: () => ({}) }) as unknown as ReturnType<StoreOpsDeps['client']>,
    online: () => online,
    queue: { add: async (table: string, action: string, payload: unknown) => void queued.push({ table, action, payload }) },
  };
  return { d, queued };
}

const owner = { role: 'owner' };

describe('stock transfer from the store context', () => {
  it('queues a transfer the network lost, with the key that makes its replay move stock once', async () => {
    const { d, queued } = deps(async () => ({ error: { message: 'TypeError: Failed to fetch' } }));
    const result = (await transferStock(d, owner, 'Rice', 'a', 'b', 2)) as { queued: boolean; key: string };
    expect(queued).toHaveLength(1);
    const payload = queued[0].payload as { function: string; args: Record<string, unknown> };
    // the screen follows the queued transfer by its key
    expect(result).toEqual({ queued: true, key: payload.args.p_idempotency_key });
    expect([queued[0].table, queued[0].action, payload.function]).toEqual(['rpc', 'RPC', 'transfer_stock']);
    expect(payload.args).toMatchObject({ p_product_name: 'Rice', p_from_store_id: 'a', p_to_store_id: 'b', p_qty: 2 });
    expect(payload.args.p_idempotency_key).toMatch(/^[0-9a-f-]{36}$/);
    expect(REPLAYABLE_PROCEDURES.has(payload.function)).toBe(true);
  });

  it('throws a refusal of the back end instead of queuing it, and refuses non-owners first', async () => {
    const { d, queued } = deps(async () => ({ error: { message: 'Not enough stock of "Rice" at the source: 1 available' } }));
    await expect(transferStock(d, owner, 'Rice', 'a', 'b', 2)).rejects.toThrow('Not enough stock');
    await expect(transferStock(d, { role: 'staff', user: { role: 'owner' } }, 'Rice', 'a', 'b', 2)).rejects.toThrow('Unauthorized');
    expect(queued).toEqual([]);
  });

  it('queues any failure while offline', async () => {
    const { d, queued } = deps(async () => ({ error: { message: 'timeout' } }), false);
    await transferStock(d, owner, 'Rice', 'a', 'b', 1);
    expect(queued).toHaveLength(1);
  });
});

it('refuses to delete the last store before asking the back end', async () => {
  const { d } = deps(async () => ({ error: null }));
  await expect(deleteStore(d, owner, 's1', 1)).rejects.toThrow('Cannot delete the last store');
  await expect(deleteStore(d, { role: 'staff' }, 's1', 2)).rejects.toThrow('Unauthorized');
});
