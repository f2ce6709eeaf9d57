/* eslint-disable @typescript-eslint/no-explicit-any -- free-form JSON documents */
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createBackupService } from '../../sync/backupService';
import { backupFileName, parseBackupText } from '../../sync/backupFile';
import { KestrovaDB } from '../../sync/localDb';
import { MemoryStorage } from '../../core/env/memoryStorage';
import { createBackupHandlers, type BackupHandlerDeps } from './backupHandlers';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`backup-handlers-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => {
  await db.delete();
});

const owner = { id: 'o1', name: 'Ravi', role: 'owner' };

function setup(over: Partial<BackupHandlerDeps> & { passwords?: (string | null)[] } = {}) {
  const toasts: [string, string | undefined][] = [];
  const audit: [string, any][] = [];
  const files: { text: string; name: string }[] = [];
  const applied: { users?: any[]; logs?: unknown[] } = {};
  const passwords = [...(over.passwords ?? [])];
  const service = createBackupService({ db, storage: new MemoryStorage() });
  const handlers = createBackupHandlers({
    currentUser: () => owner, isOwner: () => true, can: () => true,
    showToast: (m, t) => toasts.push([m, t]), logAction: (a, d) => audit.push([a, d]),
    reauth: async () => true, askPassword: async () => passwords.shift() ?? null,
    service, exportExtras: () => ({ seller: { name: 'Shop' }, users: [{ id: 'u1', name: 'Asha', pin: '1234', session: { t: 1 }, loginAttempts: 2 }] }),
    download: (text, name) => files.push({ text, name }),
    applyUsers: (u) => { applied.users = u; }, applyAuditLogs: (l) => { applied.logs = l; }, applyTemplates: () => {},
    confirm: (_t, _m, ok) => ok(), wipeDevice: async () => {},
    now: () => new Date('2026-03-05T20:00:00Z'),
    ...over,
  });
  return { handlers, toasts, audit, files, applied };
}

async function seed() {
  await db.products.bulkPut([{ id: 'p1', name: 'चाय', price: 10, synced: 1 }, { id: 'p2', name: 'Soap', synced: 1 }]);
  await db.invoices.put({ id: 'i1', total: 50, synced: 1 });
  await db.customers.put({ id: 'c1', name: 'Meena', synced: 1 });
}
async function wipe() {
  await Promise.all([db.products.clear(), db.invoices.clear(), db.customers.clear(), db.expenses.clear(), db.syncQueue.clear()]);
}

describe('full backup file', () => {
  it('exports encrypted and restores every row as a change to push', async () => {
    await seed();
    const out = setup({ passwords: ['s3cret'] });
    await out.handlers.onBackup();
    expect(out.files.map((f) => f.name)).toEqual(['Kestrova_Backup_2026-03-05_encrypted.json']);
    expect(out.audit.map(([a, d]) => [a, d.metadata.encrypted])).toEqual([['backup_export', true]]);
    expect(out.files[0].text).not.toContain('Meena');

    await wipe();
    const back = setup({ passwords: ['s3cret'] });
    await back.handlers.onRestore(new File([out.files[0].text], out.files[0].name));
    expect(back.toasts.at(-1)).toEqual(['Data restored successfully', undefined]);
    const products = await db.products.orderBy('id').toArray();
    expect(products.map((p) => [p.id, p.name, p.synced])).toEqual([['p1', 'चाय', 0], ['p2', 'Soap', 0]]);
    expect((await db.customers.get('c1'))?.synced).toBe(0);
    const queued = await db.syncQueue.toArray();
    expect(queued.map((q) => `${q.table}:${q.action}:${q.payload.id}`).sort()).toEqual(['customers:UPDATE:c1', 'invoices:UPDATE:i1', 'products:UPDATE:p1', 'products:UPDATE:p2']);
    expect(back.applied.users).toEqual([{ id: 'u1', name: 'Asha' }]);
    expect(back.audit.at(-1)?.[1].metadata).toEqual({ encrypted: true, recordCounts: { products: 2, invoices: 1, expenses: 0, customers: 1, users: 1 } });
  });

  it('writes the plain file in its field order when no password is given, and restores it', async () => {
    await seed();
    const out = setup({ passwords: [null] });
    await out.handlers.onBackup();
    const file = JSON.parse(out.files[0].text);
    expect(out.files[0].name).toBe('Kestrova_Backup_2026-03-05.json');
    expect(Object.keys(file)).toEqual(['version', 'timestamp', 'seller', 'products', 'invoices', 'expenses', 'savedCustomers', 'invoiceDetails',
      'templateSettings', 'companyTemplates', 'users', 'auditLogs', 'metadata']);
    expect(file.users).toEqual([{ id: 'u1', name: 'Asha' }]);
    expect(file.metadata).toMatchObject({ app: 'Kestrova', exportedBy: 'Ravi', exportedByRole: 'owner', recordCounts: { products: 2, customers: 1, users: 1 } });
    await wipe();
    const back = setup();
    await back.handlers.onRestore(new File([out.files[0].text], out.files[0].name));
    expect(await db.products.count()).toBe(2);
  });

  it('a wrong password or a missing one changes nothing', async () => {
    await seed();
    const out = setup({ passwords: ['right'] });
    await out.handlers.onBackup();
    await wipe();
    for (const [password, toast] of [['wrong', 'Incorrect password. Please try again.'], [null, 'Password required for encrypted backup']] as const) {
      const back = setup({ passwords: [password] });
      await back.handlers.onRestore(new File([out.files[0].text], 'b.json'));
      expect(back.toasts).toEqual([[toast, 'error']]);
    }
    expect(await db.products.count()).toBe(0);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it.each([
    ['no one signed in', { currentUser: () => null }, 'Please log in to create a backup', 'error'],
    ['a cashier', { isOwner: () => false }, 'Only Owner can export full backup', 'error'],
    ['an owner without the right', { can: () => false }, 'You do not have permission to create backups', 'error'],
    ['a refused re-authentication', { reauth: async () => false }, 'Backup cancelled', 'info'],
  ] as [string, Partial<BackupHandlerDeps>, string, string][])('export refuses %s', async (_name, over, message, type) => {
    const out = setup(over);
    await out.handlers.onBackup();
    expect(out.toasts).toEqual([[message, type]]);
    expect(out.files).toEqual([]);
    expect(out.audit.map(([a]) => a)).toEqual(over.isOwner ? ['permission_denied'] : []);
  });

  it('restore refuses a file it cannot use, and a refused re-authentication', async () => {
    const cases: [string, Partial<BackupHandlerDeps>, string][] = [
      ['not json', {}, 'Restore failed: Invalid backup file format'],
      [JSON.stringify({ products: [] }), {}, 'Restore failed: Invalid backup format'],
      [JSON.stringify({ seller: {}, products: [] }), {}, 'Restore failed: Invalid backup data structure'],
      [JSON.stringify({ seller: {}, products: [{ id: 'x' }], invoices: [], expenses: [], savedCustomers: [] }), { reauth: async () => false }, 'Restore cancelled'],
      [JSON.stringify({ seller: {}, products: [] }), { can: (p) => p !== 'systemRestore' }, 'Only Owner can restore from backup'],
    ];
    for (const [text, over, toast] of cases) {
      const out = setup(over);
      await out.handlers.onRestore(new File([text], 'x.json'));
      expect(out.toasts.map(([m]) => m)).toEqual([toast]);
    }
    expect(await db.products.count()).toBe(0);
  });
});

describe('backup file checks', () => {
  it('names files by the UTC date and rejects damaged containers', () => {
    expect(backupFileName(new Date('2026-01-31T23:30:00+05:30'), false)).toBe('Kestrova_Backup_2026-01-31.json');
    expect(() => parseBackupText(JSON.stringify({ encrypted: true, ciphertext: 'x', iv: 'y', algo: 'AES-GCM' }))).toThrow('Missing required encryption metadata');
    expect(parseBackupText(JSON.stringify({ encrypted: true, ciphertext: 'x', iv: 'y', salt: 'z', algo: 'AES-GCM' })).encrypted).toBe(true);
  });
});
