// Each store company's print templates as a revisioned document: the copy known to be in the cloud, a
// pending local draft, and the rules by which saves from several devices meet. Every decision after a
// network call reads the stored state again, since an edit may have been staged meanwhile.
import type { SupabaseClient } from '@supabase/supabase-js';
import { canonicalJson, isPlainObject } from './settings';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form template settings

export interface TemplatePatchOp { p: string[]; v?: unknown; d?: 1 }

export interface CompanyTemplateState {
  rev: number;
  templates: Obj;
  draft?: Obj;
  baseRev?: number;
  requestId?: string;
  savedAt?: number;
  contenderId?: string;
  conflict?: boolean;
  losingSave?: { templates: Obj; savedAt?: number };
}

export interface SaveAnswer { accepted: boolean; rev: number; templates: Obj | null }

/** What the sync needs of the back end; `supabaseTemplateCloud` adapts the real client. */
export interface TemplateCloud {
  save(args: {
    p_store_id: string; p_company_id: string; p_expected_rev: number; p_templates: Obj; p_request_id: string;
    p_saved_at: number | null; p_contender_id: string;
  }): Promise<SaveAnswer | SaveAnswer[] | null>;
  versions(storeId: string): Promise<{ company_id: string; rev: number }[]>;
  changes(storeId: string, companyId: string, afterRev: number): Promise<{ rev: number; ops: TemplatePatchOp[] }[]>;
  fetch(storeId: string, companyIds: string[]): Promise<{ company_id: string; rev: number; templates: Obj }[]>;
}

export interface KeyValueStorage { getItem(k: string): string | null; setItem(k: string, v: string): void; removeItem?(k: string): void; length?: number; key?(i: number): string | null }

export const TEMPLATE_KEY_PREFIX = 'templateSettings::';
export const templateStateKey = (storeId: string, companyKey: string) => `${TEMPLATE_KEY_PREFIX}${storeId}::${companyKey}`;

export const canonicalEquals = (a: unknown, b: unknown): boolean => canonicalJson(a) === canonicalJson(b);
const copy = <T>(v: T): T => JSON.parse(JSON.stringify(v ?? {}));

/** Ops that turn a into b: deletions first at each level, then sets in b's key order; lists are replaced whole. */
export function diffTemplates(a: unknown, b: unknown): TemplatePatchOp[] {
  const ops: TemplatePatchOp[] = [];
  const walk = (x: Obj, y: Obj, path: string[]) => {
    for (const k of Object.keys(x)) if (!(k in y)) ops.push({ p: [...path, k], d: 1 });
    for (const k of Object.keys(y)) {
      if (k in x) {
        if (isPlainObject(x[k]) && isPlainObject(y[k])) walk(x[k], y[k], [...path, k]);
        else if (JSON.stringify(x[k]) !== JSON.stringify(y[k])) ops.push({ p: [...path, k], v: y[k] });
      } else ops.push({ p: [...path, k], v: y[k] });
    }
  };
  walk(copy(isPlainObject(a) ? a : {}), copy(isPlainObject(b) ? b : {}), []);
  return ops;
}

export function applyTemplatePatch(base: unknown, ops: readonly TemplatePatchOp[]): Obj {
  const doc: Obj = copy(isPlainObject(base) ? base : {});
  for (const op of ops ?? []) {
    const path = op.p ?? [];
    if (path.length === 0) continue;
    const last = path[path.length - 1];
    if (op.d === 1) {
      let at: unknown = doc;
      for (const k of path.slice(0, -1)) at = isPlainObject(at) ? at[k] : undefined;
      if (isPlainObject(at)) delete at[last];
    } else {
      let at: Obj = doc;
      for (const k of path.slice(0, -1)) {
        if (!isPlainObject(at[k])) at[k] = {};
        at = at[k];
      }
      at[last] = op.v === undefined ? undefined : copy(op.v);
    }
  }
  return doc;
}

export function readCachedTemplateSettings(storage: KeyValueStorage | null | undefined, storeId: string | null | undefined, companyKey: string): CompanyTemplateState | null {
  if (!storeId || !storage) return null;
  try {
    const text = storage.getItem(templateStateKey(storeId, companyKey));
    if (!text) return null;
    const v = JSON.parse(text);
    return isPlainObject(v) ? (v as CompanyTemplateState) : null;
  } catch {
    return null;
  }
}

export interface FlushResult { saved?: true; resolved?: true; pending?: true; conflict?: true }

export interface CompanyTemplateSyncDeps {
  cloud: TemplateCloud;
  storage: KeyValueStorage | null;
  notify?: (storeId: string, companyKey: string, state: CompanyTemplateState) => void;
  uuid: () => string;
  now: () => number;
}

export function createCompanyTemplateSync(deps: CompanyTemplateSyncDeps) {
  const flushes = new Map<string, Promise<FlushResult>>();
  const pulls = new Map<string, Promise<void>>();
  const changeLog = new Map<string, Promise<boolean>>();

  const read = (storeId: string, companyKey: string) => readCachedTemplateSettings(deps.storage, storeId, companyKey);
  const write = (storeId: string, companyKey: string, state: CompanyTemplateState): CompanyTemplateState => {
    if (!storeId || !deps.storage) throw new Error('A store is required to save printing templates');
    deps.storage.setItem(templateStateKey(storeId, companyKey), JSON.stringify(state));
    deps.notify?.(storeId, companyKey, state);
    return state;
  };

  function stage(storeId: string, companyKey: string, templates: Obj, fallback: Obj = {}, options: { baseRev?: number } = {}): CompanyTemplateState {
    const e: CompanyTemplateState = read(storeId, companyKey) ?? { rev: 0, templates: fallback };
    const pending = e.draft ?? e.templates;
    if (canonicalEquals(pending, templates) && !e.conflict) return e;
    const extending = !!e.draft && !e.conflict;
    const baseRev = e.conflict ? e.rev : options.baseRev ?? (e.draft ? e.baseRev ?? e.rev : e.rev);
    return write(storeId, companyKey, {
      ...e, draft: copy(templates), baseRev, requestId: deps.uuid(), conflict: false,
      savedAt: extending && e.savedAt ? e.savedAt : deps.now(),
      contenderId: extending && e.contenderId ? e.contenderId : deps.uuid(),
    });
  }

  function accept(storeId: string, row: { company_id: string; rev: number; templates: Obj }): CompanyTemplateState {
    const k = read(storeId, row.company_id);
    const rev = Number(row.rev) || 0;
    if (k && rev <= (k.rev ?? 0)) return k;
    if (k?.draft && canonicalEquals(k.draft, row.templates)) return write(storeId, row.company_id, { rev, templates: row.templates });
    if (k?.draft) return write(storeId, row.company_id, { ...k, rev, templates: row.templates, conflict: k.conflict || !k.savedAt });
    const next: CompanyTemplateState = { ...(k ?? { rev: 0, templates: {} }), rev, templates: row.templates };
    if (!k?.losingSave && k && !canonicalEquals(k.templates, row.templates)) next.losingSave = { templates: k.templates };
    return write(storeId, row.company_id, next);
  }

  function hasChangeLog(storeId: string): Promise<boolean> {
    let p = changeLog.get(storeId);
    if (!p) {
      p = deps.cloud.changes(storeId, '', 0).then(() => true, () => false);
      changeLog.set(storeId, p);
    }
    return p;
  }

  async function replay(storeId: string, companyKey: string, target: number): Promise<boolean> {
    const local = read(storeId, companyKey);
    const from = local?.rev ?? 0;
    if (!local || from <= 0) return false;
    let rows: { rev: number; ops: TemplatePatchOp[] }[];
    try {
      rows = await deps.cloud.changes(storeId, companyKey, from);
      changeLog.set(storeId, Promise.resolve(true));
    } catch {
      return false;
    }
    rows = [...rows].sort((a, b) => Number(a.rev) - Number(b.rev));
    if (rows.length === 0 || Number(rows[rows.length - 1].rev) < target) return false;
    if (rows.some((r, i) => Number(r.rev) !== from + i + 1)) return false;
    const templates = rows.reduce((doc, r) => applyTemplatePatch(doc, r.ops), local.templates);
    accept(storeId, { company_id: companyKey, rev: Number(rows[rows.length - 1].rev), templates });
    return true;
  }

  async function fetchFull(storeId: string, keys: string[]): Promise<void> {
    if (keys.length === 0) return;
    for (const row of await deps.cloud.fetch(storeId, keys)) accept(storeId, row);
  }

  async function pull(storeId: string): Promise<void> {
    const versions = await deps.cloud.versions(storeId);
    const full: string[] = [];
    for (const v of versions) {
      const local = read(storeId, v.company_id)?.rev ?? 0;
      if (Number(v.rev) <= local) continue;
      if (!(await replay(storeId, v.company_id, Number(v.rev)))) full.push(v.company_id);
    }
    await fetchFull(storeId, full);
  }

  async function pullCompany(storeId: string, companyKey: string, rev: number): Promise<void> {
    const key = `${storeId}::${companyKey}`;
    const reached = () => (read(storeId, companyKey)?.rev ?? 0) >= rev;
    while (!reached()) {
      const running = pulls.get(key);
      if (running) {
        await running.catch(() => undefined);
        continue;
      }
      const run = (async () => {
        if (!(await replay(storeId, companyKey, rev))) await fetchFull(storeId, [companyKey]);
      })();
      pulls.set(key, run);
      try {
        await run;
      } finally {
        pulls.delete(key);
      }
      return;
    }
  }

  async function flushOnce(storeId: string, companyKey: string): Promise<FlushResult> {
    const p = read(storeId, companyKey);
    if (!p?.draft) return { saved: true };
    if (p.conflict) return { conflict: true };
    const draft = p.draft;
    let delta: TemplatePatchOp[] | null = null;
    if (p.rev > 0 && p.baseRev === p.rev) {
      delta = diffTemplates(p.templates, draft);
      if (delta.length === 0) {
        write(storeId, companyKey, { rev: p.rev, templates: p.templates, ...(p.losingSave ? { losingSave: p.losingSave } : {}) });
        return { saved: true };
      }
    }
    const call = (templates: Obj) => deps.cloud.save({
      p_store_id: storeId, p_company_id: companyKey, p_expected_rev: p.baseRev ?? p.rev ?? 0, p_templates: templates,
      p_request_id: p.requestId ?? deps.uuid(), p_saved_at: p.savedAt ?? null, p_contender_id: p.contenderId ?? p.requestId ?? '',
    }).then((a) => (Array.isArray(a) ? a[0] : a));
    const deltaBody = delta ? { __delta: 1, ops: delta } : null;
    const sendDelta = !!deltaBody && JSON.stringify(deltaBody).length < JSON.stringify(draft).length && (await hasChangeLog(storeId));
    let u = await call(sendDelta ? deltaBody! : draft);
    if (sendDelta && u && !u.accepted && u.templates?.__needFull) u = await call(draft);
    if (!u) throw new Error('No template save acknowledgement received');
    const answer = { accepted: !!u.accepted, rev: Number(u.rev) || 0, templates: (u.templates ?? (u.accepted ? draft : null)) as Obj };
    const b = read(storeId, companyKey) ?? p;
    const newer = (x: CompanyTemplateState) => (x.rev >= answer.rev ? { rev: x.rev, templates: x.templates } : { rev: answer.rev, templates: answer.templates ?? x.templates });

    if (answer.accepted) {
      if (b.rev > answer.rev) {
        if (b.requestId === p.requestId) {
          write(storeId, companyKey, { rev: b.rev, templates: b.templates, losingSave: { templates: draft, savedAt: p.savedAt } });
        } else if (b.draft && !b.savedAt) write(storeId, companyKey, { ...b, conflict: true });
        return { saved: true };
      }
      if (b.requestId === p.requestId || !b.draft) {
        write(storeId, companyKey, { rev: answer.rev, templates: answer.templates, ...(b.losingSave ? { losingSave: b.losingSave } : {}) });
      } else {
        write(storeId, companyKey, { ...b, rev: answer.rev, templates: answer.templates, baseRev: answer.rev, conflict: false });
      }
      return { saved: true };
    }
    if (p.savedAt && !b.draft) {
      write(storeId, companyKey, { ...b, conflict: false, ...newer(b) });
      return { saved: true, resolved: true };
    }
    if (p.savedAt && b.contenderId !== p.contenderId) {
      if (answer.templates) accept(storeId, { company_id: companyKey, rev: answer.rev, templates: answer.templates });
      return { pending: true };
    }
    if (p.savedAt && b.contenderId === p.contenderId) {
      const rest = { ...b };
      delete rest.draft;
      delete rest.baseRev;
      write(storeId, companyKey, { ...rest, ...newer(b), losingSave: { templates: b.draft ?? draft, savedAt: p.savedAt }, conflict: false });
      return { saved: true, resolved: true };
    }
    write(storeId, companyKey, { ...b, conflict: true, ...(b.rev >= answer.rev ? {} : { rev: answer.rev, templates: answer.templates ?? b.templates }) });
    return { conflict: true };
  }

  function flush(storeId: string, companyKey: string): Promise<FlushResult> {
    const key = `${storeId}::${companyKey}`;
    const running = flushes.get(key);
    if (running) return running;
    const run = flushOnce(storeId, companyKey).finally(() => flushes.delete(key));
    flushes.set(key, run);
    return run;
  }

  return { read, stage, accept, pull, pullCompany, flush };
}

export type CompanyTemplateSync = ReturnType<typeof createCompanyTemplateSync>;

export const templatesChannelName = (storeId: string) => `company-print-templates:${storeId}`;

/** The back-end calls of the sync, through the shop's client. */
export function supabaseTemplateCloud(client: SupabaseClient): TemplateCloud {
  const check = <T>({ data, error }: { data: T | null; error: unknown }): T => {
    if (error) throw error instanceof Error ? error : new Error(String((error as { message?: string })?.message ?? error));
    return data as T;
  };
  return {
    save: async (args) => check(await client.rpc('save_company_print_templates_first_save', args)),
    versions: async (storeId) => check(await client.from('company_print_template_versions').select('company_id, rev').eq('store_id', storeId)) ?? [],
    changes: async (storeId, companyId, after) => check(await client.from('company_print_template_changes').select('rev, ops')
      .eq('store_id', storeId).eq('company_id', companyId).gt('rev', after)) ?? [],
    fetch: async (storeId, ids) => check(await client.from('company_print_templates').select('company_id, rev, templates')
      .eq('store_id', storeId).in('company_id', ids)) ?? [],
  };
}

