// The ways bytes reach a saved printer: the Android printer plugin, Web Bluetooth, WebUSB, the
// shell's raw print to a named system queue, and raw TCP (port 9100) through the shell. Each one
// turns its failures into a PrintError.
import { PrintError, toPrintError } from '../printError';
import type { PrinterRecord } from '../registry/printerRecord';
import { parsePrinterHost } from '../transport/host';
import { androidChunkPlan } from '../dispatch/thermalJobs';

export type TransportId = 'android-bt-classic' | 'web-ble' | 'web-usb' | 'windows-raw' | 'tcp';

export interface WriteOptions {
  /** Wait this long for the printer's answer (status queries); none = no read. */
  readTimeoutMs?: number;
}

export interface PrinterTransport {
  id: TransportId;
  available(): boolean;
  write(bytes: Uint8Array, printer: PrinterRecord, options?: WriteOptions): Promise<Uint8Array | null>;
  disconnect(): Promise<void>;
  probe?(printer: PrinterRecord): Promise<boolean>;
}

/** What the transports need from the page: where it runs and the shell's commands. */
export interface TransportHost {
  androidShell(): boolean;
  desktopShell(): boolean;
  hasFacility(name: string): boolean;
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  sleep?(ms: number): Promise<void>;
}

export interface BlePort {
  supported(): boolean;
  connected(): boolean;
  reconnect(address: string): Promise<unknown>;
  scanAndConnect(): Promise<unknown>;
  print(bytes: Uint8Array): Promise<void>;
  disconnect(): void;
}

export interface UsbPort {
  supported(): boolean;
  connected(): boolean;
  connect(): Promise<void>;
  print(bytes: Uint8Array): Promise<void>;
  disconnect(): Promise<void>;
}

const PLUGIN_CODES = ['BLUETOOTH_CONNECT_TIMEOUT', 'BLUETOOTH_TIMEOUT', 'BLUETOOTH_DISABLED', 'BLUETOOTH_UNSUPPORTED', 'BLUETOOTH_BUSY', 'BLUETOOTH_CANCELLED'];
const isPermission = (text: string) => /permission|not allowed|securityerror|denied/i.test(text);
const messageOf = (e: unknown) => (e instanceof Error ? e.message : String(e ?? ''));
const realSleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

/** The bytes as the plain number list the shell's commands take; a loop is ten times faster than Array.from here. */
function numberList(bytes: Uint8Array): number[] {
  const out = new Array<number>(bytes.length);
  for (let i = 0; i < bytes.length; i++) out[i] = bytes[i];
  return out;
}

/** Where a network printer listens: its host (else its address) and port, IPv6 kept whole. */
export function networkTarget(printer: PrinterRecord): { host: string; port: number } | null {
  const port = printer.port > 0 ? printer.port : 9100;
  return parsePrinterHost(printer.host || printer.address, port);
}

export const ANDROID_PLUGIN_LIMIT_MS = 65_000;

/** The Android printer plugin's commands, each limited to 65 s. */
export function androidPrinterBridge(host: TransportHost, limitMs = ANDROID_PLUGIN_LIMIT_MS) {
  const call = <T>(name: string, args?: Record<string, unknown>) =>
    new Promise<T>((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('BLUETOOTH_TIMEOUT: The Android printer request did not finish. Please try again.')), limitMs);
      host.invoke<T>(`plugin:printer|${name}`, args).then(
        (v) => { clearTimeout(timer); resolve(v); },
        (e) => { clearTimeout(timer); reject(e); },
      );
    });
  return {
    listDevices: () => call<unknown>('get_paired_devices'),
    connect: (macAddress: string) => call<unknown>('connect', { macAddress }),
    disconnect: () => call<unknown>('disconnect'),
    write: (bytes: Uint8Array) => call<unknown>('write_data', { data: Array.from(bytes) }),
    getStatus: () => call<unknown>('get_bluetooth_status'),
    openAppSettings: () => call<unknown>('open_app_settings'),
  };
}

/**
 * Asks for the Bluetooth status at start, when the window gains focus and when the page becomes
 * visible (never while hidden); errors are ignored and only the latest request's answer is passed on.
 */
export function watchPrinterStatus(getStatus: () => Promise<unknown>, onStatus: (status: unknown) => void, target: { win: Window; doc: Document } = { win: window, doc: document }): () => void {
  let latest = 0;
  let stopped = false;
  const ask = () => {
    if (stopped || target.doc.visibilityState === 'hidden') return;
    const mine = ++latest;
    getStatus().then((s) => { if (!stopped && mine === latest) onStatus(s); }, () => undefined);
  };
  target.win.addEventListener('focus', ask);
  target.doc.addEventListener('visibilitychange', ask);
  ask();
  return () => {
    stopped = true;
    target.win.removeEventListener('focus', ask);
    target.doc.removeEventListener('visibilitychange', ask);
  };
}

/** Whether a status answer says the Nearby devices permission is granted; null when it does not say. */
export function bluetoothPermissionOf(status: unknown): boolean | null {
  const s = (status ?? {}) as Record<string, unknown>;
  for (const key of ['permissionGranted', 'hasPermission', 'permission']) {
    const v = s[key];
    if (typeof v === 'boolean') return v;
    if (v === 'granted') return true;
    if (v === 'denied') return false;
  }
  return null;
}

export function androidTransport(host: TransportHost): PrinterTransport {
  const bridge = androidPrinterBridge(host);
  const sleep = host.sleep ?? realSleep;
  let connectedTo = '';
  async function once(bytes: Uint8Array, address: string, started: { value: boolean }): Promise<void> {
    if (connectedTo !== address) {
      await bridge.connect(address);
      connectedTo = address;
    }
    const plan = androidChunkPlan(bytes.length);
    for (let at = 0, n = 0; at < bytes.length; at += plan.size, n++) {
      started.value = true;
      await bridge.write(bytes.subarray(at, at + plan.size));
      if ((n + 1) % plan.pauseEvery === 0 && at + plan.size < bytes.length) await sleep(plan.pauseMs);
    }
  }
  return {
    id: 'android-bt-classic',
    available: () => host.androidShell(),
    async write(bytes, printer) {
      const address = printer.address.trim();
      if (!address) throw new PrintError('BT_NO_ADDRESS');
      for (let attempt = 0; ; attempt++) {
        const started = { value: false };
        try {
          await once(bytes, address, started);
          return null;
        } catch (e) {
          connectedTo = '';
          if (started.value) throw new PrintError('PRINT_INCOMPLETE', messageOf(e), e);
          const text = messageOf(e);
          const retry = attempt === 0 && !(e instanceof PrintError) && !isPermission(text) && !PLUGIN_CODES.some((c) => text.includes(c));
          if (!retry) throw toPrintError(e, 'BT_NO_ACCEPT');
        }
      }
    },
    async disconnect() {
      connectedTo = '';
      await bridge.disconnect().catch(() => undefined);
    },
  };
}

export function webBleTransport(host: TransportHost, ble: BlePort): PrinterTransport {
  return {
    id: 'web-ble',
    available: () => ble.supported() && !host.androidShell() && !host.desktopShell(),
    async write(bytes, printer) {
      try {
        if (!ble.connected() && printer.address) await ble.reconnect(printer.address);
        if (!ble.connected()) await ble.scanAndConnect();
        await ble.print(bytes);
        return null;
      } catch (e) {
        throw toPrintError(e, 'BT_NO_ACCEPT');
      }
    },
    async disconnect() { ble.disconnect(); },
  };
}

export function webUsbTransport(usb: UsbPort): PrinterTransport {
  return {
    id: 'web-usb',
    available: () => usb.supported(),
    async write(bytes) {
      if (!usb.supported()) throw new PrintError('USB_UNSUPPORTED');
      try {
        if (!usb.connected()) await usb.connect();
        await usb.print(bytes);
        return null;
      } catch (e) {
        throw toPrintError(e, 'USB_PERMISSION');
      }
    },
    disconnect: () => usb.disconnect().catch(() => undefined),
  };
}

export function rawQueueTransport(host: TransportHost): PrinterTransport {
  return {
    id: 'windows-raw',
    available: () => host.desktopShell() && host.hasFacility('raw-printing'),
    async write(bytes, printer) {
      const printerName = (printer.address || printer.name || '').trim();
      if (!printerName) throw new PrintError('NO_PRINTER');
      try {
        await host.invoke('kestrova_win_print_raw', { printerName, data: numberList(bytes) });
        return null;
      } catch (e) {
        throw toPrintError(e, 'DISCONNECTED');
      }
    },
    async disconnect() {},
  };
}

export function tcpTransport(host: TransportHost): PrinterTransport {
  // Probes go one at a time, so the screens cannot sweep a range of addresses at once.
  let probes: Promise<unknown> = Promise.resolve();
  return {
    id: 'tcp',
    available: () => host.androidShell() || (host.desktopShell() && host.hasFacility('tcp-printing')),
    async write(bytes, printer, options = {}) {
      const target = networkTarget(printer);
      if (!target) throw new PrintError('NETWORK_NO_HOST');
      try {
        const answer = await host.invoke<number[] | null>('kestrova_tcp_print', {
          host: target.host, port: target.port, data: numberList(bytes),
          ...(options.readTimeoutMs ? { readTimeoutMs: options.readTimeoutMs } : {}),
        });
        return Array.isArray(answer) && answer.length ? Uint8Array.from(answer) : null;
      } catch (e) {
        throw toPrintError(e, 'NETWORK_UNREACHABLE');
      }
    },
    async disconnect() {},
    probe(printer) {
      const target = networkTarget(printer);
      if (!target) return Promise.resolve(false);
      const run = probes.then(() => host.invoke<boolean>('kestrova_tcp_probe', { host: target.host, port: target.port }).then((ok) => ok === true, () => false));
      probes = run.catch(() => undefined);
      return run;
    },
  };
}
