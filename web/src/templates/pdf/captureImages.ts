// Pictures of a document about to be captured: each shows its device copy (so a bill made offline
// keeps its logo, QR and signature), and signatures are cut to their ink at their own resolution and
// given the size they fit in their box, so the PDF draws them sharp rather than a shrunken copy.
import { prepareOfflineImages } from '../../sync/media/offlineImages';
import { rewriteFormerHostUrl } from '../../core/utils/urls';

export interface InkBox { x: number; y: number; width: number; height: number }

/** The box of the pixels that are neither transparent nor near white; null for an empty picture. */
export function inkBounds(data: ArrayLike<number>, width: number, height: number, whiteCut = 245, alphaCut = 16): InkBox | null {
  let minX = width, minY = height, maxX = -1, maxY = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (data[i + 3] < alphaCut) continue;
      if (data[i] >= whiteCut && data[i + 1] >= whiteCut && data[i + 2] >= whiteCut) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  return maxX < 0 ? null : { x: minX, y: minY, width: maxX - minX + 1, height: maxY - minY + 1 };
}

/** The largest size of that shape inside the box, in whole pixels, at least 1. */
export function fitInside(width: number, height: number, boxW: number, boxH: number): { width: number; height: number } {
  if (!(width > 0 && height > 0 && boxW > 0 && boxH > 0)) return { width: Math.max(1, Math.round(boxW) || 1), height: Math.max(1, Math.round(boxH) || 1) };
  const k = Math.min(boxW / width, boxH / height);
  return { width: Math.max(1, Math.round(width * k)), height: Math.max(1, Math.round(height * k)) };
}

export const SELLER_SIGNATURE_BOX = { width: 200, height: 88 };
export const CUSTOMER_SIGNATURE_BOX = { width: 160, height: 64 };

async function loaded(img: HTMLImageElement, waitMs: number): Promise<boolean> {
  if (img.complete && img.naturalWidth > 0) return true;
  await new Promise<void>((resolve) => {
    const t = setTimeout(resolve, waitMs);
    const done = () => { clearTimeout(t); resolve(); };
    img.addEventListener('load', done, { once: true });
    img.addEventListener('error', done, { once: true });
  });
  return img.naturalWidth > 0;
}

/** Cuts one signature picture to its ink and sets the size it fits in its box; on failure the picture stays as it was. */
export async function trimAndFitSignature(img: HTMLImageElement, box: { width: number; height: number }, waitMs = 500): Promise<void> {
  try {
    if (!(await loaded(img, waitMs))) return;
    const w = img.naturalWidth, h = img.naturalHeight;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    if (!ctx) return;
    ctx.drawImage(img, 0, 0);
    const ink = inkBounds(ctx.getImageData(0, 0, w, h).data, w, h);
    if (!ink) return;
    const cut = document.createElement('canvas');
    cut.width = ink.width;
    cut.height = ink.height;
    cut.getContext('2d')!.drawImage(canvas, ink.x, ink.y, ink.width, ink.height, 0, 0, ink.width, ink.height);
    const fitted = fitInside(ink.width, ink.height, box.width, box.height);
    const next = cut.toDataURL('image/png');
    await new Promise<void>((resolve) => {
      const t = setTimeout(resolve, waitMs);
      img.addEventListener('load', () => { clearTimeout(t); resolve(); }, { once: true });
      img.src = next;
    });
    Object.assign(img.style, { width: `${fitted.width}px`, height: `${fitted.height}px`, maxWidth: 'none', maxHeight: 'none', opacity: '1', filter: 'none' });
    img.setAttribute('data-signature-fitted', `${fitted.width}x${fitted.height}`);
  } catch (e) {
    console.warn('[PDF] Signature trim/fit failed:', e);
  }
}

const boxOf = (img: HTMLImageElement, fallback: { width: number; height: number }) => ({
  width: Number(img.getAttribute('data-layout-w')) || fallback.width,
  height: Number(img.getAttribute('data-layout-h')) || fallback.height,
});

/** Device copies for every picture, then the seller's and the customer's signatures trimmed and fitted. */
export async function prepareCaptureImages(root: HTMLElement, waitMs = 500): Promise<void> {
  await prepareOfflineImages(root);
  // pictures with no device copy that still name a former host load from where the files are now
  for (const img of root.querySelectorAll('img')) {
    const src = img.getAttribute('src') ?? '';
    const moved = rewriteFormerHostUrl(src);
    if (moved !== src) img.setAttribute('src', moved);
  }
  const sigs = [...root.querySelectorAll<HTMLImageElement>('img[data-signature]')];
  await Promise.all(sigs.map((img) => trimAndFitSignature(img, boxOf(img, img.dataset.signature === 'customer' ? CUSTOMER_SIGNATURE_BOX : SELLER_SIGNATURE_BOX), waitMs)));
}
