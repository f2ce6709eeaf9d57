// A USB roll printer reached from the browser (WebUSB): the user picks it once, then bytes go out
// in 512-byte bulk transfers with a short rest between them for small printer buffers.
import type { UsbPort } from './transports';

interface UsbEndpoint { direction: 'in' | 'out'; type: string; endpointNumber: number }
interface UsbAlternate { endpoints: UsbEndpoint[] }
interface UsbInterface { interfaceNumber: number; alternates: UsbAlternate[] }
interface UsbDevice {
  opened?: boolean;
  configuration: { interfaces: UsbInterface[] } | null;
  open(): Promise<void>;
  close(): Promise<void>;
  selectConfiguration(n: number): Promise<void>;
  claimInterface(n: number): Promise<void>;
  transferOut(endpoint: number, data: Uint8Array): Promise<unknown>;
}
export interface UsbApi { requestDevice(options: { filters: { classCode: number }[] }): Promise<UsbDevice> }

const browserUsb = (): UsbApi | null => {
  const usb = (typeof navigator === 'undefined' ? null : (navigator as unknown as { usb?: UsbApi }).usb) ?? null;
  return usb && typeof usb.requestDevice === 'function' ? usb : null;
};

export const USB_TRANSFER_BYTES = 512;
export const USB_PAUSE_MS = 15;

export class UsbEscPosPrintService implements UsbPort {
  private device: UsbDevice | null = null;
  private endpoint = 0;

  constructor(private readonly api: () => UsbApi | null = browserUsb, private readonly sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms))) {}

  supported(): boolean {
    return this.api() !== null;
  }

  connected(): boolean {
    return this.device !== null;
  }

  async connect(): Promise<void> {
    const api = this.api();
    if (!api) throw new Error('WebUSB is not available in this browser. Use Kestrova desktop or connect via Bluetooth.');
    let device: UsbDevice;
    try {
      device = await api.requestDevice({ filters: [{ classCode: 7 }, { classCode: 255 }, { classCode: 0 }] });
    } catch (e) {
      if ((e as { name?: string })?.name === 'NotFoundError') throw e;
      device = await api.requestDevice({ filters: [{ classCode: 7 }] });
    }
    await device.open();
    if (!device.configuration) await device.selectConfiguration(1);
    let found: { iface: number; endpoint: number } | null = null;
    for (const iface of device.configuration?.interfaces ?? []) {
      for (const alt of iface.alternates) {
        const out = alt.endpoints.find((e) => e.direction === 'out' && e.type === 'bulk');
        if (out && !found) found = { iface: iface.interfaceNumber, endpoint: out.endpointNumber };
      }
    }
    if (!found) throw new Error('No USB bulk OUT endpoint found on this device.');
    try {
      await device.claimInterface(found.iface);
    } catch (e) {
      console.warn('[UsbEscPos] claiming the interface failed', e);
    }
    this.device = device;
    this.endpoint = found.endpoint;
  }

  async print(bytes: Uint8Array): Promise<void> {
    if (!this.device) throw new Error('USB printer not connected. Select USB printer when prompted.');
    for (let at = 0; at < bytes.length; at += USB_TRANSFER_BYTES) {
      await this.device.transferOut(this.endpoint, bytes.subarray(at, at + USB_TRANSFER_BYTES));
      if (at + USB_TRANSFER_BYTES < bytes.length) await this.sleep(USB_PAUSE_MS);
    }
  }

  async disconnect(): Promise<void> {
    const d = this.device;
    this.device = null;
    await d?.close().catch(() => undefined);
  }
}

export const usbEscPosPrintService = new UsbEscPosPrintService();
