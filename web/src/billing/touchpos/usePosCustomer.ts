// The customer on the bill: found by phone or M-PIN, picked from the phone's contacts, the GSTIN and
// PIN code lookups, and today's daily bills of that customer loaded into the cart.
import { useCallback, useMemo, useRef } from 'react';
import { normalizePhone } from '../../core/utils';
import { cleanMpin } from '../../customers/customerRecord';
import { findCustomerByMpin, findPosCustomer } from '../billLookups';
import { useGstinAutofill } from '../../customers/gstinLookup';
import { usePincodeLookup } from '../../customers/usePincodeLookup';
import { useContactPicker } from '../../customers/useContactPicker';
import type { InvoiceRecord } from '../../sales/invoiceRecord';
import { findTodaysDailyBills, isOpenDailyBill, loadedBillStillFits } from '../dailyBills';
import { NO_SPLIT, type Obj, type PosState, type Split } from './usePosState';
import { t } from '../../core/i18n';
import '../sellTexts';

export function usePosCustomer(s: PosState) {
  const {
    showToast, gstOn, companyId, settings, todaysBills: invoices, mode, setMode, buyer, setBuyer, setReturning, setCart, setDiscount, setCharges, setSupplyType,
    setMethod, setSplit, dailyMode, setDailyMode, loaded, setLoaded, setShowTodays, priceList, today,
  } = s;

  // ---- lookups on the customer form
  const gstLookup = useGstinAutofill({ gstin: buyer.gstin, setBuyer: setBuyer as never, enabled: gstOn, showToast });
  const pinLookup = usePincodeLookup(buyer.pincode, setBuyer as never, showToast);
  const contacts = useContactPicker();

  // ---- daily bills
  const todays = useMemo(
    () => (dailyMode ? invoices.filter((b) => isOpenDailyBill(b, today, companyId, settings)).sort((a, b) => String(b.date).localeCompare(String(a.date))) : []),
    [dailyMode, invoices, today, companyId, settings],
  );
  const todaysShown = useMemo(() => {
    const digits = String(buyer.phone ?? '').replace(/\D/g, '');
    return digits ? todays.filter((b) => String(b.customerPhone ?? '').replace(/\D/g, '').includes(digits)) : todays;
  }, [todays, buyer.phone]);

  const dropLoaded = useCallback(() => {
    setLoaded(null);
    setCart((c) => c.filter((l) => !l.fromDailyBill));
  }, [setLoaded, setCart]);

  const loadBill = useCallback(
    (bill: InvoiceRecord) => {
      if (String(bill.companyId || 'default') !== companyId && companyId !== 'default') return console.warn('[TouchPOS] Daily bill of another company refused');
      showToast(t('sellMsg.loadingDaily', { no: bill.invoiceNo }), 'info');
      setMode(bill.category === 'service' || bill.category === 'repair' ? 'service' : 'sales');
      const lines = (bill.items ?? []).map((l) => {
        const qty = Number(l.qty) || 0;
        const rate = Number(l.rate) || 0;
        const used = (Number(l.returnedQty) || 0) + (Number(l.exchangedQty) || 0);
        const addition = !!l.isExchangeAddition || !!l.isExchangeReplacementLine;
        return { ...l, fromDailyBill: true, qty, rate, amount: Number(l.amount) || qty * rate, description: l.description || String(l.name ?? ''), locked: !!l.locked || (!addition && qty > 0 && used >= qty) };
      });
      setCart((c) => [...lines, ...c.filter((l) => !l.fromDailyBill)]);
      setBuyer((b) => ({ ...b, name: bill.customerName || b.name, phone: bill.customerPhone || b.phone, address: bill.customerAddress || b.address, group: bill.customerGroup || b.group, priceListId: bill.priceListId || '' }));
      setDiscount({ type: bill.discountType === 'fixed' ? 'fixed' : 'percentage', value: Number(bill.discountValue) || 0 });
      setCharges({ shipping: Number(bill.shippingCharges) || 0, additional: Number(bill.additionalCharges) || 0 });
      setSupplyType(bill.gstSupplyType === 'inter' || bill.type === 'inter' ? 'inter' : 'intra');
      setMethod(bill.paymentMethod || '');
      if (bill.paymentSplit) setSplit({ ...NO_SPLIT, ...(bill.paymentSplit as Partial<Split>) });
      setLoaded(bill);
      setShowTodays(false);
    },
    [companyId, showToast, setMode, setCart, setBuyer, setDiscount, setCharges, setSupplyType, setMethod, setSplit, setLoaded, setShowTodays],
  );

  const lookupDaily = (phone: string, on: boolean) => {
    if (!on || normalizePhone(phone).length < 10) return;
    const args = { phone, companyId, category: mode, priceListId: priceList, settings };
    if (loaded && loadedBillStillFits(loaded, args)) return;
    if (loaded) dropLoaded();
    try {
      const found = findTodaysDailyBills(invoices, { ...args, today });
      if (found.length === 1) loadBill(found[0]);
      else if (found.length > 1) {
        setShowTodays(true);
        showToast(t('sellMsg.dailyFound', { n: found.length }), 'info');
      }
    } catch (error) {
      console.warn('Daily Bill Check Error', error);
    }
  };

  // ---- the customer
  const applyCustomer = (c: Obj, phone: string) => {
    setBuyer((b) => ({ ...b, ...c, phone, name: String(c.name ?? ''), address: String(c.address ?? ''), mPin: String(c.mPin ?? b.mPin ?? '') }));
    setReturning(true);
    showToast(t('sellMsg.customerFound'), 'success');
    if (!dailyMode) {
      setDailyMode(true);
      showToast(t('sellMsg.dailyAuto'), 'info');
    }
    lookupDaily(phone, true);
  };

  // the phone and M-PIN as last typed: a look-up answered after a further key is dropped
  const typed = useRef({ phone: '', pin: '' });
  const onPhone = (text: string) => {
    typed.current.phone = text;
    setBuyer((b) => ({ ...b, phone: text }));
    void findPosCustomer(text, companyId, settings).then((c) => {
      if (typed.current.phone === text) customerFound(text, c);
    });
  };
  const customerFound = (text: string, c: Obj | null) => {
    if (c) return applyCustomer(c, text);
    setReturning(false);
    if (loaded) dropLoaded();
  };

  const onMpin = (text: string) => {
    const pin = cleanMpin(text);
    typed.current.pin = pin;
    setBuyer((b) => ({ ...b, mPin: pin }));
    if (pin.length < 3) return;
    void findCustomerByMpin(pin, (x) => !x.companyId || x.companyId === companyId || companyId === 'default').then((c) => {
      if (c && typed.current.pin === pin) mpinFound(pin, c);
    });
  };
  const mpinFound = (pin: string, c: Obj) => {
    if (buyer.phone && c.phone && normalizePhone(String(buyer.phone)) !== normalizePhone(String(c.phone))) {
      showToast(t('sellMsg.mpinTaken', { pin, name: c.name || t('sellMsg.anotherCustomer'), phone: c.phone }), 'error');
      return setBuyer((b) => ({ ...b, mPin: '' }));
    }
    showToast(t('sellMsg.mpinMatched'), 'success');
    applyCustomer(c, String(c.phone ?? ''));
  };

  const pickContact = async () => {
    const c = await contacts.pickContact();
    if (!c) return;
    setBuyer((b) => ({ ...b, name: c.name || b.name }));
    if (c.phone.length >= 10) onPhone(c.phone);
    else setBuyer((b) => ({ ...b, phone: c.phone }));
  };

  const toggleDaily = () => {
    if (dailyMode) {
      setDailyMode(false);
      dropLoaded();
      setShowTodays(false);
      showToast(t('sellMsg.dailyOff'), 'info');
    } else {
      setDailyMode(true);
      setShowTodays(true);
      showToast(t('sellMsg.dailyOn'), 'info');
    }
  };

  return { gstLookup, pinLookup, contactsSupported: contacts.isSupported, todaysShown, dropLoaded, loadBill, onPhone, onMpin, pickContact, toggleDaily };
}

export type PosCustomer = ReturnType<typeof usePosCustomer>;
