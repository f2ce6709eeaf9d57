import { describe, expect, it } from 'vitest';
import { gstinCheckCharacter, hasValidGstinCheckDigit, isValidGstin, normalizeStateName, parseGstinAnswer, pickBuyerState } from './gstin';

// 27AAPFU0939F1ZV is a published sample whose 15th character is its check digit.
const GOOD = '27AAPFU0939F1ZV';

describe('GSTIN format and check digit', () => {
  it.each([
    [` ${GOOD.toLowerCase()} `, true],
    [GOOD.slice(0, 14), false],
    ['27AAPFU0939F1XV', false],
  ])('%j valid format: %s', (text, ok) => expect(isValidGstin(text)).toBe(ok));

  it('computes the check character over the first 14', () => {
    expect(gstinCheckCharacter(GOOD.slice(0, 14))).toBe('V');
    expect(hasValidGstinCheckDigit(GOOD)).toBe(true);
    expect(hasValidGstinCheckDigit('27AAPFU0939F1ZW')).toBe(false);
  });
});

describe('state names', () => {
  it.each([
    ['orissa', 'Odisha'],
    ['Daman and Diu', 'Dadra and Nagar Haveli and Daman and Diu'],
    ['  tamil   nadu ', 'Tamil Nadu'],
    ['NCT of Delhi', 'Delhi'],
    ['Atlantis', 'Other'],
    ['', ''],
  ])('%j → %j', (text, out) => expect(normalizeStateName(text)).toBe(out));

  it('trusts the state of the GSTIN code over what the registry answered', () => {
    expect(pickBuyerState(GOOD, 'Somewhere')).toBe('Maharashtra');
    expect(pickBuyerState('99AAPFU0939F1ZV', 'kerala')).toBe('Kerala');
  });
});

describe('the registry answer', () => {
  it('reads a full taxpayer record', () => {
    const r = parseGstinAnswer(GOOD, { flag: true, data: { lgnm: 'Acme Traders', tradeNam: 'Acme', sts: 'Active', pradr: { addr: { bnm: 'Plot 4', loc: 'Pune', pncd: '411001' } } } });
    expect(r).toMatchObject({ businessName: 'Acme Traders', tradeName: 'Acme', status: 'Active', address: 'Plot 4, Pune, 411001', state: 'Maharashtra', stateCode: '27' });
    expect(r._fallback).toBeUndefined();
  });

  it('keeps the state of the code when the registry declines, and says why', () => {
    const r = parseGstinAnswer(GOOD, { flag: false, message: 'Not found', errorCode: 'E404' });
    expect(r).toMatchObject({ status: 'Not found · E404', state: 'Maharashtra', _fallback: true });
    expect(parseGstinAnswer(GOOD, { flag: false }).status).toBe('GST lookup declined');
  });

  it('marks a name-only answer as complete and an empty one as partial', () => {
    expect(parseGstinAnswer(GOOD, { lgnm: 'Only Name' })._fallback).toBeUndefined();
    expect(parseGstinAnswer(GOOD, { gstin: GOOD })).toMatchObject({ _fallback: true, _partial: true });
    expect(parseGstinAnswer(GOOD, null)._fallback).toBe(true);
  });
});
