// The GSTR-1 workbook as a shop's accountant gets it: built and downloaded in Chromium (its large
// sheet deflated by the page's workers), then opened again with a spreadsheet reader and checked
// where the GST offline tool looks: sheet names, the titles on row 4 and the rows from row 5.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as XLSX from '@e965/xlsx';
import { bundleForPage } from '../support/bundle.mjs';

const bundles = {};

async function load(page, name, entry) {
  bundles[name] ??= await bundleForPage(entry);
  const code = bundles[name];
  const names = code.match(/export \{([^}]*)\};?\s*$/)[1].split(',').map((s) => s.trim()).filter(Boolean).map((s) => {
    const [local, as] = s.split(/\s+as\s+/);
    return `${as ?? local}: ${local}`;
  });
  await page.addScriptTag({ type: 'module', content: `${code.replace(/export \{[^}]*\};?\s*$/, '')}\nwindow.${name} = { ${names.join(', ')} };` });
  await page.waitForFunction((n) => window[n], name);
}

export const tests = [
  {
    name: 'tax files: the GSTR-1 workbook downloads from the page and opens again in the offline tool\'s layout',
    timeoutMs: 120_000,
    async run({ page, origin, artifactsDir }) {
      await page.goto(origin + '/');
      await load(page, '__gstr1', 'src/reports/gstr1/download.ts');
      await load(page, '__month', 'src/reports/gstr1/month.test-helpers.ts');

      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.evaluate(async () => {
          const { bill, line, JUNE_2025, SELLER, MUMBAI } = window.__month;
          // Ten thousand more B2B bills, so the b2b sheet is large enough to be deflated by workers.
          const more = Array.from({ length: 10_000 }, (_, i) => bill({
            invoiceNo: `B-${i}`, invoiceNumber: `B-${i}`, date: '2025-06-28', type: 'inter', customerName: 'Mumbai Mart', customerGstin: MUMBAI,
            customerState: 'Maharashtra', items: [line(100 + (i % 50), 1 + (i % 3), 18, { hsn: '8471', unit: 'nos' })],
          }));
          await window.__gstr1.downloadGstr1Workbook([...JUNE_2025, ...more], SELLER, '2025-06');
        }),
      ]);
      assert.equal(download.suggestedFilename(), 'GSTR1_full_2025-06.xlsx');
      const file = join(artifactsDir, 'tax-files-GSTR1_full_2025-06.xlsx');
      await download.saveAs(file);

      const wb = XLSX.read(readFileSync(file));
      assert.deepEqual(wb.SheetNames, ['b2b,sez,de', 'b2cl', 'b2cs', 'cdnr', 'cdnur', 'exp', 'exemp', 'hsn(b2b)', 'hsn(b2c)', 'docs', 'Needs_review', 'Summary']);
      // The tool skips the first three rows and reads row 4's titles.
      const rows = (name) => XLSX.utils.sheet_to_json(wb.Sheets[name], { range: 3, defval: '' });
      const b2b = rows('b2b,sez,de');
      assert.equal(b2b.length, 4 + 10_000);
      assert.deepEqual(Object.keys(b2b[0]), ['GSTIN/UIN of Recipient', 'Receiver Name', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply',
        'Reverse Charge', 'Applicable % of Tax Rate', 'Invoice Type', 'E-Commerce GSTIN', 'Rate', 'Taxable Value', 'Cess Amount']);
      assert.deepEqual([b2b[0]['Invoice Number'], b2b[0]['Invoice date'], b2b[0]['Invoice Value'], b2b[0]['Place Of Supply'], b2b[0]['Invoice Type']],
        ['INV-101', '02-Jun-2025', 1705, '29-Karnataka', 'Regular B2B']);
      assert.deepEqual(b2b.at(-1), {
        'GSTIN/UIN of Recipient': b2b[2]['GSTIN/UIN of Recipient'], 'Receiver Name': 'Mumbai Mart', 'Invoice Number': 'B-9999', 'Invoice date': '28-Jun-2025',
        'Invoice Value': 175.82, 'Place Of Supply': '27-Maharashtra', 'Reverse Charge': 'N', 'Applicable % of Tax Rate': '', 'Invoice Type': 'Regular B2B',
        'E-Commerce GSTIN': '', Rate: 18, 'Taxable Value': 149, 'Cess Amount': 0,
      });
      assert.deepEqual(rows('b2cs').map((r) => [r.Type, r['Place Of Supply'], r.Rate, r['Taxable Value']]), [['OE', '29-Karnataka', 18, 400], ['OE', '30-Goa', 5, 1000]]);
      assert.deepEqual(rows('cdnur').map((r) => [r['UR Type'], r['Note Number'], r['Note Date'], r['Note Value']]), [['B2CL', 'CN-2', '22-Jun-2025', 11800]]);
      const summary = XLSX.utils.sheet_to_json(wb.Sheets['b2b,sez,de'], { header: 1, defval: '' })[2];
      assert.deepEqual([summary[0], summary[2]], [2, 10_002]);

      // The workbook opened again, on screen: the first rows of each sheet the tool reads.
      const html = wb.SheetNames.slice(0, 10).map((name) => {
        const ws = wb.Sheets[name];
        const range = XLSX.utils.decode_range(ws['!ref']);
        ws['!ref'] = XLSX.utils.encode_range({ s: range.s, e: { r: Math.min(range.e.r, 7), c: range.e.c } });
        return `<h3>${name}</h3>${XLSX.utils.sheet_to_html(ws, { header: '', footer: '' })}`;
      }).join('');
      await page.setContent(`<style>body{font:11px sans-serif}table{border-collapse:collapse}td{border:1px solid #999;padding:1px 4px}</style>${html}`);
      await page.screenshot({ path: join(artifactsDir, 'tax-files-gstr1-workbook.png'), fullPage: true });
    },
  },
];
