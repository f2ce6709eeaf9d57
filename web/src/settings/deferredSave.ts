// The settings write that runs a short while after the last change, once a save was asked for.
// One write at a time; a request made during a write is served by one more run right after it.
// Whoever asked waits only for the device copy, not for the cloud.

export interface DeferredSave {
  /** Asks for a write; resolves once the device holds it. */
  request(): Promise<void>;
  /** Something the write would carry changed: the wait starts again. */
  touch(): void;
  /** Runs a pending write now (the screen is going away). */
  flush(): Promise<void>;
  readonly pending: boolean;
}

export function createDeferredSave(opts: {
  delayMs: number;
  write: (onLocalSaved: () => void) => Promise<void>;
  onError?: (error: unknown) => void;
}): DeferredSave {
  let requested = false;
  let running: Promise<void> | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let waiters: { resolve: () => void; reject: (e: unknown) => void }[] = [];

  const schedule = () => {
    if (timer) clearTimeout(timer);
    timer = setTimeout(() => { timer = null; void run(); }, opts.delayMs);
  };

  const run = async (): Promise<void> => {
    if (!requested || running) return running ?? undefined;
    requested = false;
    const mine = waiters;
    waiters = [];
    let released = false;
    const release = () => { if (!released) { released = true; for (const w of mine) w.resolve(); } };
    running = (async () => {
      try {
        await opts.write(release);
        release();
      } catch (error) {
        if (!released) for (const w of mine) w.reject(error);
        opts.onError?.(error);
      }
    })();
    await running;
    running = null;
    if (requested) schedule();
  };

  return {
    request() {
      requested = true;
      const p = new Promise<void>((resolve, reject) => waiters.push({ resolve, reject }));
      if (!running) schedule();
      return p;
    },
    touch() {
      if (requested && !running) schedule();
    },
    async flush() {
      if (timer) { clearTimeout(timer); timer = null; }
      if (running) await running;
      await run();
    },
    get pending() {
      return requested || running !== null;
    },
  };
}
