// Window events other features raise for the frame: sync and template failures become toasts,
// and a request for a settings tab is kept for the settings screen.
import { useEffect, useState } from 'react';
import { onWindowEvent } from '../../core/events';
import { emitToast } from '../../core/toast';
import { t } from '../../core/i18n';
import './texts';

export function useFeatureEvents(): { settingsTab: string } {
  const [settingsTab, setSettingsTab] = useState('');
  useEffect(() => {
    const stops = [
      onWindowEvent('invoice-sync-failed', (d) => emitToast(t('frame.syncFailed', { message: d?.message || t('frame.invoiceSyncFailed') }), 'error')),
      onWindowEvent('company-templates-save-error', (d) => emitToast(d?.message || t('frame.templateSyncFailed'), 'error')),
      onWindowEvent('kestrova-settings-tab', (tab) => setSettingsTab(String(tab ?? ''))),
    ];
    return () => stops.forEach((s) => s());
  }, []);
  return { settingsTab };
}
