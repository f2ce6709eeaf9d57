import { NativeCommandUnavailableError, type Platform, type Unlisten, type Updater } from './types';

export type CommandHandler = (args: Record<string, unknown>) => unknown;

export interface TestPlatform extends Platform {
  /** Every command call, in order. */
  readonly calls: { cmd: string; args: Record<string, unknown> }[];
  /** Answers a command; a thrown error becomes the rejection. */
  handle(cmd: string, handler: CommandHandler): void;
  /** Delivers a native event to the listeners. */
  emit(event: string, payload: unknown): void;
}

export function createTestPlatform(
  options: { nativeShell?: boolean; userAgent?: string; persistGranted?: boolean | null; updater?: Updater | null; facilities?: readonly string[] } = {},
): TestPlatform {
  const nativeShell = options.nativeShell ?? false;
  const handlers = new Map<string, CommandHandler>();
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const calls: { cmd: string; args: Record<string, unknown> }[] = [];
  return {
    isNativeShell: nativeShell,
    updater: options.updater ?? null,
    hasShellBridge: nativeShell,
    userAgent: options.userAgent ?? 'Mozilla/5.0 (X11; Linux x86_64) KestrovaTest',
    facilities: options.facilities ?? [],
    calls,
    handle(cmd, handler) {
      handlers.set(cmd, handler);
    },
    emit(event, payload) {
      for (const listener of [...(listeners.get(event) ?? [])]) listener(payload);
    },
    async invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
      calls.push({ cmd, args });
      if (!nativeShell) throw new NativeCommandUnavailableError(cmd);
      const handler = handlers.get(cmd);
      if (!handler) throw new Error(`Unknown command: ${cmd}`);
      return (await handler(args)) as T;
    },
    async listen<T>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      const entry = handler as (payload: unknown) => void;
      set.add(entry);
      return () => set.delete(entry);
    },
    async requestPersistentStorage() {
      return options.persistGranted ?? null;
    },
  };
}
