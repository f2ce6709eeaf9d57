import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import { buildDepositChallan, buildReviewEntry, creditEventProblem, depositProblem, findReview, REVIEW_KEYS, reviewForm, reviewSnapshot, type CreditForm, type DepositForm } from './caRecords';
import { computeGstSetOff } from './complianceRules';
import { saveComplianceRecord, voidComplianceEvent } from './complianceSave';
import { form131Rows } from './form131';

const scope = { storeId: 'st', companyId: 'default' };
const blankReview = () => ({ amounts: Object.fromEntries(REVIEW_KEYS.map((k) => [k, '0'])), igstPriority: 'cgst' as const, reviewed: false, filingReference: '', paymentReference: '' });

describe('GST review', () => {
  it.each([['-1'], ['abc'], ['1e999']])('refuses an amount of %s', (v) => {
    const f = blankReview();
    f.amounts.cash_cgst = v;
    expect(reviewSnapshot(f, '2026-11')).toEqual({ problem: 'GST review amounts must be nonnegative numbers.' });
  });

  it('keeps one entry per company and month, and its snapshot drives the set-off', () => {
    const f = { ...blankReview(), reviewed: true, igstPriority: 'sgst' as const };
    f.amounts = { ...f.amounts, opening_igst: '100', cash_sgst: '', rcm_cgst: '5' };
    const r = reviewSnapshot(f, '2026-11');
    if (!('snapshot' in r)) throw new Error('refused');
    const first = buildReviewEntry(undefined, r.snapshot, '2026-11', scope, 'r1');
    expect(first).toMatchObject({ id: 'r1', accountType: 'ca_gst_review', type: 'GOT', amount: 0, date: '2026-11-01', snapshot: { period: '2026-11', opening_igst: 100, cash_sgst: 0 } });
    const again = buildReviewEntry(first, { ...r.snapshot, reviewed: false }, '2026-11', scope, 'r2');
    expect(again.id).toBe('r1');
    const ledger = [{ ...first, companyId: 'other' }, first];
    expect(findReview(ledger, '2026-11', 'default')).toBe(first);
    expect(findReview(ledger, '2026-12', 'default')).toBeUndefined();
    expect(reviewForm(first)).toMatchObject({ igstPriority: 'sgst', reviewed: true, amounts: { opening_igst: '100' } });
    // 100 of opening IGST pays SGST 60 first, then CGST 40; CGST 20 left plus reverse charge 5 in cash
    const s = computeGstSetOff({ igst: 0, cgst: 60, sgst: 60 }, { igst: 0, cgst: 0, sgst: 0 }, first);
    expect([s.cgst, s.sgst, s.total, s.reviewed]).toEqual([25, 0, 25, true]);
  });
});

const deduction = { id: 'purchase:p1', date: '2026-11-03', party: 'Star', kind: 'income', section: '393', amount: 1000 };

describe('government deposits', () => {
  const form = (over: Partial<DepositForm>): DepositForm => ({ kind: 'income', deductionId: deduction.id, date: '2026-11-05', amount: '1000', reference: 'CH1', ...over });

  it('refuses a second deposit once the deduction is fully placed, but not after that deposit is voided', () => {
    const first = buildDepositChallan(form({}), deduction, scope, 'c1');
    expect(first).toMatchObject({ tax_amount: 1000, challan_no: 'CH1', allocations: [{ eventId: 'purchase:p1', amount: 1000 }], tdsKind: 'income' });
    expect(depositProblem(form({ amount: '0.01' }), [deduction], [first])).not.toBe('');
    expect(depositProblem(form({ amount: '1000' }), [deduction], [{ ...first, voided: true }])).toBe('');
  });

  it.each<[string, Partial<DepositForm>]>([
    ['a partial deposit within the balance', { amount: '400.004' }],
  ])('accepts %s', (_, over) => expect(depositProblem(form(over), [deduction], [buildDepositChallan(form({ amount: '600' }), deduction, scope, 'c')])).toBe(''));

  it.each<[string, Partial<DepositForm>]>([
    ['no reference', { reference: ' ' }], ['a bad date', { date: '05-11-2026' }], ['zero', { amount: '0' }], ['the other system', { kind: 'gst' }], ['over the balance', { amount: '1000.01' }],
  ])('refuses %s', (_, over) => expect(depositProblem(form(over), [deduction], [])).toMatch(/^Choose a deduction/));
});

describe('tax credit events', () => {
  const receipts = [{ id: 'i1', kind: 'income', amount: 100 }];
  const form = (over: Partial<CreditForm>): CreditForm => ({ kind: 'income', invoiceId: 'i1', action: 'confirmed', amount: '60', reference: 'Form 26AS', ...over });
  const event = (caAction: string, amount: number, extra = {}) => ({ id: caAction, accountType: 'ca_tds_credit', invoiceId: 'i1', tdsKind: 'income', caAction, amount, ...extra });

  it('counts confirmations against confirmations and adjustments with refunds', () => {
    const ledger = [event('confirmed', 60), event('adjusted', 30)];
    expect(creditEventProblem(form({ amount: '40' }), receipts, ledger)).toBe('');
    expect(creditEventProblem(form({ amount: '41' }), receipts, ledger)).toBe('Credit events cannot exceed TDS recorded on the invoice.');
    expect(creditEventProblem(form({ action: 'refunded', amount: '71' }), receipts, ledger)).toBe('Credit events cannot exceed TDS recorded on the invoice.');
    expect(creditEventProblem(form({ action: 'refunded', amount: '70' }), receipts, [...ledger, event('refunded', 50, { voided: true })])).toBe('');
  });

  it.each<Partial<CreditForm>>([{ invoiceId: '' }, { amount: '-5' }, { reference: '' }, { kind: 'gst' }])('refuses an incomplete event %o', (over) => {
    expect(creditEventProblem(form(over), receipts, [])).toBe('Select the invoice, amount and evidence reference.');
  });
});

describe('saving and voiding on the device', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`compliance-save-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('refuses a user who is not the owner and writes nothing', async () => {
    await expect(saveComplianceRecord(false, 'tds_challans', { id: 'c1' }, db)).rejects.toThrow('Your account cannot edit compliance records.');
    await expect(voidComplianceEvent(false, 'tds_challans', { id: 'c1' }, scope, db)).rejects.toThrow('Your account cannot edit compliance records.');
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('voiding a challan keeps a void copy first and sets its purchases back to pending', async () => {
    const challan = await saveComplianceRecord(true, 'tds_challans', { id: 'c1', storeId: 'st', companyId: 'default', tax_amount: 50, challan_no: '00145' }, db);
    await db.purchases.bulkPut([{ id: 'p1', tdsStatus: 'deposited', tdsChallanId: 'c1', tdsAmount: 50 }, { id: 'p2', tdsStatus: 'deposited', tdsChallanId: 'c9' }]);
    await voidComplianceEvent(true, 'tds_challans', challan, scope, db);
    const [copy] = await db.ledger_entries.toArray();
    expect(copy).toMatchObject({ accountType: 'ca_tds_void', amount: 0, note: 'Voided accounting event c1', snapshot: { table: 'tds_challans', original: { id: 'c1', tax_amount: 50 } } });
    expect(await db.tds_challans.get('c1')).toMatchObject({ voided: true, synced: 0 });
    expect(await db.purchases.get('p1')).toMatchObject({ tdsStatus: 'pending', tdsChallanId: null, synced: 0 });
    expect(await db.purchases.get('p2')).toMatchObject({ tdsStatus: 'deposited' });
    const queue = await db.syncQueue.toArray();
    expect(queue.map((q) => [q.table, q.action])).toEqual([['tds_challans', 'INSERT'], ['ledger_entries', 'UPDATE'], ['tds_challans', 'UPDATE'], ['purchases', 'UPDATE']]);
  });
});

describe('Form 131 rows', () => {
  it('lists only the supplier\'s deposited deductions, with the challan number or "Pending"', () => {
    const p = (id: string, over = {}) => ({ id, supplierId: 's1', date: '2026-11-02T10:00:00+05:30', tdsStatus: 'deposited', tdsAmount: 10, taxable: 1000, tdsRate: 1, ...over });
    const rows = form131Rows(p('a'), [p('a', { tdsChallanId: 'c1' }), p('b', { tdsChallanId: 'gone', date: '2026-10-01' }), p('c', { tdsStatus: 'pending' }), p('d', { supplierId: 's2' })], [{ id: 'c1', challan_no: '00145' }]);
    expect(rows).toEqual([
      { date: '2026-10-01', section: 'Sec 393', amount: 1000, rate: 1, tds: 10, challan: 'Pending' },
      { date: '2026-11-02', section: 'Sec 393', amount: 1000, rate: 1, tds: 10, challan: '00145' },
    ]);
  });
});
