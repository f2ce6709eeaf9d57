// The boxed bill's PDF in black and white: a red logo and a red item photo come out grey, and in
// colour once the option is off. The first pages are kept as PNGs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { bundleForPage } from '../support/bundle.mjs';

async function withTemplates(page, origin) {
  const code = await bundleForPage('e2e/support/templatesEntry.tsx');
  await page.goto(origin + '/');
  const exportsLine = code.match(/export \{([^}]*)\};?\s*$/);
  const body = code.replace(/export \{[^}]*\};?\s*$/, '');
  const names = exportsLine[1].split(',').map((s) => s.trim()).filter(Boolean).map((s) => {
    const [local, as] = s.split(/\s+as\s+/);
    return `${as ?? local}: ${local}`;
  });
  await page.addScriptTag({ type: 'module', content: `${body}\nwindow.__templates = { ${names.join(', ')} };` });
  await page.waitForFunction(() => window.__templates);
}

// pixels far from grey (a channel more than 60 apart from another) in the first page
function colouredPixels(dir, name, b64) {
  const file = join(dir, `${name}.pdf`);
  writeFileSync(file, Buffer.from(b64, 'base64'));
  execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', '-singlefile', file, join(dir, name)]);
  execFileSync('pdftoppm', ['-r', '60', '-f', '1', '-l', '1', '-singlefile', file, join(dir, `${name}-raw`)]);
  const ppm = readFileSync(join(dir, `${name}-raw.ppm`));
  const header = ppm.toString('latin1', 0, 40).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  let count = 0;
  for (let i = header[0].length; i + 2 < ppm.length; i += 3) {
    const [r, g, b] = [ppm[i], ppm[i + 1], ppm[i + 2]];
    if (Math.max(r, g, b) - Math.min(r, g, b) > 60) count++;
  }
  return count;
}

export const tests = [
  {
    name: 'boxed bill PDF: pictures grey in black and white, coloured with the option off',
    timeoutMs: 120_000,
    async run({ page, origin, artifactsDir }) {
      await withTemplates(page, origin);
      const draw = (mono) => page.evaluate(async (mono) => {
        const c = document.createElement('canvas');
        c.width = 120; c.height = 60;
        const ctx = c.getContext('2d');
        ctx.fillStyle = '#e01010'; ctx.fillRect(0, 0, 120, 60);
        const red = c.toDataURL('image/png');
        const seller = { name: 'Sri Lakshmi Stores', address: '12 Gandhi Bazaar', state: 'Karnataka', isGSTEnabled: true, logo: red };
        const items = [{ id: 'l1', description: 'Silk saree', qty: 1, rate: 1200, gstRate: 5, hsn: '5007', unit: 'pcs', image: red }];
        return window.__templates.invoicePdf({ invoiceNo: 'INV/9', customerName: 'Ananya Rao', items }, seller, { sales: { template: 'trovaty1', ...(mono ? {} : { tyMonochromeAssets: false }) } });
      }, mono);
      assert.equal(colouredPixels(artifactsDir, 'boxed-mono-on', await draw(true)), 0, 'no coloured pixels in black and white');
      assert.ok(colouredPixels(artifactsDir, 'boxed-mono-off', await draw(false)) > 50, 'the red pictures stay red with the option off');
    },
  },
];
