// Sends encoder bytes to a saved printer over its transport, one job at a time per printer, asks a
// network printer for its status first, and turns every failure into a PrintError.
import { normalizeLabelSetup, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { assertLabelFits } from '../labels/layout';
import { buildAlignmentLabel, buildProductLabels, buildSizeBorderLabel, buildTestLabel, type LabelElement, type LabelProduct, type ProductLabelOptions } from '../labels/productLabel';
import { encodeReceipt } from '../languages/escpos';
import type { ReceiptLine } from '../languages/receiptLines';
import { buildReceiptLines, buildTestReceiptLines } from '../languages/receiptToLines';
import { getLabelLanguage } from '../languages/registry';
import type { LanguageId, PrinterStatus } from '../languages/types';
import { PrintError, statusToError, toPrintError } from '../printError';
import type { LineRenderer } from '../escpos/builder';
import type { InvoicePrintData } from '../receipt/printData';
import type { PrinterRecord } from '../registry/printerRecord';
import { assertPrinterSettings, jobLanguage, jobSetup, validateLabelSize } from './settingsCheck';
import { networkTarget, type PrinterTransport, type TransportId, type WriteOptions } from './transports';

export interface Delivery {
  ok: true;
  bytes: number;
  language: LanguageId;
  sentAt: number;
}

export type TestKind = 'receipt' | 'label' | 'barcode' | 'qr' | 'alignment' | 'size' | 'feed' | 'calibrate' | 'reset';

export interface EngineDeps {
  transports: Record<TransportId, PrinterTransport>;
  /** The registry's label printer, verified or not. */
  labelPrinter(): PrinterRecord | null;
  loadFonts(): Promise<void>;
  /** Draws a receipt line the printer's code page cannot hold. */
  lineRenderer?(): Promise<LineRenderer | undefined>;
  now?(): number;
}

export interface LabelJobOptions {
  size?: { widthMm?: number; heightMm?: number };
  labels?: Partial<LabelSpec>[];
  setup?: Partial<LabelSetup>;
  businessName?: string;
  elements?: LabelElement[];
  fields?: ProductLabelOptions['fields'];
}

const STATUS_WAIT_MS = 800;
const DEVICE_KEYS: readonly TransportId[] = ['android-bt-classic', 'web-ble', 'web-usb'];

export function createPrintEngine(deps: EngineDeps) {
  const now = deps.now ?? Date.now;
  const queues = new Map<string, Promise<unknown>>();

  function chooseTransport(printer: PrinterRecord): PrinterTransport {
    const t = deps.transports;
    const connection = printer.connection || 'bluetooth';
    if (connection === 'network') {
      if (t.tcp.available()) return t.tcp;
      throw new PrintError('UNSUPPORTED_PLATFORM', 'network printing needs the Kestrova app');
    }
    if (connection === 'bluetooth') {
      if (t['android-bt-classic'].available() && printer.bluetoothMode !== 'ble') return t['android-bt-classic'];
      if (t['web-ble'].available()) return t['web-ble'];
      throw new PrintError('UNSUPPORTED_PLATFORM', 'Bluetooth is not available here');
    }
    if (connection === 'usb') {
      if (t['windows-raw'].available()) return t['windows-raw'];
      if (t['web-usb'].available()) return t['web-usb'];
      throw new PrintError('USB_UNSUPPORTED');
    }
    throw new PrintError('UNSUPPORTED_PLATFORM', String(connection));
  }

  function queueKey(transport: PrinterTransport, printer: PrinterRecord): string {
    if (DEVICE_KEYS.includes(transport.id)) return transport.id;
    const target = transport.id === 'tcp' ? networkTarget(printer) : null;
    const where = target?.host || printer.host || printer.address || printer.name;
    return `${transport.id}:${where}:${target?.port || printer.port || 9100}`;
  }

  /** Runs the work after every earlier job on the same key has settled. */
  function exclusive<T>(key: string, work: () => Promise<T>): Promise<T> {
    const before = queues.get(key) ?? Promise.resolve();
    const run = before.then(work, work);
    const settled = run.then(() => undefined, () => undefined);
    queues.set(key, settled);
    void settled.then(() => { if (queues.get(key) === settled) queues.delete(key); });
    return run;
  }

  function sendToPrinter(printer: PrinterRecord, bytes: Uint8Array, options: WriteOptions = {}): Promise<Uint8Array | null> {
    const transport = chooseTransport(printer);
    const copy = bytes.slice();
    return exclusive(queueKey(transport, printer), () => transport.write(copy, printer, options));
  }

  async function statusOver(transport: PrinterTransport, printer: PrinterRecord, language: LanguageId, timeoutMs: number): Promise<PrinterStatus | null> {
    const lang = getLabelLanguage(language);
    const query = lang?.statusQuery();
    if (!lang || !query) return null;
    try {
      return lang.parseStatus(await transport.write(query, printer, { readTimeoutMs: timeoutMs }));
    } catch {
      return null;
    }
  }

  async function queryPrinterStatus(printer: PrinterRecord, language: LanguageId, timeoutMs = STATUS_WAIT_MS): Promise<PrinterStatus | null> {
    try {
      const transport = chooseTransport(printer);
      return await exclusive(queueKey(transport, printer), () => statusOver(transport, printer, language, timeoutMs));
    } catch {
      return null;
    }
  }

  /**
   * Delivers the bytes build() makes. build runs after the status query has gone out, so a network
   * printer answers while the job is still being made; its errors come before the transport's.
   */
  async function deliverBuilt(printer: PrinterRecord, language: LanguageId, build: () => Uint8Array, checkStatus: boolean): Promise<Delivery> {
    let transport: PrinterTransport;
    try {
      transport = chooseTransport(printer);
    } catch (e) {
      build();
      throw e;
    }
    // The status query and the job hold the printer together, so another job cannot slip between.
    const sent = await exclusive(queueKey(transport, printer), async () => {
      const status = checkStatus && printer.connection === 'network' ? statusOver(transport, printer, language, STATUS_WAIT_MS) : null;
      let bytes: Uint8Array;
      try {
        bytes = build();
      } catch (e) {
        // the printer is held until its answer is in, so the next job's query cannot cross it
        await status;
        throw e;
      }
      const refused = statusToError(await status);
      if (refused) throw refused;
      try {
        await transport.write(bytes, printer, {});
      } catch (e) {
        throw toPrintError(e, 'BT_NO_ACCEPT');
      }
      return bytes.length;
    });
    return { ok: true, bytes: sent, language, sentAt: now() };
  }

  async function deliverJob(printer: PrinterRecord | null | undefined, bytes: Uint8Array, language: LanguageId, checkStatus = true): Promise<Delivery> {
    if (!printer) throw new PrintError('NO_PRINTER');
    const copy = bytes.slice();
    return deliverBuilt(printer, language, () => copy, checkStatus);
  }

  async function printReceiptOnLanguagePrinter(printer: PrinterRecord, data: InvoicePrintData, options: { paperMm?: number; lines?: ReceiptLine[]; currency?: string; settings?: Record<string, unknown>; rollBuilder?: (data: InvoicePrintData, settings: Record<string, unknown>, paperMm: number) => ReceiptLine[] } = {}): Promise<Delivery> {
    const language = jobLanguage(printer, 'receipt');
    if (language !== 'escpos') throw new PrintError('WRONG_PROTOCOL', `${language} cannot print receipts - set the printer to ESC/POS`);
    const paperMm = options.paperMm || printer.paperWidthMm || 58;
    const lines = options.lines
      ?? (options.rollBuilder ? options.rollBuilder(data, options.settings ?? {}, paperMm) : buildReceiptLines(data, { paperMm, currency: options.currency, settings: options.settings }));
    const renderLine = await deps.lineRenderer?.();
    const bytes = encodeReceipt(lines, jobSetup(printer), paperMm, { renderLine });
    return deliverJob(printer, bytes, language);
  }

  async function loadFonts(): Promise<void> {
    try {
      await deps.loadFonts();
    } catch (e) {
      throw new PrintError('TEXT_RENDERING', '', e);
    }
  }

  // the alignment and border pages are drawn on the turned size and given the label's own size back
  const turned = (size: { widthMm: number; heightMm: number }, setup: LabelSetup) =>
    setup.rotation === 90 || setup.rotation === 270 ? { widthMm: size.heightMm, heightMm: size.widthMm } : size;

  function checkSize(size: { widthMm?: number; heightMm?: number }): { widthMm: number; heightMm: number } {
    const problems = validateLabelSize(size);
    if (problems.length) throw new PrintError('INVALID_SETTINGS', problems.join(' '));
    return { widthMm: Number(size.widthMm), heightMm: Number(size.heightMm) };
  }

  async function printLabels(printer: PrinterRecord, products: LabelProduct[], options: LabelJobOptions = {}): Promise<Delivery & { labels: number }> {
    await loadFonts();
    assertPrinterSettings(printer);
    const language = jobLanguage(printer, 'label');
    const lang = getLabelLanguage(language)!;
    const size = checkSize(options.size ?? printer.label ?? { widthMm: 50, heightMm: 25 });
    const setup = normalizeLabelSetup({ ...jobSetup(printer), copies: 1, ...(options.setup ?? {}) } as Record<string, unknown>);
    let count = 0;
    const build = () => {
      // copies stay one object, so each distinct label is checked and encoded once; the layout turns
      // a quarter-turned label itself and keeps the label's own size
      const labels = options.labels ?? buildProductLabels(products, size, {
        setup, dpi: setup.dpi, businessName: options.businessName, elements: options.elements, fields: options.fields,
      });
      // a label laid out here on an unturned size went through this same fit check inside its layout
      const checkedInLayout = !options.labels && setup.rotation !== 90 && setup.rotation !== 270;
      const seen = new Set<Partial<LabelSpec>>();
      for (const label of labels) {
        if (seen.has(label)) continue;
        seen.add(label);
        if (label.blocked) throw new PrintError('LABEL_DOES_NOT_FIT', label.warnings?.[0]?.message ?? '');
        if (!checkedInLayout) assertLabelFits(label, setup);
      }
      count = labels.length;
      return lang.encodeLabels(labels, setup);
    };
    const delivered = await deliverBuilt(printer, language, build, true);
    return { ...delivered, labels: count };
  }

  async function printLabelsOnLabelPrinter(products: LabelProduct[], size?: { widthMm?: number; heightMm?: number }, layout: Omit<LabelJobOptions, 'size' | 'setup' | 'labels'> = {}, setup: Partial<LabelSetup> = {}) {
    const printer = deps.labelPrinter();
    if (!printer) return null;
    const saved = printer.label?.widthMm > 0 && printer.label?.heightMm > 0 ? { widthMm: printer.label.widthMm, heightMm: printer.label.heightMm } : size;
    const gapMm = Number.isFinite(printer.label?.gapMm) ? printer.label.gapMm : setup.gapMm;
    return printLabels(printer, products, { ...layout, size: saved, setup: { ...setup, ...(gapMm === undefined ? {} : { gapMm }) } });
  }

  function buildPrinterTestJob(printer: PrinterRecord, kind: TestKind, language?: LanguageId, overrides: Partial<LabelSetup> = {}): { languageId: LanguageId; bytes: Uint8Array } {
    assertPrinterSettings(printer);
    const languageId = language ?? jobLanguage(printer, kind === 'receipt' ? 'receipt' : 'label');
    const setup = normalizeLabelSetup({ ...jobSetup(printer), copies: 1, ...overrides } as Record<string, unknown>);
    if (languageId === 'escpos' && ['size', 'alignment', 'calibrate', 'feed'].includes(kind)) {
      throw new PrintError('UNSUPPORTED_COMMAND', 'ESC/POS receipt mode cannot verify label borders or advance exactly one gap label. Select the printer’s label protocol.');
    }
    const lang = getLabelLanguage(languageId)!;
    const size = { widthMm: printer.label.widthMm, heightMm: printer.label.heightMm };
    const job = (bytes: Uint8Array) => ({ languageId, bytes });
    switch (kind) {
      case 'receipt': {
        if (languageId !== 'escpos') throw new PrintError('WRONG_PROTOCOL', 'Test Receipt needs the ESC/POS protocol');
        const paper = printer.paperWidthMm || 58;
        return job(encodeReceipt(buildTestReceiptLines(paper), setup, paper));
      }
      case 'label': case 'barcode': case 'qr': {
        // a product-style test label turns itself, as the products' labels do
        const label = buildTestLabel(size, kind, { setup, dpi: setup.dpi });
        assertLabelFits(label, setup);
        return job(lang.encodeLabel(label, setup));
      }
      case 'alignment': return job(lang.encodeLabel({ ...buildAlignmentLabel(turned(size, setup), { setup }), ...size }, setup));
      case 'size': return job(lang.encodeLabel({ ...buildSizeBorderLabel(turned(size, setup)), ...size }, setup));
      case 'feed': return job(lang.encodeFeed(size, setup));
      case 'calibrate': return job(lang.encodeCalibration(size, setup));
      case 'reset': return job(lang.encodeReset());
      default: throw new PrintError('UNKNOWN', `unknown test ${String(kind)}`);
    }
  }

  async function runPrinterTest(printer: PrinterRecord, kind: TestKind, language?: LanguageId, onResult?: (r: { ok: boolean; kind: TestKind; result?: Delivery; error?: PrintError }) => void, setup: Partial<LabelSetup> = {}): Promise<Delivery & { kind: TestKind }> {
    try {
      await loadFonts();
      const { languageId, bytes } = buildPrinterTestJob(printer, kind, language, setup);
      const result = await deliverJob(printer, bytes, languageId, kind !== 'reset');
      onResult?.({ ok: true, kind, result });
      return { ...result, kind };
    } catch (e) {
      const error = toPrintError(e);
      onResult?.({ ok: false, kind, error });
      throw error;
    }
  }

  async function probePrinter(printer: PrinterRecord): Promise<boolean> {
    try {
      const transport = chooseTransport(printer);
      return transport.probe ? await transport.probe(printer) : false;
    } catch {
      return false;
    }
  }

  return {
    chooseTransport, sendToPrinter, queryPrinterStatus, deliverJob, printReceiptOnLanguagePrinter,
    printLabels, printLabelsOnLabelPrinter, buildPrinterTestJob, runPrinterTest, probePrinter,
  };
}

export type PrintEngine = ReturnType<typeof createPrintEngine>;
