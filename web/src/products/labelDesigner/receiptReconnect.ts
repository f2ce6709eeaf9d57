// A Bluetooth label print takes the link the receipt printer was using; leaving the designer
// connects the sales receipt printer again so the next bill prints.
import { isAndroidShell } from '../../core/platform';
import { bluetoothPrintService, connectPairedPrinter, disconnectPairedPrinter, getPrinterConfig } from '../../printing';

/** The sales receipt printer to connect again: one on Bluetooth (the default) with a device address. */
export function receiptReconnectTarget(config: { printerConnection?: unknown; btDeviceId?: unknown } | null | undefined): string | null {
  const connection = String(config?.printerConnection ?? '').trim() || 'bluetooth';
  const address = String(config?.btDeviceId ?? '').trim();
  return connection === 'bluetooth' && address ? address : null;
}

export interface ReconnectIo {
  android: boolean;
  disconnectAndroid(): Promise<unknown>;
  connectAndroid(address: string): Promise<unknown>;
  disconnectWeb(): void;
  reconnectWeb(address: string): Promise<unknown>;
}

const realIo = (): ReconnectIo => ({
  android: isAndroidShell(),
  disconnectAndroid: () => disconnectPairedPrinter(),
  connectAndroid: (address) => connectPairedPrinter(address),
  disconnectWeb: () => bluetoothPrintService.disconnect(),
  reconnectWeb: (address) => bluetoothPrintService.reconnect(address),
});

/** Never rejects: a receipt printer that is off is found again by the next bill's print. */
export async function reconnectReceiptPrinter(address: string | null = receiptReconnectTarget(getPrinterConfig('sales') as never), io: ReconnectIo = realIo()): Promise<void> {
  if (!address) return;
  try {
    if (io.android) {
      await io.disconnectAndroid().catch(() => undefined);
      await io.connectAndroid(address);
    } else {
      io.disconnectWeb();
      await io.reconnectWeb(address);
    }
  } catch (err) {
    console.warn('[LabelDesigner] receipt printer not reconnected:', err instanceof Error ? err.message : err);
  }
}
