// What the store context does to stores, warehouses and stock transfers, apart from React so it
// is tested with a fake client. Every check here is also made by the back end; these only give
// the clearer message first.
import type { SupabaseClient } from '@supabase/supabase-js';
import { generateId } from '../core/utils';
import type { KestrovaDB, LocalRow } from '../sync/localDb';
import type { StoreRow } from './activeStore';

export interface StoreActor {
  role?: string | null;
  user?: { id?: string; role?: string | null; user_metadata?: Record<string, unknown> | null } | null;
  permissions?: Record<string, unknown> | null;
}

export interface StoreOpsDeps {
  db: KestrovaDB;
  client: () => Pick<SupabaseClient, 'from' | 'rpc'>;
  online: () => boolean;
  queue: { add(table: string, action: string, payload: unknown): Promise<unknown> };
}

const UNAUTHORIZED = 'Unauthorized';

export function isStoreOwner(actor: StoreActor): boolean {
  const roles = [actor.role, actor.user?.role, actor.user?.user_metadata?.role];
  return roles.some((r) => typeof r === 'string' && r.trim().toLowerCase() === 'owner');
}

/** The signed-in role alone: stock may only be moved by the owner's own session. */
function signedInAsOwner(actor: StoreActor): boolean {
  return typeof actor.role === 'string' && actor.role.trim().toLowerCase() === 'owner';
}

export const STORE_SETTINGS_PERMISSIONS = [
  'businessInfoView',
  'posConfigView',
  'upiView',
  'taxView',
  'bankView',
  'brandingView',
  'termsView',
  'qrView',
  'vouchersView',
  'vouchersCreate',
  'vouchers_view',
  'vouchers_create',
] as const;

export function mayUpdateStore(actor: StoreActor): boolean {
  if (isStoreOwner(actor)) return true;
  return STORE_SETTINGS_PERMISSIONS.some((k) => actor.permissions?.[k] === true);
}

function errorMessage(error: unknown): string {
  if (error && typeof error === 'object' && 'message' in error) return String((error as { message: unknown }).message);
  return String(error);
}

export function isNetworkFailure(error: unknown): boolean {
  const m = errorMessage(error).toLowerCase();
  return m.includes('fetch') || m.includes('network');
}

export async function createStore(deps: StoreOpsDeps, actor: StoreActor, row: Partial<StoreRow>): Promise<LocalRow> {
  if (!isStoreOwner(actor)) throw new Error(UNAUTHORIZED);
  const { data, error } = await deps.client().from('stores').insert(row).select('id').single();
  if (error) throw error;
  const stored = { ...row, id: (data as { id: string }).id, synced: 1 };
  await deps.db.stores.put(stored);
  return stored;
}

export async function deleteStore(deps: StoreOpsDeps, actor: StoreActor, storeId: string, storeCount: number): Promise<void> {
  if (!isStoreOwner(actor)) throw new Error(UNAUTHORIZED);
  if (storeCount <= 1) throw new Error('Cannot delete the last store');
  const { error } = await deps.client().from('stores').delete().eq('id', storeId);
  if (error) throw error;
  await deps.db.stores.delete(storeId);
  await deps.queue.add('stores', 'DELETE', { id: storeId });
}

export interface TransferArgs {
  p_product_name: string;
  p_from_store_id: string;
  p_to_store_id: string;
  p_qty: number;
  p_idempotency_key: string;
}

/** The one procedure a queued offline transfer may replay. */
export const TRANSFER_PROCEDURE = 'transfer_stock';

export async function transferStock(
  deps: StoreOpsDeps,
  actor: StoreActor,
  productName: string,
  fromStoreId: string,
  toStoreId: string,
  qty: number,
): Promise<unknown> {
  if (!signedInAsOwner(actor)) throw new Error(UNAUTHORIZED);
  // One key per transfer: the back end moves stock once however often this call is replayed.
  const args: TransferArgs = { p_product_name: productName, p_from_store_id: fromStoreId, p_to_store_id: toStoreId, p_qty: qty, p_idempotency_key: generateId() };
  let failure: unknown;
  try {
    const { data, error } = await deps.client().rpc(TRANSFER_PROCEDURE, args);
    if (!error) return data;
    failure = error;
  } catch (error) {
    failure = error;
  }
  if (!deps.online() || isNetworkFailure(failure)) {
    console.warn('Network issue detected. Queuing stock transfer for sync.');
    await deps.queue.add('rpc', 'RPC', { function: TRANSFER_PROCEDURE, args });
    return { queued: true, key: args.p_idempotency_key };
  }
  throw failure instanceof Error ? failure : new Error(errorMessage(failure));
}

export interface WarehouseRow {
  id: string;
  store_id: string;
  storeId?: string;
  name: string;
  address: string | null;
  created_at?: string;
  updated_at?: string;
}

export async function loadWarehouses(deps: StoreOpsDeps, storeId: string): Promise<WarehouseRow[]> {
  const local = (await deps.db.warehouses.where('storeId').equals(storeId).toArray().catch(() => [])) as WarehouseRow[];
  if (!deps.online()) return local;
  const { data, error } = await deps
    .client()
    .from('warehouses')
    .select('id, store_id, name, address, created_at, updated_at')
    .eq('store_id', storeId)
    .order('created_at');
  if (error) {
    console.warn('[StoreContext] Warehouses could not be read from the cloud:', error);
    return local;
  }
  return (data ?? []) as WarehouseRow[];
}

export async function insertWarehouse(deps: StoreOpsDeps, storeId: string, name: string, address?: string | null): Promise<WarehouseRow> {
  const { data, error } = await deps
    .client()
    .from('warehouses')
    .insert({ store_id: storeId, name, address: address ?? null })
    .select('id')
    .single();
  if (error || !data) {
    console.error('Warehouse creation error:', error);
    throw new Error(errorMessage(error) || 'Failed to create warehouse. Please check your permissions and try again.');
  }
  return { id: (data as { id: string }).id, store_id: storeId, name, address: address ?? null };
}

export async function removeWarehouse(deps: StoreOpsDeps, id: string): Promise<void> {
  try {
    await deps.db.warehouses.delete(id);
    await deps.queue.add('warehouses', 'DELETE', id);
    console.info(`Warehouse ${id} deleted locally and queued.`);
  } catch (error) {
    console.error('Error deleting warehouse:', error);
    throw error;
  }
}
