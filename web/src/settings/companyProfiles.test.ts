import { beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { MemoryStorage } from '../core/env/memoryStorage';
import { isDeletionTombstoned } from '../sync/tombstones';
import { deleteCompany, documentForSellerSave, saveCompanyProfiles, withAddedCompany } from './companyProfiles';

const MAIN = 'd0000000-0000-5000-8000-000000000000';
const C2 = 'c2000000-0000-4000-8000-000000000000';
const settings = { defaultCompanyId: MAIN, companies: [{ id: MAIN, name: 'Main', isDefault: true }, { id: C2, name: 'Company 2' }] };

let db: KestrovaDB;
let storage: MemoryStorage;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`company-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  storage = new MemoryStorage();
});

describe('adding companies', () => {
  it('the first extra company also creates the main company from the seller block', () => {
    const list = withAddedCompany([], { name: 'Asha Textiles', gstin: '29AAAAA0000A1Z5', isGSTEnabled: true }, { defaultCompanyId: MAIN });
    expect(list.map((c) => [c.name, c.isDefault])).toEqual([['Asha Textiles', true], ['Company 2 (GST)', false]]);
    expect(list[0]).toMatchObject({ id: MAIN, gstin: '29AAAAA0000A1Z5', invoiceNo: 'INV-001' });
    expect(list[1]).toMatchObject({ isGSTEnabled: true, invoiceNo: 'INV-001' });
  });

  it('saves only the company keys, and a skipped local save is a failure', async () => {
    const update = vi.fn().mockResolvedValue({ savedLocally: true, pending: true });
    await saveCompanyProfiles(update, { id: 's1', settings }, settings.companies);
    expect(update.mock.calls[0][1]).toEqual({ settings: { defaultCompanyId: MAIN, companies: settings.companies } });
    await expect(saveCompanyProfiles(vi.fn().mockResolvedValue({ skipped: true }), { id: 's1', settings }, [])).rejects.toThrow('Company profiles were not saved');
    await expect(saveCompanyProfiles(update, null, [])).rejects.toThrow('A loaded store is required');
  });
});

describe('saving the seller block of a company', () => {
  it('a second company keeps its loyalty and branding in its own entry and leaves the store keys alone', () => {
    const doc = documentForSellerSave({ ...settings, name: 'Main shop', loyalty: { enabled: false } }, {
      name: 'Second shop', loyalty: { enabled: true, pointsPer100: 2 }, logo: 'https://x/l.png', upiId: 'two@upi',
    }, C2);
    expect(doc.name).toBe('Main shop');
    expect(doc.loyalty).toEqual({ enabled: false });
    const entry = doc.companies[1];
    expect(entry).toMatchObject({ name: 'Second shop', upiId: 'two@upi' });
    expect(entry.settings).toMatchObject({ loyalty: { enabled: true, pointsPer100: 2 }, logo: 'https://x/l.png' });
  });

  it('the main company writes the block as the document and refreshes its entry', () => {
    const doc = documentForSellerSave({ ...settings, templateSettings: { rev: 3 } }, { name: 'Renamed', upiId: 'main@upi' }, MAIN);
    expect(doc).toMatchObject({ name: 'Renamed', templateSettings: { rev: 3 } });
    expect(doc.companies[0]).toMatchObject({ name: 'Renamed', upiId: 'main@upi', invoiceNo: 'INV-001' });
    expect(doc.companies[1]).toEqual(settings.companies[1]);
  });
});

describe('deleting a company', () => {
  const deps = (over: Record<string, unknown> = {}) => ({
    db, storeId: 's1', settings, companies: settings.companies, activeCompanyId: C2, online: true, storage,
    callCloud: vi.fn().mockResolvedValue({ data: { ok: true } }), ...over,
  });
  beforeEach(async () => {
    await db.tableOf('invoices').bulkPut([{ id: 'i1', companyId: C2 }, { id: 'i2', companyId: MAIN }, { id: 'i3' }]);
    await db.tableOf('staff_payouts').bulkPut([{ id: 'p1', company_id: C2 }]);
    await db.tableOf('commission_rules').bulkPut([{ id: 'r1', companyId: C2 }]);
    await db.tableOf('products').bulkPut([{ id: 'x1', companyId: C2 }, { id: 'x2' }]);
    await db.tableOf('users').bulkPut([{ id: 'u1', allowedCompanies: [MAIN, C2] }]);
  });

  it.each([
    ['the main company', { id: MAIN, name: 'Main' }, 'Main', 'The Default Company cannot be deleted.'],
    ['a name typed in another case', { id: C2, name: 'Company 2' }, 'company 2', 'The typed name does not match — deletion cancelled.'],
  ])('refuses %s', async (_label, company, typed, message) => {
    expect(await deleteCompany(deps(), company, typed)).toEqual({ kind: 'rejected', message });
    expect(await db.tableOf('invoices').count()).toBe(3);
  });

  it('a refusal by the back end touches no local row', async () => {
    const out = await deleteCompany(deps({ callCloud: vi.fn().mockResolvedValue({ error: { message: 'owner_only: only the store owner' } }) }), { id: C2, name: 'Company 2' }, 'Company 2');
    expect(out.kind).toBe('rejected');
    expect(await db.tableOf('invoices').count()).toBe(3);
  });

  it('purges the company rows under either spelling, leaves tombstones and drops staff assignments', async () => {
    const out = await deleteCompany(deps(), { id: C2, name: 'Company 2' }, '  Company 2 ');
    expect(out).toMatchObject({ kind: 'deleted', cloudPending: false, switchToDefault: true });
    expect((await db.tableOf('invoices').toArray()).map((r) => r.id).sort()).toEqual(['i2', 'i3']);
    expect(await db.tableOf('staff_payouts').count()).toBe(0);
    expect(await db.tableOf('commission_rules').count()).toBe(0);
    expect((await db.tableOf('products').toArray()).map((r) => r.id)).toEqual(['x2']);
    for (const [t, id] of [['invoices', 'i1'], ['staff_payouts', 'p1'], ['products', 'x1']]) expect(isDeletionTombstoned(t, id, storage)).toBe(true);
    expect((await db.tableOf('users').get('u1'))?.allowedCompanies).toEqual([MAIN]);
    expect(await db.syncQueue.filter((e) => e.action === 'RPC').count()).toBe(0);
  });

  it('an unreachable back end, or being offline, queues the cloud deletion', async () => {
    const out = await deleteCompany(deps({ callCloud: vi.fn().mockRejectedValue(new Error('Failed to fetch')) }), { id: C2, name: 'Company 2' }, 'Company 2');
    expect(out).toMatchObject({ kind: 'deleted', cloudPending: true });
    const queued = await db.syncQueue.filter((e) => e.action === 'RPC').toArray();
    expect(queued.map((e) => (e.payload as { function: string }).function)).toEqual(['delete_company_records']);
    const offline = await deleteCompany(deps({ online: false }), { id: C2, name: 'Company 2' }, 'Company 2');
    expect(offline).toMatchObject({ kind: 'deleted', cloudPending: true });
  });
});
