// Damaged returns with a missing name or value get them back from their product or the bill they
// were sold on.
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecordsBulk } from './bulkWrite';

export const needsFix = (d: LocalRow) => !d.name || String(d.name).trim() === '' || String(d.name).trim() === '-' || !(Number(d.value) > 0);

export async function fixDamagedRecords(db: KestrovaDB = localDb): Promise<number> {
  const records = await db.damaged_products.toArray();
  const queued = new Set((await db.syncQueue.where('table').equals('damaged_products').toArray()).map((e) => String((e.payload as LocalRow)?.id)));
  const fixed: LocalRow[] = [];
  for (const d of records) {
    const next: LocalRow = { ...d };
    let filled = false;
    const qty = Number(d.qty) || 1;
    if (needsFix(d) && d.productId) {
      const p = await db.products.get(String(d.productId));
      if (p) {
        if (!next.name || ['', '-'].includes(String(next.name).trim())) { next.name = p.name; filled = true; }
        if (!(Number(next.value) > 0) && Number(p.sellPrice) > 0) { next.value = Number(p.sellPrice) * qty; filled = true; }
      }
    }
    const bill = d.originalInvoiceId ? await db.invoices.get(String(d.originalInvoiceId)) : undefined;
    if (needsFix(next) && bill) {
      const lines = (bill.items as LocalRow[]) ?? [];
      const line = d.productId ? lines.find((l) => String(l.productId) === String(d.productId) || String(l.id) === String(d.productId)) : lines.find((l) => String(l.description ?? '').trim());
      if (line) {
        if (!next.name || ['', '-'].includes(String(next.name).trim())) { next.name = line.description || line.name; filled = true; }
        if (!(Number(next.value) > 0)) { next.value = (Number(line.rate) || Number(line.sellPrice) || 0) * (Number(line.qty) || 1); filled = true; }
      }
    }
    if (!next.companyId && bill?.companyId) { next.companyId = bill.companyId; filled = true; }
    if (filled || (next.companyId && !queued.has(String(d.id)))) fixed.push(next);
  }
  if (fixed.length) await saveLocalRecordsBulk([{ table: 'damaged_products', rows: fixed, action: 'UPDATE' }], db);
  return fixed.length;
}
