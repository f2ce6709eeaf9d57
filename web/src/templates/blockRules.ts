// The figures behind the shared template blocks: signature placement, the payment summary rows, the
// UPI payment text and the line breaks of long address lines. No React here.
import { buildUpiUri } from '../core/utils/upi';
import { computeTdsAndCash } from './documentRules';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form settings

export type SignatureSize = 'sm' | 'md' | 'lg';
export type SignaturePosition = 'left' | 'center' | 'right';
const HEIGHTS: Record<SignatureSize, number> = { sm: 56, md: 88, lg: 128 };
const WIDTHS: Record<SignatureSize, number> = { sm: 140, md: 200, lg: 280 };
const clamp = (n: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, n));
const sizeOf = (v: unknown): SignatureSize => (v === 'sm' || v === 'lg' ? v : 'md');
const positionOf = (v: unknown): SignaturePosition => (v === 'left' || v === 'right' ? v : 'center');

function presetCentre(size: SignatureSize, position: SignaturePosition): { x: number; y: number } {
  if (position === 'left') return { x: size === 'lg' ? 16 : 18, y: 55 };
  if (position === 'right') return { x: size === 'lg' ? 84 : 82, y: 55 };
  return { x: 50, y: 55 };
}

export interface SignatureLayout { width: number; height: number; x: number; y: number; position: SignaturePosition; size: SignatureSize; custom: boolean }

export function getSignatureLayout(settings: Obj | null | undefined, options: { thermal?: boolean; paperWidth?: string } = {}): SignatureLayout {
  const s = settings ?? {};
  const size = sizeOf(s.signatureSize);
  const position = positionOf(s.signaturePosition);
  const h = Number(s.signatureDisplayHeightPx);
  const w = Number(s.signatureDisplayWidthPx);
  const height = Number.isFinite(h) && h > 0 ? clamp(Math.round(h), 40, 200) : HEIGHTS[size];
  let width = Number.isFinite(w) && w > 0 ? clamp(Math.round(w), 80, 420) : WIDTHS[size];
  if (options.thermal) width = Math.min(width, options.paperWidth === '58mm' ? 200 : 280);
  const custom = s.signatureLayoutCustom === true && s.signatureBoxX != null && s.signatureBoxY != null;
  const centre = custom ? { x: Number(s.signatureBoxX), y: Number(s.signatureBoxY) } : presetCentre(size, position);
  return {
    width, height, position, size, custom,
    x: clamp(Number.isFinite(centre.x) ? centre.x : 50, 8, 92), y: clamp(Number.isFinite(centre.y) ? centre.y : 55, 8, 92),
  };
}

export function getSignaturePresetLayout(size: SignatureSize, position: SignaturePosition): Obj {
  const c = presetCentre(size, position);
  return {
    signatureSize: size, signaturePosition: position, signatureLayoutCustom: false, signatureBoxX: c.x, signatureBoxY: c.y,
    signatureDisplayHeightPx: HEIGHTS[size], signatureDisplayWidthPx: WIDTHS[size],
  };
}

/** What a drag or a corner resize reports, from the box centre and size in the host's pixels. */
export function signatureMoveFields(host: { width: number; height: number }, box: { cx: number; cy: number; width: number; height: number }): Obj | null {
  if (host.width < 4 || host.height < 4) return null;
  const x = Math.round(clamp((box.cx / host.width) * 100, 8, 92) * 10) / 10;
  const y = Math.round(clamp((box.cy / host.height) * 100, 8, 92) * 10) / 10;
  return {
    signatureLayoutCustom: true, signatureBoxX: x, signatureBoxY: y,
    signaturePosition: x < 34 ? 'left' : x > 66 ? 'right' : 'center',
    signatureDisplayWidthPx: clamp(Math.round(box.width), 80, 420), signatureDisplayHeightPx: clamp(Math.round(box.height), 40, 200),
  };
}

export const signatureHeightSliderFields = (height: number): Obj =>
  ({ signatureLayoutCustom: false, signatureDisplayHeightPx: height, signatureDisplayWidthPx: Math.round(height * 2.3) });

// ---------------------------------------------------------------------------------------------------

export interface SummaryRow { label: string; value: number | string; tone?: 'red' | 'accent' | 'bold' }

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

/** The rows of the payment summary under the totals; none when the total is 0. */
export function paymentSummaryRows(doc: Obj | null | undefined, total: number, totals: Obj | null | undefined = {}): SummaryRow[] {
  const d = doc ?? {};
  const t = totals ?? {};
  if (!total) return [];
  const rows: SummaryRow[] = [];
  const coupon = t.couponCode ?? d.couponCode;
  if (coupon) rows.push({ label: 'Coupon Applied:', value: String(coupon).toUpperCase() });
  const pointsAmount = num(t.pointsRedeemedAmount ?? d.pointsRedeemedAmount ?? t.loyaltyDiscount ?? d.loyaltyDiscount);
  const points = t.pointsRedeemed ?? d.pointsRedeemed;
  if (pointsAmount > 0) rows.push({ label: `Points Redeemed${points != null ? ` (${points} pts)` : ''}:`, value: -pointsAmount });
  const earned = num(t.pointsEarned ?? d.pointsEarned);
  if (earned > 0) rows.push({ label: 'Loyalty Points Earned:', value: `${earned} pts` });
  const { tdsReceived } = computeTdsAndCash(d, total);
  if (tdsReceived > 0) rows.push({ label: 'TDS received (customer deducted):', value: tdsReceived });
  const method = String(d.paymentMethod || 'cash');
  const after = total - tdsReceived;
  const credit = d.type === 'credit_note';
  if (credit) {
    rows.push({ label: `REFUNDED (${method}):`, value: Math.abs(total), tone: 'red' });
    if (d.returnCondition) rows.push({ label: 'Condition: ', value: String(d.returnCondition) });
  } else if (method.toLowerCase() === 'credit') {
    const paid = (Array.isArray(d.payments) ? d.payments : []).reduce((s: number, p: Obj) => s + num(p?.amount), 0);
    const remaining = Math.max(0, total - paid - tdsReceived);
    rows.push({ label: 'Payment Status:', value: remaining <= 0.5 ? 'PAID (Settled)' : paid > 0 ? 'Partially Paid' : 'Unpaid (Credit)' });
    if (paid > 0) rows.push({ label: 'Received:', value: paid });
    rows.push({ label: 'Credit:', value: remaining });
  } else if (method.toLowerCase() === 'split') {
    const split = d.splitPayment ?? d.paymentSplit ?? {};
    rows.push({ label: 'Payment Method:', value: 'Split Payment' });
    const names: [string, string][] = [['cash', 'Cash'], ['upi', 'UPI'], ['card', 'Card'], ['credit', 'Credit']];
    for (const [k, label] of names) {
      const p = num(split[k]);
      if (p > 0) rows.push({ label: `${label} (${p}%):`, value: (after * p) / 100 });
    }
    const paid = (after * (num(split.cash) + num(split.upi) + num(split.card))) / 100;
    rows.push({ label: 'Total Paid:', value: paid });
    const rest = total - paid - tdsReceived;
    if (rest > 1) rows.push({ label: 'Credit:', value: rest });
  } else {
    rows.push({ label: 'Payment Method:', value: `${method} (Paid)` });
  }
  return rows;
}

/** The UPI text of the pay QR: every parameter percent-encoded, the payee id too. */
export function upiPaymentText(seller: Obj | null | undefined, amount: number): string {
  const s = seller ?? {};
  return buildUpiUri({ pa: String(s.upiId ?? '').trim(), pn: String(s.upiName || s.name || 'Merchant'), am: Math.max(0, amount).toFixed(2), cu: 'INR' });
}

/** A line over 50 characters with no break of its own is broken after every comma. */
export function breakLongLine(text: unknown): string[] {
  const t = String(text ?? '');
  if (t.length <= 50 || t.includes('\n')) return t.split('\n');
  return t.split(/,\s*/).map((part, i, all) => (i < all.length - 1 ? `${part},` : part)).filter((p) => p.trim() !== '');
}
