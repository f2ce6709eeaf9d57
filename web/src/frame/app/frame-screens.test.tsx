// @vitest-environment happy-dom
// The gate and the main component without a back end: the sign-in context is handed in directly.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { StoreProvider } from '../../stores/StoreContext';
import { act, cleanup, render } from '../../core/testing/render';
import { AuthWrapper, type GateScreens } from './AuthWrapper';
import { FrameAuthProvider, SIGNED_OUT, type FrameAuth } from '../../auth/frameAuth';
import { MainApp } from './MainApp';

const screens: GateScreens = {
  LoginScreen: () => <p>sign in here</p>,
  ResetPasswordScreen: () => <p>new password</p>,
  renderApp: (user, role) => <MainApp initialUser={user} initialRole={role} />,
};

function auth(role: string, permissions: Record<string, unknown>): FrameAuth {
  return {
    ...SIGNED_OUT,
    user: { id: `u-${role}`, email: `${role}@shop.example`, role, storeId: null, user_metadata: { full_name: role === 'owner' ? 'Asha' : 'Ravi' } },
    role,
    permissions,
    localDataCheck: { status: 'ready' },
  };
}

async function show(value: FrameAuth) {
  const r = render(
    <FrameAuthProvider value={value}>
      <StoreProvider>
        <AuthWrapper screens={screens} />
      </StoreProvider>
    </FrameAuthProvider>,
  );
  await act(async () => {
    await new Promise((ok) => setTimeout(ok, 20));
  });
  return r.container;
}

const sidebar = (c: HTMLElement) =>
  Array.from(c.querySelectorAll('aside nav button')).map((b) => {
    const copy = b.cloneNode(true) as HTMLElement;
    copy.querySelectorAll('[aria-hidden="true"]').forEach((n) => n.remove());
    return b.getAttribute('aria-label') || copy.textContent?.trim();
  });

beforeEach(() => {
  window.history.replaceState(null, '', '/');
  Object.defineProperty(window, 'innerWidth', { value: 1280, configurable: true });
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('signed-in frame', () => {
  it('shows the owner every view and sets the window title', async () => {
    const c = await show(auth('owner', {}));
    expect(document.title).toBe('Kestrova 1.1.7');
    const views = sidebar(c);
    expect(views).toContain('Settings');
    expect(views).toContain('Support');
    expect(views).not.toContain('Connect to Hub');
    // the home screen's chunk loads on demand (slowly on a busy machine)
    for (let i = 0; i < 150 && !c.querySelector('[data-testid="first-screen"]'); i++) {
      await act(async () => {
        await new Promise((ok) => setTimeout(ok, 100));
      });
    }
    expect(c.querySelector('[data-testid="first-screen"]')).not.toBeNull();
  }, 30_000);

  it('turns a cashier away from a forbidden hash to the billing screen', async () => {
    window.history.replaceState(null, '', '/#settings');
    const c = await show(auth('staff', { invoicesCreate: true, productsView: true }));
    expect(sidebar(c)).toEqual(['Dashboard', 'Stock Inventory', 'My Expenses', 'Connect to Hub']);
    expect(c.querySelector('[data-view-placeholder="settings"]')).toBeNull();
    expect(window.location.hash).toBe('#billing');
  });

  it('keeps the gate screens before the application', async () => {
    expect((await show(SIGNED_OUT)).textContent).toContain('sign in here');
    expect((await show({ ...auth('owner', {}), localDataCheck: { status: 'checking' } })).querySelector('[role="status"]')).not.toBeNull();
  });
});
