// One-bit images for roll and label printers need a real canvas and the packaged fonts: run the
// printing modules in Chromium on the built page.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { bundleForPage } from '../support/bundle.mjs';

let code = null;

async function withPrinting(page, origin) {
  code ??= await bundleForPage('e2e/support/printingEntry.ts');
  await page.goto(origin + '/');
  const exportsLine = code.match(/export \{([^}]*)\};?\s*$/);
  const body = code.replace(/export \{[^}]*\};?\s*$/, '');
  const names = exportsLine[1].split(',').map((s) => s.trim()).filter(Boolean).map((s) => {
    const [local, as] = s.split(/\s+as\s+/);
    return `${as ?? local}: ${local}`;
  });
  await page.addScriptTag({ type: 'module', content: `${body}\nwindow.__printing = { ${names.join(', ')} };` });
  await page.waitForFunction(() => window.__printing);
  await page.evaluate(() => window.__printing.ensureLabelFonts());
}

// Draws a packed raster on a canvas, black on white, for the artifact PNG.
const toPng = async (page, raster) =>
  page.evaluate(({ bytes, widthBytes, height }) => {
    const c = document.createElement('canvas');
    c.width = widthBytes * 8;
    c.height = height;
    const ctx = c.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.fillStyle = '#000';
    for (let y = 0; y < height; y++)
      for (let x = 0; x < c.width; x++) if ((bytes[y * widthBytes + (x >> 3)] >> (7 - (x & 7))) & 1) ctx.fillRect(x, y, 1, 1);
    return c.toDataURL('image/png');
  }, raster);

const savePng = (dir, name, dataUrl) => writeFileSync(join(dir, name), Buffer.from(dataUrl.split(',')[1], 'base64'));

export const tests = [
  {
    name: 'a Hindi receipt line becomes a paper-wide legible bitmap',
    async run({ page, origin, artifactsDir }) {
      await withPrinting(page, origin);
      const out = await page.evaluate(() => {
        const { renderLineImage } = window.__printing;
        const summary = (img) => {
          let ink = 0;
          let right = 0;
          for (let y = 0; y < img.height; y++)
            for (let x = 0; x < img.widthBytes * 8; x++)
              if ((img.raster[y * img.widthBytes + (x >> 3)] >> (7 - (x & 7))) & 1) {
                ink++;
                right = Math.max(right, x);
              }
          return { widthBytes: img.widthBytes, height: img.height, ink, right, bytes: Array.from(img.raster) };
        };
        const style = { cols: 32, paper: '58mm', align: 'left', bold: false, mode: 0 };
        return {
          hindi: summary(renderLineImage('बासमती चावल 5kg'.padEnd(26) + '450.00', style)),
          kannada: summary(renderLineImage('ಅಕ್ಕಿ 2', { ...style, paper: '80mm', cols: 48, mode: 0x30 })),
        };
      });
      assert.equal(out.hindi.widthBytes, 48); // 384 dots of 58 mm paper
      assert.equal(out.hindi.height, 32);
      assert.ok(out.hindi.ink > 300, `too little ink: ${out.hindi.ink}`);
      // the amount is set at its own columns, at the right edge
      assert.ok(out.hindi.right > 360, `amount not at the right: ${out.hindi.right}`);
      assert.equal(out.kannada.widthBytes, 72);
      assert.equal(out.kannada.height, 64); // double height
      assert.ok(out.kannada.ink > 200);
      savePng(artifactsDir, 'printing-hindi-line.png', await toPng(page, out.hindi));
    },
  },
  {
    name: 'label text in any script is drawn with the packaged fonts',
    async run({ page, origin }) {
      await withPrinting(page, origin);
      const out = await page.evaluate(() => {
        const { renderTextBitmap } = window.__printing;
        const kn = renderTextBitmap('ಕನ್ನಡ ಅಂಗಡಿ', 4, 203, true);
        const hi = renderTextBitmap('चाय', 6, 300);
        const ink = (b) => b.bytes.reduce((n, v) => n + ((v * 0x01010101) >>> 0 ? 1 : 0), 0);
        return { kn: { h: kn.heightDots, wb: kn.widthBytes, w: kn.widthDots, ink: ink(kn), len: kn.bytes.length }, hi: { h: hi.heightDots, ink: ink(hi) } };
      });
      assert.equal(out.kn.h, 32);
      assert.equal(out.kn.len, out.kn.wb * out.kn.h);
      assert.ok(out.kn.w > 60 && out.kn.ink > 20, JSON.stringify(out.kn));
      assert.equal(out.hi.h, 71);
      assert.ok(out.hi.ink > 20);
    },
  },
  {
    name: 'canvas pixels become dots by threshold, with byte padding and alpha',
    async run({ page, origin }) {
      await withPrinting(page, origin);
      const out = await page.evaluate(() => {
        const { canvasToRaster, padCanvasToByteWidth } = window.__printing;
        const c = document.createElement('canvas');
        c.width = 100;
        c.height = 2;
        const ctx = c.getContext('2d');
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, 100, 1); // row 0 black across
        ctx.fillStyle = 'rgba(199,199,199,0.161)'; // alpha 41
        ctx.fillRect(0, 1, 1, 1);
        ctx.clearRect(1, 1, 1, 1);
        const padded = padCanvasToByteWidth(c);
        const r = canvasToRaster(padded);
        // alpha is read on the drawing itself: padding composites it over white
        const a = canvasToRaster(c);
        const d = canvasToRaster(c, { dither: true });
        return { width: padded.width, widthBytes: r.widthBytes, row0last: r.raster[12], row1first: a.raster[13], ditherRow1: d.raster[13] & 0x40 };
      });
      assert.equal(out.width, 104);
      assert.equal(out.widthBytes, 13);
      assert.equal(out.row0last, 0xf0); // the 4 added columns stay white
      assert.equal(out.row1first & 0x80, 0x80); // alpha 41, grey 199: black at threshold 200
      assert.equal(out.row1first & 0x40, 0); // fully transparent: white
      assert.equal(out.ditherRow1, 0);
    },
  },
  {
    name: 'a large logo is held to the maximum height; a bad source gives none',
    async run({ page, origin }) {
      await withPrinting(page, origin);
      const out = await page.evaluate(async () => {
        const { rasterizeLogo, rasterizeSignature } = window.__printing;
        const c = document.createElement('canvas');
        c.width = 1000;
        c.height = 1000;
        const ctx = c.getContext('2d');
        ctx.fillStyle = '#000';
        ctx.beginPath();
        ctx.arc(500, 500, 400, 0, Math.PI * 2);
        ctx.fill();
        const logo = await rasterizeLogo(c.toDataURL(), '80mm');
        const sig = await rasterizeSignature(c.toDataURL(), { signaturePosition: 'right' }, '58mm');
        const bad = await rasterizeLogo('data:image/png;base64,AAAA', '80mm');
        return { w: logo.imageWidthDots, h: logo.height, paper: logo.paperDots, sigJustify: sig.justify, sigW: sig.imageWidthDots, bad };
      });
      assert.deepEqual([out.w, out.h, out.paper], [160, 160, 576]);
      assert.equal(out.sigJustify, 'flex-end');
      assert.ok(out.sigW <= 384 - 16 + 7);
      assert.equal(out.bad, null);
    },
  },
  {
    name: 'a bill with a Hindi item name is encoded with the line as an image, never as UTF-8',
    async run({ page, origin }) {
      await withPrinting(page, origin);
      const bytes = await page.evaluate(async () => {
        const { prepareEscPosReceipt, sampleInvoice } = window.__printing;
        const data = sampleInvoice({ items: [{ name: 'बासमती चावल', qty: 1, rate: 450, amount: 450 }], totals: { subTotal: 450, grandTotal: 450 } });
        return Array.from(await prepareEscPosReceipt(data, '58mm'));
      });
      const hasUtf8Devanagari = bytes.some((b, i) => b === 0xe0 && bytes[i + 1] === 0xa4);
      assert.equal(hasUtf8Devanagari, false);
      const rasterAt = bytes.findIndex((b, i) => b === 0x1d && bytes[i + 1] === 0x76 && bytes[i + 2] === 0x30);
      assert.ok(rasterAt > 0, 'no image command');
      assert.deepEqual(bytes.slice(rasterAt + 4, rasterAt + 8), [48, 0, 32, 0]);
    },
  },
];
