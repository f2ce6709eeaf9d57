import type { Platform, Unlisten } from './types';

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

export function createShellPlatform(internals: ShellInternals, userAgent: string): Platform {
  return {
    isNativeShell: true,
    hasShellBridge: true,
    userAgent,
    async invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
      try {
        return (await internals.invoke(cmd, args)) as T;
      } catch (reason) {
        // The bridge rejects with the command's error text; callers show `message`.
        throw asError(reason);
      }
    },
    async listen<T>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
      return await internals.listen(event, handler as (payload: unknown) => void);
    },
    // The shell's web view keeps its data in the program's own folder; nothing to ask for.
    async requestPersistentStorage() {
      return null;
    },
  };
}
