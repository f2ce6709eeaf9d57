// Image shrinking needs a real canvas and image decoder: run the module itself in Chromium.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

const source = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../src/core/images.ts'), 'utf8');
const moduleJs = ts.transpileModule(source, { compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 } }).outputText;

async function withImages(page, origin) {
  await page.goto(origin + '/');
  await page.addScriptTag({
    type: 'module',
    content: `${moduleJs}\nwindow.__images = { compressImage, compressSettingsImage, compressSignatureDataUrl, compressItemImage };`,
  });
  await page.waitForFunction(() => window.__images);
}

export const tests = [
  {
    name: 'scales, re-encodes and keeps transparency as each use needs',
    async run({ page, origin }) {
      await withImages(page, origin);
      const results = await page.evaluate(async () => {
        const drawn = (w, h, type, transparent) =>
          new Promise((resolve) => {
            const c = document.createElement('canvas');
            c.width = w;
            c.height = h;
            const ctx = c.getContext('2d');
            if (!transparent) {
              ctx.fillStyle = '#3366cc';
              ctx.fillRect(0, 0, w, h);
            } else {
              ctx.fillStyle = '#3366cc';
              ctx.fillRect(0, 0, w / 2, h);
            }
            c.toBlob(resolve, type);
          });
        const file = async (w, h, type, name, transparent = false, fileType = type) => new File([await drawn(w, h, type, transparent)], name, { type: fileType });
        const measure = (dataUrl) =>
          new Promise((resolve) => {
            const img = new Image();
            img.onload = () => {
              const c = document.createElement('canvas');
              c.width = img.naturalWidth;
              c.height = img.naturalHeight;
              const ctx = c.getContext('2d');
              ctx.drawImage(img, 0, 0);
              // alpha of the top-right pixel: 0 when the empty half stayed transparent
              const alpha = ctx.getImageData(c.width - 1, 0, 1, 1).data[3];
              resolve({ type: dataUrl.slice(5, dataUrl.indexOf(';')), width: img.naturalWidth, height: img.naturalHeight, alpha });
            };
            img.src = dataUrl;
          });
        const { compressImage, compressSettingsImage, compressSignatureDataUrl, compressItemImage } = window.__images;
        const signature = await new Promise((resolve) => {
          const c = document.createElement('canvas');
          c.width = 1280;
          c.height = 301;
          c.getContext('2d').fillRect(0, 0, 10, 10);
          resolve(c.toDataURL('image/png'));
        });
        let broken = null;
        try {
          await compressImage(new File([new Uint8Array([1, 2, 3])], 'x.jpg', { type: 'image/jpeg' }));
        } catch (err) {
          broken = err.message;
        }
        return {
          enlarged: await measure(await compressImage(await file(200, 100, 'image/png', 'a.png'))),
          shrunk: await measure(await compressImage(await file(1024, 768, 'image/jpeg', 'b.jpg'))),
          logoPng: await measure(await compressSettingsImage(await file(1000, 500, 'image/png', 'LOGO.PNG', true))),
          photoJpeg: await measure(await compressSettingsImage(await file(300, 200, 'image/png', 'photo.jpg', true, 'image/jpeg'))),
          item: await measure(await compressItemImage(await file(200, 400, 'image/png', 'i.png'))),
          smallItem: await measure(await compressItemImage(await file(100, 80, 'image/png', 'i.png'))),
          signature: await measure(await compressSignatureDataUrl(signature)),
          narrowSignature: await measure(await compressSignatureDataUrl(signature, 2000)),
          broken,
        };
      });
      assert.deepEqual(results.enlarged, { type: 'image/jpeg', width: 512, height: 256, alpha: 255 });
      assert.deepEqual(results.shrunk, { type: 'image/jpeg', width: 512, height: 384, alpha: 255 });
      assert.deepEqual(results.logoPng, { type: 'image/png', width: 512, height: 256, alpha: 0 });
      // Not a PNG by type or name: JPEG on white, never enlarged.
      assert.deepEqual(results.photoJpeg, { type: 'image/jpeg', width: 300, height: 200, alpha: 255 });
      assert.deepEqual(results.item, { type: 'image/jpeg', width: 75, height: 150, alpha: 255 });
      assert.deepEqual(results.smallItem, { type: 'image/jpeg', width: 100, height: 80, alpha: 255 });
      assert.deepEqual(results.signature, { type: 'image/png', width: 640, height: 151, alpha: 0 });
      assert.deepEqual(results.narrowSignature, { type: 'image/png', width: 1280, height: 301, alpha: 0 });
      assert.equal(results.broken, 'The image could not be decoded.');
    },
  },
];
