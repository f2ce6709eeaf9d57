import { describe, expect, it } from 'vitest';
import {
  allHidden, allWidgets, changePercent, cleanInvoices, creditFlows, dayFigures, previousCollections, isRefundLike, lowStockList, parseCostViewMode, parseWidgetVisibility, type DayInput,
} from './dashboardRules';

const DAY = '2026-06-10';
const at = (day = DAY) => `${day}T06:30:00.000Z`;
const bill = (over: Record<string, unknown> = {}) => ({ id: Math.random().toString(36), date: at(), grandTotal: 1000, totalTax: 100, paymentMethod: 'cash', category: 'sales', items: [{ name: 'Rice', qty: 2, rate: 450, buyRate: 300 }], ...over });
const input = (over: Partial<DayInput> = {}): DayInput => ({ day: DAY, invoices: [], expenses: [], staffPayouts: [], supplierPayouts: [], estimates: [], products: [], byId: new Map(), ...over });

describe('day figures', () => {
  it.each([[500, 0, 100], [0, 0, 0], [150, 100, 50], [50, 200, -75]])('today %d against yesterday %d is %d %%', (t, y, p) => expect(changePercent(t, y)).toBe(p));

  it('splits sales from service, takes refunds off their channel and leaves other days out', () => {
    const f = dayFigures(input({ invoices: [bill(), bill({ category: 'service', grandTotal: 400 }), bill({ type: 'credit_note', grandTotal: 200 }), bill({ date: at('2026-06-09') })] }));
    expect([f.sales, f.service, f.salesRefunds, f.revenue]).toEqual([1000, 400, 200, 1200]);
  });

  it('operating expenses leave out refunds, purchases, khata, personal money and staff advances', () => {
    const f = dayFigures(input({
      expenses: [{ date: DAY, amount: 100, category: 'Rent' }, { date: DAY, amount: 50, category: 'Refund' }, { date: DAY, amount: 70, category: 'Purchase' },
        { date: DAY, amount: 30, category: 'Khata Given' }, { date: DAY, amount: 20, category: 'Tea', payment_source: 'personal' }],
      staffPayouts: [{ date: DAY, amount: 300, notes: 'June pay' }, { date: DAY, amount: 90, payout_type: 'advance' }, { date: DAY, amount: 40, payment_source: 'personal' }],
    }));
    expect(f.operatingExpenses).toBe(400);
    expect(f.staffPaid).toEqual([{ name: 'June pay', amount: 300 }]);
  });

  it('COGS: line cost, negative for a credit note, settled first by purchase expenses then supplier payouts', () => {
    const f = dayFigures(input({
      invoices: [bill(), bill({ type: 'credit_note', grandTotal: 500, items: [{ qty: 1, buyRate: 300 }] })],
      expenses: [{ date: DAY, amount: 100, category: 'Purchase' }], supplierPayouts: [{ date: DAY, amount: 50 }],
    }));
    expect([f.cogs, f.settled, f.unpaidCogs]).toEqual([300, 150, 150]);
  });

  it('a bill 30 % UPI and 70 % credit adds 30 % to UPI, nothing to cash and 70 % to credit', () => {
    const f = dayFigures(input({ invoices: [bill({ paymentMethod: 'split', paymentSplit: { upi: 30, credit: 70 } })] }));
    expect([f.billMoney.upi, f.billMoney.cash, f.creditGiven, f.realizedRevenue]).toEqual([300, 0, 700, 300]);
  });

  it('collection subtracts the day’s business expenses by mode; a refund to store credit takes nothing from the till', () => {
    const f = dayFigures(input({
      invoices: [bill(), bill({ paymentMethod: 'upi', grandTotal: 200 }), bill({ category: 'refund', grandTotal: -100, refundMode: 'store_credit' }), bill({ category: 'refund', grandTotal: -50, priceList: 'bulk_retail' })],
      expenses: [{ date: DAY, amount: 80, category: 'Tea', paymentMode: 'cash' }],
    }));
    expect(f.collection).toEqual({ cash: 870, upi: 200, card: 0, total: 1070 });
    expect(f.refunds).toMatchObject({ count: 2, amount: 150, byList: { bulk_retail: 50 } });
  });
});

describe('which bills count', () => {
  it('a credit note whose original is an estimate is not in the clean list', () => {
    const est = { id: 'q', type: 'sales_estimate', category: 'estimate' };
    const sale = { id: 's', category: 'sales' };
    const notes = [{ id: 'n1', type: 'credit_note', originalInvoiceId: 'q' }, { id: 'n2', type: 'credit_note', originalInvoiceId: 's' }];
    expect(cleanInvoices(notes, new Map([['q', est], ['s', sale]])).map((n) => n.id)).toEqual(['n2']);
  });

  it.each([
    [{ type: 'credit_note', grandTotal: 10 }, true], [{ category: 'refund', grandTotal: 0 }, true], [{ category: 'exchange', grandTotal: -5 }, true],
    [{ category: 'exchange', grandTotal: 5 }, false], [{ grandTotal: -1 }, true], [{ category: 'refund', grandTotal: 5, items: [{ qty: -1, name: 'Old' }, { qty: 1, name: 'New' }] }, false],
  ])('%o refund-like: %s', (inv, yes) => expect(isRefundLike(inv)).toBe(yes));
});

describe('device choices', () => {
  it('widgets are all on unless stored exactly false; unreadable storage gives all on', () => {
    expect(parseWidgetVisibility('{"cogs":false,"gstCollected":0}')).toMatchObject({ cogs: false, gstCollected: true, totalSales: true });
    expect(parseWidgetVisibility('not json')).toEqual(allWidgets(true));
    expect(allHidden(allWidgets(false), false)).toBe(true);
    expect(allHidden({ ...allWidgets(false), gstCollected: true }, true)).toBe(false);
  });

  it.each([[null, null, 'daily'], ['false', null, 'standard'], ['"standard"', 'true', 'standard'], [null, '1', 'daily'], [null, '0', 'standard'], ['garbage', 'false', 'standard']] as const)(
    'cost view %s / %s is %s', (a, b, mode) => expect(parseCostViewMode(a, b)).toBe(mode));

  it('low stock lists out-of-stock first, minimum 5 when unset, at most eight', () => {
    const list = lowStockList([{ name: 'A', qty: 4 }, { name: 'B', qty: 0 }, { name: 'C', qty: 6 }, { name: 'D', qty: 6, minStock: 10 }]);
    expect(list.map((p) => p.name)).toEqual(['B', 'A', 'D']);
  });
});

describe('the day\'s credit', () => {
  it('counts credit parts, takes off what came back that day (up to each part) and collects old bills apart', () => {
    const day = '2026-06-10';
    const at = (d: string) => `${d}T10:00:00+05:30`;
    const f = creditFlows(day, [
      { date: at(day), grandTotal: 1000, paymentMethod: 'credit', payments: [{ amount: 300, date: at(day) }, { amount: 50, date: at(day), accountType: 'personal' }] },
      { date: at(day), grandTotal: 500, paymentMethod: 'split', paymentSplit: { cash: 70, credit: 30 }, payments: [{ amount: 400, date: at(day) }] },
      { date: at('2026-06-02'), grandTotal: 800, paymentMethod: 'credit', payments: [{ amount: 200, date: at(day) }, { amount: 100, date: at('2026-06-05') }] },
      { date: at('2026-06-11'), grandTotal: 90, paymentMethod: 'credit', payments: [{ amount: 90, date: at(day) }] },
    ]);
    expect(f).toEqual({ given: 1150, recovered: 450, outstanding: 700, oldCollected: 200 });
  });
});

describe('previous collections', () => {
  it('takes business money of the day on older and credit bills, khata receipts and advance recoveries, by mode', () => {
    const day = '2026-06-10';
    const at = (d: string) => `${d}T10:00:00+05:30`;
    const c = previousCollections(day, [
      { date: at('2026-06-02'), paymentMethod: 'cash', payments: [{ amount: 200, mode: 'upi', date: at(day) }, { amount: 70, mode: 'cash', date: at('2026-06-03') }] },
      { date: at(day), paymentMethod: 'credit', payments: [{ amount: 100, mode: 'cash', date: at(day) }, { amount: 40, mode: 'cash', date: at(day), accountType: 'personal' }] },
      { date: at(day), paymentMethod: 'cash', payments: [{ amount: 999, mode: 'cash', date: at(day) }] },
    ], [{ type: 'GOT', amount: 30, paymentMode: 'CARD', date: at(day) }, { type: 'GOT', amount: 5, accountType: 'ca_tds_credit', date: at(day) }, { type: 'GAVE', amount: 9, date: at(day) }],
    [{ payout_type: 'advance_recovery', amount: 25, payment_method: 'cash', date: day }, { payout_type: 'salary', amount: 500, date: day }]);
    expect(c).toEqual({ cash: 125, upi: 200, card: 30 });
  });
});
