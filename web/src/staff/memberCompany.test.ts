import { describe, expect, it } from 'vitest';
import { editorCompanyChoice, isCompanyTransfer, memberCompanyFields, splitSalaryShare } from './memberCompany';

const companies = [{ id: 'c1', name: 'Main' }, { id: 'c2', name: 'Side' }, { id: 'c3', name: 'Third' }];

describe('an employee\'s companies', () => {
  it.each([
    ['a new employee', {}, { mode: 'all' }],
    ['company "both"', { company_id: 'both' }, { mode: 'all' }],
    ['several assigned', { company_id: 'c1', assigned_companies: ['c1', 'c2'] }, { mode: 'all' }],
    ['one company', { company_id: 'c2', assigned_companies: ['c2'] }, { mode: 'one', companyId: 'c2' }],
  ])('%s opens as %j', (_name, member, want) => {
    expect(editorCompanyChoice(member)).toEqual(want);
  });

  it('stores every company for "all", the chosen one (else the first) for one, and the default in a one-company store', () => {
    expect(memberCompanyFields({ mode: 'all' }, companies)).toEqual({ company_id: 'both', assigned_companies: ['c1', 'c2', 'c3'] });
    expect(memberCompanyFields({ mode: 'one', companyId: 'c3' }, companies)).toEqual({ company_id: 'c3', assigned_companies: ['c3'] });
    expect(memberCompanyFields({ mode: 'one', companyId: 'gone' }, companies)).toEqual({ company_id: 'c1', assigned_companies: ['c1'] });
    expect(memberCompanyFields({ mode: 'all' }, [companies[0]])).toEqual({ company_id: 'default', assigned_companies: ['default'] });
  });

  it('a salary of 25,000 over three companies is 8,333 each', () => {
    expect(splitSalaryShare(25000, 3)).toBe(8333);
  });

  it('only a stored employee moved from one company to another is a transfer', () => {
    const stored = { id: 'm1', company_id: 'c1', assigned_companies: ['c1'] };
    expect(isCompanyTransfer(stored, { mode: 'one', companyId: 'c2' })).toBe(true);
    expect(isCompanyTransfer(stored, { mode: 'one', companyId: 'c1' })).toBe(false);
    expect(isCompanyTransfer({ id: 'm1', company_id: 'both' }, { mode: 'one', companyId: 'c2' })).toBe(false);
    expect(isCompanyTransfer({ company_id: 'c1' }, { mode: 'one', companyId: 'c2' })).toBe(false);
  });
});
