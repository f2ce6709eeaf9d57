// Which settings tabs a person sees, and which opens first.
export type SettingsTabId = 'general' | 'whatsapp' | 'commissions' | 'attendance' | 'templates' | 'security' | 'users' | 'deviceSync' | 'audit' | 'debug';

export interface TabSpec { id: SettingsTabId; labelKey: string; who: 'owner' | 'everyone' | string }

export const SETTINGS_TABS: readonly TabSpec[] = [
  { id: 'general', labelKey: 'settingsPage.tabGeneral', who: 'systemSettings' },
  { id: 'whatsapp', labelKey: 'settingsPage.tabWhatsapp', who: 'owner' },
  { id: 'commissions', labelKey: 'settingsPage.tabCommissions', who: 'commissionsView' },
  { id: 'attendance', labelKey: 'settingsPage.tabAttendance', who: 'owner' },
  { id: 'templates', labelKey: 'settingsPage.tabPrintTemplates', who: 'printSettingsView' },
  { id: 'security', labelKey: 'settingsPage.tabSecurity', who: 'systemBackup' },
  { id: 'users', labelKey: 'settingsPage.tabUsers', who: 'usersView' },
  { id: 'deviceSync', labelKey: 'settingsPage.tabDevicesSync', who: 'owner' },
  { id: 'audit', labelKey: 'settingsPage.tabAuditLogs', who: 'auditLogsView' },
  { id: 'debug', labelKey: 'settingsPage.tabDebug', who: 'everyone' },
];

export function visibleTabs(isOwner: boolean, can: (perm: string) => boolean): SettingsTabId[] {
  return SETTINGS_TABS.filter((t) => t.who === 'everyone' || isOwner || (t.who !== 'owner' && can(t.who))).map((t) => t.id);
}

export function firstTab(isOwner: boolean, can: (perm: string) => boolean): SettingsTabId {
  if (isOwner || can('systemSettings')) return 'general';
  if (can('printSettingsView')) return 'templates';
  if (can('systemBackup')) return 'security';
  if (can('usersView')) return 'users';
  if (can('auditLogsView')) return 'audit';
  return 'general';
}

/** A tab another screen asks for: only these three, and only for who may see them. */
export function requestedTab(detail: unknown, isOwner: boolean, can: (perm: string) => boolean): SettingsTabId | null {
  const id = String(detail ?? '').trim();
  if (id === 'whatsapp' || id === 'attendance') return isOwner ? id : null;
  if (id === 'templates') return isOwner || can('printSettingsView') ? id : null;
  return null;
}
