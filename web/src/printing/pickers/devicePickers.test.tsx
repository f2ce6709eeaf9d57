// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { render, type Rendered } from '../../core/testing/render';
import { invalidateDefaultPrinterCache } from '../dispatch/shellPrint';
import { LaserPrinterSettings } from './LaserPrinterSettings';
import { UsbThermalPrinterPicker } from './UsbThermalPrinterPicker';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  setPlatform(null);
  invalidateDefaultPrinterCache();
});

const settle = () => act(async () => { for (let i = 0; i < 8; i++) await Promise.resolve(); });
const button = (text: string) => [...view!.container.querySelectorAll('button')].find((b) => b.textContent === text)!;

function desktop(setDefault: () => unknown = () => 'Office Laser') {
  const p = createTestPlatform({ nativeShell: true });
  p.handle('list_printers', () => [{ name: 'Office Laser', status: 'Ready' }, { name: 'POS-80', status: 'Offline' }]);
  p.handle('get_default_printer', () => 'Office Laser');
  const calls: string[] = [];
  p.handle("set_default_printer", (args) => { calls.push(String(args.printerName)); return setDefault(); });
  setPlatform(p);
  return calls;
}

async function pick(name: string) {
  const select = view!.container.querySelector('select[aria-label]') as HTMLSelectElement;
  await act(async () => {
    select.value = name;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await settle();
}

describe('laser and USB thermal printer settings', () => {
  it('a searched laser printer shows the OS default and an unusual status, and is kept under both keys', async () => {
    desktop();
    const onUpdate = vi.fn();
    view = render(<LaserPrinterSettings settings={{}} onUpdate={onUpdate} />);
    expect(view.container.textContent).toContain('Tap Search printers to choose the printer.');
    act(() => button('Search printers').click());
    await settle();
    const options = [...view.container.querySelectorAll('select[aria-label] option')].map((o) => o.textContent);
    expect(options).toEqual(['— Select a printer —', 'Office Laser ★ (OS Default)', 'POS-80 (Offline)']);
    expect(view.container.textContent).toContain('Kestrova will not assume the OS default until you select one here.');
    await pick('POS-80');
    expect(onUpdate.mock.calls).toEqual([['defaultPrinterName', 'POS-80'], ['printerLabel', 'POS-80']]);
  });

  it('a chosen USB thermal printer becomes the Windows default, and a refusal says why', async () => {
    const calls = desktop();
    const onUpdate = vi.fn();
    view = render(<UsbThermalPrinterPicker settings={{}} onUpdate={onUpdate} />);
    act(() => button('Search printers').click());
    await settle();
    await pick('POS-80');
    expect(calls).toEqual(['POS-80']);
    expect(view.container.textContent).toContain('POS-80 is saved and set as the system\'s default printer for thermal (USB) printing.');
    view.unmount();
    desktop(() => { throw new Error('Access denied'); });
    view = render(<UsbThermalPrinterPicker settings={{ defaultPrinterName: 'POS-80' }} onUpdate={() => {}} />);
    expect(view.container.textContent).toContain('Saved printer: POS-80.');
    act(() => button('Search printers').click());
    await settle();
    await pick('Office Laser');
    expect(view.container.querySelector('[role="alert"]')?.textContent).toBe('Access denied');
  });

  it('in a browser the USB printer is a typed name and the laser printer a reference only', () => {
    view = render(<UsbThermalPrinterPicker settings={{ printerLabel: 'XP-58' }} onUpdate={() => {}} />);
    expect((view.container.querySelector('input') as HTMLInputElement).value).toBe('XP-58');
    expect(view.container.textContent).toContain('Web browsers cannot list USB printers.');
    view.unmount();
    view = render(<LaserPrinterSettings settings={{ printerLabel: 'HP' }} onUpdate={() => {}} />);
    expect(view.container.textContent).toContain('Saved printer name for reference in this browser.');
  });
});
