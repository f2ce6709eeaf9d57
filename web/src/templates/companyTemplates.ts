// The application's one company-templates sync: saving from a screen, the store-wide sync run, the
// realtime trigger and the screen hook, over the revisioned state in companySync.ts.
import { useCallback, useEffect, useRef, useState } from 'react';
import { cloudRecovery, supabase } from '../backend/supabaseClient';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { emitWindowEvent } from '../core/events';
import { generateId } from '../core/utils';
import { getCompanies, getCompanyTemplateSettings, setTemplateSettingsSource, toTemplateCompanyKey } from '../stores/companies';
import { isLocalDataConfirmed } from '../sync/ownerGuard';
import {
  createCompanyTemplateSync, readCachedTemplateSettings as readState, supabaseTemplateCloud, TEMPLATE_KEY_PREFIX, templatesChannelName, templateStateKey,
  type CompanyTemplateState, type FlushResult, type KeyValueStorage,
} from './companySync';

export { supabaseTemplateCloud, templatesChannelName };
import { isPlainObject, normalizeCategoryTemplates } from './settings';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form settings documents
interface StoreRow { id: string; settings?: Obj | null }

export const CONFLICT_MESSAGE = 'This company’s templates changed on another device. Your draft is kept. Review it and press Save to apply it again.';

const storage = (): KeyValueStorage | null => safeLocalStorage();

export const companyTemplateSync = createCompanyTemplateSync({
  cloud: supabaseTemplateCloud(supabase),
  get storage() { return storage(); },
  notify: (storeId, companyId, value) => {
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('company-templates-changed', { detail: { storeId, companyId, value } }));
  },
  uuid: () => generateId(),
  now: () => Date.now(),
});

export const readCachedTemplateSettings = (storeId: string | null | undefined, companyKey: string) => readState(storage(), storeId, companyKey);

setTemplateSettingsSource({ readCached: readCachedTemplateSettings, normalize: normalizeCategoryTemplates });

const syncAllowed = (storeId: string) => isBrowserOnline() && isLocalDataConfirmed(storeId);

export interface SaveResult extends FlushResult { savedLocally?: true; error?: unknown }

export async function saveCompanyTemplates(store: StoreRow, companyId: unknown, templates: Obj,
  options: { expectedRev?: number; background?: boolean } = {}): Promise<SaveResult> {
  const key = toTemplateCompanyKey(store.settings ?? {}, companyId, store.id);
  const fallback = getCompanyTemplateSettings(store.settings ?? {}, companyId, store.id);
  companyTemplateSync.stage(store.id, key, templates, fallback, { baseRev: options.expectedRev });
  if (!syncAllowed(store.id)) return { savedLocally: true };
  if (options.background) {
    void syncCompanyTemplatesToCloud(store);
    return { savedLocally: true };
  }
  try {
    let result: FlushResult = { saved: true };
    for (let i = 0; i < 5 && companyTemplateSync.read(store.id, key)?.draft; i++) {
      result = await companyTemplateSync.flush(store.id, key);
      if (result.conflict) throw new Error(CONFLICT_MESSAGE);
    }
    void syncCompanyTemplatesToCloud(store);
    return result;
  } catch (error) {
    if (companyTemplateSync.read(store.id, key)?.conflict) throw error;
    cloudRecovery.reportSyncResult('templates', false);
    const message = error instanceof Error ? error.message : String(error);
    console.warn('[Company templates] Saved locally; cloud save pending:', message);
    emitWindowEvent('company-templates-save-error', { message });
    return { savedLocally: true, error };
  }
}

const storeRuns = new Map<string, Promise<{ success?: boolean; skipped?: boolean; error?: unknown }>>();

export function syncCompanyTemplatesToCloud(store: StoreRow | string | null | undefined): Promise<{ success?: boolean; skipped?: boolean; error?: unknown }> {
  const row: StoreRow | null = typeof store === 'string' ? { id: store, settings: activeStoreSettings(store) } : store ?? null;
  if (!row?.id || !syncAllowed(row.id)) return Promise.resolve({ skipped: true });
  const running = storeRuns.get(row.id);
  if (running) return running;
  const run = (async () => {
    try {
      const keys = new Set(['default']);
      for (const c of getCompanies(row.settings ?? {})) keys.add(toTemplateCompanyKey(row.settings ?? {}, c.id, row.id));
      let ok = true;
      for (const key of keys) {
        const r = await companyTemplateSync.flush(row.id, key);
        if (r.conflict || companyTemplateSync.read(row.id, key)?.draft) ok = false;
      }
      await companyTemplateSync.pull(row.id);
      for (const key of keys) if (companyTemplateSync.read(row.id, key)?.draft) ok = false;
      cloudRecovery.reportSyncResult('templates', ok);
      return { success: ok };
    } catch (error) {
      cloudRecovery.reportSyncResult('templates', false);
      console.warn('[Company templates] Saved locally; sync pending:', error instanceof Error ? error.message : error);
      return { success: false, error };
    } finally {
      storeRuns.delete(row.id);
    }
  })();
  storeRuns.set(row.id, run);
  return run;
}

// A store id alone (from the frame's sync handler): its settings come from the scope when it is that store.
function activeStoreSettings(storeId: string): Obj | null {
  return scope?.storeId === storeId ? scope.settings : null;
}

/** Each company's templates cached for the store: the draft, else the cloud copy, else empty. */
export function listCachedTemplateSettings(storeId: string): { storeId: string; companyId: string; templates: Obj }[] {
  const s = storage();
  const out: { storeId: string; companyId: string; templates: Obj }[] = [];
  if (!s || typeof s.length !== 'number' || !s.key) return out;
  const prefix = `${TEMPLATE_KEY_PREFIX}${storeId}::`;
  for (let i = 0; i < s.length; i++) {
    const k = s.key(i);
    if (!k?.startsWith(prefix)) continue;
    const companyId = k.slice(prefix.length);
    const st = readState(s, storeId, companyId);
    out.push({ storeId, companyId, templates: st?.draft ?? st?.templates ?? {} });
  }
  return out;
}

export function stageCompanyTemplates(entries: readonly { storeId: string; companyId: string; templates: Obj }[], storeId: string): void {
  for (const e of entries ?? []) {
    if (e?.storeId !== storeId || !e.companyId || !isPlainObject(e.templates)) continue;
    companyTemplateSync.stage(storeId, e.companyId, e.templates);
  }
}

/**
 * What backups keep of the templates: every company's cached set of the active store, and on
 * restore each entry staged for its company; an entry without store or company (an old snapshot's
 * single set) goes to the company open now.
 */
export function backupTemplatePort(activeStoreId: () => string | null) {
  return {
    companyTemplates: (): { storeId: string; companyId: string; templates: Obj }[] => {
      const id = activeStoreId();
      return id ? listCachedTemplateSettings(id) : [];
    },
    templateSettings: (): Obj => getCompanyTemplatesStore()?.read() ?? {},
    stageCompanyTemplates: (list: readonly unknown[]): void => {
      const scope = getCompanyTemplatesStore();
      const storeId = activeStoreId() ?? scope?.storeId ?? null;
      if (!storeId) return;
      const entries = (list ?? []).filter(isPlainObject).map((e) => ({
        storeId: typeof e.storeId === 'string' && e.storeId ? e.storeId : storeId,
        companyId: typeof e.companyId === 'string' && e.companyId ? e.companyId : (scope?.storeId === storeId ? scope.companyId : 'default'),
        templates: e.templates as Obj,
      }));
      stageCompanyTemplates(entries, storeId);
    },
  };
}

/** The template settings a stored document prints with: the open company scope, else the device's cached copy. */
export function documentTemplates(doc: Obj | null | undefined): Obj {
  const storeId = scope?.storeId ?? safeLocalStorage()?.getItem('activeStoreId') ?? null;
  if (!storeId) return {};
  const company = String(doc?.companyId ?? doc?.company_id ?? '');
  if (scope && scope.storeId === storeId && (!company || scope.companyId === company || scope.companyId === 'default')) return normalizeCategoryTemplates(scope.read());
  const st = (company && readCachedTemplateSettings(storeId, company)) || readCachedTemplateSettings(storeId, 'default');
  return normalizeCategoryTemplates(st?.draft ?? st?.templates ?? {});
}

export function mergeSettingsWrite(current: Obj | null | undefined, incoming: Obj | null | undefined): Obj {
  if (incoming && '__settingsWriteId' in incoming) return incoming;
  return { ...(current ?? {}), ...(incoming ?? {}) };
}

// ---------------------------------------------------------------------------------------------------
// The current company's scope, read and written by the printer registry and the print dispatcher

export interface CompanyTemplatesScope {
  storeId: string; companyId: string; settings: Obj | null;
  read: () => Obj; stage: (value: Obj) => void; save: (value: Obj) => Promise<SaveResult>;
}
let scope: CompanyTemplatesScope | null = null;
export const setCompanyTemplatesStore = (next: CompanyTemplatesScope | null) => { scope = next; };
export const getCompanyTemplatesStore = () => scope;
export const readCompanyTemplates = (): Obj => scope?.read() ?? {};

// ---------------------------------------------------------------------------------------------------

export type SaveTemplates = (value: Obj | ((current: Obj) => Obj), options?: { expectedRev?: number; background?: boolean }) => Promise<SaveResult>;

/**
 * Makes this company's templates the scope the printer registry and the print dispatcher read. The
 * frame keeps one for every screen; a screen's own one gives it back when it closes.
 */
export function useCompanyTemplatesScope(store: StoreRow | null | undefined, companyId: unknown): void {
  const storeId = store?.id ?? null;
  const settings = store?.settings ?? null;
  const key = toTemplateCompanyKey(settings ?? {}, companyId, storeId);
  const storeRef = useRef(store);
  useEffect(() => { storeRef.current = store; });
  useEffect(() => {
    if (!storeId) return;
    const s = storeRef.current!;
    const previous = getCompanyTemplatesStore();
    const mine: CompanyTemplatesScope = {
      storeId, companyId: key, settings,
      read: () => getCompanyTemplateSettings(settings ?? {}, companyId, storeId),
      stage: (v) => { companyTemplateSync.stage(storeId, key, v, getCompanyTemplateSettings(settings ?? {}, companyId, storeId)); },
      save: (v) => saveCompanyTemplates(s, companyId, v),
    };
    setCompanyTemplatesStore(mine);
    window.dispatchEvent(new Event('kestrova-printers-changed'));
    return () => {
      if (getCompanyTemplatesStore() !== mine) return;
      setCompanyTemplatesStore(previous && previous.storeId === storeId && previous.companyId === key ? previous : null);
    };
  }, [storeId, key, settings, companyId]);
}

/** A company's print templates for a screen: the value, a save function and the sync state. */
export function useCompanyTemplates(store: StoreRow | null | undefined, companyId: unknown): [Obj, SaveTemplates, CompanyTemplateState | null] {
  const storeId = store?.id ?? null;
  const settings = store?.settings ?? null;
  const key = toTemplateCompanyKey(settings ?? {}, companyId, storeId);
  const current = useCallback(() => getCompanyTemplateSettings(settings ?? {}, companyId, storeId), [settings, companyId, storeId]);
  const [shown, setShown] = useState<{ where: string; value: Obj } | null>(null);
  const [state, setState] = useState<CompanyTemplateState | null>(() => readCachedTemplateSettings(storeId, key));
  const where = `${storeId}::${key}`;
  const value = shown?.where === where ? shown.value : current();
  const storeRef = useRef(store);
  useEffect(() => { storeRef.current = store; });

  const save: SaveTemplates = useCallback(async (next, options = {}) => {
    const s = storeRef.current;
    if (!s?.id) throw new Error('Select a store before saving templates');
    const base = getCompanyTemplateSettings(s.settings ?? {}, companyId, s.id);
    const v = normalizeCategoryTemplates(typeof next === 'function' ? next(base) : next);
    setShown({ where: `${s.id}::${toTemplateCompanyKey(s.settings ?? {}, companyId, s.id)}`, value: v });
    return saveCompanyTemplates(s, companyId, v, options);
  }, [companyId]);

  useCompanyTemplatesScope(store, companyId);

  useEffect(() => {
    if (!storeId) return;
    const refresh = () => {
      setShown(null);
      setState(readCachedTemplateSettings(storeId, key));
      window.dispatchEvent(new Event('kestrova-printers-changed'));
    };
    const onChanged = (e: Event) => {
      const d = (e as CustomEvent<{ storeId: string; companyId: string }>).detail;
      if (d?.storeId === storeId && d.companyId === key) refresh();
    };
    const onStorage = (e: StorageEvent) => { if (e.key === templateStateKey(storeId, key)) refresh(); };
    window.addEventListener('company-templates-changed', onChanged);
    window.addEventListener('storage', onStorage);
    return () => {
      window.removeEventListener('company-templates-changed', onChanged);
      window.removeEventListener('storage', onStorage);
    };
  }, [storeId, key]);

  useEffect(() => {
    if (!storeId) return;
    let inFlight = false;
    const run = () => {
      const s = storeRef.current;
      if (inFlight || !s?.id || !syncAllowed(s.id)) return;
      inFlight = true;
      void syncCompanyTemplatesToCloud(s).then((r) => {
        if (r.success === false) console.warn('[Company templates] Sync pending:', r.error instanceof Error ? r.error.message : r.error);
      }).finally(() => { inFlight = false; });
    };
    run();
    const channel = supabase.channel(templatesChannelName(storeId), { config: { private: true } })
      .on('postgres_changes', { event: '*', schema: 'public', table: 'company_print_template_versions', filter: `store_id=eq.${storeId}` },
        (payload: { new?: { company_id?: string; rev?: number } }) => {
          const row = payload.new;
          if (!row?.company_id) return;
          void companyTemplateSync.pullCompany(storeId, row.company_id, Number(row.rev) || 0)
            .catch((e) => console.warn('[Company templates] Realtime fetch pending:', e instanceof Error ? e.message : e));
        })
      .subscribe((status: string) => { if (status === 'SUBSCRIBED') run(); });
    let connection = cloudRecovery.getSnapshot().connection;
    const stopRecovery = cloudRecovery.subscribe((snap) => {
      if (snap.connection === 'reachable' && connection !== 'reachable') run();
      connection = snap.connection;
    });
    const onVisible = () => { if (document.visibilityState === 'visible') run(); };
    window.addEventListener('online', run);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      void supabase.removeChannel(channel);
      stopRecovery();
      window.removeEventListener('online', run);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [storeId]);

  return [value, save, state];
}
