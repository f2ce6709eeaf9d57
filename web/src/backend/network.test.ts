import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createCloudFetch, fetchWithTimeout, raceWithAbort } from './cloudFetch';
import { CloudRecovery, type CloudRecoveryDeps, isFatalAuthError } from './cloudRecovery';
import { type ConnectionInfo, NetworkMonitor } from './networkMonitor';

function monitor(state: { online: boolean; conn?: ConnectionInfo }) {
  return new NetworkMonitor({ isOnline: () => state.online, connection: () => state.conn, now: () => Date.now() });
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('network monitor', () => {
  it.each([
    [{ online: false, conn: { type: 'wifi' } }, 'offline', false, undefined, 10],
    [{ online: true, conn: { type: 'wifi', downlink: 0.1 } }, 'wifi', true, 'fast', 100],
    [{ online: true, conn: { type: 'ethernet' } }, 'ethernet', true, 'fast', 100],
    [{ online: true, conn: { type: 'cellular', downlink: 4 } }, 'fast-mobile', true, 'medium', 50],
    [{ online: true, conn: { downlink: 10 } }, 'unknown', true, 'medium', 50],
    [{ online: true, conn: { type: 'cellular', downlink: 0.5 } }, 'slow-mobile', true, 'slow', 20],
    [{ online: true, conn: { type: 'cellular', downlink: 0.2 } }, 'minimal', true, 'minimal', 10],
    [{ online: true }, 'minimal', true, 'minimal', 10],
  ])('%j → %s', (state, type, canSync, speed, batchSize) => {
    const m = monitor(state);
    expect(m.getBestConnection()).toMatchObject({ type, canSync, ...(speed ? { speed } : {}) });
    expect(m.getSyncStrategy().batchSize).toBe(batchSize);
  });

  it('stops sync for 60 s after the cloud is marked unreachable and tells listeners', () => {
    const m = monitor({ online: true, conn: { type: 'wifi' } });
    const events: string[] = [];
    m.subscribe(() => {
      throw new Error('a bad listener');
    });
    m.subscribe((e, best) => events.push(`${e}:${best.type}`));
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    m.markCloudUnreachable();
    expect(m.getBestConnection()).toEqual({ type: 'cloud-unreachable', canSync: false });
    vi.advanceTimersByTime(59_999);
    expect(m.isCloudUnreachable()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(m.getBestConnection().type).toBe('wifi');
    expect(events).toEqual(['cloud:cloud-unreachable']);
  });
});

describe('cloud request time limits', () => {
  it('aborts a hanging request with "Cloud request timed out" and passes the caller’s abort on', async () => {
    const hang: typeof fetch = (_input, init) =>
      new Promise((_r, reject) => init!.signal!.addEventListener('abort', () => reject(init!.signal!.reason)));
    const p = fetchWithTimeout(hang, 'http://x/auth/v1/user', {}, 1000);
    const seen = p.catch((e) => e);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await seen).toMatchObject({ name: 'TimeoutError', message: 'Cloud request timed out' });

    const caller = new AbortController();
    const q = fetchWithTimeout(hang, 'http://x', { signal: caller.signal }, 1000).catch((e) => e);
    caller.abort(new Error('left the screen'));
    expect((await q).message).toBe('left the screen');
  });

  it('reports 5xx, 429 and thrown requests as transport failures and refused tokens as rejected sessions', async () => {
    const reporter = { reportTransportFailure: vi.fn(), sessionRejected: vi.fn() };
    const answers: Record<string, () => Promise<Response>> = {
      '/rest/v1/invoices': async () => new Response('{}', { status: 503 }),
      '/rest/v1/rpc/x': async () => new Response('{}', { status: 429 }),
      '/auth/v1/token': async () => new Response('{"error_code":"refresh_token_not_found"}', { status: 400 }),
      '/storage/v1/o': async () => {
        throw new TypeError('Failed to fetch');
      },
      '/rest/v1/ok': async () => new Response('[]', { status: 200 }),
    };
    const base: typeof fetch = (input) => answers[new URL(String(input)).pathname]();
    const f = createCloudFetch(base, () => reporter);
    for (const path of Object.keys(answers)) await f(`http://127.0.0.1:54321${path}`).catch(() => {});
    expect(reporter.reportTransportFailure).toHaveBeenCalledTimes(3);
    expect(reporter.sessionRejected).toHaveBeenCalledWith({ code: 'refresh_token_not_found' });
  });

  it('races a session query against a signal and a time limit', async () => {
    const never = new Promise(() => {});
    const c = new AbortController();
    c.abort();
    await expect(raceWithAbort(never, c.signal)).rejects.toMatchObject({ name: 'AbortError', message: 'Recovery paused' });
    const late = raceWithAbort(never, null, 100).catch((e) => e);
    await vi.advanceTimersByTimeAsync(100);
    expect(await late).toMatchObject({ name: 'TimeoutError', message: 'Session recovery timed out' });
  });
});

describe('cloud recovery', () => {
  function setup(over: Partial<CloudRecoveryDeps> = {}) {
    const env = { online: true, visible: true };
    const network = monitor({ online: true, conn: { type: 'wifi' } });
    const probe = vi.fn(async () => {});
    const recoverSession = vi.fn(async () => ({ ready: true }));
    const r = new CloudRecovery({
      network, online: () => env.online, visible: () => env.visible, probe, recoverSession, ...over,
    });
    return { r, env, network, probe, recoverSession };
  }

  it.each([
    ['refresh_token_not_found', true], ['invalid_grant', true], ['jwt_expired', false],
  ])('%s is fatal: %s', (code, fatal) => {
    expect(isFatalAuthError({ code })).toBe(fatal);
  });

  it('retries failed probes after 5, 15, 30, 60 and 60 s, then stops once all is well', async () => {
    let failures = 5;
    const probe = vi.fn(async () => {
      if (failures-- > 0) throw new Error('Cloud health check failed (503)');
    });
    const { r, network } = setup({ probe });
    const handler = vi.fn(async () => ({ success: true }));
    r.setSyncHandler('s1', handler);
    r.reportTransportFailure();
    expect(network.getBestConnection().type).toBe('cloud-unreachable');

    const waits = [5_000, 15_000, 30_000, 60_000, 60_000];
    for (const [i, wait] of waits.entries()) {
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(probe).toHaveBeenCalledTimes(i);
      await vi.advanceTimersByTimeAsync(1);
      expect(probe).toHaveBeenCalledTimes(i + 1);
    }
    await vi.advanceTimersByTimeAsync(60_000);
    expect(probe).toHaveBeenCalledTimes(6);
    expect(handler).toHaveBeenCalledTimes(1);
    expect(r.getSnapshot()).toMatchObject({ connection: 'reachable', syncFailed: false, recovering: false });
    await vi.advanceTimersByTimeAsync(10 * 60_000);
    expect(probe).toHaveBeenCalledTimes(6);
  });

  it('runs only the push on a return to the window within five minutes of a good recovery', async () => {
    const { r, probe } = setup();
    const handler = vi.fn(async (_o?: { pushOnly?: boolean }) => ({ success: true }));
    r.setSyncHandler('s1', handler);
    expect(await r.request({ reason: 'network' })).toEqual({ ok: true });
    expect(await r.request({ reason: 'foreground' })).toEqual({ ok: true, pushOnly: true });
    expect(probe).toHaveBeenCalledTimes(1);
    expect(handler).toHaveBeenLastCalledWith({ pushOnly: true });
    await vi.advanceTimersByTimeAsync(5 * 60_000);
    expect(await r.request({ reason: 'foreground' })).toEqual({ ok: true });
    expect(probe).toHaveBeenCalledTimes(2);
  });

  it('does not get stuck after a push-only run that had no handler to call', async () => {
    const { r, probe } = setup();
    const stop = r.setSyncHandler('s1', async () => ({ success: true }));
    await r.request({ reason: 'network' });
    stop();
    expect(await r.request({ reason: 'foreground' })).toEqual({ ok: true, pushOnly: true });
    expect(r.isRecovering()).toBe(false);
    await r.request({ reason: 'network' });
    expect(probe).toHaveBeenCalledTimes(2);
  });

  it('answers skipped when going offline during a probe, and schedules nothing until back', async () => {
    let release!: () => void;
    const probe = vi.fn((signal: AbortSignal) => new Promise<void>((resolve, reject) => {
      release = resolve;
      signal.addEventListener('abort', () => reject(new Error('aborted')));
    }));
    const { r, env } = setup({ probe });
    const pending = r.request({ reason: 'network' });
    env.online = false;
    r.pause();
    expect(await pending).toEqual({ skipped: true });
    release();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(probe).toHaveBeenCalledTimes(1);
    expect(r.getSnapshot().connection).toBe('offline');
  });

  it('stops retrying on a fatal session error until the user signs in again', async () => {
    const recoverSession = vi.fn(async () => ({ error: { code: 'session_not_found' } }));
    const { r, probe } = setup({ recoverSession });
    expect(await r.request()).toEqual({ ok: false });
    expect(r.getSnapshot()).toMatchObject({ authRequired: true, connection: 'reachable' });
    await vi.advanceTimersByTimeAsync(120_000);
    expect(probe).toHaveBeenCalledTimes(1);
  });

  it('keeps a sync owed until a handler is registered, then runs it at once', async () => {
    const { r } = setup();
    expect(await r.request()).toEqual({ ok: true });
    const handler = vi.fn(async () => ({ success: true }));
    r.setSyncHandler('s1', handler);
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1));
  });

  it('ignores the result of a recovery for a store that is no longer active', async () => {
    let finishProbe!: () => void;
    const probe = vi.fn(() => new Promise<void>((res) => (finishProbe = res)));
    const { r } = setup({ probe });
    const oldHandler = vi.fn(async () => ({ success: true }));
    const newHandler = vi.fn(async () => ({ success: true }));
    r.setSyncHandler('s1', oldHandler);
    const first = r.request({ reason: 'network' });
    r.setSyncHandler('s2', newHandler);
    finishProbe();
    expect(await first).toEqual({ skipped: true });
    expect(oldHandler).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5_000);
    finishProbe();
    await vi.waitFor(() => expect(newHandler).toHaveBeenCalled());
  });

  it('shares one request between callers and reports a failed sync for a retry', async () => {
    const { r, probe } = setup();
    const [a, b] = [r.request(), r.request()];
    expect(await a).toEqual(await b);
    expect(probe).toHaveBeenCalledTimes(1);
    r.reportSyncResult('push', false);
    expect(r.getSnapshot().syncFailed).toBe(true);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(probe).toHaveBeenCalledTimes(2);
    r.reportSyncResult('push', true);
    expect(r.getSnapshot().syncFailed).toBe(false);
  });
});
