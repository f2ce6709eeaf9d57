// What the application needs of the place it runs in. One implementation per platform: the desktop
// shell, a plain browser (the website build) and an in-memory one for tests.

export type Unlisten = () => void;

export interface UpdateInfo {
  version: string;
  body: string;
  date: string | null;
  /** What the shell answered, kept whole for the caller. */
  manifest: unknown;
}

export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

/** The desktop program's own updater; the shell checks signatures before anything is installed. */
export interface Updater {
  check(): Promise<UpdateInfo | null>;
  downloadAndInstall(onProgress?: (progress: UpdateProgress) => void): Promise<void>;
  restart(): Promise<void>;
}

export interface Platform {
  /** The shell's internal command bridge is present. */
  readonly isNativeShell: boolean;
  /** Either of the shell's bridge objects is present (the wider check of the updater and banners). */
  readonly hasShellBridge: boolean;
  /** Runs a native command; rejects with the command's error text, or at once outside the shell. */
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  /** Subscribes to a native event; the returned function ends the subscription. */
  listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten>;
  /** Asks to keep this origin's storage under pressure; true when granted, null when it does not apply. */
  requestPersistentStorage(): Promise<boolean | null>;
  readonly userAgent: string;
  /** What this desktop can do, as the shell reports it (`raw-printing`, `tcp-printing`, ...); empty in a browser. */
  readonly facilities: readonly string[];
  /** Null where the program cannot update itself (the website). */
  readonly updater: Updater | null;
}

export class NativeCommandUnavailableError extends Error {
  constructor(cmd: string) {
    super(`The command ${cmd} needs the desktop program; it cannot run in a browser.`);
    this.name = 'NativeCommandUnavailableError';
  }
}
