// Per-company billing features of the stock (bulk units, serial and batch tracking) with the
// serial field labels, and the process-wide serial display settings that printing reads.
import { getCompanies, isDefaultCompanyId, isMultiCompanyStore } from './companies';

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- store settings are free-form JSON
type Settings = Record<string, any>;

export const SERIAL_FIELD_KEYS = ['imei1', 'imei2', 'model', 'colour', 'serialNo'] as const;
export type SerialFieldKey = (typeof SERIAL_FIELD_KEYS)[number];
export type SerialFieldLabels = Record<SerialFieldKey, string>;

export const SERIAL_FIELD_LABELS: Readonly<SerialFieldLabels> = Object.freeze({
  imei1: 'IMEI 1',
  imei2: 'IMEI 2',
  model: 'Model',
  colour: 'Colour',
  serialNo: 'Serial No.',
});

export interface InventoryBillingFeatures {
  bulkUnitsEnabled: boolean;
  serialTrackingEnabled: boolean;
  batchTrackingEnabled: boolean;
  serialFieldLabels: SerialFieldLabels;
}

const LABEL_MAX = 24;

export function normalizeSerialLabel(value: unknown, key: SerialFieldKey): string {
  const folded = typeof value === 'string' ? Array.from(value.replace(/\s+/g, ' ').trim()).slice(0, LABEL_MAX).join('').trim() : '';
  return folded || SERIAL_FIELD_LABELS[key];
}

export function normalizeSerialLabels(value: unknown): SerialFieldLabels {
  const source = value && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  const out = {} as SerialFieldLabels;
  for (const key of SERIAL_FIELD_KEYS) out[key] = normalizeSerialLabel(source[key], key);
  return out;
}

function normalizeFeatures(value: unknown): InventoryBillingFeatures {
  const f = value && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  return {
    bulkUnitsEnabled: f.bulkUnitsEnabled === true,
    serialTrackingEnabled: f.serialTrackingEnabled === true,
    batchTrackingEnabled: f.batchTrackingEnabled === true,
    serialFieldLabels: normalizeSerialLabels(f.serialFieldLabels),
  };
}

function usesStoreLevel(settings: Settings | null | undefined, companyId: unknown): boolean {
  return !isMultiCompanyStore(settings) || isDefaultCompanyId(companyId, settings);
}

export function getInventoryBillingFeatures(settings: Settings | null | undefined, companyId: unknown): InventoryBillingFeatures {
  if (usesStoreLevel(settings, companyId)) return normalizeFeatures(settings?.inventoryBillingFeatures);
  const company = getCompanies(settings).find((c) => String(c.id) === String(companyId));
  return normalizeFeatures(company?.settings?.inventoryBillingFeatures);
}

export function setInventoryBillingFeatures(
  settings: Settings | null | undefined,
  companyId: unknown,
  changes: Partial<Omit<InventoryBillingFeatures, 'serialFieldLabels'>> & { serialFieldLabels?: Partial<SerialFieldLabels> },
): Settings {
  const current = getInventoryBillingFeatures(settings, companyId);
  const next = normalizeFeatures({
    ...current,
    ...changes,
    serialFieldLabels: { ...current.serialFieldLabels, ...(changes.serialFieldLabels ?? {}) },
  });
  const base: Settings = { ...(settings ?? {}) };
  if (usesStoreLevel(settings, companyId)) return { ...base, inventoryBillingFeatures: next };
  base.companies = (Array.isArray(base.companies) ? base.companies : []).map((c: Settings) =>
    String(c?.id) === String(companyId) ? { ...c, settings: { ...(c.settings ?? {}), inventoryBillingFeatures: next } } : c,
  );
  return base;
}

export function isBulkPriceList(priceListId: unknown): boolean {
  return priceListId === 'bulk_retail' || priceListId === 'bulk_wholesale';
}

// ---- serial display settings (one pair for the page) ----

export interface SerialDisplaySettings {
  serialTrackingEnabled: boolean;
  serialFieldLabels: SerialFieldLabels;
}

let display: SerialDisplaySettings = { serialTrackingEnabled: false, serialFieldLabels: { ...SERIAL_FIELD_LABELS } };
const subscribers = new Set<(s: SerialDisplaySettings) => void>();

export function getSerialDisplaySettings(): SerialDisplaySettings {
  return display;
}

export function onSerialDisplayChange(listener: (s: SerialDisplaySettings) => void): () => void {
  subscribers.add(listener);
  return () => subscribers.delete(listener);
}

/** Refreshes the pair from the active store and company; tells subscribers only on a change. */
export function syncSerialDisplaySettings(settings: Settings | null | undefined, companyId: unknown): void {
  const f = getInventoryBillingFeatures(settings, companyId);
  const next = { serialTrackingEnabled: f.serialTrackingEnabled, serialFieldLabels: f.serialFieldLabels };
  if (next.serialTrackingEnabled === display.serialTrackingEnabled && JSON.stringify(next.serialFieldLabels) === JSON.stringify(display.serialFieldLabels)) return;
  display = next;
  for (const s of [...subscribers]) {
    try {
      s(display);
    } catch (error) {
      console.warn('[StoreContext] Serial display subscriber failed:', error);
    }
  }
}

type Item = Record<string, unknown>;

function firstText(item: Item, keys: string[]): string {
  for (const k of keys) {
    const v = item[k];
    if (v !== undefined && v !== null && String(v).trim() !== '') return String(v).trim();
  }
  return '';
}

export function normalizeSerialFields(item: Item | null | undefined): Record<SerialFieldKey, string> {
  const i = item ?? {};
  return {
    imei1: firstText(i, ['imei1', 'imei', 'IMEI1']),
    imei2: firstText(i, ['imei2', 'IMEI2']),
    model: firstText(i, ['model', 'deviceModel']),
    colour: firstText(i, ['colour', 'color']),
    serialNo: firstText(i, ['serialNo', 'serial', 'serialNumber']),
  };
}

export interface SerialFact {
  key: string;
  label: string;
  value: string;
}

export function getSerialFacts(item: Item | null | undefined, labels?: Partial<SerialFieldLabels> | null, enabled = display.serialTrackingEnabled): SerialFact[] {
  if (!enabled) return [];
  const fields = normalizeSerialFields(item);
  return SERIAL_FIELD_KEYS.filter((k) => fields[k] !== '').map((key) => ({
    key,
    label: labels?.[key] || display.serialFieldLabels[key] || SERIAL_FIELD_LABELS[key],
    value: fields[key],
  }));
}

/** A line's serial facts, then its variant facts (shade, size, colour); with serial tracking on, the
 * colour is shown once, as the serial colour under its configured label. */
export function getSerialFieldDefinitions(item: Item | null | undefined): SerialFact[] {
  const i = item ?? {};
  const serial = getSerialFacts(i);
  const facts: SerialFact[] = [];
  const shade = firstText(i, ['shadeCode', 'shade_code', 'shade']);
  const size = firstText(i, ['size']);
  const colour = firstText(i, ['colour', 'color']);
  if (shade) facts.push({ key: 'shadeCode', label: 'Shade', value: shade });
  if (size) facts.push({ key: 'size', label: 'Size', value: size });
  if (colour && !serial.some((f) => f.key === 'colour')) facts.push({ key: 'colour', label: 'Colour', value: colour });
  return [...serial, ...facts];
}
