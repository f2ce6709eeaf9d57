import { describe, expect, it } from 'vitest';
import { cleanCounterId, shouldAskCounterId } from './counterSeries';

describe('the counter id of a second device', () => {
  const bills = [{ storeId: 's1', invoiceNo: 'INV-004' }];
  it.each([
    ['a device joining a store that has bills', { storeId: 's1', counterId: null, asked: false, bills }, true],
    ['the store\'s first device', { storeId: 's1', counterId: null, asked: false, bills: [] }, false],
    ['only drafts or another store\'s bills', { storeId: 's1', counterId: '', asked: false, bills: [{ storeId: 's1', invoiceNo: 'D1', documentStatus: 'draft' }, { storeId: 's2', invoiceNo: 'INV-1' }] }, false],
    ['a device with its counter id', { storeId: 's1', counterId: 'C2', asked: false, bills }, false],
    ['a device that was asked once', { storeId: 's1', counterId: null, asked: true, bills }, false],
  ])('%s: %s', (_n, args, want) => expect(shouldAskCounterId(args)).toBe(want));

  it.each([[' c2 ', 'C2'], ['TILL2', 'TILL2'], ['', null], ['C-2', null], ['ABCDEFG', null]])('cleans %j to %j', (text, want) => {
    expect(cleanCounterId(text)).toBe(want);
  });
});
