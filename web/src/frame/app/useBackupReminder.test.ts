import { describe, expect, it } from 'vitest';
import { backupReminderDue } from './useBackupReminder';

const DAY = 24 * 3600_000;
const now = Date.UTC(2026, 11, 19, 12);

describe('backup reminder', () => {
  it.each([
    ['a new shop on its first day', { isOwner: true, lastBackup: 0, firstRun: now - 3600_000 }, false],
    ['an owner who never backed up, a day and more after the first run', { isOwner: true, lastBackup: 0, firstRun: now - DAY - 1 }, true],
    ['an owner whose last backup is two days old', { isOwner: true, lastBackup: now - 2 * DAY, firstRun: now - 30 * DAY }, true],
    ['an owner who backed up this morning', { isOwner: true, lastBackup: now - 3600_000, firstRun: now - 30 * DAY }, false],
    ['a staff login, who cannot take a full backup', { isOwner: false, lastBackup: 0, firstRun: now - 30 * DAY }, false],
  ])('%s', (_what, a, due) => {
    expect(backupReminderDue({ ...a, now })).toBe(due);
  });
});
