// Preparing a photo for reading: scaled to at most 1400 pixels wide and encoded as JPEG, in colour
// for Smart Scan or in grey for the offline reader.
export const READ_WIDTH = 1400;

/** Luma of one pixel, rounded; `contrast` stretches it around the middle grey. */
export function grey(r: number, g: number, b: number, contrast = 1): number {
  const y = Math.round(0.299 * r + 0.587 * g + 0.114 * b);
  return contrast === 1 ? y : Math.max(0, Math.min(255, Math.round((y - 128) * contrast + 128)));
}

export function toGrey(ctx: CanvasRenderingContext2D, w: number, h: number, contrast = 1): void {
  const img = ctx.getImageData(0, 0, w, h);
  const d = img.data;
  for (let i = 0; i < d.length; i += 4) d[i] = d[i + 1] = d[i + 2] = grey(d[i], d[i + 1], d[i + 2], contrast);
  ctx.putImageData(img, 0, 0);
}

/** The source (or a region of it) scaled to the read width and encoded as a JPEG data URL. */
export function encodeForReading(source: CanvasImageSource & { width: number; height: number }, opts: { greyed?: boolean; region?: { x: number; y: number; w: number; h: number } } = {}): string {
  const r = opts.region ?? { x: 0, y: 0, w: source.width, h: source.height };
  const scale = Math.min(1, READ_WIDTH / r.w);
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(r.w * scale));
  canvas.height = Math.max(1, Math.round(r.h * scale));
  const ctx = canvas.getContext('2d')!;
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.drawImage(source, r.x, r.y, r.w, r.h, 0, 0, canvas.width, canvas.height);
  if (opts.greyed) toGrey(ctx, canvas.width, canvas.height);
  return canvas.toDataURL('image/jpeg', 0.9);
}

export async function fileToBitmap(file: Blob): Promise<ImageBitmap> {
  return createImageBitmap(file);
}

/** An engine message that means the photo was too much for it. */
export function tooLargeForReader(message: string): boolean {
  return /abort|memory|insufficient|runtimeerror|aborted\(-1\)/i.test(message);
}
