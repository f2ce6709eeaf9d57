import { describe, expect, it } from 'vitest';
import { emptyLoanList } from './loanList';

describe('an empty loan list', () => {
  it.each([
    ['settled', false, 'loans.emptyBy.settled', false], ['archived', false, 'loans.emptyBy.archived', false],
    ['active', false, 'loans.emptyHelp', true], ['active', true, 'loans.emptyHelp', false],
    ['dueToday', false, 'loans.emptyBy.dueToday', true], ['missed', true, 'loans.emptyBy.missed', false],
  ] as const)('under %s (company has loans: %s) says %s, add button %s', (filter, has, help, add) => {
    expect(emptyLoanList(filter, has)).toEqual({ help, add });
  });
});
