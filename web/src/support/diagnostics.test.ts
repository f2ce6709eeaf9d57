import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { agoParts, lanDot, plannedSync, syncsUsed, spendOneSync, wifiCheckText, type DeviceState } from './diagnostics';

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

describe('LAN section rules', () => {
  it.each([
    [null, null],
    [0, null],
    [1_000_000 - 59_999, { unit: 'agoS', n: 59 }],
    [1_000_000 - 60_000, { unit: 'agoM', n: 1 }],
    [1_000_000 - 3_599_999, { unit: 'agoM', n: 59 }],
    [1_000_000 - 3_600_000, { unit: 'agoH', n: 1 }],
    [1_000_000 + 5_000, { unit: 'agoS', n: 0 }],
  ])('a time of %s reads %j', (at, want) => {
    expect(agoParts(at, 1_000_000)).toEqual(want);
  });

  it.each([
    ['hub', null, 'live'],
    ['node', 'connected', 'live'],
    ['node', 'auth_ok', 'live'],
    ['node', 'connection_failed', 'waiting'],
    [null, 'disconnected', 'off'],
  ] as const)('role %s with status %s shows a %s dot', (role, status, dot) => {
    expect(lanDot(role, status)).toBe(dot);
  });

  it('reads the Wi-Fi check: matched, not matched or unknown, failed with its message', () => {
    expect(wifiCheckText({ matched: true })).toEqual({ key: 'wifiMatched' });
    expect(wifiCheckText({ matched: false })).toEqual({ key: 'wifiNot' });
    expect(wifiCheckText({ matched: null })).toEqual({ key: 'wifiNot' });
    expect(wifiCheckText({ error: 'no adapter' })).toEqual({ key: 'wifiFailed', message: 'no adapter' });
    expect(wifiCheckText({ error: '' })).toEqual({ key: 'wifiFailed', message: 'check failed' });
  });
});
