// What a Bluetooth failure tells the user.
import { PRINT_ERROR_MESSAGES, PrintError } from '../printError';

export const BT_PERMISSION_HELP = 'Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. Then return and tap Scan & Connect.';
export const BT_NO_PAIRED = 'No paired printers found. Pair your printer in Android Bluetooth settings, then tap Scan & Connect.';

export function isBluetoothPermissionError(error: unknown): boolean {
  if (error instanceof PrintError) return error.code === 'BT_PERMISSION';
  const text = error instanceof Error ? error.message : String(error ?? '');
  return /BLUETOOTH_PERMISSION_DENIED|bluetooth permissions?/i.test(text) || text.includes('SecurityException');
}

export function getBluetoothErrorMessage(error: unknown): string {
  if (isBluetoothPermissionError(error)) return `Bluetooth permission is off. ${BT_PERMISSION_HELP}`;
  const text = error instanceof Error ? error.message : String(error ?? '');
  if ((error instanceof PrintError && error.code === 'BT_TIMEOUT') || /BLUETOOTH_(CONNECT_)?TIMEOUT/.test(text)) {
    return 'Bluetooth did not respond in time. Check the printer is on and nearby, allow Nearby devices permission, then try again.';
  }
  if (text.includes('BLUETOOTH_DISABLED')) return PRINT_ERROR_MESSAGES.BT_DISABLED;
  if (text.includes('BLUETOOTH_BUSY')) return PRINT_ERROR_MESSAGES.BT_BUSY;
  return text.replace(/^BLUETOOTH_[A-Z_]+:\s*/, '').trim() || 'Bluetooth operation failed.';
}
