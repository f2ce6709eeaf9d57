// The full backup file: its name, and the check a chosen file passes before a restore.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form JSON documents */
import { validateBackupContainer } from './backupCrypto';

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
    throw new Error('Invalid backup file format');
  }
  const check = validateBackupContainer(json);
  if (!check.valid) throw new Error(check.error || 'Invalid backup file format');
  return { json, encrypted: check.encrypted };
}

export type ExportRefusal = { message: string; denied?: boolean } | null;

/** Who may export a full backup: a signed-in owner holding systemBackup. */
export function exportRefusal(user: { id?: unknown } | null, isOwner: boolean, can: (perm: string) => boolean): ExportRefusal {
  if (!user?.id) return { message: 'Please log in to create a backup' };
  if (!isOwner) return { message: 'Only Owner can export full backup', denied: true };
  if (!can('systemBackup')) return { message: 'You do not have permission to create backups' };
  return null;
}

/** The toast for a failed decryption. */
export function decryptionToast(message: string): string {
  return message.toLowerCase().includes('incorrect password') ? 'Incorrect password. Please try again.' : `Decryption failed: ${message}`;
}
