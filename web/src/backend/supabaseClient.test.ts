import { afterEach, describe, expect, it, vi } from 'vitest';
import { networkMonitor } from './networkMonitor';
import { cloudRecovery, getSupabaseAuthStorageKey, supabase } from './supabaseClient';

// Node 20 has no WebSocket; the realtime client only needs the name to exist until it connects.
vi.hoisted(() => {
  (globalThis as { WebSocket?: unknown }).WebSocket ??= class {};
});

afterEach(() => {
  vi.unstubAllGlobals();
  networkMonitor.markCloudReachable();
});

describe('back-end client', () => {
  it.each([
    ['http://127.0.0.1:54321', 'sb-127-auth-token'],
    ['https://abcd.supabase.co', 'sb-abcd-auth-token'],
    ['not a url', 'sb-auth-token'],
  ])('stores the session of %s under %s', (url, key) => {
    expect(getSupabaseAuthStorageKey(url)).toBe(key);
  });

  it('marks the cloud unreachable when a table answers 503', async () => {
    const seen: string[] = [];
    vi.stubGlobal('fetch', vi.fn(async (input: RequestInfo | URL) => {
      seen.push(String(input));
      return new Response('{"message":"down"}', { status: 503, headers: { 'content-type': 'application/json' } });
    }));
    const { error } = await supabase.from('invoices').insert({ id: 'x' });
    expect(error).toBeTruthy();
    expect(seen[0]).toContain('/rest/v1/invoices');
    expect(networkMonitor.getBestConnection()).toMatchObject({ canSync: false, type: 'cloud-unreachable' });
    expect(cloudRecovery.getSnapshot().connection).toBe('unreachable');
    cloudRecovery.pause();
  });
});
