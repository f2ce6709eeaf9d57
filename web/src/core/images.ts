// Image shrinking before storage or upload. Browser-only: these need a canvas and an image decoder.

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('The image file could not be read.'));
    reader.readAsDataURL(file);
  });
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('The image could not be decoded.'));
    img.src = src;
  });
}

type Drawable = HTMLImageElement | ImageBitmap;

function sizeOf(source: Drawable): { width: number; height: number } {
  return 'naturalWidth' in source
    ? { width: source.naturalWidth || source.width, height: source.naturalHeight || source.height }
    : { width: source.width, height: source.height };
}

function draw(source: Drawable, width: number, height: number, background: string | null, type: string, quality?: number): string {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(width));
  canvas.height = Math.max(1, Math.round(height));
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('No drawing surface is available for the image.');
  if (background) {
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
  } else {
    ctx.clearRect(0, 0, canvas.width, canvas.height);
  }
  ctx.drawImage(source, 0, 0, canvas.width, canvas.height);
  return canvas.toDataURL(type, quality);
}

/** The longer side brought down to `max` when larger; never enlarged. */
function fitLongerSide(width: number, height: number, max: number): { width: number; height: number } {
  const longer = Math.max(width, height);
  if (longer <= max) return { width, height };
  const scale = max / longer;
  return { width: width * scale, height: height * scale };
}

/** 512 px wide (up or down), JPEG at quality 0.5. */
export async function compressImage(file: Blob): Promise<string> {
  const img = await loadImage(await readAsDataUrl(file));
  const { width, height } = sizeOf(img);
  if (!width || !height) throw new Error('The image has no size.');
  return draw(img, 512, (height * 512) / width, null, 'image/jpeg', 0.5);
}

export async function compressSettingsImage(file: File | Blob): Promise<string> {
  const name = 'name' in file ? file.name : '';
  const png = file.type === 'image/png' || /\.png$/i.test(name);
  let source: Drawable;
  if (typeof createImageBitmap === 'function') {
    try {
      source = await createImageBitmap(file);
    } catch {
      source = await loadImage(await readAsDataUrl(file));
    }
  } else {
    source = await loadImage(await readAsDataUrl(file));
  }
  const size = fitLongerSide(sizeOf(source).width, sizeOf(source).height, 512);
  // A logo keeps its transparency as PNG; JPEG has none, so it goes on white.
  return png ? draw(source, size.width, size.height, null, 'image/png') : draw(source, size.width, size.height, '#ffffff', 'image/jpeg', 0.6);
}

export async function compressSignatureDataUrl(dataUrl: string, maxWidth = 640): Promise<string> {
  const img = await loadImage(dataUrl);
  const { width, height } = sizeOf(img);
  const scale = width > maxWidth ? maxWidth / width : 1;
  return draw(img, width * scale, Math.round(height * scale), null, 'image/png');
}

export async function compressItemImage(file: Blob): Promise<string> {
  const img = await loadImage(await readAsDataUrl(file));
  const size = fitLongerSide(sizeOf(img).width, sizeOf(img).height, 150);
  return draw(img, size.width, size.height, null, 'image/jpeg', 0.4);
}
