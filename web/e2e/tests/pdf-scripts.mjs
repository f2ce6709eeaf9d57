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

/** Share of dark pixels in a box of the first page, in mm, read from pdftoppm's greyscale output. */
function ink(file, out, [x, y, w, h]) {
  const dpi = 100;
  const px = (mm) => Math.round((mm * dpi) / 25.4);
  execFileSync('pdftoppm', ['-gray', '-r', String(dpi), '-f', '1', '-l', '1', '-singlefile', '-x', String(px(x)), '-y', String(px(y)), '-W', String(px(w)), '-H', String(px(h)), file, out]);
  const pgm = readFileSync(`${out}.pgm`);
  // "P5\n<w> <h>\n255\n" then one byte a pixel
  const header = pgm.toString('latin1', 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, 'a greyscale page');
  const pixels = pgm.subarray(header[0].length);
  return pixels.filter((v) => v < 128).length / pixels.length;
}

export const tests = [
  {
    name: 'pdf: the inventory PDF shows Hindi and Kannada product names and the rupee sign',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [product(s, { name: 'चाय पत्ती प्रीमियम' }), product(s, { name: 'ಸಕ್ಕರೆ' })] } });
      await page.getByRole('cell', { name: 'ಸಕ್ಕರೆ' }).first().waitFor();
      const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'PDF', exact: true }).click()]);
      const file = join(artifactsDir, 'pdf-inventory-scripts.pdf');
      await download.saveAs(file);

      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
      assert.ok(text.includes('Stock Inventory Report') && text.includes('Ravi Traders'), 'Latin stays text');
      assert.ok(!text.includes('?'), `no "?" in place of letters:\n${text}`);
      assert.ok(!/Rs\./.test(text), 'amounts carry the rupee sign, not "Rs."');

      // the first two rows' Product cells have ink; the empty space right of the table has none
      const rows = [[17, 33.5, 50, 5], [17, 38.5, 50, 5]];
      for (const box of rows) assert.ok(ink(file, join(artifactsDir, 'pdf-ink'), box) > 0.01, `a name is drawn in ${box}`);
      assert.ok(ink(file, join(artifactsDir, 'pdf-ink'), [150, 120, 50, 30]) === 0, 'blank where nothing is drawn');
      execFileSync('pdftoppm', ['-png', '-r', '110', '-f', '1', '-l', '1', '-singlefile', file, join(artifactsDir, 'pdf-inventory-scripts')]);
    },
  },
];
