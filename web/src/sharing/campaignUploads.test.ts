import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {} }));
vi.mock('./hostClient', () => ({ uploadMediaImage: vi.fn(async () => ({ publicUrl: 'https://media.test/campaign_c1_img1.jpg' })) }));
vi.mock('./mediaCleanup', () => ({ queueMediaDelete: vi.fn(async () => true) }));

import { localDb, type LocalRow } from '../sync/localDb';
import { runCampaignUploadQueue, setCampaignUploadContext } from './campaignUploads';

const DATA = 'data:image/jpeg;base64,AAAA';

describe('campaign picture upload saves into the store settings', () => {
  beforeEach(async () => {
    await localDb.table('params').clear();
    await localDb.stores.clear();
  });

  it('puts the hosted link into the list and keeps the other settings keys', async () => {
    const campaigns = [{ id: 'c1', title: 'Diwali', image1: DATA, pendingImage1: true, selectedCustIds: ['k1'], sentCustIds: [] }];
    await localDb.table('params').add({ key: 'whatsapp_campaigns', value: campaigns, synced: 1 });
    await localDb.stores.put({ id: 's1', name: 'Shop', settings: { invoicePrefix: 'KV-', gstin: '29ABCDE1234F1Z5', whatsapp_campaigns: campaigns } });
    const saves: { storeId: string; changes: LocalRow; options?: unknown }[] = [];
    setCampaignUploadContext({ storeId: 's1', updateStore: async (storeId, changes, options) => void saves.push({ storeId, changes, options }) });

    expect(await runCampaignUploadQueue()).toEqual({ uploaded: 1, failed: 0, skipped: 0 });

    expect(saves).toHaveLength(1);
    const { storeId, changes, options } = saves[0];
    expect(storeId).toBe('s1');
    expect(options).toEqual({ background: true });
    expect(changes.settings).toMatchObject({ invoicePrefix: 'KV-', gstin: '29ABCDE1234F1Z5' });
    const saved = changes.settings.whatsapp_campaigns[0];
    expect(saved).toMatchObject({ id: 'c1', image1: 'https://media.test/campaign_c1_img1.jpg', selectedCount: 1 });
    expect(saved).not.toHaveProperty('pendingImage1');
    // the device's own list holds the link too
    const row = await localDb.table('params').where('key').equals('whatsapp_campaigns').first();
    expect(row.value[0].image1).toBe('https://media.test/campaign_c1_img1.jpg');
  });

  it('a failed store save does not fail the run', async () => {
    await localDb.table('params').add({ key: 'whatsapp_campaigns', value: [{ id: 'c2', image1: DATA, pendingImage1: true }], synced: 1 });
    setCampaignUploadContext({ storeId: 's1', updateStore: async () => { throw new Error('Unauthorized'); } });
    expect(await runCampaignUploadQueue()).toEqual({ uploaded: 1, failed: 0, skipped: 0 });
  });
});
