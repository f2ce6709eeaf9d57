// Payment proofs kept on the device as data URLs (attached while offline) go up once online: the
// screenshot of a supplier payment row and of a supplier's day payment. A row changed meanwhile
// keeps its own picture.
import type { SupabaseClient } from '@supabase/supabase-js';
import { isBrowserOnline } from '../../core/env/browserEnv';
import type { KestrovaDB, LocalRow } from '../localDb';
import { saveLocalRecord } from '../localWrite';
import { isDataImage, uploadMedia } from './mediaStorage';

type Days = Record<string, { screenshot?: unknown } | null | undefined>;
const inStore = (storeId: string) => (r: LocalRow) => !r.storeId || r.storeId === storeId;

async function upload(client: SupabaseClient, storeId: string, owner: unknown, picture: string): Promise<string | null> {
  try {
    return await uploadMedia({ client, storeId, folder: 'payouts', prefix: `vendor_payout_proof_${String(owner ?? 'x')}`, picture });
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
    const suppliers = (await db.suppliers.toArray()).filter((r) => inStore(storeId)(r) && r.dailyPayments && typeof r.dailyPayments === 'object');
    for (const supplier of suppliers) {
      const hosted = new Map<string, string>();
      for (const day of Object.values(supplier.dailyPayments as Days)) {
        const shot = day?.screenshot;
        if (!isDataImage(shot) || hosted.has(shot)) continue;
        const url = await upload(client, storeId, supplier.id, shot);
        if (url) hosted.set(shot, url);
      }
      if (!hosted.size) continue;
      const fresh = await db.suppliers.get(supplier.id as string);
      if (!fresh?.dailyPayments) continue;
      // only a day still holding the uploaded picture takes its address
      const days: Days = {};
      let moved = false;
      for (const [key, day] of Object.entries(fresh.dailyPayments as Days)) {
        const shot = day?.screenshot;
        if (day && typeof shot === 'string' && hosted.has(shot)) {
          days[key] = { ...day, screenshot: hosted.get(shot) };
          moved = true;
        } else days[key] = day;
      }
      if (!moved) continue;
      await saveLocalRecord('suppliers', { ...fresh, dailyPayments: days }, { action: 'UPDATE', db });
      done += hosted.size;
    }
  }
  return done;
}
