import type { Platform, Unlisten, UpdateInfo, Updater, UpdateProgress } from './types';

export interface ShellInternals {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Unlisten | Promise<Unlisten>;
}

declare global {
  interface Window {
    __KESTROVA_INTERNALS__?: ShellInternals;
    __KESTROVA__?: unknown;
  }
}

function asError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  return new Error(typeof reason === 'string' ? reason : JSON.stringify(reason));
}

interface ShellUpdateAnswer {
  version?: string;
  body?: string | null;
  notes?: string | null;
  date?: string | null;
  pub_date?: string | null;
}

/** A shell command; the bridge rejects with the command's error text, which callers show as `message`. */
async function invokeShell<T>(internals: ShellInternals, cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return (await internals.invoke(cmd, args)) as T;
  } catch (reason) {
    throw asError(reason);
  }
}

function shellUpdater(internals: ShellInternals): Updater {
  const call = <T>(cmd: string) => invokeShell<T>(internals, cmd);
  return {
    async check(): Promise<UpdateInfo | null> {
      const answer = await call<ShellUpdateAnswer | null>('plugin:updater|check');
      if (!answer || !answer.version) return null;
      return {
        version: answer.version,
        body: answer.body ?? answer.notes ?? '',
        date: answer.date ?? answer.pub_date ?? null,
        manifest: answer,
      };
    },
    async downloadAndInstall(onProgress?: (progress: UpdateProgress) => void) {
      let unlisten: Unlisten | null = null;
      if (onProgress) {
        unlisten = await internals.listen('updater-progress', (payload) => {
          const p = (payload ?? {}) as { downloaded?: number; total?: number | null };
          onProgress({ downloaded: Number(p.downloaded) || 0, total: p.total ?? null });
        });
      }
      try {
        await call('plugin:updater|download_and_install');
      } finally {
        unlisten?.();
      }
    },
    async restart() {
      await call('plugin:process|restart');
    },
  };
}

export function createShellPlatform(internals: ShellInternals, userAgent: string, facilities: readonly string[] = []): Platform {
  return {
    facilities,
    updater: shellUpdater(internals),
    isNativeShell: true,
    hasShellBridge: true,
    userAgent,
    invoke: <T>(cmd: string, args?: Record<string, unknown>) => invokeShell<T>(internals, cmd, args),
    async listen<T>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
      return await internals.listen(event, handler as (payload: unknown) => void);
    },
    // The shell's web view keeps its data in the program's own folder; nothing to ask for.
    async requestPersistentStorage() {
      return null;
    },
  };
}
