// The Bluetooth receipt printer of the print settings: where this device can reach one (the Android
// app's paired printers, the browser's Bluetooth chooser, or nowhere), connecting it and its test print.
import { invoke, isAndroidShell, isDesktopShell, platform } from '../../core/platform';
import { sendBluetoothBytes } from '../dispatch/thermalJobs';
import { printEnvironment } from '../dispatch/printPath';
import { BT_NO_PAIRED, getBluetoothErrorMessage, isBluetoothPermissionError } from '../engine/bluetoothMessages';
import { escPosPageOptions } from '../receipt/prepare';
import { buildTestReceipt } from '../receipt/utilityReceipts';
import { BluetoothPrintService, bluetoothPrintService } from '../transport/bluetoothPrintService';

export type BluetoothState = 'idle' | 'finding' | 'connecting' | 'connected' | 'printing' | 'disconnected' | 'unsupported';
/** android: the app's printer plugin; web: the browser's Bluetooth; the rest cannot reach a Bluetooth printer. */
export type BluetoothReach = 'android' | 'web' | 'desktop' | 'ios' | 'none';

export interface PairedPrinter { name: string; address: string }

export function bluetoothReach(): BluetoothReach {
  if (isAndroidShell()) return 'android';
  // the desktop window's printer plugin refuses every Bluetooth command
  if (isDesktopShell()) return 'desktop';
  const nav = typeof navigator === 'undefined' ? undefined : navigator;
  if (BluetoothPrintService.isIOS({ userAgent: platform().userAgent, platform: nav?.platform, maxTouchPoints: nav?.maxTouchPoints })) return 'ios';
  return BluetoothPrintService.isSupported() ? 'web' : 'none';
}

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** The plugin's paired list, a list or `{ devices }`, as names and addresses; entries without an address are dropped. */
export function toPairedPrinters(answer: unknown): PairedPrinter[] {
  const list = Array.isArray(answer) ? answer : Array.isArray((answer as { devices?: unknown })?.devices) ? (answer as { devices: unknown[] }).devices : [];
  const out: PairedPrinter[] = [];
  for (const d of list) {
    const r = (d ?? {}) as Record<string, unknown>;
    const address = text(r.address) || text(r.macAddress) || text(r.mac) || text(r.id);
    if (address && !out.some((p) => p.address === address)) out.push({ name: text(r.name) || address, address });
  }
  return out;
}

/** A failure as the panel shows it; `permission` asks for the app settings button. */
export interface BluetoothProblem { message: string; permission: boolean }
export const bluetoothProblem = (err: unknown): BluetoothProblem => ({ message: getBluetoothErrorMessage(err), permission: isBluetoothPermissionError(err) });

/** The Android app's paired printers; none at all is an error the user can act on. */
export async function listPairedPrinters(): Promise<PairedPrinter[]> {
  const list = toPairedPrinters(await invoke('plugin:printer|get_paired_devices'));
  if (list.length === 0) throw new Error(BT_NO_PAIRED);
  return list;
}

export async function connectPairedPrinter(address: string): Promise<void> {
  await invoke('plugin:printer|connect', { macAddress: address });
}

export const openAppSettings = () => invoke('plugin:printer|open_app_settings');
export const disconnectPairedPrinter = () => invoke('plugin:printer|disconnect');

export interface TestPrintJob { storeName: string; printerName: string; paperWidth: unknown; address: string; codePage?: unknown }

/** The printer test receipt to the connected printer; its errors are the messages the panel shows. */
export async function bluetoothTestPrint(reach: BluetoothReach, job: TestPrintJob): Promise<void> {
  if (reach === 'android' && !text(job.address)) throw new Error('MAC Address missing.');
  if (reach === 'web' && !bluetoothPrintService.isConnected()) throw new Error('Printer not connected');
  if (reach !== 'android' && reach !== 'web') throw new Error('Printer not connected');
  try {
    const bytes = buildTestReceipt(job.storeName || 'Kestrova', job.printerName || 'Printer', job.paperWidth, await escPosPageOptions({ codePage: job.codePage }));
    if (reach === 'android') await sendBluetoothBytes(bytes, job.address, printEnvironment());
    else await bluetoothPrintService.print(bytes);
  } catch (err) {
    throw new Error(`Test print failed: ${getBluetoothErrorMessage(err)}`, { cause: err });
  }
}
