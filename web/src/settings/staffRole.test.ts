import { describe, expect, it } from 'vitest';
import { ROLE_PERMISSION_PRESETS } from '../auth/permissions';
import { clearBusinessSetupDue, isBusinessSetupDue, markBusinessSetupDue } from '../auth/businessSetupDue';
import { roleOfPermissions } from './StaffRoleFields';
import { defaultStaffForm } from './staffForm';

describe('a staff login\'s role', () => {
  it.each([
    ['the cashier preset', { ...ROLE_PERMISSION_PRESETS.cashier }, 'cashier'],
    ['a new staff form', defaultStaffForm('default').permissions, 'cashier'],
    ['the view-only preset', { ...ROLE_PERMISSION_PRESETS.staff }, 'staff'],
    ['a cashier who may also edit products', { ...ROLE_PERMISSION_PRESETS.cashier, productsEdit: true }, 'custom'],
    ['no rights stored yet (nothing to open, as the view-only preset)', {}, 'staff'],
  ])('%s', (_, permissions, role) => {
    expect(roleOfPermissions(permissions)).toBe(role);
  });
});

describe('the business set-up after sign-up', () => {
  it('is due only for the address that signed up, until done', () => {
    const store = new Map<string, string>();
    const storage = { getItem: (k: string) => store.get(k) ?? null, setItem: (k: string, v: string) => void store.set(k, v), removeItem: (k: string) => void store.delete(k) } as Storage;
    expect(isBusinessSetupDue('meena@gmail.com', storage)).toBe(false);
    markBusinessSetupDue(' Meena@Gmail.com ', storage);
    expect([isBusinessSetupDue('meena@gmail.com', storage), isBusinessSetupDue('ravi@gmail.com', storage), isBusinessSetupDue(null, storage)]).toEqual([true, false, false]);
    clearBusinessSetupDue(storage);
    expect(isBusinessSetupDue('meena@gmail.com', storage)).toBe(false);
  });
});
