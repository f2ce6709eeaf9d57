import Dexie from 'dexie';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB, declareVersions, withDbRetry } from './localDb';
import { isTransientDbError, retryDbAction } from './dbErrors';

// The layout existing installations hold, table by table: key, secondary indexes, indexes `synced`.
const EXPECTED: Record<string, [string, string, boolean]> = {
  products: ['id', 'vendor category type dateAdded barcode name exchangeValidity parent_id stockBaselineQty companyId', true],
  invoices: ['id', 'category status date customer_name invoiceNo customerPhone [customerPhone+date] exchangeStatus tds_challan_id companyId voucherCode originalInvoiceId linkedInvoiceId customerId', true],
  customers: ['id', 'phone name priceListId points mPin', true],
  expenses: ['id', 'date category payment_source companyId linkedInvoiceId linkedInvoiceNo', true],
  syncQueue: ['++id', 'table action timestamp', false],
  vouchers: ['++id', 'code type status expiryDate', true],
  product_batches: ['++id', 'productId batchNumber expiryDate companyId', true],
  product_serials: ['++id', 'productId imei status companyId', true],
  price_lists: ['++id', 'name', true],
  product_prices: ['++id', '[productId+priceListId] priceListId', true],
  params: ['++id', 'key value', true],
  held_orders: ['++id', 'date customerName customerPhone amount', true],
  suppliers: ['id', 'name phone companyId', true],
  purchases: ['id', 'supplierId date status companyId', true],
  users: ['id', 'username role active storeId allowedCompanies', true],
  audit_logs: ['id', 'userId action timestamp companyId', true],
  damaged_products: ['id', 'storeId productId originalInvoiceId dateAdded', true],
  commission_rules: ['id', 'staff_id name type payment_method companyId', true],
  staff_commissions: ['id', 'staff_id invoice_id date companyId', true],
  staff_payouts: ['id', 'staff_id amount gross_salary extra_amount advance_deducted date payment_source companyId', true],
  stores: ['id', 'ownerId name', true],
  warehouses: ['id', 'storeId name', true],
  quotations: ['id', 'storeId date customerName invoiceNo companyId stockStatus', true],
  product_variations: ['id', 'productId name sku storeId', true],
  supplier_payouts: ['id', 'supplierId amount date storeId payment_source tds_challan_id companyId', true],
  label_templates: ['id', 'name storeId', true],
  ledger_entries: ['id', 'customerId type amount date storeId companyId', true],
  exchange_transactions: ['id', 'invoiceId itemId type date', true],
  pincode_cache: ['pin', 'fetchedAt', false],
  auto_backups: ['date', 'savedAt', false],
  tds_challans: ['id', 'storeId challan_no date section', true],
  template_thumbnails: ['id', 'settingsHash updatedAt', false],
  product_stock: ['id', 'storeId companyId productId [companyId+productId]', true],
  stock_adjustments: ['id', 'storeId companyId productId date', true],
  customer_loyalty_points: ['id', 'storeId companyId customerId [companyId+customerId]', true],
  staff_attendance: ['id', 'staff_id date status store_id company_id [staff_id+date]', true],
  staff_notices: ['id', 'staff_id store_id read', true],
  staff_advances: ['id', 'staff_id store_id date status company_id', true],
  staff_members: ['id', 'store_id name phone active company_id', true],
  owner_list_categories: ['id', 'store_id company_id kind name', true],
  loan_items: ['id', 'store_id company_id category nextDueDate archivedAt', true],
  loan_payments: ['id', 'store_id company_id loanItemId forDueDate paidAt', true],
  owner_notes: ['id', 'store_id company_id category reminderAt', true],
  personal_expenses: ['id', 'user_id storeId companyId date', true],
  ca_personal_outbox: ['id', 'userId storeId', false],
  invoice_number_highs: ['id', '', false],
  bill_suppliers: ['id', 'keys', false],
};

/** Reads the layout from IndexedDB itself, not from Dexie's idea of it. */
function layoutOnDisk(idb: IDBDatabase) {
  const names = Array.from(idb.objectStoreNames);
  const tx = idb.transaction(names, 'readonly');
  const out: Record<string, { key: string; indexes: string[] }> = {};
  for (const name of names) {
    const store = tx.objectStore(name);
    const key = (store.autoIncrement ? '++' : '') + String(store.keyPath);
    const indexes = Array.from(store.indexNames).map((i) => {
      const path = store.index(i).keyPath;
      return Array.isArray(path) ? `[${path.join('+')}]` : String(path);
    });
    out[name] = { key, indexes: indexes.sort() };
  }
  return out;
}

let n = 0;
const freshName = () => `KestrovaDB-test-${++n}`;
const opened: Dexie[] = [];
afterEach(async () => {
  for (const db of opened.splice(0)) await db.delete();
});

describe('local database', () => {
  it('creates all 47 tables of version 47 with their exact keys and indexes, and keeps rows over a reopen', async () => {
    const name = freshName();
    const db = new KestrovaDB(name, { reloadOnVersionChange: false });
    opened.push(db);
    await db.open();
    expect(db.verno).toBe(47);
    const disk = layoutOnDisk(db.backendDB());
    expect(Object.keys(disk).sort()).toEqual(Object.keys(EXPECTED).sort());
    expect(Object.keys(disk)).toHaveLength(47);
    for (const [table, [key, indexes, synced]] of Object.entries(EXPECTED)) {
      const want = [...indexes.split(' ').filter(Boolean), ...(synced ? ['synced'] : [])].sort();
      expect({ table, ...disk[table] }).toEqual({ table, key, indexes: want });
    }

    await db.products.put({ id: 'p1', name: 'Soap', synced: 0 });
    db.close();
    const again = new KestrovaDB(name, { reloadOnVersionChange: false });
    opened.push(again);
    expect(await again.products.get('p1')).toMatchObject({ name: 'Soap' });
    expect(again.verno).toBe(47);
  });

  it('upgrades an installation at version 13 without losing rows', async () => {
    const name = freshName();
    const old = new Dexie(name);
    declareVersions(old, 13);
    await old.open();
    await old.table('customers').put({ id: 'c1', name: 'Asha', phone: '9876543210', synced: 1 });
    await old.table('users').put({ id: 'u1', username: 'asha', storeId: 's1' });
    old.close();

    const db = new KestrovaDB(name, { reloadOnVersionChange: false });
    opened.push(db);
    await db.open();
    expect(await db.customers.get('c1')).toMatchObject({ name: 'Asha' });
    expect(await db.users.where('storeId').equals('s1').count()).toBe(1);
    expect(db.tables.map((t) => t.name)).toContain('ca_personal_outbox');
    // a row without companyId is simply not listed by that index
    await db.invoices.bulkPut([{ id: 'i1', companyId: 'default' }, { id: 'i2' }]);
    expect(await db.invoices.where('companyId').equals('default').primaryKeys()).toEqual(['i1']);
  });

  it('closes, fires localdb-versionchange and reloads a second later when another tab opens a newer version', async () => {
    const name = freshName();
    const events: string[] = [];
    const listener = (e: Event) => events.push(e.type);
    const reload = vi.fn();
    vi.stubGlobal('window', Object.assign(new EventTarget(), { location: { reload } }));
    window.addEventListener('localdb-versionchange', listener);
    try {
      const db = new KestrovaDB(name);
      await db.open();
      const newer = new Dexie(name);
      declareVersions(newer);
      newer.version(44).stores({ extra: 'id' });
      opened.push(newer);
      await newer.open();
      expect(events).toContain('localdb-versionchange');
      expect(db.isOpen()).toBe(false);
      expect(reload).not.toHaveBeenCalled();
      await vi.waitFor(() => expect(reload).toHaveBeenCalledTimes(1), { timeout: 1500, interval: 50 });
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('database retry', () => {
  it.each([
    [{ name: 'AbortError' }, true],
    [{ name: 'InvalidStateError' }, true],
    [{ message: 'Connection is closed' }, true],
    [{ message: 'UnknownError: backend aborted the operation' }, true],
    [{ message: 'The transaction was aborted' }, true],
    [{ name: 'ConstraintError', message: 'Key already exists' }, false],
    [null, false],
  ])('%o transient: %s', (error, transient) => {
    expect(isTransientDbError(error)).toBe(transient);
  });

  it('reopens exactly once for two transient failures, then gives the fallback or rethrows', async () => {
    const abort = Object.assign(new Error('aborted'), { name: 'AbortError' });
    const hooks = { open: vi.fn(async () => {}), reopen: vi.fn(async () => {}) };
    const action = vi.fn(async () => {
      throw abort;
    });
    expect(await retryDbAction(action, hooks, { fallback: 'none' })).toBe('none');
    expect(action).toHaveBeenCalledTimes(2);
    expect(hooks.reopen).toHaveBeenCalledTimes(1);
    await expect(retryDbAction(action, hooks, { throwOnFailure: true })).rejects.toBe(abort);

    const other = vi.fn(async () => {
      throw new Error('bad key');
    });
    expect(await retryDbAction(other, hooks, { fallback: 0 })).toBe(0);
    expect(other).toHaveBeenCalledTimes(1);
  });

  it('runs against the shared handle after opening it', async () => {
    expect(await withDbRetry(async () => 7)).toBe(7);
  });
});
