import { describe, expect, it } from 'vitest';
import type { InvoiceItem } from '../sales/invoiceRecord';
import { applyReturnMode, checkReturnFromHistory, exchangeOffered, getReturnEligibility, isBillReturnable, partlyReturnedLabel, returnPanelTag, type ExchangePolicy } from './returnRules';

const at = (s: string) => new Date(s).getTime();

describe('return eligibility', () => {
  const policy: ExchangePolicy = {
    categories: {
      Mobiles: { allowed: false },
      Clothes: { subcategories: { Innerwear: { allowed: false } } },
      Food: { subcategories: { Fresh: { allowed: false }, Frozen: { allowed: false } } },
      Sale: { salesValidity: 0 },
    },
  };
  it.each([
    [{ category: 'mobiles' }, "Returns disabled for category 'mobiles'"],
    [{ category: 'Clothes', subCategory: 'innerwear' }, "Returns disabled for 'Clothes → innerwear'"],
    [{ category: 'Food' }, "All subcategories in 'Food' are disabled"],
    [{ category: 'Sale' }, "Returns disabled (0-Day Policy) for 'Sale'"],
    [{ category: 'Repairs', type: 'service' }, 'Global Service Returns are Disabled'],
    [{ category: 'General', billCategory: 'service' }, 'Global Service Returns are Disabled'],
  ])('%j is refused: %s', (info, reason) => expect(getReturnEligibility(info, policy)).toEqual({ allowed: false, reason, isExpired: false }));

  it('turns sales returns off globally', () => {
    expect(getReturnEligibility('General', { salesAllowed: false }).reason).toBe('Global Sales Returns are Disabled');
    expect(getReturnEligibility('General', {}).allowed).toBe(true);
  });

  it('counts the 7-day window in India calendar days, the sale day being day 1', () => {
    const sold = '2026-12-01T23:30:00+05:30';
    expect(getReturnEligibility('General', {}, sold, at('2026-12-07T23:59:59.999+05:30')).allowed).toBe(true);
    expect(getReturnEligibility('General', {}, sold, at('2026-12-08T00:00:00+05:30'))).toEqual({
      allowed: false, reason: 'Return period ended (7-day policy, IST calendar)', isExpired: true,
    });
    expect(getReturnEligibility({ category: 'General', type: 'service' }, { serviceAllowed: true }, sold, at('2026-12-30T12:00:00+05:30')).allowed).toBe(true);
  });
});

describe('returning a line of an earlier bill', () => {
  const ok = { allowed: true, reason: '', isExpired: false };
  const expired = { allowed: false, reason: 'Return period ended (7-day policy, IST calendar)', isExpired: true };
  const line = { id: 'l', qty: 3, returnedQty: 1 };
  it.each([
    [{ line, billCompanyId: 'co2' }, { ok: false, message: 'Cannot return an item from an invoice belonging to another company.' }],
    [{ line: { ...line, locked: true } }, { ok: false, message: 'This line is locked (processed)' }],
    [{ line: { ...line, returnedQty: 3 } }, { ok: false, message: 'This item has already been fully returned!' }],
    [{ eligibility: expired }, { ok: false, message: `Blocked: ${expired.reason}` }],
    [{ eligibility: expired, canOverride: true }, { ok: true, override: 'Permission Override: Expired return allowed' }],
    [{}, { ok: true }],
  ])('%j → %j', (over, result) => {
    expect(checkReturnFromHistory({ line, billCompanyId: 'default', companyId: 'default', eligibility: ok, canOverride: false, ...over })).toEqual(result);
  });

  it('shows 2/3 after one of three came back, and RETURNED once all did', () => {
    expect(partlyReturnedLabel(line)).toBe('(2/3)');
    expect(returnPanelTag({ ...line, returnedQty: 3 }, ok).tag).toBe('RETURNED');
    expect(returnPanelTag(line, expired).tag).toBe('EXPIRED');
    expect(returnPanelTag(line, ok).tag).toBe('RETURN');
  });

  // Today's bills in exchange mode: returnable while any sold line can still come back.
  it.each<[string, Partial<InvoiceItem>[], boolean]>([
    ['one line left to return among returned and locked ones', [{ id: 'a', qty: 1, returnedQty: 1 }, { id: 'b', qty: 2, locked: true }, { id: 'c', qty: 2, returnedQty: 1 }], true],
    ['every line returned or locked', [{ id: 'a', qty: 1, returnedQty: 1 }, { id: 'b', qty: 2, locked: true }], false],
    ['only an exchange addition and a return line', [{ id: 'x', qty: 1, isExchangeAddition: true }, { id: 'r', qty: -1 }], false],
    ['a line the policy blocks', [{ id: 'blocked', qty: 1 }], false],
    ['no lines', [], false],
  ])('returnable bill: %s', (_name, items, want) => {
    const eligibility = (l: Partial<InvoiceItem>) => (l.id === 'blocked' ? expired : ok);
    expect(isBillReturnable({ items }, eligibility)).toBe(want);
  });
});

describe('return marks on a saved exchange', () => {
  it('locks returns and replacements, and raises the returned count of the line they return', () => {
    const lines = applyReturnMode<Partial<InvoiceItem>>(
      [
        { id: 's', description: 'A', qty: 2 },
        { id: 'r', description: 'A', qty: -1, originalItemId: 's' },
        { id: 'n', description: 'B', qty: 1, isExchangeReplacementLine: true },
      ],
      'auto',
      'T',
    );
    expect(lines.map((l) => [l.id, l.locked ?? false, l.lockReason ?? '', l.returnedQty ?? 0])).toEqual([
      ['s', false, '', 1],
      ['r', true, 'Returned', 0],
      ['n', true, 'Exchange replacement', 0],
    ]);
  });
});

describe('when exchange mode is offered', () => {
  const now = Date.parse('2026-03-20T10:00:00+05:30');
  const shirt = { info: { category: 'Clothes' } };
  it.each([
    ['a sales bill with a returnable line', 'sales', {}, [shirt], true],
    ['nothing that could come back', 'sales', {}, [], false],
    ['sales returns switched off', 'sales', { salesAllowed: false }, [shirt], false],
    ['only a category that takes no returns', 'sales', { categories: { Clothes: { allowed: false } } }, [shirt], false],
    ['an earlier bill past its window', 'sales', {}, [{ ...shirt, saleDate: '2026-03-01T10:00:00+05:30' }], false],
    ['a service bill by default', 'service', {}, [{ info: { type: 'spare' } }], false],
    ['a service bill where service returns are on', 'service', { serviceAllowed: true }, [{ info: { type: 'spare' } }], true],
  ] as const)('%s', (_, billCategory, policy, candidates, offered) => {
    expect(exchangeOffered({ billCategory, policy: policy as ExchangePolicy, candidates, now })).toBe(offered);
  });
});
