// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { cleanup, render } from '../core/testing/render';

const engine = vi.hoisted(() => ({
  online: true,
  cycle: { success: true },
  pull: { success: true } as { success: boolean },
  resync: { success: true, results: { invoices: 1 } } as Record<string, unknown>,
  calls: [] as string[],
}));

vi.mock('./syncEngine', () => ({
  canSync: () => engine.online,
  activeStoreId: () => 'store-1',
  SyncService: {
    runSyncCycle: async () => (engine.calls.push('push'), engine.cycle),
    forceResyncAll: async () => (engine.calls.push('resync'), engine.resync),
    triggerSync: () => {},
  },
  puller: { pullChanges: async (_s: string, full: boolean) => (engine.calls.push(full ? 'pull-full' : 'pull'), engine.pull) },
}));

const { useSync } = await import('./useSync');

let api: ReturnType<typeof useSync>;
function Probe() {
  // eslint-disable-next-line react-hooks/globals -- the probe hands the hook's answer to the test
  api = useSync('store-1');
  return null;
}

const toasts: { message: string; type: string }[] = [];
const onToast = (e: Event) => toasts.push((e as CustomEvent).detail);
beforeEach(() => {
  toasts.length = 0;
  engine.calls.length = 0;
  engine.online = true;
  engine.pull = { success: true };
  window.addEventListener('kestrova-toast', onToast);
  render(<Probe />);
});
afterEach(() => {
  window.removeEventListener('kestrova-toast', onToast);
  cleanup();
});

describe('sync hook', () => {
  it('offline: says so, touches nothing and answers Offline', async () => {
    engine.online = false;
    Object.defineProperty(navigator, 'onLine', { value: false, configurable: true });
    let r: unknown;
    await act(async () => void (r = await api.syncNow()));
    expect(r).toEqual({ success: false, error: 'Offline' });
    expect(engine.calls).toEqual([]);
    expect(toasts).toEqual([{ message: 'Device is offline. Changes will sync when connected.', type: 'warning' }]);
    Object.defineProperty(navigator, 'onLine', { value: true, configurable: true });
  });

  it('says "complete" only when both the push and the pull succeeded', async () => {
    await act(async () => void (await api.syncNow()));
    expect(engine.calls).toEqual(['push', 'pull']);
    expect(toasts.at(-1)).toEqual({ message: 'Sync complete! Cloud data updated.', type: 'success' });
    engine.pull = { success: false };
    let r: unknown;
    await act(async () => void (r = await api.syncNow()));
    expect(r).toMatchObject({ success: false });
    expect(toasts.at(-1)).toEqual({ message: 'Sync error: Some changes could not sync; local work is kept.', type: 'error' });
  });

  it('a full re-sync drops the pull cursors and pulls everything', async () => {
    localStorage.setItem('lastPullSync_invoices', 'x');
    localStorage.setItem('lastSyncTime', 'x');
    let r: unknown;
    await act(async () => void (r = await api.reSync()));
    expect(r).toEqual({ success: true, results: { invoices: 1 } });
    expect(engine.calls).toEqual(['resync', 'pull-full']);
    expect(localStorage.getItem('lastPullSync_invoices')).toBeNull();
    expect(localStorage.getItem('lastSyncTime')).toBeNull();
    expect(toasts.map((t) => t.message)).toEqual(['Starting full cloud re-sync...', 'Full Re-Sync complete! All records reconciled.']);
  });
});
