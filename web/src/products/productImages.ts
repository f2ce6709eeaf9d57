// A product's picture: uploaded when there is a network, kept on the device as a data URL when there
// is not (and uploaded once the device is back online), and the old hosted picture deleted only
// when it is this store's own.
import type { SupabaseClient } from '@supabase/supabase-js';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { deleteMedia, isDataImage, ownMediaPath, uploadMedia } from '../sync/media/mediaStorage';
import { uploadPendingPayoutProofs } from '../sync/media/pendingPayoutProofs';
import { uploadPendingStorePictures } from '../sync/media/pendingStorePictures';
import { followTableChanges } from '../sync/tableChanges';
import { readTableCopy } from '../sync/tableCache';
import type { ProductRecord } from './productRecord';

const PENDING_DELETES = 'kestrova_pending_media_deletes';
export { isDataImage } from '../sync/media/mediaStorage';
export const productImageOf = (p: Partial<ProductRecord> | null | undefined) => (p?.image || p?.imageUrl || p?.image_url || null) as string | null;
const online = () => typeof navigator === 'undefined' || navigator.onLine !== false;

function readPending(storage: Storage | null): { storeId: string; url: string }[] {
  try {
    const list = JSON.parse(storage?.getItem(PENDING_DELETES) ?? '[]');
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

/** Deletes the old picture now, or later when offline; never another store's picture. */
export async function retireHostedPicture(client: SupabaseClient, storeId: string, url: unknown, storage: Storage | null = globalThis.localStorage ?? null): Promise<void> {
  if (!ownMediaPath(url, storeId)) return;
  if (online()) {
    try {
      await deleteMedia(client, storeId, [url]);
      return;
    } catch {
      // kept for the next try
    }
  }
  storage?.setItem(PENDING_DELETES, JSON.stringify([...readPending(storage), { storeId, url }]));
}

export interface ImageSaveResult {
  product: LocalRow;
  message: string;
  warning?: string;
}

export async function saveProductImage(args: {
  db?: KestrovaDB; client: SupabaseClient; product: ProductRecord; image: string | null; storeId: string | null | undefined;
  // a multi-company store writes the company's own copy instead of the shared row
  write?: (fields: { image: string | null; imageUrl: string | null; image_url: string | null }) => Promise<unknown>;
}): Promise<ImageSaveResult> {
  const db = args.db ?? localDb;
  const storeId = args.product.storeId || args.storeId;
  const old = productImageOf(args.product);
  let image = args.image;
  let warning: string | undefined;
  if (isDataImage(image)) {
    if (!storeId) throw new Error('Active Store is required to upload images');
    try {
      if (!online()) throw new Error('offline');
      image = await uploadMedia({ client: args.client, storeId, folder: 'products', prefix: `product_${args.product.id}`, picture: image });
    } catch {
      warning = 'Attached locally (offline mode)';
    }
  }
  const fields = { image, imageUrl: image, image_url: image };
  const saved = args.write ? (await args.write(fields), { ...args.product, ...fields }) : await saveLocalRecord('products', { ...args.product, ...fields }, { action: 'UPDATE', db });
  if (old && old !== image && !warning && storeId) await retireHostedPicture(args.client, storeId, old);
  return { product: saved, message: image ? 'Image Uploaded Successfully' : 'Image Removed', warning };
}

const waitingHere = (storeId: string) => (p: LocalRow | undefined): p is LocalRow => !!p && (!p.storeId || p.storeId === storeId) && isDataImage(productImageOf(p as ProductRecord));

/**
 * Pictures attached while offline go up now; the products then point at their hosted copies. With
 * `ids` only those products are looked at, else every product.
 */
export async function uploadPendingProductImages(args: { db?: KestrovaDB; client: SupabaseClient; storeId: string; storage?: Storage | null; ids?: readonly string[] }): Promise<number> {
  const db = args.db ?? localDb;
  if (!online()) return 0;
  let done = 0;
  const rows = args.ids ? await db.products.bulkGet([...args.ids]) : await readTableCopy(db, 'products');
  const waiting = rows.filter(waitingHere(args.storeId));
  for (const p of waiting) {
    try {
      const url = await uploadMedia({ client: args.client, storeId: args.storeId, folder: 'products', prefix: `product_${p.id}`, picture: productImageOf(p as ProductRecord)! });
      const fresh = await db.products.get(p.id as string);
      // a picture changed meanwhile is left for the next round
      if (!fresh || productImageOf(fresh as ProductRecord) !== productImageOf(p as ProductRecord)) continue;
      await saveLocalRecord('products', { ...fresh, image: url, imageUrl: url, image_url: url }, { action: 'UPDATE', db });
      done += 1;
    } catch (error) {
      console.warn('[ProductImages] Upload failed, kept on this device:', error);
    }
  }
  const storage = args.storage ?? globalThis.localStorage ?? null;
  const pending = readPending(storage);
  if (pending.length) {
    storage?.setItem(PENDING_DELETES, '[]');
    for (const d of pending) await retireHostedPicture(args.client, d.storeId, d.url, storage);
  }
  return done;
}

/** A company's own picture of a product (its stock row's details) attached offline goes up now. */
export async function uploadPendingCompanyPictures(args: { db?: KestrovaDB; client: SupabaseClient; storeId: string }): Promise<number> {
  const db = args.db ?? localDb;
  if (!online() || !db.tables.some((t) => t.name === 'product_stock')) return 0;
  let done = 0;
  const pictureOf = (r: LocalRow) => productImageOf((r.productDetails ?? null) as Partial<ProductRecord> | null);
  const waiting = (await db.product_stock.toArray()).filter((r) => (!r.storeId || r.storeId === args.storeId) && isDataImage(pictureOf(r)));
  for (const row of waiting) {
    try {
      const url = await uploadMedia({ client: args.client, storeId: args.storeId, folder: 'products', prefix: `product_${String(row.productId ?? row.id)}`, picture: pictureOf(row)! });
      const fresh = await db.product_stock.get(row.id as string);
      if (!fresh || pictureOf(fresh) !== pictureOf(row)) continue;
      await saveLocalRecord('product_stock', { ...fresh, productDetails: { ...(fresh.productDetails ?? {}), image: url, imageUrl: url, image_url: url } }, { action: 'UPDATE', db });
      done += 1;
    } catch (error) {
      console.warn('[ProductImages] Company picture upload failed, kept on this device:', error);
    }
  }
  return done;
}

const lineImage = (l: unknown) => (l && typeof l === 'object' ? (l as { image?: unknown }).image : null);
const billWaitingHere = (storeId: string) => (b: LocalRow | undefined): b is LocalRow =>
  !!b && (!b.storeId || b.storeId === storeId) && Array.isArray(b.items) && b.items.some((l: unknown) => isDataImage(lineImage(l)));

/**
 * Pictures of bill lines attached while offline go up now; the bills then point at their hosted
 * copies (a bill line's data URL never travels to the cloud, so until then only this device has it).
 * With `ids` only those bills are looked at, else every bill.
 */
export async function uploadPendingLinePictures(args: { db?: KestrovaDB; client: SupabaseClient; storeId: string; ids?: readonly string[] }): Promise<number> {
  return (await uploadLinePictures(args)).done;
}

/** As uploadPendingLinePictures, also answering the bills still holding a picture kept here. */
async function uploadLinePictures(args: { db?: KestrovaDB; client: SupabaseClient; storeId: string; ids?: readonly string[] }): Promise<{ done: number; waiting: string[] }> {
  const db = args.db ?? localDb;
  const here = billWaitingHere(args.storeId);
  const rows = args.ids ? await db.invoices.bulkGet([...args.ids]) : await db.invoices.toArray();
  const waiting = rows.filter(here);
  if (!online()) return { done: 0, waiting: waiting.map((b) => String(b.id)) };
  let done = 0;
  for (const bill of waiting) {
    const hosted = new Map<string, string>();
    for (const line of bill.items as { id?: unknown; image?: unknown }[]) {
      if (!isDataImage(line.image)) continue;
      try {
        hosted.set(line.image, await uploadMedia({ client: args.client, storeId: args.storeId, folder: 'items', prefix: `item_img_${String(line.id ?? '')}`, picture: line.image }));
      } catch (error) {
        console.warn('[ProductImages] Line picture upload failed, kept on this device:', error);
      }
    }
    if (hosted.size === 0) continue;
    const fresh = await db.invoices.get(bill.id as string);
    if (!fresh || !Array.isArray(fresh.items)) continue;
    // only a line still holding the uploaded picture takes its address
    const items = fresh.items.map((l: { image?: unknown }) => (typeof l?.image === 'string' && hosted.has(l.image) ? { ...l, image: hosted.get(l.image) } : l));
    await saveLocalRecord('invoices', { ...fresh, items }, { action: 'UPDATE', db });
    done += hosted.size;
  }
  const ids = waiting.map((b) => String(b.id));
  const still = (await db.invoices.bulkGet(ids)).filter(here).map((b) => String(b.id));
  return { done, waiting: still };
}

/**
 * Uploads the pictures kept on the device now and each time the device comes back online, whatever
 * screen is open; returns the stop function. The first run looks at every product; later runs only
 * at those still waiting and those written since (a picture attached offline, a pulled row). An
 * "online" or a write during a run asks for one more run, so a picture is never sent twice at once.
 */
export function startPendingImageUpload(args: { db?: KestrovaDB; client: SupabaseClient; storeId: string; onUploaded?: (n: number) => void; win?: Window }): () => void {
  const db = args.db ?? localDb;
  const win = args.win ?? window;
  let stopped = false;
  let running = false;
  let again = false;
  // products still holding a picture kept on the device, and those written since the last run;
  // null until the whole table has been looked at
  let waiting: Set<string> | null = null;
  let written = new Set<string>();
  // a write only sends its own rows: those that failed before wait for the next "online"
  let retry = true;
  // bills the same way: those still holding a line picture, and those written since; null until all were looked at
  let billsWaiting: Set<string> | null = null;
  let billsWritten = new Set<string>();
  const uploadLines = async () => {
    const ids = billsWaiting ? [...new Set([...billsWaiting, ...billsWritten])] : undefined;
    billsWritten = new Set();
    if (ids && !ids.length) return 0;
    try {
      const r = await uploadLinePictures({ db, client: args.client, storeId: args.storeId, ids });
      billsWaiting = new Set(r.waiting);
      return r.done;
    } catch {
      // the ones looked at are looked at again next time
      if (ids) for (const id of ids) billsWritten.add(id);
      return 0;
    }
  };
  // company, store, payout-proof and bill-line pictures are looked for at start and on each return online, not on every product write
  const uploadOthers = async () => (await uploadPendingCompanyPictures({ db, client: args.client, storeId: args.storeId }).catch(() => 0))
    + (await uploadPendingStorePictures({ db, client: args.client, storeId: args.storeId }).catch(() => 0))
    + (await uploadPendingPayoutProofs({ db, client: args.client, storeId: args.storeId }).catch(() => 0))
    + (await uploadLines());
  const runOnce = async () => {
    if (!online()) return;
    let ids: string[] | undefined;
    const known = waiting;
    const sweep = retry || !known;
    if (known) {
      ids = [...new Set([...(retry ? known : []), ...written])];
      written = new Set();
      retry = false;
      if (!ids.length) {
        const others = sweep ? await uploadOthers() : 0;
        if (others && !stopped) args.onUploaded?.(others);
        return;
      }
    }
    const n = (await uploadPendingProductImages({ db, client: args.client, storeId: args.storeId, ids }).catch(() => 0)) + (sweep ? await uploadOthers() : 0);
    if (n && !stopped) args.onUploaded?.(n);
    // the whole catalogue from the copy the selling screens read too, not a read of its own
    const rows = ids ? await db.products.bulkGet(ids) : await readTableCopy(db, 'products');
    const still = rows.filter(waitingHere(args.storeId)).map((p) => String(p.id));
    if (!ids) {
      waiting = new Set(still);
      retry = false;
    }
    else if (waiting) {
      for (const id of ids) waiting.delete(id);
      for (const id of still) waiting.add(id);
    }
  };
  const run = async () => {
    if (stopped) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    try {
      do {
        again = false;
        await runOnce().catch(() => undefined);
      } while (again && !stopped);
    } finally {
      running = false;
    }
  };
  const stopChanges = followTableChanges(db, 'products', (keys) => {
    if (keys === 'all') waiting = null;
    else for (const k of keys) written.add(k);
    void run();
  });
  // bill writes are only noted: their line pictures go up with the others, at start and on each return online
  const stopBills = followTableChanges(db, 'invoices', (keys) => {
    if (keys === 'all') billsWaiting = null;
    else for (const k of keys) billsWritten.add(k);
  });
  const onOnline = () => {
    retry = true;
    void run();
  };
  void run();
  win.addEventListener('online', onOnline);
  return () => {
    stopped = true;
    stopChanges();
    stopBills();
    win.removeEventListener('online', onOnline);
  };
}
