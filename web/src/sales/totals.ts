// The arithmetic of a bill: line values, price slabs, discount, charges, loyalty, the paid
// state and the exchange/refund kind. Rounded with roundMoney at fixed points only, so every
// device computes the same paise.
import { DEFAULT_GST_SLABS } from '../stores/taxSettings';
import { getChargeCreditQty, lineQty, type InvoiceItem, type PaymentSplit, type PaymentStatus } from './invoiceRecord';
import { num } from './money';
import { isNonNegativeNumber, sameState } from './supplyType';

export { roundMoney } from './money';

// The same rounding as roundMoney, for values already known to be finite numbers (hot loop).
const r2 = (x: number): number => {
  const r = Math.round((x + Number.EPSILON) * 100) / 100;
  return r === 0 ? 0 : r;
};

type Line = Partial<InvoiceItem>;

// ---------------------------------------------------------------- loyalty

export interface LoyaltySettings {
  enabled: boolean;
  pointsPer100: number;
  rupeesPerPoint: number;
  minRedeemPoints: number;
}

const nonNeg = (v: unknown, fallback: number) => {
  if (v === undefined || v === null) return fallback;
  const n = Number(v);
  return Number.isFinite(n) ? Math.max(0, n) : 0;
};

export function getLoyaltySettings(settings: { loyalty?: Record<string, unknown> | null } | null | undefined): LoyaltySettings {
  const l = settings?.loyalty ?? {};
  return {
    enabled: l.enabled === true,
    pointsPer100: nonNeg(l.pointsPer100, 1),
    rupeesPerPoint: nonNeg(l.rupeesPerPoint, 1),
    minRedeemPoints: nonNeg(l.minRedeemPoints, 0),
  };
}

export function loyaltyPointsForAmount(amount: unknown, loyalty: LoyaltySettings | null | undefined): number {
  const a = num(amount);
  if (!loyalty?.enabled || a <= 0) return 0;
  return Math.floor(a / 100) * loyalty.pointsPer100;
}

export function redeemLoyaltyPoints(points: unknown, payable: unknown, loyalty: LoyaltySettings | null | undefined): { discount: number; pointsUsed: number } {
  const p = Math.max(0, num(points));
  const due = num(payable);
  const none = { discount: 0, pointsUsed: 0 };
  if (!loyalty?.enabled || loyalty.rupeesPerPoint <= 0 || due <= 0 || p < loyalty.minRedeemPoints || p === 0) return none;
  const used = Math.min(p * loyalty.rupeesPerPoint, due);
  return { discount: r2(used), pointsUsed: Math.min(Math.ceil(used / loyalty.rupeesPerPoint - 1e-9), p) };
}

// ---------------------------------------------------------------- line values

/** The line's GST percent, 0 when empty or not a valid number. */
export function lineGstRate(line: Line): number {
  const g = line.gstRate;
  if (typeof g === 'number') return Number.isFinite(g) && g >= 0 ? g : 0;
  return isNonNegativeNumber(g) ? Number(g) : 0;
}

/** A number that is neither NaN nor infinite (x - x is 0 only then). */
const isFiniteNumber = (x: unknown): x is number => typeof x === 'number' && x - x === 0;

interface Sums {
  taxable: number;
  tax: number;
  purchase: number;
  returned: number;
}

// Called for every line on every keystroke of the billing screen, so it allocates nothing.
function valueLine(line: Line, gstOn: boolean, rate: number, sums: Sums): void {
  // Plain numbers are read directly: a call into the general readers per line tripled the time.
  const q = isFiniteNumber(line.qty) ? line.qty : lineQty(line);
  if (q === 0) return;
  const r = isFiniteNumber(line.rate) ? line.rate : num(line.rate);
  const a = q < 0 ? -q : q;
  let taxable: number;
  let tax: number;
  if (!gstOn) {
    taxable = r2(r * a);
    tax = 0;
  } else if (line.isTaxInclusive) {
    const base = rate > 0 ? (r * 100) / (100 + rate) : r;
    taxable = r2(base * a);
    tax = r2((r - base) * a);
  } else {
    taxable = r2(r * a);
    tax = r2((taxable * rate) / 100);
  }
  const gross = r2(taxable + tax);
  let c: number;
  let d: number;
  if (line.locked || line.fromDailyBill) {
    const counted = getChargeCreditQty(line);
    c = counted.chargeQty;
    d = counted.creditQty;
  } else if (q > 0) {
    c = q;
    d = 0;
  } else {
    c = 0;
    d = a;
  }
  // A share of the whole quantity is the rounded value itself; only part shares round again.
  if (c === a) {
    sums.purchase += gross;
    sums.taxable += taxable;
    sums.tax += tax;
  } else if (d === a) {
    sums.returned += gross;
    sums.taxable -= taxable;
    sums.tax -= tax;
  } else {
    if (c > 0) {
      sums.purchase += r2((gross * c) / a);
      sums.taxable += r2((taxable * c) / a);
      sums.tax += r2((tax * c) / a);
    }
    if (d > 0) {
      sums.returned += r2((gross * d) / a);
      sums.taxable -= r2((taxable * d) / a);
      sums.tax -= r2((tax * d) / a);
    }
  }
}

/** Gross (taxable + tax) of one unit count of a line, charged or not: the coupon base. */
function lineGross(line: Line, gstOn: boolean): number {
  const sums: Sums = { taxable: 0, tax: 0, purchase: 0, returned: 0 };
  valueLine({ ...line, qty: Math.abs(lineQty(line)), quantity: undefined, locked: false, fromDailyBill: false }, gstOn, lineGstRate(line), sums);
  return sums.purchase;
}

// ---------------------------------------------------------------- price slabs

export interface SlabInput {
  minAmount?: unknown;
  rate?: unknown;
}

export function normalizeGstSlabs(list: readonly SlabInput[] | null | undefined): { minAmount: number; rate: number }[] {
  const source: readonly SlabInput[] = Array.isArray(list) && list.length > 0 ? list : DEFAULT_GST_SLABS;
  return source
    .map((s) => ({ minAmount: Math.max(0, Number(s?.minAmount) || 0), rate: Math.max(0, Number(s?.rate) || 0) }))
    .sort((a, b) => a.minAmount - b.minAmount);
}

export function getSlabRate(amount: number, slabs: readonly SlabInput[] | null | undefined): number {
  if (!(amount > 0)) return 0;
  let rate = 0;
  for (const s of normalizeGstSlabs(slabs)) if (s.minAmount <= amount) rate = s.rate;
  return rate;
}

export function normalizeGstSlabMode(mode: unknown): 'item' | 'bill' {
  return mode === 'item' ? 'item' : 'bill';
}

function slabBasisRate(line: Line): number {
  const b = Number(line.gstSlabBasisRate ?? line.gstRate);
  return Number.isFinite(b) ? b : 0;
}

export function getSlabLineBase(line: Line): number {
  const a = Math.abs(lineQty(line));
  if (a === 0) return 0;
  const r = num(line.rate);
  const b = slabBasisRate(line);
  return line.isTaxInclusive && b > 0 ? r2(((r * 100) / (100 + b)) * a) : r2(r * a);
}

export interface SlabOptions {
  isGSTEnabled?: boolean;
  gstSlabEnabled?: boolean;
  gstSlabs?: readonly SlabInput[] | null;
  gstSlabMode?: unknown;
}

export interface SlabResult<T extends Line> {
  items: T[];
  taxableAmount: number;
  totalTax: number;
  purchaseTotal: number;
  returnTotal: number;
  slabRate: number | 'per-item' | null;
  useSlabs: boolean;
}

export function applyGstSlabs<T extends Line>(lines: readonly T[], options: SlabOptions): SlabResult<T> {
  if (!options.isGSTEnabled || !options.gstSlabEnabled) {
    return { items: lines.slice(), taxableAmount: 0, totalTax: 0, purchaseTotal: 0, returnTotal: 0, slabRate: null, useSlabs: false };
  }
  const mode = normalizeGstSlabMode(options.gstSlabMode);
  let charged = 0;
  let credited = 0;
  for (const line of lines) {
    const a = Math.abs(lineQty(line));
    if (a === 0) continue;
    const base = getSlabLineBase(line);
    const { chargeQty, creditQty } = getChargeCreditQty(line);
    charged += (base * chargeQty) / a;
    credited += (base * creditQty) / a;
  }
  const billRate = getSlabRate(r2(charged - credited), options.gstSlabs);
  const sums: Sums = { taxable: 0, tax: 0, purchase: 0, returned: 0 };
  const items = lines.map((line) => {
    const a = Math.abs(lineQty(line));
    const rate = mode === 'bill' ? billRate : a > 0 ? getSlabRate(r2(getSlabLineBase(line) / a), options.gstSlabs) : 0;
    valueLine(line, true, rate, sums);
    return { ...line, gstSlabBasisRate: slabBasisRate(line), gstRate: rate };
  });
  return {
    items,
    taxableAmount: r2(sums.taxable),
    totalTax: r2(sums.tax),
    purchaseTotal: r2(sums.purchase),
    returnTotal: r2(sums.returned),
    slabRate: mode === 'bill' ? billRate : 'per-item',
    useSlabs: true,
  };
}

/** When slabs are switched off, lines go back to their catalogue rate (else their own earlier rate). */
export function restoreProductGstRates<T extends Line>(lines: readonly T[], productsById: Record<string, { gstRate?: unknown } | undefined> | Map<string, { gstRate?: unknown }>): T[] {
  const lookup = (id: unknown) => {
    if (id === undefined || id === null) return undefined;
    return productsById instanceof Map ? productsById.get(String(id)) : productsById[String(id)];
  };
  return lines.map((line) => {
    const product = lookup(line.productId);
    const fromProduct = product && isNonNegativeNumber(product.gstRate) ? Number(product.gstRate) : undefined;
    const hasBasis = line.gstSlabBasisRate !== undefined && line.gstSlabBasisRate !== null;
    const target = fromProduct ?? (hasBasis ? Number(line.gstSlabBasisRate) : undefined);
    if (target === undefined || (!hasBasis && Number(line.gstRate) === target)) return line;
    const { gstSlabBasisRate: _drop, ...rest } = line;
    return { ...rest, gstRate: target } as T;
  });
}

// ---------------------------------------------------------------- the bill

export interface BillTotals {
  taxableAmount: number;
  totalTax: number;
  subTotal: number;
  purchaseTotal: number;
  returnTotal: number;
  discount: number;
  shipping: number;
  additional: number;
  totalAmount: number;
  netAmount: number;
  pointsRedeemed: number;
  pointsRedeemedCount: number;
  pointsEarned: number;
  voucherCode: string;
  isIntraState: boolean;
  /** In slab mode, the lines carrying their slab rates. */
  items?: Line[];
  slabRate?: number | 'per-item' | null;
}

export interface BillFields {
  discountType?: 'percentage' | 'fixed' | string;
  discountValue?: unknown;
  shippingCharges?: unknown;
  additionalCharges?: unknown;
}

export interface CompanyTaxFields extends SlabOptions {
  gstin?: unknown;
  state?: unknown;
}

export interface AppliedCoupon {
  code?: string;
  scope?: 'sales' | 'service' | string;
  applicableTo?: 'product' | 'category' | string;
  applicableProductId?: unknown;
  applicableCategory?: unknown;
}

export interface BuyerFields {
  phone?: unknown;
  gstin?: unknown;
  state?: unknown;
}

const isServiceLine = (line: Line) => line.itemType === 'service' || line.category === 'service';

function couponCovers(coupon: AppliedCoupon, line: Line): boolean {
  if (coupon.scope === 'sales' && isServiceLine(line)) return false;
  if (coupon.scope === 'service' && !isServiceLine(line)) return false;
  if (coupon.applicableTo === 'product' && String(line.productId ?? '') !== String(coupon.applicableProductId ?? '')) return false;
  if (coupon.applicableTo === 'category' && String(line.category ?? '') !== String(coupon.applicableCategory ?? '')) return false;
  return true;
}

/** The bill discount; a fixed amount never exceeds what is being sold, so a sale never goes below zero. */
function billDiscount(type: unknown, value: number, base: number, charged: number): number {
  if (!(value > 0)) return 0;
  if (type === 'percentage') return r2((base * value) / 100);
  return Math.max(0, Math.min(base, r2(value), charged));
}

export function isIntraStateSupply(company: CompanyTaxFields | null | undefined, buyer: BuyerFields | null | undefined): boolean {
  if (!company?.isGSTEnabled) return true;
  const bg = String(buyer?.gstin ?? '').trim();
  const cg = String(company.gstin ?? '').trim();
  if (bg.length >= 2 && cg.length >= 2) return bg.slice(0, 2) === cg.slice(0, 2);
  const bs = String(buyer?.state ?? '').trim();
  const cs = String(company.state ?? '').trim();
  if (bs && cs) return sameState(bs, cs);
  return true;
}

export function computeBillTotals(
  lines: readonly Line[],
  bill: BillFields,
  company: CompanyTaxFields | null | undefined,
  coupon: AppliedCoupon | null | undefined,
  redeem: boolean,
  customerPoints: unknown,
  loyalty: LoyaltySettings | null | undefined,
  buyer: BuyerFields | null | undefined,
): BillTotals {
  const gstOn = !!company?.isGSTEnabled;
  const sums: Sums = { taxable: 0, tax: 0, purchase: 0, returned: 0 };
  let items: Line[] | undefined;
  let slabRate: number | 'per-item' | null | undefined;
  if (gstOn && company?.gstSlabEnabled) {
    const slab = applyGstSlabs(lines, company);
    items = slab.items;
    slabRate = slab.slabRate;
    sums.taxable = slab.taxableAmount;
    sums.tax = slab.totalTax;
    sums.purchase = slab.purchaseTotal;
    sums.returned = slab.returnTotal;
  } else {
    for (let i = 0; i < lines.length; i++) valueLine(lines[i], gstOn, lineGstRate(lines[i]), sums);
  }
  const purchaseTotal = r2(sums.purchase);
  const returnTotal = r2(sums.returned);

  const value = num(bill.discountValue);
  let base = purchaseTotal;
  if (coupon && value > 0) {
    base = 0;
    for (const line of items ?? lines) if (couponCovers(coupon, line)) base += lineGross(line, gstOn);
    base = r2(base);
  }
  const discount = billDiscount(bill.discountType, value, base, purchaseTotal);

  const shipping = num(bill.shippingCharges);
  const additional = num(bill.additionalCharges);
  const afterCharges = r2(purchaseTotal - discount + shipping + additional);
  const net = r2(afterCharges - returnTotal);
  const redemption = redeem && net > 0 ? redeemLoyaltyPoints(customerPoints, net, loyalty) : { discount: 0, pointsUsed: 0 };
  const totalAmount = r2(net - redemption.discount);
  const hasPhone = String(buyer?.phone ?? '').trim() !== '';
  const out: BillTotals = {
    taxableAmount: r2(sums.taxable),
    totalTax: r2(sums.tax),
    subTotal: r2(sums.taxable + sums.tax),
    purchaseTotal,
    returnTotal,
    discount,
    shipping,
    additional,
    totalAmount,
    netAmount: totalAmount,
    pointsRedeemed: redemption.discount,
    pointsRedeemedCount: redemption.pointsUsed,
    pointsEarned: hasPhone ? loyaltyPointsForAmount(totalAmount, loyalty) : 0,
    voucherCode: coupon?.code ?? '',
    isIntraState: isIntraStateSupply(company, buyer),
  };
  if (items) {
    out.items = items;
    out.slabRate = slabRate;
  }
  return out;
}

export interface DailyBillTotals {
  totalAmount: number;
  totalTax: number;
  taxableAmount: number;
  discount: number;
  purchaseTotal: number;
  returnTotal: number;
  items?: Line[];
}

/** Totals of a saved daily bill after a sale is merged into it (no coupon, no redemption). */
export function computeDailyBillTotals(
  lines: readonly Line[],
  discountType: unknown,
  discountValue: unknown,
  shipping: unknown,
  additional: unknown,
  gstOn = true,
  company: SlabOptions | null = null,
): DailyBillTotals {
  const value = num(discountValue);
  const charges = num(shipping) + num(additional);
  if (gstOn && company?.gstSlabEnabled) {
    const slab = applyGstSlabs(lines, { ...company, isGSTEnabled: true });
    const discount = billDiscount(discountType, value, slab.purchaseTotal, slab.purchaseTotal);
    return {
      totalAmount: r2(slab.purchaseTotal - discount + charges - slab.returnTotal),
      totalTax: slab.totalTax,
      taxableAmount: slab.taxableAmount,
      discount,
      purchaseTotal: slab.purchaseTotal,
      returnTotal: slab.returnTotal,
      items: slab.items,
    };
  }
  const sums: Sums = { taxable: 0, tax: 0, purchase: 0, returned: 0 };
  for (const line of lines) valueLine(line, gstOn, lineGstRate(line), sums);
  const purchaseTotal = r2(sums.purchase);
  const returnTotal = r2(sums.returned);
  const discount = billDiscount(discountType, value, purchaseTotal, purchaseTotal);
  return {
    totalAmount: r2(purchaseTotal - discount + charges - returnTotal),
    totalTax: r2(sums.tax),
    taxableAmount: r2(sums.taxable),
    discount,
    purchaseTotal,
    returnTotal,
  };
}

// ---------------------------------------------------------------- paid state

export interface PaymentState {
  receivedAmount: number;
  tdsReceived: number;
  paymentStatus: PaymentStatus;
  balanceDue: number;
}

const TDS_CATEGORIES = new Set(['sales', 'service', 'wholesale']);

function paidPercent(split: Partial<PaymentSplit> | null | undefined): number {
  return num(split?.cash) + num(split?.upi) + num(split?.card);
}

function statusFor(total: number, received: number, tds: number): PaymentStatus {
  if (received + tds >= total - 0.5) return 'Paid';
  if (received + tds <= 0.5) return 'Unpaid';
  return 'Partial';
}

export interface PaymentInput {
  total: unknown;
  method?: string | null;
  split?: Partial<PaymentSplit> | null;
  category?: unknown;
  tdsEnabled?: boolean;
  tdsEntered?: unknown;
  /** The received amount of the saved bill a sale is merged into. */
  existingReceived?: unknown;
}

/** Received amount, TDS, paid state and balance of a saved bill. */
export function computePaymentState(input: PaymentInput): PaymentState {
  const T = num(input.total);
  const method = input.method || 'cash';
  const entered = Number(input.tdsEntered);
  const tdsAllowed = TDS_CATEGORIES.has(String(input.category ?? '').toLowerCase()) && !!input.tdsEnabled;
  const tds = tdsAllowed && Number.isFinite(entered) && entered > 0 ? Math.min(entered, Math.max(0, T)) : 0;
  const payable = Math.max(0, T - tds);
  let received: number;
  let status: PaymentStatus;
  if (method === 'credit') {
    received = 0;
    // Money going back to the customer is owed by the shop, not by the customer.
    if (T <= 0) status = 'Paid';
    else status = tds >= T - 0.5 ? 'Paid' : tds > 0 ? 'Partial' : 'Unpaid';
  } else if (method === 'split') {
    received = r2((payable * paidPercent(input.split)) / 100);
    status = statusFor(T, received, tds);
  } else {
    received = payable;
    status = 'Paid';
  }
  if (input.existingReceived !== undefined && input.existingReceived !== null) {
    received = Math.max(num(input.existingReceived), received);
    status = T <= 0 ? 'Paid' : statusFor(T, received, tds);
  }
  return { receivedAmount: received, tdsReceived: tds, paymentStatus: status, balanceDue: Math.max(0, r2(T - received - tds)) };
}

/** Paid state of a merged daily bill: earlier money received and TDS are never lost. */
export function computeMergedPaymentState(input: PaymentInput & { existingTds?: unknown }): PaymentState {
  const T = num(input.total);
  const tdsAllowed = TDS_CATEGORIES.has(String(input.category ?? '').toLowerCase()) && !!input.tdsEnabled;
  const tds = tdsAllowed ? Math.min(Math.max(0, T), Math.max(num(input.existingTds), num(input.tdsEntered))) : 0;
  const payable = Math.max(0, T - tds);
  const method = input.method || 'cash';
  const share = method === 'credit' ? 0 : method === 'split' ? r2((payable * paidPercent(input.split)) / 100) : payable;
  // money already taken stays taken: past the new total it is owed back, shown as a negative balance
  const existing = num(input.existingReceived);
  const received = T >= 0 ? Math.max(existing, Math.min(payable, share)) : Math.min(payable, Math.max(existing, share));
  const status = T <= 0 ? 'Paid' : statusFor(T, received, tds);
  const balance = r2(T - received - tds);
  return { receivedAmount: received, tdsReceived: tds, paymentStatus: status, balanceDue: T >= 0 ? balance : Math.max(0, balance) };
}

// ---------------------------------------------------------------- exchange or refund

const described = (line: Line) => String(line.description ?? '').trim() !== '';

/** "exchange" for returns with new goods, "refund" for returns only, else null. */
export function classifyReturnBill(lines: readonly Line[]): 'exchange' | 'refund' | null {
  const hasReturn = lines.some((l) => lineQty(l) < 0);
  if (!hasReturn) return null;
  return lines.some((l) => lineQty(l) > 0 && described(l)) ? 'exchange' : 'refund';
}

/** The same decision for a daily bill after a sale was merged into it. */
export function classifyMergedBill(lines: readonly Line[], newLineIds: ReadonlySet<string> | readonly string[]): 'exchange' | 'refund' | null {
  const fresh = newLineIds instanceof Set ? newLineIds : new Set(newLineIds as readonly string[]);
  if (!lines.some((l) => lineQty(l) < 0)) return null;
  const returnedWithin = new Map<string, number>();
  for (const l of lines) {
    if (lineQty(l) < 0 && l.originalItemId) {
      const key = String(l.originalItemId);
      returnedWithin.set(key, (returnedWithin.get(key) ?? 0) + Math.abs(lineQty(l)));
    }
  }
  const exchange = lines.some((l) => {
    const q = lineQty(l);
    if (q <= 0 || !described(l)) return false;
    if (l.id !== undefined && fresh.has(String(l.id))) return true;
    if (l.isExchangeAddition) return false;
    const left = q - num(l.returnedQty) - num(l.exchangedQty) - (returnedWithin.get(String(l.id)) ?? 0);
    return left > 0.0001;
  });
  return exchange ? 'exchange' : 'refund';
}
