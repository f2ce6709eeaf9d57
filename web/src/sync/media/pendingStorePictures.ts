// The store's logo, signature and QR pictures (its own and each company's) chosen while offline are
// kept in the settings as small data URLs; once online they go up and the settings point at the
// hosted copies, unless the owner picked another picture meanwhile.
import type { SupabaseClient } from '@supabase/supabase-js';
import { isBrowserOnline } from '../../core/env/browserEnv';
import type { KestrovaDB, LocalRow } from '../localDb';
import { saveStoreSettingsLocal } from '../storeSettings';
import { isDataImage, uploadMedia } from './mediaStorage';

export const STORE_PICTURE_KEYS = ['logo', 'signature', 'paymentQr', 'whatsappQr', 'facebookQr', 'instagramQr', 'youtubeQr'] as const;

type Doc = Record<string, unknown>;

/** Every data-URL picture of the settings document, by where it sits. */
export function pendingStorePictures(settings: Doc | null | undefined): { company: string | null; key: string; picture: string }[] {
  const out: { company: string | null; key: string; picture: string }[] = [];
  const doc = settings ?? {};
  for (const key of STORE_PICTURE_KEYS) if (isDataImage(doc[key])) out.push({ company: null, key, picture: doc[key] as string });
  const companies = Array.isArray(doc.companies) ? (doc.companies as Doc[]) : [];
  for (const c of companies) {
    if (!c || typeof c !== 'object' || c.id == null) continue;
    for (const key of STORE_PICTURE_KEYS) if (isDataImage(c[key])) out.push({ company: String(c.id), key, picture: c[key] as string });
  }
  return out;
}

/** Uploads what waits and answers how many pictures went up. A failed upload stays for the next run. */
export async function uploadPendingStorePictures(args: { db: KestrovaDB; client: SupabaseClient; storeId: string }): Promise<number> {
  const { db, storeId } = args;
  if (!isBrowserOnline()) return 0;
  const row = await db.stores.get(storeId);
  const waiting = pendingStorePictures(row?.settings);
  if (!waiting.length) return 0;
  const hosted = new Map<string, string>();
  for (const w of waiting) {
    if (hosted.has(w.picture)) continue;
    try {
      const prefix = w.company ? `${w.key}_${w.company}` : w.key;
      hosted.set(w.picture, await uploadMedia({ client: args.client, storeId, folder: 'branding', prefix, picture: w.picture }));
    } catch (error) {
      console.warn('[StorePictures] Upload failed, kept on this device:', error);
    }
  }
  if (!hosted.size) return 0;
  // only a field still holding the uploaded picture takes its address
  const swap = (v: unknown) => (typeof v === 'string' && hosted.has(v) ? hosted.get(v)! : v);
  // read and write in one step, so an edit made during the uploads is not overwritten
  const saved = await db.transaction('rw', db.stores, async () => {
    const fresh: LocalRow | undefined = await db.stores.get(storeId);
    const doc: Doc = fresh?.settings ?? {};
    const changes: Doc = {};
    for (const key of STORE_PICTURE_KEYS) if (swap(doc[key]) !== doc[key]) changes[key] = swap(doc[key]);
    if (Array.isArray(doc.companies)) {
      let moved = false;
      const companies = (doc.companies as Doc[]).map((c) => {
        if (!c || typeof c !== 'object') return c;
        const next = { ...c };
        for (const key of STORE_PICTURE_KEYS) {
          if (swap(c[key]) === c[key]) continue;
          next[key] = swap(c[key]);
          moved = true;
        }
        return next;
      });
      if (moved) changes.companies = companies;
    }
    if (!Object.keys(changes).length) return false;
    await saveStoreSettingsLocal(db, storeId, { settings: changes });
    return true;
  });
  if (!saved) return 0;
  return hosted.size;
}
