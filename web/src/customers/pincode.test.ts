import { describe, expect, it } from 'vitest';
import { localityChoices, lookupPincode, parsePincodeReply, pincodeFill, type PincodeCacheRow } from './pincode';
import { normalizeContactPhone } from './contactPhone';

const reply = [{
  Status: 'Success',
  PostOffice: [
    { Name: 'Jayanagar', BranchType: 'Sub Post Office', Block: 'Bangalore South', District: 'Bangalore', State: 'Karnataka' },
    { Name: 'Basavanagudi', BranchType: 'Head Post Office', Block: 'Bangalore South', District: 'Bangalore', State: 'Karnataka' },
  ],
}];

function deps(over: Partial<Parameters<typeof lookupPincode>[1]> & { cache?: Map<string, PincodeCacheRow> } = {}) {
  const cache = over.cache ?? new Map<string, PincodeCacheRow>();
  let fetched = 0;
  const d = {
    online: () => true,
    readCache: async (pin: string) => cache.get(pin),
    writeCache: async (row: PincodeCacheRow) => cache.set(row.pin, row),
    fetchReply: async () => {
      fetched++;
      return reply;
    },
    now: () => 1,
    ...over,
  };
  return { d, cache, fetched: () => fetched };
}

describe('PIN-code lookup', () => {
  it('takes the head post office block as the city and lists every locality once', () => {
    expect(parsePincodeReply(reply)).toEqual({
      state: 'Karnataka', district: 'Bangalore', city: 'Bangalore South', localities: ['Bangalore South', 'Basavanagudi', 'Jayanagar'],
    });
    expect(parsePincodeReply({ Status: 'Error', PostOffice: null })).toBeNull();
  });

  it('does not look up an invalid PIN', async () => {
    const { d, fetched } = deps();
    expect(await lookupPincode('012345', d)).toBeNull();
    expect(fetched()).toBe(0);
  });

  it('caches a fresh answer and then answers from the cache, also offline', async () => {
    const { d, fetched } = deps();
    expect((await lookupPincode('560011', d))?.fromCache).toBe(false);
    expect((await lookupPincode('560011', { ...d, online: () => false }))).toMatchObject({ fromCache: true, city: 'Bangalore South' });
    expect(fetched()).toBe(1);
  });

  it('falls back to the state of the leading digits offline or when the service fails', async () => {
    const { d } = deps({ online: () => false });
    expect(await lookupPincode('560011', d)).toEqual({ state: 'Karnataka', district: '', city: '', localities: [], partial: true });
    const failing = deps({ fetchReply: async () => { throw new Error('down'); } });
    expect((await lookupPincode('400001', failing.d))?.state).toBe('Maharashtra');
  });

  it('refetches a cached row that lacks a city when online', async () => {
    const cache = new Map([['560011', { pin: '560011', state: 'Karnataka', district: 'Bangalore', city: '', localities: [], fetchedAt: 0 }]]);
    const { d, fetched } = deps({ cache });
    await lookupPincode('560011', d);
    expect(fetched()).toBe(1);
  });

  it('keeps a city typed by hand and replaces one the previous PIN filled', () => {
    const answer = { state: 'Karnataka', district: 'Mysore', city: 'Mysore', localities: [] };
    expect(pincodeFill({ city: 'My Village', district: '', state: '' }, answer, null)).toEqual({ district: 'Mysore', state: 'Karnataka' });
    expect(pincodeFill({ city: 'bangalore south', district: 'Bangalore', state: 'Karnataka' }, answer, { city: 'Bangalore South', district: 'Bangalore', state: 'Karnataka' }))
      .toEqual({ city: 'Mysore', district: 'Mysore' });
  });
});

describe('picked contact phone', () => {
  it.each([
    ['+91 98765-43210', '9876543210'],
    ['919876543210', '9876543210'],
    ['0098765432101', '8765432101'],
    ['98765', '98765'],
  ])('%j → %j', (raw, out) => expect(normalizeContactPhone(raw)).toBe(out));
});

describe('localities to pick for the city', () => {
  it.each([
    [['Bangalore South', 'Basavanagudi H.O', 'Gavipuram Extension'], 'bangalore south', [true, false, false]],
    [['Bangalore South', 'Basavanagudi H.O'], 'Jayanagar', [false, false]],
    [['Bangalore South', 'Basavanagudi H.O'], '', [false, false]],
  ])('%o with the city %o marks %o', (localities, city, marks) => {
    const choices = localityChoices(localities, city);
    expect(choices.map((c) => c.name)).toEqual(localities);
    expect(choices.map((c) => c.selected)).toEqual(marks);
  });

  it('offers no list when the PIN gives one place or none', () => {
    expect(localityChoices(['Mysore'], '')).toEqual([]);
    expect(localityChoices(['Mysore', ' mysore ', ''], '')).toEqual([]);
    expect(localityChoices([], 'Mysore')).toEqual([]);
  });
});
