// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { render, type Rendered } from '../../core/testing/render';
import { invalidateDefaultPrinterCache } from '../dispatch/shellPrint';
import { PrinterPickerModal } from './PrinterPickerModal';
import { detectPrinterKindFromName } from './printerName';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  setPlatform(null);
  invalidateDefaultPrinterCache();
});

const settle = () => act(async () => { for (let i = 0; i < 5; i++) await Promise.resolve(); });

describe('printer pickers', () => {
  it.each([
    ['XP-POS-58 USB', 'thermal', '58mm'], ['EPSON TM-T82', 'thermal', '80mm'], ['Receipt 3 inch', 'thermal', '80mm'],
    ['Zebra 4 inch', 'thermal', '110mm'], ['HP LaserJet Pro', 'laser', undefined], ['', 'laser', undefined],
  ])('%j reads as %s %s', (name, kind, width) => expect(detectPrinterKindFromName(name)).toEqual(width ? { kind, width } : { kind }));

  it('lists the default first and chosen, takes kind and roll from a name, and saves the choice', async () => {
    const p = createTestPlatform({ nativeShell: true });
    p.handle('list_printers', () => [{ name: 'Office Laser', is_default: false, status: 'Ready' }, { name: 'kestrova-pos-58', is_default: true, status: 'Ready' }]);
    p.handle('get_default_printer', () => 'kestrova-pos-58');
    setPlatform(p);
    const onSelect = vi.fn();
    view = render(<PrinterPickerModal isOpen onClose={() => {}} onSelect={onSelect} />);
    await settle();
    const options = [...view.container.querySelectorAll('[role="option"]')];
    expect(options.map((o) => o.textContent)).toEqual(['kestrova-pos-58DefaultThermal Printer (58mm)', 'Office LaserLaser/Inkjet Printer']);
    expect(options[0].getAttribute('aria-selected')).toBe('true');
    const save = [...view.container.querySelectorAll('button')].find((b) => b.textContent === 'Save Printer')!;
    act(() => save.click());
    expect(onSelect).toHaveBeenCalledWith({ printerName: 'kestrova-pos-58', printerType: 'thermal', paperWidth: '58mm', printerConnection: 'usb' });
    act(() => (options[1].querySelector('button') as HTMLButtonElement).click());
    act(() => save.click());
    expect(onSelect).toHaveBeenLastCalledWith({ printerName: 'Office Laser', printerType: 'laser', paperWidth: '58mm', printerConnection: 'system' });
  });

  it('outside the desktop app the list is empty and says so', async () => {
    view = render(<PrinterPickerModal isOpen onClose={() => {}} onSelect={() => {}} />);
    await settle();
    expect(view.container.textContent).toContain('No printers found. Make sure you have printers installed.');
  });
});
