// The one error type printing raises: a fixed code with the sentence a user can act on, the detail
// that names what went wrong, and the original error.
export const PRINT_ERROR_MESSAGES = {
  TEXT_RENDERING: 'The label text could not be rendered. Check the font and try again.',
  INVALID_SETTINGS: 'Check the printer measurements and settings.',
  SAVE_FAILED: 'Printer settings could not be saved. Free device storage and try again; your changes are still open.',
  PRINT_INCOMPLETE: 'Printing may be incomplete. Check the printer and labels before retrying. The job was not automatically resent.',
  BT_NO_ACCEPT: 'Bluetooth is connected but the printer did not accept the data. Check that it is switched on, has paper, and that the protocol (ESC/POS, TSPL, CPCL, ZPL) matches the printer.',
  BT_NOT_CONNECTED: 'Bluetooth printer is not connected. Turn it on and reconnect it in Printer Manager.',
  BT_NO_ADDRESS: 'No Bluetooth printer is saved. Pair and select the printer in Printer Manager.',
  BT_PERMISSION: 'Bluetooth permission is required. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. Then return and tap Scan & Connect.',
  BT_TIMEOUT: 'Bluetooth did not respond in time. Check the printer and permission, then try again.',
  BT_DISABLED: 'Turn on Bluetooth in your phone settings, then try again.',
  BT_BUSY: 'Another printer operation is running. Wait for it to finish, then try again.',
  WRONG_PROTOCOL: 'The printer did not understand the commands. This looks like the wrong printer language - try another protocol (ESC/POS, TSPL, CPCL, ZPL).',
  USB_PERMISSION: 'USB permission is required. Allow access to the USB printer when prompted.',
  USB_UNSUPPORTED: 'USB printing is not supported on this device. Use Bluetooth or Network, or the installed system printer.',
  DISCONNECTED: 'The printer was disconnected. Check the cable / power and reconnect it.',
  PAPER_OUT: 'The printer is out of paper or labels. Load a new roll and try again.',
  COVER_OPEN: 'The printer cover is open. Close it and try again.',
  GAP_CALIBRATION: 'Label gap not detected. Calibrate the label printer (Printer Manager > Calibrate) and check the label size and gap/black-mark mode.',
  UNSUPPORTED_COMMAND: 'The printer does not support this command (for example cutter, QR or a bitmap).',
  NETWORK_UNREACHABLE: 'Network printer is unreachable. Check the IP address, port (usually 9100), and that the printer is on the same Wi-Fi/LAN.',
  NETWORK_NO_HOST: 'No network printer IP address is set.',
  NO_PRINTER: 'No printer is configured for this job. Add one in Printer Manager.',
  UNSUPPORTED_PLATFORM: 'This connection type is not available on this device.',
  LABEL_DOES_NOT_FIT: 'The label content does not fit the selected label size. Use a shorter barcode/text or a bigger label.',
  UNKNOWN: 'The printer returned an unexpected error.',
} as const;

export type PrintErrorCode = keyof typeof PRINT_ERROR_MESSAGES;

export class PrintError extends Error {
  readonly code: PrintErrorCode;
  readonly detail: string;
  override readonly cause: unknown;

  constructor(code: string, detail = '', cause?: unknown) {
    const known = (Object.prototype.hasOwnProperty.call(PRINT_ERROR_MESSAGES, code) ? code : 'UNKNOWN') as PrintErrorCode;
    const text = PRINT_ERROR_MESSAGES[known];
    super(detail && !text.includes(detail) ? `${text} (${detail})` : text);
    this.name = 'PrintError';
    this.code = known;
    this.detail = detail;
    this.cause = cause;
  }
}

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  const message = (error as { message?: unknown } | null)?.message;
  if (typeof message === 'string') return message;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}

const afterCode = (text: string, code: string) => text.slice(code.length).replace(/^\s*:\s*/, '').trim();

/**
 * Any failure of a printer, plugin or native command as a `PrintError`. Paper-out is only ever a
 * printer's own report (a status, or a text starting with the code): a printer or queue whose name
 * mentions paper must not turn an unrelated failure into "out of paper".
 */
export function toPrintError(error: unknown, fallback: PrintErrorCode = 'UNKNOWN'): PrintError {
  if (error instanceof PrintError) return error;
  const text = errorText(error).trim();
  const lower = text.toLowerCase();
  const make = (code: PrintErrorCode, detail = '') => new PrintError(code, detail, error);
  if (text.includes('BLUETOOTH_TIMEOUT') || text.includes('BLUETOOTH_CONNECT_TIMEOUT')) return make('BT_TIMEOUT');
  if (text.includes('BLUETOOTH_DISABLED')) return make('BT_DISABLED');
  if (text.includes('BLUETOOTH_BUSY')) return make('BT_BUSY');
  if (text.startsWith('NETWORK_NO_HOST')) return make('NETWORK_NO_HOST');
  for (const code of ['NETWORK_UNREACHABLE', 'NETWORK_WRITE_FAILED']) {
    if (text.startsWith(code)) return make('NETWORK_UNREACHABLE', afterCode(text, code));
  }
  for (const code of ['PAPER_OUT', 'COVER_OPEN'] as const) {
    if (text.startsWith(code)) return make(code, afterCode(text, code));
  }
  if (/permission|not allowed|securityerror|denied/.test(lower)) return make(/usb|hid/.test(lower) ? 'USB_PERMISSION' : 'BT_PERMISSION');
  if (/not connected|no device|disconnected|network error|gatt/.test(lower)) return make('DISCONNECTED');
  if (/failed to connect|connection refused|unable to connect/.test(lower)) return make('BT_NOT_CONNECTED');
  if (lower.includes('webusb not supported')) return make('USB_UNSUPPORTED');
  if (/not supported|unsupported/.test(lower)) return make('UNSUPPORTED_PLATFORM', text);
  return make(fallback, text);
}

/** The error a printer's status report stands for, or null when it is ready to print. */
export function statusToError(status: { paperOut?: boolean; coverOpen?: boolean; gapError?: boolean } | null | undefined): PrintError | null {
  if (!status) return null;
  if (status.paperOut) return new PrintError('PAPER_OUT');
  if (status.coverOpen) return new PrintError('COVER_OPEN');
  if (status.gapError) return new PrintError('GAP_CALIBRATION');
  return null;
}
