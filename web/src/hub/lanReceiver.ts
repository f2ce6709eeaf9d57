// Applies the other devices' change messages to this device's local database and settings. Every
// record write compares and writes in one transaction of its table, so a local edit made in
// between is never lost; a record of another store, a stale save of a deleted row and a change an
// unsynced local row would lose are all refused.
/* eslint-disable @typescript-eslint/no-explicit-any -- records arrive as free-form JSON */
import type { KestrovaDB } from '../sync/localDb';
import { isDeletionTombstoned, markLocallyDeleted } from '../sync/tombstones';
import {
  acceptSender, DELETABLE_TABLES, isNewer, partialFields, planFor, serialNumbers, shouldStore, stockToRestore, storeAllows, storeOf, type Row,
} from './receiverRules';

/** A change message as opened by the LAN client. */
export interface LanChange {
  event: string;
  payload: unknown;
  device_id: string;
  /** Sent by the hub itself, that is by the owner's computer. */
  fromHub: boolean;
}

export interface ReceiverDeps {
  db: KestrovaDB;
  storage: Storage | null;
  ownDeviceId: () => string;
  activeStoreId: () => string | null;
  dispatch?: (name: string, detail: unknown) => void;
  /** Access ended on this device: show the message and go to the sign-in screen. */
  signOut?: (message: string | null) => void;
  now?: () => number;
}

export type Outcome = 'applied' | 'kept' | 'refused' | 'ignored' | 'unknown';

const LAN_MARKS = { synced: 1, lan_synced: 1 };
const isRow = (v: unknown): v is Row => !!v && typeof v === 'object' && !Array.isArray(v);
const hasId = (row: Row, key = 'id') => row[key] !== undefined && row[key] !== null && row[key] !== '';

function readJson(storage: Storage | null, key: string, fallback: any): any {
  try {
    const v = JSON.parse(storage?.getItem(key) ?? 'null');
    return v ?? fallback;
  } catch {
    return fallback;
  }
}

function writeJson(storage: Storage | null, key: string, value: unknown): void {
  try {
    storage?.setItem(key, JSON.stringify(value));
  } catch (error) {
    console.warn('[LanReceiver] Could not store', key, error);
  }
}

export function createLanReceiver(deps: ReceiverDeps) {
  const now = deps.now ?? Date.now;
  const hasTable = (name: string) => deps.db.tables.some((t) => t.name === name);
  const dispatch = deps.dispatch ?? ((name, detail) => window.dispatchEvent(new CustomEvent(name, { detail })));

  async function storeRecord(table: string, record: Row, options: { ledger?: boolean; keepUnsynced?: boolean } = {}): Promise<Outcome> {
    if (!hasTable(table) || !hasId(record)) return 'ignored';
    if (!storeAllows(record, deps.activeStoreId())) return 'refused';
    if (isDeletionTombstoned(table, record.id, deps.storage, now())) return 'kept';
    const t = deps.db.tableOf(table);
    return deps.db.transaction('rw', t, async () => {
      const local = await t.get(record.id);
      if (local && storeOf(local) && storeOf(local) !== deps.activeStoreId()) return 'refused';
      if (options.keepUnsynced && local && Number(local.synced) === 0) return 'kept';
      if (!shouldStore(local, record, options)) return 'kept';
      await t.put({ ...record, ...LAN_MARKS });
      return 'applied';
    });
  }

  async function deleteRecord(table: string, id: unknown): Promise<Outcome> {
    if (!hasTable(table) || id === undefined || id === null || id === '') return 'ignored';
    const t = deps.db.tableOf(table);
    const done = await deps.db.transaction('rw', t, async () => {
      const local = await t.get(id as string);
      if (local && !storeAllows(local, deps.activeStoreId())) return 'refused';
      if (local) await t.delete(id as string);
      return 'applied';
    });
    if (done === 'applied') markLocallyDeleted(table, id, undefined, deps.storage, now());
    return done;
  }

  async function setQty(productId: unknown, qty: unknown, updatedAt: unknown): Promise<Outcome> {
    if (!hasTable('products') || productId === undefined || productId === null) return 'ignored';
    const t = deps.db.products;
    const amount = Number(qty);
    if (!Number.isFinite(amount)) return 'ignored';
    return deps.db.transaction('rw', t, async () => {
      const local = await t.get(productId as string);
      if (!local) return 'ignored';
      if (!storeAllows(local, deps.activeStoreId())) return 'refused';
      if (!isNewer(local, { updated_at: updatedAt })) return 'kept';
      await t.update(productId as string, { qty: amount, updated_at: updatedAt, lan_synced: 1 });
      return 'applied';
    });
  }

  async function invoiceDeleted(payload: Row): Promise<Outcome> {
    if (!hasId(payload) || !hasTable('invoices')) return 'ignored';
    const invoice = await deps.db.invoices.get(payload.id);
    if (invoice && !storeAllows(invoice, deps.activeStoreId())) return 'refused';
    const restore = stockToRestore(invoice);
    if (restore.size > 0) {
      await deps.db.transaction('rw', deps.db.products, async () => {
        for (const [productId, amount] of restore) {
          const product = await deps.db.products.get(productId);
          if (!product) continue;
          await deps.db.products.update(productId, { qty: (Number(product.qty) || 0) + amount, synced: 0, updated_at: new Date(now()).toISOString() });
          console.info(`[LanReceiver] Restored stock for ${product.name}: +${amount}`);
        }
      });
    }
    return deleteRecord('invoices', payload.id);
  }

  async function productUpdated(payload: Row): Promise<Outcome> {
    const fields = partialFields(payload);
    if (!fields) return storeRecord('products', payload);
    if (!hasId(payload) || !hasTable('products')) return 'ignored';
    if ('id' in fields || 'storeId' in fields || 'store_id' in fields || 'synced' in fields) return 'refused';
    const t = deps.db.products;
    return deps.db.transaction('rw', t, async () => {
      const local = await t.get(payload.id);
      if (!local) return 'ignored';
      if (!storeAllows(local, deps.activeStoreId())) return 'refused';
      await t.put({ ...local, ...fields, lan_synced: 1 });
      return 'applied';
    });
  }

  async function serialSaved(payload: Row): Promise<Outcome> {
    if (!hasId(payload, 'productId') || !hasTable('product_serials')) return 'ignored';
    if (!storeAllows(payload, deps.activeStoreId())) return 'refused';
    const numbers = serialNumbers(payload);
    if (numbers.length === 0) return 'ignored';
    const t = deps.db.product_serials;
    return deps.db.transaction('rw', t, async () => {
      const present = new Set((await t.where('productId').equals(payload.productId).toArray()).map((r) => String(r.imei ?? r.serial ?? '')));
      let added = 0;
      for (const imei of numbers) {
        if (present.has(imei)) continue;
        await t.add({ productId: payload.productId, imei, status: 'available', inwardDate: payload.inwardDate ?? null, ...LAN_MARKS });
        added++;
      }
      return added > 0 ? 'applied' : 'kept';
    });
  }

  async function loyaltyUpdated(payload: Row): Promise<Outcome> {
    if (!hasId(payload, 'customerId') || !hasTable('customers')) return 'ignored';
    const points = Number(payload.points);
    if (!Number.isFinite(points)) return 'ignored';
    const t = deps.db.customers;
    return deps.db.transaction('rw', t, async () => {
      const local = await t.get(payload.customerId);
      if (!local) return 'ignored';
      if (!storeAllows(local, deps.activeStoreId())) return 'refused';
      if (!isNewer(local, payload)) return 'kept';
      await t.update(payload.customerId, { points, updated_at: payload.updated_at, lan_synced: 1 });
      return 'applied';
    });
  }

  function staffSaved(payload: Row): Outcome {
    if (!hasId(payload)) return 'ignored';
    const list: Row[] = readJson(deps.storage, 'trova_users_data', []);
    const users = Array.isArray(list) ? list : [];
    const at = users.findIndex((u) => u?.id === payload.id);
    if (at >= 0) users[at] = { ...users[at], ...payload, lan_synced: 1 };
    else users.push({ ...payload, lan_synced: 1 });
    writeJson(deps.storage, 'trova_users_data', users);
    if (deps.storage?.getItem('trova_user_id') === String(payload.id)) writeJson(deps.storage, 'trova_current_user', payload);
    return 'applied';
  }

  function revokeAccess(reason: unknown, message: unknown): Outcome {
    console.warn('[LanReceiver] Access revoked:', reason);
    for (const key of ['trova_auth_token', 'trova_user_id', 'trova_user_role', 'trova_current_permissions']) deps.storage?.removeItem(key);
    dispatch('lan_access_revoked', { reason, message });
    deps.signOut?.(typeof message === 'string' && message ? message : null);
    return 'applied';
  }

  function staffDeleted(payload: Row): Outcome {
    if (!hasId(payload)) return 'ignored';
    const list = readJson(deps.storage, 'trova_users_data', []);
    writeJson(deps.storage, 'trova_users_data', (Array.isArray(list) ? list : []).filter((u: Row) => u?.id !== payload.id));
    if (deps.storage?.getItem('trova_user_id') === String(payload.id)) return revokeAccess('user_deleted', 'Your account has been removed');
    return 'applied';
  }

  async function permissionsChanged(payload: Row): Promise<Outcome> {
    if (!hasId(payload, 'userId')) return 'ignored';
    const userId = String(payload.userId);
    const companies = payload.allowedCompanies ?? payload.allowed_companies;
    writeJson(deps.storage, `trova_permissions_${userId}`, payload.permissions ?? {});
    if (hasTable('users')) {
      try {
        const row = await deps.db.users.get(userId);
        if (row) {
          const pick = (k: string, fallback: unknown) => payload[k] ?? row[k] ?? fallback;
          await deps.db.users.update(userId, {
            permissions: pick('permissions', {}), permissionScope: pick('permissionScope', 'global'),
            allowedCategories: pick('allowedCategories', []), allowedProducts: pick('allowedProducts', []),
            excludedCategories: pick('excludedCategories', []), excludedProducts: pick('excludedProducts', []),
            allowedCompanies: companies ?? row.allowedCompanies ?? row.allowed_companies ?? [],
            allowed_companies: companies ?? row.allowed_companies ?? row.allowedCompanies ?? [],
          });
        }
      } catch (error) {
        console.warn('[LanReceiver] Could not update user permissions:', error);
      }
    }
    if (deps.storage?.getItem('trova_user_id') === userId) writeJson(deps.storage, 'trova_current_permissions', payload.permissions ?? {});
    dispatch('lan_permissions_changed', {
      userId, permissions: payload.permissions, permissionScope: payload.permissionScope, allowedCategories: payload.allowedCategories,
      allowedProducts: payload.allowedProducts, excludedCategories: payload.excludedCategories, excludedProducts: payload.excludedProducts,
      allowedCompanies: companies, allowed_companies: companies,
    });
    return 'applied';
  }

  function mergeSettings(key: string, windowEvent: string, payload: Row): Outcome {
    const current = readJson(deps.storage, key, {});
    writeJson(deps.storage, key, { ...(isRow(current) ? current : {}), ...payload, lan_synced: 1, updated_at: now() });
    dispatch(windowEvent, payload);
    return 'applied';
  }

  async function fullResync(payload: Row): Promise<Outcome> {
    if (payload.target_device_id !== deps.ownDeviceId()) return 'ignored';
    const data = isRow(payload.data) ? payload.data : {};
    const lists: [string, unknown][] = [
      ['products', data.products], ['invoices', data.invoices], ['customers', data.customers], ['expenses', data.expenses],
      ['quotations', data.quotations], ['vouchers', data.vouchers], ['price_lists', data.priceLists], ['product_prices', data.productPrices], ['params', data.params],
    ];
    try {
      let applied = 0;
      for (const [table, rows] of lists) {
        if (!Array.isArray(rows) || rows.length === 0) continue;
        for (const row of rows) if (isRow(row) && (await storeRecord(table, row, { keepUnsynced: true })) === 'applied') applied++;
      }
      if (isRow(data.settings)) mergeSettings('trova_store_settings', 'lan_settings_updated', data.settings);
      if (isRow(data.templateSettings)) mergeSettings('trova_template_settings', 'lan_template_updated', data.templateSettings);
      dispatch('lan_full_resync_complete', { applied });
      return 'applied';
    } catch (error) {
      dispatch('lan_full_resync_failed', error);
      throw error;
    }
  }

  async function apply(change: LanChange): Promise<Outcome> {
    const sender = acceptSender(change.event, { deviceId: change.device_id, ownDeviceId: deps.ownDeviceId(), fromHub: change.fromHub });
    if (sender === 'own') return 'ignored';
    if (sender === 'not_owner') {
      console.warn('[LanReceiver] Owner-only event from a staff device dropped:', change.event);
      return 'refused';
    }
    const plan = planFor(change.event);
    if (plan.kind === 'unknown') {
      console.warn('[LanReceiver] Unknown event type:', change.event);
      return 'unknown';
    }
    if (plan.kind === 'log') {
      console.info('[LanReceiver]', change.event);
      return 'ignored';
    }
    if (!isRow(change.payload)) return 'ignored';
    const p = change.payload;
    switch (plan.kind) {
      case 'store': return storeRecord(plan.table, p, { ledger: plan.ledger });
      case 'delete': return deleteRecord(plan.table, p.id);
      case 'invoice_deleted': return invoiceDeleted(p);
      case 'product_updated': return productUpdated(p);
      case 'serial_saved': return serialSaved(p);
      case 'stock_transferred': {
        const a = await setQty(p.sourceProductId, p.sourceNewQty, p.updated_at);
        const b = await setQty(p.destProductId, p.destNewQty, p.updated_at);
        return a === 'applied' || b === 'applied' ? 'applied' : a;
      }
      case 'stock_deducted': return setQty(p.productId, p.newQty, p.updated_at);
      case 'loyalty_updated': return loyaltyUpdated(p);
      case 'staff_saved': return staffSaved(p);
      case 'staff_deleted': return staffDeleted(p);
      case 'permissions_changed': return permissionsChanged(p);
      case 'access_revoked': return revokeAccess(p.reason, p.message);
      case 'commission_rules_deleted': {
        const ids = Array.isArray(p.ids) ? p.ids : [];
        for (const id of ids) await deleteRecord('commission_rules', id);
        return ids.length ? 'applied' : 'ignored';
      }
      case 'settings': return mergeSettings(plan.key, plan.windowEvent, p);
      case 'full_resync_data': return fullResync(p);
      case 'entity_deleted': {
        const table = String(p.table ?? '');
        if (!DELETABLE_TABLES.includes(table)) {
          console.warn('[LanReceiver] Unknown table for delete:', table);
          return 'refused';
        }
        return deleteRecord(table, p.id);
      }
    }
  }

  /** One message; a failure is logged and the next message is handled normally. */
  async function handle(change: LanChange): Promise<Outcome> {
    try {
      return await apply(change);
    } catch (error) {
      console.error('[LanReceiver] Error handling message:', error);
      return 'ignored';
    }
  }

  return { handle };
}
