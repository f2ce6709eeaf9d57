// The customer of the bill: found by phone or M-PIN (a returning customer turns the daily bill on
// and brings their standing discount), the GSTIN and PIN code look-ups, and the phone's contacts.
import { useCallback, useRef } from 'react';
import type { ToastType } from '../../core/events';
import { normalizePhone } from '../../core/utils';
import { useGstinAutofill } from '../../customers/gstinLookup';
import { usePincodeLookup } from '../../customers/usePincodeLookup';
import { useContactPicker } from '../../customers/useContactPicker';
import { cleanMpin } from '../../customers/customerRecord';
import { matchesCompanyScope } from '../../stores/companies';
import { findCustomerByMpin, findCustomerByPhoneIndexed } from '../billLookups';
import type { BuyerState, InvoiceDetailsState } from '../invoiceBuild';
import { findStandingDiscount, readStandingDiscounts, standingDiscountMessage } from '../standingDiscount';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

type Obj = Record<string, unknown>;

export function useBillCustomer(a: {
  data: Pick<BillData, 'companyId' | 'settings' | 'gstOn'>;
  buyer: BuyerState;
  setBuyer: (u: (b: BuyerState) => BuyerState) => void;
  setDetails: (u: (d: InvoiceDetailsState) => InvoiceDetailsState) => void;
  dailyMode: boolean;
  setDailyMode: (v: boolean) => void;
  priceList: string;
  setReturning: (v: boolean) => void;
  setRedeem: (v: boolean) => void;
  lookupDaily: (phone: string, dailyOn: boolean, list?: string) => void;
  showToast: (message: string, type?: ToastType) => void;
}) {
  const { companyId, settings, gstOn } = a.data;
  // the phone and M-PIN as last typed: a look-up answered after a further key is dropped
  const typed = useRef({ phone: '', pin: '' });
  const { buyer, setBuyer, setDetails, dailyMode, setDailyMode, priceList, setReturning, setRedeem, lookupDaily, showToast } = a;
  const applyCustomer = useCallback(
    (c: Obj) => {
      setBuyer((b) => ({
        ...b, name: String(c.name ?? ''), phone: String(c.phone ?? b.phone ?? ''), address: String(c.address ?? ''), street: String(c.street ?? ''),
        city: String(c.city ?? ''), state: String(c.state ?? ''), district: String(c.district ?? ''), pincode: String(c.pincode ?? ''),
        gstin: String(c.gstin ?? ''), email: String(c.email ?? ''), group: String(c.group ?? ''), mPin: String(c.mPin ?? b.mPin ?? ''),
        priceListId: b.priceListId === 'wholesale' ? 'wholesale' : String(c.priceListId ?? ''),
      }));
      setReturning(true);
      if (!dailyMode) {
        setDailyMode(true);
        showToast(t('sellMsg.dailyAuto'), 'info');
      }
    },
    [setBuyer, dailyMode, showToast, setDailyMode, setReturning],
  );
  const applyStandingDiscount = (c: Obj, via: 'phone' | 'mpin') => {
    const d = findStandingDiscount(readStandingDiscounts(localStorage.getItem('customerDiscounts')), c.phone, c.name);
    if (!d) return;
    setDetails((x) => ({ ...x, discountType: d.type, discountValue: d.value }));
    showToast(standingDiscountMessage(d, via), 'success');
  };
  const onPhone = (text: string) => {
    typed.current.phone = text;
    setBuyer((b) => ({ ...b, phone: text }));
    setRedeem(false);
    if (text.length < 3) return setReturning(false);
    void findCustomerByPhoneIndexed(text, companyId, settings).then((c) => {
      if (typed.current.phone === text) customerFound(text, c);
    });
  };
  const customerFound = (text: string, c: Obj | null) => {
    if (c) {
      applyCustomer({ ...c, phone: text });
      applyStandingDiscount(c, 'phone');
    }
    else setReturning(false);
    lookupDaily(text, dailyMode || !!c, c && priceList !== 'wholesale' ? String(c.priceListId ?? '') : priceList);
  };
  const onMpin = (text: string) => {
    const pin = cleanMpin(text);
    typed.current.pin = pin;
    setBuyer((b) => ({ ...b, mPin: pin }));
    if (pin.length < 3) return setReturning(false);
    void findCustomerByMpin(pin, (x) => matchesCompanyScope(x.companyId, companyId, settings)).then((c) => {
      if (c && typed.current.pin === pin) mpinFound(pin, c);
    });
  };
  const mpinFound = (pin: string, c: Obj) => {
    if (buyer.phone && c.phone && normalizePhone(String(buyer.phone)) !== normalizePhone(String(c.phone))) {
      showToast(t('sellMsg.mpinTaken', { pin, name: c.name || t('sellMsg.anotherCustomer'), phone: c.phone }), 'error');
      return setBuyer((b) => ({ ...b, mPin: '' }));
    }
    applyCustomer(c);
    applyStandingDiscount(c, 'mpin');
    showToast(t('sellMsg.mpinMatched'), 'success');
  };
  const gst = useGstinAutofill({ gstin: buyer.gstin, setBuyer: setBuyer as never, enabled: gstOn, showToast });
  const pin = usePincodeLookup(buyer.pincode, setBuyer as never, showToast);
  const contacts = useContactPicker();
  // The phone's contact book, where the browser offers one: its number and name go on the bill.
  const pickContact = contacts.isSupported
    ? () => void contacts.pickContact().then((c) => c && (onPhone(c.phone), setBuyer((b) => ({ ...b, name: c.name || b.name }))))
    : undefined;
  return { onPhone, onMpin, gst, pin, pickContact };
}
