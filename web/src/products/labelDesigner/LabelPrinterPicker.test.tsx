// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { render, type Rendered } from '../../core/testing/render';
import { LabelPrinterPicker } from './LabelPrinterPicker';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  setPlatform(null);
});

const settle = () => act(async () => { for (let i = 0; i < 12; i++) await new Promise((r) => setTimeout(r, 0)); });
const button = (text: string) => [...document.querySelectorAll('button')].find((b) => b.textContent?.includes(text))!;

describe('the label printer picker in the Android app', () => {
  it.each([
    ['connects to the paired printer before keeping it', () => null, true],
    ['keeps nothing and says so when the printer does not connect', () => { throw new Error('socket closed'); }, false],
  ])('%s', async (_what, connect, kept) => {
    const p = createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Linux; Android 14) KestrovaTest' });
    p.handle('plugin:printer|get_paired_devices', () => ({ devices: [{ name: 'TSC Alpha-3R', address: '00:19:0E:A1:B2:C3' }] }));
    p.handle('plugin:printer|connect', connect);
    setPlatform(p);
    const onPick = vi.fn();
    view = render(<LabelPrinterPicker onClose={() => {}} onPick={onPick} />);
    await settle();
    act(() => button('TSC Alpha-3R').click());
    act(() => button('Use this printer').click());
    await settle();
    expect(p.calls.filter((c) => c.cmd === 'plugin:printer|connect').map((c) => c.args)).toEqual([{ macAddress: '00:19:0E:A1:B2:C3' }]);
    expect(onPick).toHaveBeenCalledTimes(kept ? 1 : 0);
    if (kept) expect(onPick.mock.calls[0][0]).toMatchObject({ btDeviceId: '00:19:0E:A1:B2:C3', btDeviceName: 'TSC Alpha-3R', printerConnection: 'bluetooth' });
    else expect(document.querySelector('[role="alert"]')?.textContent).toBe('Could not connect to the label printer');
  });
});
