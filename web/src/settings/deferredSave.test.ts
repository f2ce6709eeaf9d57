import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDeferredSave } from './deferredSave';

describe('deferred settings write', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('writes once for quick presses, waits 800 ms after the last change, and serves a request made during a write', async () => {
    let finish: () => void = () => {};
    const write = vi.fn((saved: () => void) => new Promise<void>((r) => { finish = () => { saved(); r(); }; }));
    const saver = createDeferredSave({ delayMs: 800, write });
    const first = saver.request();
    const second = saver.request();
    await vi.advanceTimersByTimeAsync(500);
    saver.touch();
    await vi.advanceTimersByTimeAsync(700);
    expect(write).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(100);
    expect(write).toHaveBeenCalledTimes(1);
    const third = saver.request();
    finish();
    await Promise.all([first, second]);
    await vi.advanceTimersByTimeAsync(800);
    expect(write).toHaveBeenCalledTimes(2);
    finish();
    await third;
    await vi.advanceTimersByTimeAsync(0);
    expect(saver.pending).toBe(false);
  });

  it('rejects the waiters when the device copy fails, and writes a pending request at once on flush', async () => {
    const onError = vi.fn();
    const failing = createDeferredSave({ delayMs: 800, write: () => Promise.reject(new Error('Settings were not saved. Try Save again.')), onError });
    const p = failing.request();
    const check = expect(p).rejects.toThrow('Settings were not saved. Try Save again.');
    await vi.advanceTimersByTimeAsync(800);
    await check;
    expect(onError).toHaveBeenCalledTimes(1);

    const write = vi.fn(async () => {});
    const saver = createDeferredSave({ delayMs: 800, write });
    const asked = saver.request();
    await saver.flush();
    await asked;
    expect(write).toHaveBeenCalledTimes(1);
    await saver.flush();
    expect(write).toHaveBeenCalledTimes(1);
  });
});
