import { describe, expect, it } from 'vitest';
import { buildLedgerParties, buildPartyStatement, entryDate, hasPendingBills, ledgerMovements, planAllocation, statementTotals, type Row } from './ledgerRules';

let seq = 0;
const newId = () => `p${++seq}`;
const bill = (id: string, date: string, grandTotal: number, extra: Row = {}): Row => ({
  id, date, grandTotal, paymentMethod: 'credit', customerName: 'Asha', customerPhone: '9876543210', category: 'sales', payments: [], ...extra,
});
const fill = (amount: number, mode = 'cash') => [{ mode, amount }];
const plan = (candidates: Row[], fills: { mode: string; amount: number }[], targetInvoiceId: string | null = null) =>
  planAllocation({ candidates, fills, targetInvoiceId, date: '2025-03-10T10:00:00.000Z', ref: '', accountType: 'business', counterId: null, newId });
const paidOn = (p: ReturnType<typeof plan>, id: string) => (p.updated.find((b) => b.id === id)?.payments ?? []).map((x: Row) => [x.mode, x.amount]);

describe('payment allocation', () => {
  it.each([
    // the older bill fills first whatever its id
    ['partial over two bills', [bill('b', '2025-03-01', 1000), bill('a', '2025-03-02', 500)], fill(1200), { b: [['cash', 1000]], a: [['cash', 200]] }, 2, []],
    ['overpayment keeps the rest', [bill('a', '2025-03-01', 1000), bill('b', '2025-03-02', 500)], fill(2000), { a: [['cash', 1000]], b: [['cash', 500]] }, 2, [{ mode: 'cash', amount: 500 }]],
    ['cancelled and deleted bills take nothing', [bill('a', '2025-03-01', 800, { status: 'CANCELLED' }), bill('b', '2025-03-02', 300, { isDeleted: true }), bill('c', '2025-03-03', 400)], fill(500), { c: [['cash', 400]] }, 1, [{ mode: 'cash', amount: 100 }]],
    ['a bill owing 0.10 is settled', [bill('a', '2025-03-01', 100.1, { payments: [{ amount: 100 }] }), bill('b', '2025-03-02', 50)], fill(50), { b: [['cash', 50]] }, 1, []],
    ['split: 60% cash paid at sale leaves 400', [bill('a', '2025-03-01', 1000, { paymentMethod: 'split', paymentSplit: { cash: 60 } })], fill(500), { a: [['cash', 400]] }, 1, [{ mode: 'cash', amount: 100 }]],
    ['split receipt: one payment per mode', [bill('a', '2025-03-01', 250), bill('b', '2025-03-02', 400)], [{ mode: 'cash', amount: 300 }, { mode: 'upi', amount: 200 }], { a: [['cash', 250]], b: [['cash', 50], ['upi', 200]] }, 3, []],
  ])('%s', (_, bills, fills, placed, count, leftOver) => {
    const p = plan(bills as Row[], fills);
    for (const [id, payments] of Object.entries(placed)) expect(paidOn(p, id)).toEqual(payments);
    expect(p.updated.map((b) => b.id).sort()).toEqual(Object.keys(placed).sort());
    expect(p.count).toBe(count);
    expect(p.leftOver).toEqual(leftOver);
  });

  it('a target bill takes only its own due; another bill is untouched', () => {
    const p = plan([bill('a', '2025-03-01', 1000), bill('b', '2025-03-02', 500)], fill(300), 'b');
    expect(paidOn(p, 'b')).toEqual([['cash', 300]]);
    expect(p.updated).toHaveLength(1);
    expect(plan([bill('a', '2025-03-01', 100, { paymentMethod: 'cash' })], fill(50), 'a').count).toBe(0);
  });

  it('an advance kept as a GOT entry later settles a new bill in the party balance', () => {
    const bills = [bill('a', '2025-03-01', 1000, { payments: [{ id: 'x', date: '2025-03-05', amount: 1000 }] }), bill('b', '2025-03-08', 300)];
    const advance = { id: 'e1', type: 'GOT', amount: 300, date: '2025-03-05T09:00:00.000Z', partyName: 'Asha', partyPhone: '9876543210', accountType: 'business' };
    const [party] = buildLedgerParties(bills, [advance], []);
    expect(party.totalBalance).toBe(0);
    expect(buildLedgerParties(bills, [advance], [], '2025-03-06')[0].totalBalance).toBe(-300);
  });

  it('routes a receipt to the bills only while one still owes more than 0.10', () => {
    const party = { name: 'Asha', phone: '9876543210' };
    expect(hasPendingBills([bill('a', '2025-03-01', 100)], party)).toBe(true);
    expect(hasPendingBills([bill('a', '2025-03-01', 100, { payments: [{ amount: 99.95 }] })], party)).toBe(false);
    expect(hasPendingBills([bill('a', '2025-03-01', 100, { status: 'Cancelled' })], party)).toBe(false);
    expect(hasPendingBills([bill('a', '2025-03-01', 100)], { name: 'Asha', phone: '111' })).toBe(false);
  });

  it('stores entry dates: a bare date at noon UTC, a timed one unchanged', () => {
    expect(entryDate('2025-03-01')).toBe('2025-03-01T12:00:00.000Z');
    expect(entryDate('2025-03-01T08:30:00.000Z')).toBe('2025-03-01T08:30:00.000Z');
    expect(entryDate('', new Date('2025-01-02T03:04:05.000Z'))).toBe('2025-01-02T03:04:05.000Z');
  });
});

describe('one balance for the Ledger Book and the statement', () => {
  const customers = [{ phone: '9876543210', group: '' }];
  const cases: [string, Row[], Row[], number][] = [
    ['credit bill, later payment', [bill('a', '2025-03-03T10:00:00+05:30', 1000, { payments: [{ id: 'p', date: '2025-03-10T10:00:00+05:30', amount: 400, mode: 'upi' }] })], [], 600],
    ['cash bill counts nothing', [bill('a', '2025-03-03', 700, { paymentMethod: 'cash' })], [], 0],
    ['split bill with a cheque share', [bill('a', '2025-03-03', 1000, { paymentMethod: 'split', paymentSplit: { cash: 50, cheque: 30 } })], [], 200],
    ['deleted and cancelled bills alike', [bill('a', '2025-03-03', 500, { isDeleted: true }), bill('b', '2025-03-03', 500, { status: 'cancelled' }), bill('c', '2025-03-04', 100)], [], 100],
    ['credit note of a deleted bill is ignored', [bill('a', '2025-03-03', 500, { isDeleted: true }), bill('cn', '2025-03-04', -200, { type: 'credit_note', originalInvoiceId: 'a' }), bill('c', '2025-03-04', 100)], [], 100],
    ['credit note refunded in cash leaves no advance', [bill('a', '2025-03-03', 500), bill('cn', '2025-03-04', -200, { type: 'credit_note', originalInvoiceId: 'a', paymentMethod: 'cash', payments: [{ method: 'cash', amount: 200, type: 'refund' }] })], [], 500],
    ['credit note to the account lowers the due', [bill('a', '2025-03-03', 500), bill('cn', '2025-03-04', -200, { type: 'credit_note', originalInvoiceId: 'a', paymentMethod: 'credit' })], [], 300],
    ['direct entries and an overpayment', [bill('a', '2025-03-03', 100)], [
      { id: 'g', type: 'GAVE', amount: 250, date: '2025-03-02T12:00:00.000Z', partyName: 'Asha', partyPhone: '9876543210' },
      { id: 'r', type: 'GOT', amount: 400, date: '2025-03-05T12:00:00.000Z', partyName: 'Asha', partyPhone: '9876543210' },
      { id: 't', type: 'GOT', amount: 999, date: '2025-03-05T12:00:00.000Z', accountType: 'ca_tds_credit' },
    ], -50],
  ];
  it.each(cases)('%s', (_, invoices, entries, balance) => {
    const parties = buildLedgerParties(invoices, entries, customers);
    const total = parties.reduce((s, p) => s + p.totalBalance, 0);
    expect(total).toBeCloseTo(balance, 2);
    for (const p of parties) {
      const rows = buildPartyStatement(p.id, ledgerMovements(invoices, entries, customers));
      expect(statementTotals(rows).balance).toBeCloseTo(p.totalBalance, 2);
    }
  });

  it('as of a day: bills and payments after it do not count yet', () => {
    const invoices = [bill('a', '2025-03-03T10:00:00+05:30', 1000, { payments: [{ id: 'p', date: '2025-03-10T10:00:00+05:30', amount: 400 }] })];
    expect(buildLedgerParties(invoices, [], [], '2025-03-05')[0].totalBalance).toBe(1000);
    expect(buildLedgerParties(invoices, [], [], '2025-03-10')[0].totalBalance).toBe(600);
    expect(buildLedgerParties(invoices, [], [], '2025-03-02')).toEqual([]);
  });

  it('same name and phone in two groups are two parties', () => {
    const parties = buildLedgerParties([bill('a', '2025-03-03', 100, { customerGroup: 'North' }), bill('b', '2025-03-03', 200, { customerGroup: 'South' })], [], []);
    expect(parties.map((p) => p.group).sort()).toEqual(['North', 'South']);
  });

  it('statement rows: the bill before its payment at the same instant, newest first, totals by account', () => {
    const at = '2025-03-03T10:00:00+05:30';
    const invoices = [bill('a', at, 1000, { invoiceNo: 'INV-1', payments: [{ id: 'p1', date: at, amount: 400, mode: 'upi', accountType: 'personal' }, { id: 'p2', date: '2025-03-04T10:00:00+05:30', amount: 650 }] })];
    const [party] = buildLedgerParties(invoices, [], []);
    const rows = buildPartyStatement(party.id, ledgerMovements(invoices, [], []));
    expect(rows.map((r) => [r.id, r.type, r.runningBalance])).toEqual([['pay-p2', 'CREDIT', -50], ['pay-p1', 'CREDIT', 600], ['inv-a', 'DEBIT', 1000]]);
    expect(rows[1].desc).toBe('Payment Received (UPI)');
    expect(statementTotals(rows)).toMatchObject({ toCollect: 0, advance: 50, totalCredit: 1000, business: 650, personal: 400, remaining: -50 });
  });
});
