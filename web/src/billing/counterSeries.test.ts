import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { COUNTER_ASKED_KEY, cleanCounterId, rememberFirstTill, shouldAskCounterId } from './counterSeries';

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

describe('the store\'s first till', () => {
  it('is remembered by its first save, and an answer already given is kept', () => {
    const fresh = new MemoryStorage();
    rememberFirstTill(fresh);
    expect(shouldAskCounterId({ storeId: 's1', counterId: null, asked: fresh.getItem(COUNTER_ASKED_KEY) === '1', bills: [{ storeId: 's1', invoiceNo: 'INV-001' }] })).toBe(false);
    const answered = new MemoryStorage();
    answered.setItem(COUNTER_ASKED_KEY, 'x');
    rememberFirstTill(answered);
    expect(answered.getItem(COUNTER_ASKED_KEY)).toBe('x');
  });
});
