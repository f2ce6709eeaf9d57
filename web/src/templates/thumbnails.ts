// Gallery pictures of the templates: a small schematic of each layout in its colours, drawn on a
// canvas and kept in the local table template_thumbnails until the colours or printer kind change.
import { localDb } from '../sync/localDb';
import { TEMPLATE_THEME_PRESETS, isTrovatyTemplate } from './templates';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form template settings

export const THUMB_WIDTH = 160;
export const THUMB_HEIGHT = 224;

export interface ThumbColours { primary: string; secondary: string; accent: string; text: string }
export type ThumbTech = 'laser' | 'thermal';

const DEFAULT_COLOURS: ThumbColours = { primary: '#2563eb', secondary: '#f1f5f9', accent: '#3b82f6', text: '#1e293b' };
const isColour = (v: unknown): v is string => typeof v === 'string' && /^#[0-9a-f]{3,8}$/i.test(v.trim());

/** The colours a tile is drawn in: the given settings' own, else the template's preset, else the defaults. */
export function thumbnailColours(templateId: string, settings?: Obj | null): ThumbColours {
  const preset = TEMPLATE_THEME_PRESETS[templateId];
  const pick = (key: string, fallback: string) => {
    const own = settings?.[key];
    if (isColour(own)) return own.trim();
    const p = preset?.[key as keyof typeof preset];
    return isColour(p) ? p : fallback;
  };
  return {
    primary: pick('primaryColor', DEFAULT_COLOURS.primary),
    secondary: pick('secondaryColor', DEFAULT_COLOURS.secondary),
    accent: pick('accentColor', DEFAULT_COLOURS.accent),
    text: pick('textColor', DEFAULT_COLOURS.text),
  };
}

/** What a stored picture was drawn from; a row with another hash is drawn again. */
export const thumbnailHash = (templateId: string, c: ThumbColours, tech: ThumbTech): string =>
  JSON.stringify({ v: 'v2', t: templateId, p: c.primary, sc: c.secondary, ac: c.accent, tc: c.text, tech });

// ---------------------------------------------------------------------------------------------------
// Drawing

type Ctx = CanvasRenderingContext2D;
const W = THUMB_WIDTH;
const H = THUMB_HEIGHT;

function lines(ctx: Ctx, x: number, y: number, w: number, n: number, gap: number, colour: string) {
  ctx.fillStyle = colour;
  for (let i = 0; i < n; i++) ctx.fillRect(x, y + i * gap, w * (i % 3 === 2 ? 0.6 : 1), 3);
}

function table(ctx: Ctx, y: number, rows: number, c: ThumbColours, opts: { head?: string; stripe?: boolean; grid?: boolean } = {}) {
  ctx.fillStyle = opts.head ?? c.primary;
  ctx.fillRect(12, y, W - 24, 10);
  for (let i = 0; i < rows; i++) {
    const ry = y + 12 + i * 11;
    if (opts.stripe && i % 2 === 0) {
      ctx.fillStyle = c.secondary;
      ctx.fillRect(12, ry - 1, W - 24, 10);
    }
    ctx.fillStyle = c.text;
    ctx.fillRect(16, ry + 3, 56, 3);
    ctx.fillRect(W - 44, ry + 3, 28, 3);
    if (opts.grid) {
      ctx.strokeStyle = c.text;
      ctx.lineWidth = 0.5;
      ctx.strokeRect(12, ry - 1, W - 24, 11);
    }
  }
  return y + 12 + rows * 11;
}

function totals(ctx: Ctx, y: number, c: ThumbColours) {
  ctx.fillStyle = c.text;
  ctx.fillRect(W - 70, y + 4, 54, 3);
  ctx.fillRect(W - 70, y + 12, 54, 3);
  ctx.fillStyle = c.accent;
  ctx.fillRect(W - 74, y + 20, 62, 10);
}

function signature(ctx: Ctx, c: ThumbColours) {
  ctx.strokeStyle = c.text;
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.moveTo(W - 64, H - 22);
  ctx.lineTo(W - 14, H - 22);
  ctx.stroke();
}

function receipt(ctx: Ctx, c: ThumbColours) {
  const x = 36;
  const w = W - 72;
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(x, 6, w, H - 12);
  ctx.fillStyle = c.text;
  ctx.fillRect(x + 14, 14, w - 28, 6);
  ctx.fillRect(x + 24, 24, w - 48, 3);
  const dashed = (y: number) => {
    ctx.strokeStyle = c.text;
    ctx.setLineDash([3, 2]);
    ctx.beginPath();
    ctx.moveTo(x + 4, y);
    ctx.lineTo(x + w - 4, y);
    ctx.stroke();
    ctx.setLineDash([]);
  };
  dashed(34);
  for (let i = 0; i < 5; i++) {
    ctx.fillRect(x + 6, 42 + i * 12, 40, 3);
    ctx.fillRect(x + w - 24, 42 + i * 12, 18, 3);
  }
  dashed(104);
  ctx.fillRect(x + 6, 112, w - 12, 6);
  ctx.fillRect(x + w - 40, 124, 34, 3);
  dashed(134);
  for (let i = 0; i < 22; i++) ctx.fillRect(x + 8 + i * 3.6, 146, i % 3 === 0 ? 2 : 1, 26);
  ctx.fillRect(x + 18, 180, w - 36, 3);
}

function boxed(ctx: Ctx, templateId: string) {
  ctx.strokeStyle = '#000000';
  ctx.lineWidth = 1;
  ctx.strokeRect(8, 8, W - 16, H - 16);
  ctx.fillStyle = '#000000';
  ctx.font = 'bold 11px sans-serif';
  ctx.textAlign = 'center';
  ctx.fillText(`TROVA TY ${templateId.replace(/\D/g, '')}`, W / 2, 24);
  ctx.strokeRect(8, 30, W - 16, 36);
  ctx.beginPath();
  ctx.moveTo(W / 2, 30);
  ctx.lineTo(W / 2, 66);
  for (let i = 0; i < 8; i++) {
    ctx.moveTo(8, 80 + i * 11);
    ctx.lineTo(W - 8, 80 + i * 11);
  }
  for (const cx of [28, 90, 112, 130]) {
    ctx.moveTo(cx, 70);
    ctx.lineTo(cx, 168);
  }
  ctx.stroke();
  ctx.strokeRect(8, 70, W - 16, 98);
  ctx.strokeRect(W / 2, 172, W / 2 - 8, 26);
}

function header(ctx: Ctx, style: string, c: ThumbColours): number {
  switch (style) {
    case 'bold':
      ctx.fillStyle = c.primary;
      ctx.fillRect(0, 0, W, 44);
      ctx.fillStyle = c.accent;
      ctx.fillRect(0, 44, W, 5);
      lines(ctx, 12, 14, 70, 2, 10, '#ffffff');
      return 58;
    case 'clean':
    case 'minimal':
      lines(ctx, 12, 14, 64, 2, 8, c.text);
      ctx.fillStyle = c.primary;
      ctx.fillRect(W - 56, 14, 44, 7);
      ctx.fillStyle = c.secondary;
      ctx.fillRect(12, 38, W - 24, 1);
      return 46;
    case 'classic':
      ctx.fillStyle = c.primary;
      ctx.fillRect(W / 2 - 40, 12, 80, 8);
      lines(ctx, W / 2 - 32, 26, 64, 2, 7, c.text);
      ctx.fillRect(12, 44, W - 24, 2);
      return 52;
    case 'trova7':
      ctx.strokeStyle = c.primary;
      ctx.lineWidth = 2;
      ctx.strokeRect(6, 6, W - 12, H - 12);
      lines(ctx, 14, 14, 60, 3, 8, c.text);
      return 46;
    case 'trova6':
      ctx.fillStyle = c.primary;
      ctx.fillRect(0, 0, W, 30);
      ctx.fillStyle = c.secondary;
      ctx.fillRect(0, 30, W, 16);
      lines(ctx, 12, 10, 60, 2, 8, '#ffffff');
      return 54;
    case 'trova14':
      ctx.strokeStyle = c.accent;
      ctx.lineWidth = 3;
      ctx.strokeRect(5, 5, W - 10, H - 10);
      ctx.lineWidth = 1;
      ctx.strokeRect(9, 9, W - 18, H - 18);
      ctx.fillStyle = c.primary;
      ctx.fillRect(W / 2 - 36, 16, 72, 8);
      return 40;
    case 'trova13':
      ctx.fillStyle = c.primary;
      ctx.fillRect(12, 10, W - 24, 14);
      lines(ctx, 12, 30, 50, 2, 7, c.text);
      lines(ctx, W - 62, 30, 50, 2, 7, c.text);
      return 50;
    case 'trova8':
      ctx.fillStyle = c.accent;
      ctx.fillRect(0, 0, 6, H);
      lines(ctx, 16, 14, 70, 2, 9, c.text);
      ctx.fillStyle = c.primary;
      ctx.fillRect(W - 56, 12, 44, 8);
      return 44;
    case 'trova2':
      ctx.fillStyle = c.primary;
      ctx.fillRect(12, 12, 24, 24);
      lines(ctx, 42, 14, 56, 3, 7, c.text);
      ctx.fillStyle = c.accent;
      ctx.fillRect(12, 42, W - 24, 2);
      return 50;
    case 'trova5':
      ctx.strokeStyle = c.text;
      ctx.lineWidth = 1;
      ctx.strokeRect(10, 10, W - 20, 36);
      ctx.beginPath();
      ctx.moveTo(W / 2, 10);
      ctx.lineTo(W / 2, 46);
      ctx.stroke();
      lines(ctx, 14, 16, 50, 3, 8, c.text);
      return 54;
    default:
      ctx.fillStyle = c.primary;
      ctx.fillRect(12, 12, W - 24, 20);
      lines(ctx, 12, 38, 60, 2, 7, c.text);
      return 56;
  }
}

const SCHEMATICS = new Set(['trova7', 'trova6', 'trova14', 'trova13', 'trova8', 'trova2', 'trova5', 'minimal', 'clean', 'bold', 'classic']);

export function drawTemplateThumbnail(ctx: Ctx, templateId: string, c: ThumbColours, tech: ThumbTech): void {
  ctx.fillStyle = tech === 'thermal' ? '#e5e7eb' : '#ffffff';
  ctx.fillRect(0, 0, W, H);
  if (tech === 'thermal') return receipt(ctx, c);
  if (isTrovatyTemplate(templateId)) return boxed(ctx, templateId);
  const style = SCHEMATICS.has(templateId) ? templateId : 'generic';
  const y = header(ctx, style, c);
  const end = table(ctx, y + 8, 6, c, {
    head: style === 'clean' || style === 'minimal' ? c.text : c.primary,
    stripe: style !== 'trova7' && style !== 'trova5',
    grid: style === 'trova7' || style === 'trova5' || style === 'trova13',
  });
  totals(ctx, end + 6, c);
  signature(ctx, c);
}

/** Draws the picture as a PNG data address; null where the page cannot draw. */
export function renderTemplateThumbnail(templateId: string, c: ThumbColours, tech: ThumbTech): string | null {
  if (typeof document === 'undefined') return null;
  const canvas = document.createElement('canvas');
  canvas.width = W;
  canvas.height = H;
  const ctx = canvas.getContext('2d');
  if (!ctx) return null;
  drawTemplateThumbnail(ctx, templateId, c, tech);
  const url = canvas.toDataURL('image/png');
  return url.startsWith('data:image/png') ? url : null;
}

// ---------------------------------------------------------------------------------------------------
// Cache

export interface ThumbRow { id: string; settingsHash: string; dataUrl: string; updatedAt: number }
export interface ThumbStore {
  get(id: string): Promise<ThumbRow | undefined>;
  put(row: ThumbRow): Promise<unknown>;
}

const localStore: ThumbStore = {
  get: async (id) => (await localDb.template_thumbnails.get(id)) as ThumbRow | undefined,
  put: (row) => localDb.template_thumbnails.put(row as never),
};

const drawing = new Map<string, Promise<string | null>>();

/**
 * The stored picture when its hash matches, else drawn once (callers asking for the same picture at
 * the same time share the drawing) and stored. Any failure answers no picture.
 */
export function loadTemplateThumbnail(id: string, hash: string, draw: () => string | null | Promise<string | null>, store: ThumbStore = localStore): Promise<string | null> {
  const key = `${id}\n${hash}`;
  const running = drawing.get(key);
  if (running) return running;
  const job = Promise.resolve().then(async () => {
    try {
      const row = await store.get(id).catch(() => undefined);
      if (row && row.settingsHash === hash && typeof row.dataUrl === 'string' && row.dataUrl) return row.dataUrl;
      const dataUrl = await draw();
      if (!dataUrl) return null;
      // a picture that cannot be stored is still shown
      await store.put({ id, settingsHash: hash, dataUrl, updatedAt: Date.now() }).catch(() => undefined);
      return dataUrl;
    } catch {
      return null;
    } finally {
      drawing.delete(key);
    }
  });
  drawing.set(key, job);
  return job;
}
