// The owner's full backup export, the restore from a chosen file and the full device reset.
// The main component builds these once and hands them to the settings screen.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form JSON documents */
import { decryptBackup, encryptBackup } from '../../sync/backupCrypto';
import { backupFileName, decryptionToast, exportRefusal, parseBackupText } from '../../sync/backupFile';
import type { ToastType } from '../../core/events';
import type { AuditDetails } from './audit';
import { t } from '../../core/i18n';
import './backupTexts';

export type PasswordMode = 'encrypt' | 'decrypt';

export interface BackupHandlerDeps {
  currentUser: () => { id?: string; name?: string; username?: string; role?: string } | null;
  isOwner: () => boolean;
  can: (perm: string) => boolean;
  showToast: (message: string, type?: ToastType) => void;
  logAction: (action: string, details?: AuditDetails) => void;
  reauth: (reason: string) => Promise<boolean>;
  /** Resolves with the typed password, or null when none was given. */
  askPassword: (mode: PasswordMode) => Promise<string | null>;
  service: {
    buildFullExport: (extra: Record<string, any>) => Promise<Record<string, any>>;
    restoreRows: (backup: Record<string, any>) => Promise<Record<string, number>>;
  };
  exportExtras: () => { seller?: unknown; invoiceDetails?: unknown; templateSettings?: unknown; users?: Record<string, any>[] };
  download: (text: string, fileName: string) => void;
  applyUsers: (users: Record<string, any>[]) => void;
  applyAuditLogs: (logs: unknown[]) => void;
  applyTemplates: (companyTemplates: unknown[], templateSettings: unknown) => Promise<void> | void;
  confirm: (title: string, message: string, onConfirm: () => void) => void;
  wipeDevice: () => Promise<void>;
  now?: () => Date;
}

const errText = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function createBackupHandlers(d: BackupHandlerDeps) {
  const now = d.now ?? (() => new Date());

  async function onBackup() {
    const user = d.currentUser();
    const refusal = exportRefusal(user, d.isOwner(), d.can);
    if (refusal) {
      d.showToast(refusal.message, 'error');
      if (refusal.denied) {
        d.logAction('permission_denied', {
          entity: 'backup', entityLabel: 'Full Backup Export', metadata: { requiredPermission: 'systemBackup', userRole: user?.role },
        } as AuditDetails);
      }
      return;
    }
    if (!(await d.reauth(t('backupMsg.reasonExport')))) {
      d.showToast(t('backupMsg.cancelled'), 'info');
      return;
    }
    d.showToast(t('backupMsg.fetching'), 'info');
    try {
      const backup = await d.service.buildFullExport({ ...d.exportExtras(), exportedBy: user?.name || user?.username, exportedByRole: user?.role });
      const password = await d.askPassword('encrypt');
      let text: string;
      let name: string;
      let encrypted = false;
      if (password) {
        const result = await encryptBackup(backup, password);
        if (result.encrypted) {
          encrypted = true;
          text = JSON.stringify(result.container, null, 2);
          name = backupFileName(now(), true);
        } else {
          text = JSON.stringify(backup, null, 2);
          name = backupFileName(now(), false);
          d.showToast(t('backupMsg.encryptFailed'), 'warning');
        }
      } else {
        text = JSON.stringify(backup, null, 2);
        name = backupFileName(now(), false);
      }
      d.logAction('backup_export', { entity: 'backup', entityLabel: name, metadata: { encrypted, recordCounts: backup.metadata?.recordCounts } } as AuditDetails);
      d.download(text, name);
      d.showToast(t('backupMsg.downloaded'));
    } catch (error) {
      d.showToast(t('backupMsg.failed', { message: errText(error) }), 'error');
      d.logAction('backup_export_failed', { entity: 'backup', entityLabel: 'Backup Export', metadata: { error: errText(error) } } as AuditDetails);
    }
  }

  async function onRestore(file: File) {
    if (!d.isOwner() || !d.can('systemRestore')) {
      d.showToast(t('backupMsg.ownerOnlyRestore'), 'error');
      return;
    }
    let decrypted = false;
    try {
      let text: string;
      try {
        text = await file.text();
      } catch {
        throw new Error('Failed to read backup file');
      }
      const parsed = parseBackupText(text);
      let backup = parsed.json;
      const { encrypted } = parsed;
      if (encrypted) {
        const password = await d.askPassword('decrypt');
        if (!password) {
          d.showToast(t('backupMsg.passwordRequired'), 'error');
          return;
        }
        try {
          backup = await decryptBackup(backup, password);
        } catch (error) {
          d.showToast(decryptionToast(errText(error)), 'error');
          return;
        }
        decrypted = true;
      }
      if (!(await d.reauth(t('backupMsg.reasonRestore')))) {
        d.showToast(t('backupMsg.restoreCancelled'), 'info');
        return;
      }
      const counts = await d.service.restoreRows(backup);
      const users = Array.isArray(backup.users) ? backup.users : null;
      if (users) d.applyUsers(users);
      if (Array.isArray(backup.auditLogs)) d.applyAuditLogs(backup.auditLogs.slice(-200));
      await d.applyTemplates(Array.isArray(backup.companyTemplates) ? backup.companyTemplates : [], backup.templateSettings);
      d.logAction('backup_restore', {
        entity: 'backup', entityLabel: 'Restore completed',
        metadata: { encrypted, recordCounts: { products: counts.products ?? 0, invoices: counts.invoices ?? 0, expenses: counts.expenses ?? 0, customers: counts.customers ?? 0, users: users?.length ?? 0 } },
      } as AuditDetails);
      d.showToast(t('backupMsg.restored'));
    } catch (error) {
      d.showToast(t('backupMsg.restoreFailed', { message: errText(error) }), 'error');
      if (decrypted) d.showToast(t('backupMsg.decryptFailed', { message: errText(error) }), 'error');
      else d.logAction('backup_restore_failed', { entity: 'backup', entityLabel: file.name, metadata: { error: errText(error) } } as AuditDetails);
    }
  }

  function onReset() {
    d.confirm(t('backupMsg.resetTitle'), t('backupMsg.resetBody'), () => {
      d.logAction('system_reset', { entity: 'system', entityLabel: 'full_reset' } as AuditDetails);
      void d.wipeDevice();
    });
  }

  return { onBackup, onRestore, onReset };
}
