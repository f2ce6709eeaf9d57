// Standing discounts of returning customers, kept on this device under "customerDiscounts": the
// customer panel writes them, the billing screen applies them when that customer is picked.
import { safeLocalStorage } from '../frame/browserEnv';

export type DiscountType = 'percentage' | 'fixed';
export interface StandingDiscount {
  customerPhone: string;
  customerName: string;
  discountType: DiscountType;
  discountValue: number;
}

const KEY = 'customerDiscounts';
const last10 = (phone: unknown) => String(phone ?? '').replace(/\D/g, '').slice(-10);

/** The entry for this buyer: same last 10 digits and exactly the same name, with a value above 0. */
export function findStandingDiscount(list: readonly StandingDiscount[], phone: unknown, name: unknown): StandingDiscount | null {
  const digits = last10(phone);
  if (!digits) return null;
  return list.find((d) => last10(d.customerPhone) === digits && d.customerName === String(name ?? '') && Number(d.discountValue) > 0) ?? null;
}

/** One entry per customer: a new value replaces the old one. */
export function withStandingDiscount(list: readonly StandingDiscount[], entry: StandingDiscount): StandingDiscount[] {
  const digits = last10(entry.customerPhone);
  return [...list.filter((d) => !(last10(d.customerPhone) === digits && d.customerName === entry.customerName)), entry];
}

export function readStandingDiscounts(): StandingDiscount[] {
  try {
    const parsed = JSON.parse(safeLocalStorage()?.getItem(KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter((d) => d && typeof d === 'object') : [];
  } catch {
    return [];
  }
}

export function saveStandingDiscount(entry: StandingDiscount): void {
  safeLocalStorage()?.setItem(KEY, JSON.stringify(withStandingDiscount(readStandingDiscounts(), entry)));
}
