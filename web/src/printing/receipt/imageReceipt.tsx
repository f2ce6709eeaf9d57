// A roll template printed as a picture: the receipt is drawn off screen exactly as the preview
// shows it, captured at the printer's dot width, its pictures and QR codes made one-bit and crisp,
// and sent as raster bands.
import { createElement, type ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { qrModules, qrSvgPath } from '../../core/utils/qrModules';
import { normalizePaperWidth, PAPER_DOTS } from '../paperWidth';
import { canvasToRaster, rasterReceiptToEscPos } from '../raster/canvasRaster';
import { ditherToMonoBitmap, rgbaToGreyBuffer } from '../raster/mono';
import { applySellerVisibility, prepareInvoicePrintData, type InvoicePrintData, type Rec } from './printData';
import { RollReceiptPage } from './RollReceiptPage';

export interface RollBlocks { qr: (text: string, size: number) => ReactNode; barcode: ReactNode }

/** The QR drawn on the page; it carries its text so the capture can repaint it module by module. */
function PlainQr({ text, size }: { text: string; size: number }) {
  const qr = qrModules(text);
  if (!qr) return null;
  const n = qr.size;
  const path = qrSvgPath(qr);
  return (
    <svg data-roll-qr={text} width={size} height={size} viewBox={`0 0 ${n} ${n}`} shapeRendering="crispEdges" role="img" aria-label="Scan & Pay">
      <rect width={n} height={n} fill="#fff" /><path d={path} fill="#000" />
    </svg>
  );
}

let blocksFor: (data: InvoicePrintData, settings: Rec) => RollBlocks = () => ({ qr: (text, size) => <PlainQr text={text} size={size} />, barcode: null });

/** The templates' own QR and invoice barcode blocks, so the picture matches the preview. */
export function setRollImageBlocks(fn: ((data: InvoicePrintData, settings: Rec) => RollBlocks) | null): void {
  blocksFor = fn ?? (() => ({ qr: (text, size) => <PlainQr text={text} size={size} />, barcode: null }));
}

/** The capture's scale: the receipt brought to the paper's printable dots. */
export function captureScale(paperWidth: unknown, elementWidthPx: number): { dots: number; scale: number } {
  const dots = PAPER_DOTS[normalizePaperWidth(paperWidth)] ?? 384;
  return { dots, scale: elementWidthPx > 0 ? dots / elementWidthPx : 1 };
}

/** The canvas size after the capture, when it did not come out exactly `dots` wide. */
export function fitToDots(width: number, height: number, dots: number): { width: number; height: number } {
  return { width: dots, height: Math.max(1, Math.round((height * dots) / Math.max(1, width))) };
}

/** Where a QR's modules go on the canvas: whole-dot squares centred in the code's box. */
export function qrModuleLayout(box: { left: number; top: number; width: number }, modules: number, scale: number): { left: number; top: number; side: number; module: number; offset: number } {
  const left = Math.round(box.left * scale);
  const top = Math.round(box.top * scale);
  const side = Math.round(box.width * scale);
  const module = Math.max(1, Math.floor(side / modules));
  return { left, top, side, module, offset: Math.floor((side - module * modules) / 2) };
}

/** RGBA pixels made black or white by error diffusion (what a picture looks like on the roll). */
export function toMonoPixels(rgba: ArrayLike<number>, width: number, height: number): Uint8ClampedArray {
  const bits = ditherToMonoBitmap(rgbaToGreyBuffer(rgba, width, height), width, height);
  const widthBytes = Math.ceil(width / 8);
  const out = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const v = bits[y * widthBytes + (x >> 3)] & (0x80 >> (x & 7)) ? 0 : 255;
      const i = (y * width + x) * 4;
      out[i] = out[i + 1] = out[i + 2] = v;
      out[i + 3] = 255;
    }
  return out;
}

const frame = (): Promise<void> => new Promise((r) => (typeof requestAnimationFrame === 'function' ? requestAnimationFrame(() => r()) : setTimeout(r, 0)));

async function waitForReceiptAssets(el: HTMLElement, imageTimeoutMs = 1_500): Promise<void> {
  await document.fonts?.ready;
  const pending = [...el.querySelectorAll('img')].filter((img) => !img.complete);
  await Promise.all(pending.map((img): Promise<void> => new Promise((resolve) => {
    img.addEventListener('load', () => resolve(), { once: true });
    img.addEventListener('error', () => resolve(), { once: true });
    setTimeout(resolve, imageTimeoutMs);
  })));
}

/** Swaps each loaded picture for its one-bit look at the printed size; answers how to put them back. */
function monoImages(el: HTMLElement, scale: number): () => void {
  const restore: Array<() => void> = [];
  for (const img of el.querySelectorAll('img')) {
    if (!img.complete || !img.naturalWidth) continue;
    try {
      const box = img.getBoundingClientRect();
      const w = Math.max(1, Math.round(box.width * scale));
      const h = Math.max(1, Math.round(box.height * scale));
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const ctx = c.getContext('2d')!;
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, w, h);
      ctx.drawImage(img, 0, 0, w, h);
      const data = ctx.getImageData(0, 0, w, h);
      data.data.set(toMonoPixels(data.data, w, h));
      ctx.putImageData(data, 0, 0);
      const before = img.getAttribute('src');
      const { width, height } = img.style;
      // keep the on-screen box: the one-bit copy has the printed size
      img.style.width = `${box.width}px`;
      img.style.height = `${box.height}px`;
      img.src = c.toDataURL('image/png');
      restore.push(() => {
        if (before != null) img.setAttribute('src', before);
        img.style.width = width;
        img.style.height = height;
      });
    } catch {
      // a picture the canvas may not read (another origin) stays as it is
    }
  }
  return () => restore.forEach((r) => r());
}

function repaintQrCodes(receipt: HTMLElement, canvas: HTMLCanvasElement, scale: number): void {
  const ctx = canvas.getContext('2d');
  if (!ctx) return;
  const origin = receipt.getBoundingClientRect();
  for (const el of receipt.querySelectorAll<HTMLElement | SVGElement>('[data-roll-qr]')) {
    const text = el.getAttribute('data-roll-qr') ?? '';
    if (!text) continue;
    const qr = qrModules(text);
    if (!qr) continue;
    const n = qr.size;
    const r = el.getBoundingClientRect();
    const at = qrModuleLayout({ left: r.left - origin.left, top: r.top - origin.top, width: r.width }, n, scale);
    ctx.fillStyle = '#fff';
    ctx.fillRect(at.left, at.top, at.side, at.side);
    ctx.fillStyle = '#000';
    for (let y = 0; y < n; y++)
      for (let x = 0; x < n; x++)
        if (qr.dark(x, y)) ctx.fillRect(at.left + at.offset + x * at.module, at.top + at.offset + y * at.module, at.module, at.module);
  }
}

const HIDDEN_MEASURE_RULE = 'body > div[style*="visibility: hidden"][style*="white-space: nowrap"] > img { display: inline !important; }';

/** The roll receipt as ESC/POS raster bands at the paper's dot width; the drawing host always goes. */
export async function buildImageReceiptEscPos(data: InvoicePrintData, paperWidth: unknown, options: Rec): Promise<Uint8Array> {
  if (typeof document === 'undefined' || !document.body) throw new Error('Image printing needs a screen to draw the receipt');
  const paper = normalizePaperWidth(paperWidth);
  const prepared = prepareInvoicePrintData(data);
  const settings: Rec = { ...options, paperWidth: paper };
  const receiptData: InvoicePrintData = { ...prepared, seller: applySellerVisibility(prepared.seller, settings), buyer: data.buyer ?? prepared.buyer, totals: data.totals ?? prepared.totals };
  const host = document.createElement('div');
  host.setAttribute('data-escpos-capture-host', '1');
  Object.assign(host.style, { position: 'fixed', left: '-10000px', top: '0', background: '#ffffff', zIndex: '-1', overflow: 'visible' });
  document.body.appendChild(host);
  const root = createRoot(host);
  let style: HTMLStyleElement | null = null;
  let putBack: () => void = () => {};
  try {
    flushSync(() => root.render(createElement(RollReceiptPage, { data: receiptData, settings, blocks: blocksFor(receiptData, settings) })));
    await frame();
    const receipt = host.querySelector<HTMLElement>('[data-trova-roll]');
    if (!receipt) throw new Error('Receipt could not be drawn for printing');
    await waitForReceiptAssets(receipt);
    const { dots, scale } = captureScale(paper, receipt.getBoundingClientRect().width);
    putBack = monoImages(receipt, scale);
    await waitForReceiptAssets(receipt);
    style = document.createElement('style');
    style.textContent = HIDDEN_MEASURE_RULE;
    document.head.appendChild(style);
    // the drawing library comes with the first picture receipt
    const { default: html2canvas } = await import('html2canvas-pro');
    let canvas = await html2canvas(receipt, { scale, backgroundColor: '#ffffff', useCORS: true, logging: false });
    if (canvas.width !== dots) {
      const size = fitToDots(canvas.width, canvas.height, dots);
      const fitted = document.createElement('canvas');
      fitted.width = size.width;
      fitted.height = size.height;
      const ctx = fitted.getContext('2d')!;
      ctx.imageSmoothingEnabled = false;
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, size.width, size.height);
      ctx.drawImage(canvas, 0, 0, size.width, size.height);
      canvas = fitted;
    }
    repaintQrCodes(receipt, canvas, canvas.width / receipt.getBoundingClientRect().width);
    return rasterReceiptToEscPos(canvasToRaster(canvas, { sharp: true, threshold: 165, contrast: 1.25 }), paper);
  } finally {
    putBack();
    style?.remove();
    root.unmount();
    host.remove();
  }
}
