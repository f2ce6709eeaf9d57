// The customer record, how a bill's phone finds its customer, and how a sale refreshes the
// stored record. Pure: the database side is saveCustomerFromSale.ts.
import { normalizePhone, sanitizeCustomerEmail, sanitizeCustomerTextField } from '../core/utils';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';

export interface CustomerRecord {
  id: string;
  storeId?: string;
  companyId?: string;
  name: string;
  phone: string;
  tradeName?: string;
  address?: string;
  street?: string;
  city?: string;
  state?: string;
  district?: string;
  pincode?: string;
  gstin?: string;
  group?: string;
  email?: string;
  mPin?: string;
  points?: number;
  balance?: number;
  priceListId?: string | number;
  type?: string;
  createdAt?: string;
  updatedAround?: string;
  synced?: 0 | 1;
  updated_at?: string;
  syncRetryCount?: number;
  [key: string]: unknown;
}

export interface LoyaltyPoints {
  id: string;
  storeId: string;
  companyId: string;
  customerId: string;
  points: number;
  synced: 0 | 1;
  updated_at?: string;
}

/** Caps of the stored texts, in characters. */
export const CUSTOMER_TEXT_CAPS = Object.freeze({
  name: 200, tradeName: 200, address: 600, street: 600, city: 200, state: 120, district: 200, group: 200,
});

type Settings = CompanySettingsSource | null | undefined;
type Buyer = Record<string, unknown>;

const has = (o: Buyer, key: string) => o[key] !== undefined && o[key] !== null;

export function cleanPincode(value: unknown): string {
  return sanitizeCustomerTextField(value, 12).replace(/\D/g, '').slice(0, 6);
}

export function cleanGstin(value: unknown): string {
  return sanitizeCustomerTextField(value, 15).toUpperCase().replace(/[^0-9A-Z]/g, '');
}

/** The first three digits of what was typed. */
export function cleanMpin(value: unknown): string {
  return String(value ?? '').replace(/\D/g, '').slice(0, 3);
}

/**
 * The customer of a phone within a company: an exact phone first, then (for a phone of 10 or
 * more digits) the same last 10 digits. "First" is key order of the given list.
 */
export function findCustomerByPhone<C extends Partial<CustomerRecord>>(customers: readonly C[], phone: unknown, companyId: unknown, settings?: Settings): C | null {
  const p = String(phone ?? '').trim();
  if (!p) return null;
  const scoped = customers.filter((c) => matchesCompanyScope(c.companyId, companyId, settings));
  const exact = scoped.find((c) => String(c.phone ?? '').trim() === p);
  if (exact) return exact;
  if (p.replace(/\D/g, '').length < 10) return null;
  const last10 = normalizePhone(p);
  return scoped.find((c) => normalizePhone(c.phone as string) === last10) ?? null;
}

/** An M-PIN another customer of the company (with another phone) already holds is refused. */
export function isMpinTaken(customers: readonly Partial<CustomerRecord>[], mPin: string, phone: unknown, companyId: unknown, settings?: Settings): boolean {
  if (!mPin) return false;
  const mine = normalizePhone(phone as string);
  return customers.some((c) => matchesCompanyScope(c.companyId, companyId, settings) && c.mPin === mPin && normalizePhone(c.phone as string) !== mine);
}

/** The text fields of a customer, taken from the buyer where it gives them, else kept. */
export function mergeCustomerFields(stored: Partial<CustomerRecord>, buyer: Buyer, isNew: boolean): Partial<CustomerRecord> {
  const pick = (key: string) => (has(buyer, key) ? buyer[key] : isNew ? '' : stored[key]);
  const out: Partial<CustomerRecord> = {};
  for (const [key, cap] of Object.entries(CUSTOMER_TEXT_CAPS)) {
    if (key === 'name') continue;
    (out as Record<string, unknown>)[key] = sanitizeCustomerTextField(pick(key), cap);
  }
  const name = sanitizeCustomerTextField(buyer.name, CUSTOMER_TEXT_CAPS.name);
  out.name = name || (isNew ? '' : sanitizeCustomerTextField(stored.name, CUSTOMER_TEXT_CAPS.name));
  out.pincode = cleanPincode(pick('pincode'));
  out.gstin = cleanGstin(pick('gstin'));
  out.email = sanitizeCustomerEmail(pick('email'));
  return out;
}
