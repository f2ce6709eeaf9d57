// Company profiles of a store: the entries a new company starts from, saving the list, copying the
// edited seller block into its company entry, and deleting a company with everything it owns.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form settings documents and rows */
import { DEFAULT_INVOICE_STATUS_TRACKING, getCompanies, getDefaultCompanyId, isDefaultCompanyId, newCompanyId, type CompanyProfile } from '../stores/companies';
import type { UpdateStoreResult } from '../stores/updateStore';
import { emitWindowEvent } from '../core/events';
import type { KestrovaDB, LocalRow } from '../sync/localDb';
import { COMPANY_PURGE_TABLES, markLocallyDeleted } from '../sync/tombstones';

type Obj = Record<string, any>;
const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function newMainCompanyEntry(seller: Obj, settings: Obj, storeName?: string | null): CompanyProfile {
  return {
    id: getDefaultCompanyId(settings),
    name: seller.name || storeName || 'Main Company',
    street: str(seller.street), city: str(seller.city), state: str(seller.state), pincode: str(seller.pincode),
    address: str(seller.address), altAddress: str(seller.altAddress), phone: str(seller.phone), email: str(seller.email),
    gstin: str(seller.gstin), isGSTEnabled: !!seller.isGSTEnabled, invoiceNo: seller.invoiceNo || 'INV-001',
    invoicePrefix: str(seller.invoicePrefix), upiId: str(seller.upiId), upiName: str(seller.upiName),
    tdsEnabled: !!seller.tdsEnabled, storePan: str(seller.storePan), storeTan: str(seller.storeTan),
    defaultTdsSection: str(seller.defaultTdsSection), defaultTdsRate: seller.defaultTdsRate ?? 0,
    invoiceStatusTracking: seller.invoiceStatusTracking ?? { ...DEFAULT_INVOICE_STATUS_TRACKING }, isDefault: true,
  };
}

export function newCompanyEntry(existing: number): CompanyProfile {
  return {
    id: newCompanyId(), name: `Company ${existing + 1} (GST)`,
    street: '', city: '', state: '', pincode: '', address: '', altAddress: '', phone: '', email: '', gstin: '',
    invoicePrefix: '', upiId: '', upiName: '', storePan: '', storeTan: '', defaultTdsSection: '',
    isGSTEnabled: true, invoiceNo: 'INV-001', tdsEnabled: false, defaultTdsRate: 0,
    invoiceStatusTracking: { ...DEFAULT_INVOICE_STATUS_TRACKING }, isDefault: false,
  };
}

/** The list after adding a company: the main company first when the store had none. */
export function withAddedCompany(list: CompanyProfile[], seller: Obj, settings: Obj, storeName?: string | null): CompanyProfile[] {
  const base = list.length === 0 ? [newMainCompanyEntry(seller, settings, storeName)] : [...list];
  return [...base, newCompanyEntry(base.length)];
}

export type UpdateStoreFn = (storeId: string, changes: LocalRow, options?: { background?: boolean }) => Promise<UpdateStoreResult | void>;

export async function saveCompanyProfiles(updateStore: UpdateStoreFn | null | undefined, store: { id?: string; settings?: Obj | null } | null | undefined, companies: CompanyProfile[]) {
  if (!updateStore || !store?.id) throw new Error('A loaded store is required to save company profiles');
  const answer = await updateStore(store.id, { settings: { defaultCompanyId: getDefaultCompanyId(store.settings ?? {}, store.id), companies } });
  if (answer && 'skipped' in answer && answer.skipped && !answer.savedLocally) throw new Error('Company profiles were not saved');
  return answer;
}

const SLAB_MODES = new Set(['item', 'bill']);
const slabMode = (v: unknown) => (SLAB_MODES.has(String(v)) ? String(v) : 'item');
const list = (v: unknown, fallback: unknown = []) => (Array.isArray(v) ? v : Array.isArray(fallback) ? fallback : []);

const BRANDING_KEYS = ['logo', 'header', 'tagline', 'signature', 'signatureName', 'watermark', 'terms', 'termsText', 'salesTerms', 'serviceTerms',
  'exchangePolicy', 'whatsappSettings', 'loyalty', 'whatsappQr', 'facebookQr', 'instagramQr', 'youtubeQr', 'paymentQr',
  'isPaymentQrEnabled', 'isWhatsappQrEnabled', 'isFacebookQrEnabled', 'isInstagramQrEnabled', 'isYoutubeQrEnabled',
  'bankName', 'accountNo', 'ifsc', 'branch', 'whatsappNumber', 'facebookId', 'instagramId', 'youtubeChannel'];

/**
 * The settings document to save after editing the active company's seller block. The main company
 * (or a store without companies) writes the block as the document; another company writes only its
 * own entry, keeping its branding, loyalty and other card values in the entry's `settings`.
 */
export function documentForSellerSave(storeSettings: Obj, seller: Obj, activeCompanyId: string, storeId?: string | null): Obj {
  const companies = getCompanies(storeSettings);
  const pick = (key: string, entry: Obj, fallback: unknown = '') => (key in seller ? seller[key] : entry[key] ?? fallback);
  const main = companies.length === 0 || isDefaultCompanyId(activeCompanyId, storeSettings, storeId);
  if (main) {
    const doc: Obj = { ...seller, templateSettings: storeSettings.templateSettings };
    if (doc.templateSettings === undefined) delete doc.templateSettings;
    if (companies.length) {
      const first = companies[0];
      const next: Obj = { ...first };
      for (const k of ['name', 'phone', 'email', 'street', 'city', 'state', 'pincode', 'address', 'altAddress', 'invoicePrefix', 'gstin',
        'upiId', 'upiName', 'storePan', 'storeTan', 'defaultTdsSection']) next[k] = pick(k, first);
      next.invoiceNo = pick('invoiceNo', first) || 'INV-001';
      next.isGSTEnabled = !!pick('isGSTEnabled', first, false);
      next.tdsEnabled = !!pick('tdsEnabled', first, false);
      next.defaultTdsRate = pick('defaultTdsRate', first, 0) ?? 0;
      next.invoiceStatusTracking = pick('invoiceStatusTracking', first, { ...DEFAULT_INVOICE_STATUS_TRACKING });
      next.gstSlabEnabled = !!pick('gstSlabEnabled', first, false);
      next.gstSlabs = list(seller.gstSlabs, first.gstSlabs);
      next.gstSlabMode = slabMode(pick('gstSlabMode', first, 'item'));
      next.showGstCustomerType = !!seller.showGstCustomerType;
      next.tdsSections = list(seller.tdsSections, first.tdsSections);
      if (seller.serviceDropoffSigning) {
        next.serviceDropoffSigning = seller.serviceDropoffSigning;
        next.settings = { ...(first.settings ?? {}), serviceDropoffSigning: seller.serviceDropoffSigning };
      }
      doc.companies = [next, ...companies.slice(1)];
    }
    return doc;
  }
  const updated = companies.map((entry) => {
    if (String(entry.id) !== String(activeCompanyId)) return entry;
    const next: Obj = { ...entry };
    for (const k of ['name', 'phone', 'email', 'street', 'city', 'state', 'pincode', 'address', 'altAddress', 'gstin', 'invoicePrefix', 'upiName']) {
      next[k] = pick(k, entry);
    }
    next.invoiceNo = pick('invoiceNo', entry) || 'INV-001';
    if ('isGSTEnabled' in seller) next.isGSTEnabled = !!seller.isGSTEnabled;
    if ('upiId' in seller) next.upiId = str(seller.upiId);
    next.tdsEnabled = !!seller.tdsEnabled;
    next.gstSlabEnabled = !!seller.gstSlabEnabled;
    next.showGstCustomerType = !!seller.showGstCustomerType;
    for (const k of ['storePan', 'storeTan', 'defaultTdsSection']) next[k] = str(seller[k]);
    next.defaultTdsRate = seller.defaultTdsRate ?? 0;
    next.invoiceStatusTracking = seller.invoiceStatusTracking ?? entry.invoiceStatusTracking ?? { ...DEFAULT_INVOICE_STATUS_TRACKING };
    next.gstSlabs = list(seller.gstSlabs);
    next.tdsSections = list(seller.tdsSections);
    next.gstSlabMode = slabMode(seller.gstSlabMode);
    if (seller.serviceDropoffSigning) next.serviceDropoffSigning = seller.serviceDropoffSigning;
    const inner: Obj = { ...(entry.settings ?? {}) };
    for (const k of ['name', 'phone', 'email', 'street', 'city', 'state', 'pincode', 'address', 'altAddress', 'gstin', 'invoiceNo', 'invoicePrefix',
      'upiId', 'upiName', 'isGSTEnabled', 'tdsEnabled', 'gstSlabEnabled', 'gstSlabs', 'gstSlabMode', 'tdsSections', 'storePan', 'storeTan',
      'defaultTdsSection', 'defaultTdsRate']) inner[k] = next[k];
    for (const k of BRANDING_KEYS) if (k in seller) inner[k] = seller[k];
    // the loyalty card edits `loyalty`; older readers look for `loyaltySettings`
    if ('loyalty' in seller) inner.loyaltySettings = seller.loyalty;
    next.settings = inner;
    return next;
  });
  return { ...storeSettings, companies: updated };
}

export const rowCompanyId = (row: LocalRow): string => str(row.companyId ?? row.company_id) || 'default';

export interface PurgeResult { counts: Record<string, number>; failed: string[] }

/** Removes the company's rows from this device, leaving a tombstone for each, and its staff assignments. */
export async function purgeCompanyLocal(db: KestrovaDB, companyId: string, storage?: Storage | null): Promise<PurgeResult> {
  const counts: Record<string, number> = {};
  const failed: string[] = [];
  await Promise.all(COMPANY_PURGE_TABLES.map(async (table) => {
    try {
      const t = db.tableOf(table);
      const rows = (await t.toArray()).filter((r) => rowCompanyId(r) === companyId);
      await t.bulkDelete(rows.map((r) => r.id));
      for (const r of rows) {
        if (storage !== undefined) markLocallyDeleted(table, r.id, undefined, storage);
        else markLocallyDeleted(table, r.id);
      }
      counts[table] = rows.length;
    } catch (e) {
      console.warn('[Company delete] local purge failed for', table, e);
      failed.push(table);
    }
  }));
  try {
    const users = await db.tableOf('users').toArray();
    for (const u of users) {
      const assigned = list(u.allowedCompanies ?? u.allowed_companies);
      if (!assigned.map(String).includes(companyId)) continue;
      const next = assigned.filter((c: unknown) => String(c) !== companyId);
      const row = { ...u, allowedCompanies: next, allowed_companies: next, synced: 0, updated_at: new Date().toISOString() };
      await db.transaction('rw', [db.tableOf('users'), db.syncQueue], async () => {
        await db.tableOf('users').put(row);
        await db.syncQueue.add({ table: 'users', action: 'UPDATE', payload: row, timestamp: Date.now() } as any);
      });
      emitWindowEvent('sync-trigger');
    }
  } catch (e) {
    console.warn('[Company delete] staff assignments not updated', e);
    failed.push('users');
  }
  return { counts, failed };
}

export interface CloudCallResult { data?: any; error?: { message?: string; details?: string; code?: string } | null }

export type CompanyDeleteOutcome =
  | { kind: 'rejected'; message: string }
  | { kind: 'deleted'; cloudPending: boolean; companies: CompanyProfile[]; switchToDefault: boolean };

const REFUSALS = ['name_mismatch', 'owner_only', 'protected'];

export interface CompanyDeleteDeps {
  db: KestrovaDB;
  storeId: string | null;
  settings: Obj;
  companies: CompanyProfile[];
  activeCompanyId: string;
  online: boolean;
  callCloud: (args: Obj) => Promise<CloudCallResult>;
  storage?: Storage | null;
}

/**
 * Deletes a company. A refusal by the back end stops before any local row is touched; an unreachable
 * back end gets the call queued, so the cloud rows really go once the device is back online.
 */
export async function deleteCompany(deps: CompanyDeleteDeps, company: { id: string; name: string }, typedName: string): Promise<CompanyDeleteOutcome> {
  if (isDefaultCompanyId(company.id, deps.settings, deps.storeId) || deps.companies.find((c) => c.id === company.id)?.isDefault) {
    return { kind: 'rejected', message: 'The Default Company cannot be deleted.' };
  }
  if (typedName.trim() !== company.name.trim()) return { kind: 'rejected', message: 'The typed name does not match — deletion cancelled.' };
  const args = { p_store_id: deps.storeId, p_company_id: company.id, p_expected_name: company.name };
  let cloudPending = true;
  if (deps.online && deps.storeId) {
    let res: CloudCallResult;
    try {
      res = await deps.callCloud(args);
    } catch (e) {
      res = { error: { message: e instanceof Error ? e.message : String(e) } };
    }
    const text = `${res.error?.message ?? ''} ${res.error?.details ?? ''}`.toLowerCase();
    if (res.error && REFUSALS.some((r) => text.includes(r))) {
      const reason = REFUSALS.find((r) => text.includes(r))!;
      return { kind: 'rejected', message: `Deletion rejected: ${reason === 'name_mismatch' ? 'the company name does not match' : reason === 'protected' ? 'this company is protected' : 'only the store owner can delete a company'}` };
    }
    if (res.error) console.warn('[Company delete] cloud deletion unavailable, queued for retry:', res.error);
    else if (res.data && res.data.ok === false) return { kind: 'rejected', message: `Deletion rejected: ${res.data.reason || 'unknown reason'}` };
    else cloudPending = false;
  }
  if (cloudPending && deps.storeId) {
    await deps.db.syncQueue.add({ table: 'rpc', action: 'RPC', payload: { function: 'delete_company_records', args }, timestamp: Date.now() } as any);
    emitWindowEvent('sync-trigger');
  }
  await purgeCompanyLocal(deps.db, company.id, deps.storage);
  const companies = deps.companies.filter((c) => c.id !== company.id);
  return { kind: 'deleted', cloudPending, companies, switchToDefault: String(deps.activeCompanyId) === String(company.id) };
}
