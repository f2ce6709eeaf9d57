// The daily bill: today's open bills of the customer, one loaded to be continued (its lines locked
// on the bill, the new sale added after them), dropped, or a fresh bill started instead.
import { useCallback, useMemo, type RefObject } from 'react';
import type { ToastType } from '../../core/events';
import { getTodayIST, normalizePhone } from '../../core/utils';
import { isMultiCompanyStore } from '../../stores/companies';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import type { BuyerState, InvoiceDetailsState } from '../invoiceBuild';
import { findTodaysDailyBills, isOpenDailyBill, loadedBillStillFits } from '../dailyBills';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

export function useDailyBills(a: {
  data: Pick<BillData, 'todaysBills' | 'companyId' | 'settings'>;
  dailyMode: boolean;
  setDailyMode: (v: boolean) => void;
  loaded: InvoiceRecord | null;
  setLoaded: (v: InvoiceRecord | null) => void;
  exchangeMode: boolean;
  setExchangeMode: (v: boolean) => void;
  refundMode: boolean;
  category: string;
  priceList: string;
  showTodays: boolean;
  setShowTodays: (v: boolean) => void;
  setReplacementPending: (v: boolean) => void;
  setDetails: (u: (d: InvoiceDetailsState) => InvoiceDetailsState) => void;
  setItems: (u: (l: InvoiceItem[]) => InvoiceItem[]) => void;
  setBuyer: (u: (b: BuyerState) => BuyerState) => void;
  returnPanelRef: RefObject<HTMLDivElement | null>;
  setPanelFlash: (v: boolean) => void;
  fetchNumber: () => Promise<void>;
  showToast: (message: string, type?: ToastType) => void;
}) {
  const { todaysBills: invoices, companyId, settings } = a.data;
  const { dailyMode, setDailyMode, loaded, setLoaded, exchangeMode, setExchangeMode, refundMode, category, priceList, showTodays, setShowTodays } = a;
  const { setReplacementPending, setDetails, setItems, setBuyer, returnPanelRef, setPanelFlash, fetchNumber, showToast } = a;
  const today = getTodayIST();
  const todaysBills = useMemo(
    () => (dailyMode ? invoices.filter((b) => isOpenDailyBill(b, today, companyId, settings)).sort((a, b) => String(b.date).localeCompare(String(a.date))) : []),
    [dailyMode, invoices, today, companyId, settings],
  );
  const loadDailyBill = useCallback(
    (bill: InvoiceRecord) => {
      if (String(bill.companyId || 'default') !== companyId && isMultiCompanyStore(settings)) return console.warn('[BillingView] Daily bill of another company refused');
      setLoaded(bill);
      setReplacementPending(false);
      setDetails((d) => ({
        ...d, id: bill.id, number: bill.invoiceNo, date: String(bill.date ?? '').slice(0, 10), paymentMethod: bill.paymentMethod || 'cash',
        paymentSplit: bill.paymentSplit ?? { cash: 100, upi: 0, card: 0, credit: 0 }, discountType: bill.discountType || 'percentage',
        discountValue: bill.discountValue ?? 0, category: bill.category || 'sales', shippingCharges: bill.shippingCharges ?? 0, additionalCharges: bill.additionalCharges ?? 0,
        // its own supply type, so an inter-state bill keeps its IGST when more is added
        ...(bill.type === 'inter' || bill.type === 'intra' ? { type: bill.type } : {}),
        discount: bill.discount ?? 0, roundOff: bill.roundOff, voucherId: bill.voucherId ?? null,
      }));
      setItems((cart) => {
        const ids = new Set((bill.items ?? []).map((l) => l.id));
        const own = cart.filter((l) => !ids.has(l.id) && !l.fromDailyBill && String(l.description ?? '').trim() !== '');
        const lines = (bill.items ?? []).map((l) => {
          const used = (Number(l.returnedQty) || 0) + (Number(l.exchangedQty) || 0);
          return { ...l, description: l.description || String(l.name ?? ''), qty: Number(l.qty) || 0, rate: Number(l.rate) || 0, fromDailyBill: true, locked: l.locked || (Number(l.qty) > 0 && !l.isExchangeAddition && used >= Number(l.qty)) };
        });
        return [...lines, ...own];
      });
      setBuyer((b) => ({ ...b, name: bill.customerName || b.name, phone: bill.customerPhone || b.phone, priceListId: bill.priceListId || '' }));
      setShowTodays(false);
      showToast(t('sellMsg.dailyLoaded', { no: bill.invoiceNo }), 'info');
      if (exchangeMode) {
        setTimeout(() => returnPanelRef.current?.scrollIntoView({ behavior: 'smooth', block: 'start' }), 0);
        setPanelFlash(true);
        setTimeout(() => setPanelFlash(false), 2200);
        showToast(t('sellMsg.billLoadedReturns', { no: bill.invoiceNo }), 'success');
      }
    },
    [companyId, settings, setDetails, setItems, setBuyer, showToast, exchangeMode, setLoaded, setReplacementPending, setShowTodays, returnPanelRef, setPanelFlash],
  );
  const dropLoaded = useCallback(() => {
    setLoaded(null);
    setReplacementPending(false);
    setItems((l) => l.filter((x) => !x.fromDailyBill));
    setDetails((d) => ({ ...d, id: null, number: '' }));
  }, [setItems, setDetails, setLoaded, setReplacementPending]);
  // A phone of 10 digits looks up that customer's bills of today.
  const lookupDaily = (phone: string, dailyOn: boolean, list = priceList) => {
    if (!dailyOn || refundMode || normalizePhone(phone).length < 10 || showTodays) return;
    const args = { phone, companyId, category, priceListId: list, settings };
    if (loaded && loadedBillStillFits(loaded, args)) return;
    let found: InvoiceRecord[] = [];
    try {
      found = findTodaysDailyBills(invoices, { ...args, today });
    } catch (error) {
      console.error('Daily Bill Check Error', error);
    }
    if (loaded) dropLoaded();
    const fresh = found.filter((b) => b.id !== loaded?.id);
    if (fresh.length === 1) loadDailyBill(fresh[0]);
    else if (fresh.length > 1) {
      setShowTodays(true);
      showToast(t('sellMsg.dailyFound', { n: fresh.length }), 'info');
    } else if (loaded) {
      showToast(t('sellMsg.noDaily'), 'info');
      void fetchNumber();
    }
  };
  const toggleDaily = (on: boolean) => {
    setDailyMode(on);
    if (!on) {
      dropLoaded();
      showToast(t('sellMsg.dailyOffNew'), 'info');
    } else setShowTodays(true);
  };
  const startFresh = () => {
    dropLoaded();
    setExchangeMode(false);
    setReplacementPending(false);
    setItems((l) => l.filter((x) => !x.fromDailyBill && String(x.description ?? '').trim() !== ''));
    setShowTodays(false);
    showToast(t('sellMsg.startingNew'), 'info');
  };
  return { today, todaysBills, loadDailyBill, dropLoaded, lookupDaily, toggleDaily, startFresh };
}
