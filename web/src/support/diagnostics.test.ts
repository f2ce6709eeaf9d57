import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { plannedSync, syncsUsed, spendOneSync, type DeviceState } from './diagnostics';

describe('sync diagnostics', () => {
  it('allows three manual syncs a day and starts again after midnight', () => {
    const storage = new MemoryStorage();
    const day = new Date(2026, 11, 19, 23, 0);
    const base: DeviceState = { realtime: 'SUBSCRIBED', queueSize: 2, counts: { products: 1, invoices: 0, customers: 0 }, lastPinchAt: 0, now: day.getTime() };
    for (let i = 0; i < 3; i++) {
      expect(plannedSync(base, syncsUsed(storage, day), true, 's1')).toBe('quick');
      spendOneSync(storage, day);
    }
    expect(plannedSync(base, syncsUsed(storage, day), true, 's1')).toBe('limit');
    const next = new Date(2026, 11, 20, 0, 1);
    expect(syncsUsed(storage, next)).toBe(0);
    expect(storage.getItem('forceSyncDailyDate')).toBe('2026-12-20');
  });

  it.each([
    ['a tap within a minute of a sync, nothing queued, realtime subscribed', { queueSize: 0, lastPinchAt: 1_000_000 - 30_000 }, 'up-to-date'],
    ['the same with a queued change', { queueSize: 1, lastPinchAt: 1_000_000 - 30_000 }, 'quick'],
    ['the same after a minute', { queueSize: 0, lastPinchAt: 1_000_000 - 61_000 }, 'quick'],
    ['an empty device', { queueSize: 0, counts: { products: 0, invoices: 0, customers: 0 } }, 'full'],
  ])('%s', (_, over, plan) => {
    const s = { realtime: 'SUBSCRIBED', counts: { products: 3, invoices: 1, customers: 0 }, lastPinchAt: 0, now: 1_000_000, ...over } as DeviceState;
    expect(plannedSync(s, 0, true, 's1')).toBe(plan);
  });

  it('refuses without a store or a connection before anything else', () => {
    const s: DeviceState = { realtime: 'CONNECTING', queueSize: 0, counts: { products: 0, invoices: 0, customers: 0 }, lastPinchAt: 0, now: 0 };
    expect(plannedSync(s, 3, true, null)).toBe('no-store');
    expect(plannedSync(s, 0, false, 's1')).toBe('offline');
  });
});
