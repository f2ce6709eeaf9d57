// Web Bluetooth client for roll printers: pick a printer once, find a writable characteristic on
// one of the services printers use, reconnect to a remembered printer without asking, and write
// ESC/POS bytes in paced chunks no larger than a GATT write allows.
import { BLE_PAUSE_MS, pauseAfterChunk, webBluetoothChunks } from './chunks';

export const PRINTER_SERVICES = [
  '000018f0-0000-1000-8000-00805f9b34fb',
  '00001101-0000-1000-8000-00805f9b34fb',
  'e7810a71-73ae-499d-8c15-faa9aef0c3f2',
  '49535343-fe7d-4ae5-8fa9-9fafd205e455',
];
export const WRITE_CHARACTERISTICS = [
  '00002af1-0000-1000-8000-00805f9b34fb',
  'bef8d6c9-9c21-4c9e-b632-bd58c1009f9f',
  '49535343-8841-43f4-a8d4-ecbe34729bb3',
];
const ADVERTISEMENT_WAIT_MS = 5_000;

// The parts of the Web Bluetooth API this client uses.
export interface GattCharacteristic {
  uuid?: string;
  properties: { write?: boolean; writeWithoutResponse?: boolean };
  writeValueWithoutResponse?(value: Uint8Array): Promise<void>;
  writeValueWithResponse?(value: Uint8Array): Promise<void>;
  writeValue?(value: Uint8Array): Promise<void>;
}
export interface GattService {
  getCharacteristic(uuid: string): Promise<GattCharacteristic>;
  getCharacteristics(): Promise<GattCharacteristic[]>;
}
export interface GattServer {
  connected: boolean;
  connect(): Promise<GattServer>;
  disconnect(): void;
  getPrimaryService(uuid: string): Promise<GattService>;
  getPrimaryServices(): Promise<GattService[]>;
}
export interface BleDevice extends EventTarget {
  id: string;
  name?: string;
  gatt?: GattServer;
  watchAdvertisements?(): Promise<void>;
}
export interface BleApi {
  requestDevice(options: { acceptAllDevices: boolean; optionalServices: string[] }): Promise<BleDevice | null>;
  getDevices?(): Promise<BleDevice[]>;
}

export type BleStatus = 'unsupported' | 'connected' | 'disconnected' | 'idle';
export interface BleDeviceInfo { name: string; id: string }

const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));
const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

function browserBle(): BleApi | null {
  const nav = typeof navigator === 'undefined' ? undefined : (navigator as Navigator & { bluetooth?: BleApi });
  return nav?.bluetooth && typeof nav.bluetooth.requestDevice === 'function' ? nav.bluetooth : null;
}

export class BluetoothPrintService {
  private device: BleDevice | null = null;
  private server: GattServer | null = null;
  private characteristic: GattCharacteristic | null = null;
  private flag = false;
  private info: BleDeviceInfo | null = null;
  private readonly listeners = new Set<(state: 'connected' | 'disconnected') => void>();

  constructor(private readonly api: () => BleApi | null = browserBle) {}

  static isSupported(): boolean {
    return browserBle() !== null;
  }

  static isIOS(nav: { userAgent?: string; platform?: string; maxTouchPoints?: number } | undefined = typeof navigator === 'undefined' ? undefined : navigator): boolean {
    return /iPad|iPhone|iPod/.test(nav?.userAgent ?? '') || (nav?.platform === 'MacIntel' && (nav.maxTouchPoints ?? 0) > 1);
  }

  getStatus(): BleStatus {
    if (!this.api()) return 'unsupported';
    if (this.isConnected()) return 'connected';
    return this.device ? 'disconnected' : 'idle';
  }

  isConnected(): boolean {
    return this.flag && !!this.server?.connected;
  }

  getDeviceInfo(): BleDeviceInfo | null {
    return this.info;
  }

  onStateChange(listener: (state: 'connected' | 'disconnected') => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private notify(state: 'connected' | 'disconnected'): void {
    for (const l of [...this.listeners]) {
      try {
        l(state);
      } catch (err) {
        console.warn('[BLE] Listener error:', err);
      }
    }
  }

  private watch(device: BleDevice): void {
    device.addEventListener('gattserverdisconnected', () => {
      console.info('[BLE] Printer disconnected');
      this.flag = false;
      this.notify('disconnected');
    });
  }

  private async connectToGatt(device: BleDevice): Promise<void> {
    if (!device.gatt) throw new Error('No compatible printer service found. Is this a BLE thermal printer?');
    const server = await device.gatt.connect();
    let service: GattService | null = null;
    for (const uuid of PRINTER_SERVICES) {
      service = await server.getPrimaryService(uuid).catch(() => null);
      if (service) break;
    }
    service ??= (await server.getPrimaryServices().catch(() => []))[0] ?? null;
    if (!service) throw new Error('No compatible printer service found. Is this a BLE thermal printer?');
    let ch: GattCharacteristic | null = null;
    for (const uuid of WRITE_CHARACTERISTICS) {
      ch = await service.getCharacteristic(uuid).catch(() => null);
      if (ch) break;
    }
    ch ??= (await service.getCharacteristics().catch(() => [])).find((c) => c.properties.write || c.properties.writeWithoutResponse) ?? null;
    if (!ch) throw new Error('No writable characteristic found on this printer.');
    this.device = device;
    this.server = server;
    this.characteristic = ch;
    this.flag = true;
  }

  async scanAndConnect(): Promise<BleDeviceInfo> {
    const api = this.api();
    if (!api) throw new Error('Bluetooth not supported in this browser. Use Chrome on Android or PC.');
    try {
      const device = await api.requestDevice({ acceptAllDevices: true, optionalServices: PRINTER_SERVICES });
      if (!device) throw new Error('No device selected');
      this.watch(device);
      await this.connectToGatt(device);
      this.info = { name: device.name || 'Unknown Printer', id: device.id };
      this.notify('connected');
      return this.info;
    } catch (err) {
      if ((err as { name?: string })?.name === 'NotFoundError') throw new Error('No printer selected. Please try again.', { cause: err });
      console.warn('[BLE] Connection failed:', err);
      throw new Error(`Connection failed: ${messageOf(err)}`, { cause: err });
    }
  }

  async reconnect(deviceId: string): Promise<BleDeviceInfo | null> {
    const api = this.api();
    if (!api || !deviceId) return null;
    try {
      const device = (await api.getDevices?.())?.find((d) => d.id === deviceId);
      if (!device) return null;
      if (device.watchAdvertisements) {
        await Promise.race([
          new Promise<void>((resolve) => {
            device.addEventListener('advertisementreceived', () => resolve(), { once: true });
            device.watchAdvertisements!().catch(() => resolve());
          }),
          sleep(ADVERTISEMENT_WAIT_MS),
        ]);
      }
      this.watch(device);
      await this.connectToGatt(device);
      this.info = { name: device.name || 'Unknown Printer', id: device.id };
      console.info('[BLE] ✅ Reconnected to:', this.info.name);
      this.notify('connected');
      return this.info;
    } catch (err) {
      console.warn('[BLE] Reconnect failed:', messageOf(err));
      return null;
    }
  }

  async print(bytes: Uint8Array): Promise<void> {
    const ch = this.characteristic;
    if (!this.flag || !ch) throw new Error('Printer not connected. Please connect first.');
    if (!this.server?.connected) {
      try {
        await this.server?.connect();
      } catch (err) {
        throw new Error('Printer connection lost. Please reconnect.', { cause: err });
      }
    }
    // Never above the GATT write limit, whatever the job size.
    const chunks = webBluetoothChunks(bytes);
    for (let i = 0; i < chunks.length; i++) {
      try {
        if (ch.properties.writeWithoutResponse && ch.writeValueWithoutResponse) await ch.writeValueWithoutResponse(chunks[i]);
        else if (ch.writeValueWithResponse) await ch.writeValueWithResponse(chunks[i]);
        else await ch.writeValue!(chunks[i]);
      } catch (err) {
        console.warn(`[BLE] Write failed at chunk ${i + 1}/${chunks.length}:`, err);
        throw new Error('Print failed. Please ensure printer is on and nearby.', { cause: err });
      }
      if (pauseAfterChunk(i, chunks.length)) await sleep(BLE_PAUSE_MS);
    }
    console.info(`[BLE] ✅ Printed ${bytes.length} bytes in ${chunks.length} chunks`);
  }

  disconnect(): void {
    if (this.server?.connected) this.server.disconnect();
    this.flag = false;
    this.characteristic = null;
    this.server = null;
    this.info = null;
    this.notify('disconnected');
  }
}

export const bluetoothPrintService = new BluetoothPrintService();
export default bluetoothPrintService;
