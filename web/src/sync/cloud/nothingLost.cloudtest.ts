// Against the real back end: two tills that gave one number to two bills both keep their bill (the
// later one renumbered), and an edit resent late never overwrites a newer edit from another device.
import { afterAll, describe, expect, it } from 'vitest';
import { saveLocalRecord } from '../localWrite';
import { type Device, createShop, haveCloud, openDevice, serviceClient } from './harness';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});
const open = async (...args: Parameters<typeof openDevice>) => {
  const d = await openDevice(...args);
  opened.push(d);
  return d;
};

describe.skipIf(!haveCloud)('nothing typed or saved is lost', () => {
  it('a bill whose number another till used first is renumbered on its device and lands', async () => {
    const shop = await createShop(1);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.staff[0], shop.storeId);
    const bill = (no: string, total: number) => ({ storeId: shop.storeId, invoiceNo: no, date: '2026-03-10T10:00:00+05:30', items: [], grandTotal: total });
    const onA = await saveLocalRecord('invoices', bill('INV-001', 100), { db: a.db, action: 'INSERT' });
    const onB = await saveLocalRecord('invoices', bill('INV-001', 200), { db: b.db, action: 'INSERT' });
    await saveLocalRecord('invoices', bill('INV-002', 300), { db: b.db, action: 'INSERT' });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    await b.service.processQueue(shop.storeId, { force: true });
    expect((await b.db.invoices.get(onB.id))!.invoiceNo).toBe('INV-003');
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('invoices').select('id, invoice_number, grand_total').eq('store_id', shop.storeId).order('invoice_number');
    expect(data!.map((r) => [r.invoice_number, Number(r.grand_total)])).toEqual([['INV-001', 100], ['INV-002', 300], ['INV-003', 200]]);
    expect(data!.find((r) => r.invoice_number === 'INV-001')!.id).toBe(onA.id);
  });

  it('a renumbered bill steps past the numbers other tills already used in the cloud, not only those this till knows', async () => {
    const shop = await createShop(1);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.staff[0], shop.storeId);
    const bill = (no: string, total: number) => ({ storeId: shop.storeId, invoiceNo: no, date: '2026-03-10T10:00:00+05:30', items: [], grandTotal: total });
    for (const [no, total] of [['INV-001', 100], ['INV-002', 110], ['INV-003', 120]] as const) {
      await saveLocalRecord('invoices', bill(no, total), { db: a.db, action: 'INSERT' });
    }
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    // B never pulled A's bills: only the cloud knows INV-002 and INV-003 are taken
    const onB = await saveLocalRecord('invoices', bill('INV-001', 200), { db: b.db, action: 'INSERT' });
    await b.service.processQueue(shop.storeId, { force: true });
    expect((await b.db.invoices.get(onB.id))!.invoiceNo).toBe('INV-004');
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('invoices').select('invoice_number').eq('id', onB.id).single();
    expect(data!.invoice_number).toBe('INV-004');
  });

  it('an older edit resent after a newer one from another device leaves the newer one, which the sender then pulls', async () => {
    const shop = await createShop(1);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.staff[0], shop.storeId);
    const c = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Ravi', phone: '9880012345' }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    await b.puller.pullChanges(shop.storeId);
    // A edits first but its upload is held back; B edits after and uploads at once.
    await saveLocalRecord('customers', { ...(await a.db.customers.get(c.id))!, name: 'Ravi (old)' }, { db: a.db });
    await new Promise((r) => setTimeout(r, 20));
    await saveLocalRecord('customers', { ...(await b.db.customers.get(c.id))!, name: 'Ravi Kumar' }, { db: b.db });
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('customers').select('name').eq('id', c.id).single();
    expect(data!.name).toBe('Ravi Kumar');
    await a.puller.pullChanges(shop.storeId);
    expect((await a.db.customers.get(c.id))!.name).toBe('Ravi Kumar');
  });
});
