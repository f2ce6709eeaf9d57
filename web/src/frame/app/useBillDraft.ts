// The billing form's state, kept by the frame so a bill survives a trip to another view, and
// the stored quotations the views share.
import { useState } from 'react';
import { EMPTY_BUYER, initialInvoiceDetails } from '../../billing/invoiceBuild';
import type { BuyerState } from '../../billing/invoiceBuild';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';

export function useBillDraft() {
  // the same fresh bill as after a reset (discounts in percent), so the first bill behaves like every other
  const [invoiceDetails, setInvoiceDetails] = useState(initialInvoiceDetails);
  const [items, setItems] = useState<unknown[]>([]);
  const [buyer, setBuyer] = useState<BuyerState>(() => ({ ...EMPTY_BUYER }));
  const [billingMode, setBillingMode] = useState('invoice');
  const quotes = useLiveQuery(() => localDb.quotations.toArray(), []) ?? [];
  return { invoiceDetails, setInvoiceDetails, items, setItems, buyer, setBuyer, billingMode, setBillingMode, quotes };
}
