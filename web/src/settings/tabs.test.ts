import { describe, expect, it } from 'vitest';
import { firstTab, requestedTab, visibleTabs } from './tabs';

const holds = (...perms: string[]) => (p: string) => perms.includes(p);

describe('settings tabs', () => {
  it.each([
    [[], 'general'], [['printSettingsView', 'usersView'], 'templates'], [['systemBackup'], 'security'], [['auditLogsView'], 'audit'],
  ])('staff holding %j start on %s', (perms, tab) => expect(firstTab(false, holds(...perms))).toBe(tab));

  it('the owner sees every tab, a cashier only the information tab', () => {
    expect(visibleTabs(true, holds())).toHaveLength(10);
    expect(visibleTabs(false, holds())).toEqual(['debug']);
    expect(visibleTabs(false, holds('usersView'))).toEqual(['users', 'debug']);
  });

  it('a staff request for the WhatsApp tab changes nothing', () => {
    expect(requestedTab(' whatsapp ', false, holds('printSettingsView'))).toBeNull();
    expect(requestedTab('templates', false, holds('printSettingsView'))).toBe('templates');
    expect(requestedTab('users', true, holds())).toBeNull();
  });
});
