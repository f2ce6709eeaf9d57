// Supplier pictures kept on the device as data URLs (attached while offline) go up once online: the
// screenshot of a supplier payment row and of a supplier's day payment, the bills of a supplier's
// day and its payment QR. A row changed meanwhile keeps its own picture.
import type { SupabaseClient } from '@supabase/supabase-js';
import { isBrowserOnline } from '../../core/env/browserEnv';
import type { KestrovaDB, LocalRow } from '../localDb';
import { saveLocalRecord } from '../localWrite';
import { isDataImage, uploadMedia } from './mediaStorage';

type Days = Record<string, { screenshot?: unknown } | null | undefined>;
type Bills = Record<string, unknown>;
const inStore = (storeId: string) => (r: LocalRow) => !r.storeId || r.storeId === storeId;

async function upload(client: SupabaseClient, storeId: string, owner: unknown, picture: string, kind = 'vendor_payout_proof'): Promise<string | null> {
  try {
    return await uploadMedia({ client, storeId, folder: 'payouts', prefix: `${kind}_${String(owner ?? 'x')}`, picture });
  } catch (error) {
    console.warn('[PayoutProofs] Upload failed, kept on this device:', error);
    return null;
  }
}

/** Answers how many proofs went up. */
export async function uploadPendingPayoutProofs(args: { db: KestrovaDB; client: SupabaseClient; storeId: string }): Promise<number> {
  const { db, client, storeId } = args;
  if (!isBrowserOnline()) return 0;
  let done = 0;
  const has = (name: string) => db.tables.some((t) => t.name === name);

  if (has('purchases')) {
    const rows = (await db.purchases.toArray()).filter((r) => inStore(storeId)(r) && isDataImage(r.screenshot));
    for (const row of rows) {
      const url = await upload(client, storeId, row.supplierId ?? row.id, row.screenshot);
      if (!url) continue;
      const fresh = await db.purchases.get(row.id as string);
      if (!fresh || fresh.screenshot !== row.screenshot) continue;
      await saveLocalRecord('purchases', { ...fresh, screenshot: url }, { action: 'UPDATE', db });
      done += 1;
    }
  }

  if (has('suppliers')) {
    const suppliers = (await db.suppliers.toArray()).filter((r) => inStore(storeId)(r) && (isDataImage(r.paymentQr) || isDataImage(r.qrCodeUrl) || (r.dailyPayments && typeof r.dailyPayments === 'object') || (r.dailyBills && typeof r.dailyBills === 'object')));
    for (const supplier of suppliers) {
      const hosted = new Map<string, string>();
      const put = async (shot: unknown, kind?: string) => {
        if (!isDataImage(shot) || hosted.has(shot)) return;
        const url = await upload(client, storeId, supplier.id, shot, kind);
        if (url) hosted.set(shot, url);
      };
      for (const day of Object.values((supplier.dailyPayments ?? {}) as Days)) await put(day?.screenshot);
      for (const list of Object.values((supplier.dailyBills ?? {}) as Bills)) for (const shot of Array.isArray(list) ? list : []) await put(shot, 'vendor_bill');
      await put(supplier.paymentQr, 'vendor_qr');
      await put(supplier.qrCodeUrl, 'vendor_qr');
      if (!hosted.size) continue;
      const fresh = await db.suppliers.get(supplier.id as string);
      if (!fresh) continue;
      // only a place still holding the uploaded picture takes its address
      let moved = false;
      const swap = (shot: unknown) => {
        if (typeof shot !== 'string' || !hosted.has(shot)) return shot;
        moved = true;
        return hosted.get(shot);
      };
      const days: Days = {};
      for (const [key, day] of Object.entries((fresh.dailyPayments ?? {}) as Days)) days[key] = day && 'screenshot' in day ? { ...day, screenshot: swap(day.screenshot) } : day;
      const bills: Bills = {};
      for (const [key, list] of Object.entries((fresh.dailyBills ?? {}) as Bills)) bills[key] = Array.isArray(list) ? list.map(swap) : list;
      const next: LocalRow = { ...fresh, paymentQr: swap(fresh.paymentQr), qrCodeUrl: swap(fresh.qrCodeUrl) };
      if (fresh.dailyPayments) next.dailyPayments = days;
      if (fresh.dailyBills) next.dailyBills = bills;
      if (fresh.paymentQr === undefined) delete next.paymentQr;
      if (fresh.qrCodeUrl === undefined) delete next.qrCodeUrl;
      if (!moved) continue;
      await saveLocalRecord('suppliers', next, { action: 'UPDATE', db });
      done += hosted.size;
    }
  }
  return done;
}
