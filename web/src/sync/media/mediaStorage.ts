// The store's picture storage in the cloud: upload under an unguessable name in the store's own folder,
// the public address, and deletion of the store's own pictures only. Product photos, logos and
// signatures all go through here.
import type { SupabaseClient } from '@supabase/supabase-js';
import { buildSettings } from '../../core/env/buildSettings';
import { rememberOfflineImage } from './offlineImages';

export const MEDIA_BUCKET = 'media';

/** A picture still kept on the device (a data URL) rather than a hosted address. */
export const isDataImage = (v: unknown): v is string => typeof v === 'string' && v.startsWith('data:image/');
const PUBLIC_PATH = `/storage/v1/object/public/${MEDIA_BUCKET}/`;

function randomHex(bytes = 16): string {
  const a = new Uint8Array(bytes);
  crypto.getRandomValues(a);
  return [...a].map((b) => b.toString(16).padStart(2, '0')).join('');
}

const safePart = (s: string) => s.replace(/[^A-Za-z0-9_-]/g, '').slice(0, 60) || 'file';

/** "<store>/<folder>/<prefix>_<ms>_<32 random hex>.<ext>" */
export function mediaObjectName(storeId: string, folder: string, prefix: string, ext: string, now = Date.now()): string {
  return `${storeId}/${safePart(folder)}/${safePart(prefix)}_${now}_${randomHex()}.${safePart(ext).toLowerCase()}`;
}

export function mediaPublicUrl(path: string, base = buildSettings.supabaseUrl): string {
  return `${base.replace(/\/+$/, '')}${PUBLIC_PATH}${path}`;
}

/** The storage name of one of this store's own pictures, or null for any other address. */
export function ownMediaPath(url: unknown, storeId: string | null | undefined, base = buildSettings.supabaseUrl): string | null {
  if (typeof url !== 'string' || !storeId) return null;
  const prefix = `${base.replace(/\/+$/, '')}${PUBLIC_PATH}`;
  if (!url.startsWith(prefix)) return null;
  const path = url.slice(prefix.length).split(/[?#]/)[0];
  return path.startsWith(`${storeId}/`) && !path.includes('..') ? path : null;
}

export function dataUrlToBlob(dataUrl: string): Blob {
  const m = /^data:([^;,]+)(;base64)?,(.*)$/s.exec(dataUrl);
  if (!m) throw new Error('Not a picture');
  const bytes = m[2] ? Uint8Array.from(atob(m[3]), (c) => c.charCodeAt(0)) : new TextEncoder().encode(decodeURIComponent(m[3]));
  return new Blob([bytes], { type: m[1] });
}

const EXT: Record<string, string> = { 'image/jpeg': 'jpg', 'image/png': 'png', 'image/webp': 'webp', 'image/gif': 'gif' };

export interface UploadArgs {
  client: SupabaseClient;
  storeId: string;
  folder: string;
  prefix: string;
  picture: Blob | string;
}

/** Uploads a picture (a blob or a data URL) and keeps its device copy; answers the public address. */
export async function uploadMedia(args: UploadArgs): Promise<string> {
  const blob = typeof args.picture === 'string' ? dataUrlToBlob(args.picture) : args.picture;
  const ext = EXT[blob.type];
  if (!ext) throw new Error('Only JPEG, PNG, WebP or GIF pictures can be uploaded');
  const path = mediaObjectName(args.storeId, args.folder, args.prefix, ext);
  const { error } = await args.client.storage.from(MEDIA_BUCKET).upload(path, await blob.arrayBuffer(), { contentType: blob.type });
  if (error) throw new Error(error.message || 'Image upload failed');
  const url = mediaPublicUrl(path);
  await rememberOfflineImage(url, blob);
  return url;
}

/** Deletes this store's own pictures among the addresses; others' and outside addresses are left alone. */
export async function deleteMedia(client: SupabaseClient, storeId: string, urls: readonly unknown[]): Promise<string[]> {
  const paths = [...new Set(urls.map((u) => ownMediaPath(u, storeId)).filter((p): p is string => !!p))];
  if (paths.length === 0) return [];
  const { data, error } = await client.storage.from(MEDIA_BUCKET).remove(paths);
  if (error) throw new Error(error.message || 'Could not delete the picture');
  return (data ?? []).map((d) => d.name);
}
