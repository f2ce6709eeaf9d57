// Fits label items into the printable area: text shrinks or is cut, barcodes get readable bars
// with their blank margins, QR codes shrink to the room left. Every message about label content
// a user sees comes from here.
import { code128ModuleCount } from '../code128';
import { PrintError } from '../printError';
import {
  composeLabel,
  computeSafeArea,
  copyWith,
  normalizeLabelSetup,
  normalizeLabelSpec,
  type BarcodeItem,
  type LabelItem,
  type LabelSetup,
  type LabelSpec,
  type LabelWarning,
  type SafeArea,
  type TextItem,
} from './labelModel';

export const TEXT_SIZES_MM: Record<number, number> = { 1: 2.5, 2: 4, 3: 6 };
export const QUIET_MODULES = 10;
/** Blank space the fit check keeps under a barcode's digits. */
export const BARCODE_BOTTOM_MM = 0.5;
const CHAR_WIDTH = 0.55;
const round1 = (v: number) => Math.round(v * 10) / 10;
const fmt = (v: number) => String(Math.round(v * 100) / 100);

export const clampTextHeight = (h: number) => round1(Math.min(12, Math.max(1.5, h)));
export const sizeForHeight = (h: number): 1 | 2 | 3 => (h >= 5.5 ? 3 : h >= 3.5 ? 2 : 1);
export const textWidthMm = (text: string, h: number) => text.length * CHAR_WIDTH * h;

export function narrowestModule(dpi: number): number {
  return Math.max(2, Math.ceil((0.25 * dpi) / 25.4));
}

export function digitsHeightMm(dpi: number): number {
  return Math.max(2.4, (26 * 25.4) / dpi);
}

const dotsMm = (dots: number, dpi: number) => (dots * 25.4) / dpi;

export function barcodeWidthMm(value: string, narrow: number, dpi = 203): number {
  return dotsMm(code128ModuleCount(value) * narrow, dpi);
}

export function isEncodableBarcode(value: unknown): boolean {
  const s = String(value ?? '');
  return !!s && s.length <= 48 && /^[\x20-\x7e]+$/.test(s) && !s.includes('"') && code128ModuleCount(s) > 0;
}

/** The widest module (dots) whose bars and blank margins fit the width, or 0. */
export function fitBarcodeNarrow(value: unknown, availableMm: number, dpi = 203, max = 10): number {
  const modules = code128ModuleCount(value);
  if (!modules) return 0;
  for (let n = Math.floor(max); n >= narrowestModule(dpi); n--) if (dotsMm((modules + 2 * QUIET_MODULES) * n, dpi) <= availableMm + 1e-9) return n;
  return 0;
}

export interface LayoutResult {
  items: LabelItem[];
  warnings: LabelWarning[];
  blocked: boolean;
}

export function layoutLabel(labelIn: Partial<LabelSpec>, dpiIn = 203, margin = 1.5, areaIn?: SafeArea | null, setupIn?: Partial<LabelSetup> | null): LayoutResult {
  const label = normalizeLabelSpec(labelIn);
  const setup = normalizeLabelSetup((setupIn ?? {}) as Record<string, unknown>);
  const dpi = setupIn?.dpi ? setup.dpi : dpiIn;
  const turned = setup.rotation === 90 || setup.rotation === 270;
  const W = turned ? label.heightMm : label.widthMm;
  const H = turned ? label.widthMm : label.heightMm;
  const area = areaIn ?? computeSafeArea(W, H, margin, setup.edgeMm, setup.offsetXmm, setup.offsetYmm, setup.rotation, setup.direction);
  const warnings: LabelWarning[] = [];
  const warn = (id: string, message: string, severity: 'warn' | 'error' = 'warn', key?: string, params?: Record<string, string | number>) =>
    warnings.push({ id, severity, message, key, params });
  const qr = label.items.find((i) => i.kind === 'qr');
  const out: LabelItem[] = [];

  label.items.forEach((raw, index) => {
    const id = raw.id ?? `${raw.kind}-${index}`;
    const x = Math.max(area.left, Number(raw.x) || 0);
    const y = Math.max(area.top, Number(raw.y) || 0);
    if (raw.kind === 'text') {
      const item = raw as TextItem;
      let h = clampTextHeight(item.textHeightMm ?? (item.heightMm && item.heightMm <= 12.5 ? item.heightMm : TEXT_SIZES_MM[item.size ?? 1] ?? 2.5));
      let right = area.right;
      if (qr && y < qr.y + (qr.sizeMm ?? 12)) right = Math.min(right, qr.x - 1);
      const avail = Math.max(0, right - x);
      let text = String(item.text ?? '');
      if (!item.sizeLocked) while (textWidthMm(text, h) > avail && h > 1.5) h = Math.max(1.5, round1(h - 0.5));
      if (textWidthMm(text, h) > avail) {
        const full = text;
        text = text.slice(0, Math.max(0, Math.floor(avail / (CHAR_WIDTH * h) + 1e-9)));
        warn(id, `"${full}" is too long for a ${fmt(W)} mm label and was shortened.`, 'warn', 'textShortened', { text: full, width: fmt(W) });
      }
      let ty = y;
      if (ty + h > area.bottom) {
        ty = Math.max(area.top, area.bottom - h);
        warn(id, `"${text}" was kept on the ${fmt(H)} mm label. Drag it if it overlaps.`, 'warn', 'textKept', { text, height: fmt(H) });
      }
      out.push(copyWith(item, { id, x, y: ty, originX: item.originX ?? raw.x, originY: item.originY ?? raw.y, text, textHeightMm: h, size: sizeForHeight(h), widthMm: textWidthMm(text, h), heightMm: h }));
    } else if (raw.kind === 'barcode') {
      const item = raw as BarcodeItem;
      const value = String(item.value ?? '');
      const base: BarcodeItem = copyWith(item, { id, x, y, originX: item.originX ?? raw.x, originY: item.originY ?? raw.y });
      if (!isEncodableBarcode(value)) {
        warn(id, 'Barcode data cannot be encoded without changing it. Use up to 48 printable characters without double quotes.', 'error', 'barcodeData');
        out.push(base);
        return;
      }
      const modules = code128ModuleCount(value);
      const low = narrowestModule(dpi);
      const limits = (n: number) => {
        const quiet = dotsMm(QUIET_MODULES * n, dpi);
        const left = Math.max(x, area.left, quiet + area.shiftLeft);
        const rightLimit = Math.min(area.right, W - quiet - area.shiftRight);
        return { left, fits: left + dotsMm(modules * n, dpi) <= rightLimit + 1e-9 };
      };
      let narrow = 0;
      if (item.narrowLocked && item.narrow) {
        const wanted = Math.max(low, Math.min(10, Math.round(item.narrow)));
        for (let n = wanted; n >= low; n--) if (limits(n).fits) { narrow = n; break; }
        if (narrow && narrow !== Math.round(item.narrow)) warn(id, `Barcode module width adjusted to ${narrow} dots to preserve readable bars and blank margins.`, 'warn', 'barcodeNarrowAdjusted', { dots: narrow });
      } else {
        for (let n = 10; n >= low; n--) if (limits(n).fits) { narrow = n; break; }
      }
      if (!narrow) {
        warn(id, `Barcode "${value}" cannot fit readable bars and blank margins on a ${fmt(W)} mm label. Use a shorter code or a wider label.`, 'error', 'barcodeNoFit', { value, width: fmt(W) });
        out.push(copyWith(base, { narrow: low }));
        return;
      }
      if (narrow === low && modules > 150)
        warn(id, `Barcode "${value}" is long for a ${fmt(W)} mm label, so its bars are at the thinnest readable width (${narrow} dots). It may scan slowly - use a shorter code or a wider label.`, 'warn', 'barcodeLong', { value, width: fmt(W), dots: narrow });
      const digits = item.humanReadable === false ? 0 : digitsHeightMm(dpi);
      let height = Math.max(3, item.heightMm ?? 8);
      const room = area.bottom - y - digits;
      if (room < 3) {
        warn(id, `No room for the barcode and its digits on a ${fmt(H)} mm tall label.`, 'error', 'barcodeNoRoom', { height: fmt(H) });
      } else if (room < height) {
        height = round1(room);
        if (!item.sizeLocked) warn(id, 'Barcode height was reduced so the digits under it are not cut off.', 'warn', 'barcodeHeightReduced');
      }
      out.push(copyWith(base, { x: limits(narrow).left, narrow, heightMm: height, humanReadable: item.humanReadable !== false, humanReadableHeightMm: digits, totalHeightMm: height + digits, widthMm: dotsMm(modules * narrow, dpi) }));
    } else if (raw.kind === 'qr') {
      let size = raw.sizeMm ?? 12;
      const room = Math.min(area.right - x, area.bottom - y);
      if (size > room) size = raw.sizeLocked ? Math.max(4, room) : room;
      if (size < 8 || size > room + 1e-9) warn(id, `QR code does not fit a ${fmt(W)} x ${fmt(H)} mm label. Use a larger label or a shorter value.`, 'error', 'qrNoFit', { width: fmt(W), height: fmt(H) });
      out.push(copyWith(raw, { id, x, y, sizeMm: round1(Math.max(0, size)) }));
    } else {
      out.push(copyWith(raw, { id }));
    }
  });

  for (const e of fitProblems(copyWith(label, { items: out }), setup)) warn('fit', e.message, 'error', e.key, e.params);
  return { items: out, warnings, blocked: warnings.some((w) => w.severity === 'error') };
}

interface Box {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

/** A box given in the item's own frame (u right, v down) placed at (x, y) turned by rot. */
function turnedBox(x: number, y: number, u0: number, v0: number, u1: number, v1: number, rot: number): Box {
  const pts = [
    [u0, v0],
    [u1, v1],
  ].map(([u, v]) => {
    switch (rot) {
      case 90: return [x - v, y + u];
      case 180: return [x - u, y - v];
      case 270: return [x + v, y - u];
      default: return [x + u, y + v];
    }
  });
  return { x0: Math.min(pts[0][0], pts[1][0]), y0: Math.min(pts[0][1], pts[1][1]), x1: Math.max(pts[0][0], pts[1][0]), y1: Math.max(pts[0][1], pts[1][1]) };
}

const overlap = (a: Box, b: Box) => Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0) > 0.01 && Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0) > 0.01;

function itemBox(item: LabelItem): Box | null {
  const rot = ((item.rot ?? 0) % 360 + 360) % 360;
  switch (item.kind) {
    case 'text': {
      const h = item.heightMm ?? item.textHeightMm ?? TEXT_SIZES_MM[item.size ?? 1] ?? 2.5;
      return turnedBox(item.x, item.y, 0, 0, item.widthMm ?? textWidthMm(item.text, h), h, rot);
    }
    case 'qr':
      return turnedBox(item.x, item.y, 0, 0, item.sizeMm ?? 12, item.sizeMm ?? 12, rot);
    case 'rect':
      return { x0: item.x, y0: item.y, x1: item.x + item.widthMm, y1: item.y + item.heightMm };
    case 'line':
      return { x0: item.x, y0: item.y, x1: item.x + (item.widthMm ?? 10), y1: item.y + (item.thicknessMm ?? 0.3) };
    default:
      return null;
  }
}

interface FitProblem {
  message: string;
  key: string;
  params?: Record<string, string>;
}

function fitProblems(labelIn: Partial<LabelSpec>, setupIn?: Partial<LabelSetup> | null): FitProblem[] {
  const { label, setup } = composeLabel(labelIn, setupIn, true);
  const dpi = setup.dpi;
  const oneDot = 25.4 / dpi;
  const errors: FitProblem[] = [];
  const barcodes = label.items.filter((i): i is BarcodeItem => i.kind === 'barcode');
  for (const bc of barcodes) {
    const modules = code128ModuleCount(bc.value);
    const narrow = bc.narrow ?? 0;
    if (!modules || narrow < narrowestModule(dpi)) {
      errors.push({ message: 'Barcode bars are too narrow for reliable scanning. Use a wider label or a shorter code.', key: 'barsTooNarrow' });
      continue;
    }
    const quiet = dotsMm(QUIET_MODULES * narrow, dpi);
    const w = dotsMm(modules * narrow, dpi);
    const digits = bc.humanReadable === false ? 0 : bc.humanReadableHeightMm ?? 2.4;
    const box = turnedBox(bc.x, bc.y, -quiet, -0.25, w + quiet, (bc.heightMm ?? 8) + digits + BARCODE_BOTTOM_MM, ((bc.rot ?? 0) % 360 + 360) % 360);
    if (box.x0 < -oneDot || box.y0 < -oneDot || box.x1 > label.widthMm + oneDot || box.y1 > label.heightMm + oneDot)
      errors.push({ message: 'Barcode and its blank margins leave the label. Move it inside the label or use a wider label.', key: 'barcodeLeavesLabel' });
    for (const other of label.items) {
      if (other === bc) continue;
      const ob = other.kind === 'barcode' ? null : itemBox(other);
      const item = other.id ?? other.kind;
      if (ob && overlap(ob, box)) errors.push({ message: `${item} overlaps the barcode or its blank margins. Move it away before printing.`, key: 'overlapsBarcode', params: { item } });
    }
  }
  return errors;
}

export function checkLabelFit(label: Partial<LabelSpec>, setup?: Partial<LabelSetup> | null): string[] {
  return fitProblems(label, setup).map((e) => e.message);
}

export function assertLabelFits(label: Partial<LabelSpec>, setup?: Partial<LabelSetup> | null): void {
  const errors = checkLabelFit(label, setup);
  if (errors.length) throw new PrintError('LABEL_DOES_NOT_FIT', errors[0]);
}
