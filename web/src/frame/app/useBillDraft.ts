// The billing form's state, kept by the frame so a bill survives a trip to another view, and
// the estimates that hold stock back, which the billing screen counts against a product's stock.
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
  // only reserving estimates carry stockStatus 'reserved'; the rest of the quotations stay unread
  const quotes = useLiveQuery(() => localDb.quotations.where('stockStatus').equals('reserved').toArray(), []) ?? [];
  return { invoiceDetails, setInvoiceDetails, items, setItems, buyer, setBuyer, billingMode, setBillingMode, quotes };
}
