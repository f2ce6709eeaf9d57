import { describe, expect, it } from 'vitest';
import type { InvoiceItem } from '../sales/invoiceRecord';
import type { ProductRecord } from '../products/productRecord';
import { addProductToCart, customListPrice, describeReservation, getEstimateReservations, NamePrefixIndex, nameKey, priceForList, repriceLines, setLineQty, setLineUnit, suggestProducts, type AddOptions } from './cartRules';

const sale: AddOptions = { priceList: '', billKind: 'sales' };
const pen: ProductRecord = { id: 'pen', name: 'Blue Pen', qty: 10, sellPrice: 20, wholesalePrice: 15, buyPrice: 10, gstRate: 12 };
const boxed: ProductRecord = { id: 'soap', name: 'Soap', qty: 30, sellPrice: 40, bulkRetailPrice: 35, bulkWholesalePrice: 30, wholesalePrice: 32, hasConversion: true, conversionRate: 12, bulkUnit: 'Box', unit: 'pcs' };

function addTimes(p: ProductRecord, n: number, opts: AddOptions = sale): InvoiceItem[] {
  let cart: InvoiceItem[] = [];
  for (let i = 0; i < n; i++) cart = addProductToCart(cart, p, opts).items;
  return cart;
}

describe('adding products', () => {
  it('scanning one product three times gives one line of 3, and typing 5 makes both counts 5', () => {
    const cart = addTimes(pen, 3);
    expect(cart).toHaveLength(1);
    expect(cart[0]).toMatchObject({ qty: 3, trueDeductQty: 3, rate: 20 });
    expect(setLineQty(cart[0], 5).line).toMatchObject({ qty: 5, trueDeductQty: 5 });
  });

  it.each([
    [0, 'Out of Stock!(Blue Pen)', 'error', 0],
    [4, 'Low Stock Alert: Blue Pen has only 4 left!', 'warning', 1],
  ])('with %i in stock: %s', (qty, message, kind, lines) => {
    const r = addProductToCart([], { ...pen, qty }, sale);
    expect(r.toasts[0]).toMatchObject({ message, kind });
    expect(r.items).toHaveLength(lines);
  });

  it('stops at the stock on hand', () => {
    const cart = addTimes({ ...pen, qty: 2 }, 2);
    const r = addProductToCart(cart, { ...pen, qty: 2 }, sale);
    expect(r.changed).toBe(false);
    expect(r.toasts.at(-1)).toMatchObject({ message: 'Limit Reached! Only 2 available.', kind: 'error' });
    expect(setLineQty(cart[0], 9)).toMatchObject({ line: { qty: 2 }, toast: { message: 'Limit Exceeded! Max stock is 2 ' } });
  });

  it('gives each serial its own line', () => {
    const phone = { ...pen, id: 'ph', name: 'Phone', isSerialized: true };
    const cart = addTimes(phone, 2, { ...sale, serialTracking: true });
    expect(cart).toHaveLength(2);
    const withImei = addProductToCart([], pen, { ...sale, imei: '3567' }).items[0];
    expect(withImei).toMatchObject({ imei: '3567', imei2: '' });
  });

  it('adds returns as negative lines at the sale price, apart from sales of the same product', () => {
    let cart = addTimes(pen, 1);
    cart = addProductToCart(cart, pen, { ...sale, priceList: 'wholesale', returnMode: true }).items;
    expect(cart.map((l) => [l.qty, l.rate])).toEqual([[1, 20], [-1, 20]]);
  });

  it('marks the sale that replaces a returned item', () => {
    const r = addProductToCart([], pen, { ...sale, replacementPending: true });
    expect(r.items[0].isExchangeReplacementLine).toBe(true);
    expect(r.replacementUsed).toBe(true);
  });

  it('sells a 12-piece pack as 1 Box at 12 × the bulk price on a bulk bill', () => {
    const line = addProductToCart([], boxed, { ...sale, priceList: 'bulk_retail' }).items[0];
    expect(line).toMatchObject({ selectedUnit: 'Box', qty: 1, rate: 420, trueDeductQty: 12 });
    expect(setLineQty(line, 3)).toMatchObject({ line: { qty: 2, trueDeductQty: 24 }, toast: { message: 'Limit exceeded! Only 30 available.' } });
  });

  it('refuses a unit change beyond the stock, naming whole packs', () => {
    const line = { ...addProductToCart([], boxed, sale).items[0], qty: 3 };
    expect(setLineUnit(line, 'Box', '').toast?.message).toBe('Stock limit exceeded! Available: 30 pcs (~2 Box)');
    expect(setLineUnit({ ...line, qty: 2 }, 'Box', 'bulk_wholesale').line).toMatchObject({ rate: 360, trueDeductQty: 24 });
  });
});

describe('price lists', () => {
  it.each([
    ['', 20],
    ['wholesale', 15],
    ['party', 20],
    ['bulk_wholesale', 15],
  ])('list %j prices the pen at %i', (list, rate) => expect(priceForList(pen, list)).toBe(rate));

  it('re-prices catalogue lines and leaves hand-typed lines alone', () => {
    const typed: InvoiceItem = { id: 'x', description: 'Hand typed', qty: 1, rate: 99 };
    const lines = [...addTimes(pen, 1), typed];
    const next = repriceLines(lines, [pen], 'wholesale');
    expect(next[0].rate).toBe(15);
    expect(next[1]).toBe(typed);
  });
});

describe('name suggestions', () => {
  const catalogue: ProductRecord[] = [
    { id: '1', name: 'Blue Pen' },
    { id: '2', name: 'Blue-Pencil' },
    { id: '3', name: 'Blue Pen Red', parentId: '1' },
    { id: '4', name: 'Blue pen refill', type: 'spare' },
  ];
  it('matches the start of the name ignoring blanks and dashes, of the bill kind only, without variants', () => {
    expect(suggestProducts('bluepen', catalogue, 'sales').map((p) => p.id)).toEqual(['1', '2']);
    expect(suggestProducts('blue pen', catalogue, 'service').map((p) => p.id)).toEqual(['4']);
  });
});

describe('estimate reservations', () => {
  it('sums reserved quantities of open estimates and names the first reserver', () => {
    const map = getEstimateReservations([
      { status: 'Open', stockStatus: 'reserved', docType: 'sales_estimate', customerName: 'Asha', customerPhone: '98', invoiceNo: 'EST-1', items: [{ productId: 'pen', qty: 2 }] },
      { status: 'Open', stockStatus: 'reserved', docType: 'service_estimate', items: [{ productId: 'pen', qty: 1 }] },
      { status: 'Converted', stockStatus: 'reserved', docType: 'sales_estimate', items: [{ productId: 'pen', qty: 9 }] },
    ]);
    expect(map.get('pen')?.qty).toBe(3);
    expect(describeReservation(map.get('pen'))).toBe('2 reserved in estimate for Asha (98) · EST-1 +1 more');
  });
});

describe('custom price lists', () => {
  const p = { id: 'p1', tierPrices: { '7': 85, vip: 80 } };
  const rows = [{ productId: 'p1', priceListId: 7, price: 90 }, { productId: 'p2', priceListId: 7, price: 10 }];
  it.each([
    ['7', false, { price: 90, fromRows: true }],
    ['8', false, null],
    ['vip', false, null],
    ['wholesale', false, null],
    ['', true, null],
    ['vip', true, { price: 80, fromRows: false }],
    ['7', true, { price: 85, fromRows: false }],
  ])('list %j, per-company products %s', (list, isolated, found) => expect(customListPrice(p, list, { isolated, rows })).toEqual(found));
});

describe('the exact name look-up of a typed line, by the name index', () => {
  const catalogue: ProductRecord[] = [
    { id: 'v', name: 'Tea', parentId: 'x' },
    { id: 'spare', name: 'TEA', type: 'spare' },
    { id: 'a', name: 'tea' },
    { id: 'b', name: 'Tea ' },
    { id: 'long', name: 'Tea leaf' },
  ];
  const index = new NamePrefixIndex(catalogue);
  const fits = (p: ProductRecord) => !p.parentId && (p.type ?? 'product') === 'product';
  it.each([
    ['Tea', 'a'],
    ['  tea ', 'a'],
    ['tea leaf', 'long'],
    ['te', undefined],
    ['coffee', undefined],
  ])('%j finds what a scan of the whole list finds', (text, want) => {
    const scan = catalogue.find((p) => nameKey(p.name) === nameKey(text) && fits(p));
    expect(index.exact(nameKey(text), fits)?.id).toBe(scan?.id);
    expect(scan?.id).toBe(want);
  });
});
