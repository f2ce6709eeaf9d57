// Campaign pictures chosen while offline wait in the campaign list as data URLs; this uploads them
// to the shop's media host, puts the links into the list and the store settings, and queues the
// pictures they replace for deletion. One run at a time; it never throws.
import { isBrowserOnline } from '../core/env/browserEnv';
import { applyUploadedCampaignImage, listPendingCampaignImages, prepareCampaignsForSettings, type Campaign } from '../sync/campaignLists';
import { localDb, type LocalRow } from '../sync/localDb';
import type { StoreWorkContext } from '../stores/storeBackgroundWork';
import { uploadMediaImage } from './hostClient';
import { queueMediaDelete } from './mediaCleanup';

export type SlotState = 'uploading' | 'failed' | 'waiting' | 'done' | 'cleared';
export type CampaignUploadContext = StoreWorkContext;

export interface CampaignUploadPorts {
  online(): boolean;
  readList(): Promise<Campaign[]>;
  writeList(list: Campaign[]): Promise<void>;
  upload(dataUrl: string, name: string, storeId: string): Promise<{ publicUrl: string }>;
  queueDelete(url: string, storeId: string): Promise<boolean>;
  emit(name: string, detail: unknown): void;
  now(): number;
}

let context: CampaignUploadContext = { storeId: null };
export const setCampaignUploadContext = (next: CampaignUploadContext) => void (context = next);

const states: Record<string, SlotState> = {};

/** One pass over the pending slots: counts of uploaded, failed and skipped pictures. */
export async function uploadPendingCampaignImages(storeId: string, ports: CampaignUploadPorts): Promise<{ uploaded: number; failed: number; skipped: number }> {
  const out = { uploaded: 0, failed: 0, skipped: 0 };
  const set = (key: string, state: SlotState) => {
    if (state === 'cleared') delete states[key];
    else states[key] = state;
    ports.emit('campaign-upload-status', { states: { ...states } });
    if (state === 'done') setTimeout(() => { if (states[key] === 'done') set(key, 'cleared'); }, 4000);
  };
  for (const pending of listPendingCampaignImages(await ports.readList())) {
    const key = `${pending.id}:${pending.slot}`;
    set(key, 'uploading');
    let url = '';
    try {
      url = (await ports.upload(pending.dataUrl, `campaign_${pending.id}_img${pending.slot}_${ports.now()}.jpg`, storeId)).publicUrl;
    } catch (e) {
      console.warn('[CampaignUpload] upload failed:', e);
    }
    if (!url) {
      out.failed++;
      set(key, ports.online() ? 'failed' : 'waiting');
      continue;
    }
    const applied = applyUploadedCampaignImage(await ports.readList(), pending, url, ports.now());
    if (!applied.applied) {
      await ports.queueDelete(url, storeId);
      out.skipped++;
      set(key, 'cleared');
      continue;
    }
    await ports.writeList(applied.list);
    ports.emit('campaigns-updated', { list: applied.list });
    if (applied.replacedUrl) await ports.queueDelete(applied.replacedUrl, storeId);
    out.uploaded++;
    set(key, 'done');
  }
  return out;
}

/** The list goes into the store's settings beside every other key, in its hosted-pictures form. */
export async function saveCampaignListToStore(ctx: CampaignUploadContext, storeId: string, list: Campaign[], currentSettings: unknown): Promise<void> {
  if (!ctx.updateStore) return;
  const settings = currentSettings && typeof currentSettings === 'object' ? (currentSettings as Record<string, unknown>) : {};
  try {
    await ctx.updateStore(storeId, { settings: { ...settings, whatsapp_campaigns: prepareCampaignsForSettings(list) } }, { background: true });
  } catch (e) {
    console.warn('[CampaignUpload] store save failed:', e);
  }
}

function ports(storeId: string): CampaignUploadPorts {
  const params = localDb.table('params');
  return {
    online: isBrowserOnline,
    readList: async () => {
      const row = (await params.where('key').equals('whatsapp_campaigns').first()) as { value?: unknown } | undefined;
      const value = typeof row?.value === 'string' ? JSON.parse(row.value) : row?.value;
      return Array.isArray(value) ? value : [];
    },
    writeList: async (list) => {
      const row = (await params.where('key').equals('whatsapp_campaigns').first()) as { id?: number } | undefined;
      if (row?.id !== undefined) await params.update(row.id, { value: list, synced: 0 });
      else await params.add({ key: 'whatsapp_campaigns', value: list, synced: 0 });
      const store = (await localDb.stores.get(storeId)) as LocalRow | undefined;
      await saveCampaignListToStore(context, storeId, list, store?.settings);
    },
    upload: (dataUrl, name, store) => uploadMediaImage(dataUrl, name, store),
    queueDelete: (url, store) => queueMediaDelete(url, store),
    emit: (name, detail) => { if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(name, { detail })); },
    now: () => Date.now(),
  };
}

let running: Promise<{ uploaded: number; failed: number; skipped: number }> | null = null;
export function runCampaignUploadQueue(): Promise<{ uploaded: number; failed: number; skipped: number }> {
  const storeId = String(context.storeId ?? '').trim();
  if (!storeId || !isBrowserOnline()) return Promise.resolve({ uploaded: 0, failed: 0, skipped: 0 });
  running ??= uploadPendingCampaignImages(storeId, ports(storeId))
    .catch((e) => { console.warn('[CampaignUpload] run failed:', e); return { uploaded: 0, failed: 0, skipped: 0 }; })
    .finally(() => { running = null; });
  return running;
}

/** 15 s after start, every 5 minutes and on coming online. */
export function startCampaignUploadLoop(getContext: () => CampaignUploadContext): () => void {
  const run = () => {
    setCampaignUploadContext(getContext());
    void runCampaignUploadQueue();
  };
  const first = setTimeout(run, 15_000);
  const every = setInterval(run, 5 * 60_000);
  window.addEventListener('online', run);
  return () => {
    clearTimeout(first);
    clearInterval(every);
    window.removeEventListener('online', run);
  };
}
