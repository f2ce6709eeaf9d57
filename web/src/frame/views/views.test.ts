import { describe, expect, it } from 'vitest';
import { fallbackView, guardView } from '../../core/views/access';
import { ViewHistory, type HistoryEntryState, type HistoryPort } from './history';
import { DRAWER_ITEMS, MENU_TILES, NAV_ITEMS, visibleEntries } from './menus';
import { viewFromHash } from '../../core/views/viewIds';

class FakeHistory implements HistoryPort {
  entries: Array<{ state: HistoryEntryState; url: string }> = [{ state: { view: 'dashboard' }, url: '' }];
  index = 0;
  get length() {
    return this.entries.length;
  }
  get state() {
    return this.entries[this.index].state;
  }
  pushState(state: HistoryEntryState, _u: string, url: string) {
    this.entries = this.entries.slice(0, this.index + 1);
    this.entries.push({ state, url });
    this.index++;
  }
  replaceState(state: HistoryEntryState, _u: string, url: string) {
    this.entries[this.index] = { state, url };
  }
  back() {
    this.index = Math.max(0, this.index - 1);
  }
}

describe('initial view from the hash', () => {
  it.each([
    ['#inventory/invoice', 'inventory'],
    ['#settings', 'settings'],
    ['#nothing', 'dashboard'],
    ['#/onboarding', 'dashboard'],
    ['', 'dashboard'],
  ])('%s opens %s', (hash, view) => expect(viewFromHash(hash)).toBe(view));
});

describe('history keeping', () => {
  const setup = (phone: boolean) => {
    const h = new FakeHistory();
    const vh = new ViewHistory(h, () => phone);
    vh.start('dashboard');
    return { h, vh };
  };

  it('pushes the same view again only on a phone', () => {
    const desk = setup(false);
    desk.vh.changeView('dashboard', 'dashboard');
    expect(desk.h.length).toBe(1);
    desk.vh.changeView('dashboard', 'inventory');
    expect(desk.h.entries.map((e) => e.url)).toEqual(['#dashboard', '#inventory']);

    const phone = setup(true);
    phone.vh.changeView('dashboard', 'dashboard');
    expect(phone.h.length).toBe(2);
  });

  it('after Back the next change adds no entry, the one after does', () => {
    const { h, vh } = setup(false);
    vh.changeView('dashboard', 'inventory');
    vh.changeView('inventory', 'customers');
    h.back();
    expect(vh.popped(h.state)).toBe('inventory');
    vh.changeView('customers', 'inventory'); // the view follows the step back
    expect(h.length).toBe(3);
    vh.changeView('inventory', 'settings');
    expect(h.entries.map((e) => e.url)).toEqual(['#dashboard', '#inventory', '#settings']);
  });

  it('records dialogs on both layouts and the drawer on phones only', () => {
    const desk = setup(false);
    desk.vh.pushModal('invoices', 'invoice');
    desk.vh.pushDrawer('invoices');
    expect(desk.h.entries.map((e) => e.url)).toEqual(['#dashboard', '#invoices/invoice']);
    expect(desk.vh.currentIsModal()).toBe(true);

    const phone = setup(true);
    phone.vh.pushDrawer('dashboard');
    expect(phone.h.state).toEqual({ view: 'dashboard', drawer: true });
    expect(phone.h.entries[1].url).toBe('#dashboard/drawer');
  });

  it('a step back to an entry without a known view shows the dashboard', () => {
    const { vh } = setup(false);
    expect(vh.popped({ view: 'nope' })).toBe('dashboard');
    expect(vh.popped(null)).toBe('dashboard');
  });
});

describe('view guard', () => {
  const staff = (permissions: Record<string, unknown>) => ({ role: 'staff', permissions });

  it.each([
    // view, permissions, where the user ends up (null: stays)
    ['inventory', { invoicesCreate: true }, 'billing'],
    ['inventory', { serviceInvoicesCreate: true }, 'billing'],
    ['inventory', {}, 'dashboard'],
    ['customers', { productsView: true }, 'inventory'],
    ['inventory', { productsView: true }, null],
    ['inventory', { productsView: 'yes' }, 'dashboard'],
    ['settings', { systemBackup: true }, null],
    ['settings', { systemRestore: true }, null],
    ['settings', { systemSettings: true }, null],
    ['settings', {}, 'dashboard'],
    ['suppliers', { suppliersView: true }, null],
    ['suppliers', {}, 'dashboard'],
    ['myExpenses', {}, null],
    ['purchaseInvoices', {}, null],
    ['dashboard', {}, null],
  ] as const)('%s with %o', (view, perms, expected) => {
    expect(guardView(view, staff(perms))).toBe(expected);
  });

  it('lets an owner stay anywhere', () => {
    expect(guardView('settings', { role: ' Owner ', permissions: {} })).toBeNull();
    expect(fallbackView({ role: 'staff', permissions: null })).toBe('dashboard');
  });
});

describe('menus', () => {
  const views = (list: readonly { view: string }[]) => list.map((e) => e.view);
  const cashier = { role: 'staff', permissions: { invoicesCreate: true, posAccess: true, productsView: true, customersView: true, reportsView: true } };

  it('shows the owner everything but the hub join, and a cashier only their views', () => {
    const ownerViews = views(visibleEntries(NAV_ITEMS, { role: 'owner', permissions: {} }));
    expect(ownerViews).not.toContain('lanJoin');
    expect(ownerViews).toHaveLength(NAV_ITEMS.length - 1);
    expect(views(visibleEntries(NAV_ITEMS, cashier))).toEqual(['dashboard', 'inventory', 'customers', 'myExpenses', 'lanJoin']);
  });

  it('the sidebar hides reports from role staff, the drawer does not', () => {
    expect(views(visibleEntries(NAV_ITEMS, cashier))).not.toContain('reports');
    expect(views(visibleEntries(MENU_TILES, cashier))).not.toContain('reports');
    expect(views(visibleEntries(DRAWER_ITEMS, cashier))).toContain('reports');
    expect(views(visibleEntries(NAV_ITEMS, { ...cashier, role: 'manager' }))).toContain('reports');
  });

  it('offers settings to whoever the guard lets in, and the drawer takes truthy values', () => {
    const backupOnly = { role: 'staff', permissions: { systemBackup: true } };
    expect(views(visibleEntries(NAV_ITEMS, backupOnly))).toContain('settings');
    expect(guardView('settings', backupOnly)).toBeNull();
    expect(views(visibleEntries(NAV_ITEMS, { role: 'staff', permissions: { productsView: 1 } }))).not.toContain('inventory');
    expect(views(visibleEntries(DRAWER_ITEMS, { role: 'staff', permissions: { productsView: 1 } }))).toContain('inventory');
  });
});
