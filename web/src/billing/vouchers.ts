// Voucher codes: their normal form, lookup and use count within a company, and the checks a
// code must pass before the billing screen applies it. Pure.
import { matchesCompanyScope } from '../stores/companies';
import { ruleText } from './ruleText';

type Settings = Parameters<typeof matchesCompanyScope>[2];

export interface VoucherRecord {
  id: string;
  companyId?: string;
  storeId?: string;
  code: string;
  type: 'fixed' | 'percent' | string;
  value: number;
  expiryDate?: string;
  status?: string;
  scope?: 'all' | 'sales' | 'service' | string;
  applicableTo?: 'all' | 'product' | 'category' | string;
  applicableProductId?: string;
  applicableProductName?: string;
  applicableCategory?: string;
  maxUses?: number | null;
  createdAt?: string;
  [key: string]: unknown;
}

export function normalizeVoucherCode(code: unknown): string {
  return String(code ?? '').toUpperCase().trim();
}

export function findVoucherByCode<V extends Partial<VoucherRecord>>(vouchers: readonly V[], code: unknown, companyId: unknown, settings?: Settings): V | null {
  const c = normalizeVoucherCode(code);
  if (!c) return null;
  return vouchers.find((v) => normalizeVoucherCode(v.code) === c && matchesCompanyScope(v.companyId, companyId, settings)) ?? null;
}

export function countVoucherUses(
  invoices: readonly { voucherCode?: unknown; companyId?: unknown }[],
  voucher: Partial<VoucherRecord> | null | undefined,
  companyId: unknown,
  settings?: Settings,
): number {
  const c = normalizeVoucherCode(voucher?.code);
  if (!c) return 0;
  return invoices.filter((i) => normalizeVoucherCode(i.voucherCode) === c && matchesCompanyScope(i.companyId as string, companyId, settings)).length;
}

export function isVoucherCodeTaken(vouchers: readonly Partial<VoucherRecord>[], code: unknown, companyId: unknown, settings?: Settings, skipId?: string): boolean {
  const c = normalizeVoucherCode(code);
  return !!c && vouchers.some((v) => v.id !== skipId && normalizeVoucherCode(v.code) === c && matchesCompanyScope(v.companyId, companyId, settings));
}

interface CouponLine {
  itemType?: unknown;
  category?: unknown;
  productId?: unknown;
}

const isServiceLine = (l: CouponLine) => l.itemType === 'service' || l.category === 'service';

/** Expiry dates are last valid days: a voucher dated today is good until the day ends in India. */
function isExpired(expiry: unknown, now: Date): boolean {
  const text = String(expiry ?? '').trim();
  if (!text) return false;
  const end = /^\d{4}-\d{2}-\d{2}$/.test(text) ? new Date(`${text}T23:59:59.999+05:30`) : new Date(text);
  return !Number.isNaN(end.getTime()) && end.getTime() < now.getTime();
}

export type CouponCheck = { ok: true; voucher: VoucherRecord } | { ok: false; message: string };

/** The billing screen's coupon checks, in order; the first that fails gives its message. */
export function checkBillingCoupon(args: {
  code: unknown;
  vouchers: readonly VoucherRecord[];
  invoices: readonly { voucherCode?: unknown; companyId?: unknown }[];
  lines: readonly CouponLine[];
  companyId: unknown;
  settings?: Settings;
  now?: Date;
}): CouponCheck | null {
  const code = normalizeVoucherCode(args.code);
  if (!code) return null;
  const v = findVoucherByCode(args.vouchers, code, args.companyId, args.settings);
  if (!v) return { ok: false, message: ruleText('couponInvalid') };
  if (v.status !== 'active') return { ok: false, message: ruleText('couponUsed') };
  if (isExpired(v.expiryDate, args.now ?? new Date())) return { ok: false, message: ruleText('couponExpired') };
  if (!(Number(v.value) > 0)) return { ok: false, message: ruleText('couponNoValue') };
  const max = v.maxUses === null || v.maxUses === undefined || (v.maxUses as unknown) === '' ? null : Number(v.maxUses);
  if (max !== null && Number.isFinite(max) && countVoucherUses(args.invoices, v, args.companyId, args.settings) >= max) {
    return { ok: false, message: ruleText('couponLimit', { max }) };
  }
  if (v.scope === 'sales' && !args.lines.some((l) => !isServiceLine(l))) return { ok: false, message: ruleText('couponSales') };
  if (v.scope === 'service' && !args.lines.some(isServiceLine)) return { ok: false, message: ruleText('couponService') };
  if (v.applicableTo === 'product' && !args.lines.some((l) => String(l.productId ?? '') === String(v.applicableProductId ?? ''))) {
    return { ok: false, message: ruleText('couponProduct', { name: v.applicableProductName || ruleText('selectedProduct') }) };
  }
  if (v.applicableTo === 'category' && !args.lines.some((l) => String(l.category ?? '') === String(v.applicableCategory ?? ''))) {
    return { ok: false, message: ruleText('couponCategory', { category: v.applicableCategory }) };
  }
  return { ok: true, voucher: v };
}

// ---------------------------------------------------------------- the vouchers screen

export type VoucherBadge = 'EXPIRED' | 'LIMIT REACHED' | 'ACTIVE';

export function voucherBadge(v: Partial<VoucherRecord>, uses: number, now: Date = new Date()): VoucherBadge {
  if (isExpired(v.expiryDate, now)) return 'EXPIRED';
  const max = v.maxUses === null || v.maxUses === undefined ? null : Number(v.maxUses);
  if (max !== null && Number.isFinite(max) && uses >= max) return 'LIMIT REACHED';
  return 'ACTIVE';
}

/** "91" and ten digits for a customer's phone, or null when it cannot be one. */
export function voucherWhatsappNumber(phone: unknown): string | null {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  if (digits.length === 12 && digits.startsWith('91')) return digits;
  if (digits.length === 10) return `91${digits}`;
  if (digits.length > 10) return `91${digits.slice(-10)}`;
  return null;
}

export function ddmmyyyy(date: unknown): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(date ?? ''));
  return m ? `${m[3]}-${m[2]}-${m[1]}` : '';
}

const RULE = '='.repeat(33);
export const DEFAULT_VOUCHER_TEMPLATE = [
  '🎟️  *DISCOUNT COUPON TICKET*  🎟️', RULE, 'CODE: *{couponCode}*', 'DISCOUNT: *{discount} OFF*', 'FOR: *{applicableTarget}*',
  'EXPIRY: *{expiryDate}*', RULE, 'Copy Code: *{couponCode}*', 'Shop at: *{storeName}*', RULE,
].join('\n');

export function fillVoucherTemplate(template: string, v: Partial<VoucherRecord>, customerName: string, storeName: string): string {
  const target = v.applicableTo === 'product' && v.applicableProductName ? `*${v.applicableProductName}*`
    : v.applicableTo === 'category' && v.applicableCategory ? `*${v.applicableCategory}*` : '*all items*';
  const values: Record<string, string> = {
    customername: customerName || 'Customer',
    couponcode: normalizeVoucherCode(v.code),
    discount: v.type === 'fixed' ? `₹${v.value}` : `${v.value}%`,
    expirydate: ddmmyyyy(v.expiryDate),
    applicabletarget: target,
    storename: storeName || 'our store',
  };
  return template.replace(/\{(\w+)\}/g, (all, name: string) => values[name.toLowerCase()] ?? all);
}

/** "SAVE" and a number from 1000 to 9999. */
export function randomVoucherCode(random: () => number = Math.random): string {
  return `SAVE${1000 + Math.floor(random() * 9000)}`;
}
