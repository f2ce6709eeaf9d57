// Which ways of reaching paper a print may try, in order. Pure: the dispatcher gathers the
// environment and the config, this decides, and the dispatcher runs the paths until one answers.
import { hasFacility, isAndroidShell, isDesktopShell, platform } from '../../core/platform';

export type PrinterKind = 'thermal' | 'laser';

export type PrintPathId =
  | 'engine-network' // the billing role's verified network printer, in its own language
  | 'thermal-direct' // Bluetooth / USB straight from the page
  | 'win-raw-escpos' // RAW bytes to a named system queue through the shell
  | 'thermal-inplace' // print dialog over the receipt on screen
  | 'browser-mobile' // print dialog over a copy of the receipt on a phone
  | 'desktop-image-print' // the page rendered to an image
  | 'dialog'; // the plain print dialog

export interface PrintEnvironment {
  desktopShell: boolean;
  androidShell: boolean;
  mobile: boolean;
  /** The shell can spool raw bytes to a named queue (the shell's `raw-printing` facility). */
  rawPrinting: boolean;
}

export interface PrintPathInput {
  env: PrintEnvironment;
  config: Record<string, unknown>;
  /** The billing role's verified printer connects over the network. */
  verifiedNetworkPrinter: boolean;
  hasPrintData: boolean;
  hasInvoiceDetails: boolean;
  /** The invoice's template is one of the boxed black-and-white ones, never printed as an image. */
  boxedTemplate: boolean;
  /** `paperSize` of the print data's own template settings. */
  dataPaperSize?: unknown;
  /** The thermal paper width in force (after paper detection). */
  paperWidth?: string;
}

export interface PrintPlan {
  kind: PrinterKind;
  paths: PrintPathId[];
  /** Make the bill's printer the system default while printing. */
  swapDefault: boolean;
  printerName: string;
  pageSize: string;
  inplaceMethod: 'desktop-thermal-inplace' | 'browser-thermal-inplace';
  dialogMethod: 'shell-preset' | 'browser';
}

const MOBILE = /Android|webOS|iPhone|iPad|iPod|BlackBerry|IEMobile|Opera Mini/i;

export function printEnvironment(): PrintEnvironment {
  return {
    desktopShell: isDesktopShell(),
    androidShell: isAndroidShell(),
    mobile: MOBILE.test(platform().userAgent),
    rawPrinting: hasFacility('raw-printing'),
  };
}

export function printerKindOf(config: Record<string, unknown>): PrinterKind {
  if (config.printerType === 'thermal') return 'thermal';
  if (config.printerType === 'laser') return 'laser';
  return config.thermalLayout ? 'thermal' : 'laser';
}

const nonBlank = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function choosePrintPaths(input: PrintPathInput): PrintPlan {
  const { env, config } = input;
  const kind = printerKindOf(config);
  const thermal = kind === 'thermal';
  const printerName = nonBlank(config.defaultPrinterName);
  const paths: PrintPathId[] = [];
  const plan = (rest: PrintPathId[]): PrintPlan => ({
    kind,
    paths: [...paths, ...rest],
    swapDefault: env.desktopShell && thermal && !!printerName,
    printerName,
    pageSize: thermal ? input.paperWidth || String(config.paperWidth || '80mm') : nonBlank(input.dataPaperSize) || nonBlank(config.paperSize) || 'A4',
    inplaceMethod: env.desktopShell ? 'desktop-thermal-inplace' : 'browser-thermal-inplace',
    dialogMethod: env.desktopShell && printerName ? 'shell-preset' : 'browser',
  });
  // A verified network printer answers alone: its errors are the user's to see.
  if (input.verifiedNetworkPrinter && input.hasPrintData) return { ...plan([]), paths: ['engine-network'], swapDefault: false };
  if (!env.desktopShell) paths.push('thermal-direct');
  const rest: PrintPathId[] = [];
  if (thermal) {
    if (!env.mobile && env.desktopShell && env.rawPrinting && printerName) rest.push('win-raw-escpos');
    rest.push(env.mobile ? 'browser-mobile' : 'thermal-inplace');
  } else if (!env.mobile && !input.boxedTemplate && input.hasInvoiceDetails) {
    rest.push('desktop-image-print');
  }
  rest.push('dialog');
  return plan(rest);
}

/** Receipts of this config print silently through the shell's raw queue. */
export function isSilentThermalReady(env: PrintEnvironment, config: Record<string, unknown>): boolean {
  return env.desktopShell && env.rawPrinting && printerKindOf(config) === 'thermal' && !!nonBlank(config.defaultPrinterName);
}
