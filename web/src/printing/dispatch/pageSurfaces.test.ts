// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { openSystemPrintDialog } from './pageSurfaces';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));

// happy-dom has no print of its own
const fakePrint = (impl: () => void = () => {}) => {
  const print = vi.fn(impl);
  Object.defineProperty(window, 'print', { value: print, configurable: true, writable: true });
  return print;
};

const settled = (p: Promise<unknown>) => {
  let done = false;
  void p.then(() => { done = true; });
  return () => done;
};

afterEach(() => {
  setPlatform(null);
  vi.restoreAllMocks();
});

describe('the system print dialog', () => {
  it('in the shell it stays open until the shell says the dialog closed, with no page print', async () => {
    const shell = createTestPlatform({ nativeShell: true, facilities: ['system-print-ui'] });
    shell.handle('kestrova_win_show_system_print_ui', () => null);
    setPlatform(shell);
    const print = fakePrint();
    const done = settled(openSystemPrintDialog());
    await new Promise((r) => setTimeout(r, 50));
    expect(shell.calls.map((c) => c.cmd)).toEqual(['kestrova_win_show_system_print_ui']);
    expect(done()).toBe(false);
    shell.emit('print-dialog-closed', null);
    await vi.waitFor(() => expect(done()).toBe(true));
    expect(print).not.toHaveBeenCalled();
  });

  it.each([
    ['a shell whose dialog command fails', () => {
      const shell = createTestPlatform({ nativeShell: true, facilities: ['system-print-ui'] });
      shell.handle('kestrova_win_show_system_print_ui', () => { throw new Error('no dialog'); });
      return shell;
    }],
    ['a browser', () => createTestPlatform()],
  ])('%s uses the page print and ends with it', async (_n, make) => {
    setPlatform(make());
    const print = fakePrint(() => { setTimeout(() => window.dispatchEvent(new Event('afterprint')), 10); });
    await openSystemPrintDialog();
    expect(print).toHaveBeenCalledTimes(1);
  });
});
