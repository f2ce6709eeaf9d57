// Totals of a 500-line bill and the local save of a 50-line bill, each beside its limit: the
// same arithmetic as one plain loop, and the same record put into IndexedDB directly.
// IndexedDB here is the in-memory implementation the unit tests use, not a browser's.
import { computeBillTotals } from '../../web/src/sales/totals';
import { KestrovaDB } from '../../web/src/sync/localDb';
import { saveLocalRecord } from '../../web/src/sync/localWrite';
import type { InvoiceItem } from '../../web/src/sales/invoiceRecord';

declare const test: (name: string, fn: () => Promise<void> | void) => void;

const RATES = [0, 5, 12, 18, 28];

function lines(count: number): InvoiceItem[] {
  return Array.from({ length: count }, (_, i) => ({
    id: `l${i}`, description: `Item ${i}`, productId: `p${i}`, qty: i % 9 === 0 ? -1 : 1 + (i % 4),
    rate: 10 + ((i * 37) % 990) + (i % 3) * 0.33, gstRate: RATES[i % RATES.length], isTaxInclusive: i % 2 === 0,
  }));
}

const r2 = (x: number) => Math.round((x + Number.EPSILON) * 100) / 100;

/** The limit: the same figures, one pass, no line rules or options. */
function plainTotals(items: InvoiceItem[]) {
  let taxable = 0;
  let tax = 0;
  let sold = 0;
  let back = 0;
  for (const l of items) {
    const a = Math.abs(l.qty);
    const g = Number(l.gstRate) || 0;
    let tx: number;
    let tt: number;
    if (l.isTaxInclusive) {
      const base = (l.rate * 100) / (100 + g);
      tx = r2(base * a);
      tt = r2((l.rate - base) * a);
    } else {
      tx = r2(l.rate * a);
      tt = r2((tx * g) / 100);
    }
    const gross = r2(tx + tt);
    if (l.qty > 0) {
      sold += gross;
      taxable += tx;
      tax += tt;
    } else {
      back += gross;
      taxable -= tx;
      tax -= tt;
    }
  }
  return { taxableAmount: r2(taxable), totalTax: r2(tax), totalAmount: r2(r2(sold) - r2(back)) };
}

function median(samples: number[]): number {
  const s = samples.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

/** Medians of two tasks timed in alternation, so that load on the machine hits both alike. */
function timePair(a: () => void, b: () => void, rounds: number): [number, number] {
  for (let i = 0; i < 200; i++) {
    a();
    b();
  }
  const sa: number[] = [];
  const sb: number[] = [];
  for (let i = 0; i < rounds; i++) {
    let t0 = performance.now();
    a();
    sa.push(performance.now() - t0);
    t0 = performance.now();
    b();
    sb.push(performance.now() - t0);
  }
  return [median(sa), median(sb)];
}

async function timeAsync(fn: (i: number) => Promise<unknown>, rounds: number): Promise<number> {
  for (let i = 0; i < 10; i++) await fn(-1 - i);
  const samples: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const t0 = performance.now();
    await fn(i);
    samples.push(performance.now() - t0);
  }
  return median(samples);
}

const print = (text: string) => console.log(`[bench] ${text}`);

test('totals of a 500-line bill', () => {
  const items = lines(500);
  const company = { isGSTEnabled: true };
  const ours = computeBillTotals(items, {}, company, null, false, 0, null, null);
  const plain = plainTotals(items);
  if (ours.totalAmount !== plain.totalAmount || ours.totalTax !== plain.totalTax) {
    throw new Error(`figures differ: ${JSON.stringify(ours)} vs ${JSON.stringify(plain)}`);
  }
  const [t, p] = timePair(() => void computeBillTotals(items, {}, company, null, false, 0, null, null), () => void plainTotals(items), 3000);
  print(`totals, 500 lines: ${t.toFixed(3)} ms; plain loop ${p.toFixed(3)} ms; ratio ${(t / p).toFixed(2)} (aim: < 5 ms, ratio < 3)`);
});

test('local save of a 50-line bill', async () => {
  const db = new KestrovaDB(`bench-${Date.now()}`, { reloadOnVersionChange: false });
  await db.open();
  const items = lines(50);
  const totals = computeBillTotals(items, {}, { isGSTEnabled: true }, null, false, 0, null, null);
  const record = (i: number) => ({ id: `inv-${i}`, invoiceNo: `INV-${i}`, storeId: 's1', companyId: 'default', items, ...totals, grandTotal: totals.totalAmount });
  const ours = await timeAsync((i) => saveLocalRecord('invoices', record(i), { db, action: 'INSERT' }), 200);
  // The limit: the row and its queue entry put by hand in one IndexedDB transaction.
  const raw = db.backendDB();
  const bare = await timeAsync((i) => new Promise<void>((resolve, reject) => {
    const tx = raw.transaction(['invoices', 'syncQueue'], 'readwrite');
    const row = { ...record(100_000 + i), synced: 0, updated_at: new Date().toISOString() };
    tx.objectStore('invoices').put(row);
    tx.objectStore('syncQueue').add({ table: 'invoices', action: 'INSERT', payload: row, timestamp: Date.now() });
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
  }), 200);
  print(`local save, 50 lines: ${ours.toFixed(3)} ms; bare IndexedDB put ${bare.toFixed(3)} ms; ratio ${(ours / bare).toFixed(2)} (aim: < 20 ms)`);
  await db.delete();
});
