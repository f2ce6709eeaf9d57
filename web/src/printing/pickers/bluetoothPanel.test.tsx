// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setPlatform } from '../../core/platform';
import { createTestPlatform, type TestPlatform } from '../../core/platform/testing';
import { render, type Rendered } from '../../core/testing/render';
import { bluetoothPrintService } from '../transport/bluetoothPrintService';
import { BluetoothPanel } from './BluetoothPanel';
import { toPairedPrinters } from './bluetoothPanel';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  setPlatform(null);
  bluetoothPrintService.disconnect();
  delete (navigator as { bluetooth?: unknown }).bluetooth;
});

const settle = () => act(async () => { for (let i = 0; i < 12; i++) await new Promise((r) => setTimeout(r, 0)); });
const button = (text: string) => [...view!.container.querySelectorAll('button')].find((b) => b.textContent?.startsWith(text))!;
const status = () => view!.container.querySelector('[role="status"]')?.textContent;
const alertText = () => view!.container.querySelector('[role="alert"]')?.textContent ?? '';

function android(paired: () => unknown): TestPlatform {
  const p = createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Linux; Android 14) KestrovaTest' });
  p.handle('plugin:printer|get_paired_devices', paired);
  p.handle('plugin:printer|connect', () => null);
  p.handle('plugin:printer|write_data', () => null);
  p.handle('plugin:printer|open_app_settings', () => null);
  setPlatform(p);
  return p;
}

describe('the paired list the Android app answers', () => {
  it.each([
    ['a list', [{ name: 'RPP02N', address: '66:22:B2:11:00:01' }], [{ name: 'RPP02N', address: '66:22:B2:11:00:01' }]],
    ['devices, an unnamed one and a repeat', { devices: [{ macAddress: 'AA:BB:CC:DD:EE:FF' }, { name: 'X', mac: 'AA:BB:CC:DD:EE:FF' }] }, [{ name: 'AA:BB:CC:DD:EE:FF', address: 'AA:BB:CC:DD:EE:FF' }]],
    ['nothing usable', { devices: [{ name: 'no address' }] }, []],
    ['no answer', null, []],
  ])('%s', (_what, answer, list) => {
    expect(toPairedPrinters(answer)).toEqual(list);
  });
});

describe('the Bluetooth printer panel', () => {
  it('in the desktop window says plainly that Bluetooth printers cannot be reached, and offers nothing to press', () => {
    setPlatform(createTestPlatform({ nativeShell: true }));
    view = render(<BluetoothPanel settings={{}} onPatch={() => {}} />);
    expect(status()).toContain('The desktop program cannot reach Bluetooth printers.');
    expect(view.container.querySelectorAll('button')).toHaveLength(0);
  });

  it('on an iPhone says Safari blocks Bluetooth', () => {
    setPlatform(createTestPlatform({ userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)' }));
    view = render(<BluetoothPanel settings={{}} onPatch={() => {}} />);
    expect(view.container.textContent).toContain('iOS Not Supported');
    expect(status()).toContain('Apple blocks Bluetooth in Safari.');
  });

  it('in the Android app lists the paired printers, keeps the one tapped and test-prints to its address', async () => {
    const p = android(() => ({ devices: [{ name: 'RPP02N', address: '66:22:B2:11:00:01' }] }));
    const onPatch = vi.fn();
    view = render(<BluetoothPanel settings={{ paperWidth: '58mm' }} onPatch={onPatch} />);
    expect(status()).toBe('No printer connected.');
    act(() => button('Scan & Connect').click());
    await settle();
    act(() => button('RPP02N').click());
    await settle();
    expect(onPatch).toHaveBeenCalledWith({ btDeviceName: 'RPP02N', btDeviceId: '66:22:B2:11:00:01', printerConnection: 'bluetooth' });
    expect(status()).toBe('Connected: —');
    view.unmount();
    view = render(<BluetoothPanel settings={{ paperWidth: '58mm', btDeviceName: 'RPP02N', btDeviceId: '66:22:B2:11:00:01' }} onPatch={onPatch} />);
    expect(status()).toBe('Saved printer: RPP02N (not connected)');
    act(() => button('Test Print').click());
    await settle();
    expect(view.container.textContent).toContain('Test receipt sent.');
    const connects = p.calls.filter((c) => c.cmd === 'plugin:printer|connect');
    expect(connects.at(-1)?.args).toEqual({ macAddress: '66:22:B2:11:00:01' });
    const written = p.calls.filter((c) => c.cmd === 'plugin:printer|write_data').flatMap((c) => c.args.data as number[]);
    expect(written.slice(0, 2)).toEqual([0x1b, 0x40]);
    expect(Buffer.from(written).toString('latin1')).toContain('Printer Test Receipt');
  });

  it('in the Android app says what to do with no paired printer, and with the permission off opens the app settings and asks again on return', async () => {
    let answer: () => unknown = () => ({ devices: [] });
    const p = android(() => answer());
    view = render(<BluetoothPanel settings={{}} onPatch={() => {}} />);
    act(() => button('Scan & Connect').click());
    await settle();
    expect(alertText()).toBe('No paired printers found. Pair your printer in Android Bluetooth settings, then tap Scan & Connect.');
    answer = () => { throw new Error('BLUETOOTH_PERMISSION_DENIED'); };
    act(() => button('Scan & Connect').click());
    await settle();
    expect(alertText()).toContain('Bluetooth permission is off. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow.');
    act(() => button('Open App Settings').click());
    await settle();
    expect(p.calls.some((c) => c.cmd === 'plugin:printer|open_app_settings')).toBe(true);
    answer = () => [{ name: 'RPP02N', address: '66:22:B2:11:00:01' }];
    act(() => { document.dispatchEvent(new Event('visibilitychange')); });
    await settle();
    expect(alertText()).toBe('');
    expect(button('RPP02N')).toBeTruthy();
  });

  it('in the Android app without a saved address refuses the test print', async () => {
    android(() => []);
    view = render(<BluetoothPanel settings={{ btDeviceId: ' ' }} onPatch={() => {}} />);
    act(() => button('Test Print').click());
    await settle();
    expect(alertText()).toBe('MAC Address missing.');
  });

  it('in a browser with Bluetooth connects through its chooser and test-prints in writes of at most 512 bytes', async () => {
    const writes: number[] = [];
    const ch = { properties: { write: true, writeWithoutResponse: true }, writeValueWithoutResponse: async (b: Uint8Array) => { writes.push(b.length); } };
    const server = { connected: true, connect: async () => server, disconnect: () => {}, getPrimaryService: async () => ({ getCharacteristic: async () => ch, getCharacteristics: async () => [ch] }), getPrimaryServices: async () => [] };
    const device = Object.assign(new EventTarget(), { id: 'bt-1', name: 'MTP-II', gatt: { connect: async () => server } });
    (navigator as { bluetooth?: unknown }).bluetooth = { requestDevice: async () => device, getDevices: async () => [device] };
    setPlatform(createTestPlatform());
    const onPatch = vi.fn();
    view = render(<BluetoothPanel settings={{ paperWidth: '80mm', btDeviceName: 'MTP-II' }} onPatch={onPatch} storeName="Asha Traders" />);
    act(() => button('Scan & Connect').click());
    await settle();
    expect(onPatch).toHaveBeenCalledWith({ btDeviceName: 'MTP-II', btDeviceId: 'bt-1', printerConnection: 'bluetooth' });
    expect(status()).toBe('Connected: MTP-II');
    act(() => button('Test Print').click());
    await settle();
    expect(view.container.textContent).toContain('Test receipt sent.');
    expect(writes.length).toBeGreaterThan(0);
    expect(Math.max(...writes)).toBeLessThanOrEqual(512);
  });
});
