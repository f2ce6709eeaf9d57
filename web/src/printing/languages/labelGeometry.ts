// What every label encoder needs of a composed label: items in printer dots, text heights by size,
// the QR cell, and one-bit bitmaps turned and clipped to the label.
import type { BarcodeItem, LabelItem, QrItem, TextItem } from '../labels/labelModel';
import type { TextBitmap } from './textBitmap';

export const TEXT_HEIGHT_BY_SIZE: Record<number, number> = { 1: 2.5, 2: 4, 3: 6 };

export function textHeightMm(item: TextItem): number {
  if (item.textHeightMm && item.textHeightMm > 0) return item.textHeightMm;
  return TEXT_HEIGHT_BY_SIZE[sizeClass(item)] ?? 2.5;
}

export function sizeClass(item: TextItem): 1 | 2 | 3 {
  const s = Math.round(Number(item.size) || 1);
  return s >= 3 ? 3 : s === 2 ? 2 : 1;
}

export function rotationOf(item: LabelItem): 0 | 90 | 180 | 270 {
  const r = (((Math.round(Number(item.rot) || 0) % 360) + 360) % 360);
  return r === 90 || r === 180 || r === 270 ? r : 0;
}

export const clampInt = (v: unknown, lo: number, hi: number, dflt: number) => {
  const n = Math.round(Number(v));
  return Number.isFinite(n) && v !== null && v !== undefined && v !== '' ? Math.min(hi, Math.max(lo, n)) : dflt;
};

export const narrowOf = (item: BarcodeItem, dflt: number) => clampInt(item.narrow, 1, 10, dflt);

export const barHeightDots = (item: BarcodeItem, dots: (mm: number) => number) => Math.max(20, dots(item.heightMm ?? 8));

export const qrCell = (item: QrItem, dots: (mm: number) => number) => clampInt(dots(item.sizeMm ?? 12) / 25, 2, 10, 2);

const before = (a: LabelItem, b: LabelItem) => a.y - b.y || a.x - b.x;

/** Items top to bottom, then left to right (most labels come already in that order). */
export function byPosition(items: LabelItem[]): LabelItem[] {
  for (let i = 1; i < items.length; i++) if (before(items[i - 1], items[i]) > 0) return [...items].sort(before);
  return items;
}

export interface PlacedBitmap {
  x: number;
  y: number;
  widthBytes: number;
  height: number;
  bytes: Uint8Array;
}

/** Turns a bitmap by the rotation, moves its origin back to the item's corner, and clips it to the label. */
export function placeBitmap(bm: TextBitmap, x: number, y: number, rot: 0 | 90 | 180 | 270, labelW: number, labelH: number): PlacedBitmap | null {
  const w = bm.widthDots;
  const h = bm.heightDots;
  const get = (px: number, py: number) => (bm.bytes[py * bm.widthBytes + (px >> 3)] >> (7 - (px & 7))) & 1;
  const rw = rot === 90 || rot === 270 ? h : w;
  const rh = rot === 90 || rot === 270 ? w : h;
  let ox = x;
  let oy = y;
  if (rot === 90) ox -= h;
  else if (rot === 180) {
    ox -= w;
    oy -= h;
  } else if (rot === 270) oy -= w;
  const x0 = Math.max(0, ox);
  const y0 = Math.max(0, oy);
  const x1 = Math.min(labelW, ox + rw);
  const y1 = Math.min(labelH, oy + rh);
  if (x1 <= x0 || y1 <= y0) return null;
  const cw = x1 - x0;
  const ch = y1 - y0;
  const widthBytes = Math.ceil(cw / 8);
  const bytes = new Uint8Array(widthBytes * ch);
  for (let yy = 0; yy < ch; yy++)
    for (let xx = 0; xx < cw; xx++) {
      const rx = xx + x0 - ox;
      const ry = yy + y0 - oy;
      let sx: number, sy: number;
      switch (rot) {
        case 90: sx = ry; sy = h - 1 - rx; break;
        case 180: sx = w - 1 - rx; sy = h - 1 - ry; break;
        case 270: sx = w - 1 - ry; sy = rx; break;
        default: sx = rx; sy = ry;
      }
      if (get(sx, sy)) bytes[yy * widthBytes + (xx >> 3)] |= 0x80 >> (xx & 7);
    }
  return { x: x0, y: y0, widthBytes, height: ch, bytes };
}
