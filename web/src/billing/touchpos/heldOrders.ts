// Carts parked in the local database (and synced), so a hold survives a reload, a crash of the
// page or a move to another device of the store.
import { generateId } from '../../core/utils';
import { localDb, type KestrovaDB } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import type { PosMode } from './posCatalogue';

export interface HeldOrder {
  id: string;
  date: string;
  cart: InvoiceItem[];
  buyer: Record<string, unknown>;
  customerName: string;
  customerPhone: string;
  discount: { type: 'fixed' | 'percentage'; value: number };
  charges: { shipping: number; additional: number };
  billingMode: PosMode;
  amount: number;
  gstSupplyType: 'intra' | 'inter';
  [key: string]: unknown;
}

export interface PosSnapshot {
  cart: readonly InvoiceItem[];
  buyer: Record<string, unknown>;
  discount: { type: 'fixed' | 'percentage'; value: number };
  charges: { shipping: number; additional: number };
  mode: PosMode;
  amount: number;
  supplyType: 'intra' | 'inter';
}

// No store or company on the row: the push adds the store's column, and every held order of the
// device is listed.
export function buildHeldOrder(s: PosSnapshot, now: Date = new Date()): HeldOrder {
  return {
    id: generateId(),
    date: now.toISOString(),
    // A deep copy: the held cart must not change when the screen's cart does.
    cart: structuredClone([...s.cart]),
    buyer: structuredClone({ ...s.buyer }),
    customerName: String(s.buyer.name ?? ''),
    customerPhone: String(s.buyer.phone ?? ''),
    discount: { ...s.discount },
    charges: { ...s.charges },
    billingMode: s.mode,
    amount: s.amount,
    gstSupplyType: s.supplyType,
  };
}

/** What recall puts back on the screen; missing parts get the fresh-bill defaults. */
export function restoreHeldOrder(o: Partial<HeldOrder>): PosSnapshot {
  return {
    cart: Array.isArray(o.cart) ? o.cart : [],
    buyer: o.buyer && typeof o.buyer === 'object' ? o.buyer : {},
    discount: o.discount?.type === 'percentage' ? { type: 'percentage', value: Number(o.discount.value) || 0 } : { type: 'fixed', value: Number(o.discount?.value) || 0 },
    charges: { shipping: Number(o.charges?.shipping) || 0, additional: Number(o.charges?.additional) || 0 },
    mode: o.billingMode === 'service' ? 'service' : 'sales',
    amount: Number(o.amount) || 0,
    supplyType: o.gstSupplyType === 'inter' ? 'inter' : 'intra',
  };
}

export interface HeldTitleWords {
  none: string;
  item: string;
  /** The first line's name and how many lines follow it. */
  more: (first: string, count: number) => string;
}

const englishTitleWords: HeldTitleWords = { none: 'No items', item: 'Item', more: (first, count) => `${first} +${count} more` };

export function heldOrderTitle(o: Partial<HeldOrder>, words: HeldTitleWords = englishTitleWords): string {
  const cart = o.cart ?? [];
  if (!cart.length) return words.none;
  const first = String(cart[0].description || cart[0].name || '') || words.item;
  return cart.length > 1 ? words.more(first, cart.length - 1) : first;
}

export function sortHeldOrders<T extends { date?: unknown }>(list: readonly T[]): T[] {
  return [...list].sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
}

export async function holdOrder(order: HeldOrder, db: KestrovaDB = localDb): Promise<void> {
  await saveLocalRecord('held_orders', order as never, { action: 'INSERT', db });
}

export async function listHeldOrders(db: KestrovaDB = localDb): Promise<HeldOrder[]> {
  return sortHeldOrders((await db.tableOf('held_orders').toArray()) as HeldOrder[]);
}

/** Takes the order out of the store: a recalled order is the screen's cart now, and nobody else's. */
export async function takeHeldOrder(id: string, storeId: string | null, db: KestrovaDB = localDb): Promise<HeldOrder | null> {
  const row = (await db.tableOf('held_orders').get(id)) as HeldOrder | undefined;
  if (!row) return null;
  await deleteLocalRecord('held_orders', id, { storeId, db });
  return row;
}

export async function deleteHeldOrder(id: string, storeId: string | null, db: KestrovaDB = localDb): Promise<void> {
  await deleteLocalRecord('held_orders', id, { storeId, db });
}
