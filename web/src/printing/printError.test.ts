import { describe, expect, it } from 'vitest';
import { PrintError, statusToError, toPrintError } from './printError';

describe('toPrintError', () => {
  it.each<[unknown, string, string]>([
    ['BLUETOOTH_CONNECT_TIMEOUT after 8s', 'BT_TIMEOUT', ''],
    [new Error('BLUETOOTH_DISABLED'), 'BT_DISABLED', ''],
    ['BLUETOOTH_BUSY', 'BT_BUSY', ''],
    ['NETWORK_NO_HOST', 'NETWORK_NO_HOST', ''],
    ['NETWORK_UNREACHABLE: 192.168.1.9:9100 timed out', 'NETWORK_UNREACHABLE', '192.168.1.9:9100 timed out'],
    ['NETWORK_WRITE_FAILED: broken pipe', 'NETWORK_UNREACHABLE', 'broken pipe'],
    ['PAPER_OUT: status 0x6c', 'PAPER_OUT', 'status 0x6c'],
    [{ message: 'SecurityError: Access denied to USB device' }, 'USB_PERMISSION', ''],
    ['Bluetooth permission denied by the user', 'BT_PERMISSION', ''],
    ['GATT Server is disconnected', 'DISCONNECTED', ''],
    ['Connection refused', 'BT_NOT_CONNECTED', ''],
    ['WebUSB not supported', 'USB_UNSUPPORTED', ''],
    ['Web Bluetooth is not supported here', 'UNSUPPORTED_PLATFORM', 'Web Bluetooth is not supported here'],
    // A queue named after its paper is no paper-out report.
    ['Printer "Paper Roll 80" was not found', 'UNKNOWN', 'Printer "Paper Roll 80" was not found'],
    ['out of paper', 'UNKNOWN', 'out of paper'],
    [null, 'UNKNOWN', 'null'],
  ])('%j → %s', (error, code, detail) => {
    const e = toPrintError(error);
    expect([e.code, e.detail]).toEqual([code, detail]);
    expect(e.cause).toBe(error);
  });

  it('keeps a PrintError and uses the fallback for the unrecognised', () => {
    const own = new PrintError('COVER_OPEN');
    expect(toPrintError(own)).toBe(own);
    expect(toPrintError('write returned 0', 'BT_NO_ACCEPT').code).toBe('BT_NO_ACCEPT');
  });
});

describe('statusToError', () => {
  it.each([
    [{ paperOut: true, coverOpen: true }, 'PAPER_OUT'],
    [{ coverOpen: true, gapError: true }, 'COVER_OPEN'],
    [{ gapError: true }, 'GAP_CALIBRATION'],
    [{ ready: true, paperOut: false }, null],
    [null, null],
  ])('%j → %s', (status, code) => expect(statusToError(status)?.code ?? null).toBe(code));
});
