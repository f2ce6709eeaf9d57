// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { i18n } from '../../core/i18n';
import { act, buttonByText, cleanup, click, render } from '../../core/testing/render';
import { emitToast } from '../../core/toast';
import { CompanyAccessRestrictedScreen, staffDisplayName } from './CompanyAccessRestrictedScreen';
import { LocalDataBlockedScreen } from './LocalDataBlockedScreen';
import { OfflineBanner, type RecoveryHandle } from '../../core/ui/OfflineBanner';
import { ToastHost } from '../../core/ui/ToastHost';
import { FirstScreen } from '../FirstScreen';
import type { FrameViewProps } from '../../core/views/viewProps';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('ToastHost', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });

  const toasts = () => [...document.querySelectorAll('[data-toast-type]')];

  it('ignores an empty message and shows a success toast for four seconds', () => {
    render(<ToastHost />);
    act(() => emitToast(''));
    expect(toasts()).toHaveLength(0);

    act(() => emitToast('Invoice saved'));
    expect(toasts().map((el) => [el.getAttribute('data-toast-type'), el.textContent])).toEqual([['success', 'check_circleInvoice savedclose']]);
    expect(toasts()[0].className).toContain('green');
    act(() => vi.advanceTimersByTime(3999));
    expect(toasts()).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(toasts()).toHaveLength(0);
  });

  it('keeps toasts in order and closes one early without disturbing the others', () => {
    render(<ToastHost />);
    act(() => {
      emitToast('First', 'error');
      emitToast('Second', 'info');
    });
    expect(toasts().map((el) => el.getAttribute('data-toast-type'))).toEqual(['error', 'info']);
    expect(toasts()[0].getAttribute('role')).toBe('alert');
    click(toasts()[0].querySelector('button')!);
    expect(toasts().map((el) => el.textContent)).toEqual(['infoSecondclose']);
    act(() => vi.advanceTimersByTime(4000));
    expect(toasts()).toHaveLength(0);
  });
});

describe('OfflineBanner', () => {
  let online = true;
  let recovering = false;
  const listeners = new Set<() => void>();
  const request = vi.fn(async (_options?: { reason?: string }) => ({ ok: true }));
  const dismiss = vi.fn(() => {});
  const recovery: RecoveryHandle = {
    getSnapshot: () => ({ recovering }),
    subscribe: (l) => {
      listeners.add(l);
      return () => listeners.delete(l);
    },
    request,
    dismiss,
  };

  beforeEach(() => {
    vi.useFakeTimers();
    online = true;
    recovering = false;
    request.mockClear();
    dismiss.mockClear();
    Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => online });
  });

  const setOnline = (value: boolean) =>
    act(() => {
      online = value;
      window.dispatchEvent(new Event(value ? 'online' : 'offline'));
    });
  const banner = () => document.querySelector('[role="status"]');

  it('shows while offline, hides itself after a minute, and shows again for the next offline period', () => {
    render(<OfflineBanner recovery={recovery} />);
    expect(banner()).toBeNull();
    setOnline(false);
    expect(banner()?.textContent).toContain('Device is offline');
    expect(buttonByText(banner()!, 'Retry').disabled).toBe(true);
    act(() => vi.advanceTimersByTime(60_000));
    expect(banner()).toBeNull();
    setOnline(true);
    setOnline(false);
    expect(banner()).not.toBeNull();
  });

  it('reads "Retrying…" while a recovery runs and hides on close, telling the recovery', () => {
    render(<OfflineBanner recovery={recovery} />);
    setOnline(false);
    act(() => {
      recovering = true;
      for (const l of listeners) l();
    });
    expect(buttonByText(banner()!, 'Retrying…').disabled).toBe(true);
    click(banner()!.querySelector('button[aria-label="Close connection message"]')!);
    expect(banner()).toBeNull();
    expect(dismiss).toHaveBeenCalledTimes(1);
  });

  it('speaks the chosen language', async () => {
    await act(() => i18n.changeLanguage('kn'));
    try {
      render(<OfflineBanner recovery={recovery} />);
      setOnline(false);
      expect(banner()?.textContent).toContain('ಸಾಧನ ಆಫ್‌ಲೈನ್ ಆಗಿದೆ');
      expect(buttonByText(banner()!, 'ಮರುಪ್ರಯತ್ನಿಸಿ').disabled).toBe(true);
    } finally {
      await act(() => i18n.changeLanguage('en'));
    }
  });
});

describe('LocalDataBlockedScreen', () => {
  afterEach(async () => {
    cleanup();
    await i18n.changeLanguage('en');
  });

  it.each([
    ['Asha Stores', 0, 'This device has data from Asha Stores that may not be uploaded yet.'],
    ['Asha Stores', 12, 'This device has 12 record(s) from Asha Stores that are not uploaded yet.'],
    ['', 3, 'This device has 3 record(s) from another shop that are not uploaded yet.'],
    [null, null, 'This device has data from another shop that may not be uploaded yet.'],
  ])('shop %s with %s unsynced', (shop, count, text) => {
    const { container } = render(<LocalDataBlockedScreen previousShopName={shop} unsyncedTotal={count} onLogout={() => {}} onDiscard={() => {}} />);
    expect(container.textContent).toContain(text);
  });

  it('asks before discarding and locks every button while busy', () => {
    const onDiscard = vi.fn();
    const onLogout = vi.fn();
    const view = render(<LocalDataBlockedScreen previousShopName="Asha Stores" unsyncedTotal={2} onLogout={onLogout} onDiscard={onDiscard} />);
    click(buttonByText(view.container, 'Delete and continue'));
    expect(view.container.textContent).toContain('Delete the records of Asha Stores from this device? They cannot be recovered.');
    expect(onDiscard).not.toHaveBeenCalled();
    click(buttonByText(view.container, 'Yes, delete'));
    expect(onDiscard).toHaveBeenCalledTimes(1);

    view.rerender(<LocalDataBlockedScreen previousShopName="Asha Stores" unsyncedTotal={2} busy onLogout={onLogout} onDiscard={onDiscard} />);
    const buttons = [...view.container.querySelectorAll('button')];
    expect(buttons.map((b) => b.textContent)).toEqual(['Cancel', 'Deleting...']);
    expect(buttons.every((b) => b.disabled)).toBe(true);
  });

  it('speaks the chosen language', async () => {
    await i18n.changeLanguage('kn');
    const { container } = render(<LocalDataBlockedScreen previousShopName="Asha" unsyncedTotal={0} onLogout={() => {}} onDiscard={() => {}} />);
    expect(container.querySelector('h1')?.textContent).toBe('ಈ ಸಾಧನದಲ್ಲಿ ಬೇರೆ ಅಂಗಡಿಯ ಡೇಟಾ ಇದೆ');
  });
});

describe('CompanyAccessRestrictedScreen', () => {
  it.each([
    [{ full_name: 'Ravi K', email: 'ravi@shop.in' }, 'Ravi K'],
    [{ user_metadata: { name: 'ravi' }, phone: '9876543210' }, 'ravi'],
    [{ phone: '9876543210' }, '9876543210'],
    [null, 'Staff User'],
  ])('names the staff member %#', (user, name) => {
    expect(staffDisplayName(user)).toBe(name);
  });

  it('checks again through the refresh action and stays busy for 800 ms after it', async () => {
    vi.useFakeTimers();
    const onRefresh = vi.fn(async () => {});
    const onLogout = vi.fn();
    const view = render(<CompanyAccessRestrictedScreen user={{ email: 'ravi@shop.in' }} storeName="Asha Stores" onLogout={onLogout} onRefresh={onRefresh} />);
    expect(view.container.textContent).toContain('Asha Stores');
    await act(async () => {
      buttonByText(view.container, 'Check Again').click();
    });
    expect(onRefresh).toHaveBeenCalledTimes(1);
    expect(buttonByText(view.container, 'Checking assignments...').disabled).toBe(true);
    act(() => vi.advanceTimersByTime(800));
    expect(buttonByText(view.container, 'Check Again').disabled).toBe(false);
    click(buttonByText(view.container, 'Sign Out'));
    expect(onLogout).toHaveBeenCalledTimes(1);
  });

  it('speaks the chosen language', async () => {
    await act(() => i18n.changeLanguage('hi'));
    try {
      const view = render(<CompanyAccessRestrictedScreen user={{ phone: '9876543210' }} onLogout={() => {}} />);
      expect(view.container.querySelector('h1')?.textContent).toBe('कंपनी तक पहुँच सीमित');
      expect(buttonByText(view.container, 'फिर से जाँचें')).toBeTruthy();
    } finally {
      await act(() => i18n.changeLanguage('en'));
    }
  });
});

describe('FirstScreen', () => {
  const NONE = 'Your account has no screens to open yet. Ask the shop owner to give you permissions.';
  it.each([
    ['no permissions', {}, [], NONE],
    ['billing only', { invoicesCreate: true }, ['New Invoice'], null],
  ])('a staff member with %s', (_n, perms, buttons, sentence) => {
    const props = { currentUser: { role: 'staff' }, perms } as unknown as Partial<FrameViewProps>;
    const { container } = render(<FirstScreen {...props} />);
    const card = container.querySelector('section')!;
    expect([...card.querySelectorAll('button')].map((b) => b.lastElementChild?.textContent)).toEqual(buttons);
    expect(card.textContent?.includes(NONE)).toBe(sentence !== null);
  });
});
