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
  USB_UNSUPPORTED: 'USB printing is not supported on this device. Use Bluetooth or Network, or the installed Windows printer.',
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
