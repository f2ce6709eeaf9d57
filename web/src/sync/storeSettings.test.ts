import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from './localDb';
import { applyServerStoreSettings, mergeSettingsWrite, saveStoreSettingsLocal } from './storeSettings';
import { applyUploadedCampaignImage, mergeCampaignLists, mergeLosingCampaigns, prepareCampaignsForSettings } from './campaignLists';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`settings-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => {
  await db.delete();
});

describe('local save', () => {
  it('keeps one contender and the first save time across saves made before coming online', async () => {
    await db.stores.put({ id: 's', synced: 1, settings: { __settingsRev: 5 }, settingsBaseRev: 5, updated_at: '2026-12-01T00:00:00.000Z' });
    const first = await saveStoreSettingsLocal(db, 's', { settings: { salesTerms: 'one', name: 'Asha' } });
    const second = await saveStoreSettingsLocal(db, 's', { settings: { salesTerms: 'two' } });
    expect(second!.settings).toMatchObject({ salesTerms: 'two', __settingsBaseRev: 5 });
    expect(second!.settings.__settingsContender).toBe(first!.settings.__settingsContender);
    expect(second!.settings.__settingsSavedAt).toBe(first!.settings.__settingsSavedAt);
    expect(second!.settings.__settingsWriteId).not.toBe(first!.settings.__settingsWriteId);
    expect(second!.settings.__settingsRev).toBeGreaterThan(first!.settings.__settingsRev);
    expect(second).toMatchObject({ synced: 0, name: 'Asha', settingsBaseUpdatedAt: '2026-12-01T00:00:00.000Z' });
  });

  it('refuses a save older than the stored one, and needs a store', async () => {
    await db.stores.put({ id: 's', synced: 1, settings: { __settingsRev: 100 } });
    expect(await saveStoreSettingsLocal(db, 's', { settings: { __settingsRev: 50, x: 1 } })).toBeNull();
    await expect(saveStoreSettingsLocal(db, '', { settings: {} })).rejects.toThrow('A store is required to save settings');
  });
});

describe('pulled store rows', () => {
  it.each([
    ['a row changed here', { synced: 0, settings: { __settingsRev: 1 } }, { settings: { __settingsRev: 9 } }, false],
    ['a lower revision', { synced: 1, settings: { __settingsRev: 9 } }, { settings: { __settingsRev: 3 } }, false],
    ['no revision but companies', { synced: 1, settings: { __settingsRev: 9 } }, { settings: { companies: [] } }, false],
    ['a higher revision', { synced: 1, settings: { __settingsRev: 3 } }, { settings: { __settingsRev: 9, __settingsWriteId: 'w' } }, true],
  ])('%s: stored %s', async (_label, local, pulled, stored) => {
    await db.stores.put({ id: 's', ...local });
    const out = await applyServerStoreSettings(db, [{ id: 's', ...pulled }]);
    expect(out.length === 1).toBe(stored);
  });

  it('keeps the local document as the losing save when another device won from the same base', async () => {
    await db.stores.put({ id: 's', synced: 1, updated_at: 'u', settings: { __settingsRev: 3, __settingsContender: 'mine', __settingsBaseRev: 1, salesTerms: 'mine' } });
    await applyServerStoreSettings(db, [{ id: 's', settings: { __settingsRev: 4, __settingsContender: 'theirs', __settingsBaseRev: 1, __settingsWriteId: 'w', salesTerms: 'theirs' } }]);
    const row = await db.stores.get('s');
    expect(row?.settings.salesTerms).toBe('theirs');
    expect(row?.settingsLosingSave).toEqual({ settings: expect.objectContaining({ salesTerms: 'mine' }), savedAt: 'u' });
  });

  it('overlays a partial change and replaces with a complete write', () => {
    expect(mergeSettingsWrite({ a: 1, b: 2 }, { b: 3 })).toEqual({ a: 1, b: 3 });
    expect(mergeSettingsWrite({ a: 1, b: 2 }, { b: 3, __settingsWriteId: 'w' })).toEqual({ b: 3, __settingsWriteId: 'w' });
  });
});

describe('campaign lists', () => {
  it('carries over a campaign edited or created on the losing device after the base, and unions the sends', () => {
    const base = 1_000;
    const winner = { whatsapp_campaigns: [{ id: 'c1', name: 'Old', sentCustIds: ['a'], editedAt: 500 }] };
    const loser = {
      __settingsBaseAt: base,
      whatsapp_campaigns: [{ id: 'c1', name: 'Edited', sentCustIds: ['b'], editedAt: 2_000 }, { id: 'c2', name: 'New', createdAt: new Date(3_000).toISOString() }],
    };
    const merged = mergeLosingCampaigns(loser, winner)!;
    expect(merged.map((c) => c.name)).toEqual(['Edited', 'New']);
    expect(merged[0].sentCustIds.sort()).toEqual(['a', 'b']);
    expect(merged[0].sentCount).toBe(2);
    expect(mergeLosingCampaigns(winner, winner)).toBeNull();
  });

  it('keeps a pending local image over a hosted one and applies an upload only to the same pending image', () => {
    const list = [{ id: 'c', image1: 'https://x/old.jpg', image1Url: 'https://x/old.jpg' }];
    const mine = [{ id: 'c', image1: 'data:image/png;base64,AA', pendingImage1: true }];
    expect(mergeCampaignLists(list, mine)[0]).toMatchObject({ image1: 'data:image/png;base64,AA', pendingImage1: true });
    const pending = { id: 'c', slot: 1 as const, dataUrl: 'data:image/png;base64,AA' };
    const done = applyUploadedCampaignImage(mine, pending, 'https://x/new.jpg');
    expect(done.applied).toBe(true);
    expect(done.list[0]).toMatchObject({ image1Url: 'https://x/new.jpg', pendingImage1: false });
    expect(applyUploadedCampaignImage(done.list, pending, 'https://x/again.jpg').applied).toBe(false);
    expect(prepareCampaignsForSettings(mine)[0]).toMatchObject({ image1: '', selectedCustIds: [], sentCount: 0, sendHistory: {} });
  });
});
