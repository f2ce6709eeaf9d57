// A reminder shortly after the start when the last backup is more than a day old.
import { useEffect } from 'react';
import { safeLocalStorage } from '../../core/env/browserEnv';
import { t } from '../../core/i18n';
import type { SessionUser } from '../../core/views/sessionUser';
import { emitToast } from '../../core/toast';

const BACKUP_REMINDER_MS = 5000;
const DAY_MS = 24 * 3600_000;

/** Armed again with the store and the session user, like the jobs beside it. */
export function useBackupReminder(storeId: string | null, currentUser: SessionUser, isOwner: boolean): void {
  useEffect(() => {
    const timer = setTimeout(() => {
      const last = Number(safeLocalStorage()?.getItem('lastBackupTime') ?? 0);
      if (!last || Date.now() - last > DAY_MS) emitToast(t('frame.backupReminder'), 'info');
    }, BACKUP_REMINDER_MS);
    return () => clearTimeout(timer);
  }, [storeId, currentUser, isOwner]);
}
