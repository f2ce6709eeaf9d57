// Printing the page itself when a document does not go to a printer as bytes: the receipt on
// screen on a page as wide as the roll, a copy of it on a phone, a rendered image of the invoice,
// or the invoice view with a print stylesheet.
import { invoke, isDesktopShell, listen } from '../../core/platform';
import { hasFacility } from '../../core/platform';
import { prepareOfflineImages } from '../../sync/media/offlineImages';
import { normalizePageSize } from '../pageSizes';
import { getPrintableWidth, normalizePaperWidth } from '../paperWidth';

const PX_PER_MM = 3.7795;
const ROLLS = new Set(['58mm', '80mm', '110mm', '203mm']);
/** The shell's system print dialog can stay open for as long as the user likes. */
const DIALOG_WAIT_MS = 30 * 60_000;

export type InplaceMethod = 'desktop-thermal-inplace' | 'browser-thermal-inplace';
export interface SurfaceOutcome {
  method: string;
  silent: boolean;
  printer?: string | null;
  paper?: string;
}

const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

export function pageSizeRule(size: unknown): string {
  const s = String(size ?? '').trim();
  if (ROLLS.has(s)) return `size: ${s} auto;`;
  const page = normalizePageSize(s);
  return page === '4x6' ? 'size: 4in 6in;' : `size: ${page} portrait;`;
}

export function printableWidthMm(paper: unknown): number {
  return parseFloat(getPrintableWidth(paper));
}

/** The print state other subsystems hold back for. */
export function setPrintingState(printing: boolean): void {
  if (typeof window === 'undefined') return;
  (window as Window & { __KESTROVA_PRINT_DIALOG_OPEN__?: boolean }).__KESTROVA_PRINT_DIALOG_OPEN__ = printing;
  if (printing) document.documentElement.setAttribute('data-kestrova-printing', '1');
  else document.documentElement.removeAttribute('data-kestrova-printing');
  window.dispatchEvent(new CustomEvent('kestrova-print-state', { detail: { printing } }));
}

export function waitForAfterPrint(timeoutMs: number): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      window.removeEventListener('afterprint', done);
      resolve();
    };
    const timer = setTimeout(done, timeoutMs);
    window.addEventListener('afterprint', done);
  });
}

function replaceStyle(id: string, css: string): HTMLStyleElement {
  document.getElementById(id)?.remove();
  const style = document.createElement('style');
  style.id = id;
  style.textContent = css;
  document.head.appendChild(style);
  return style;
}

/**
 * Opens the shell's system print dialog and resolves once the dialog has closed (the shell says
 * so), or false when the shell cannot show one and the page's own print should run instead.
 */
async function shellSystemPrint(): Promise<boolean> {
  if (!isDesktopShell() || !hasFacility('system-print-ui')) return false;
  let closed: () => void = () => {};
  const whenClosed = new Promise<void>((r) => { closed = r; });
  const unlisten = await listen('print-dialog-closed', () => closed()).catch(() => null);
  try {
    await invoke('kestrova_win_show_system_print_ui');
  } catch (err) {
    unlisten?.();
    console.warn('[PrintDispatcher] system print dialog unavailable, using window.print:', err);
    return false;
  }
  await Promise.race([whenClosed, sleep(unlisten ? DIALOG_WAIT_MS : 2_500)]);
  unlisten?.();
  return true;
}

/** The page's own print dialog; resolves when it has ended or the wait ran out. */
async function pagePrint(waitMs: number): Promise<void> {
  const ended = waitForAfterPrint(waitMs);
  window.print();
  await ended;
}

function isHidden(el: Element | null): boolean {
  if (!el) return true;
  for (let node: Element | null = el; node; node = node.parentElement) {
    const style = window.getComputedStyle(node);
    if (style.display === 'none') return true;
    if (node === el && (style.visibility === 'hidden' || style.opacity === '0')) return true;
  }
  const box = el.getBoundingClientRect();
  return box.width < 8 || box.height < 8;
}

/** The rendered thermal receipt the user is looking at, when there is one. */
export function findThermalReceiptElement(): HTMLElement | null {
  const candidates = [
    ...document.querySelectorAll<HTMLElement>('[data-kestrova-print-preview="1"] [data-thermal-receipt]'),
    ...document.querySelectorAll<HTMLElement>('#mobile-thermal-print-container [data-thermal-receipt], #mobile-thermal-print-container'),
    ...document.querySelectorAll<HTMLElement>('.hidden.print\\:block [data-thermal-receipt]'),
    ...document.querySelectorAll<HTMLElement>('[data-thermal-receipt]'),
  ];
  let best: HTMLElement | null = null;
  let bestScore = 0;
  for (const candidate of candidates) {
    const receipt = candidate.hasAttribute('data-thermal-receipt') ? candidate : (candidate.closest<HTMLElement>('[data-thermal-receipt]') ?? candidate);
    const root = receipt.querySelector<HTMLElement>('.invoice-template-root') ?? receipt;
    let score = root.scrollHeight || root.offsetHeight || 0;
    if (receipt.closest('[data-kestrova-print-preview="1"]')) score += 5_000;
    if (receipt.closest('[data-thermal-receipt-container]')) score += 4_000;
    if (receipt.closest('[data-escpos-capture-host="1"]')) score += 3_500;
    if (!isHidden(receipt)) score += 12_000;
    else if (receipt.closest('.hidden')) score -= 10_000;
    if (score > bestScore) {
      best = receipt;
      bestScore = score;
    }
  }
  return best;
}

/** The receipt on a phone: the print preview's, else any, else a template root inside one. */
export function findPhoneReceiptElement(): HTMLElement | null {
  return document.querySelector<HTMLElement>('[data-kestrova-print-preview="1"] [data-thermal-receipt]')
    ?? document.querySelector<HTMLElement>('[data-thermal-receipt]')
    ?? document.querySelector<HTMLElement>('[data-thermal-receipt] .invoice-template-root');
}

const pageHeightMm = (el: HTMLElement) => Math.ceil((el.scrollHeight || el.offsetHeight || 600) / PX_PER_MM) + 3;

/** Prints the receipt on screen through a dialog, on a page exactly as wide as the roll. */
export async function printThermalInPlace(element: HTMLElement, paper: unknown): Promise<SurfaceOutcome> {
  const paperId = normalizePaperWidth(paper);
  const width = printableWidthMm(paperId);
  await prepareOfflineImages(element).catch(() => undefined);
  let overlay: HTMLElement | null = null;
  let target = element;
  if (isHidden(element) && !element.closest('[data-kestrova-print-preview="1"]')) {
    overlay = document.createElement('div');
    overlay.id = 'kestrova-desktop-thermal-print-root';
    overlay.setAttribute('data-kestrova-desktop-thermal-clone', '1');
    overlay.style.cssText = 'position:fixed;inset:0;background:#fff;z-index:2147483646;overflow:auto;display:flex;justify-content:center;padding:8px 0';
    const copy = document.createElement('div');
    copy.setAttribute('data-thermal-receipt', '1');
    copy.setAttribute('data-paper-width', paperId);
    copy.style.cssText = `width:${width}mm;max-width:${width}mm;background:#fff`;
    copy.innerHTML = element.innerHTML;
    overlay.appendChild(copy);
    document.body.appendChild(overlay);
    target = copy;
    await sleep(120);
  }
  const height = pageHeightMm(target);
  target.setAttribute('data-paper-width', paperId);
  const style = replaceStyle('kestrova-desktop-thermal-print-styles', `@media print {
  @page { size: ${paperId} ${height}mm; margin: 0; }
  html, body { width: ${width}mm !important; margin: 0 auto !important; padding: 0 !important; background: #fff !important; }
  body.printing-invoice * { visibility: hidden; }
  body.printing-invoice .invoice-viewer-modal, body.printing-invoice .invoice-viewer-modal *,
  body.printing-invoice #kestrova-desktop-thermal-print-root, body.printing-invoice #kestrova-desktop-thermal-print-root * { visibility: visible; }
  [data-thermal-receipt] { width: ${width}mm !important; margin: 0 auto !important; box-shadow: none !important; transform: none !important; }
  .hidden.print\\:block { display: block !important; }
  .invoice-template-root { width: 100% !important; box-shadow: none !important; padding: 0 !important; }
  .invoice-template-root table { table-layout: fixed; width: 100%; }
  ${paperId === '58mm' ? ".invoice-template-root { font-family: 'Courier New', monospace; font-size: 11px; }" : ''}
}`);
  await sleep(80);
  setPrintingState(true);
  document.body.classList.add('printing-invoice');
  try {
    await openSystemPrintDialog();
  } finally {
    document.body.classList.remove('printing-invoice');
    overlay?.remove();
    setPrintingState(false);
    setTimeout(() => style.remove(), 2_000);
  }
  return { method: isDesktopShell() ? 'desktop-thermal-inplace' : 'browser-thermal-inplace', silent: false, paper: paperId };
}

/** On a phone: a copy of the receipt alone on the page, then the page's print. */
export async function printThermalOnPhone(element: HTMLElement, paper: unknown, printerName?: string | null): Promise<SurfaceOutcome> {
  const paperId = normalizePaperWidth(paper);
  const width = printableWidthMm(paperId);
  await prepareOfflineImages(element).catch(() => undefined);
  const height = pageHeightMm(element);
  document.getElementById('mobile-thermal-print-container')?.remove();
  const container = document.createElement('div');
  container.id = 'mobile-thermal-print-container';
  container.innerHTML = element.hasAttribute('data-thermal-receipt')
    ? element.outerHTML
    : `<div data-thermal-receipt="1" data-paper-width="${paperId}" style="width:${width}mm;max-width:${width}mm;margin:0 auto;box-sizing:border-box">${element.innerHTML}</div>`;
  document.body.appendChild(container);
  const style = replaceStyle('mobile-thermal-fix', `@media print {
  @page { size: ${paperId} ${height}mm; margin: 0; }
  body { background: #fff; margin: 0; padding: 0; }
  body > *:not(#mobile-thermal-print-container):not(style):not(script) { display: none !important; }
  #mobile-thermal-print-container { width: ${width}mm; margin: 0 auto; padding: 0; font-family: ${paperId === '58mm' ? "'Courier New', monospace" : 'sans-serif'}; }
  #mobile-thermal-print-container * { color: #000 !important; overflow-wrap: anywhere; }
  #mobile-thermal-print-container table { table-layout: fixed; width: 100%; }
}`);
  await sleep(150);
  setPrintingState(true);
  try {
    window.print();
    await sleep(500);
  } finally {
    setPrintingState(false);
    setTimeout(() => {
      style.remove();
      container.remove();
    }, 4_000);
  }
  return { method: 'browser-mobile', silent: false, printer: printerName || null, paper: paperId };
}

/** Prints a rendered image of a page on its own paper: silently to the named printer in the shell. */
export async function printImageDocument(dataUrl: string, printerName: string, pageSize: unknown): Promise<void> {
  document.getElementById('kestrova-img-print-portal')?.remove();
  document.getElementById('kestrova-img-print-style')?.remove();
  const page = normalizePageSize(pageSize);
  const classes = ['printing-invoice-image'];
  document.documentElement.classList.add(...classes);
  document.body.classList.add(...classes);
  const portal = document.createElement('div');
  portal.id = 'kestrova-img-print-portal';
  const img = document.createElement('img');
  img.src = dataUrl;
  img.alt = 'Invoice';
  img.style.cssText = 'width:100%;height:auto;display:block;margin:0 auto';
  portal.appendChild(img);
  document.body.appendChild(portal);
  const rule = pageSizeRule(page);
  const style = replaceStyle('kestrova-img-print-style', `@page { ${rule} margin: 0; }
@media print {
  @page { ${rule} margin: 0; }
  html, body { width: 100% !important; height: auto !important; margin: 0 !important; padding: 0 !important; overflow: visible !important; background: #fff !important; }
  body > *:not(#kestrova-img-print-portal) { display: none !important; }
  #kestrova-img-print-portal { position: static; width: 100%; display: flex; justify-content: center; align-items: flex-start; background: #fff; }
  #kestrova-img-print-portal img { width: 100%; print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}`);
  const cleanup = () => {
    portal.remove();
    style.remove();
    document.documentElement.classList.remove(...classes);
    document.body.classList.remove(...classes);
  };
  let silent = false;
  try {
    if (!img.naturalHeight) {
      await Promise.race([new Promise<void>((r) => { img.onload = () => r(); img.onerror = () => r(); }), sleep(2_000)]);
    }
    void document.body.offsetHeight;
    await Promise.race([new Promise<void>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))), sleep(120)]);
    setPrintingState(true);
    window.scrollTo(0, 0);
    window.focus();
    if (isDesktopShell() && hasFacility('webview-printing')) {
      try {
        await invoke('kestrova_win_print_webview_no_headers', { printerName: printerName || '', pageSize: page });
        silent = true;
      } catch (err) {
        console.warn('[PrintDispatcher] WebView2 no-headers print failed, using window.print:', err);
      }
    }
    if (!silent) await pagePrint(isDesktopShell() ? 2_500 : 15_000);
  } catch (err) {
    setPrintingState(false);
    cleanup();
    throw err;
  }
  setPrintingState(false);
  setTimeout(cleanup, silent ? 2_000 : 1_000);
}

/** The system print dialog for what the page shows: the shell's own, done once the shell says it
 *  closed; else the page's print, done when it ends or the wait runs out. */
export async function openSystemPrintDialog(): Promise<void> {
  window.focus();
  if (!(await shellSystemPrint())) await pagePrint(isDesktopShell() ? 2_500 : 15_000);
}

/** The invoice view on the page, through the print dialog, on the given page or roll. */
export async function printPageDialog(pageSize: unknown, thermal: boolean): Promise<void> {
  const rule = pageSizeRule(pageSize);
  replaceStyle('kestrova-print-styles', `@page { ${rule} margin: 0; }
@media print {
  @page { ${rule} margin: 0; }
  html, body, [data-printing-invoice="true"] { overflow: visible !important; height: auto !important; margin: 0 !important; padding: 0 !important; background: #fff !important; }
  [data-kestrova-suppress-print="1"] { display: none !important; }
  .invoice-viewer-modal, [data-kestrova-print-preview="1"], .print-container { position: static !important; width: 100% !important; height: auto !important; margin: 0 !important; padding: 0 !important; transform: none !important; background: #fff !important; }
  .invoice-template-root, .invoice-template-root * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  ${thermal ? '' : '.invoice-template-root { padding: 4mm 6mm; box-shadow: none; max-width: 210mm; margin: 0 auto; height: auto; }'}
  tr, thead, tfoot, .invoice-footer { break-inside: avoid; }
}`);
  setPrintingState(true);
  document.body.classList.add('printing-invoice');
  try {
    await openSystemPrintDialog();
  } finally {
    document.body.classList.remove('printing-invoice');
    setPrintingState(false);
  }
}
