// The full backup file: its name, and the check a chosen file passes before a restore.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form JSON documents */
import { t } from '../core/i18n';
import { validateBackupContainer } from './backupCrypto';
import './backupTexts';

// the reader's own words for what the container check found
const CHECK_TEXT: Record<string, string> = {
  'Missing required encryption metadata': 'backupFile.noKeyInfo',
  'Unsupported encryption algorithm': 'backupFile.unknownCipher',
  'Invalid backup format': 'backupFile.badFormat',
};

/** "Kestrova_Backup_<UTC date>.json", or "…_encrypted.json". */
export function backupFileName(at: Date, encrypted: boolean): string {
  return `Kestrova_Backup_${at.toISOString().slice(0, 10)}${encrypted ? '_encrypted' : ''}.json`;
}

/** Parses a chosen file's text; throws the reason a restore refuses it. */
export function parseBackupText(text: string): { json: Record<string, any>; encrypted: boolean } {
  let json: any;
  try {
    json = JSON.parse(text);
  } catch {
    throw new Error(t('backupFile.invalid'));
  }
  const check = validateBackupContainer(json);
  if (!check.valid) throw new Error(t(CHECK_TEXT[check.error ?? ''] ?? 'backupFile.invalid'));
  return { json, encrypted: check.encrypted };
}

export type ExportRefusal = { message: string; denied?: boolean } | null;

/** Who may export a full backup: a signed-in owner holding systemBackup. */
export function exportRefusal(user: { id?: unknown } | null, isOwner: boolean, can: (perm: string) => boolean): ExportRefusal {
  if (!user?.id) return { message: t('backupFile.signIn') };
  if (!isOwner) return { message: t('backupFile.ownerOnly'), denied: true };
  if (!can('systemBackup')) return { message: t('backupFile.noRight') };
  return null;
}

/** The toast for a failed decryption. */
export function decryptionToast(message: string): string {
  const lower = message.toLowerCase();
  if (lower.includes('incorrect password')) return t('backupFile.wrongPassword');
  if (lower.includes('integrity check failed')) return t('backupFile.corrupted');
  return t('backupFile.decryptFailed', { message });
}
