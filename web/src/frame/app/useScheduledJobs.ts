// The sync engine's scheduled jobs for the active store: first after ten seconds, then every
// minute, never two runs at once.
import { useEffect } from 'react';
import { attempt, frameService } from '../../core/views/frameServices';
import type { SessionUser } from '../../core/views/sessionUser';

const FIRST_RUN_MS = 10_000;
const JOBS_EVERY_MS = 60_000;

export function useScheduledJobs(storeId: string | null, currentUser: SessionUser, isOwner: boolean): void {
  useEffect(() => {
    let jobsRunning = false;
    const jobs = frameService('sync')?.runScheduledJobs;
    const runJobs = async () => {
      if (jobsRunning || !jobs || !storeId) return;
      jobsRunning = true;
      await attempt('[Jobs] Background jobs failed:', () => jobs(storeId, currentUser.id));
      jobsRunning = false;
    };
    const first = setTimeout(() => void runJobs(), FIRST_RUN_MS);
    const jobTimer = setInterval(() => void runJobs(), JOBS_EVERY_MS);
    return () => {
      clearInterval(jobTimer);
      clearTimeout(first);
    };
  }, [storeId, currentUser, isOwner]);
}
