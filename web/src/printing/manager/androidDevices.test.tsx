// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { render, type Rendered } from '../../core/testing/render';
import { bluetoothPermissionOf, watchPrinterStatus } from '../engine/transports';
import { AndroidDevices } from './AndroidDevices';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  setPlatform(null);
});

const settle = () => act(async () => { for (let i = 0; i < 12; i++) await new Promise((r) => setTimeout(r, 0)); });
const text = () => view!.container.textContent ?? '';

describe('the Bluetooth status watch', () => {
  it('asks at start, on focus and on becoming visible, skips a hidden page and passes on only the latest answer', async () => {
    const answers: Array<(v: unknown) => void> = [];
    const seen: unknown[] = [];
    let hidden = false;
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    const stop = watchPrinterStatus(() => new Promise((r) => answers.push(r)), (s) => seen.push(s));
    window.dispatchEvent(new Event('focus'));
    hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    expect(answers).toHaveLength(2);
    answers[1]('second');
    answers[0]('first, late');
    await Promise.resolve();
    expect(seen).toEqual(['second']);
    stop();
    hidden = false;
    window.dispatchEvent(new Event('focus'));
    expect(answers).toHaveLength(2);
  });

  it.each([[{ permissionGranted: false }, false], [{ permission: 'granted' }, true], [{ enabled: true }, null], [null, null]])('reads the permission of %j', (status, granted) => {
    expect(bluetoothPermissionOf(status)).toBe(granted);
  });
});

describe('the paired printers of the Android app in the Printer Manager', () => {
  it('lists them, picks one, and follows the permission going off and coming back', async () => {
    let status: unknown = { permissionGranted: true };
    const p = createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Linux; Android 14) KestrovaTest' });
    p.handle('plugin:printer|get_paired_devices', () => [{ name: 'EXEO EX58C', address: '11:22:33:44:55:66' }]);
    p.handle('plugin:printer|get_bluetooth_status', () => status);
    p.handle('plugin:printer|open_app_settings', () => null);
    setPlatform(p);
    const onPick = vi.fn();
    view = render(<AndroidDevices address="" onPick={onPick} />);
    await settle();
    const select = view.container.querySelector('select')!;
    expect([...select.options].map((o) => o.textContent)).toEqual(['—', 'EXEO EX58C (11:22:33:44:55:66)']);
    await act(async () => {
      select.value = '11:22:33:44:55:66';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(onPick).toHaveBeenCalledWith('11:22:33:44:55:66', 'EXEO EX58C');

    status = { permissionGranted: false };
    act(() => { window.dispatchEvent(new Event('focus')); });
    await settle();
    expect(select.options).toHaveLength(1);
    expect(text()).toContain('Bluetooth permission is off. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow.');
    act(() => [...view!.container.querySelectorAll('button')].find((b) => b.textContent === 'Open App Settings')!.click());
    await settle();
    expect(p.calls.some((c) => c.cmd === 'plugin:printer|open_app_settings')).toBe(true);

    status = { permissionGranted: true };
    act(() => { window.dispatchEvent(new Event('focus')); });
    await settle();
    expect(view.container.querySelector('[role="status"]')?.textContent).toBe('Permission allowed. Tap Scan & Connect to find paired printers.');
  });

  it('says how to pair when the app has no paired printer', async () => {
    const p = createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Linux; Android 14) KestrovaTest' });
    p.handle('plugin:printer|get_paired_devices', () => ({ devices: [] }));
    p.handle('plugin:printer|get_bluetooth_status', () => ({}));
    setPlatform(p);
    view = render(<AndroidDevices address="" onPick={() => {}} />);
    await settle();
    expect(view.container.querySelector('[role="alert"]')?.textContent).toBe('No paired printers found. Pair your printer in Android Bluetooth settings, then tap Scan & Connect.');
  });
});
