// A bill's road to the real local back end: the save lands the bill, its audit row, the customer
// and the stock change; an update and a delete put stock back exactly; an offline save waits in
// the queue and lands once.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { saveLocalRecord } from '../sync/localWrite';
import { type Device, type Shop, createShop, haveCloud, openDevice, serviceClient } from '../sync/cloud/harness';
import { computeBillTotals } from '../sales/totals';
import { deleteInvoice, saveInvoice, updateInvoice, type InvoiceSaveServices } from './invoiceSave';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});

let seq = 0;
function servicesFor(d: Device, userId: string): InvoiceSaveServices {
  return {
    db: d.db, storeId: d.storeId, activeCompanyId: 'default', settings: {}, seller: { isGSTEnabled: true, loyalty: { enabled: true } },
    user: { id: userId, name: 'Owner', role: 'owner' }, isOnline: () => !d.wire.offline,
    getNextInvoiceNumber: async () => `T${Date.now() % 100000}-${String(++seq).padStart(3, '0')}`,
    syncInvoiceImmediately: (inv, storeId) => d.service.syncInvoiceImmediately(inv, storeId, { timeout: 10, other: 10 }),
    remoteDelete: async (table, id) => {
      const { error } = await d.client.from(table).delete().eq('id', id);
      return { error };
    },
    logAuditAction: async (action, details) => {
      await saveLocalRecord('audit_logs', {
        storeId: d.storeId, userId, action, entity: details.entity, entityId: details.entityId, details, createdAt: new Date().toISOString(),
      }, { db: d.db, action: 'INSERT' });
    },
    toast: () => {},
    limits: { backgroundWait: 5_000 },
  };
}

const line = (productId: string, qty: number, rate: number, gstRate = 18): InvoiceItem =>
  ({ id: randomUUID(), description: `Item ${productId.slice(0, 4)}`, productId, qty, rate, gstRate, isTaxInclusive: true });

function billOf(items: InvoiceItem[], phone: string) {
  const buyer = { name: 'Lakshmi', phone };
  const totals = computeBillTotals(items, {}, { isGSTEnabled: true }, null, false, 0, { enabled: true, pointsPer100: 1, rupeesPerPoint: 1, minRedeemPoints: 0 }, buyer);
  return { state: { invoiceDetails: { date: '2026-03-02', category: 'sales' }, buyer, items }, totals: { ...totals, paymentMode: 'upi' } };
}

async function cloudStock(productId: string): Promise<number> {
  const { data, error } = await serviceClient().from('products').select('stock_quantity').eq('id', productId).single();
  if (error) throw new Error(error.message);
  return Number(data.stock_quantity);
}

async function cloudInvoices(id: string) {
  const { data, error } = await serviceClient().from('invoices').select('id, invoice_number, grand_total').eq('id', id);
  if (error) throw new Error(error.message);
  return data;
}

describe.skipIf(!haveCloud)('a bill against the local back end', () => {
  let shop: Shop;
  let device: Device;
  let s: InvoiceSaveServices;
  let soap: string;
  let oil: string;

  beforeAll(async () => {
    shop = await createShop();
    device = await openDevice(shop.owner, shop.storeId, 'till');
    opened.push(device);
    s = servicesFor(device, shop.owner.userId);
    soap = (await saveLocalRecord('products', { storeId: shop.storeId, name: 'Sandal Soap', qty: 40, sellPrice: 59, unit: 'pcs' }, { db: device.db })).id;
    oil = (await saveLocalRecord('products', { storeId: shop.storeId, name: 'Coconut Oil', qty: 12, sellPrice: 118, unit: 'pcs' }, { db: device.db })).id;
    expect(await device.service.processQueue(shop.storeId, { force: true })).toEqual({ success: true });
  });

  it('a save lands the bill, its audit row, the customer and the stock change', async () => {
    const phone = `9${String(Date.now()).slice(-9)}`;
    const { state, totals } = billOf([line(soap, 3, 59), line(oil, 1, 118)], phone);
    const saved = (await saveInvoice(s, state, totals, 'sales'))!;
    await device.service.processQueue(shop.storeId, { force: true });

    const [row] = await cloudInvoices(saved.id);
    expect(row).toMatchObject({ invoice_number: saved.invoiceNo });
    expect(Number(row.grand_total)).toBe(295);
    const admin = serviceClient();
    const audit = await admin.from('audit_logs').select('action, entity_id').eq('store_id', shop.storeId).eq('entity_id', saved.id);
    expect(audit.data).toEqual([{ action: 'invoice_create', entity_id: saved.id }]);
    const customer = await admin.from('customers').select('name, phone, points').eq('store_id', shop.storeId).eq('phone', phone);
    expect(customer.data).toEqual([expect.objectContaining({ name: 'Lakshmi', points: 2 })]);
    expect([await cloudStock(soap), await cloudStock(oil)]).toEqual([37, 11]);
  });

  it('an update moves only the new lines, and a delete gives back exactly what the bill took', async () => {
    const before = [await cloudStock(soap), await cloudStock(oil)];
    const { state, totals } = billOf([line(soap, 2, 59)], `8${String(Date.now()).slice(-9)}`);
    const saved = (await saveInvoice(s, state, totals, 'sales'))!;
    const merged: InvoiceRecord = { ...saved, items: [...saved.items, line(oil, 2, 118)] };
    await updateInvoice(s, merged, merged.items);
    await device.service.processQueue(shop.storeId, { force: true });
    expect([await cloudStock(soap), await cloudStock(oil)]).toEqual([before[0] - 2, before[1] - 2]);

    expect(await deleteInvoice(s, saved.id)).toBe(true);
    await device.service.processQueue(shop.storeId, { force: true });
    expect(await cloudInvoices(saved.id)).toEqual([]);
    expect([await cloudStock(soap), await cloudStock(oil)]).toEqual(before);
    expect([(await device.db.products.get(soap))!.qty, (await device.db.products.get(oil))!.qty]).toEqual(before);
  });

  it('a save while offline waits in the queue and lands once', async () => {
    const before = await cloudStock(soap);
    device.wire.offline = true;
    const { state, totals } = billOf([line(soap, 4, 59)], `7${String(Date.now()).slice(-9)}`);
    const saved = (await saveInvoice(s, state, totals, 'sales'))!;
    expect(await device.db.invoices.get(saved.id)).toMatchObject({ synced: 0 });
    expect(await cloudInvoices(saved.id)).toEqual([]);
    device.wire.offline = false;
    expect((await device.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    await device.service.processQueue(shop.storeId, { force: true });
    expect(await cloudInvoices(saved.id)).toHaveLength(1);
    expect(await cloudStock(soap)).toBe(before - 4);
    expect(await device.db.invoices.get(saved.id)).toMatchObject({ synced: 1 });
  });
});
