// The main component's periodic background sync: a check 10 s after start and every minute, which
// runs the due jobs ("core": the shop's tables, "payroll": the staff tables) through the gate.
import { createJobSchedule } from './jobSchedule';
import { SYNC_TABLES } from './pull';

export const STAFF_SYNC_TABLES = ['staff_members', 'staff_attendance', 'staff_advances', 'staff_payouts', 'staff_commissions'];
export const JOB_SCOPES: Record<string, string[]> = {
  payroll: [...STAFF_SYNC_TABLES, 'profiles'],
  core: SYNC_TABLES.filter((t) => !STAFF_SYNC_TABLES.includes(t) && t !== 'profiles'),
};

export interface PeriodicSyncDeps {
  storeId: string;
  principal: string;
  storage?: Storage | null;
  now?: () => number;
  /** Offline, hidden, a forced re-sync, a recovery, a print dialog, or unconfirmed local data. */
  blocked: () => boolean;
  runSyncCycle: (storeId: string) => Promise<{ success: boolean }>;
  pullChanges: (scopes: string[]) => Promise<{ success: boolean }>;
  syncCompanyTemplates?: (storeId: string) => Promise<boolean>;
}

export function createPeriodicSync(deps: PeriodicSyncDeps) {
  const gate = createJobSchedule({ storeId: deps.storeId, principal: deps.principal, storage: deps.storage, now: deps.now });
  let running = false;
  let alive = true;
  async function check(): Promise<string[]> {
    if (running || deps.blocked()) return [];
    const jobs = ['core', 'payroll'].filter((j) => gate.due(j));
    if (jobs.length === 0) return [];
    running = true;
    const done: string[] = [];
    try {
      const cycle = await deps.runSyncCycle(deps.storeId);
      if (!cycle.success || !alive) return [];
      for (const job of jobs) {
        const pulled = await deps.pullChanges(JOB_SCOPES[job]);
        const templates = job === 'core' && deps.syncCompanyTemplates ? await deps.syncCompanyTemplates(deps.storeId) : true;
        if (pulled.success && templates && alive) {
          gate.acknowledge(job);
          done.push(job);
        }
      }
    } catch (error) {
      console.warn('[PeriodicSync] Retained pending check:', error);
    } finally {
      running = false;
    }
    return done;
  }
  return {
    check,
    start(): () => void {
      const first = setTimeout(() => void check(), 10_000);
      const every = setInterval(() => void check(), 60_000);
      return () => {
        alive = false;
        clearTimeout(first);
        clearInterval(every);
      };
    },
  };
}
