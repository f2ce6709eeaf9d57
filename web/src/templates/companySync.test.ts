import { describe, expect, it } from 'vitest';
import { applyTemplatePatch, createCompanyTemplateSync, diffTemplates, type TemplateCloud, type TemplatePatchOp } from './companySync';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- test fixtures

// A back end with the rules of the save procedure: compare-and-set on the revision, deltas only on the
// exact revision, and a change log per revision.
function fakeCloud() {
  const rows = new Map<string, { rev: number; templates: Obj }>();
  const log = new Map<string, { rev: number; ops: TemplatePatchOp[] }[]>();
  const calls: Obj[] = [];
  const cloud: TemplateCloud & { failChanges?: boolean } = {
    async save(a) {
      calls.push(a);
      const cur = rows.get(a.p_company_id);
      const rev = cur?.rev ?? 0;
      const isDelta = a.p_templates.__delta === 1;
      if (isDelta && (!cur || a.p_expected_rev !== rev)) return { accepted: false, rev, templates: { __needFull: true } };
      if (a.p_expected_rev !== rev) return { accepted: false, rev, templates: cur?.templates ?? {} };
      const ops = isDelta ? a.p_templates.ops : diffTemplates(cur?.templates ?? {}, a.p_templates);
      const templates = isDelta ? applyTemplatePatch(cur!.templates, ops) : a.p_templates;
      rows.set(a.p_company_id, { rev: rev + 1, templates });
      log.set(a.p_company_id, [...(log.get(a.p_company_id) ?? []), { rev: rev + 1, ops }]);
      return [{ accepted: true, rev: rev + 1, templates }];
    },
    async versions() { return [...rows].map(([company_id, r]) => ({ company_id, rev: r.rev })); },
    async changes(_s, company, after) {
      if (cloud.failChanges) throw new Error('no table');
      return (log.get(company) ?? []).filter((r) => r.rev > after);
    },
    async fetch(_s, ids) { return ids.filter((id) => rows.has(id)).map((id) => ({ company_id: id, ...rows.get(id)! })); },
  };
  return { cloud, rows, log, calls };
}

function device(cloud: TemplateCloud, start = 1000) {
  const data = new Map<string, string>();
  const storage = { getItem: (k: string) => data.get(k) ?? null, setItem: (k: string, v: string) => void data.set(k, v) };
  let n = 0;
  let t = start;
  const writes: string[] = [];
  const sync = createCompanyTemplateSync({ cloud, storage, uuid: () => `u${++n}`, now: () => t++, notify: (_s, c) => writes.push(c) });
  return { sync, writes, storage };
}

describe('diff and patch', () => {
  it('lists deletions before sets at each level and replaces lists whole', () => {
    const a = { sales: { template: 'classic', byTemplate: { classic: { c: 1 } } }, printers: [1, 2], gone: 1 };
    const b = { printers: [1], sales: { byTemplate: { classic: { c: 2 } }, template: 'classic', showQR: false }, added: { x: 1 } };
    const ops = diffTemplates(a, b);
    expect(ops).toEqual([
      { p: ['gone'], d: 1 }, { p: ['printers'], v: [1] }, { p: ['sales', 'byTemplate', 'classic', 'c'], v: 2 },
      { p: ['sales', 'showQR'], v: false }, { p: ['added'], v: { x: 1 } },
    ]);
    expect(applyTemplatePatch(a, ops)).toEqual(b);
  });

  it('a set creates objects on its path; a deletion through a non-object does nothing', () => {
    expect(applyTemplatePatch({ a: 5 }, [{ p: ['a', 'b', 'c'], v: 1 }, { p: ['x', 'y'], d: 1 }])).toEqual({ a: { b: { c: 1 } } });
  });
});

describe('staging and accepting', () => {
  it('staging the same value twice writes once; a new value keeps the draft identity but not the request id', () => {
    const { sync, writes } = device(fakeCloud().cloud);
    const first = sync.stage('s1', 'default', { a: 1 });
    sync.stage('s1', 'default', { a: 1 });
    const second = sync.stage('s1', 'default', { a: 2 });
    expect(writes).toHaveLength(2);
    expect([second.savedAt, second.contenderId]).toEqual([first.savedAt, first.contenderId]);
    expect(second.requestId).not.toBe(first.requestId);
  });

  it('a cloud copy equal to the draft confirms it; an older one changes nothing; another one keeps the draft', () => {
    const { sync } = device(fakeCloud().cloud);
    sync.stage('s1', 'default', { a: 1 });
    expect(sync.accept('s1', { company_id: 'default', rev: 3, templates: { a: 1 } })).toEqual({ rev: 3, templates: { a: 1 } });
    expect(sync.accept('s1', { company_id: 'default', rev: 3, templates: { a: 9 } }).templates).toEqual({ a: 1 });
    sync.stage('s1', 'default', { a: 2 });
    const kept = sync.accept('s1', { company_id: 'default', rev: 4, templates: { b: 1 } });
    expect(kept).toMatchObject({ rev: 4, templates: { b: 1 }, draft: { a: 2 }, baseRev: 3, conflict: false });
  });
});

describe('flushing', () => {
  it('saves in full first, then as a delta, and drops a draft equal to the cloud copy without a call', async () => {
    const { cloud, calls } = fakeCloud();
    const { sync } = device(cloud);
    sync.stage('s1', 'default', { sales: { template: 'classic', long: 'x'.repeat(200) } });
    expect(await sync.flush('s1', 'default')).toEqual({ saved: true });
    sync.stage('s1', 'default', { sales: { template: 'bold', long: 'x'.repeat(200) } });
    await sync.flush('s1', 'default');
    expect(calls.map((c) => c.p_templates.__delta ?? 0)).toEqual([0, 1]);
    expect(sync.read('s1', 'default')).toEqual({ rev: 2, templates: { sales: { template: 'bold', long: 'x'.repeat(200) } } });
    sync.stage('s1', 'default', { sales: { long: 'x'.repeat(200), template: 'bold' } });
    expect(await sync.flush('s1', 'default')).toEqual({ saved: true });
    expect(calls).toHaveLength(2);
  });

  it('a delta the server cannot apply is sent again in full in the same flush', async () => {
    const { cloud, rows, calls } = fakeCloud();
    const { sync } = device(cloud);
    sync.accept('s1', { company_id: 'default', rev: 2, templates: { a: 'x'.repeat(100) } });
    rows.set('default', { rev: 2, templates: { a: 'x'.repeat(100) } });
    const save = cloud.save;
    cloud.save = async (a) => (a.p_templates.__delta ? { accepted: false, rev: 2, templates: { __needFull: true } } : save(a));
    sync.stage('s1', 'default', { a: 'x'.repeat(100), b: 1 });
    expect(await sync.flush('s1', 'default')).toEqual({ saved: true });
    expect(calls.map((c) => c.p_templates.__delta ?? 0)).toEqual([0]);
    expect(sync.read('s1', 'default')!.rev).toBe(3);
  });

  it('two devices from the same revision: the second never overwrites the first and keeps its copy as a losing save', async () => {
    const { cloud, rows } = fakeCloud();
    const a = device(cloud);
    const b = device(cloud, 5000);
    rows.set('default', { rev: 5, templates: { v: 0 } });
    for (const d of [a, b]) d.sync.accept('s1', { company_id: 'default', rev: 5, templates: { v: 0 } });
    a.sync.stage('s1', 'default', { v: 'first' });
    b.sync.stage('s1', 'default', { v: 'second' });
    expect(await a.sync.flush('s1', 'default')).toEqual({ saved: true });
    expect(await b.sync.flush('s1', 'default')).toEqual({ saved: true, resolved: true });
    expect(rows.get('default')).toEqual({ rev: 6, templates: { v: 'first' } });
    expect(b.sync.read('s1', 'default')).toMatchObject({ rev: 6, templates: { v: 'first' }, losingSave: { templates: { v: 'second' }, savedAt: 5000 } });
    expect(b.sync.read('s1', 'default')!.draft).toBeUndefined();
  });

  it('a refused draft without a save time waits in conflict until the user saves again', async () => {
    const { cloud, rows } = fakeCloud();
    const { sync, storage } = device(cloud);
    rows.set('default', { rev: 6, templates: { v: 'cloud' } });
    storage.setItem('templateSettings::s1::default', JSON.stringify({ rev: 5, templates: { v: 0 }, draft: { v: 'mine' }, baseRev: 5, requestId: 'r' }));
    expect(await sync.flush('s1', 'default')).toEqual({ conflict: true });
    expect(sync.read('s1', 'default')).toMatchObject({ conflict: true, rev: 6, templates: { v: 'cloud' }, draft: { v: 'mine' } });
    expect(await sync.flush('s1', 'default')).toEqual({ conflict: true });
    sync.stage('s1', 'default', { v: 'mine' });
    expect(sync.read('s1', 'default')).toMatchObject({ conflict: false, baseRev: 6 });
    expect(await sync.flush('s1', 'default')).toEqual({ saved: true });
    expect(rows.get('default')!.templates).toEqual({ v: 'mine' });
  });

  it('an edit staged while a save is in flight is kept and rebased', async () => {
    const { cloud } = fakeCloud();
    const { sync } = device(cloud);
    sync.stage('s1', 'default', { v: 1 });
    const running = sync.flush('s1', 'default');
    sync.stage('s1', 'default', { v: 2 });
    await running;
    expect(sync.read('s1', 'default')).toMatchObject({ rev: 1, templates: { v: 1 }, draft: { v: 2 }, baseRev: 1 });
  });
});

describe('pulling', () => {
  async function cloudAt(revs: number) {
    const f = fakeCloud();
    const writer = device(f.cloud);
    for (let i = 1; i <= revs; i++) {
      writer.sync.stage('s1', 'default', { n: i, pad: 'x'.repeat(50) });
      await writer.sync.flush('s1', 'default');
    }
    return f;
  }

  it('replays a gapless change log and falls back on a full fetch across a gap', async () => {
    const f = await cloudAt(7);
    const fetched: string[][] = [];
    const fetch = f.cloud.fetch;
    f.cloud.fetch = async (s, ids) => { fetched.push(ids); return fetch(s, ids); };
    const reader = device(f.cloud);
    reader.sync.accept('s1', { company_id: 'default', rev: 3, templates: { n: 3, pad: 'x'.repeat(50) } });
    await reader.sync.pull('s1');
    expect(reader.sync.read('s1', 'default')).toMatchObject({ rev: 7, templates: { n: 7 } });
    expect(fetched).toEqual([]);

    f.log.set('default', f.log.get('default')!.filter((r) => r.rev !== 6));
    const gap = device(f.cloud);
    gap.sync.accept('s1', { company_id: 'default', rev: 3, templates: { n: 3 } });
    await gap.sync.pull('s1');
    expect(fetched).toEqual([['default']]);
    expect(gap.sync.read('s1', 'default')!.rev).toBe(7);
  });

  it('a realtime revision not newer than the local one does nothing', async () => {
    const f = await cloudAt(2);
    const reader = device(f.cloud);
    reader.sync.accept('s1', { company_id: 'default', rev: 2, templates: { n: 2 } });
    f.cloud.fetch = async () => { throw new Error('must not fetch'); };
    f.cloud.changes = async () => { throw new Error('must not replay'); };
    await reader.sync.pullCompany('s1', 'default', 2);
    expect(reader.sync.read('s1', 'default')!.templates).toEqual({ n: 2 });
  });
});
