// Quotes and estimates through the real local back end: a pull replaces the device's copy with the
// cloud's, so everything conversion and the billing screen read must come back from the cloud.
import { afterAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { saveLocalRecord } from '../sync/localWrite';
import { type Device, createShop, haveCloud, openDevice } from '../sync/cloud/harness';
import { buildConvertedInvoice } from './estimateRules';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});

describe.skipIf(!haveCloud)('quotations through the back end', () => {
  it('an inter-state daily-bill estimate and a converted quote come back whole, and the estimate still converts with its tax', async () => {
    const shop = await createShop(0);
    const a = await openDevice(shop.owner, shop.storeId, 'writer');
    const b = await openDevice(shop.owner, shop.storeId, 'reader');
    opened.push(a, b);
    const buyer = {
      customerName: 'Mehta Agencies', customerPhone: '9000033333', customerAddress: '12 MG Road', customerEmail: 'mehta@example.com',
      customerStreet: 'MG Road', customerCity: 'Pune', customerState: 'Maharashtra', customerPincode: '411001', customerDistrict: 'Pune',
      customerGstin: '27ABCDE1234F1Z5', customerGroup: 'Dealers',
    };
    const estimate = await saveLocalRecord('quotations', {
      storeId: shop.storeId, companyId: 'default', docType: 'sales_estimate', invoiceNo: 'EST-0007', date: '2026-03-02T10:00:00+05:30',
      ...buyer, items: [{ id: 'l1', productId: 'p1', description: 'Pump', qty: 2, rate: 500, gstRate: 18 }], category: 'sales', type: 'inter',
      grandTotal: 1080, taxableAmount: 900, totalTax: 162, taxTotal: 162, discount: 100, discountTotal: 100, discountType: 'fixed', discountValue: 100,
      shippingCharges: 50, additionalCharges: 18, status: 'Open', paymentMethod: 'credit', advancePaid: 0, balanceDue: 1080, paymentStatus: 'credit',
      stockDeducted: false, stockStatus: 'reserved', isDailyBill: true, readyBy: '2026-03-03T18:00:00+05:30', showReadyBy: true,
    }, { db: a.db, action: 'INSERT' });
    const invoiceId = randomUUID();
    const quote = await saveLocalRecord('quotations', {
      storeId: shop.storeId, companyId: 'default', docType: 'quotation', invoiceNo: 'QT - 004 ', date: '2026-03-02T11:00:00+05:30', ...buyer,
      items: [], category: 'service', type: 'intra', grandTotal: 300, status: 'Converted', validUntil: '2026-03-09',
      convertedInvoiceId: invoiceId, convertedInvoiceNo: 'INV-0009', convertedAt: '2026-03-02T12:00:00.000Z',
    }, { db: a.db, action: 'INSERT' });
    await a.service.processQueue(shop.storeId, { force: true });
    expect(await a.db.syncQueue.count()).toBe(0);

    // the writer's own copies are replaced on a full pull, the reader gets them fresh
    for (const d of [a, b]) expect(await d.puller.pullTable(shop.storeId, 'quotations', { manifest: null, full: true })).toBe(true);
    for (const d of [a, b]) {
      const est = await d.db.quotations.get(String(estimate.id));
      expect(est, d.name).toMatchObject({
        ...buyer, category: 'sales', type: 'inter', taxableAmount: 900, taxTotal: 162, discountTotal: 100, discountType: 'fixed', discountValue: 100,
        shippingCharges: 50, additionalCharges: 18, isDailyBill: true, stockStatus: 'reserved',
      });
      expect(await d.db.quotations.get(String(quote.id)), d.name).toMatchObject({
        category: 'service', status: 'Converted', convertedInvoiceId: invoiceId, convertedInvoiceNo: 'INV-0009', convertedAt: '2026-03-02T12:00:00.000Z',
      });
      const invoice = buildConvertedInvoice(est as Record<string, unknown>, { paymentMethod: 'credit', paymentSplit: null, paymentStatus: 'Unpaid', receivedAmount: 0, balanceDue: 1080 } as never, {
        id: 'new', invoiceNo: 'INV-0010', now: '2026-03-04T10:00:00+05:30', storeId: shop.storeId, companyId: 'default', counterId: null, user: { id: null, name: 'Owner', role: 'owner' },
      });
      expect(invoice, d.name).toMatchObject({ type: 'inter', gstSupplyType: 'inter', totalTax: 162, taxableAmount: 900, shippingCharges: 50, customerState: 'Maharashtra' });
    }
  });
});
