// A purchase bill started from another screen (a restock request): the lines wait here until the
// purchase invoices screen opens and takes them, once.
export interface PurchasePrefill {
  items: Record<string, unknown>[];
  quoteId?: string;
  category?: string;
}

let waiting: PurchasePrefill | null = null;

export function offerPurchasePrefill(prefill: PurchasePrefill): void {
  waiting = prefill;
}

export function takePurchasePrefill(): PurchasePrefill | null {
  const p = waiting;
  waiting = null;
  return p;
}
