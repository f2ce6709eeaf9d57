// The touch screen's totals. Unlike the billing screen, which rounds every line to paise, the
// touch screen keeps line values exact and rounds the grand total once (three items of ₹0.10 at
// 5 % come to ₹0.32 here and ₹0.33 there). Tax and taxable value are rounded for storage only.
import { getChargeCreditQty, lineQty, type InvoiceItem } from '../../sales/invoiceRecord';
import { num, roundMoney } from '../../sales/money';
import { applyGstSlabs, lineGstRate, redeemLoyaltyPoints, loyaltyPointsForAmount, type AppliedCoupon, type LoyaltySettings, type SlabOptions } from '../../sales/totals';

type Line = Partial<InvoiceItem>;

export interface PosTotalsInput {
  lines: readonly Line[];
  gstOn: boolean;
  company?: SlabOptions | null;
  discountType: 'fixed' | 'percentage' | string;
  discountValue: unknown;
  shipping: unknown;
  additional: unknown;
  coupon?: AppliedCoupon | null;
  redeem?: boolean;
  dailyBillLoaded?: boolean;
  customerPoints?: unknown;
  loyalty?: LoyaltySettings | null;
  phone?: unknown;
}

export interface PosTotals {
  taxableAmount: number;
  totalTax: number;
  subTotal: number;
  purchaseTotal: number;
  returnTotal: number;
  discount: number;
  shipping: number;
  additional: number;
  beforePoints: number;
  pointsRedeemed: number;
  pointsRedeemedCount: number;
  pointsEarned: number;
  totalAmount: number;
  items?: Line[];
}

function lineParts(line: Line, gstOn: boolean) {
  const q = Math.abs(lineQty(line));
  const r = num(line.rate);
  const rate = lineGstRate(line);
  if (!gstOn) return { taxable: r * q, tax: 0 };
  if (line.isTaxInclusive) {
    const base = (r * 100) / (100 + rate);
    return { taxable: base * q, tax: (r - base) * q };
  }
  const taxable = r * q;
  return { taxable, tax: (taxable * rate) / 100 };
}

function covers(coupon: AppliedCoupon, line: Line): boolean {
  const service = line.type === 'service' || line.type === 'spare' || line.itemType === 'service' || line.category === 'service';
  if (coupon.scope === 'sales' && service) return false;
  if (coupon.scope === 'service' && !service) return false;
  if (coupon.applicableTo === 'product' && String(line.productId ?? '') !== String(coupon.applicableProductId ?? '')) return false;
  if (coupon.applicableTo === 'category' && String(line.category ?? '') !== String(coupon.applicableCategory ?? '')) return false;
  return true;
}

export function computePosTotals(t: PosTotalsInput): PosTotals {
  let taxable = 0;
  let tax = 0;
  let purchase = 0;
  let returned = 0;
  let items: Line[] | undefined;
  if (t.gstOn && t.company?.gstSlabEnabled) {
    const slab = applyGstSlabs(t.lines, { ...t.company, isGSTEnabled: true });
    items = slab.items;
    taxable = slab.taxableAmount;
    tax = slab.totalTax;
    purchase = slab.purchaseTotal;
    returned = slab.returnTotal;
  } else {
    for (const line of t.lines) {
      const a = Math.abs(lineQty(line));
      if (!a) continue;
      const v = lineParts(line, t.gstOn);
      const { chargeQty, creditQty } = getChargeCreditQty(line);
      if (chargeQty > 0) {
        const share = chargeQty / a;
        purchase += (v.taxable + v.tax) * share;
        taxable += v.taxable * share;
        tax += v.tax * share;
      }
      if (creditQty > 0) {
        const share = creditQty / a;
        returned += (v.taxable + v.tax) * share;
        taxable -= v.taxable * share;
        tax -= v.tax * share;
      }
    }
  }
  const value = num(t.discountValue);
  let base = purchase;
  if (t.coupon && value > 0) {
    base = 0;
    for (const line of items ?? t.lines) if (covers(t.coupon, line)) {
      const v = lineParts({ ...line, qty: Math.abs(lineQty(line)) }, t.gstOn);
      base += v.taxable + v.tax;
    }
  }
  // A fixed discount is capped by its base, so it never makes a sale negative.
  const discount = value <= 0 ? 0 : t.discountType === 'percentage' ? (base * value) / 100 : Math.min(base, value);
  const shipping = num(t.shipping);
  const additional = num(t.additional);
  const beforePoints = purchase - discount + shipping + additional - returned;
  const redemption = t.redeem && beforePoints > 0 && !t.dailyBillLoaded ? redeemLoyaltyPoints(t.customerPoints, beforePoints, t.loyalty) : { discount: 0, pointsUsed: 0 };
  const totalAmount = roundMoney(beforePoints - redemption.discount);
  const out: PosTotals = {
    taxableAmount: roundMoney(taxable),
    totalTax: roundMoney(tax),
    subTotal: roundMoney(taxable + tax),
    purchaseTotal: roundMoney(purchase),
    returnTotal: roundMoney(returned),
    discount: roundMoney(discount),
    shipping,
    additional,
    beforePoints: roundMoney(beforePoints),
    pointsRedeemed: redemption.discount,
    pointsRedeemedCount: redemption.pointsUsed,
    pointsEarned: String(t.phone ?? '').trim() ? loyaltyPointsForAmount(totalAmount, t.loyalty) : 0,
    totalAmount,
  };
  if (items) out.items = items;
  return out;
}

/** Split shares are per cent of what is payable; the inputs take rupees. */
export function splitShare(amount: unknown, payable: number): number {
  if (!(payable > 0)) return 0;
  return Math.min(100, Math.max(0, (num(amount) / payable) * 100));
}

export function splitAmount(share: unknown, payable: number): number {
  return roundMoney((payable * num(share)) / 100);
}
