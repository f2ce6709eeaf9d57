import { describe, expect, it } from 'vitest';
import { buildShippingLabel } from './shippingLabel';

const seller = { name: 'Sri Lakshmi Stores', phone: '9845012345', gstin: '29ABCDE1234F1Z5', address: '12 Gandhi Bazaar', city: 'Bengaluru', state: 'Karnataka', pincode: '560004' };

describe('shipping label', () => {
  it('cash on delivery shows the banner with its amount and no prepaid badge; UPI is prepaid', () => {
    const cod = buildShippingLabel({ invoiceNo: 'A1', paymentMethod: 'Cash on Delivery', grandTotal: 920 }, seller, {});
    expect([cod.cod, cod.prepaid, cod.codAmount]).toEqual([true, false, '₹920.00']);
    const upi = buildShippingLabel({ invoiceNo: 'A1', paymentMethod: 'upi', grandTotal: 920 }, seller, {});
    expect([upi.cod, upi.prepaid]).toEqual([false, true]);
  });

  it('the barcode carries letters and digits only, the QR the whole number', () => {
    const l = buildShippingLabel({ invoiceNo: 'INV/25-26/007' }, seller, {});
    expect([l.trackingDisplay, l.tracking]).toEqual(['INV2526007', 'INV/25-26/007']);
  });

  it.each([
    [{ shippingLabelContent: { packageWeightKg: 0 } }, '—', 'classic'],
    [{ shippingLabel: 'fancy' }, '0.5 kg', 'classic'],
    [{ shippingLabel: 'courier' }, '0.5 kg', 'courier'],
  ])('settings %j give weight %s and style %s', (templates, weight, style) => {
    const l = buildShippingLabel({ invoiceNo: 'A1' }, seller, templates);
    expect([l.weight, l.style]).toEqual([weight, style]);
  });

  it('stored label colours win over the style palette', () => {
    expect(buildShippingLabel({}, seller, { shippingLabelColors: { primaryColor: '#111111' } }).colours).toEqual({ primary: '#111111', secondary: '#f3f4f6', accent: '#ffffff' });
    expect(buildShippingLabel({}, seller, { shippingLabel: 'bold' }).colours.secondary).toBe('#fbbf24');
  });
});
