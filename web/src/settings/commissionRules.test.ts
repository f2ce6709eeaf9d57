import { beforeEach, describe, expect, it, vi } from 'vitest';
import { changeLanguage } from '../core/i18n';
import { KestrovaDB } from '../sync/localDb';
import { writeCommissionRule } from './commissionRules';
import { defaultCommission } from './staffForm';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`rules-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
const ids = { staffId: 's1', staffName: 'Ravi', storeId: 'st', companyId: 'all' };
const form = { ...defaultCommission(), enabled: true, value: '3' };
const cloud = (error: unknown = null) => ({ upsert: vi.fn().mockResolvedValue({ error }), remove: vi.fn().mockResolvedValue({ error }) });

describe('writing a member\'s commission rule', () => {
  it('saving twice keeps exactly one rule, and extra ones found locally are removed', async () => {
    await db.tableOf('commission_rules').bulkPut([{ id: 'old1', staff_id: 's1', created_at: 'c' }, { id: 'old2', staffId: 's1' }, { id: 'x', staff_id: 's2' }]);
    const c = cloud();
    const lan = vi.fn();
    expect((await writeCommissionRule({ db, cloud: c, localAccount: false, lan }, form, ids)).kind).toBe('success');
    expect(lan).toHaveBeenCalledWith('commission_rule_saved', expect.objectContaining({ id: 'old1', staff_id: 's1' }));
    await writeCommissionRule({ db, cloud: c, localAccount: false }, { ...form, value: '4' }, ids);
    const rules = (await db.tableOf('commission_rules').toArray()).filter((r) => r.staff_id === 's1' || r.staffId === 's1');
    expect(rules).toHaveLength(1);
    expect(rules[0]).toMatchObject({ id: 'old1', created_at: 'c', value: 4, synced: 1 });
    expect(c.remove).toHaveBeenCalledWith(['old2']);
  });

  it('tells the result in the shop\'s language', async () => {
    await changeLanguage('hi');
    try {
      const out = await writeCommissionRule({ db, cloud: cloud(), localAccount: true }, form, ids);
      expect(out.message).toBe('कमीशन इस डिवाइस पर सहेजा गया। यह स्टाफ खाता ऑनलाइन बनते ही क्लाउड सिंक होगा।');
    } finally {
      await changeLanguage('en');
    }
  });

  it('an account only on this device gets its rule queued, never sent directly', async () => {
    const c = cloud();
    const out = await writeCommissionRule({ db, cloud: c, localAccount: true }, form, ids);
    expect(out.message).toMatch(/Cloud sync will run once this staff account exists online/);
    expect(c.upsert).not.toHaveBeenCalled();
    expect((await db.syncQueue.toArray()).map((e) => [e.table, e.action])).toEqual([['commission_rules', 'INSERT']]);
  });

  it('a refused cloud write for a missing profile is queued with a warning; turning commission off removes the rule', async () => {
    const out = await writeCommissionRule({ db, cloud: cloud({ code: '23503', message: 'violates foreign key' }), localAccount: false }, form, ids);
    expect(out).toEqual({ kind: 'warning', message: 'Commission saved locally. Cloud sync was deferred until the staff profile exists online.' });
    expect(await db.syncQueue.count()).toBe(1);
    await writeCommissionRule({ db, cloud: cloud(), localAccount: false }, { ...form, enabled: false }, ids);
    expect(await db.tableOf('commission_rules').count()).toBe(0);
  });

  it('an invalid rule writes nothing', async () => {
    const out = await writeCommissionRule({ db, cloud: cloud(), localAccount: false }, { ...form, targetType: 'product' }, ids);
    expect(out).toEqual({ kind: 'error', message: 'Select a product for the commission rule.' });
    expect(await db.tableOf('commission_rules').count()).toBe(0);
  });
});
