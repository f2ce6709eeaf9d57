// Purchase intake and supplier statements beside their limits. IndexedDB here is the in-memory
// implementation the unit tests use, not a browser's.
import { KestrovaDB } from '../../web/src/sync/localDb';
import { buildPurchaseGridRows, gridIntakes } from '../../web/src/purchases/purchaseGrid';
import { importPurchaseLines } from '../../web/src/purchases/purchaseStock';
import { buildSupplierBillStatement } from '../../web/src/purchases/purchasePdf';
import { supplierBalance } from '../../web/src/purchases/supplierBalance';

declare const test: (name: string, fn: () => Promise<void> | void) => void;

const print = (text: string) => console.log(`[bench] ${text}`);
const median = (s: number[]) => s.slice().sort((a, b) => a - b)[Math.floor(s.length / 2)];

function bill(id: string, lines: number) {
  const items = Array.from({ length: lines }, (_, i) => ({ name: `Item ${id} ${i}`, qty: 1 + (i % 7), buyRate: 10 + (i % 90), unit: 'pcs', taxable: 0, tax: 0, total: 0 }));
  return { id, type: 'purchase_invoice', storeId: 's1', companyId: 'default', supplierId: 'sup', supplierName: 'Star Traders', date: '2025-03-05', status: 'Unpaid', total: 1000, items, stockApplied: [] };
}

/** The limit: the products the intake creates and the stocked bill, with their queue entries, put in one transaction. */
function barePut(db: KestrovaDB, b: ReturnType<typeof bill>) {
  const raw = db.backendDB();
  return new Promise<void>((resolve, reject) => {
    const tx = raw.transaction(['products', 'purchases', 'syncQueue'], 'readwrite');
    const now = new Date().toISOString();
    for (const [i, l] of b.items.entries()) {
      const p = { id: `${b.id}-p${i}`, name: l.name, qty: l.qty, purchaseQty: l.qty, buyPrice: l.buyRate, purchaseHistory: [{ date: b.date, at: now, qty: l.qty, buyPrice: l.buyRate }], synced: 0, updated_at: now };
      tx.objectStore('products').put(p);
      tx.objectStore('syncQueue').add({ table: 'products', action: 'INSERT', payload: p, timestamp: Date.now() });
    }
    const stocked = { ...b, items: b.items.map((l) => ({ ...l, stockAdded: true, stockImportedQty: l.qty })), stockAdded: true, synced: 0 };
    tx.objectStore('purchases').put(stocked);
    tx.objectStore('syncQueue').add({ table: 'purchases', action: 'UPDATE', payload: stocked, timestamp: Date.now() });
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
  });
}

test('intake of a 500-line bill', async () => {
  const db = new KestrovaDB(`bench-purchases-${Date.now()}`, { reloadOnVersionChange: false });
  await db.open();
  const quick: number[] = [];
  const grid: number[] = [];
  const bare: number[] = [];
  for (let round = 0; round < 7; round++) {
    for (const [kind, out] of [['q', quick], ['g', grid]] as const) {
      const b = bill(`${kind}${round}`, 500);
      await db.purchases.put(b);
      const t0 = performance.now();
      if (kind === 'q') await importPurchaseLines({ billId: b.id, db });
      else await importPurchaseLines({ billId: b.id, db, lines: gridIntakes(buildPurchaseGridRows(b, [], false)).intakes });
      out.push(performance.now() - t0);
    }
    const t0 = performance.now();
    await barePut(db, bill(`b${round}`, 500));
    bare.push(performance.now() - t0);
  }
  const [q, g, p] = [median(quick), median(grid), median(bare)];
  print(`quick import, 500 lines: ${q.toFixed(1)} ms; bare IndexedDB bulk put ${p.toFixed(1)} ms; ratio ${(q / p).toFixed(2)} (aim: < 2)`);
  print(`grid save, 500 lines: ${g.toFixed(1)} ms; bare IndexedDB bulk put ${p.toFixed(1)} ms; ratio ${(g / p).toFixed(2)} (aim: < 2)`);
  await db.delete();
});

test('a supplier statement and balance over 10,000 bills', async () => {
  const db = new KestrovaDB(`bench-statement-${Date.now()}`, { reloadOnVersionChange: false });
  await db.open();
  const supplier = { id: 'sup', name: 'Star Traders' };
  const rows = [];
  for (let i = 0; i < 10_000; i++) {
    const day = `2025-${String(1 + (i % 12)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`;
    rows.push({ id: `b${i}`, type: 'purchase_invoice', supplierId: 'sup', supplierName: 'Star Traders', date: day, invoiceNo: `PI-${i}`, total: 100 + (i % 50), paidAmount: i % 3 === 0 ? 50 : 0,
      items: [{ name: `Item ${i}`, qty: 2, buyRate: 50, total: 100 }], stockApplied: [{ itemIndex: 0, productId: `p${i}`, qtyAdded: 2 }] });
    if (i % 3 === 0) rows.push({ id: `pay${i}`, type: 'payment_out', invoiceNo: 'PAYMENT', supplierId: 'sup', date: day, paid: 50, linkedPurchaseId: `b${i}` });
  }
  await db.purchases.bulkPut(rows);
  const raw = db.backendDB();
  const bareRead = () => new Promise<unknown[]>((resolve, reject) => {
    const q = raw.transaction('purchases').objectStore('purchases').getAll();
    q.onsuccess = () => resolve(q.result);
    q.onerror = () => reject(q.error);
  });
  const ours: number[] = [];
  const bare: number[] = [];
  let due = 0;
  for (let round = 0; round < 9; round++) {
    let t0 = performance.now();
    const all = await db.purchases.toArray();
    due = supplierBalance(supplier, all).due;
    buildSupplierBillStatement(supplier, all, '2025-01-01', '2025-12-31');
    ours.push(performance.now() - t0);
    t0 = performance.now();
    await bareRead();
    bare.push(performance.now() - t0);
  }
  const [o, b] = [median(ours), median(bare)];
  print(`statement and balance, 10,000 bills (due ${due.toFixed(2)}): ${o.toFixed(1)} ms; bare IndexedDB read ${b.toFixed(1)} ms; ratio ${(o / b).toFixed(2)} (aim: < 2)`);
  await db.delete();
});
