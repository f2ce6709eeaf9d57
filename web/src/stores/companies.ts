// Companies inside a store's settings, the main company's identifiers and the company scope
// of records. Pure functions over the settings object; none of them throws.
import { generateId } from '../core/utils';
import { uuidV5 } from './nameUuid';

export const DEFAULT_COMPANY_ID = 'default';

// Settings documents are free-form JSON whose fields callers read directly.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Obj = Record<string, any>;

export interface CompanyProfile extends Obj {
  id?: string;
  name?: string;
  isDefault?: boolean;
  settings?: Obj;
}

/** The store settings document, as far as companies are concerned. */
export interface CompanySettingsSource extends Obj {
  companies?: CompanyProfile[];
  defaultCompanyId?: string;
  storeId?: string;
  id?: string;
}

type Settings = CompanySettingsSource | null | undefined;

export const DEFAULT_EXCHANGE_POLICY = Object.freeze({
  salesAllowed: true,
  salesValidity: 7,
  serviceAllowed: false,
  serviceValidity: 0,
  categories: Object.freeze({}),
});

export const DEFAULT_INVOICE_STATUS_TRACKING = Object.freeze({
  enabled: false,
  autoShareWhatsApp: false,
  autoShareDelivered: false,
  statusMessages: Object.freeze({}),
});

export const COMPANY_SETTING_KEYS = [
  'name', 'storeName', 'address', 'altAddress', 'street', 'streetAddress', 'city', 'state', 'stateCode', 'pincode',
  'phone', 'email', 'gstin', 'isGSTEnabled', 'invoiceNo', 'invoicePrefix', 'upiId', 'upiName', 'paymentQr',
  'isPaymentQrEnabled', 'logo', 'tagline', 'signature', 'signatureName', 'whatsappQr', 'isWhatsappQrEnabled',
  'whatsappNumber', 'facebookQr', 'isFacebookQrEnabled', 'facebookUrl', 'instagramQr', 'isInstagramQrEnabled',
  'instagramId', 'youtubeQr', 'isYoutubeQrEnabled', 'youtubeChannel', 'terms', 'termsText', 'exchangePolicy',
  'tdsEnabled', 'storePan', 'storeTan', 'defaultTdsSection', 'defaultTdsRate', 'gstSlabEnabled', 'gstSlabs',
  'tdsSections', 'gstSlabMode', 'showGstCustomerType', 'invoiceStatusTracking',
] as const;

export const TAX_SETTING_KEYS = [
  'isGSTEnabled', 'gstin', 'gstSlabEnabled', 'gstSlabs', 'gstSlabMode', 'tdsSections', 'showGstCustomerType',
  'tdsEnabled', 'storePan', 'storeTan', 'defaultTdsSection', 'defaultTdsRate',
] as const;

const deepCopy = <T>(v: T): T => JSON.parse(JSON.stringify(v));

/** The value a company key takes when neither the company nor its `settings` gives one. */
export function companySettingDefault(key: string): unknown {
  if (key === 'exchangePolicy') return deepCopy(DEFAULT_EXCHANGE_POLICY);
  if (key === 'invoiceStatusTracking') return deepCopy(DEFAULT_INVOICE_STATUS_TRACKING);
  if (key === 'defaultTdsRate') return 0;
  if (key === 'gstSlabs' || key === 'tdsSections') return [];
  if (key === 'gstSlabMode') return 'bill';
  if (key.startsWith('is') || key.endsWith('Enabled')) return false;
  return '';
}

const text = (v: unknown) => (v == null ? '' : String(v)).trim();
const isObj = (v: unknown): v is Obj => !!v && typeof v === 'object' && !Array.isArray(v);

export function getDefaultCompanyUuid(storeId: string): string {
  return uuidV5(`${text(storeId)}:kestrova-default-company`);
}

export function getLoyaltyRowId(storeId?: string | null, companyId?: string | null, customerId?: string | null): string {
  return uuidV5(`loyalty:${storeId ?? ''}:${companyId ?? ''}:${customerId ?? ''}`);
}

export function normalizeCompanyId(companyId: unknown): string {
  const t = text(companyId);
  return t === '' ? DEFAULT_COMPANY_ID : t;
}

export function isMultiCompanyStore(settings: Settings): boolean {
  return Array.isArray(settings?.companies) && settings.companies.length > 0;
}

function companyList(settings: Settings): CompanyProfile[] {
  return Array.isArray(settings?.companies) ? settings.companies.filter(isObj) : [];
}

export function getDefaultCompanyId(settings: Settings, storeId?: string | null): string {
  const saved = text(settings?.defaultCompanyId);
  if (saved && saved !== DEFAULT_COMPANY_ID) return saved;
  const first = companyList(settings)[0];
  if (first?.isDefault && text(first.id) && text(first.id) !== DEFAULT_COMPANY_ID) return text(first.id);
  const store = text(storeId) || text(settings?.storeId) || text(settings?.id);
  return store ? getDefaultCompanyUuid(store) : DEFAULT_COMPANY_ID;
}

export function isDefaultCompanyId(companyId: unknown, settings?: Settings, storeId?: string | null): boolean {
  if (companyId === null || companyId === undefined) return true;
  const id = text(companyId);
  if (id === '' || id === DEFAULT_COMPANY_ID) return true;
  const main = getDefaultCompanyId(settings, storeId);
  if (main !== DEFAULT_COMPANY_ID && id === main) return true;
  const first = companyList(settings)[0];
  return !!first?.isDefault && text(first.id) !== '' && id === text(first.id);
}

const WILDCARDS = new Set(['all', 'both']);

/** Whether a record of `recordCompanyId` belongs to the active company. Every list filters with it. */
export function matchesCompanyScope(
  recordCompanyId: unknown,
  activeCompanyId: unknown,
  settings?: Settings,
  storeId?: string | null,
): boolean {
  const record = normalizeCompanyId(recordCompanyId);
  const active = normalizeCompanyId(activeCompanyId);
  if (record === active || WILDCARDS.has(record) || WILDCARDS.has(active)) return true;
  if (isDefaultCompanyId(active, settings, storeId)) return isDefaultCompanyId(record, settings, storeId);
  return false;
}

function isMainEntry(entry: CompanyProfile, index: number, settings: Settings): boolean {
  return index === 0 || !!entry.isDefault || isDefaultCompanyId(entry.id, settings);
}

export function getCompanies(settings: Settings): CompanyProfile[] {
  const s = settings ?? {};
  return companyList(settings).map((entry, index) => {
    if (!isMainEntry(entry, index, settings)) return entry;
    const nonEmpty = (v: unknown) => v !== undefined && v !== null && v !== '';
    return {
      ...entry,
      isGSTEnabled: 'isGSTEnabled' in entry && entry.isGSTEnabled !== undefined ? !!entry.isGSTEnabled : !!s.isGSTEnabled,
      gstin: nonEmpty(entry.gstin) ? entry.gstin : (s.gstin ?? ''),
      upiId: nonEmpty(entry.upiId) ? entry.upiId : (s.upiId ?? ''),
      upiName: (nonEmpty(entry.upiName) && entry.upiName) || s.upiName || entry.name || s.name || '',
    };
  });
}

export function resolveCompany(settings: Settings, companyId: unknown): CompanyProfile {
  const companies = getCompanies(settings);
  if (companies.length === 0) {
    return { id: getDefaultCompanyId(settings), name: settings?.name || 'Main Company', isDefault: true };
  }
  const wanted = companyId == null ? '' : String(companyId);
  const exact = companies.find((c) => c.id != null && String(c.id) === wanted);
  if (exact) return exact;
  const main = companies.find((c) => isDefaultCompanyId(c.id, settings));
  return main ?? companies[0];
}

// Print-template settings are owned by the templates code, which plugs its readers in here.
export interface TemplateSettingsSource {
  readCached?: (storeId: string, companyKey: string) => { draft?: unknown; templates?: unknown } | null | undefined;
  normalize?: (templates: unknown) => Obj;
}
let templateSource: TemplateSettingsSource = {};
export function setTemplateSettingsSource(source: TemplateSettingsSource): void {
  templateSource = source;
}

export function toTemplateCompanyKey(settings: Settings, companyId: unknown, storeId?: string | null): string {
  return isDefaultCompanyId(companyId, settings, storeId) ? DEFAULT_COMPANY_ID : String(companyId);
}

export function getCompanyTemplateSettings(settings: Settings, companyId: unknown, storeId?: string | null): Obj {
  const normalize = templateSource.normalize ?? ((t: unknown) => (isObj(t) ? t : {}));
  if (storeId && templateSource.readCached) {
    try {
      const cached = templateSource.readCached(storeId, toTemplateCompanyKey(settings, companyId, storeId));
      const chosen = cached?.draft ?? cached?.templates;
      if (chosen) return normalize(chosen);
    } catch {
      // fall back on the settings copy
    }
  }
  const s = settings ?? {};
  const company = isMultiCompanyStore(settings) ? resolveCompany(settings, companyId) : null;
  let chosen: unknown;
  if (isDefaultCompanyId(companyId, settings, storeId)) {
    chosen = company?.settings?.templateSettings ?? company?.templateSettings ?? s.templateSettings;
  } else {
    chosen = company?.settings?.templateSettings ?? company?.templateSettings;
  }
  return normalize(chosen ?? {});
}

const MAIN_INHERITED = [
  'upiId', 'upiName', 'gstin', 'street', 'city', 'state', 'pincode', 'address', 'altAddress', 'phone', 'email',
  'invoiceNo', 'invoicePrefix', 'storePan', 'storeTan', 'defaultTdsSection', 'invoiceStatusTracking',
];

function dropoffSigning(result: Obj, company: CompanyProfile) {
  const v = company.serviceDropoffSigning ?? company.settings?.serviceDropoffSigning;
  if (v === undefined) delete result.serviceDropoffSigning;
  else result.serviceDropoffSigning = v;
}

/** The seller block of one company: the store's values overlaid by the company's own. */
export function getCompanyEffectiveSettings(settings: Settings, companyId: unknown, base: Obj = {}): Obj {
  if (!isMultiCompanyStore(settings)) {
    const out: Obj = { ...base, templateSettings: getCompanyTemplateSettings(settings, companyId) };
    if (!isObj(base.exchangePolicy)) out.exchangePolicy = deepCopy(DEFAULT_EXCHANGE_POLICY);
    return out;
  }
  const { templateSettings: _t, companies: _c, activeCompanyId: _a, ...store } = settings as Obj;
  const company = resolveCompany(settings, companyId);
  const result: Obj = { ...store, ...company };

  if (isDefaultCompanyId(company.id, settings)) {
    for (const key of MAIN_INHERITED) if (!result[key] && store[key]) result[key] = store[key];
    for (const key of ['isGSTEnabled', 'tdsEnabled']) {
      result[key] = result[key] == null && store[key] != null ? !!store[key] : !!result[key];
    }
    if (result.defaultTdsRate == null && store.defaultTdsRate != null) result.defaultTdsRate = store.defaultTdsRate;
    dropoffSigning(result, company);
    if (!isObj(result.exchangePolicy)) {
      result.exchangePolicy = { ...deepCopy(DEFAULT_EXCHANGE_POLICY), ...(isObj(store.exchangePolicy) ? store.exchangePolicy : {}) };
    }
    result.storeName = company.name || company.storeName || store.storeName || store.name || 'Kestrova Store';
    result.name = company.name || store.name || result.storeName;
  } else {
    const own: Obj = isObj(company.settings) ? company.settings : {};
    const pick = (key: string) =>
      company[key] !== undefined ? company[key] : own[key] !== undefined ? own[key] : companySettingDefault(key);
    for (const key of COMPANY_SETTING_KEYS) result[key] = pick(key);
    result.storeName = company.name || company.storeName || own.name || own.storeName || '';
    result.name = company.name || own.name || result.storeName;
    const blank = (v: unknown) => typeof v !== 'string' || v.trim() === '';
    if (blank(company.upiId)) {
      result.upiId = '';
      if (blank(company.upiName)) result.upiName = company.name || '';
    }
    Object.assign(result, own);
    dropoffSigning(result, company);
    for (const key of COMPANY_SETTING_KEYS) {
      if (company[key] !== undefined) result[key] = company[key];
      else if (own[key] !== undefined) result[key] = own[key];
    }
    const policy = isObj(own.exchangePolicy) ? own.exchangePolicy : isObj(company.exchangePolicy) ? company.exchangePolicy : {};
    result.exchangePolicy = { ...deepCopy(DEFAULT_EXCHANGE_POLICY), ...policy };
    const tracking = isObj(own.invoiceStatusTracking)
      ? own.invoiceStatusTracking
      : isObj(company.invoiceStatusTracking) ? company.invoiceStatusTracking : {};
    result.invoiceStatusTracking = { ...deepCopy(DEFAULT_INVOICE_STATUS_TRACKING), ...tracking };
  }
  result.templateSettings = getCompanyTemplateSettings(settings, companyId);
  return result;
}

export interface CompanyTaxSettings {
  isGSTEnabled: boolean;
  showGstCustomerType: boolean;
  gstin: string;
  gstSlabEnabled: boolean;
  gstSlabs: unknown[];
  gstSlabMode: 'bill' | 'item';
  tdsSections: unknown[];
  tdsEnabled: boolean;
  storePan: string;
  storeTan: string;
  defaultTdsSection: string;
  defaultTdsRate: unknown;
}

export function getCompanyTaxSettings(settings: Settings, companyId: unknown): CompanyTaxSettings | null {
  if (!settings) return null;
  const s = isMultiCompanyStore(settings) ? getCompanyEffectiveSettings(settings, companyId) : settings;
  return {
    isGSTEnabled: !!s.isGSTEnabled,
    showGstCustomerType: !!s.showGstCustomerType,
    gstin: text(s.gstin) === '' ? '' : String(s.gstin),
    gstSlabEnabled: !!s.gstSlabEnabled,
    gstSlabs: Array.isArray(s.gstSlabs) ? s.gstSlabs : [],
    gstSlabMode: s.gstSlabMode === 'item' ? 'item' : 'bill',
    tdsSections: Array.isArray(s.tdsSections) ? s.tdsSections : [],
    tdsEnabled: !!s.tdsEnabled,
    storePan: s.storePan ? String(s.storePan) : '',
    storeTan: s.storeTan ? String(s.storeTan) : '',
    defaultTdsSection: s.defaultTdsSection ? String(s.defaultTdsSection) : '',
    defaultTdsRate: s.defaultTdsRate === undefined ? 0 : s.defaultTdsRate,
  };
}

export function isCompanyGstEnabled(settings: Settings, companyId: unknown): boolean {
  if (!isMultiCompanyStore(settings)) return settings?.isGSTEnabled === true;
  const company = resolveCompany(settings, companyId);
  if (isDefaultCompanyId(company.id, settings)) {
    return 'isGSTEnabled' in company ? company.isGSTEnabled === true : settings?.isGSTEnabled === true;
  }
  return company.isGSTEnabled === true;
}

/**
 * A fresh id for a company that is not the main one: always a UUID, since uploads send a
 * company id that is not one as the main company.
 */
export const newCompanyId = (): string => generateId();
