// "Remove from Daily": a supplier's tag leaves the daily bill lines of one side (sales or service),
// and its daily purchase invoices of that side go, in one local transaction with their queue
// entries, so a crash leaves either all of it or none.
import { BILL_SUPPLIER_TABLES, billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import type { SyncQueueEntry } from '../sync/queueBatch';
import { markLocallyDeleted } from '../sync/tombstones';
import { indexStandardProducts, isDailyLine, isServiceItem, nameKey } from './payables';
import { PurchaseError } from './purchaseErrors';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const companyOf = (r: LocalRow) => text(r.companyId ?? r.company_id) || 'default';

export async function removeSupplierFromDaily(a: {
  vendorName: string; storeId: string; companyId?: string; products: readonly LocalRow[]; scope: string; db?: KestrovaDB;
}): Promise<{ updatedCount: number; deletedPurchaseIds: string[] }> {
  const db = a.db ?? localDb;
  if (!text(a.storeId) || !text(a.vendorName)) throw new PurchaseError('storeSupplierRequired');
  if (a.scope !== 'sales' && a.scope !== 'service') throw new PurchaseError('badDailyScope');
  const company = text(a.companyId) || 'default';
  const vendor = nameKey(a.vendorName);
  const index = indexStandardProducts(a.products);
  const out = { updatedCount: 0, deletedPurchaseIds: [] as string[] };
  await db.transaction('rw', [db.invoices, db.purchases, db.syncQueue, ...BILL_SUPPLIER_TABLES.map((t) => db.tableOf(t))], async () => {
    const now = new Date().toISOString();
    for (const inv of await billsNamingSuppliers(db, [a.vendorName])) {
      if ((inv.storeId && inv.storeId !== a.storeId) || companyOf(inv) !== company || inv.type === 'credit_note') continue;
      if ((isServiceItem(inv) ? 'service' : 'sales') !== a.scope) continue;
      let hit = false;
      const items = (Array.isArray(inv.items) ? inv.items : []).map((l: LocalRow) => {
        if (nameKey(l.vendor) !== vendor || !isDailyLine(l, index)) return l;
        hit = true;
        return { ...l, vendor: '', vendorStatus: 'unpaid' };
      });
      if (!hit) continue;
      const payload = { ...inv, items, updated_at: now, synced: 0 };
      await db.invoices.put(payload);
      await db.syncQueue.add({ table: 'invoices', action: 'UPDATE', payload, timestamp: Date.now() } as SyncQueueEntry);
      out.updatedCount += 1;
    }
    for (const p of await db.purchases.toArray()) {
      if (p.isDailyMode !== true || (p.storeId && p.storeId !== a.storeId) || companyOf(p) !== company || (p.scope || 'sales') !== a.scope || nameKey(p.supplierName) !== vendor) continue;
      await db.purchases.delete(p.id);
      await db.syncQueue.add({ table: 'purchases', action: 'DELETE', payload: { id: p.id }, timestamp: Date.now() } as SyncQueueEntry);
      out.deletedPurchaseIds.push(String(p.id));
    }
  });
  for (const id of out.deletedPurchaseIds) markLocallyDeleted('purchases', id);
  return out;
}
