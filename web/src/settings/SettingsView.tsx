// The settings screen: a row of tabs, each shown to who may use it.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isOwnerRole } from '../auth/permissions';
import { emitWindowEvent, onWindowEvent } from '../core/events';
import { frameService } from '../core/views/frameServices';
import type { FrameViewProps } from '../core/views/viewProps';
import { useStoreContext } from '../stores/StoreContext';
import { SyncService, puller } from '../sync/syncEngine';
import { usePendingAttendance } from './attendanceBadge';
import { BackupHistory } from './BackupPanel';
import { RestoreFilePicker, type BackupFileHandlers } from './BackupFileActions';
import { DeviceSyncPanel } from '../hub/DeviceSyncPanel';
import { GeneralTab } from './GeneralTab';
import { MigrationCards } from './migration/MigrationCards';
import { SETTINGS_TABS, firstTab, requestedTab, visibleTabs, type SettingsTabId } from './tabs';
import { TemplatesTab } from './TemplatesTab';
import { UsersTab } from './UsersTab';
import { OwnerAttendanceView } from '../staff/attendance/OwnerAttendanceView';
import { StaffCommissionLedger } from '../staff/commissions/StaffCommissionLedger';
import { WhatsAppSettings } from '../sharing/WhatsAppSettings';
import { Card } from './ui';
import { EnhancedAuditLogView } from './audit/EnhancedAuditLogView';
import './texts';
import './cardTexts';
import './accountTexts';

export default function SettingsView(props: FrameViewProps) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const isOwner = isOwnerRole(props.currentUser.role);
  const can = (perm: string) => isOwner || props.perms[perm] === true;
  const tabs = visibleTabs(isOwner, can);
  // the view is re-created when the store or company changes: it reopens on the tab it last showed
  const [tab, setTab] = useState<SettingsTabId>(() => {
    const last = String(props.handlers.settingsTab ?? '') as SettingsTabId;
    return tabs.includes(last) ? last : firstTab(isOwner, can);
  });
  const storeId = store.activeStore?.id ?? props.currentUser.storeId ?? null;
  const Diagnostics = frameService('diagnostics')?.Panel;
  const [securityTab, setSecurityTab] = useState<'backup' | 'history'>('backup');
  const pendingAttendance = usePendingAttendance(storeId, isOwner);
  const files = props.handlers as BackupFileHandlers;
  const linkClass = 'text-sm text-indigo-600 underline';
  const buttonClass = 'rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white';

  useEffect(() => {
    emitWindowEvent('kestrova-settings-tab', tab);
    return () => emitWindowEvent('kestrova-settings-tab', '');
  }, [tab]);
  useEffect(() => onWindowEvent('kestrova-settings-tab-request', (detail) => {
    const next = requestedTab(detail, isOwner, (p) => isOwner || props.perms[p] === true);
    if (next) setTab(next);
  }), [isOwner, props.perms]);

  const label = (id: SettingsTabId) => {
    const spec = SETTINGS_TABS.find((s) => s.id === id)!;
    if (id === 'attendance' && pendingAttendance > 0) return `${t(spec.labelKey)} (${pendingAttendance})`;
    return id === 'users' ? `${t(spec.labelKey)}${t('settingsUsers.andCompanies')}` : t(spec.labelKey);
  };

  return (
    <div className="mx-auto max-w-5xl min-w-0 space-y-4 overflow-x-hidden p-4" data-view="settings">
      <header>
        <h1 className="text-2xl font-bold">{t('settingsPage.title')}</h1>
        <p className="text-sm text-gray-500">{t('settingsPage.subtitle')}</p>
      </header>
      <div role="tablist" aria-label={t('settingsPage.title')} className="flex flex-wrap gap-2 border-b border-gray-200 pb-2">
        {tabs.map((id) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id}
            className={`rounded-lg px-3 py-1.5 text-sm ${tab === id ? 'bg-indigo-600 text-white' : 'text-gray-700 hover:bg-gray-100'}`}
            onClick={() => setTab(id)}>{label(id)}</button>
        ))}
      </div>
      <div role="tabpanel" aria-label={label(tab)}>
        {tab === 'general' && can('systemSettings') && <GeneralTab {...props} isOwner={isOwner} can={can} />}
        {tab === 'templates' && <TemplatesTab {...props} />}
        {tab === 'users' && <UsersTab {...props} />}
        {tab === 'deviceSync' && <DeviceSyncPanel currentUser={props.currentUser} showToast={props.showToast} />}
        {tab === 'attendance' && isOwner && <OwnerAttendanceView showToast={props.showToast} currentUser={props.currentUser} />}
        {tab === 'audit' && can('auditLogsView') && <EnhancedAuditLogView currentUser={props.currentUser} showToast={props.showToast} />}
        {tab === 'whatsapp' && (
          <WhatsAppSettings storeId={storeId} showToast={props.showToast} currentUser={props.currentUser}
            onDesktopChannelChange={async (channel) => {
              if (!storeId) return 'skipped';
              // the shop's copy of the channel travels in the store settings
              const doc: Record<string, unknown> = { ...((store.activeStore?.settings as Record<string, unknown> | undefined) ?? {}), wa_desktop_channel: channel };
              delete doc.__settingsRev;
              delete doc.__settingsWriteId;
              const answer = await store.updateStore(storeId, { settings: doc }, { background: true });
              return answer && 'skipped' in answer && answer.skipped ? 'skipped' : true;
            }} />
        )}
        {tab === 'commissions' && <StaffCommissionLedger employees={props.users} showToast={props.showToast} />}
        {tab === 'security' && (
          <div className="space-y-4">
            <div role="tablist" aria-label={t('settingsPage.tabSecurity')} className="flex gap-2">
              {(['backup', 'history'] as const).map((id) => (
                <button key={id} type="button" role="tab" aria-selected={securityTab === id} onClick={() => setSecurityTab(id)}
                  className={`rounded-lg px-3 py-1 text-sm ${securityTab === id ? 'bg-gray-900 text-white' : 'border border-gray-300'}`}>
                  {t(id === 'backup' ? 'settingsCards.backupRestore' : 'settingsCards.history')}
                </button>
              ))}
            </div>
            {securityTab === 'history' && <BackupHistory showToast={props.showToast} requestConfirm={props.requestConfirm} />}
            {securityTab === 'backup' && (isOwner ? (
              <MigrationCards showToast={props.showToast} currentUser={props.currentUser} storeId={storeId}
                pullChanges={(full) => puller.pullChanges(storeId, full)} triggerSync={(id) => SyncService.triggerSync(id, false)}
                sendFallback={<button type="button" className={`block ${linkClass}`} onClick={() => void files.onBackup?.()}>{t('settingsCards.downloadLocal')}</button>}
                receiveFallback={<RestoreFilePicker className={`block ${linkClass}`} onRestore={files.onRestore}>{t('settingsCards.uploadLocal')}</RestoreFilePicker>} />
            ) : (
              <>
                <Card title={t('settingsCards.autoBackupTitle')} subtitle={t('settingsCards.autoBackupText')}>
                  <button type="button" className={buttonClass} onClick={() => void files.onBackup?.()}>{t('settingsCards.downloadFull')}</button>
                </Card>
                <Card title={t('settingsCards.restoreDataTitle')} subtitle={t('settingsCards.restoreDataText')}>
                  <RestoreFilePicker className={buttonClass} onRestore={files.onRestore}>{t('settingsCards.uploadBackup')}</RestoreFilePicker>
                </Card>
              </>
            ))}
          </div>
        )}
        {tab === 'debug' && (
          <Card title={t('settingsPage.tabDebug')}>
            <dl className="text-sm">
              <dt className="text-gray-500">{t('settingsAccount.account')}</dt><dd>{props.currentUser.email ?? props.currentUser.username}</dd>
              <dt className="mt-2 text-gray-500">{t('settingsAccount.storeId')}</dt><dd>{storeId ?? '—'}</dd>
            </dl>
            {Diagnostics && <div className="mt-4"><Diagnostics /></div>}
          </Card>
        )}
        {!['general', 'templates', 'users', 'security', 'debug', 'deviceSync', 'attendance', 'commissions', 'audit', 'whatsapp'].includes(tab) && (
          <p className="text-sm text-gray-500">{t('frame.placeholderBody')}</p>
        )}
      </div>
    </div>
  );
}
