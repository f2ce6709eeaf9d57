// Window events other features raise for the frame: sync and template failures become toasts,
// and a request for a settings tab is kept for the settings screen.
import { useEffect, useState } from 'react';
import { onWindowEvent } from '../../core/events';
import { emitToast } from '../../core/toast';

export function useFeatureEvents(): { settingsTab: string } {
  const [settingsTab, setSettingsTab] = useState('');
  useEffect(() => {
    const stops = [
      onWindowEvent('invoice-sync-failed', (d) => emitToast(`Sync failed: ${d?.message || 'Invoice sync failed'}`, 'error')),
      onWindowEvent('company-templates-save-error', (d) => emitToast(d?.message || 'Printing template could not sync', 'error')),
      onWindowEvent('kestrova-settings-tab', (tab) => setSettingsTab(String(tab ?? ''))),
    ];
    return () => stops.forEach((s) => s());
  }, []);
  return { settingsTab };
}
