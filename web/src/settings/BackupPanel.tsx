// Security & Backups: the daily snapshots kept on this device, and restoring one of them.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ToastType } from '../core/events';
import { BackupService } from '../sync/syncEngine';
import { Card, quietButton } from './ui';

interface Snapshot { key: string; date: string; size: string }

export function BackupHistory({ showToast, requestConfirm }: {
  showToast: (m: string, type?: ToastType) => void; requestConfirm: (title: string, message: string, onConfirm: () => void) => void;
}) {
  const { t } = useTranslation();
  const [rows, setRows] = useState<Snapshot[] | null>(null);
  useEffect(() => {
    let live = true;
    BackupService.getAutoBackups().then((list) => { if (live) setRows(list); }, (err) => { console.warn('[Settings] backup list failed:', err); if (live) setRows([]); });
    return () => { live = false; };
  }, []);

  const restore = (row: Snapshot) => requestConfirm(t('settingsCards.restore'),
    `${t('settingsCards.restoreAsk', { date: row.date })}\n\n${t('settingsCards.restoreWarning')}\n${t('settingsCards.restoreEnsure')}`, () => {
      void BackupService.restoreAutoBackup(row.key).then(() => {
        showToast(t('settingsCards.restored'), 'success');
        setTimeout(() => window.location.reload(), 1500);
      }, (err: unknown) => showToast(t('settingsCards.restoreFailed') + (err instanceof Error ? err.message : String(err)), 'error'));
    });

  return (
    <Card title={t('settingsCards.historyTitle')} subtitle={t('settingsCards.historyText')}>
      {rows === null ? null : rows.length === 0 ? (
        <div className="text-sm text-gray-500"><p>{t('settingsCards.noBackups')}</p><p>{t('settingsCards.noBackupsHint')}</p></div>
      ) : (
        <table aria-label={t('settingsCards.historyTitle')} className="w-full text-sm">
          <thead><tr className="text-left text-xs text-gray-500"><th>{t('settingsCards.backupDate')}</th><th>{t('settingsCards.size')}</th><th>{t('settingsCards.actions')}</th></tr></thead>
          <tbody>
            {rows.map((r) => (
              <tr key={r.key} className="border-t border-gray-100">
                <td className="py-1">{r.date}</td><td>{r.size}</td>
                <td><button type="button" className={quietButton} onClick={() => restore(r)}>{t('settingsCards.restore')}</button></td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Card>
  );
}
