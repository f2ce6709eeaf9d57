import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB } from '../localDb';
import { uploadPendingPayoutProofs } from './pendingPayoutProofs';

const S = '11111111-2222-3333-4444-555555555555';
const JPG = 'data:image/jpeg;base64,/9j/4AAQ';
const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const hosted = /\/storage\/v1\/object\/public\/media\/11111111-2222-3333-4444-555555555555\/payouts\/vendor_payout_proof_/;

describe('payout proofs attached offline', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`payout-proofs-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(() => db.delete());
  const client = (fail = false) => ({ storage: { from: () => ({ upload: async () => (fail ? { error: { message: 'down' } } : { error: null }) }) } }) as unknown as SupabaseClient;

  it('go up from payment rows and supplier days, and the rows then name the hosted copies, queued for the cloud', async () => {
    await db.purchases.bulkPut([
      { id: 'pay-1', storeId: S, supplierId: 'sup-1', type: 'payment_out', invoiceNo: 'PAYMENT', paid: 500, screenshot: JPG, synced: 1 },
      { id: 'pay-2', storeId: S, supplierId: 'sup-1', type: 'payment_out', invoiceNo: 'PAYMENT', paid: 100, screenshot: 'https://x/proof.jpg', synced: 1 },
      { id: 'pay-9', storeId: 'other-store', type: 'payment_out', screenshot: JPG },
    ]);
    await db.suppliers.put({ id: 'sup-1', storeId: S, name: 'Nandini Dairy', synced: 1,
      dailyPayments: { '2026-12-18': { status: 'paid', mode: 'upi', screenshot: PNG }, '2026-12-19': { status: 'unpaid' } } });
    expect(await uploadPendingPayoutProofs({ db, client: client(), storeId: S })).toBe(2);
    expect((await db.purchases.get('pay-1'))!.screenshot).toMatch(hosted);
    expect((await db.purchases.get('pay-2'))!.screenshot).toBe('https://x/proof.jpg');
    expect((await db.purchases.get('pay-9'))!.screenshot).toBe(JPG);
    const days = (await db.suppliers.get('sup-1'))!.dailyPayments;
    expect(days['2026-12-18']).toMatchObject({ status: 'paid', mode: 'upi', screenshot: expect.stringMatching(hosted) });
    expect(days['2026-12-19']).toEqual({ status: 'unpaid' });
    expect((await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`).sort()).toEqual(['purchases:UPDATE', 'suppliers:UPDATE']);
    expect(await uploadPendingPayoutProofs({ db, client: client(), storeId: S })).toBe(0);
  });

  it('a supplier\'s day bills and payment QR go up too, the QR once for both of its names, a bill removed meanwhile left out', async () => {
    const names: string[] = [];
    const recording = { storage: { from: () => ({ upload: async (path: string) => (names.push(path), { error: null }) }) } } as unknown as SupabaseClient;
    await db.suppliers.put({ id: 'sup-1', storeId: S, name: 'Nandini Dairy', synced: 1, paymentQr: PNG, qrCodeUrl: PNG,
      dailyBills: { '2026-12-18': [JPG, 'https://x/old.jpg'], '2026-12-19': ['data:image/jpeg;base64,/9j/4AAR'] } });
    // the second day's bill is removed while the uploads run
    let first = true;
    const slow = { storage: { from: () => ({ upload: async (path: string) => {
      names.push(path);
      if (first) await db.suppliers.update('sup-1', { 'dailyBills.2026-12-19': [] });
      first = false;
      return { error: null };
    } }) } } as unknown as SupabaseClient;
    expect(await uploadPendingPayoutProofs({ db, client: slow, storeId: S })).toBe(3);
    const sup = (await db.suppliers.get('sup-1'))!;
    expect(sup.paymentQr).toMatch(/\/payouts\/vendor_qr_sup-1_/);
    expect(sup.qrCodeUrl).toBe(sup.paymentQr);
    expect(sup.dailyBills['2026-12-18']).toEqual([expect.stringMatching(/\/payouts\/vendor_bill_sup-1_/), 'https://x/old.jpg']);
    expect(sup.dailyBills['2026-12-19']).toEqual([]);
    expect(names).toHaveLength(3);
    expect(await uploadPendingPayoutProofs({ db, client: recording, storeId: S })).toBe(0);
  });

  it('a failed upload keeps the proof on the device for the next run', async () => {
    await db.purchases.put({ id: 'pay-1', storeId: S, type: 'payment_out', screenshot: JPG, synced: 1 });
    expect(await uploadPendingPayoutProofs({ db, client: client(true), storeId: S })).toBe(0);
    expect((await db.purchases.get('pay-1'))!.screenshot).toBe(JPG);
    expect(await db.syncQueue.count()).toBe(0);
  });
});
