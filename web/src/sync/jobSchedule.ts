// The schedule gate: whether a background job is due for this user and store, across reloads.
import { safeLocalStorage } from '../core/env/browserEnv';

export const SCHEDULE_PREFIX = 'kestrova_schedule';
const HOUR = 60 * 60 * 1000;
export const jobInterval = (job: string) => (job === 'payroll' ? 2 * HOUR : 1.5 * HOUR);

export function getSyncPrincipal(storage: Storage | null = safeLocalStorage()): string {
  try {
    const id = JSON.parse(storage?.getItem('currentUser') ?? 'null')?.id;
    return id ? String(id) : 'session';
  } catch {
    return 'session';
  }
}

export function createJobSchedule(options: { storeId: string; principal: string; storage?: Storage | null; now?: () => number }) {
  const storage = options.storage === undefined ? safeLocalStorage() : options.storage;
  const now = options.now ?? Date.now;
  const key = (job: string) => `${SCHEDULE_PREFIX}::${options.principal}::${options.storeId}::${job}`;
  return {
    due(job: string): boolean {
      const last = Number(storage?.getItem(key(job)) ?? 0);
      const t = Number.isFinite(last) ? last : 0;
      return !t || t > now() || now() - t >= jobInterval(job);
    },
    acknowledge(job: string): void {
      try {
        storage?.setItem(key(job), String(now()));
      } catch {
        // the job runs again at the next check
      }
    },
  };
}
