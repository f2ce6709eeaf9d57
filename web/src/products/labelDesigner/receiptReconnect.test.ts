import { describe, expect, it, vi } from 'vitest';
import { reconnectReceiptPrinter, receiptReconnectTarget, type ReconnectIo } from './receiptReconnect';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));

const fakeIo = (android: boolean, fail?: string) => {
  const calls: string[] = [];
  const io: ReconnectIo = {
    android,
    disconnectAndroid: async () => void calls.push('android off'),
    connectAndroid: async (a) => { calls.push(`android on ${a}`); if (fail) throw new Error(fail); },
    disconnectWeb: () => void calls.push('web off'),
    reconnectWeb: async (a) => void calls.push(`web on ${a}`),
  };
  return { io, calls };
};

describe('the receipt printer after a Bluetooth label print', () => {
  it.each([
    [{ btDeviceId: '00:11' }, '00:11'],
    [{ printerConnection: 'bluetooth', btDeviceId: ' 00:11 ' }, '00:11'],
    [{ printerConnection: 'usb', btDeviceId: '00:11' }, null],
    [{ printerConnection: 'bluetooth' }, null],
    [null, null],
  ] as const)('%j reconnects %s', (config, want) => expect(receiptReconnectTarget(config)).toBe(want));

  it('is disconnected then connected again on Android, and in the browser', async () => {
    const android = fakeIo(true);
    await reconnectReceiptPrinter('00:11', android.io);
    expect(android.calls).toEqual(['android off', 'android on 00:11']);
    const web = fakeIo(false);
    await reconnectReceiptPrinter('00:11', web.io);
    expect(web.calls).toEqual(['web off', 'web on 00:11']);
    const none = fakeIo(true);
    await reconnectReceiptPrinter(null, none.io);
    expect(none.calls).toEqual([]);
  });

  it('a printer that does not answer is left for the next bill', async () => {
    await expect(reconnectReceiptPrinter('00:11', fakeIo(true, 'timeout').io)).resolves.toBeUndefined();
  });
});
