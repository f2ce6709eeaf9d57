// Lines no printer code page holds (Hindi or Kannada names, symbols) drawn as a paper-wide image
// with the app's packaged fonts. Words are set at their character columns, so a row of an item
// table keeps its columns even when its name is in another script.
import type { LineRenderer, LineStyle } from '../escpos/builder';
import { LABEL_FONT_FAMILIES } from '../languages/textBitmap';
import { dotsForPaper } from '../paperWidth';
import { rgbaToRaster } from './mono';
import type { RasterImage } from './rasterImage';

/** Font A rows are 24 dots; the extra room keeps matras and descenders whole. */
export const LINE_DOTS = 32;

export function renderLineImage(text: string, style: LineStyle): RasterImage | null {
  if (typeof document === 'undefined') return null;
  const paperDots = dotsForPaper(style.paper);
  const tall = (style.mode & 0x10) !== 0;
  const wide = (style.mode & 0x20) !== 0;
  const height = tall ? LINE_DOTS * 2 : LINE_DOTS;
  const cell = (paperDots / style.cols) * (wide ? 2 : 1);
  const canvas = document.createElement('canvas');
  canvas.width = paperDots;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) return null;
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, paperDots, height);
  ctx.fillStyle = '#000';
  const bold = style.bold || (style.mode & 0x08) !== 0;
  ctx.font = `${bold ? 700 : 400} ${Math.round(height * 0.68)}px ${LABEL_FONT_FAMILIES}`;
  ctx.textBaseline = 'alphabetic';
  const baseline = Math.round(height * 0.74);
  const used = Math.min(text.length, Math.floor(paperDots / cell));
  const offset = style.align === 'center' ? Math.floor((paperDots - used * cell) / 2) : style.align === 'right' ? paperDots - used * cell : 0;
  const words = [...text.matchAll(/\S+/g)];
  words.forEach((m, i) => {
    const start = m.index ?? 0;
    const next = i + 1 < words.length ? words[i + 1].index ?? text.length : text.length;
    const x = offset + start * cell;
    const room = Math.max(cell, (Math.min(next, text.length) - start) * cell - cell * 0.5);
    if (x < paperDots) ctx.fillText(m[0], x, baseline, Math.min(room, paperDots - x));
  });
  const data = ctx.getImageData(0, 0, paperDots, height).data;
  return rgbaToRaster(data, paperDots, height, { sharp: true, threshold: 165, contrast: 1.25 });
}

export const renderEscPosLine: LineRenderer = (text, style) => {
  try {
    return renderLineImage(text, style);
  } catch {
    return null;
  }
};
