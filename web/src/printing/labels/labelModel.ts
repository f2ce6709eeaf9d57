// Labels in millimetres, independent of the printer: the size, the items, the printer setup with
// every value held to its range, and the turn from label geometry to printer geometry.

export interface TextItem {
  kind: 'text';
  id?: string;
  x: number;
  y: number;
  originX?: number;
  originY?: number;
  text: string;
  size?: number;
  textHeightMm?: number;
  bold?: boolean;
  italic?: boolean;
  rot?: number;
  sizeLocked?: boolean;
  widthMm?: number;
  heightMm?: number;
  /** name used in messages ("product details") */
  label?: string;
  priority?: number;
}

export interface BarcodeItem {
  kind: 'barcode';
  id?: string;
  x: number;
  y: number;
  originX?: number;
  originY?: number;
  value: string;
  narrow?: number;
  narrowLocked?: boolean;
  heightMm?: number;
  humanReadable?: boolean;
  humanReadableHeightMm?: number;
  totalHeightMm?: number;
  widthMm?: number;
  rot?: number;
  sizeLocked?: boolean;
}

export interface QrItem {
  kind: 'qr';
  id?: string;
  x: number;
  y: number;
  value: string;
  sizeMm?: number;
  sizeLocked?: boolean;
  rot?: number;
}

export interface RectItem {
  kind: 'rect';
  id?: string;
  x: number;
  y: number;
  widthMm: number;
  heightMm: number;
  rot?: number;
}

export interface LineItem {
  kind: 'line';
  id?: string;
  x: number;
  y: number;
  widthMm?: number;
  thicknessMm?: number;
  rot?: number;
}

export type LabelItem = TextItem | BarcodeItem | QrItem | RectItem | LineItem;

export interface LabelWarning {
  id: string;
  severity: 'warn' | 'error';
  /** the English sentence; screens show the translated text of key with params */
  message: string;
  key?: string;
  params?: Record<string, string | number>;
}

export interface LabelSpec {
  widthMm: number;
  heightMm: number;
  items: LabelItem[];
  warnings?: LabelWarning[];
  blocked?: boolean;
  area?: SafeArea;
}

export interface LabelSetup {
  dpi: 203 | 300 | 600;
  density: number;
  speed: number;
  copies: number;
  orientation: 'normal' | 'rotated';
  direction: 0 | 180;
  rotation: 0 | 90 | 270;
  offsetXmm: number;
  offsetYmm: number;
  headWidthMm: number;
  media: 'gap' | 'blackmark' | 'continuous';
  gapMm: number;
  feedAfter: number;
  cutter: boolean;
  edgeMm: { top: number; right: number; bottom: number; left: number };
}

export interface SafeArea {
  left: number;
  top: number;
  right: number;
  bottom: number;
  shiftLeft: number;
  shiftRight: number;
  widthMm: number;
  heightMm: number;
}

const num = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '' || typeof v === 'boolean') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};
const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
const inRange = (v: unknown, lo: number, hi: number, dflt: number) => {
  const n = num(v);
  return n === null ? dflt : clamp(n, lo, hi);
};
export const round2 = (v: number) => Math.round(v * 100) / 100;

/**
 * A copy of a plain object with some keys set, as `{ ...base, ...extra }` gives (same keys, same
 * order), built by plain loops: V8 builds a spread followed by more keys many times slower, and
 * WebKit's Object.assign is slow too, and labels are laid out by the hundred.
 */
export function copyWith<T extends object, U extends object>(base: T, extra: U): T & U {
  const out: Record<string, unknown> = {};
  for (const k in base) out[k] = base[k];
  for (const k in extra) out[k] = extra[k];
  return out as T & U;
}

export function normalizeLabelSetup(values: Partial<Record<keyof LabelSetup, unknown>> | null | undefined = {}): LabelSetup {
  const v = (values ?? {}) as Record<string, unknown>;
  const dpiN = num(v.dpi);
  const dpi = dpiN === 300 || dpiN === 600 ? dpiN : 203;
  const orientation = v.orientation === 'rotated' ? 'rotated' : 'normal';
  const direction = num(v.direction) === 180 || orientation === 'rotated' ? 180 : 0;
  const rotN = num(v.rotation);
  const rotation = rotN === 90 || rotN === 270 ? rotN : 0;
  const media = v.media === 'blackmark' || v.media === 'continuous' ? v.media : 'gap';
  const edge = (v.edgeMm ?? {}) as Record<string, unknown>;
  return {
    dpi,
    density: Math.round(inRange(v.density, 0, 15, 8)),
    speed: Math.round(inRange(v.speed, 1, 5, 3)),
    copies: Math.max(1, Math.floor(num(v.copies) ?? 1)),
    orientation,
    direction,
    rotation,
    offsetXmm: inRange(v.offsetXmm, -30, 30, 0),
    offsetYmm: inRange(v.offsetYmm, -30, 30, 0),
    headWidthMm: inRange(v.headWidthMm, 0, 220, 0),
    media,
    gapMm: media === 'continuous' ? 0 : inRange(v.gapMm, 0, 20, 2),
    feedAfter: Math.max(0, Math.floor(num(v.feedAfter) ?? 0)),
    cutter: v.cutter === true,
    edgeMm: {
      top: inRange(edge.top, 0, 10, 0),
      right: inRange(edge.right, 0, 10, 0),
      bottom: inRange(edge.bottom, 0, 10, 0),
      left: inRange(edge.left, 0, 10, 0),
    },
  };
}

export function normalizeLabelSpec(values: Partial<LabelSpec> | null | undefined = {}): LabelSpec {
  const v = values ?? {};
  return copyWith(v, {
    widthMm: round2(inRange(v.widthMm, 0.01, 220, 50)),
    heightMm: round2(inRange(v.heightMm, 0.01, 600, 25)),
    items: Array.isArray(v.items) ? v.items : [],
  });
}

export function mmToDots(mm: number, dpi = 203): number {
  return Math.round((Number(mm) || 0) * dpi / 25.4);
}

export function labelSizeInDots(label: Partial<LabelSpec>, dpi = 203): { width: number; height: number } {
  const l = normalizeLabelSpec(label);
  return { width: mmToDots(l.widthMm, dpi), height: mmToDots(l.heightMm, dpi) };
}

export interface ComposedLabel {
  label: LabelSpec;
  setup: LabelSetup;
  dots: (mm: number) => number;
}

/** Turns the label to the printer's geometry: rotation (and the 180° direction when asked), head centring, shifts. */
export function composeLabel(label: Partial<LabelSpec>, setupValues?: Partial<LabelSetup> | null, composeDirection = false): ComposedLabel {
  const l = normalizeLabelSpec(label);
  const setup = normalizeLabelSetup(setupValues as Record<string, unknown>);
  const c = (setup.rotation + (composeDirection && setup.direction === 180 ? 180 : 0)) % 360;
  const W = l.widthMm;
  const H = l.heightMm;
  const turn = (x: number, y: number): [number, number] => {
    switch (c) {
      case 90: return [W - y, x];
      case 180: return [W - x, H - y];
      case 270: return [y, H - x];
      default: return [x, y];
    }
  };
  const headShift = setup.headWidthMm > W ? (setup.headWidthMm - W) / 2 : 0;
  const dx = headShift + setup.offsetXmm;
  const dy = setup.offsetYmm;
  const still = c === 0 && dx === 0 && dy === 0;
  const items = l.items.map((item): LabelItem => {
    // nothing to turn or move: items stay as they are (lines still become rectangles)
    if (still && item.kind !== 'line' && item.kind !== 'rect') return item;
    if (item.kind === 'rect' || item.kind === 'line') {
      const w = item.kind === 'rect' ? item.widthMm : item.widthMm ?? 10;
      const h = item.kind === 'rect' ? item.heightMm : item.thicknessMm ?? 0.3;
      const [x1, y1] = turn(item.x, item.y);
      const [x2, y2] = turn(item.x + w, item.y + h);
      return {
        kind: 'rect',
        id: item.id,
        x: Math.min(x1, x2) + dx,
        y: Math.min(y1, y2) + dy,
        widthMm: Math.max(0.1, Math.abs(x2 - x1)),
        heightMm: Math.max(0.1, Math.abs(y2 - y1)),
      };
    }
    const [x, y] = turn(item.x, item.y);
    return copyWith(item, { x: x + dx, y: y + dy, rot: (((item.rot ?? 0) + c) % 360 + 360) % 360 });
  });
  return { label: copyWith(l, { items }), setup, dots: (mm: number) => mmToDots(mm, setup.dpi) };
}

export function computeSafeArea(
  width: number,
  height: number,
  safe = 1,
  edges: Partial<LabelSetup['edgeMm']> = {},
  offsetXmm = 0,
  offsetYmm = 0,
  rotation = 0,
  direction = 0,
): SafeArea {
  const e = { top: edges.top ?? 0, right: edges.right ?? 0, bottom: edges.bottom ?? 0, left: edges.left ?? 0 };
  let left: number, right: number, top: number, bottom: number, shiftLeft: number, shiftRight: number;
  if (!rotation && !direction) {
    left = Math.max(0, safe + e.left - offsetXmm);
    right = width - (safe + e.right) - offsetXmm;
    top = Math.max(0, safe + e.top - offsetYmm);
    bottom = height - (safe + e.bottom) - offsetYmm;
    shiftLeft = -offsetXmm;
    shiftRight = offsetXmm;
  } else {
    const edge = Math.max(e.top, e.right, e.bottom, e.left);
    const turned = rotation === 90 || rotation === 270;
    const ex = turned ? Math.max(Math.abs(offsetXmm), Math.abs(offsetYmm)) : Math.abs(offsetXmm);
    const ey = turned ? ex : Math.abs(offsetYmm);
    left = safe + edge + ex;
    right = width - (safe + edge + ex);
    top = safe + edge + ey;
    bottom = height - (safe + edge + ey);
    shiftLeft = ex;
    shiftRight = ex;
  }
  if (right - left < 1) right = left + 1;
  if (bottom - top < 1) bottom = top + 1;
  return { left, top, right, bottom, shiftLeft, shiftRight, widthMm: right - left, heightMm: bottom - top };
}

export const LABEL_PRESETS = [
  { id: '25x15', widthMm: 25, heightMm: 15 },
  { id: '30x20', widthMm: 30, heightMm: 20 },
  { id: '40x25', widthMm: 40, heightMm: 25 },
  { id: '50x25', widthMm: 50, heightMm: 25 },
  { id: '50x30', widthMm: 50, heightMm: 30 },
  { id: '50x40', widthMm: 50, heightMm: 40 },
  { id: '58x40', widthMm: 58, heightMm: 40 },
  { id: '75x50', widthMm: 75, heightMm: 50 },
  { id: '100x50', widthMm: 100, heightMm: 50 },
  { id: '100x150', widthMm: 100, heightMm: 150 },
] as const;

/** "Rs " and the amount, whole amounts without decimals; empty without an amount. */
export function formatLabelMoney(amount: unknown): string {
  const n = num(amount);
  if (n === null) return '';
  return `Rs ${Number.isInteger(n) ? String(n) : n.toFixed(2)}`;
}
