import { describe, expect, it, vi } from 'vitest';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { autoPrintAfterCheckout } from './posCheckout';
import { hsnRateFor, matchHsn, posAddProduct, posSwitchUnit } from './posCart';
import { buildQuickProduct, emptyQuickAdd, quickAddRefusal, quickAddSuggestions } from './posQuickAdd';
import { earningsOf, fetchStaffEarnings, type EarningsSource } from './posEarnings';
import { restockAfterSale } from './posRestock';
import { importParsedItems } from './posImport';

const product = (over: Partial<ProductRecord>): ProductRecord => ({ id: over.name ?? 'p', name: 'Item', sellPrice: 10, buyPrice: 5, qty: 10, type: 'product', category: 'General', ...over });
const lineOf = (p: ProductRecord, priceList = '') => posAddProduct([], p, { mode: 'sales', priceList, bulkUnitsOn: true }).items[0];

describe('quick add', () => {
  const form = { ...emptyQuickAdd('sales'), name: ' Steel Tiffin ', sellPrice: '250', qty: '4' };

  it.each([
    [{ name: '' }, 'Please fill all required fields'],
    [{ sellPrice: '' }, 'Please fill all required fields'],
    [{ qty: ' ' }, 'Please fill all required fields'],
    [{ qty: '-1' }, 'Prices and stock must be numbers of 0 or more'],
    [{ buyPrice: 'abc' }, 'Prices and stock must be numbers of 0 or more'],
    [{}, null],
  ])('%o → %s', (change, message) => expect(quickAddRefusal({ ...form, ...change })).toBe(message));

  it('builds the catalogue row: trimmed name, General when no category, the usage as its type, stock as bought', () => {
    const p = buildQuickProduct({ ...form, usage: 'spare', vendor: ' Ravi Steels ' }, { id: 'n1', storeId: 's1', companyId: 'c1', now: '2026-12-19T10:00:00.000Z' });
    expect(p).toMatchObject({ id: 'n1', name: 'Steel Tiffin', category: 'General', sellPrice: 250, buyPrice: 0, qty: 4, purchaseQty: 4, type: 'spare', vendor: 'Ravi Steels', storeId: 's1', companyId: 'c1' });
    expect(emptyQuickAdd('service').usage).toBe('spare');
  });

  it('suggests categories once each, the sub categories of the typed category and the shown products\' vendors', () => {
    const all = [product({ name: 'a', category: 'Kitchen', subCategory: 'Steel', vendor: 'V1' }), product({ name: 'b', category: 'kitchen ', subCategory: 'Plastic', vendor: 'V2' }), product({ name: 'c', category: 'Toys', subCategory: 'Cars' })];
    const s = quickAddSuggestions(all, all.slice(0, 1), 'KITCHEN');
    expect(s).toEqual({ categories: ['Kitchen', 'Toys'], subCategories: ['Plastic', 'Steel'], vendors: ['V1'] });
  });
});

describe('per-line details', () => {
  const box = product({ name: 'Biscuit', qty: 30, hasConversion: true, conversionRate: 12, bulkUnit: 'Box', unit: 'pcs', sellPrice: 10, bulkRetailPrice: 9 });

  it('a switch to the bulk unit counts stock in base units and refuses beyond it', () => {
    const line = { ...lineOf(box), qty: 2 };
    const ok = posSwitchUnit(line, 'Box', 'bulk_retail', 30);
    expect(ok.toast).toBeUndefined();
    expect(ok.line).toMatchObject({ selectedUnit: 'Box', rate: 108, amount: 216, trueDeductQty: 24 });
    const over = posSwitchUnit({ ...line, qty: 3 }, 'Box', 'bulk_retail', 30);
    expect(over.toast?.message).toBe('Insufficient stock! Available: 30 pcs');
    expect(over.line.selectedUnit).not.toBe('Box');
    expect(posSwitchUnit({ ...line, fromDailyBill: true }, 'Box', '', 30).toast?.message).toBe('Cannot modify saved daily bill items');
  });

  it('HSN: the typed code gives its rate (by price for apparel), and the match button says why it did not match', () => {
    expect(hsnRateFor({ ...lineOf(product({ name: 'Shirt', sellPrice: 800 })), hsn: '6109' })).toEqual({ gstRate: 5, note: 'HSN → 5% (slab)' });
    expect(hsnRateFor({ ...lineOf(product({ name: 'Shirt', sellPrice: 3000 })), hsn: '6109' })?.gstRate).toBe(12);
    expect(hsnRateFor({ ...lineOf(product({})), hsn: '' })).toBeNull();
    expect(matchHsn({ ...lineOf(product({})), description: ' ' }).toast.message).toBe('Enter description first');
    expect(matchHsn({ ...lineOf(product({})), description: 'zzqx' }).toast.message).toBe('No exact match found. Please enter manually.');
    const m = matchHsn(lineOf(product({ name: 'Cotton T-Shirt', sellPrice: 400 })));
    expect(m).toEqual({ patch: { hsn: '6109', gstRate: 5 }, toast: { message: 'Auto-Matched: 6109 (5%)', kind: 'success', key: 'posHsnMatched', vars: { code: '6109', rate: 5 } } });
  });
});

describe('after checkout', () => {
  it.each([
    [{ nativeShell: false, phone: false, autoPrintPC: true }, 'none'],
    [{ nativeShell: true, phone: false, autoPrintPC: false, autoPrintMobile: true }, 'none'],
    [{ nativeShell: true, phone: false, autoPrintPC: true }, 'preview'],
    [{ nativeShell: true, phone: false, autoPrintPC: true, silentThermalReady: true }, 'print'],
    [{ nativeShell: true, phone: true, autoPrintPC: true }, 'none'],
    [{ nativeShell: true, phone: true, autoPrintMobile: true }, 'print'],
  ])('printing %o → %s', (a, how) => expect(autoPrintAfterCheckout(a)).toBe(how));

  it('restock: only what the sale leaves between 0 and its minimum, services never, spares on the service draft', () => {
    const low = product({ name: 'Tea', qty: 7, minStock: 5 });
    const plenty = product({ name: 'Rice', qty: 50 });
    const svc = product({ name: 'Repair', qty: 1, type: 'service' });
    const spare = product({ name: 'Screen', qty: 2, type: 'spare' });
    const box = product({ name: 'Biscuit', qty: 30, hasConversion: true, conversionRate: 12, bulkUnit: 'Box', minStock: 10 });
    const lines: InvoiceItem[] = [
      { ...lineOf(low), qty: 2, trueDeductQty: 2 }, lineOf(plenty), lineOf(svc), lineOf(spare), { ...lineOf(box, 'bulk_retail'), qty: 2, trueDeductQty: 24 },
      { ...lineOf(plenty), id: 'ret', qty: -1, trueDeductQty: -1 },
    ];
    const r = restockAfterSale(lines, [low, plenty, svc, spare, box]);
    expect(r.sales.map((i) => [i.name, i.qty, i.reorderQty])).toEqual([['Tea', 5, 5], ['Biscuit', 6, 10]]);
    expect(r.service.map((i) => [i.name, i.qty])).toEqual([['Screen', 1]]);
  });
});

describe('staff earnings', () => {
  const source = (tables: Record<string, { data: { amount: unknown; payout_type?: unknown }[] | null; error: unknown }>): EarningsSource => ({
    from: (table) => ({ select: () => ({ eq: (_c, id) => Promise.resolve(id === 'st1' ? tables[table] : { data: [], error: null }) }) }),
  });

  it('total is what was earned, balance what commission payouts have not yet paid, to the paisa', async () => {
    expect(earningsOf([{ amount: 0.1 }, { amount: 0.2 }, { amount: '12.5' }], [{ amount: 5, payout_type: 'commission' }])).toEqual({ total: 12.8, balance: 7.8 });
    const payouts = [{ amount: 40, payout_type: 'commission' }, { amount: 15000, payout_type: 'salary' }, { amount: 500, payout_type: 'advance_recovery' }];
    const e = await fetchStaffEarnings(source({ staff_commissions: { data: [{ amount: 100 }, { amount: 25.5 }], error: null }, staff_payouts: { data: payouts, error: null } }), 'st1');
    expect(e).toEqual({ total: 125.5, balance: 85.5 });
  });

  it('a failed read hides the panel and is logged', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const e = await fetchStaffEarnings(source({ staff_commissions: { data: null, error: { message: 'permission denied' } }, staff_payouts: { data: [], error: null } }), 'st1');
    expect(e).toBeNull();
    expect(warn.mock.calls[0][0]).toBe('Failed to fetch earnings');
    warn.mockRestore();
  });
});

describe('import from Smart Paste or Scan Bill', () => {
  const tea = product({ name: 'Assam Tea 250g', qty: 5, sellPrice: 120, wholesalePrice: 100 });
  const soap = product({ name: 'Neem-Soap', qty: 2, sellPrice: 40 });
  const empty = product({ name: 'Ghee 1L', qty: 0 });

  it('matches by name or search key, takes the read rate else the price list\'s, and counts what is refused and why', () => {
    const inCart = { ...lineOf(tea), qty: 4, trueDeductQty: 4 };
    const r = importParsedItems([inCart], [
      { name: 'neem soap', qty: 2, rate: 35 }, { name: 'assam tea 250g', qty: 2 }, { name: 'Ghee 1L' }, { name: 'Paneer' }, { name: 'Neem Soap', qty: 1 },
    ], [tea, soap, empty], { mode: 'sales', priceList: 'wholesale' });
    expect(r.items.slice(1).map((l) => [l.description, l.qty, l.rate, l.amount, l.isTaxInclusive])).toEqual([['Neem-Soap', 2, 35, 70, false]]);
    expect(r.rejected).toEqual(['assam tea 250g (Exceeds Limit)', 'Ghee 1L (Low Stock)', 'Paneer (Not Found)', 'Neem Soap (Exceeds Limit)']);
    expect(r.toasts.map((x) => x.message)).toEqual(['Imported 1 items', 'Rejected 4 items']);
    const wholesale = importParsedItems([], [{ name: 'Assam Tea 250g', qty: '' }], [tea], { mode: 'sales', priceList: 'wholesale' });
    expect(wholesale.items.map((l) => [l.qty, l.rate])).toEqual([[1, 100]]);
  });
});
