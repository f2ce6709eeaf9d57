// The one place that decides how a bill, quotation or estimate reaches paper: the printer settings
// that apply, the path (network printer, raw queue, the receipt on screen, an image of the page,
// the print dialog), falling from one path to the next, and which path printed. On the desktop it
// also makes the bill's thermal printer the system default while printing and puts the earlier
// default back 30 s after the print that changed it.
import { DEFAULT_COMPANY_ID } from '../../stores/companies';
import { guessPaperWidthFromName, normalizePaperWidth, paperWidthFromMm } from '../paperWidth';
import type { InvoicePrintData } from '../receipt/printData';
import type { PrinterRecord } from '../registry/printerRecord';
import { choosePrintPaths, isSilentThermalReady, printEnvironment, printerKindOf, type PrintEnvironment } from './printPath';

type Obj = Record<string, unknown>;
const TAG = '[PrintDispatcher]';

export const RESTORE_DELAY_MS = 30_000;

export interface PrintOutcome {
  method: string;
  silent: boolean;
  printer?: string | null;
  paper?: string;
  labels?: number;
}

/** What the dispatcher needs from the template settings and the document renderers above it. */
export interface PrintSources {
  /** The sales block overlaid by the category's block, legacy layouts normalized. */
  printerConfig(category: string): Obj;
  /** The company the templates store has open; null when no store is registered. */
  activeCompanyId(): string | null;
  /** The boxed black-and-white templates, never printed as an image. */
  isBoxedTemplate(id: unknown): boolean;
  /** The invoice rendered as an image (a data URL), or null. */
  renderInvoiceImage?(invoice: Obj, seller: Obj | undefined, settings: Obj): Promise<string | null>;
}

export interface NetworkReceiptEngine {
  /** The verified billing printer of these printers, when it connects over the network. */
  billingPrinter(printers: unknown): PrinterRecord | null;
  /** Prints the receipt in the printer's language; answers the language used. */
  print(printer: PrinterRecord, data: InvoicePrintData, currency: string, config: Obj): Promise<string>;
}

export interface DirectThermal {
  send(config: Obj, data: InvoicePrintData, currency: string, connection: string, macAddress: unknown): Promise<PrintOutcome | null>;
}

export interface ShellPrintPort {
  getDefaultPrinter(): Promise<string>;
  setDefaultPrinter(name: string): Promise<string>;
  restoreDefaultPrinter(name: string): Promise<void>;
  primeDefaultPrinterCache(name: string): void;
  invalidateDefaultPrinterCache(): void;
  invalidateThermalPaperMmCache(): void;
  detectThermalPaperMm(name: string): Promise<number | null>;
  winPrintRaw(name: string, bytes: Uint8Array): Promise<unknown>;
}

export interface SurfacesPort {
  findThermalReceiptElement(): HTMLElement | null;
  findPhoneReceiptElement(): HTMLElement | null;
  printThermalInPlace(el: HTMLElement, paper: string): Promise<PrintOutcome>;
  printThermalOnPhone(el: HTMLElement, paper: string, printer: string | null): Promise<PrintOutcome>;
  printImageDocument(dataUrl: string, printerName: string, pageSize: string): Promise<void>;
  printPageDialog(pageSize: string, thermal: boolean): Promise<void>;
}

export interface DispatcherDeps {
  shell: ShellPrintPort;
  surfaces: SurfacesPort;
  env(): PrintEnvironment;
  sources(): PrintSources | null;
  buildThermalEscPos(data: InvoicePrintData, paper: string, currency: string, config: Obj): Promise<Uint8Array>;
  engine?: () => NetworkReceiptEngine | null;
  direct?: () => DirectThermal | null;
  now?: () => number;
}

const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** The invoice record the image renderer takes, from the print data. */
export function toImagePrintInvoice(data: InvoicePrintData): Obj {
  const d = (data.invoiceDetails ?? {}) as Obj;
  const b = (data.buyer ?? {}) as Obj;
  const pick = (keys: string[]) => Object.fromEntries(keys.map((k) => [k, d[k]]));
  return {
    invoiceNo: d.number ?? d.invoiceNo,
    date: d.date,
    createdAt: d.createdAt ?? d.created_at ?? d.date,
    customerName: b.name, customerPhone: b.phone, customerEmail: b.email, customerAddress: b.address, customerGstin: b.gstin,
    customerStreet: b.street, customerCity: b.city, customerState: b.state, customerPincode: b.pincode,
    items: data.items ?? [],
    ...pick(['category', 'type', 'paymentMethod', 'paymentSplit', 'payments', 'discountType', 'discountValue', 'isWholesale', 'isDailyBill', 'pointsRedeemed', 'pointsRedeemedCount', 'pointsEarned', 'voucherCode']),
    priceListId: data.priceListId ?? b.priceListId ?? d.priceListId ?? '',
  };
}

export function createPrintDispatcher(deps: DispatcherDeps) {
  const now = deps.now ?? (() => Date.now());
  let lastPrintAt = 0;
  let toRestore = '';
  let restoreTimer: ReturnType<typeof setTimeout> | null = null;
  let believedDefault: string | null = null;

  function getPrinterConfig(category = 'sales'): Obj {
    try {
      return deps.sources()?.printerConfig(category) ?? {};
    } catch {
      return {};
    }
  }

  function getMergedPrintConfig(category = 'sales'): Obj {
    return { showQR: true, showBankDetails: true, ...getPrinterConfig(category) };
  }

  function resolveInvoicePrintConfig(category: string, data: InvoicePrintData | null | undefined): Obj {
    const sources = deps.sources();
    const raw = (data?.rawInvoice ?? null) as Obj | null;
    const details = (data?.invoiceDetails ?? null) as Obj | null;
    const companyOf = (r: Obj | null) => trimmed(r?.companyId ?? r?.company_id);
    const stored = raw ?? (details && companyOf(details) ? details : null);
    let own = true;
    if (stored && sources) {
      const active = sources.activeCompanyId();
      if (active != null) own = (companyOf(stored) || DEFAULT_COMPANY_ID) === (active || DEFAULT_COMPANY_ID);
    }
    const config: Obj = { showQR: true, showBankDetails: true, ...(own ? getMergedPrintConfig(category) : {}), ...((data?.templateSettings as Obj | undefined) ?? {}) };
    if (!own && config.printers === undefined) config.printers = [];
    return config;
  }

  function scheduleDefaultPrinterRestore(oldDefault: string, printerName: string): void {
    if (!oldDefault || oldDefault === printerName) return;
    if (!toRestore) toRestore = oldDefault;
    if (restoreTimer) clearTimeout(restoreTimer);
    restoreTimer = setTimeout(() => {
      restoreTimer = null;
      const name = toRestore;
      toRestore = '';
      believedDefault = trimmed(name) || null;
      deps.shell.restoreDefaultPrinter(name).catch((err) => console.warn(TAG, 'Failed to restore default printer:', err));
    }, RESTORE_DELAY_MS);
  }

  /** Makes the bill's printer the default; answers the default it replaced, when it changed one. */
  async function swapDefault(printerName: string): Promise<string> {
    const x = printerName.trim();
    try {
      if (believedDefault === x) {
        deps.shell.primeDefaultPrinterCache(x);
        return '';
      }
      const current = trimmed(await deps.shell.getDefaultPrinter());
      believedDefault = current || null;
      if (current === x) {
        deps.shell.primeDefaultPrinterCache(x);
        return '';
      }
      const old = trimmed(await deps.shell.setDefaultPrinter(printerName));
      believedDefault = x;
      console.info(TAG, 'Set default printer to:', x);
      return old && old !== x ? old : '';
    } catch (err) {
      console.warn(TAG, 'Failed to set default printer:', err);
      return '';
    }
  }

  async function detectDesktopThermalPaper(env: PrintEnvironment, printerName: string, templateWidth: string): Promise<string> {
    let detected: string | undefined;
    if (env.desktopShell && printerName) {
      try {
        detected = paperWidthFromMm(await deps.shell.detectThermalPaperMm(printerName));
      } catch (err) {
        console.warn(TAG, 'Thermal paper detection failed:', err);
      }
    }
    detected ??= guessPaperWidthFromName(printerName);
    if (detected && detected !== templateWidth) console.info(TAG, 'Desktop thermal paper:', detected);
    return detected ?? templateWidth;
  }

  async function runPrintDispatch(category: string, currency: string, data: InvoicePrintData | null | undefined): Promise<PrintOutcome> {
    const env = deps.env();
    const sources = deps.sources();
    const config = resolveInvoicePrintConfig(category, data);
    const thermal = printerKindOf(config) === 'thermal';
    let paper = thermal ? normalizePaperWidth(trimmed(config.paperWidth).replace(/\s+/g, '').toLowerCase()) : normalizePaperWidth(config.paperWidth);
    const printerName = trimmed(config.defaultPrinterName);
    if (thermal && !env.mobile) paper = normalizePaperWidth(await detectDesktopThermalPaper(env, printerName, paper));
    const templateSettings = (data?.templateSettings ?? {}) as Obj;
    const plan = choosePrintPaths({
      env,
      config,
      verifiedNetworkPrinter: false,
      hasPrintData: !!data,
      hasInvoiceDetails: !!data?.invoiceDetails,
      boxedTemplate: !!sources?.isBoxedTemplate(templateSettings.template ?? config.template),
      dataPaperSize: templateSettings.paperSize,
      paperWidth: paper,
    });
    const oldDefault = plan.swapDefault ? await swapDefault(String(config.defaultPrinterName)) : '';
    // The earlier default comes back whether or not this print got through.
    try {
      for (const path of plan.paths) {
        if (path === 'win-raw-escpos' && data) {
          try {
            const bytes = await deps.buildThermalEscPos(data, paper, currency, config);
            await deps.shell.winPrintRaw(printerName, bytes);
            lastPrintAt = now();
            console.info(TAG, 'Desktop thermal RAW ESC/POS →', printerName, paper);
            return { method: 'win-raw-escpos', silent: true, paper, printer: printerName };
          } catch (err) {
            console.warn(TAG, 'RAW ESC/POS failed, falling back to OS print dialog:', err);
          }
        } else if (path === 'thermal-inplace') {
          const el = deps.surfaces.findThermalReceiptElement();
          if (!el) {
            console.warn(TAG, 'Thermal receipt element not found, falling back to window.print()');
            continue;
          }
          const outcome = await deps.surfaces.printThermalInPlace(el, paper);
          lastPrintAt = now();
          console.info(TAG, 'Desktop thermal:', outcome.method, paper);
          return { ...outcome, paper, printer: printerName || null };
        } else if (path === 'browser-mobile') {
          const el = deps.surfaces.findPhoneReceiptElement();
          if (!el) {
            console.warn(TAG, 'Thermal receipt element not found on mobile, falling back to window.print()');
            continue;
          }
          return await deps.surfaces.printThermalOnPhone(el, paper, printerName || null);
        } else if (path === 'desktop-image-print' && data?.invoiceDetails && sources?.renderInvoiceImage) {
          try {
            console.info(TAG + '[DIAG] desktopLaserImageEligible=', true, { thermal, mobile: env.mobile, template: templateSettings.template ?? config.template });
            const image = await sources.renderInvoiceImage(toImagePrintInvoice(data), data.seller, Object.keys(templateSettings).length ? templateSettings : config);
            if (image) {
              await deps.surfaces.printImageDocument(image, printerName, plan.pageSize);
              lastPrintAt = now();
              console.info(TAG, 'Desktop invoice printed via rendered image');
              return { method: 'desktop-image-print', silent: false, paper: plan.pageSize, printer: printerName || null };
            }
          } catch (err) {
            console.warn(TAG, 'Image print failed, falling back to DOM print:', err);
          }
        } else if (path === 'dialog') {
          const gap = env.desktopShell ? 200 : 600;
          const wait = lastPrintAt + gap - now();
          if (wait > 0) await new Promise((r) => setTimeout(r, wait));
          lastPrintAt = now();
          await deps.surfaces.printPageDialog(plan.pageSize, thermal);
          console.info(TAG, 'Printed via dialog, paper:', plan.pageSize);
          return { method: plan.dialogMethod, silent: false, paper: plan.pageSize, printer: printerName || null };
        }
      }
      throw new Error('No print path answered');
    } finally {
      scheduleDefaultPrinterRestore(oldDefault, printerName);
    }
  }

  async function dispatchPrint(data: InvoicePrintData, category = 'sales', currency = '₹'): Promise<PrintOutcome> {
    const env = deps.env();
    const config = resolveInvoicePrintConfig(category, data);
    const engine = deps.engine?.() ?? null;
    const printer = engine?.billingPrinter(config.printers) ?? null;
    if (engine && printer && printer.connection === 'network' && data) {
      const language = await engine.print(printer, data, currency, config);
      return { method: `engine-${language}-network`, silent: true, printer: printer.name ?? null };
    }
    if (!env.desktopShell) {
      const direct = deps.direct?.() ?? null;
      const outcome = direct ? await direct.send(config, data, currency, trimmed(config.printerConnection) || 'bluetooth', config.btDeviceId) : null;
      if (outcome) {
        console.info(TAG, 'Thermal ESC/POS:', outcome.method);
        return outcome;
      }
    }
    return runPrintDispatch(category, currency, data);
  }

  async function warmPrintPipeline(category = 'sales'): Promise<void> {
    const env = deps.env();
    if (!env.desktopShell) return;
    try {
      const config = getPrinterConfig(category);
      const name = trimmed(config.defaultPrinterName);
      if (!name) return;
      const current = trimmed(await deps.shell.getDefaultPrinter());
      if (current === name) {
        believedDefault = name;
        deps.shell.primeDefaultPrinterCache(name);
      }
      if (printerKindOf(config) === 'thermal') void deps.shell.detectThermalPaperMm(name).catch(() => null);
    } catch {
      // A warm-up only saves time; the print asks again.
    }
  }

  function invalidatePrintPathCaches(): void {
    believedDefault = null;
    deps.shell.invalidateDefaultPrinterCache();
    deps.shell.invalidateThermalPaperMmCache();
  }

  return {
    dispatchPrint,
    getPrinterConfig,
    getMergedPrintConfig,
    resolveInvoicePrintConfig,
    warmPrintPipeline,
    invalidatePrintPathCaches,
    isDesktopSilentThermalReady: (category = 'sales') => isSilentThermalReady(deps.env(), getMergedPrintConfig(category)),
    /** For tests: the default waiting to come back, and the one believed set now. */
    state: () => ({ toRestore, believedDefault, restorePending: restoreTimer !== null, lastPrintAt }),
  };
}

export type PrintDispatcher = ReturnType<typeof createPrintDispatcher>;

export { printEnvironment };
