import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from './localDb';
import { localDataLanguagePorts } from './languagePorts';
import { readParam, writeParam } from './settingsParams';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`params-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(() => db.delete());

describe('settings rows', () => {
  it('keep one unsynced row per key', async () => {
    await db.params.bulkAdd([{ key: 'seller', value: { a: 1 }, synced: 1 }, { key: 'seller', value: { a: 2 }, synced: 1 }]);
    await writeParam('seller', { language: 'kn' }, db);
    expect(await db.params.where('key').equals('seller').toArray()).toEqual([
      expect.objectContaining({ value: { language: 'kn' }, synced: 0 }),
    ]);
    const ports = localDataLanguagePorts(db);
    expect(await ports.readSellerParams!()).toEqual({ language: 'kn' });
    expect(await readParam('missing', db)).toBeNull();
  });
});
