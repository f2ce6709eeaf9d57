// The title a bill is printed under, from the screen's mode, the lines and the price list.
export interface BillTitleInput {
  mode: 'invoice' | 'quote' | 'estimate';
  category: string;
  priceList: string;
  gstOn: boolean;
  dailyBillLoaded: boolean;
  dailyMode: boolean;
  hasReturns: boolean;
  hasNewItems: boolean;
  paymentMethod: string;
}

export function getBillTitle(b: BillTitleInput): string {
  if (b.mode === 'quote') return 'QUOTATION';
  if (b.mode === 'estimate') return b.category === 'service' ? 'SERVICE ESTIMATE' : 'SALES ESTIMATE';
  const lists: Record<string, string> = { wholesale: 'WHOLESALE', party: 'PARTY', bulk_retail: 'BULK RETAIL', bulk_wholesale: 'BULK WHOLESALE' };
  const list = lists[b.priceList];
  if (b.gstOn) {
    if (b.dailyBillLoaded) return 'DAILY BILL TAX INVOICE';
    if (b.hasReturns && b.hasNewItems && !b.dailyMode) return 'EXCHANGE TAX INVOICE';
    if (b.hasReturns && !b.hasNewItems) return 'CREDIT NOTE';
    if (b.category === 'service') return 'SERVICE TAX INVOICE';
    return list ? `${list} TAX INVOICE` : 'TAX INVOICE';
  }
  if (b.dailyBillLoaded) return 'DAILY BILL';
  if (b.hasReturns && b.hasNewItems && !b.dailyMode) return 'EXCHANGE INVOICE';
  if (b.hasReturns && !b.hasNewItems) return 'REFUND / CREDIT NOTE';
  if (b.paymentMethod === 'credit') return 'CREDIT INVOICE';
  if (b.category === 'service') return 'SERVICE INVOICE';
  return list ? `${list} INVOICE` : 'INVOICE';
}
