// The lines of the billing screen's totals panel: which show, under which label, in which order.
import type { BillTotals } from '../sales/totals';

type Translate = (key: string, vars?: Record<string, unknown>) => string;

export interface SummaryRow {
  id: string;
  label: string;
  value: number;
  /** Shown as "- <amount>": taken off the bill. */
  minus?: boolean;
  /** The bill's bottom line. */
  total?: boolean;
}

export interface SummaryInput {
  hasReturns: boolean;
  gstOn: boolean;
  discountType?: unknown;
  discountValue?: unknown;
  /** Money already taken on this bill (a loaded daily bill's received amount). */
  received?: unknown;
}

type Totals = Pick<BillTotals, 'taxableAmount' | 'totalTax' | 'purchaseTotal' | 'returnTotal' | 'discount' | 'shipping' | 'additional' | 'pointsRedeemed' | 'pointsRedeemedCount' | 'totalAmount'>;

export function discountLabel(type: unknown, value: unknown, t: Translate): string {
  return type === 'fixed' ? t('billing.discountFixed') : t('billing.discountPct', { value: Number(value) || 0 });
}

export function billSummaryRows(totals: Totals, o: SummaryInput, t: Translate): SummaryRow[] {
  const rows: SummaryRow[] = [];
  const add = (id: string, label: string, value: number, more: Partial<SummaryRow> = {}) => rows.push({ id, label, value, ...more });
  const discount = () => totals.discount > 0 && add('discount', discountLabel(o.discountType, o.discountValue, t), totals.discount, { minus: true });
  const points = () => totals.pointsRedeemed > 0 && add('points', t('billing.pointsRedeemed', { n: totals.pointsRedeemedCount }), totals.pointsRedeemed, { minus: true });
  const total = totals.totalAmount;
  if (o.hasReturns) {
    add('purchase', t('billing.purchaseTotal'), totals.purchaseTotal);
    discount();
    if (totals.shipping > 0) add('shipping', t('billing.shipping'), totals.shipping);
    if (totals.additional > 0) add('additional', t('billing.extraShort'), totals.additional);
    add('returns', t('billing.returnsCredit'), totals.returnTotal, { minus: true });
    points();
    add('total', total >= 0 ? t('billing.netPayable') : t('billing.refundDue'), Math.abs(total), { total: true });
  } else {
    add('subtotal', t('billing.subtotal'), totals.taxableAmount);
    if (o.gstOn) add('gst', t('billing.totalGst'), totals.totalTax);
    discount();
    if (totals.shipping > 0) add('shipping', t('billing.shipping'), totals.shipping);
    if (totals.additional > 0) add('additional', t('billing.additionalCharges'), totals.additional);
    points();
    add('total', t('billing.grandTotal'), total, { total: true });
  }
  const received = Number(o.received) || 0;
  if (received > 0 && total > 0) {
    add('received', t('billing.received'), received);
    add('credit', t('billing.creditLeft'), Math.max(0, total - received));
  }
  return rows;
}

/** The short summary beside the form (or at its foot on narrow screens). */
export function compactSummaryRows(totals: Totals, gstOn: boolean, t: Translate): SummaryRow[] {
  return [
    { id: 'subtotal', label: t('billing.subtotal'), value: totals.taxableAmount },
    ...(gstOn ? [{ id: 'gst', label: t('billing.gstShort'), value: totals.totalTax }] : []),
    { id: 'discount', label: t('billing.discount'), value: totals.discount, minus: totals.discount > 0 },
    { id: 'total', label: t('billing.grandTotal'), value: totals.totalAmount, total: true },
  ];
}
