import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { applyProfileChange, type GuardHandles } from './sessionGuard';
import type { SessionUser } from './types';

const staff = (): SessionUser => ({
  id: 'u1', role: 'staff', permissions: {}, storeId: 's1', permissionScope: 'global', allowedCategories: [], allowedProducts: [],
  excludedCategories: [], excludedProducts: [], allowedCompanies: ['c1'], allowed_companies: ['c1'],
});

function handles(over: Partial<GuardHandles> = {}) {
  let user: SessionUser | null = staff();
  const h: GuardHandles & { alerts: string[]; published: SessionUser[] } = {
    alerts: [],
    published: [],
    now: () => 100_000,
    token: () => 'mine',
    cooldownUntil: () => 0,
    user: () => user,
    role: () => 'staff',
    publish: (u) => {
      user = u;
      h.published.push(u);
    },
    storage: () => new MemoryStorage(),
    logout: vi.fn(async () => {
      user = null;
    }),
    alert: (m) => h.alerts.push(m),
    refresh: vi.fn(async () => null),
    ...over,
  };
  return h;
}

describe('applyProfileChange', () => {
  it.each([
    ['a newer sign-in elsewhere', {}, { id: 'u1', session_id: 'theirs' }, 'You have been logged out because you signed in on another device.'],
    ['a ban', {}, { id: 'u1', status: 'banned' }, 'Your session has been revoked by the administrator.'],
    ['no token of its own', { token: () => null }, { id: 'u1', session_id: 'theirs' }, null],
    ['its own write echoed back', {}, { id: 'u1', session_id: 'mine' }, null],
    ['within 12 s of its own write', { cooldownUntil: () => 100_001 }, { id: 'u1', session_id: 'theirs' }, null],
  ])('%s', async (_n, over, row, alert) => {
    const h = handles(over as Partial<GuardHandles>);
    await applyProfileChange(row, h);
    expect(h.alerts).toEqual(alert ? [alert] : []);
    expect(h.logout).toHaveBeenCalledTimes(alert ? 1 : 0);
  });

  it('applies the owner\'s permission and scope changes and asks for a new token', async () => {
    const h = handles();
    await applyProfileChange({ id: 'u1', session_id: 'mine', permissions: { invoicesView: true }, allowed_companies: 'not a list', permission_scope: 'category', allowed_categories: ['Tea'] }, h);
    const u = h.published.at(-1)!;
    expect(u.permissions.invoicesView).toBe(true);
    expect(u.permissions.invoices_view).toBe(true);
    expect(u.allowedCompanies).toEqual([]);
    expect(u.allowed_companies).toEqual([]);
    expect(u.permissionScope).toBe('category');
    expect(u.allowedCategories).toEqual(['Tea']);
    expect(h.refresh).toHaveBeenCalledTimes(1);
  });

  it('ignores another user\'s row and a row without changes', async () => {
    const h = handles();
    await applyProfileChange({ id: 'u2', permissions: { invoicesView: true } }, h);
    await applyProfileChange({ id: 'u1', full_name: 'Ravi' }, h);
    expect(h.published).toEqual([]);
    expect(h.refresh).not.toHaveBeenCalled();
  });
});
