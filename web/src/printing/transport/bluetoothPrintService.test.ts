import { describe, expect, it, vi } from 'vitest';
import { BluetoothPrintService, PRINTER_SERVICES, type BleApi, type BleDevice, type GattCharacteristic } from './bluetoothPrintService';

/** A printer that has only the second known service, with one write-without-response characteristic. */
function fakePrinter(fail?: number) {
  const writes: number[] = [];
  const ch: GattCharacteristic = {
    properties: { writeWithoutResponse: true },
    writeValueWithoutResponse: async (v) => {
      if (writes.length === fail) throw new Error('GATT operation failed');
      writes.push((v as Uint8Array).length);
    },
  };
  const server = {
    connected: false,
    async connect() { server.connected = true; return server; },
    disconnect() { server.connected = false; },
    getPrimaryService: async (uuid: string) => { if (uuid !== PRINTER_SERVICES[1]) throw new Error('no such service'); return { getCharacteristic: async () => { throw new Error('none'); }, getCharacteristics: async () => [ch] }; },
    getPrimaryServices: async () => [],
  };
  const device = Object.assign(new EventTarget(), { id: 'dev-1', name: 'RPP02N', gatt: server }) as BleDevice;
  return { device, server, writes };
}

describe('Web Bluetooth printer', () => {
  it('connects through a known service, writes at most 512 bytes a chunk, reports its state', async () => {
    const p = fakePrinter();
    const api: BleApi = { requestDevice: async () => p.device, getDevices: async () => [p.device] };
    const ble = new BluetoothPrintService(() => api);
    const seen: string[] = [];
    ble.onStateChange((s) => seen.push(s));
    expect(ble.getStatus()).toBe('idle');
    expect(await ble.scanAndConnect()).toEqual({ name: 'RPP02N', id: 'dev-1' });
    expect(ble.getStatus()).toBe('connected');
    await ble.print(new Uint8Array(50_000));
    expect(p.writes.length).toBe(98);
    expect(Math.max(...p.writes)).toBe(512);
    p.server.connected = false;
    p.device.dispatchEvent(new Event('gattserverdisconnected'));
    expect([ble.getStatus(), seen]).toEqual(['disconnected', ['connected', 'disconnected']]);
    expect(await ble.reconnect('other')).toBeNull();
    expect(await ble.reconnect('dev-1')).toEqual({ name: 'RPP02N', id: 'dev-1' });
  });

  it('a cancelled chooser, a failed write and no printer say so', async () => {
    const cancelled = new BluetoothPrintService(() => ({ requestDevice: async () => { throw Object.assign(new Error('User cancelled'), { name: 'NotFoundError' }); } }));
    await expect(cancelled.scanAndConnect()).rejects.toThrow('No printer selected. Please try again.');
    const nothing = new BluetoothPrintService(() => ({ requestDevice: async () => null }));
    await expect(nothing.scanAndConnect()).rejects.toThrow('Connection failed: No device selected');
    await expect(nothing.print(new Uint8Array(3))).rejects.toThrow('Printer not connected. Please connect first.');
    await expect(new BluetoothPrintService(() => null).scanAndConnect()).rejects.toThrow('Bluetooth not supported in this browser');
    const p = fakePrinter(2);
    const flaky = new BluetoothPrintService(() => ({ requestDevice: async () => p.device }));
    await flaky.scanAndConnect();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(flaky.print(new Uint8Array(2_000))).rejects.toThrow('Print failed. Please ensure printer is on and nearby.');
    expect(p.writes).toEqual([512, 512]);
  });
});
