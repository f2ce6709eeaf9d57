// The touch screen's checkout: the refusals first, then the bill saved through the billing save
// path (a loaded daily bill takes the new lines in, anything else is a new bill), then the print,
// the restock drafts, the audit line and a fresh cart.
import { useEffect, useMemo } from 'react';
import { getTodayIST, isMobileDevice } from '../../core/utils';
import { isNativeShell } from '../../core/platform';
import { mergeRestockDrafts } from '../../products/lowStock';
import type { InvoiceItem, InvoiceRecord, PaymentSplit } from '../../sales/invoiceRecord';
import { saveBill } from '../billSave';
import { billingSaveServices } from '../billingServices';
import { applyReturnMode } from '../returnRules';
import { checkEwayDetails, ewayForSave } from '../ewayDetails';
import { autoPrintAfterCheckout, posBillCategory, posBuyerRecord, posCheckoutRefusal, posTotalsRecord, isWholesaleList } from './posCheckout';
import { restockAfterSale } from './posRestock';
import { dispatchPrint, isDesktopSilentThermalReady } from '../../printing';
import { invoiceToPrintData } from '../billPrintData';
import type { Obj, PosState } from './usePosState';
import type { PosSignOff } from './usePosSignOff';
import { t } from '../../core/i18n';
import '../sellTexts';

export function usePosCheckout(s: PosState, signOff: PosSignOff) {
  const {
    props, currentUser, showToast, logAction, storeId, settings, companyId, seller, tax, gstOn, canCreate, products, mode, cart, buyer, discount, charges, method,
    split, tds, supplyType, dailyMode, loaded, setBusy, refundMode, coupon, customFields, fulfillmentStatus, eway, busyRef, checkoutRef, priceList, focusSearch,
    loyalty, totals, total, clearBill,
  } = s;
  const { signatureRequired, signatureNeeded, sendSignLink, workflow } = signOff;

  const services = useMemo(
    () => billingSaveServices({ storeId, companyId, settings, seller, user: { ...currentUser, permissions: currentUser.permissions as Record<string, boolean> }, logAction: (a, d) => logAction(a, d as never) }),
    [storeId, companyId, settings, seller, currentUser, logAction],
  );

  // Printing never stops a checkout: a failure is only logged.
  const printAfterCheckout = (saved: InvoiceRecord) => {
    const printCategory = saved.category === 'service' ? 'service' : 'sales';
    const how = autoPrintAfterCheckout({ nativeShell: isNativeShell(), phone: isMobileDevice(), autoPrintMobile: seller.autoPrintMobile, autoPrintPC: seller.autoPrintPC, silentThermalReady: isDesktopSilentThermalReady(printCategory) });
    if (how === 'none') return;
    try {
      const open = props.handlers.onViewInvoice as ((inv: Obj) => void) | undefined;
      open?.(saved as unknown as Obj);
      if (how === 'print') setTimeout(() => {
        dispatchPrint(invoiceToPrintData(saved, seller as Obj), printCategory)
          .catch((error) => console.warn('[TouchPOS] Auto-print failed:', error));
      }, 300);
    } catch (error) {
      console.warn('[TouchPOS] Auto-print failed:', error);
    }
  };
  // Products the sale leaves running low go on the day's restock drafts (one per product).
  const restockAfterCheckout = async (lines: InvoiceItem[]) => {
    try {
      const low = restockAfterSale(lines, products);
      const user = { name: String(currentUser.name ?? ''), id: String(currentUser.id ?? '') };
      const base = { storeId: storeId || String(seller.id || 'main'), companyId, user };
      let n = 0;
      for (const category of ['sales', 'service'] as const) {
        if (!low[category].length) continue;
        const r = await mergeRestockDrafts({ ...base, category, items: low[category] });
        n += r?.itemCount ?? 0;
      }
      if (n > 0) showToast(t('sellMsg.restockDraft', { n }), 'info');
    } catch (error) {
      console.warn('Auto-restock failed', error);
    }
  };

  const checkout = async () => {
    const refusal = posCheckoutRefusal({
      gstOn, showGstCustomerType: !!tax.showGstCustomerType, buyer, canCreateSales: canCreate, busy: busyRef.current, cart, paymentMethod: method, split, total, shipping: charges.shipping,
    });
    if (refusal?.kind === 'busy') return console.log('[TouchPOS] Checkout already in progress, ignoring click');
    if (refusal) return showToast(refusal.message, 'error');
    const ewayProblem = gstOn ? Object.values(checkEwayDetails(eway, getTodayIST()))[0] : undefined;
    if (ewayProblem) return showToast(t('sellMsg.eway', { problem: ewayProblem }), 'error');
    if (signatureNeeded) return void sendSignLink();
    busyRef.current = true;
    setBusy(true);
    const started = performance.now();
    try {
      const splitUsed: PaymentSplit = method === 'split' ? { ...split } : { cash: 0, upi: 0, card: 0, credit: 0, [method]: 100 };
      const record = posTotalsRecord(totals, { discountType: discount.type, discountValue: discount.value, tds: tax.tdsEnabled ? tds : 0, paymentMode: method, split: splitUsed, voucherCode: coupon?.code ?? '' });
      const buyerRecord = posBuyerRecord(buyer, seller as never);
      const signed = workflow();
      const details = {
        tdsReceived: record.tdsReceived, type: supplyType, gstSupplyType: supplyType, companyId: companyId || 'default', documentStatus: 'final' as const,
        customField1: customFields.customField1, customField2: customFields.customField2, ...(fulfillmentStatus ? { fulfillmentStatus } : {}),
        ...(signed ? { serviceWorkflow: signed } : {}),
        ...(gstOn && ewayForSave(eway) ? { ewayDetails: ewayForSave(eway) } : {}),
      };
      const category = posBillCategory(cart, priceList, mode);
      const lines = category === 'exchange' || category === 'refund' ? applyReturnMode(cart, category === 'exchange' ? 'exchange' : 'pure_refund') : cart;
      const result = await saveBill(services, {
        daily: loaded && dailyMode && !refundMode ? {
          bill: loaded,
          merge: {
            cart, discountType: discount.type, discountValue: discount.value, shippingCharges: charges.shipping, additionalCharges: charges.additional,
            paymentMethod: method, paymentSplit: splitUsed, gstOn, company: tax as never, tdsEnabled: !!tax.tdsEnabled, tdsEntered: tds, buyerGroup: String(buyer.group ?? ''),
            screenCategory: mode, priceListId: priceList, wholesaleDoc: isWholesaleList(priceList), isWholesale: isWholesaleList(priceList),
          },
          overlay: (stored) => ({
            isWholesale: isWholesaleList(priceList) || !!stored.isWholesale, type: supplyType, gstSupplyType: supplyType, voucherCode: coupon?.code || stored.voucherCode || '',
            ...(details.ewayDetails ? { ewayDetails: details.ewayDetails } : {}), ...(signed ? { serviceWorkflow: signed, documentStatus: 'final' } : {}),
          } as Partial<InvoiceRecord>),
        } : null,
        bill: {
          state: { invoiceDetails: { category: mode }, buyer: buyerRecord, items: lines },
          totals: record as never,
          category,
          options: { overrideItems: lines, overrideBuyer: buyerRecord, shouldAutoGenerateNo: true, skipSave: false, overrideInvoiceDetails: { ...details, date: getTodayIST() } },
        },
      });
      if (result?.kind === 'merged') showToast(result.message, result.toastKind);
      const saved: InvoiceRecord | null = result?.record ?? null;
      if (!saved) return;
      printAfterCheckout(saved);
      if (!signatureRequired) void restockAfterCheckout(cart);
      logAction('pos_checkout', { entity: 'invoice', entityId: saved.id, metadata: { amount: total, customer: buyerRecord.name, phone: buyerRecord.phone, mode } } as never);
      const earned = loyalty.enabled && record.pointsEarned > 0 ? t('sellMsg.earned', { n: record.pointsEarned }) : '';
      showToast(t('sellMsg.placed', { mode: method.toUpperCase() }) + earned, 'success');
      clearBill();
      focusSearch();
    } catch (error) {
      const message = error instanceof Error && error.message ? error.message : t('sellMsg.unknownError');
      showToast(t('sellMsg.checkoutFailed', { message }), 'error');
    } finally {
      busyRef.current = false;
      setBusy(false);
      console.log(`[TouchPOS] Checkout completed in ${Math.round(performance.now() - started)}ms`);
    }
  };
  useEffect(() => {
    checkoutRef.current = () => void checkout();
  });

  return { checkout };
}
