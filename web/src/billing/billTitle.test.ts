import { describe, expect, it } from 'vitest';
import { getBillTitle, type BillTitleInput } from './billTitle';

const base: BillTitleInput = { mode: 'invoice', category: 'sales', priceList: '', gstOn: true, dailyBillLoaded: false, dailyMode: false, hasReturns: false, hasNewItems: true, paymentMethod: 'cash' };

describe('the title of the bill', () => {
  it.each([
    [{ mode: 'quote' }, 'QUOTATION'],
    [{ mode: 'estimate', category: 'service' }, 'SERVICE ESTIMATE'],
    [{ mode: 'estimate' }, 'SALES ESTIMATE'],
    [{}, 'TAX INVOICE'],
    [{ dailyBillLoaded: true, hasReturns: true }, 'DAILY BILL TAX INVOICE'],
    [{ hasReturns: true }, 'EXCHANGE TAX INVOICE'],
    [{ hasReturns: true, dailyMode: true }, 'TAX INVOICE'],
    [{ hasReturns: true, hasNewItems: false }, 'CREDIT NOTE'],
    [{ category: 'service', priceList: 'wholesale' }, 'SERVICE TAX INVOICE'],
    [{ priceList: 'bulk_wholesale' }, 'BULK WHOLESALE TAX INVOICE'],
    [{ gstOn: false, paymentMethod: 'credit', priceList: 'party' }, 'CREDIT INVOICE'],
    [{ gstOn: false, hasReturns: true, hasNewItems: false }, 'REFUND / CREDIT NOTE'],
    [{ gstOn: false, priceList: 'party' }, 'PARTY INVOICE'],
    [{ gstOn: false, priceList: 'custom-7' }, 'INVOICE'],
  ] as const)('%j is %s', (over, title) => {
    expect(getBillTitle({ ...base, ...over } as BillTitleInput)).toBe(title);
  });
});
