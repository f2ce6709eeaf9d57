// The number the bill will be saved under. Bills written on this device (here, by sync or over the
// LAN) move the next number on, as does one of them renumbered after a clash; a new number starts
// the bill's coupon and refusal afresh.
import { useCallback, useEffect, useRef } from 'react';
import type { CompanySettingsSource } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import type { InvoiceDetailsState } from '../invoiceBuild';
import { nextNumberFor } from '../billingServices';
import { attachInvoiceNumberHooks } from '../numberingHooks';
import type { BillingMode } from '../saveChecks';
import type { VoucherRecord } from '../vouchers';

type Obj = Record<string, unknown>;

export function useBillNumber({ mode, details, setDetails, settings, seller, companyId, setCoupon, setValidation }: {
  mode: BillingMode;
  details: InvoiceDetailsState;
  setDetails: (u: (d: InvoiceDetailsState) => InvoiceDetailsState) => void;
  settings: CompanySettingsSource | null;
  seller: Obj;
  companyId: string;
  setCoupon: (v: VoucherRecord | null) => void;
  setValidation: (v: string) => void;
}) {
  const settingsRef = useRef(settings);
  useEffect(() => {
    settingsRef.current = settings;
  }, [settings]);
  useEffect(() => attachInvoiceNumberHooks(localDb, () => settingsRef.current), []);
  const fetchNumber = useCallback(async () => {
    const n = await nextNumberFor(settings, seller)(companyId);
    setDetails((d) => ({ ...d, number: n }));
  }, [settings, seller, companyId, setDetails]);
  useEffect(() => {
    if (mode === 'invoice' && !details.number && !details.id) void fetchNumber();
  }, [mode, details.number, details.id, fetchNumber]);
  // a bill renumbered after a clash with another till may have taken the number shown for the next one
  const fresh = mode === 'invoice' && !details.id;
  useEffect(() => {
    if (!fresh) return;
    const onRenumbered = () => void fetchNumber();
    window.addEventListener('invoice-renumbered', onRenumbered);
    return () => window.removeEventListener('invoice-renumbered', onRenumbered);
  }, [fresh, fetchNumber]);
  const previousNumber = useRef(details.number);
  useEffect(() => {
    if (previousNumber.current !== details.number) {
      previousNumber.current = details.number;
      setCoupon(null);
      setValidation('');
    }
  }, [details.number, setCoupon, setValidation]);
  return fetchNumber;
}
