// Desktop self-update (through the shell) and the Android build's update offer.
import { APP_VERSION } from '../core/env/buildSettings';
import { platform, type UpdateInfo, type UpdateProgress } from '../core/platform';

declare global {
  interface Window {
    __KESTROVA_PRINT_DIALOG_OPEN__?: boolean;
  }
}

export function isPrintDialogOpen(): boolean {
  return typeof window !== 'undefined' && window.__KESTROVA_PRINT_DIALOG_OPEN__ === true;
}

/** 1 when a is newer, -1 when older, 0 when equal; "v1.2" equals "1.2.0". */
export function compareVersions(a: unknown, b: unknown): -1 | 0 | 1 {
  const parts = (v: unknown) =>
    String(v ?? '')
      .trim()
      .replace(/^v/i, '')
      .split('.')
      .map((p) => {
        const n = parseInt(p, 10);
        return Number.isNaN(n) ? 0 : n;
      });
  const pa = parts(a);
  const pb = parts(b);
  const len = Math.max(3, pa.length, pb.length);
  for (let i = 0; i < len; i++) {
    const x = pa[i] ?? 0;
    const y = pb[i] ?? 0;
    if (x !== y) return x > y ? 1 : -1;
  }
  return 0;
}

export interface UpdateCheck {
  available: boolean;
  shouldUpdate: boolean;
  manifest?: unknown;
  version?: string;
  body?: string;
  error?: string;
}

export class UpdaterService {
  private pending: { version: string; body: string; date: string | null } | null = null;

  async checkForUpdates(): Promise<UpdateCheck> {
    const updater = platform().updater;
    if (!updater) return { available: false, shouldUpdate: false };
    try {
      const update: UpdateInfo | null = await updater.check();
      if (!update) return { available: false, shouldUpdate: false };
      console.log(`Update available: ${update.version}`);
      this.pending = { version: update.version, body: update.body, date: update.date };
      return { shouldUpdate: true, available: true, manifest: update.manifest, version: update.version, body: update.body };
    } catch (err) {
      return { available: false, shouldUpdate: false, error: err instanceof Error ? err.message : String(err) };
    }
  }

  async installUpdate(onProgress?: (progress: UpdateProgress) => void): Promise<void> {
    const updater = platform().updater;
    if (!updater) return;
    try {
      if (!this.pending) {
        const check = await this.checkForUpdates();
        if (!check.shouldUpdate) return;
      }
      await updater.downloadAndInstall(onProgress);
      this.pending = null;
      await updater.restart();
    } catch (err) {
      console.error('Install failed:', err);
      throw err;
    }
  }

  async applyAutoUpdateIfAvailable(): Promise<void> {
    const check = await this.checkForUpdates();
    if (!check.shouldUpdate) return;
    // Restarting would kill the print job the user is choosing a printer for.
    if (isPrintDialogOpen()) {
      console.log('[Updater] Skipping auto-update while print dialog is open');
      return;
    }
    try {
      await this.installUpdate();
    } catch (err) {
      console.error('[Updater] Auto-update install failed:', err);
    }
  }
}

export const updaterService = new UpdaterService();

// ---------------------------------------------------------------- Android update offer

export interface VersionFile {
  app?: string;
  version?: string;
  buildDate?: string;
  releaseNotes?: string;
  minimumRequired?: { android?: string; desktop?: string };
  downloads?: { androidApk?: string; desktopInstaller?: string };
  publishedAt?: string;
  minimumAndroidVersion?: string;
  androidApkUrl?: string;
}

export interface UpdateOffer {
  version: string;
  notes: string;
  forced: boolean;
  apkUrl: string;
}

/** Whether the version file offers (or forces) an update to this build; null for no offer. */
export function evaluateUpdateOffer(file: VersionFile | null | undefined, appVersion: string = APP_VERSION, defaultApkUrl = ''): UpdateOffer | null {
  if (!file?.version) return null;
  const minimum = file.minimumRequired?.android || file.minimumAndroidVersion || '0.0.0';
  const newer = compareVersions(file.version, appVersion) === 1;
  const forced = compareVersions(appVersion, minimum) === -1;
  if (!newer && !forced) return null;
  return {
    version: file.version,
    notes: file.releaseNotes || 'Bug fixes and improvements',
    forced,
    apkUrl: file.downloads?.androidApk || file.androidApkUrl || defaultApkUrl,
  };
}

/** Reads the version file without the cache, giving up after 8 s; any failure means no offer. */
export async function fetchVersionFile(url: string, fetchImpl: typeof fetch = fetch, timeoutMs = 8000): Promise<VersionFile | null> {
  if (!url) return null;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const res = await fetchImpl(url, { cache: 'no-store', signal: controller.signal });
    if (!res.ok) return null;
    const file = (await res.json()) as VersionFile;
    return file && typeof file === 'object' && file.version ? file : null;
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}
