import { afterEach, describe, expect, it, vi } from 'vitest';
vi.mock('../backend/supabaseClient', () => ({ supabase: {}, getSessionSafe: async () => null }));
import { OWNER_LOOKUP_MS, resolveAssistantOwnerEmail } from './assistantOwner';

afterEach(() => vi.useRealTimers());

describe("the assistant's owner address", () => {
  it.each([
    ['an owner uses their own, trimmed and lower case', { isOwner: true, email: ' Asha@Shop.IN ', online: false }, 'asha@shop.in'],
    ['an owner with a placeholder address has none', { isOwner: true, email: 'staff_9876543210@staff.kestrova.invalid', online: true }, ''],
    ['staff online get the store owner', { isOwner: false, email: 'staff_1@staff.kestrova.invalid', online: true }, 'owner@shop.in'],
    ['staff offline have none', { isOwner: false, email: 'staff_1@staff.kestrova.invalid', online: false }, ''],
  ])('%s', async (_, who, expected) => {
    const lookup = vi.fn(async () => 'Owner@Shop.in');
    expect(await resolveAssistantOwnerEmail({ storeId: 'store-1', ...who }, lookup)).toBe(expected);
    expect(lookup.mock.calls).toEqual(expected === 'owner@shop.in' ? [['store-1']] : []);
  });

  it('a failed or slow look-up leaves staff without one', async () => {
    const staff = { isOwner: false, email: null, storeId: 'store-1', online: true };
    expect(await resolveAssistantOwnerEmail(staff, async () => { throw new Error('offline'); })).toBe('');
    vi.useFakeTimers();
    const slow = resolveAssistantOwnerEmail(staff, () => new Promise(() => {}));
    await vi.advanceTimersByTimeAsync(OWNER_LOOKUP_MS);
    expect(await slow).toBe('');
  });
});
