import { describe, expect, it } from 'vitest';
import {
  commissionFormFromRule, commissionRuleRecord, commissionRuleValues, defaultCommission, defaultStaffForm, getRuleTypeInvoicePermissions,
  isDeferrableError, parseTierConfig, ruleCompanyId, validatePersonName, validateStaffPhone, type CommissionForm,
} from './staffForm';

describe('staff checks', () => {
  it.each([
    ['12345', 'Full name cannot be numbers only. Use a name with letters (e.g. test01)'],
    ['', 'Full name is required'],
    ['#$%', 'Full name must include at least one letter (e.g. test45, not only numbers or symbols).'],
    ['test01', null], ['रमेश', null], ['ರಮೇಶ್', null],
  ])('name %j', (name, message) => expect(validatePersonName(name, 'Full name')).toBe(message));

  it.each([['+91 98765-43210', null], ['98765 4321', 'Phone number must be at least 10 digits'], ['  ', 'Phone is required']])(
    'phone %j', (phone, message) => expect(validateStaffPhone(phone)).toBe(message));

  it('a new form starts from the cashier preset with sales invoices and the main company', () => {
    const f = defaultStaffForm('main');
    expect(f.permissions).toMatchObject({ invoicesCreate: true, serviceInvoicesCreate: false, posAccess: true });
    expect(f.allowedCompanies).toEqual(['main']);
    expect(getRuleTypeInvoicePermissions('both')).toEqual({ invoicesCreate: true, serviceInvoicesCreate: true });
  });
});

describe('commission rules', () => {
  const c = (over: Partial<CommissionForm>): CommissionForm => ({ ...defaultCommission(), enabled: true, ...over });
  it.each([
    ['product rule without a product', c({ targetType: 'product' }), 'Select a product for the commission rule.'],
    ['both-kinds category rule without categories', c({ type: 'both', targetType: 'category' }), 'Select at least one sales or service category for commission.'],
    ['category rule without a category', c({ targetType: 'category' }), 'Select a category for the commission rule.'],
    ['tiered rule on a category', c({ commissionType: 'tiered_step', targetType: 'category' }), 'Tiered commission requires All Products (global) scope.'],
    ['tiered rule with mixed rates', c({ commissionType: 'tiered_step', paymentMethod: 'mixed' }), 'Tiered commission cannot use mixed payment rates.'],
    ['tiered rule without a paying step', c({ commissionType: 'tiered_step', tierSteps: [{ minSales: '1000', payout: '0' }] }), 'Add at least one milestone with minimum sales and payout.'],
    ['custom period without dates', c({ commissionType: 'tiered_step', tierPeriod: 'custom', tierSteps: [{ minSales: '1000', payout: '50' }] }), 'Select start and end dates for the custom period.'],
  ])('refuses a %s', (_l, form, error) => expect(commissionRuleValues(form)).toEqual({ ok: false, error }));

  it('stores targets as the back end reads them', () => {
    const both = commissionRuleValues(c({ type: 'both', targetType: 'category', salesCategories: ['Sarees'], serviceCategories: ['Stitching'] }));
    expect(both).toMatchObject({ ok: true, values: { target_id: '{"sales":["Sarees"],"service":["Stitching"]}' } });
    expect(commissionRuleValues(c({ type: 'both', targetType: 'product', targetId: 'p1', value: '2' }))).toMatchObject({ ok: true, values: { target_type: 'global', target_id: null, value: 2 } });
    const tier = commissionRuleValues(c({ commissionType: 'tiered_step', value: '9', tierSteps: [{ minSales: '5000', payout: '200' }, { minSales: '', payout: '9' }] }));
    expect(tier).toMatchObject({ ok: true, values: { value: 0, tier_config: { period: 'month', steps: [{ min_sales: 5000, payout: 200 }] } } });
  });

  it.each([
    [[], 2, 'all'], [['all'], 2, 'all'], [['a', 'b'], 2, 'all'], [['b'], 2, 'b'], [['a'], 0, 'a'], [['a', 'b'], 0, 'all'],
  ])('a member assigned %j in a store with %i companies gets company %s', (assigned, count, want) => expect(ruleCompanyId(assigned, count)).toBe(want));

  it('an existing rule keeps its id and creation time, and reads back into the form', () => {
    const form = c({ type: 'both', targetType: 'category', salesCategories: ['Sarees'], serviceCategories: [] , value: '5' });
    const v = commissionRuleValues(form);
    if (!v.ok) throw new Error(v.error);
    const rule = commissionRuleRecord(form, v.values, { staffId: 's1', staffName: 'Ravi', storeId: 'st', companyId: 'all' }, { id: 'r1', created_at: '2026-01-01' });
    expect(rule).toMatchObject({ id: 'r1', created_at: '2026-01-01', name: 'Personal Rule - Ravi', staffId: 's1', payment_method: null, company_id: 'all' });
    expect(commissionFormFromRule(rule, 'Ravi')).toMatchObject({ enabled: true, targetId: '', salesCategories: ['Sarees'], value: '5', paymentMethod: 'all' });
  });

  it('reads tier settings defensively and knows which cloud errors may wait', () => {
    expect(parseTierConfig('{"period":"week","steps":[{"min_sales":-5,"payout":10},{"payout":0},{},{},{"payout":3}]}'))
      .toEqual({ period: 'month', custom_start: null, custom_end: null, steps: [{ min_sales: 0, payout: 10 }] });
    expect([isDeferrableError({ code: '23503' }), isDeferrableError({ message: 'HTTP 409 Conflict' }), isDeferrableError({ message: 'timeout' })]).toEqual([true, true, false]);
  });
});
