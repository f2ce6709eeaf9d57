import { afterEach, describe, expect, it, vi } from 'vitest';
import { hasFacility, hasShellBridge, invoke, isAndroidShell, isDesktopShell, isNativeShell, listen, NativeCommandUnavailableError, platform, setPlatform } from './index';
import { createBrowserPlatform } from './browser';

afterEach(() => {
  setPlatform(null);
  vi.unstubAllGlobals();
});

function shellWindow(invokeImpl: (cmd: string, args: unknown) => Promise<unknown>, shell?: unknown) {
  const handlers = new Map<string, (payload: unknown) => void>();
  vi.stubGlobal('window', {
    __KESTROVA__: shell,
    __KESTROVA_INTERNALS__: {
      invoke: invokeImpl,
      listen: (event: string, handler: (payload: unknown) => void) => {
        handlers.set(event, handler);
        return () => handlers.delete(event);
      },
    },
  });
  setPlatform(null);
  return handlers;
}

describe('platform detection', () => {
  it('finds the shell by its command bridge and passes commands through', async () => {
    const calls: unknown[] = [];
    const handlers = shellWindow(async (cmd, args) => {
      calls.push([cmd, args]);
      if (cmd === 'get_hub_info') return { running: true, port: 8765 };
      throw 'Missing argument pin for command start_hub';
    });
    expect(isNativeShell()).toBe(true);
    await expect(invoke('get_hub_info')).resolves.toEqual({ running: true, port: 8765 });
    // The bridge rejects with a bare text; callers get an Error carrying it.
    const failure = (await invoke('start_hub', { port: 1 }).catch((e: unknown) => e)) as Error;
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe('Missing argument pin for command start_hub');
    expect(calls).toEqual([['get_hub_info', {}], ['start_hub', { port: 1 }]]);

    const seen: unknown[] = [];
    const stop = await listen('shell-resume', (p) => seen.push(p));
    handlers.get('shell-resume')!({ at: 1 });
    stop();
    expect(seen).toEqual([{ at: 1 }]);
    expect(handlers.has('shell-resume')).toBe(false);
  });

  it.each([
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', true, false],
    ['Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36', false, true],
    ['Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)', false, false],
  ])('tells desktop and Android shells apart: %s', (ua, desktop, android) => {
    vi.stubGlobal('navigator', { userAgent: ua });
    shellWindow(async () => null);
    expect([isDesktopShell(), isAndroidShell()]).toEqual([desktop, android]);
  });

  it.each([
    [{ platform: { facilities: ['raw-printing', 7, 'tcp-printing'] } }, [true, true, false]],
    [{ platform: { facilities: 'raw-printing' } }, [false, false, false]],
    [undefined, [false, false, false]],
  ])('reads the facilities the shell reports: %j', (shell, expected) => {
    shellWindow(async () => null, shell);
    expect(['raw-printing', 'tcp-printing', 'system-print-ui'].map(hasFacility)).toEqual(expected);
  });

  it('refuses native commands in a browser, even where the public shell object shows', async () => {
    vi.stubGlobal('window', { __KESTROVA__: {} });
    setPlatform(null);
    expect(isNativeShell()).toBe(false);
    expect(hasShellBridge()).toBe(true);
    expect(platform().updater).toBeNull();
    expect(hasFacility('raw-printing')).toBe(false);
    await expect(invoke('list_printers')).rejects.toBeInstanceOf(NativeCommandUnavailableError);
  });
});

describe('browser storage', () => {
  it('asks to keep storage once, and answers null where it cannot ask', async () => {
    const persist = vi.fn(async () => true);
    const granted = createBrowserPlatform({ storage: { persist, persisted: async () => true } }, false);
    expect(await granted.requestPersistentStorage()).toBe(true);
    expect(persist).not.toHaveBeenCalled();

    const asked = createBrowserPlatform({ storage: { persist, persisted: async () => false } }, false);
    expect(await asked.requestPersistentStorage()).toBe(true);
    expect(persist).toHaveBeenCalledTimes(1);

    expect(await createBrowserPlatform({}, false).requestPersistentStorage()).toBeNull();
  });
});
