// The standing discount of a returning customer, kept on the device by the customers screen under
// "customerDiscounts". It applies only to the same phone (last 10 digits) and exactly the same name.
import { safeLocalStorage } from '../core/env/browserEnv';

export interface StandingDiscount { type: 'percentage' | 'fixed'; value: number }

const last10 = (v: unknown) => String(v ?? '').replace(/\D/g, '').slice(-10);

export function findStandingDiscount(list: unknown, phone: unknown, name: unknown): StandingDiscount | null {
  if (!Array.isArray(list)) return null;
  const p = last10(phone);
  if (!p) return null;
  for (const e of list) {
    if (!e || typeof e !== 'object') continue;
    const entry = e as Record<string, unknown>;
    const value = Number(entry.discountValue);
    if (last10(entry.customerPhone) !== p || String(entry.customerName ?? '') !== String(name ?? '') || !(value > 0)) continue;
    return { type: entry.discountType === 'fixed' ? 'fixed' : 'percentage', value };
  }
  return null;
}

/** The toast of the phone lookup, or of an M-PIN match. */
export function standingDiscountMessage(d: StandingDiscount, via: 'phone' | 'mpin'): string {
  if (via === 'mpin') return `Returning Customer Discount Applied: ${d.value}${d.type === 'fixed' ? '₹' : '%'}`;
  return d.type === 'fixed' ? `Auto-applied ₹${d.value} discount for returning customer` : `Auto-applied ${d.value}% discount for returning customer`;
}

/** The list as stored; unreadable text counts as none. */
export function readStandingDiscounts(raw: string | null): unknown[] {
  try {
    const v = raw ? JSON.parse(raw) : [];
    return Array.isArray(v) ? v : [];
  } catch {
    return [];
  }
}

const KEY = 'customerDiscounts';

/** The stored list with this customer's entry replaced (one entry per phone and name). */
export function withStandingDiscount(list: unknown[], entry: { customerPhone: string; customerName: string; discountType: 'percentage' | 'fixed'; discountValue: number }): unknown[] {
  const p = last10(entry.customerPhone);
  const others = list.filter((e) => {
    const o = (e ?? {}) as Record<string, unknown>;
    return !(last10(o.customerPhone) === p && String(o.customerName ?? '') === entry.customerName);
  });
  return [...others, entry];
}

/** Kept by the customer panel's Apply Discount; the billing screen applies it next time. */
export function saveStandingDiscount(entry: Parameters<typeof withStandingDiscount>[1]): void {
  const storage = safeLocalStorage();
  if (!storage) return;
  storage.setItem(KEY, JSON.stringify(withStandingDiscount(readStandingDiscounts(storage.getItem(KEY)), entry)));
}
