import { describe, expect, it } from 'vitest';
import { cashInHand, receiptsByInvoice, toCollect } from './collectionCards';

const day = '2026-06-10';

describe('cash in hand', () => {
  it('takes the day’s costs, paid supplier days and business supplier payouts off the collection', () => {
    const suppliers = [
      { name: 'Anand', dailyPayments: { [day]: { status: 'paid', amount: 400 } } },
      // a split day pays what its splits add up to; the older DD-MM-YYYY key still counts
      { name: 'Ravi Mart', dailyPayments: { '10-06-2026': { status: 'paid', mode: 'split', amount: 999, splits: [{ amount: 100 }, { amount: 150 }] } } },
      { name: 'Lakshmi', dailyPayments: { [day]: { status: 'partial', amount: 200 } } },
      { name: 'Old day', dailyPayments: { '2026-06-09': { status: 'paid', amount: 70 } } },
    ];
    const supplierPayouts = [
      { date: `${day}T11:00:00+05:30`, amount: 500 },
      { date: `${day}T12:00:00+05:30`, amount: 200, payment_source: 'personal' },
      { date: '2026-06-09T12:00:00+05:30', amount: 300 },
    ];
    expect(cashInHand({ day, totalCollection: 5000, operatingExpenses: 700, suppliers, supplierPayouts }))
      .toEqual({ amount: 3150, vendorPaid: 650, supplierPayouts: 500 });
  });

  it('goes below zero when more was paid out than came in', () => {
    expect(cashInHand({ day, totalCollection: 100, operatingExpenses: 250.5, suppliers: [], supplierPayouts: [] }).amount).toBe(-150.5);
  });
});

describe('to collect', () => {
  const at = (d: string) => `${d}T10:00:00+05:30`;
  const bills = [
    { id: 'a1', date: at('2026-06-01'), customerName: 'Asha', grandTotal: 1000, paymentMethod: 'credit', payments: [
      { date: at('2026-06-05'), amount: 300 }, { date: at(day), amount: 50, accountType: 'personal' },
      { date: at(day), amount: 1000, type: 'refund' }, { date: at('2026-06-12'), amount: 200 }] },
    // same name, other group: owed on its own
    { id: 'a2', date: at(day), customerName: 'asha', customerGroup: 'Wholesale', grandTotal: 2000, paymentMethod: 'split', paymentSplit: { cash: 60, credit: 40 } },
    // overpaid: Bharat's extra does not lower what Asha owes
    { id: 'b1', date: at('2026-06-03'), customerName: 'Bharat', grandTotal: 500, paymentMethod: 'cash' },
    { id: 'b2', date: at('2026-06-04'), customerName: 'Bharat', grandTotal: 400, paymentMethod: 'credit', payments: [{ date: at(day), amount: 600, mode: 'upi' }] },
    { id: 'f1', date: at('2026-06-11'), customerName: 'Asha', grandTotal: 900, paymentMethod: 'credit' },
  ];
  const estimates = [{ date: at('2026-06-02'), grandTotal: 1500, advancePaid: 500 }, { date: at('2026-06-11'), grandTotal: 800 }];
  const ledger = [{ date: at(day), type: 'GOT', amount: 250 }, { date: at(day), type: 'GOT', amount: 99, accountType: 'ca_tds' }, { date: at(day), type: 'GIVE', amount: 70 }];

  it('sums what each customer still owes as of the day, with the open estimates, and splits off the day’s credit', () => {
    expect(toCollect({ day, bills, estimates, ledger, creditGivenToday: 800 }))
      .toEqual({ total: 2450, todayCredit: 800, previousDue: 1650, collectedToday: 850 });
  });

  it('owes nothing when every bill is settled', () => {
    expect(toCollect({ day, bills: [bills[2]], estimates: [], ledger: [], creditGivenToday: 0 })).toEqual({ total: 0, todayCredit: 0, previousDue: 0, collectedToday: 0 });
  });
});

describe('the day’s receipts by invoice', () => {
  const at = (d: string) => `${d}T10:00:00+05:30`;
  it('groups each business receipt of the day by its bill’s date; khata receipts join the older bills', () => {
    const bills = [
      { id: 'old-bill-1', invoiceNo: 'S-7', date: at('2026-06-01'), customerName: 'Asha', payments: [
        { date: at(day), amount: 300, mode: 'UPI' }, { date: at('2026-06-05'), amount: 100 }, { date: at(day), amount: 40, type: 'refund' }, { date: at(day), amount: 20, accountType: 'personal' }] },
      // a late-evening payment in IST belongs to its IST day
      { id: 'same1', invoiceNo: 'S-9', date: at(day), customerName: 'Bharat', payments: [{ date: '2026-06-10T17:00:00Z', amount: 150 }, { date: '2026-06-10T19:00:00Z', amount: 5 }] },
      { id: 'abcdef99', payments: [{ date: at(day), amount: 60, method: 'card' }] },
      { id: 'late', date: at('2026-06-12'), payments: [{ date: at(day), amount: 10 }] },
    ];
    const ledger = [{ id: 'k1', date: at(day), type: 'GOT', amount: 250, partyName: 'Chitra', paymentMode: 'cash' }, { date: at(day), type: 'GOT', amount: 80 }, { date: at(day), type: 'GIVE', amount: 70 }];
    const g = receiptsByInvoice(day, bills, ledger);
    expect(g.older.map((r) => [r.no, r.party, r.amount, r.mode])).toEqual([['#S-7', 'Asha', 300, 'upi'], ['', 'Chitra', 250, 'cash'], ['', '', 80, 'cash']]);
    expect(g.sameDay.map((r) => [r.no, r.amount])).toEqual([['#S-9', 150]]);
    expect(g.other.map((r) => [r.no, r.amount, r.mode])).toEqual([['#INVABCDEF', 60, 'card'], ['#INVLATE', 10, 'cash']]);
    expect(g.older[1].invoiceId).toBeNull();
  });
});
