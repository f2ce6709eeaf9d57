// The inventory PDF with Hindi and Kannada product names and rupee amounts: the names must show
// as letters on the page (not "?"), while the Latin text stays searchable text.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop } from '../shop.mjs';

const product = (storeId, over) => ({ id: randomUUID(), storeId, companyId: 'default', buyPrice: 40, sellPrice: 1250, unit: 'pcs', type: 'product', category: 'General', vendor: 'Ravi Traders', qty: 20, synced: 0, ...over });

/** Share of a box of the first page (in mm) whose pixels pass `test`, read from pdftoppm's PPM output. */
function share(file, out, [x, y, w, h], test) {
  const dpi = 100;
  const px = (mm) => Math.round((mm * dpi) / 25.4);
  execFileSync('pdftoppm', ['-r', String(dpi), '-f', '1', '-l', '1', '-singlefile', '-x', String(px(x)), '-y', String(px(y)), '-W', String(px(w)), '-H', String(px(h)), file, out]);
  const ppm = readFileSync(`${out}.ppm`);
  // "P6\n<w> <h>\n255\n" then three bytes a pixel
  const header = ppm.toString('latin1', 0, 40).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, 'a colour page');
  const rgb = ppm.subarray(header[0].length);
  let hits = 0;
  for (let i = 0; i + 2 < rgb.length; i += 3) if (test(rgb[i], rgb[i + 1], rgb[i + 2])) hits++;
  return hits / (rgb.length / 3);
}
const dark = (r, g, b) => r + g + b < 300;
const red = (r, g, b) => r > 140 && r - g > 60 && r - b > 60;

export const tests = [
  {
    name: 'pdf: the inventory PDF shows Hindi and Kannada product names and the rupee sign',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [product(s, { name: 'चाय पत्ती प्रीमियम' }), product(s, { name: 'ಸಕ್ಕರೆ', qty: 1 })] } });
      await page.getByRole('cell', { name: 'ಸಕ್ಕರೆ' }).first().waitFor();
      const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'PDF', exact: true }).click()]);
      const file = join(artifactsDir, 'pdf-inventory-scripts.pdf');
      await download.saveAs(file);

      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
      assert.ok(text.includes('Stock Inventory Report') && text.includes('Ravi Traders'), 'Latin stays text');
      assert.ok(!text.includes('?'), `no "?" in place of letters:\n${text}`);
      assert.ok(!/Rs\./.test(text), 'amounts carry the rupee sign, not "Rs."');

      // the rows' Product cells have ink, the low-stock one in red; the space below the table has none
      const out = join(artifactsDir, 'pdf-ink');
      assert.ok(share(file, out, [17, 43, 50, 3.5], dark) > 0.005, 'the Hindi name is drawn');
      assert.ok(share(file, out, [17, 48, 50, 3.5], red) > 0.005, 'the Kannada name is drawn in the low-stock red');
      assert.equal(share(file, out, [150, 120, 50, 30], dark), 0, 'blank where nothing is drawn');
      execFileSync('pdftoppm', ['-png', '-r', '110', '-f', '1', '-l', '1', '-singlefile', file, join(artifactsDir, 'pdf-inventory-scripts')]);
    },
  },
];
