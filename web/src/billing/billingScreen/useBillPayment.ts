// The coupon and the payment method: a coupon checked against its limits and applied as the
// bill's discount; a split kept as shares of what is to be paid, so it follows the total.
import { useState } from 'react';
import type { ToastType } from '../../core/events';
import type { InvoiceItem, PaymentSplit } from '../../sales/invoiceRecord';
import type { InvoiceDetailsState } from '../invoiceBuild';
import { checkBillingCoupon, normalizeVoucherCode, type VoucherRecord } from '../vouchers';
import { readCouponRows } from '../billLookups';
import { EMPTY_SPLIT, METHOD_SPLITS } from './billDefaults';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

export function useBillPayment(a: {
  data: Pick<BillData, 'companyId' | 'settings' | 'tax'>;
  cartLines: InvoiceItem[];
  details: InvoiceDetailsState;
  setDetails: (u: (d: InvoiceDetailsState) => InvoiceDetailsState) => void;
  total: number;
  couponCode: string;
  setCoupon: (v: VoucherRecord | null) => void;
  setPayHighlight: (v: boolean) => void;
  showToast: (message: string, type?: ToastType) => void;
}) {
  const { companyId, settings, tax } = a.data;
  const { cartLines, details, setDetails, total, couponCode, setCoupon, setPayHighlight, showToast } = a;
  const [lastSplit, setLastSplit] = useState<PaymentSplit | null>(null);
  const applyCoupon = async () => {
    const code = normalizeVoucherCode(couponCode);
    if (!code) return;
    const { vouchers, invoices } = await readCouponRows(code);
    const r = checkBillingCoupon({ code, vouchers: vouchers as VoucherRecord[], invoices, lines: cartLines, companyId, settings });
    if (!r) return;
    if (!r.ok) return showToast(r.message, 'error');
    setDetails((d) => ({ ...d, discountType: r.voucher.type === 'fixed' ? 'fixed' : 'percentage', discountValue: Number(r.voucher.value), voucherId: r.voucher.id }));
    setCoupon(r.voucher);
    showToast(t('sellMsg.couponApplied', { code: r.voucher.code }), 'success');
  };
  const chooseMethod = (m: string) => {
    setPayHighlight(false);
    setDetails((d) => ({ ...d, paymentMethod: m, paymentSplit: m === 'split' ? lastSplit ?? { ...EMPTY_SPLIT } : METHOD_SPLITS[m] }));
  };
  const splitBase = Math.max(0, total - (tax.tdsEnabled ? Number(details.tdsReceived) || 0 : 0));
  const onSplitAmount = (m: string, amount: number) => {
    const pct = splitBase > 0 ? Math.min(100, Math.max(0, (amount / splitBase) * 100)) : 0;
    setDetails((d) => {
      const next = { ...(d.paymentSplit ?? EMPTY_SPLIT), [m]: pct } as PaymentSplit;
      setLastSplit(next);
      return { ...d, paymentSplit: next };
    });
  };
  return { applyCoupon, chooseMethod, splitBase, onSplitAmount };
}
