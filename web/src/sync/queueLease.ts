// One tab of a device uploads the queue at a time: two tabs would otherwise send the same entries.
// Web Locks hold across tabs; without them (tests, old engines) the page's own flag is the guard.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */

type LockManagerLike = {
  request(name: string, options: { ifAvailable: boolean }, cb: (lock: unknown) => Promise<unknown>): Promise<unknown>;
};

export type Lease = <T>(name: string, work: () => Promise<T>) => Promise<{ ran: true; value: T } | { ran: false }>;

export function createLease(locks: LockManagerLike | null | undefined =
  (typeof navigator !== 'undefined' ? (navigator as { locks?: LockManagerLike }).locks : undefined)): Lease {
  return async (name, work) => {
    if (!locks) return { ran: true, value: await work() };
    let result: { ran: true; value: any } | { ran: false } = { ran: false };
    await locks.request(name, { ifAvailable: true }, async (lock) => {
      if (!lock) return;
      result = { ran: true, value: await work() };
    });
    return result;
  };
}

export type Exclusive = <T>(name: string, work: () => Promise<T>) => Promise<T>;

type WaitingLocks = { request(name: string, cb: (lock: unknown) => Promise<unknown>): Promise<unknown> };

/**
 * Runs `work` once no other holder of `name` runs, in this tab or another: unlike the lease it
 * waits its turn. Without Web Locks the page's own chain of promises keeps the order.
 */
export function createExclusive(locks: WaitingLocks | null | undefined =
  (typeof navigator !== 'undefined' ? (navigator as { locks?: WaitingLocks }).locks : undefined)): Exclusive {
  const tails = new Map<string, Promise<unknown>>();
  return async <T>(name: string, work: () => Promise<T>): Promise<T> => {
    if (locks) return (await locks.request(name, () => work())) as T;
    const before = tails.get(name) ?? Promise.resolve();
    const run = before.then(work, work);
    const tail = run.catch(() => undefined);
    tails.set(name, tail);
    try {
      return await run;
    } finally {
      if (tails.get(name) === tail) tails.delete(name);
    }
  };
}
