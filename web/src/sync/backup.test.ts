/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { decryptBackup, encryptBackup, validateBackupContainer } from './backupCrypto';
import { createBackupService } from './backupService';
import { KestrovaDB } from './localDb';
import { MemoryStorage } from '../core/env/memoryStorage';
import { markLocallyDeleted } from './tombstones';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`backup-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => {
  await db.delete();
});

describe('encrypted container', () => {
  const backup = { version: '1.1.7', seller: { name: 'Shop' }, products: [{ id: 'p1', name: 'चाय' }] };

  it('round-trips with the password and names its parameters', async () => {
    const result = await encryptBackup(backup, 'pa55');
    if (!result.encrypted) throw new Error('not encrypted');
    const c = result.container;
    expect(Object.keys(c)).toEqual(['version', 'encrypted', 'algo', 'kdf', 'iterations', 'salt', 'iv', 'timestamp', 'checksum', 'ciphertext']);
    expect(c).toMatchObject({ version: '1.1.7', encrypted: true, algo: 'AES-GCM', kdf: 'PBKDF2-SHA256', iterations: 200000 });
    expect(atob(c.salt)).toHaveLength(16);
    expect(atob(c.iv)).toHaveLength(12);
    const back = await decryptBackup(JSON.parse(JSON.stringify(c)), 'pa55');
    expect(back.products).toEqual(backup.products);
    expect(back._decryptionMetadata).toMatchObject({ algorithm: 'AES-GCM', version: '1.1.7' });
  });

  it.each([
    ['a wrong password', (c: any) => c, 'wrong', 'Decryption failed - incorrect password or corrupted data'],
    ['a flipped ciphertext byte', (c: any) => ({ ...c, ciphertext: flip(c.ciphertext) }), 'pa55', 'Backup integrity check failed - data may be corrupted'],
    ['a damaged ciphertext with a matching checksum', (c: any) => ({ ...c, ciphertext: flip(c.ciphertext), checksum: undefined }), 'pa55', 'Decryption failed - incorrect password or corrupted data'],
    ['a missing salt', (c: any) => ({ ...c, salt: undefined }), 'pa55', 'Invalid backup container structure'],
    ['no password', (c: any) => c, '', 'Crypto not available'],
  ])('refuses %s', async (_label, damage, password, message) => {
    const result = await encryptBackup(backup, 'pa55');
    if (!result.encrypted) throw new Error('not encrypted');
    await expect(decryptBackup(damage(result.container), password)).rejects.toThrow(message);
  });

  it('without a password hands the object back unencrypted', async () => {
    expect(await encryptBackup(backup, '')).toEqual({ encrypted: false, payload: backup });
  });

  it.each([
    [null, { valid: false, error: 'Container is null or undefined' }],
    [{ encrypted: true, ciphertext: 'x', iv: 'y', algo: 'AES-GCM' }, { valid: false, error: 'Missing required encryption metadata' }],
    [{ encrypted: true, ciphertext: 'x', iv: 'y', salt: 'z', algo: 'AES-CBC' }, { valid: false, error: 'Unsupported encryption algorithm' }],
    [{ encrypted: true, ciphertext: 'x', iv: 'y', salt: 'z', algo: 'AES-GCM' }, { valid: true, encrypted: true }],
    [{ seller: {}, products: [] }, { valid: true, encrypted: false }],
    [{ products: [] }, { valid: false, error: 'Invalid backup format' }],
  ])('validates %o', (json, expected) => expect(validateBackupContainer(json)).toEqual(expected));
});

function flip(b64: string): string {
  const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
  bytes[3] ^= 1;
  return btoa(String.fromCharCode(...bytes));
}

describe('backups on the device', () => {
  it('keeps PINs, passwords and sessions out of snapshots and exports', async () => {
    const storage = new MemoryStorage();
    storage.setItem('users', JSON.stringify([{ id: 'u', name: 'Asha', pin: '1234', pinHash: 'h', password: 'p', session: { t: 1 }, session_id: 'guard-token', refreshToken: 'r' }]));
    await db.customers.put({ id: 'c', name: 'C', m_pin: '9999', synced: 1 });
    const service = createBackupService({ db, storage });
    const snap = await service.createSnapshot();
    expect(snap.users).toEqual([{ id: 'u', name: 'Asha' }]);
    expect(snap.customers).toEqual([{ id: 'c', name: 'C', synced: 1 }]);
    const file = await service.buildFullExport({ users: [{ id: 'u', pin: '1', lastLoginInfo: {}, loginAttempts: 2, session_id: 'guard-token' }] });
    expect(file.users).toEqual([{ id: 'u' }]);
    expect(file.metadata.recordCounts.customers).toBe(1);
  });

  it('keeps one snapshot a day, at most five, and restores one with the pull cursors reset', async () => {
    const storage = new MemoryStorage();
    for (const d of ['2026-12-10', '2026-12-11', '2026-12-12', '2026-12-13', '2026-12-14', '2026-12-15']) {
      await db.auto_backups.put({ date: d, savedAt: 1, format: 'json', data: JSON.stringify({ products: [{ id: d }], invoices: [], customers: [], expenses: [] }) });
    }
    await db.products.put({ id: 'now', synced: 1 });
    storage.setItem('lastPullSync_products', 'x');
    storage.setItem('lastSyncTime', 'x');
    let checkpointsCleared = false;
    const service = createBackupService({ db, storage, resetPullState: async () => void (checkpointsCleared = true) });
    await service.autoBackup();
    await service.autoBackup();
    const list = await service.getAutoBackups();
    expect(list).toHaveLength(5);
    expect(list[0].date).toBe(new Date().toISOString().slice(0, 10));
    expect(await service.restoreAutoBackup('billing_app_backup_2026-12-15')).toBe(true);
    expect((await db.products.toArray()).map((p) => p.id)).toEqual(['2026-12-15']);
    expect(storage.getItem('lastPullSync_products')).toBeNull();
    expect(storage.getItem('lastSyncTime')).toBeNull();
    expect(checkpointsCleared).toBe(true);
    await expect(service.restoreAutoBackup('billing_app_backup_1999-01-01')).rejects.toThrow('Backup not found!');
  });

  it('keeps every company\'s templates in snapshots and exports through the templates\' port, and stages them on restore', async () => {
    const storage = new MemoryStorage();
    const staged: unknown[][] = [];
    const service = createBackupService({ db, storage });
    const cached = [{ storeId: 'S1', companyId: 'default', templates: { sales: { template: 'bold' } } }];
    service.provideTemplates({ companyTemplates: () => cached, templateSettings: () => ({ sales: { template: 'bold' } }), stageCompanyTemplates: (list) => void staged.push(list) });
    const snap = await service.createSnapshot();
    expect([snap.companyTemplates, snap.settings]).toEqual([cached, { sales: { template: 'bold' } }]);
    expect((await service.buildFullExport({})).companyTemplates).toEqual(cached);
    await db.auto_backups.put({ date: '2026-12-01', savedAt: 1, format: 'json', data: JSON.stringify({ ...snap, companyTemplates: [], settings: { sales: { template: 'clean' } } }) });
    await service.restoreAutoBackup('billing_app_backup_2026-12-01');
    expect(staged).toEqual([[{ templates: { sales: { template: 'clean' } } }]]);
  });

  it('resets caches but keeps the queue, the tombstones and unsynced rows', async () => {
    const storage = new MemoryStorage();
    storage.setItem('lastSyncTime', 'x');
    markLocallyDeleted('invoices', 'gone', undefined, storage);
    await db.syncQueue.add({ table: 'invoices', action: 'UPSERT', payload: { id: 'i' }, timestamp: 1 });
    await db.invoices.put({ id: 'i', synced: 0 });
    await db.pincode_cache.put({ pin: '560001', data: {} });
    const service = createBackupService({ db, storage, session: new MemoryStorage() });
    expect(service.isCacheResetDue()).toBe(true);
    let went = '';
    await service.resetAppCache((url) => void (went = url));
    expect(went).toMatch(/^\?cache_bust=\d+$/);
    expect(service.isCacheResetDue()).toBe(false);
    expect(storage.getItem('lastSyncTime')).toBeNull();
    expect(storage.getItem('kestrova_del_invoices')).toContain('gone');
    expect(await db.syncQueue.count()).toBe(1);
    expect(await db.invoices.get('i')).toMatchObject({ synced: 0 });
    expect(await db.pincode_cache.count()).toBe(0);
  });

  it('writes restored rows as changes to push and refuses a backup without its tables', async () => {
    const service = createBackupService({ db, storage: new MemoryStorage() });
    const counts = await service.restoreRows({ products: [{ id: 'p', synced: 1 }, { name: 'no id' }], invoices: [], expenses: [], savedCustomers: [{ id: 'c', pin: '1' }] });
    expect(counts).toEqual({ products: 1, invoices: 0, expenses: 0, customers: 1 });
    expect(await db.products.get('p')).toMatchObject({ synced: 0 });
    expect(await db.customers.get('c')).not.toHaveProperty('pin');
    expect(await db.syncQueue.count()).toBe(2);
    await expect(service.restoreRows({ products: [] })).rejects.toThrow('Invalid backup data structure');
  });
});

describe('backup file messages', () => {
  it.each([
    ['hi', 'बैकअप फ़ाइल का प्रारूप गलत है', 'गलत पासवर्ड। कृपया फिर से कोशिश करें।', 'पूरा बैकअप केवल मालिक निकाल सकते हैं'],
    ['kn', 'ಬ್ಯಾಕಪ್ ಫೈಲ್‌ನ ಸ್ವರೂಪ ತಪ್ಪಾಗಿದೆ', 'ತಪ್ಪು ಪಾಸ್‌ವರ್ಡ್. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', 'ಪೂರ್ಣ ಬ್ಯಾಕಪ್ ಅನ್ನು ಮಾಲೀಕರು ಮಾತ್ರ ರಫ್ತು ಮಾಡಬಹುದು'],
  ])('are in the screen\'s language (%s)', async (language, invalid, wrongPassword, ownerOnly) => {
    const { i18n } = await import('../core/i18n');
    const { decryptionToast, exportRefusal, parseBackupText } = await import('./backupFile');
    await i18n.changeLanguage(language);
    try {
      expect(() => parseBackupText('not json')).toThrow(invalid);
      expect(decryptionToast('Decryption failed - incorrect password or corrupted data')).toBe(wrongPassword);
      expect(exportRefusal({ id: 'u' }, false, () => true)?.message).toBe(ownerOnly);
    } finally {
      await i18n.changeLanguage('en');
    }
  });
});
