// A reminder shortly after the start when the last backup is more than a day old. Only the owner
// can take a full backup, and a shop that started today has nothing a day old to lose yet: the
// device notes when it first ran for the store and reminds from a day after that.
import { useEffect } from 'react';
import { safeLocalStorage } from '../../core/env/browserEnv';
import { t } from '../../core/i18n';
import type { SessionUser } from '../../core/views/sessionUser';
import { emitToast } from '../../core/toast';

const BACKUP_REMINDER_MS = 5000;
const DAY_MS = 24 * 3600_000;
const FIRST_RUN_KEY = 'kestrova_backup_reminder_since';

/** True when the owner should be reminded: the last backup, or the device's first run, is over a day old. */
export function backupReminderDue(a: { isOwner: boolean; lastBackup: number; firstRun: number; now: number }): boolean {
  if (!a.isOwner) return false;
  const since = a.lastBackup > 0 ? a.lastBackup : a.firstRun;
  return since > 0 && a.now - since > DAY_MS;
}

/** Armed again with the store and the session user, like the jobs beside it. */
export function useBackupReminder(storeId: string | null, currentUser: SessionUser, isOwner: boolean): void {
  useEffect(() => {
    const timer = setTimeout(() => {
      const storage = safeLocalStorage();
      const now = Date.now();
      const firstRun = Number(storage?.getItem(FIRST_RUN_KEY) ?? 0);
      if (!firstRun) storage?.setItem(FIRST_RUN_KEY, String(now));
      const lastBackup = Number(storage?.getItem('lastBackupTime') ?? 0);
      if (backupReminderDue({ isOwner, lastBackup, firstRun: firstRun || now, now })) emitToast(t('frame.backupReminder'), 'info');
    }, BACKUP_REMINDER_MS);
    return () => clearTimeout(timer);
  }, [storeId, currentUser, isOwner]);
}
