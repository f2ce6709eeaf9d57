import { afterEach, describe, expect, it } from 'vitest';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { choosePrintPaths, isSilentThermalReady, printEnvironment, printerKindOf, type PrintEnvironment, type PrintPathInput } from './printPath';

const linuxShell: PrintEnvironment = { desktopShell: true, androidShell: false, mobile: false, rawPrinting: true };
const shellNoRaw: PrintEnvironment = { ...linuxShell, rawPrinting: false };
const desktopBrowser: PrintEnvironment = { desktopShell: false, androidShell: false, mobile: false, rawPrinting: false };
const phone: PrintEnvironment = { desktopShell: false, androidShell: false, mobile: true, rawPrinting: false };

const thermal = { printerType: 'thermal', defaultPrinterName: 'Receipt_80', paperWidth: '80mm' };
const laser = { printerType: 'laser', paperSize: 'A3' };
const base = { verifiedNetworkPrinter: false, hasPrintData: true, hasInvoiceDetails: true, boxedTemplate: false };

afterEach(() => setPlatform(null));

describe('print path choice', () => {
  it.each<[string, Partial<PrintPathInput> & { env: PrintEnvironment; config: Record<string, unknown> }, string[], boolean, string]>([
    ['shell thermal with a queue prints raw', { env: linuxShell, config: thermal }, ['win-raw-escpos', 'thermal-inplace', 'dialog'], true, 'shell-preset'],
    ['shell without raw printing skips raw', { env: shellNoRaw, config: thermal }, ['thermal-inplace', 'dialog'], true, 'shell-preset'],
    ['shell thermal with a blank printer name', { env: linuxShell, config: { ...thermal, defaultPrinterName: '  ' } }, ['thermal-inplace', 'dialog'], false, 'browser'],
    ['thermal layout alone counts as thermal', { env: linuxShell, config: { thermalLayout: 'standard', defaultPrinterName: 'Q' } }, ['win-raw-escpos', 'thermal-inplace', 'dialog'], true, 'shell-preset'],
    ['browser thermal tries direct first', { env: desktopBrowser, config: thermal }, ['thermal-direct', 'thermal-inplace', 'dialog'], false, 'browser'],
    ['phone thermal prints the phone copy', { env: phone, config: thermal }, ['thermal-direct', 'browser-mobile', 'dialog'], false, 'browser'],
    ['verified network printer answers alone', { env: linuxShell, config: thermal, verifiedNetworkPrinter: true }, ['engine-network'], false, 'shell-preset'],
    ['network printer without print data falls through', { env: linuxShell, config: laser, verifiedNetworkPrinter: true, hasPrintData: false }, ['desktop-image-print', 'dialog'], false, 'browser'],
    ['laser invoice prints as an image', { env: linuxShell, config: laser }, ['desktop-image-print', 'dialog'], false, 'browser'],
    ['boxed template never as an image', { env: linuxShell, config: laser, boxedTemplate: true }, ['dialog'], false, 'browser'],
    ['no invoice details, no image', { env: desktopBrowser, config: laser, hasInvoiceDetails: false }, ['thermal-direct', 'dialog'], false, 'browser'],
    ['phone laser goes to the dialog', { env: phone, config: laser }, ['thermal-direct', 'dialog'], false, 'browser'],
  ])('%s', (_what, input, paths, swap, dialog) => {
    const plan = choosePrintPaths({ ...base, ...input });
    expect(plan.paths).toEqual(paths);
    expect(plan.swapDefault).toBe(swap);
    expect(plan.dialogMethod).toBe(dialog);
  });

  it.each([
    [{ env: linuxShell, config: thermal, paperWidth: '58mm' }, '58mm'],
    [{ env: linuxShell, config: { printerType: 'thermal' } }, '80mm'],
    [{ env: linuxShell, config: laser, dataPaperSize: '4x6' }, '4x6'],
    [{ env: linuxShell, config: laser }, 'A3'],
    [{ env: linuxShell, config: { printerType: 'laser' } }, 'A4'],
  ])('page size %#', (input, size) => {
    expect(choosePrintPaths({ ...base, ...input }).pageSize).toBe(size);
  });

  it.each([
    [{ printerType: 'thermal', thermalLayout: '' }, 'thermal'],
    [{ printerType: 'laser', thermalLayout: 'standard' }, 'laser'],
    [{ thermalLayout: 'standard' }, 'thermal'],
    [{}, 'laser'],
  ])('printer kind of %j', (config, kind) => expect(printerKindOf(config)).toBe(kind));

  it('reads the shell facility, not the user agent, for raw printing', () => {
    setPlatform(createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (X11; Linux x86_64)', facilities: ['raw-printing'] }));
    expect(printEnvironment()).toEqual(linuxShell);
    expect(isSilentThermalReady(printEnvironment(), thermal)).toBe(true);
    setPlatform(createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)' }));
    expect(isSilentThermalReady(printEnvironment(), thermal)).toBe(false);
    setPlatform(createTestPlatform({ nativeShell: false, userAgent: 'Mozilla/5.0 (Linux; Android 14)', facilities: ['raw-printing'] }));
    expect(printEnvironment()).toMatchObject({ desktopShell: false, mobile: true });
    expect(isSilentThermalReady(printEnvironment(), thermal)).toBe(false);
  });
});
