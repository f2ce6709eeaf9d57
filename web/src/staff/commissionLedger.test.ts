import { describe, expect, it } from 'vitest';
import { buildLedgerRows, commissionHistoryEntries, commissionPaymentRecords, commissionResetRecords, lockResetErrorKey, payableCompanyOf, payableOf, splitCommissionPayment } from './commissionLedger';

const user = { id: 'u1', name: 'Asha', role: 'staff' };

describe('commission ledger', () => {
  it('earned 500, one commission payout of 200: balance 300; a salary or loan repayment changes nothing', () => {
    const commissions = [{ staff_id: 'u1', amount: 300 }, { staff_id: 'u1', amount: 200 }, { staff_id: 'u2', amount: 999 }];
    const payouts = [
      { staff_id: 'u1', amount: 200, payout_type: 'commission', payment_source: 'personal' },
      { staff_id: 'u1', amount: 15000, payout_type: 'salary' },
      { staff_id: 'u1', amount: 500, payout_type: 'advance_recovery' },
    ];
    const [row] = buildLedgerRows([user], commissions, payouts, null, 's1');
    expect(row).toMatchObject({ totalEarned: 500, totalPaid: 200, balance: 300, personalPaid: 200, isBoth: false });
  });

  it('a two-company user pays at most the active company\'s balance', () => {
    const settings = { storeId: 's1', companies: [{ id: 'c1', name: 'Main', isDefault: true }, { id: 'c2', name: 'Second' }] };
    const two = { ...user, allowedCompanies: ['c1', 'c2'] };
    const [row] = buildLedgerRows([two], [{ staff_id: 'u1', amount: 300, company_id: 'c1' }, { staff_id: 'u1', amount: 100, company_id: 'c2' }], [], settings, 's1');
    expect(row).toMatchObject({ isBoth: true, balance1: 300, balance2: 100, balance: 400 });
    expect(payableOf(row, 'c2', settings, 's1')).toBe(100);
    expect(payableOf(row, 'c1', settings, 's1')).toBe(300);
  });

  it('a payment writes a commission payout and its linked "Staff Commission" expense', () => {
    const { payout, expense } = commissionPaymentRecords({ storeId: 's1', companyId: 'c1', staff: { id: 'u1', name: 'Asha' }, amount: 150.256, method: 'cash', source: 'business', note: 'Ref 7' });
    expect(payout).toMatchObject({ payout_type: 'commission', amount: 150.26, staff_id: 'u1' });
    expect(expense).toMatchObject({ category: 'Staff Commission', staffPayoutId: payout.id, description: 'Staff commission — Asha · Ref 7' });
  });
});

describe('commission reset', () => {
  it('takes the user\'s own records of its company, with the expenses of those payouts only', () => {
    const settings = { companies: [{ id: 'c1', isDefault: true }, { id: 'c2' }] };
    const [row] = buildLedgerRows([{ id: 'u1', name: 'Ravi', allowed_companies: ['c1'] }], [], [], settings, 's1');
    const commissions = [{ id: 'k1', staff_id: 'u1', company_id: 'c1', amount: 10 }, { id: 'k2', staff_id: 'u1', company_id: 'c2', amount: 5 }, { id: 'k3', staff_id: 'u2', company_id: 'c1', amount: 7 }];
    const payouts = [{ id: 'p1', staff_id: 'u1', company_id: 'c1', payout_type: 'commission', amount: 4 }, { id: 'p2', staff_id: 'u1', company_id: 'c1', payout_type: 'salary', amount: 900 }];
    const expenses = [{ id: 'e1', staffPayoutId: 'p1' }, { id: 'e2', staffPayoutId: 'p2' }, { id: 'e3' }];
    expect(commissionResetRecords(row, commissions, payouts, expenses, settings, 's1')).toEqual({ commissions: ['k1'], payouts: ['p1'], expenses: ['e1'] });
  });
});

describe('commission history', () => {
  const settings = { companies: [{ id: 'c1', isDefault: true }, { id: 'c2' }] };
  const payouts = [
    { id: 'a', staff_id: 'u1', company_id: 'c1', payout_type: 'commission', amount: 4, date: '2026-12-01' },
    { id: 'b', staff_id: 'u1', company_id: 'c2', payout_type: 'commission', amount: 5, date: '2026-12-03' },
    { id: 'c', staff_id: 'u1', company_id: 'c1', payout_type: 'salary', amount: 900, date: '2026-12-04' },
    { id: 'd', staff_id: 'u1', company_id: 'c1', payout_type: 'commission', amount: 6, date: '2026-12-05' },
  ];
  it.each([
    ['a one-company user sees only its company\'s payments', ['c2'], ['b']],
    ['a two-company user sees both, newest first', ['c1', 'c2'], ['d', 'b', 'a']],
  ])('%s', (_name, allowed, ids) => {
    const [row] = buildLedgerRows([{ id: 'u1', allowed_companies: allowed }], [], [], settings, 's1');
    expect(commissionHistoryEntries(row, payouts, settings, 's1').map((p) => p.id)).toEqual(ids);
  });
});

describe('a two-company commission payment', () => {
  const settings = { storeId: 's1', companies: [{ id: 'c1', name: 'Main', isDefault: true }, { id: 'c2', name: 'Second' }] };
  const [row] = buildLedgerRows([{ ...user, allowedCompanies: ['c1', 'c2'] }],
    [{ staff_id: 'u1', amount: 300, company_id: 'c1' }, { staff_id: 'u1', amount: 100, company_id: 'c2' }], [], settings, 's1');
  it('pays from the active company, at most that company\'s balance, skipping empty portions', () => {
    expect(payableCompanyOf(row, 'c2', settings, 's1')?.id).toBe('c2');
    expect(splitCommissionPayment(row, [{ companyId: 'c2', amount: 100 }, { companyId: 'c1', amount: 0 }]))
      .toEqual({ ok: true, portions: [{ companyId: 'c2', companyName: 'Second', amount: 100 }], payAmount: 100 });
  });
  it.each([
    ['above the balance', [{ companyId: 'c2', amount: 100.01 }], 'Amount for Second cannot be more than the balance (₹100.00).'],
    ['nothing to pay', [{ companyId: 'c1', amount: 0 }], 'Please enter a valid amount'],
  ])('refuses %s', (_name, portions, error) => {
    expect(splitCommissionPayment(row, portions)).toEqual({ ok: false, error });
  });
});

describe('a refused passport reset', () => {
  it.each([
    ['no_passport_to_reset', 'staff.expenseLock.noPassport'], ['staff_not_in_store', 'staff.expenseLock.notInStore'], ['not_allowed', 'staff.expenseLock.notInStore'],
    ['not_owner', 'staff.expenseLock.notOwner'], ['timeout', 'staff.expenseLock.failed'], [undefined, 'staff.expenseLock.failed'],
  ])('%s reads %s', (code, key) => expect(lockResetErrorKey(code)).toBe(key));
});
