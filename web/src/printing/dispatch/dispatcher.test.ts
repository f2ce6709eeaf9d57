// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { getPaperWidthPx, getPrintableWidth, getQrSizePx, getReceiptContentWidth, getStoreNameBudget, guessPaperWidthFromName, isNarrowPaper, paperWidthFromMm } from '../paperWidth';
import type { InvoicePrintData } from '../receipt/printData';
import { pageSizeRule, setPrintingState } from './pageSurfaces';
import { createPrintDispatcher, RESTORE_DELAY_MS, type DispatcherDeps, type PrintSources } from './printDispatcher';
import type { PrintEnvironment } from './printPath';
import * as ShellPrint from './shellPrint';

const shellEnv: PrintEnvironment = { desktopShell: true, androidShell: false, mobile: false, rawPrinting: true };
const bill: InvoicePrintData = { invoiceDetails: { number: 'INV-1' }, items: [], seller: { name: 'Shop' } };

/** A fake system printer set-up: one default, a log of what the dispatcher asked. */
function fakeSystem(initialDefault: string) {
  let current = initialDefault;
  const log: string[] = [];
  const shell: DispatcherDeps['shell'] = {
    getDefaultPrinter: async () => { log.push('get'); return current; },
    setDefaultPrinter: async (name) => { log.push(`set ${name}`); const old = current; current = name; return old; },
    restoreDefaultPrinter: async (name) => { log.push(`restore ${name}`); current = name; },
    primeDefaultPrinterCache: () => {},
    invalidateDefaultPrinterCache: () => {},
    invalidateThermalPaperMmCache: () => {},
    detectThermalPaperMm: async () => null,
    winPrintRaw: vi.fn(async () => ({ method: 'win-raw-escpos', silent: true })),
  };
  return { shell, log, current: () => current };
}

function makeDispatcher(system: ReturnType<typeof fakeSystem>, config: Record<string, unknown>, extra: Partial<DispatcherDeps> = {}) {
  const sources: PrintSources = { printerConfig: () => config, activeCompanyId: () => 'default', isBoxedTemplate: (id) => /^trovaty[1-5]$/i.test(String(id)) };
  const dialog = vi.fn(async () => {});
  const dispatcher = createPrintDispatcher({
    shell: system.shell,
    surfaces: {
      findThermalReceiptElement: () => null,
      findPhoneReceiptElement: () => null,
      printThermalInPlace: async () => ({ method: 'desktop-thermal-inplace', silent: false }),
      printThermalOnPhone: async () => ({ method: 'browser-mobile', silent: false }),
      printImageDocument: async () => {},
      printPageDialog: dialog,
    },
    env: () => shellEnv,
    sources: () => sources,
    buildThermalEscPos: async () => new Uint8Array([0x1b, 0x40]),
    ...extra,
  });
  return { dispatcher, dialog };
}

const thermal = { printerType: 'thermal', defaultPrinterName: 'Receipt80', paperWidth: '80mm' };

describe('default printer swap and restore', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('three bills 10 s apart: one swap, the old default back once 30 s after the first, a fourth swaps again', async () => {
    const system = fakeSystem('Office Laser');
    const { dispatcher } = makeDispatcher(system, thermal);
    for (let i = 0; i < 3; i++) {
      expect((await dispatcher.dispatchPrint(bill)).method).toBe('win-raw-escpos');
      if (i < 2) await vi.advanceTimersByTimeAsync(10_000);
    }
    expect(system.log).toEqual(['get', 'set Receipt80']);
    await vi.advanceTimersByTimeAsync(RESTORE_DELAY_MS - 20_000 - 1);
    expect(system.current()).toBe('Receipt80');
    await vi.advanceTimersByTimeAsync(1);
    expect(system.log.at(-1)).toBe('restore Office Laser');
    expect(system.current()).toBe('Office Laser');
    await vi.advanceTimersByTimeAsync(60_000);
    expect(system.log.filter((l) => l.startsWith('restore'))).toHaveLength(1);

    await dispatcher.dispatchPrint(bill);
    expect(system.log.slice(-1)).toEqual(['set Receipt80']);
    expect(dispatcher.state().restorePending).toBe(true);
  });

  it('a printer that already is the default: nothing set, nothing restored', async () => {
    const system = fakeSystem('Receipt80');
    const { dispatcher } = makeDispatcher(system, thermal);
    await dispatcher.dispatchPrint(bill);
    await vi.advanceTimersByTimeAsync(RESTORE_DELAY_MS * 2);
    expect(system.log).toEqual(['get']);
    expect(dispatcher.state().restorePending).toBe(false);
  });

  it('a print that fails after the swap still puts the old default back', async () => {
    const system = fakeSystem('Office Laser');
    const { dispatcher, dialog } = makeDispatcher(system, thermal);
    vi.mocked(system.shell.winPrintRaw).mockRejectedValueOnce(new Error('Printer offline'));
    dialog.mockRejectedValueOnce(new Error('print dialog failed'));
    await expect(dispatcher.dispatchPrint(bill)).rejects.toThrow('print dialog failed');
    await vi.advanceTimersByTimeAsync(RESTORE_DELAY_MS);
    expect(system.log).toEqual(['get', 'set Receipt80', 'restore Office Laser']);
  });

  it('a failing swap never stops the print', async () => {
    const system = fakeSystem('Office Laser');
    system.shell.setDefaultPrinter = async () => { throw new Error('Failed to set printer: no such queue'); };
    const { dispatcher } = makeDispatcher(system, thermal);
    expect((await dispatcher.dispatchPrint(bill)).method).toBe('win-raw-escpos');
    expect(dispatcher.state().restorePending).toBe(false);
  });

  it('a raw spool failure falls through to the dialog on the roll, not a success', async () => {
    const system = fakeSystem('Receipt80');
    const { dispatcher, dialog } = makeDispatcher(system, { ...thermal, paperWidth: '58mm' });
    vi.mocked(system.shell.winPrintRaw).mockRejectedValueOnce(new Error('Printer offline'));
    const outcome = await dispatcher.dispatchPrint(bill);
    expect(outcome).toMatchObject({ method: 'shell-preset', silent: false, paper: '58mm' });
    expect(dialog).toHaveBeenCalledWith('58mm', true);
  });
});

describe('config and paper', () => {
  it('the paper the printer reports wins over the template width', async () => {
    const system = fakeSystem('Receipt80');
    system.shell.detectThermalPaperMm = async () => 58;
    const { dispatcher } = makeDispatcher(system, thermal);
    expect(await dispatcher.dispatchPrint(bill)).toMatchObject({ method: 'win-raw-escpos', paper: '58mm' });
  });

  it('an invoice of another company ignores the active company settings and printers', () => {
    const { dispatcher } = makeDispatcher(fakeSystem(''), { ...thermal, printers: { list: [{ id: 'p1' }] } });
    const other = dispatcher.resolveInvoicePrintConfig('sales', { ...bill, rawInvoice: { companyId: 'co-2' } });
    expect(other).toEqual({ showQR: true, showBankDetails: true, printers: [] });
    const own = dispatcher.resolveInvoicePrintConfig('sales', { ...bill, rawInvoice: { company_id: 'default' }, templateSettings: { paperWidth: '58mm' } });
    expect(own).toMatchObject({ defaultPrinterName: 'Receipt80', paperWidth: '58mm' });
  });

  it('a boxed laser template never goes as an image; another one does, on its own paper', async () => {
    const render = vi.fn(async () => 'data:image/png;base64,AA');
    for (const [template, method] of [['trovaty3', 'browser'], ['classic', 'desktop-image-print']] as const) {
      const system = fakeSystem('');
      const config = { printerType: 'laser', template, paperSize: 'A3' };
      const { dispatcher } = makeDispatcher(system, config, {
        sources: () => ({ printerConfig: () => config, activeCompanyId: () => null, isBoxedTemplate: (id) => /^trovaty[1-5]$/i.test(String(id)), renderInvoiceImage: render }),
      });

      expect((await dispatcher.dispatchPrint(bill)).method).toBe(method);
    }
    expect(render).toHaveBeenCalled();
  });

  it.each([
    [34, undefined], [35, '58mm'], [72, '80mm'], [96, '110mm'], [141, '203mm'], ['x', undefined], [null, undefined],
  ])('paperWidthFromMm(%s) = %s', (mm, width) => expect(paperWidthFromMm(mm)).toBe(width));

  it.each([
    ['EPSON TM-T88V', '80mm'], ['POS-80 Printer', undefined], ['POS 58 USB', '58mm'], ['XP-80C', '80mm'], ['Rongta 3 inch', '80mm'],
    ['Label 4" x 6"', undefined], ['Big 4 inch', '110mm'], ['Thermal A4 roll', '203mm'], ['HP LaserJet', undefined], ['TM-T20II', '58mm'],
  ])('guessPaperWidthFromName(%s) = %s', (name, width) => expect(guessPaperWidthFromName(name)).toBe(width));

  it.each([
    ['58mm', ['56mm', '48mm', 248, 16, 75, true]], ['80mm', ['78mm', '72mm', 332, 24, 100, false]], ['110mm', ['104mm', '102mm', 464, 34, 120, false]],
    ['203mm', ['198mm', '195mm', 860, 48, 140, false]], ['76mm', ['78mm', '72mm', 332, 24, 100, false]],
  ])('paper %s widths', (w, row) => expect([getReceiptContentWidth(w), getPrintableWidth(w), getPaperWidthPx(w), getStoreNameBudget(w), getQrSizePx(w), isNarrowPaper(w)]).toEqual(row));

  it.each([
    ['58mm', 'size: 58mm auto;'], ['203mm', 'size: 203mm auto;'], ['A4', 'size: A4 portrait;'], ['a3', 'size: A3 portrait;'],
    ['4 X 6', 'size: 4in 6in;'], ['4*6', 'size: 4in 6in;'], ['Letter', 'size: A4 portrait;'], [undefined, 'size: A4 portrait;'],
  ])('pageSizeRule(%s)', (size, rule) => expect(pageSizeRule(size)).toBe(rule));
});

describe('warm-up and print state', () => {
  it('warm-up believes the default when the printer already is it, so the print asks nothing', async () => {
    const system = fakeSystem('Receipt80');
    const { dispatcher } = makeDispatcher(system, thermal);
    await dispatcher.warmPrintPipeline();
    system.log.length = 0;
    await dispatcher.dispatchPrint(bill);
    expect(system.log).toEqual([]);
    dispatcher.invalidatePrintPathCaches();
    await dispatcher.dispatchPrint(bill);
    expect(system.log).toEqual(['get']);
  });

  it('the print state flag, attribute and event', () => {
    const seen: boolean[] = [];
    window.addEventListener('kestrova-print-state', (e) => seen.push((e as CustomEvent).detail.printing));
    setPrintingState(true);
    expect([window.__KESTROVA_PRINT_DIALOG_OPEN__, document.documentElement.getAttribute('data-kestrova-printing')]).toEqual([true, '1']);
    setPrintingState(false);
    expect([window.__KESTROVA_PRINT_DIALOG_OPEN__, document.documentElement.hasAttribute('data-kestrova-printing')]).toEqual([false, false]);
    expect(seen).toEqual([true, false]);
  });
});

describe('shell print bridge', () => {
  afterEach(() => {
    setPlatform(null);
    ShellPrint.invalidateDefaultPrinterCache();
    ShellPrint.invalidateThermalPaperMmCache();
    vi.useRealTimers();
  });

  function shell(facilities = ['raw-printing']) {
    const p = createTestPlatform({ nativeShell: true, facilities });
    setPlatform(p);
    return p;
  }

  it('caches a default for 10 s, never an empty one', async () => {
    vi.useFakeTimers();
    const p = shell();
    let answer = ' Receipt80 ';
    p.handle('get_default_printer', () => answer);
    expect([await ShellPrint.getDefaultPrinter(), await ShellPrint.getDefaultPrinter()]).toEqual(['Receipt80', 'Receipt80']);
    vi.advanceTimersByTime(10_001);
    answer = '';
    await ShellPrint.getDefaultPrinter();
    await ShellPrint.getDefaultPrinter();
    expect(p.calls.filter((c) => c.cmd === 'get_default_printer')).toHaveLength(3);
  });

  it('paper width: no usable size kept 5 min, a failure retried after 60 s', async () => {
    vi.useFakeTimers();
    const p = shell();
    let fail = false;
    p.handle('detect_printer_paper_width_mm', () => { if (fail) throw new Error('lpstat failed'); return 0; });
    const asks = () => p.calls.filter((c) => c.cmd === 'detect_printer_paper_width_mm').length;
    expect(await ShellPrint.detectThermalPaperMm('Q')).toBeNull();
    vi.advanceTimersByTime(299_000);
    await ShellPrint.detectThermalPaperMm(' Q ');
    expect(asks()).toBe(1);
    vi.advanceTimersByTime(2_000);
    fail = true;
    expect(await ShellPrint.detectThermalPaperMm('Q')).toBeNull();
    vi.advanceTimersByTime(59_000);
    await ShellPrint.detectThermalPaperMm('Q');
    expect(asks()).toBe(2);
    vi.advanceTimersByTime(2_000);
    await ShellPrint.detectThermalPaperMm('Q');
    expect(asks()).toBe(3);
  });

  it('raw print refusals, the shell error as the rejection, restore never rejects', async () => {
    const p = shell();
    p.handle('kestrova_win_print_raw', () => { throw 'Printer "Q" is not accepting jobs'; });
    p.handle('restore_default_printer', () => { throw 'Restore failed'; });
    await expect(ShellPrint.winPrintRaw('  ', [1])).rejects.toThrow('No printer name for raw print');
    await expect(ShellPrint.winPrintRaw('Q', new Uint8Array())).rejects.toThrow('No data for raw print');
    await expect(ShellPrint.winPrintRaw('Q', [1])).rejects.toThrow('Printer "Q" is not accepting jobs');
    expect(p.calls.at(-1)).toEqual({ cmd: 'kestrova_win_print_raw', args: { printerName: 'Q', data: [1] } });
    await expect(ShellPrint.restoreDefaultPrinter('Q')).resolves.toBeUndefined();
    shell([]);
    await expect(ShellPrint.winPrintRaw('Q', [1])).rejects.toThrow('Raw print is not available on this desktop');
    setPlatform(createTestPlatform());
    await expect(ShellPrint.winPrintRaw('Q', [1])).rejects.toThrow('needs the Kestrova desktop app');
    expect([await ShellPrint.getDefaultPrinter(), await ShellPrint.getInstalledPrinters(), await ShellPrint.setDefaultPrinter('Q')]).toEqual(['', [], '']);
  });
});
