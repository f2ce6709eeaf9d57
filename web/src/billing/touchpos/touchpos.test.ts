import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { computeBillTotals } from '../../sales/totals';
import { linesForTotals } from '../dailyBills';
import { buildGstSummaryLines } from '../../sales/supplyType';
import { saveInvoice, type InvoiceSaveServices } from '../invoiceSave';
import { cartColumn, clampCartWidth, gridTemplate, paymentColumns, posFormFor, readCartWidth } from './posLayout';
import { fitsPosMode, posCategories, posSubcategories, posVisibleProducts, posPrice } from './posCatalogue';
import { posAddProduct, stepLine, removeLine } from './posCart';
import { computePosTotals } from './posTotals';
import { posBillCategory, posBuyerRecord, posCheckoutRefusal, posTotalsRecord, shopState, type CheckoutState } from './posCheckout';
import { returnFieldsFor, returnHistory, startReturnCheck } from './posReturns';
import { buildHeldOrder, heldOrderTitle, holdOrder, listHeldOrders, restoreHeldOrder, takeHeldOrder } from './heldOrders';

const product = (over: Partial<ProductRecord>): ProductRecord => ({ id: over.name ?? 'p', name: 'Item', sellPrice: 10, buyPrice: 5, qty: 10, type: 'product', category: 'General', ...over });
const opts = { mode: 'sales' as const, priceList: '', bulkUnitsOn: true };

describe('layout', () => {
  it.each([
    [375, 'mobile'], [768, 'mobile'], [769, 'tablet'], [1280, 'tablet'], [1281, 'desktop'],
  ])('%i px is %s', (w, form) => expect(posFormFor(w)).toBe(form));

  it('a stored cart width outside 220…550 is ignored and a drag is clamped into it', () => {
    expect(readCartWidth('600')).toBeNull();
    expect(readCartWidth('abc')).toBeNull();
    expect(readCartWidth('300')).toBe(300);
    expect(cartColumn('desktop', readCartWidth('600'))).toBe('clamp(260px, 24vw, 400px)');
    expect(clampCartWidth(100)).toBe(220);
    expect(clampCartWidth(900)).toBe(550);
  });

  it('columns: rail, grid and cart on tablet and desktop; none on a phone; payment buttons in 3 below 1100 px or on a tablet', () => {
    expect(gridTemplate(500, null)).toBeNull();
    expect(gridTemplate(900, 300)).toBe('3.5rem minmax(0, 1fr) clamp(200px, 30vw, 320px)');
    expect(gridTemplate(1400, 300)).toBe('5.25rem minmax(0, 1fr) 300px');
    expect([paymentColumns(1050, 'tablet'), paymentColumns(1200, 'tablet'), paymentColumns(1400, 'desktop')]).toEqual([3, 3, 5]);
  });
});

describe('catalogue', () => {
  const list: ProductRecord[] = [
    product({ id: 'a', name: 'Phone X', category: 'Mobiles', subCategory: 'Android' }),
    product({ id: 'b', name: 'Screen fix', type: 'service', category: 'Repairs' }),
    product({ id: 'c', name: 'Case', category: 'Accessories', subCategory: 'Mobiles' }),
    product({ id: 'd', name: 'Untyped labour', type: undefined, category: 'service' }),
    product({ id: 'e', name: 'Phone X Blue', category: 'Mobiles', subCategory: 'Android', parentId: 'a' }),
    product({ id: 'f', name: 'Phone Y', category: 'mobiles ', subCategory: 'android', hsn: '8517' }),
  ];

  it('the mode decides by type, and by category for untyped products', () => {
    expect(list.filter((p) => fitsPosMode(p, 'sales')).map((p) => p.id)).toEqual(['a', 'c', 'e', 'f']);
    expect(list.filter((p) => fitsPosMode(p, 'service')).map((p) => p.id)).toEqual(['b', 'd']);
  });

  it('the rail drops names that are some subcategory, have no product of the mode, or are "service" on sales; rule names join', () => {
    expect(posCategories(list, 'sales', { Toys: {}, Accessories: {} })).toEqual(['All', 'Accessories']);
    expect(posCategories(list, 'service', null)).toEqual(['All', 'Repairs', 'service']);
  });

  it('subcategories merge case and spacing in their first form, and variants are reached through the parent', () => {
    expect(posSubcategories(list, 'Mobiles', 'sales')).toEqual(['All', 'Android']);
    expect(posSubcategories(list, 'Accessories', 'service')).toEqual([]);
    const grid = posVisibleProducts(list, { category: 'Mobiles', subCategory: 'Android', search: '', mode: 'sales' });
    expect(grid.map((p) => p.id)).toEqual(['a', 'f']);
    expect(posVisibleProducts(list, { category: 'All', subCategory: 'All', search: 'phone-y', mode: 'sales' }).map((p) => p.id)).toEqual(['f']);
    expect(posVisibleProducts(list, { category: 'All', subCategory: 'All', search: '8517', mode: 'sales' }).map((p) => p.id)).toEqual(['f']);
  });

  it.each([
    ['', 100], ['wholesale', 80], ['party', 100], ['bulk_retail', 9 * 12], ['bulk_wholesale', 8 * 12], ['tier', 70],
  ])('price list %s', (list, price) => {
    const p = product({ sellPrice: 100, wholesalePrice: 80, hasConversion: true, conversionRate: 12, bulkUnit: 'Box', bulkRetailPrice: 9, bulkWholesalePrice: 8, tierPrices: { tier: 70 } });
    expect(posPrice(p, list, true)).toBe(price);
  });

  it('with bulk units off, a bulk list falls back to retail', () => {
    expect(posPrice(product({ sellPrice: 100, hasConversion: true, conversionRate: 12, bulkRetailPrice: 9 }), 'bulk_retail', false)).toBe(100);
  });
});

describe('adding to the cart', () => {
  it('refuses a product without stock whatever its type, and a pack product below one pack', () => {
    for (const p of [product({ qty: 0 }), product({ qty: 0, type: 'service' }), product({ qty: 11, hasConversion: true, conversionRate: 12, bulkUnit: 'Box' })]) {
      const r = posAddProduct([], p, opts);
      expect(r.changed).toBe(false);
      expect(r.toasts).toEqual([{ message: 'No Stock! Please Add Stock', kind: 'error', key: 'posNoStock' }]);
    }
    expect(posAddProduct([], product({ qty: 12, hasConversion: true, conversionRate: 12, bulkUnit: 'Box' }), opts).changed).toBe(true);
  });

  it('a second add raises the same line; past the stock it is refused', () => {
    const p = product({ id: 'soap', name: 'Soap', qty: 2, minStock: 1 });
    const once = posAddProduct([], p, opts);
    const twice = posAddProduct(once.items, p, opts);
    expect(twice.items).toHaveLength(1);
    expect(twice.items[0]).toMatchObject({ qty: 2, amount: 20, trueDeductQty: 2, warranty: 'No Warranty', locked: false });
    const third = posAddProduct(twice.items, p, opts);
    expect(third.changed).toBe(false);
    expect(third.toasts.at(-1)?.message).toBe('Insufficient Stock Limit Reached!');
    expect(posAddProduct([], product({ qty: 1 }), opts).toasts[0].message).toBe('Low Stock Alert: Only 1 left! (min: 5)');
  });

  it('return lines: −1 each, kept apart by original line, limited to what is left to return', () => {
    const p = product({ id: 'tee', name: 'Tee', qty: 0 });
    const rf = { originalInvoiceId: 'inv1', originalItemId: 'l1', returnCondition: 'resellable' as const, availableForReturn: 2 };
    let cart = posAddProduct([], p, { ...opts, returnMode: true, returnFields: rf }).items;
    cart = posAddProduct(cart, p, { ...opts, returnMode: true, returnFields: rf }).items;
    expect(cart.map((l) => l.qty)).toEqual([-2]);
    expect(posAddProduct(cart, p, { ...opts, returnMode: true, returnFields: rf }).toasts[0].message).toBe('No more units available to return from this sale.');
    const other = posAddProduct(cart, p, { ...opts, returnMode: true, returnFields: { ...rf, originalItemId: 'l2' } }).items;
    expect(other.map((l) => l.qty)).toEqual([-2, -1]);
  });

  it('the first new line after an exchange return becomes the replacement', () => {
    const r = posAddProduct([], product({}), { ...opts, replacementPending: true });
    expect(r.replacementUsed).toBe(true);
    expect(r.items[0].isExchangeReplacementLine).toBe(true);
  });

  it('+ and − stay within 1…stock, returns within −1…−available; daily-bill lines refuse changes and removal', () => {
    const line = { id: 'x', description: 'Soap', qty: 1, rate: 10, type: 'product' } as InvoiceItem;
    expect(stepLine(line, -1, 5).line.qty).toBe(1);
    expect(stepLine({ ...line, qty: 5 }, 1, 5).toast?.message).toBe('Insufficient Stock!');
    expect(stepLine({ ...line, qty: 5, type: 'service' }, 1, 5).line.qty).toBe(6);
    expect(stepLine({ ...line, qty: -1 }, 1, 5).line.qty).toBe(-1);
    expect(stepLine({ ...line, qty: -2, availableForReturn: 2 }, -1, 5).toast?.message).toBe('No more units available to return from this sale.');
    expect(stepLine({ ...line, fromDailyBill: true }, 1, 5).toast?.message).toBe('Cannot modify saved daily bill items');
    expect(removeLine([{ ...line, locked: true }], 'x').toast?.message).toBe('Cannot remove saved daily bill items');
  });
});

describe('totals', () => {
  const dime = (id: string) => ({ id, description: 'Clip', qty: 1, rate: 0.1, gstRate: 5, isTaxInclusive: false }) as InvoiceItem;
  const base = { gstOn: true, discountType: 'fixed', discountValue: 0, shipping: 0, additional: 0 };

  it('rounds only the grand total: three items of 0.10 at 5 % exclusive are 0.32 here and 0.33 on the billing screen', () => {
    const lines = [dime('a'), dime('b'), dime('c')];
    expect(computePosTotals({ ...base, lines }).totalAmount).toBe(0.32);
    expect(computeBillTotals(lines, { discountType: 'fixed', discountValue: 0 }, { isGSTEnabled: true }, null, false, 0, null, null).totalAmount).toBe(0.33);
  });

  it('a saved touch-screen bill keeps tax rows that add up to its tax', async () => {
    const db = new KestrovaDB('pos-rows', { reloadOnVersionChange: false });
    await db.open();
    try {
      const lines = [dime('a'), dime('b'), dime('c')].map((l) => ({ ...l, buyRate: 0.05 }));
      const t = computePosTotals({ ...base, lines });
      const s: InvoiceSaveServices = {
        db, storeId: 's1', activeCompanyId: 'default', settings: {}, seller: { isGSTEnabled: true }, user: { id: 'u', name: 'A', role: 'owner' }, isOnline: () => false,
        getNextInvoiceNumber: async () => 'INV-1', syncInvoiceImmediately: async () => ({ success: true }), toast: () => {}, limits: { backgroundWait: 20 },
      };
      const record = posTotalsRecord(t, { discountType: 'fixed', discountValue: 0, tds: 0, paymentMode: 'cash', split: null, voucherCode: '' });
      const saved = (await saveInvoice(s, { invoiceDetails: {}, buyer: { name: 'A', phone: '9000000000' }, items: lines }, record as never, 'sales', [], { overrideItems: lines, shouldAutoGenerateNo: true })) as InvoiceRecord;
      expect(saved.grandTotal).toBe(0.32);
      const rows = buildGstSummaryLines({ items: saved.items, totals: saved });
      expect(Math.round(rows.rows.reduce((a, r) => a + r.amount, 0) * 100) / 100).toBe(saved.totalTax);
    } finally {
      await db.delete();
    }
  });

  it.each([
    ['fixed 500 on 300 discounts 300', 'fixed', 500, 300, 0],
    ['percentage 10 of 300', 'percentage', 10, 30, 270],
    ['zero discount', 'fixed', 0, 0, 300],
  ])('%s', (_n, type, value, discount, total) => {
    const t = computePosTotals({ ...base, gstOn: false, lines: [{ id: 'a', description: 'Rice', qty: 1, rate: 300 }], discountType: type, discountValue: value });
    expect([t.discount, t.totalAmount]).toEqual([discount, total]);
  });

  it('a loaded daily bill with a partly returned line keeps the credit, as its merge stores it', () => {
    const daily = [
      { id: 'l-shirt', description: 'Shirt', qty: 2, rate: 200, returnedQty: 1, fromDailyBill: true },
      { id: 'l-back', description: 'Shirt', qty: -1, rate: 200, originalItemId: 'l-shirt', locked: true, fromDailyBill: true },
      { id: 'new', description: 'Socks', qty: 1, rate: 50 },
    ] as InvoiceItem[];
    expect(computePosTotals({ ...base, gstOn: false, lines: linesForTotals(daily) }).totalAmount).toBe(250);
  });

  it('return lines are credited, settled ones are not, and points are never redeemed on a loaded daily bill', () => {
    const lines = [
      { id: 'n', description: 'New', qty: 1, rate: 100 },
      { id: 'r', description: 'Back', qty: -1, rate: 40 },
      { id: 's', description: 'Settled', qty: -1, rate: 999, locked: true, fromDailyBill: true },
    ] as InvoiceItem[];
    const loyalty = { enabled: true, pointsPer100: 1, rupeesPerPoint: 1, minRedeemPoints: 0 };
    const t = computePosTotals({ ...base, gstOn: false, lines, redeem: true, customerPoints: 10, loyalty });
    expect([t.purchaseTotal, t.returnTotal, t.pointsRedeemed, t.totalAmount]).toEqual([100, 40, 10, 50]);
    expect(computePosTotals({ ...base, gstOn: false, lines, redeem: true, customerPoints: 10, loyalty, dailyBillLoaded: true }).totalAmount).toBe(60);
  });
});

describe('checkout', () => {
  const ok: CheckoutState = {
    gstOn: true, showGstCustomerType: false, buyer: { phone: '9876543210', address: '' }, canCreateSales: true, busy: false,
    cart: [{ id: 'a', description: 'x', qty: 1, rate: 10 }], paymentMethod: 'cash', split: {}, total: 100, shipping: 0,
  };
  it.each<[string, Partial<CheckoutState>, string | null]>([
    ['a bad GSTIN comes before everything', { buyer: { gstin: '29ABC' }, canCreateSales: false, cart: [] }, 'Correct the customer GSTIN before saving. Its format is invalid.'],
    ['no permission before busy', { canCreateSales: false, busy: true }, "You don't have permission to create sales"],
    ['busy is ignored quietly', { busy: true, cart: [] }, 'busy'],
    ['empty cart', { cart: [], buyer: {} }, 'Cart is empty'],
    ['no phone', { buyer: { phone: ' ' }, paymentMethod: '' }, 'Phone Number is Mandatory'],
    ['no method', { paymentMethod: '' }, 'Please select the payment method'],
    ['split 60 + 39 is short', { paymentMethod: 'split', split: { cash: 60, upi: 39 } }, 'Split payment total must equal 100. Enter amounts in Cash, UPI, Card, and/or Credit.'],
    ['split 60 + 39.6 passes', { paymentMethod: 'split', split: { cash: 60, upi: 39.6 } }, null],
    ['shipping without area, even with a city', { shipping: 50, buyer: { phone: '9876543210', city: 'Mysuru' } as CheckoutState['buyer'] }, 'Address is mandatory when Shipping is added'],
    ['a good B2B GSTIN passes', { buyer: { phone: '1', gstin: '29ABCDE1234F1Z5' } }, null],
  ])('%s', (_n, over, expected) => {
    const r = posCheckoutRefusal({ ...ok, ...over });
    expect(r === null ? null : r.kind === 'busy' ? 'busy' : r.message).toBe(expected);
  });

  it('a walk-in buyer is in the shop’s own state, from its GSTIN first', () => {
    expect(posBuyerRecord({ phone: '1' }, { gstin: '27AAAAA0000A1Z5', state: 'Karnataka' })).toMatchObject({ name: 'Walk-in Customer', state: 'Maharashtra' });
    expect(posBuyerRecord({}, { state: 'Kerala' }).state).toBe('Kerala');
    expect(posBuyerRecord({ state: 'Goa' }, { state: 'Kerala' }).state).toBe('Goa');
    expect(shopState({})).toBe('');
  });

  it.each([
    ['return only', [{ qty: -1, description: 'a' }], '', 'sales', 'refund'],
    ['return and a new line, even in service mode', [{ qty: -1, description: 'a' }, { qty: 1, description: 'b' }], '', 'service', 'exchange'],
    ['wholesale list', [{ qty: 1, description: 'a' }], 'bulk_wholesale', 'sales', 'wholesale'],
    ['the mode', [{ qty: 1, description: 'a' }], '', 'service', 'service'],
  ])('bill kind: %s', (_n, lines, list, mode, kind) => expect(posBillCategory(lines, list, mode)).toBe(kind));
});

describe('held orders', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`held-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  const returnLine = { id: 'r', description: 'Tee', qty: -1, rate: 300, originalInvoiceId: 'inv', originalItemId: 'l1', returnCondition: 'damaged', damageReason: 'torn' } as InvoiceItem;
  const snapshot = {
    cart: [returnLine, { id: 'n', description: 'Shirt', qty: 1, rate: 500 } as InvoiceItem], buyer: { name: 'Ravi', phone: '9123456780' },
    discount: { type: 'fixed' as const, value: 20 }, charges: { shipping: 0, additional: 5 }, mode: 'sales' as const, amount: 185, supplyType: 'inter' as const,
  };

  it('a held cart is a copy, survives a new connection to the database, and recalls with its return line unchanged', async () => {
    const order = buildHeldOrder(snapshot, new Date('2026-03-01T10:00:00Z'));
    await holdOrder(order, db);
    snapshot.cart[0].qty = -5;
    // A reload opens the database afresh.
    db.close();
    const again = new KestrovaDB(db.name, { reloadOnVersionChange: false });
    await again.open();
    db = again;
    const list = await listHeldOrders(db);
    expect(list).toHaveLength(1);
    const back = await takeHeldOrder(order.id, 's1', db);
    const s = restoreHeldOrder(back!);
    expect(s.cart[0]).toEqual({ ...returnLine, qty: -1 });
    expect(s).toMatchObject({ discount: { type: 'fixed', value: 20 }, charges: { shipping: 0, additional: 5 }, mode: 'sales', supplyType: 'inter' });
    // Recall takes it out of the store and queues the cloud delete, so it cannot be recalled twice.
    expect(await listHeldOrders(db)).toEqual([]);
    expect(await takeHeldOrder(order.id, 's1', db)).toBeNull();
    expect((await db.syncQueue.toArray()).map((e) => [e.table, e.action])).toEqual([['held_orders', 'INSERT'], ['held_orders', 'DELETE']]);
  });

  it('the list is newest first, with a title of the first line and the count of the rest', async () => {
    await holdOrder(buildHeldOrder(snapshot, new Date('2026-03-01T10:00:00Z')), db);
    await holdOrder(buildHeldOrder({ ...snapshot, cart: [] }, new Date('2026-03-02T10:00:00Z')), db);
    expect((await listHeldOrders(db)).map((o) => heldOrderTitle(o))).toEqual(['No items', 'Tee +1 more']);
    expect(restoreHeldOrder({})).toMatchObject({ cart: [], discount: { type: 'fixed', value: 0 }, mode: 'sales', supplyType: 'intra' });
  });
});

describe('returns from earlier bills', () => {
  const bill = { id: 'b1', invoiceNo: 'INV-1', companyId: 'default', customerPhone: '9123456780', date: new Date().toISOString(), category: 'sales', items: [] } as unknown as InvoiceRecord;
  const line = { id: 'l1', description: 'Shirt', qty: 2, rate: 500, returnedQty: 1 } as InvoiceItem;
  const allowed = { allowed: true, reason: '', isExpired: false };
  const expired = { allowed: false, reason: 'Return period ended (7-day policy, IST calendar)', isExpired: true };
  const base = { line, bill, companyId: 'default', eligibility: allowed, canOverride: false, intent: 'exchange' as const, cart: [] as InvoiceItem[] };

  it.each<[string, Partial<Parameters<typeof startReturnCheck>[0]>, string]>([
    ['an unsaved bill', { bill: { ...bill, id: '' } }, 'Open the saved bill before returning this item.'],
    ['another company', { bill: { ...bill, companyId: 'c2' } }, 'Cannot return an item from an invoice belonging to another company.'],
    ['outside the window', { eligibility: expired }, 'Blocked: Return period ended (7-day policy, IST calendar)'],
    ['nothing left', { line: { ...line, returnedQty: 2 } }, 'This item has already been fully returned!'],
    ['a refund beside new items', { intent: 'refund', cart: [{ id: 'n', qty: 1 } as InvoiceItem] }, 'Finish or clear the current POS cart before starting a refund.'],
  ])('refused: %s', (_n, over, message) => {
    const r = startReturnCheck({ ...base, ...over });
    expect(r.ok ? null : r.message).toBe(message);
  });

  it('passes with what is left, and an override names an expired window', () => {
    expect(startReturnCheck(base)).toEqual({ ok: true, remaining: 1 });
    expect(startReturnCheck({ ...base, eligibility: expired, canOverride: true })).toEqual({ ok: true, remaining: 1, override: 'Override: Expired return allowed' });
    expect(startReturnCheck({ ...base, intent: 'refund', cart: [{ id: 'd', qty: 1, fromDailyBill: true } as InvoiceItem] }).ok).toBe(true);
  });

  it('history: the phone’s bills of this company, not cancelled, of the mode, newest first, with the loaded daily bill showing the cart', () => {
    const day = (d: string) => `${d}T10:00:00+05:30`;
    const now = Date.parse('2026-03-05T12:00:00+05:30');
    const sold = [{ id: 's', description: 'Tee', qty: 1, rate: 100, category: 'General' }] as InvoiceItem[];
    const bills = [
      { ...bill, id: 'old', date: day('2026-02-01'), items: sold },
      { ...bill, id: 'a', date: day('2026-03-01'), items: sold },
      { ...bill, id: 'b', date: day('2026-03-04'), items: sold },
      { ...bill, id: 'x', date: day('2026-03-04'), items: sold, status: 'Cancelled' },
      { ...bill, id: 'y', date: day('2026-03-04'), items: sold, companyId: 'c2' },
      { ...bill, id: 'z', date: day('2026-03-04'), items: sold, category: 'service' },
    ] as InvoiceRecord[];
    const args = { phone: '+91 91234 56780', companyId: 'default', mode: 'sales' as const, loaded: null, cart: [], policy: { salesValidity: 7 }, now };
    expect(returnHistory(bills, args).map((b) => b.id)).toEqual(['b', 'a']);
    const cart = [{ ...sold[0], id: 'c1', fromDailyBill: true }] as InvoiceItem[];
    const withLoaded = returnHistory(bills, { ...args, loaded: bills[1], cart });
    expect(withLoaded.map((b) => b.id)).toEqual(['a', 'b']);
    expect(withLoaded[0].items.map((l) => l.id)).toEqual(['c1']);
    expect(returnHistory(bills, { ...args, phone: '12345' })).toEqual([]);
  });

  it('the return line keeps where it came from and its condition', () => {
    const f = returnFieldsFor(line, bill, 1, 'damaged', 'torn', 'sales');
    expect(f).toMatchObject({ originalInvoiceId: 'b1', originalInvoiceNo: 'INV-1', originalItemId: 'l1', availableForReturn: 1, isDamaged: true, returnCondition: 'damaged', damageReason: 'torn' });
  });
});
