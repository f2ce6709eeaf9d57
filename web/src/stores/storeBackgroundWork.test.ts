import { describe, expect, it, vi } from 'vitest';
import { addStoreBackgroundWork, runStoreBackgroundWork } from './storeBackgroundWork';

describe('store background work', () => {
  it('starts a job added after the store opened, hands it the latest context and stops it on close', () => {
    let ctx = { storeId: 's1' };
    const stopEarly = runStoreBackgroundWork(() => ctx);
    const stop = vi.fn();
    let seen: (() => { storeId: string | null | undefined }) | null = null;
    addStoreBackgroundWork((get) => ((seen = get), stop));
    expect(seen).not.toBeNull();
    ctx = { storeId: 's2' };
    expect(seen!().storeId).toBe('s2');
    stopEarly();
    expect(stop).toHaveBeenCalledTimes(1);
    // a later store starts it again; an older stop function no longer stops the new run
    const stopLater = runStoreBackgroundWork(() => ({ storeId: 's3' }));
    expect(seen!().storeId).toBe('s3');
    stopEarly();
    expect(stop).toHaveBeenCalledTimes(1);
    stopLater();
    expect(stop).toHaveBeenCalledTimes(2);
  });
});
