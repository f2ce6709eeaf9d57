import { afterEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../core/platform';
import { createTestPlatform } from '../core/platform/testing';
import type { UpdateInfo, Updater } from '../core/platform/types';
import { compareVersions, evaluateUpdateOffer, fetchVersionFile, UpdaterService } from './updater';

afterEach(() => {
  setPlatform(null);
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('compareVersions', () => {
  it.each([
    ['1.1.7', '1.1.7', 0],
    ['v1.2', '1.1.7', 1],
    ['1.1.7', 'V1.2.0', -1],
    ['1.10.0', '1.9.9', 1],
    ['1.1', '1.1.0.0', 0],
    ['1.1.0.1', '1.1', 1],
    ['1.x.3', '1.0.3', 0],
    ['', '0.0.0', 0],
  ])('%s vs %s', (a, b, result) => {
    expect(compareVersions(a, b)).toBe(result);
  });
});

describe('evaluateUpdateOffer', () => {
  it.each([
    ['same version, newer minimum: forced', { version: '1.1.7', minimumRequired: { android: '1.1.8' } }, { version: '1.1.7', forced: true }],
    ['newer v-version: optional', { version: 'v1.2' }, { version: 'v1.2', forced: false, notes: 'Bug fixes and improvements' }],
    ['older file minimum field', { version: '1.2.0', minimumAndroidVersion: '1.2.0', androidApkUrl: 'https://dl.example/a.apk' }, { forced: true, apkUrl: 'https://dl.example/a.apk' }],
    ['download address wins', { version: '1.2.0', downloads: { androidApk: 'https://dl.example/new.apk' }, androidApkUrl: 'https://dl.example/old.apk' }, { apkUrl: 'https://dl.example/new.apk' }],
  ])('%s', (_name, file, expected) => {
    expect(evaluateUpdateOffer(file, '1.1.7', 'https://dl.example/default.apk')).toMatchObject(expected);
  });

  it.each([
    ['same version', { version: '1.1.7', minimumRequired: { android: '1.0.3' } }],
    ['no version', { releaseNotes: 'x' }],
    ['missing file', null],
  ])('no offer: %s', (_name, file) => {
    expect(evaluateUpdateOffer(file as never, '1.1.7')).toBeNull();
  });

  it('gives up on a bad answer, a failure or a slow server', async () => {
    const answer = (body: unknown, ok = true) => vi.fn(async () => ({ ok, json: async () => body }) as Response);
    expect(await fetchVersionFile('https://dl.example/v.json', answer({ version: '1.2.0' }))).toEqual({ version: '1.2.0' });
    expect(await fetchVersionFile('https://dl.example/v.json', answer({ version: '1.2.0' }, false))).toBeNull();
    expect(await fetchVersionFile('https://dl.example/v.json', answer({}))).toBeNull();
    const hanging = vi.fn(
      (_url: string | URL | Request, init?: RequestInit) =>
        new Promise<Response>((_resolve, reject) => init?.signal?.addEventListener('abort', () => reject(new Error('aborted')))),
    );
    expect(await fetchVersionFile('https://dl.example/v.json', hanging as typeof fetch, 20)).toBeNull();
    expect(hanging.mock.calls[0][1]).toMatchObject({ cache: 'no-store' });
  });
});

describe('UpdaterService', () => {
  function shellWith(update: { version: string } | null) {
    const mocks = {
      check: vi.fn(async (): Promise<UpdateInfo | null> => (update ? { version: update.version, body: 'Fixes', date: null, manifest: update } : null)),
      downloadAndInstall: vi.fn(async (_onProgress?: unknown) => {}),
      restart: vi.fn(async () => {}),
    };
    const updater: Updater = mocks;
    setPlatform(createTestPlatform({ nativeShell: true, updater }));
    return mocks;
  }

  it('answers "no update" outside the shell', async () => {
    setPlatform(createTestPlatform({ nativeShell: false }));
    expect(await new UpdaterService().checkForUpdates()).toEqual({ available: false, shouldUpdate: false });
  });

  it('does not install while a print dialog is open, and installs at the next chance', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const updater = shellWith({ version: '1.1.8' });
    const service = new UpdaterService();
    vi.stubGlobal('window', { __KESTROVA_PRINT_DIALOG_OPEN__: true });
    await service.applyAutoUpdateIfAvailable();
    expect(updater.downloadAndInstall).not.toHaveBeenCalled();

    vi.stubGlobal('window', { __KESTROVA_PRINT_DIALOG_OPEN__: false });
    await service.applyAutoUpdateIfAvailable();
    expect(updater.downloadAndInstall).toHaveBeenCalledTimes(1);
    expect(updater.restart).toHaveBeenCalledTimes(1);
  });

  it('reports a failed check and passes a failed install to the caller', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const updater = shellWith({ version: '1.1.8' });
    updater.check.mockRejectedValueOnce(new Error('Signature mismatch'));
    const service = new UpdaterService();
    expect(await service.checkForUpdates()).toEqual({ available: false, shouldUpdate: false, error: 'Signature mismatch' });

    updater.downloadAndInstall.mockRejectedValueOnce(new Error('Disk full'));
    await expect(service.installUpdate()).rejects.toThrow('Disk full');
    expect(updater.restart).not.toHaveBeenCalled();
  });
});
