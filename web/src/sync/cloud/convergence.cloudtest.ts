// Several devices of one shop make offline changes, lose their connection, lose answers and restart
// in the middle of uploads; once all are online and quiet they must hold exactly what the back end
// holds: nothing lost, nothing twice, nothing deleted brought back, the same stock and balances.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { afterAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { saveLocalRecord, deleteLocalRecord } from '../localWrite';
import { type Device, createShop, haveCloud, openDevice, serviceClient } from './harness';

function prng(seed: number) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const SEED = Number(process.env.KESTROVA_SYNC_SEED ?? Math.floor(Math.random() * 2 ** 31));
const STEPS = Number(process.env.KESTROVA_SYNC_STEPS ?? 240);
const START_QTY = 10_000;

const devices: Device[] = [];
afterAll(async () => {
  for (const d of devices) await d.close();
});

describe.skipIf(!haveCloud)('convergence of several devices', () => {
  it('ends with every device holding the back end\'s rows, stock and balances', async () => {
    console.log(`[convergence] seed ${SEED} (KESTROVA_SYNC_SEED=${SEED} repeats this run)`);
    const rand = prng(SEED);
    const pick = <T>(list: T[]): T => list[Math.floor(rand() * list.length)];
    const shop = await createShop(1);
    const other = await createShop(0);
    const a = await openDevice(shop.owner, shop.storeId, 'owner-a');
    const b = await openDevice(shop.owner, shop.storeId, 'owner-b');
    const c = await openDevice(shop.staff[0], shop.storeId, 'staff-c');
    const stranger = await openDevice(other.owner, other.storeId, 'other-shop');
    devices.push(a, b, c, stranger);
    const shopDevices = [a, b, c];
    const storeId = shop.storeId;

    // What the shop did, to check the end state against.
    const created = { products: new Set<string>(), invoices: new Set<string>(), customers: new Set<string>(), ledger_entries: new Set<string>() };
    const deleted = { invoices: new Set<string>(), customers: new Set<string>(), ledger_entries: new Set<string>() };
    const ownInvoices = new Map<Device, string[]>();

    // A few products everyone knows, made on one device and spread by a first sync.
    for (let i = 0; i < 4; i++) {
      const p = await saveLocalRecord('products', { storeId, name: `Item ${i}`, qty: START_QTY, sellPrice: 10 + i, unit: 'pcs' }, { db: a.db });
      created.products.add(p.id);
    }
    await a.service.processQueue(storeId, { force: true });
    for (const d of shopDevices) await d.puller.pullChanges(storeId);
    const productIds = [...created.products];

    const withRow = async (d: Device, table: string, id: string) => d.db.tableOf(table).get(id);

    const actions: ((d: Device) => Promise<void>)[] = [
      // a sale: an invoice and the stock it takes
      async (d) => {
        const lines = Array.from({ length: 1 + Math.floor(rand() * 3) }, () => ({ productId: pick(productIds), qty: 1 + Math.floor(rand() * 4) }));
        const inv = await saveLocalRecord('invoices', {
          storeId, invoiceNo: `INV-${randomUUID().slice(0, 6)}`, date: '2026-12-19', grandTotal: lines.length * 10,
          items: lines.map((l) => ({ ...l, description: 'x', price: 10 })),
        }, { db: d.db });
        created.invoices.add(inv.id);
        ownInvoices.set(d, [...(ownInvoices.get(d) ?? []), inv.id]);
        for (const l of lines) {
          const p = await withRow(d, 'products', l.productId);
          if (p) await saveLocalRecord('products', { ...p, qty: Number(p.qty) - l.qty }, { db: d.db });
        }
      },
      // a device deletes one of its own bills and puts the stock back
      async (d) => {
        const mine = (ownInvoices.get(d) ?? []).filter((id) => !deleted.invoices.has(id));
        if (!mine.length) return;
        const id = pick(mine);
        const inv = await withRow(d, 'invoices', id);
        if (!inv) return;
        for (const l of inv.items ?? []) {
          const p = await withRow(d, 'products', l.productId);
          if (p) await saveLocalRecord('products', { ...p, qty: Number(p.qty) + Number(l.qty) }, { db: d.db });
        }
        await deleteLocalRecord('invoices', id, { db: d.db, storeId, storage: d.storage });
        deleted.invoices.add(id);
      },
      // a product edit that does not touch stock
      async (d) => {
        const p = await withRow(d, 'products', pick(productIds));
        if (p) await saveLocalRecord('products', { ...p, sellPrice: Math.round(rand() * 100) }, { db: d.db });
      },
      async (d) => {
        const cst = await saveLocalRecord('customers', { storeId, name: `Customer ${randomUUID().slice(0, 4)}`, phone: String(9e9 + Math.floor(rand() * 1e9)) }, { db: d.db });
        created.customers.add(cst.id);
      },
      async (d) => {
        const list = (await d.db.customers.toArray()).filter((x) => x.storeId === storeId);
        if (!list.length) return;
        const cst = pick(list);
        await saveLocalRecord('customers', { ...cst, name: `${cst.name}*` }, { db: d.db });
      },
      async (d) => {
        const list = (await d.db.customers.toArray()).filter((x) => x.storeId === storeId);
        if (!list.length || rand() < 0.5) return;
        const cst = pick(list);
        await deleteLocalRecord('customers', cst.id, { db: d.db, storeId, storage: d.storage });
        deleted.customers.add(cst.id);
      },
      async (d) => {
        const list = (await d.db.customers.toArray()).filter((x) => x.storeId === storeId);
        if (!list.length) return;
        const e = await saveLocalRecord('ledger_entries', {
          storeId, customerId: pick(list).id, type: rand() < 0.5 ? 'credit' : 'payment', amount: 1 + Math.floor(rand() * 500), date: '2026-12-19',
        }, { db: d.db });
        created.ledger_entries.add(e.id);
      },
      async (d) => {
        const list = (await d.db.ledger_entries.toArray()).filter((x) => x.storeId === storeId);
        if (!list.length || rand() < 0.5) return;
        const e = pick(list);
        await deleteLocalRecord('ledger_entries', e.id, { db: d.db, storeId, storage: d.storage });
        deleted.ledger_entries.add(e.id);
      },
    ];

    const started = Date.now();
    for (let step = 0; step < STEPS && Date.now() - started < 40_000; step++) {
      const d = pick(shopDevices);
      const roll = rand();
      if (roll < 0.12) d.wire.offline = !d.wire.offline;
      else if (roll < 0.2) {
        // a restart in the middle of an upload: the answer is lost, the page starts again
        d.wire.loseAnswers = true;
        await d.service.processQueue(storeId, { force: true }).catch(() => {});
        d.wire.loseAnswers = false;
        d.restart();
      } else if (roll < 0.35) {
        if (!d.wire.offline) {
          if (rand() < 0.5) await d.service.processQueue(storeId, { force: rand() < 0.5 });
          else await d.puller.pullChanges(storeId);
        }
      } else await pick(actions)(d);
    }

    // Everyone back online until a whole round moves nothing.
    for (const d of shopDevices) {
      d.wire.offline = false;
      d.wire.loseAnswers = false;
      d.service.resetBackoff();
    }
    for (let round = 0; round < 12; round++) {
      let moved = 0;
      for (const d of shopDevices) {
        for (let i = 0; i < 10 && (await d.db.syncQueue.count()) > 0; i++) {
          moved++;
          await d.service.processQueue(storeId, { force: true });
        }
      }
      for (const d of shopDevices) await d.puller.pullChanges(storeId);
      const queued = await Promise.all(shopDevices.map((d) => d.db.syncQueue.count()));
      if (moved === 0 && queued.every((n) => n === 0)) break;
    }

    // The back end's copy.
    const admin = serviceClient();
    const cloud = async (table: string, cols: string) => {
      const { data, error } = await admin.from(table).select(cols).eq('store_id', storeId).order('id');
      if (error) throw new Error(error.message);
      return data as any[];
    };
    const cloudProducts = await cloud('products', 'id, name, stock_quantity, selling_price');
    const cloudInvoices = await cloud('invoices', 'id, invoice_number');
    const cloudCustomers = await cloud('customers', 'id, name, phone');
    const cloudLedger = await cloud('ledger_entries', 'id, customer_id, amount');

    const shape = {
      products: cloudProducts.map((r) => `${r.id}|${r.name}|${Number(r.stock_quantity)}|${Number(r.selling_price)}`),
      invoices: cloudInvoices.map((r) => `${r.id}|${r.invoice_number}`),
      customers: cloudCustomers.map((r) => `${r.id}|${r.name}|${r.phone}`),
      ledger_entries: cloudLedger.map((r) => `${r.id}|${r.customer_id}|${Number(r.amount)}`),
    };
    const firstDifference = (label: string, want: string[], got: string[]) => {
      const w = new Set(want);
      const g = new Set(got);
      const missing = want.find((x) => !g.has(x));
      const extra = got.find((x) => !w.has(x));
      if (missing || extra) throw new Error(`seed ${SEED}: ${label} differs; first missing ${missing ?? '-'}, first extra ${extra ?? '-'}`);
    };

    for (const d of shopDevices) {
      const mine = async (table: string) => (await d.db.tableOf(table).toArray()).filter((r) => r.storeId === storeId).sort((x, y) => String(x.id).localeCompare(String(y.id)));
      firstDifference(`${d.name} products`, shape.products, (await mine('products')).map((r) => `${r.id}|${r.name}|${Number(r.qty)}|${Number(r.sellPrice)}`));
      firstDifference(`${d.name} invoices`, shape.invoices, (await mine('invoices')).map((r) => `${r.id}|${r.invoiceNo}`));
      firstDifference(`${d.name} customers`, shape.customers, (await mine('customers')).map((r) => `${r.id}|${r.name}|${r.phone}`));
      firstDifference(`${d.name} ledger`, shape.ledger_entries, (await mine('ledger_entries')).map((r) => `${r.id}|${r.customerId}|${Number(r.amount)}`));
      expect(await d.db.syncQueue.count(), `${d.name} queue`).toBe(0);
      const unsynced = (await Promise.all(['products', 'invoices', 'customers', 'ledger_entries'].map((t) => d.db.tableOf(t).where('synced').equals(0).count())));
      expect(unsynced, `${d.name} unsynced rows`).toEqual([0, 0, 0, 0]);
    }

    // Nothing deleted came back; everything made and not deleted is there once.
    const ids = (rows: any[]) => new Set(rows.map((r) => String(r.id)));
    for (const [table, rows] of [['invoices', cloudInvoices], ['customers', cloudCustomers], ['ledger_entries', cloudLedger]] as const) {
      const present = ids(rows);
      for (const id of deleted[table]) expect(present.has(id), `seed ${SEED}: deleted ${table} ${id} came back`).toBe(false);
      for (const id of created[table]) if (!deleted[table].has(id)) expect(present.has(id), `seed ${SEED}: ${table} ${id} lost`).toBe(true);
    }

    // Stock: what the surviving bills took, from every device, all of it.
    const { data: bills } = await admin.from('invoices').select('id, items, items_compressed, items_is_compressed').eq('store_id', storeId);
    const sold = new Map<string, number>();
    for (const inv of await Promise.all(cloudInvoices.map((r) => a.db.invoices.get(r.id)))) {
      for (const l of inv?.items ?? []) sold.set(l.productId, (sold.get(l.productId) ?? 0) + Number(l.qty));
    }
    expect(bills?.length).toBe(cloudInvoices.length);
    for (const p of cloudProducts) expect(Number(p.stock_quantity), `seed ${SEED}: stock of ${p.name}`).toBe(START_QTY - (sold.get(p.id) ?? 0));

    // Balances agree (the ledger rows are the same everywhere, so are their sums per customer).
    const balance = (rows: { customerId: string; amount: number }[]) => {
      const m = new Map<string, number>();
      for (const r of rows) m.set(r.customerId, (m.get(r.customerId) ?? 0) + Number(r.amount));
      return [...m].sort().map(([k, v]) => `${k}:${v}`);
    };
    const cloudBalance = balance(cloudLedger.map((r) => ({ customerId: r.customer_id, amount: r.amount })));
    for (const d of shopDevices) {
      expect(balance((await d.db.ledger_entries.toArray()).filter((r) => r.storeId === storeId) as any)).toEqual(cloudBalance);
    }

    // The other shop's device sees none of it, even asking for this store by name.
    await stranger.puller.pullChanges(other.storeId, true);
    for (const table of ['products', 'invoices', 'customers', 'ledger_entries']) {
      expect(await stranger.db.tableOf(table).count(), `other shop's ${table}`).toBe(0);
    }
    const peek = await stranger.client.from('products').select('id').eq('store_id', storeId);
    expect(peek.data ?? []).toEqual([]);
  });
});
