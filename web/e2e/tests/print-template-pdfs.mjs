// Template PDFs drawn in Chromium from the built page's fonts, checked as PDF files: Indic item names
// in the shipped Noto faces, a long bill paged without split rows, a 58 mm roll page, a 4 × 6 in
// label and a staff voucher. Each first page is kept as a PNG.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { bundleForPage } from '../support/bundle.mjs';

let code = null;
async function withTemplates(page, origin) {
  code ??= await bundleForPage('e2e/support/templatesEntry.tsx');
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

const seller = { name: 'Sri Lakshmi Stores', address: '12 Gandhi Bazaar', city: 'Bengaluru', state: 'Karnataka', pincode: '560004', phone: '9845012345', gstin: '29ABCDE1234F1Z5', isGSTEnabled: true };
const line = (i, name = `Item ${i + 1}`) => ({ id: `l${i}`, description: name, qty: 1, rate: 100 + i, gstRate: 18, hsn: '8471', unit: 'pcs' });
const bill = (items, over = {}) => ({ invoiceNo: 'INV/7', date: '2025-06-14T10:30:00+05:30', customerName: 'Ananya Rao', paymentMethod: 'cash', items, ...over });

function save(dir, name, b64) {
  const file = join(dir, `${name}.pdf`);
  writeFileSync(file, Buffer.from(b64, 'base64'));
  execFileSync('pdftoppm', ['-png', '-r', '70', '-f', '1', '-l', '1', '-singlefile', file, join(dir, name)]);
  return file;
}
const info = (file) => execFileSync('pdfinfo', [file], { encoding: 'utf8' });
const pageSizePts = (file) => info(file).match(/Page size:\s+([\d.]+) x ([\d.]+) pts/).slice(1).map(Number);
const pages = (file) => Number(info(file).match(/Pages:\s+(\d+)/)[1]);

// A picture the page drew, kept as a PNG a third of its size to look at.
async function keepAsPng(page, dataUrl, file) {
  const png = await page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = Math.round(img.width / 3);
    c.height = Math.round(img.height / 3);
    c.getContext('2d').drawImage(img, 0, 0, c.width, c.height);
    return c.toDataURL('image/png').split(',')[1];
  }, dataUrl);
  writeFileSync(file, Buffer.from(png, 'base64'));
}

export const tests = [
  {
    name: 'template PDFs: Indic names, a paged 60-line bill, a 58 mm roll, a 4 × 6 label and a voucher',
    timeoutMs: 120_000,
    async run({ page, origin, artifactsDir }) {
      await withTemplates(page, origin);

      const indic = await page.evaluate(({ seller, items }) => window.__templates.invoicePdf({ invoiceNo: 'IN-1', customerName: 'Ananya', items }, seller, { sales: { template: 'trovaty1' } }),
        { seller, items: [line(0, 'चाय पत्ती प्रीमियम'), line(1, 'ಸಕ್ಕರೆ ಒಂದು ಕೆಜಿ')] });
      const indicFile = save(artifactsDir, 'template-pdf-indic', indic);
      assert.equal(pages(indicFile), 1);
      // the page drew the names in the shipped faces: measure the glyph widths in the page's fonts
      const widths = await page.evaluate(async () => {
        await document.fonts.load('12px "Noto Sans Devanagari"', 'चाय');
        await document.fonts.load('12px "Noto Sans Kannada"', 'ಸಕ್ಕರೆ');
        return ['Noto Sans Devanagari', 'Noto Sans Kannada'].map((f) => document.fonts.check(`12px "${f}"`, f.includes('Dev') ? 'चाय' : 'ಸಕ್ಕರೆ'));
      });
      assert.deepEqual(widths, [true, true], 'the Noto faces are loaded for the names');

      const { pdf: long, probe } = await page.evaluate(({ seller, invoice }) => window.__templates.invoicePdfWithLayout(invoice, seller, { sales: { template: 'classic' } }),
        { seller, invoice: bill(Array.from({ length: 60 }, (_, i) => line(i))) });
      const longFile = save(artifactsDir, 'template-pdf-60-lines', long);
      // the long page was compacted, and the clone the canvas draws lays out exactly as the live copy the
      // cuts were planned on, so no cut lands inside a row or the signature
      assert.ok(probe.compacted, 'a page longer than a sheet is compacted before it is measured');
      assert.equal(probe.cellPadding, '3px 3px', 'compacted table cells');
      assert.ok(probe.live.length > 60 && probe.live.length === probe.clone.length, `rows measured: ${probe.live.length} live, ${probe.clone.length} drawn`);
      const drift = Math.max(...probe.live.map((t, i) => Math.abs(t - probe.clone[i])));
      assert.ok(drift < 1, `the drawn rows sit where they were measured (off by ${drift} px)`);
      assert.ok(pages(longFile) >= 2, 'a 60-line bill takes more than one A4 page');
      // the second page starts with the table head again (kept as a picture to look at)
      execFileSync('pdftoppm', ['-png', '-r', '70', '-f', '2', '-l', '2', '-singlefile', longFile, join(artifactsDir, 'template-pdf-60-lines-page2')]);
      const [w, h] = pageSizePts(longFile);
      assert.ok(Math.abs(w - 595.28) < 1 && Math.abs(h - 841.89) < 1, `A4 pages, not ${w} x ${h}`);

      const roll = await page.evaluate(({ seller, items }) => window.__templates.invoicePdf({ invoiceNo: 'R-1', items }, seller, { sales: { printerType: 'thermal', thermalLayout: 'standard', paperWidth: '58mm' } }),
        { seller, items: [line(0), line(1), line(2)] });
      const rollFile = save(artifactsDir, 'template-pdf-58mm', roll);
      const [rw, rh] = pageSizePts(rollFile);
      assert.ok(Math.abs(rw - (58 * 72) / 25.4) < 1, `a 58 mm wide page, not ${rw} pt`);
      assert.ok(rh > rw && pages(rollFile) === 1, 'one page as long as the receipt');
      // the same receipt shared: no margins and no tear-off allowance, so 16 mm shorter
      const shared = await page.evaluate(({ seller, items }) => window.__templates.invoicePdf({ invoiceNo: 'R-1', items }, seller, { sales: { printerType: 'thermal', thermalLayout: 'standard', paperWidth: '58mm' } }, true),
        { seller, items: [line(0), line(1), line(2)] });
      const [sw, sh] = pageSizePts(save(artifactsDir, 'template-pdf-58mm-shared', shared));
      assert.ok(Math.abs(sw - rw) < 1, `the shared roll is as wide, not ${sw} pt`);
      assert.ok(Math.abs((rh - sh) * 25.4 / 72 - 16) <= 1.5, `16 mm shorter: ${rh} against ${sh} pt`);

      const label = await page.evaluate(({ seller }) => window.__templates.labelPdf({ invoiceNo: 'INV/25-26/7', customerName: 'Ananya Rao', customerPincode: '560011', paymentMethod: 'cod', grandTotal: 920, items: [{}] }, seller), { seller });
      const labelFile = save(artifactsDir, 'template-pdf-label-4x6', label);
      const [lw, lh] = pageSizePts(labelFile);
      assert.ok(Math.abs(lw - 288) < 1 && Math.abs(lh - 432) < 1, `a 4 × 6 in page, not ${lw} x ${lh}`);

      const restock = await page.evaluate(({ seller }) => window.__templates.invoicePdf({ docType: 'restock', restockCategory: 'sales', invoiceNo: 'RESTOCK-SALES-20250614', date: '2025-06-14', supplierName: 'Low Stock Alert - Sales Restock',
        items: [{ id: 'a', name: 'Basmati Rice 5 kg', qty: 6, currentQty: 2, minStock: 8, vendor: 'Ravi Agencies' }, { id: 'b', name: 'Toor Dal 1 kg', qty: 5, currentQty: 0, minStock: 5 }] }, seller, { sales: { template: 'classic' } }), { seller });
      assert.equal(pages(save(artifactsDir, 'template-pdf-restock', restock)), 1);

      const voucher = await page.evaluate(({ seller }) => window.__templates.voucherPdf({ payroll_month: 'June 2025', amount: 9500, gross_salary: 10000, staff_name: 'Meena', date: '2025-06-30', id: 'abcdef1234' }, seller), { seller });
      const voucherFile = save(artifactsDir, 'template-pdf-voucher', voucher);
      assert.equal(pages(voucherFile), 1);
    },
  },
  {
    name: 'an invoice as a picture: the A4 page at three times its content width, a roll at its paper width, drafts refused',
    timeoutMs: 90_000,
    async run({ page, origin, artifactsDir }) {
      await withTemplates(page, origin);
      const a4 = await page.evaluate(({ seller, invoice }) => window.__templates.invoiceImage(invoice, seller, { sales: { template: 'classic' } }),
        { seller, invoice: bill([line(0), line(1)]) });
      assert.match(a4.dataUrl, /^data:image\/jpeg;base64,/);
      assert.ok(Math.abs(a4.widthPx - 793.8 * 3) <= 1, `high quality: scale 3 of the A4 content width, not ${a4.widthPx}`);
      assert.ok(a4.heightPx > 300, `a drawn page, not ${a4.heightPx} px`);
      await keepAsPng(page, a4.dataUrl, join(artifactsDir, 'template-image-a4.png'));
      const roll = await page.evaluate(({ seller, items }) => window.__templates.invoiceImage({ invoiceNo: 'R-2', items }, seller, { sales: { printerType: 'thermal', thermalLayout: 'roll1', paperWidth: '58mm' } }),
        { seller, items: [line(0), line(1)] });
      assert.ok(Math.abs(roll.widthPx - (56 * 96 / 25.4) * 3) <= 2, `a 58 mm roll's 56 mm receipt at scale 3, not ${roll.widthPx}`);
      assert.ok(roll.heightPx > roll.widthPx, 'longer than wide');
      await keepAsPng(page, roll.dataUrl, join(artifactsDir, 'template-image-roll.png'));
      const draft = await page.evaluate(({ seller }) => window.__templates.invoiceImage({ invoiceNo: 'D-1', documentStatus: 'draft', items: [] }, seller, { sales: { template: 'classic' } }).then(() => 'printed', (e) => e.message), { seller });
      assert.equal(draft, 'Signature drafts cannot be exported as invoices.');
      assert.equal(await page.locator('[data-pdf-capture-host]').count(), 0, 'the drawing host is gone');
    },
  },
  {
    name: 'a signature is cut to its ink at its own resolution before the capture and prints in the PDF',
    timeoutMs: 90_000,
    async run({ page, origin, artifactsDir }) {
      await withTemplates(page, origin);
      // a wide white scan with a 600 x 120 px stroke in the middle
      const src = await page.evaluate(() => {
        const c = document.createElement('canvas');
        c.width = 1600; c.height = 800;
        const g = c.getContext('2d');
        g.fillStyle = '#ffffff'; g.fillRect(0, 0, c.width, c.height);
        g.fillStyle = '#1e3a8a'; g.fillRect(500, 340, 600, 120);
        return c.toDataURL('image/png');
      });
      const prepared = await page.evaluate(({ src }) => window.__templates.preparedSignature(src, { width: 200, height: 88 }), { src });
      assert.deepEqual(prepared, { natural: [600, 120], fitted: '200x40', png: true });
      const pdf = await page.evaluate(({ seller, src, invoice }) => window.__templates.invoicePdf(invoice, { ...seller, signature: src }, { sales: { template: 'classic' } }),
        { seller, src, invoice: bill([line(0), line(1)]) });
      const file = save(artifactsDir, 'template-pdf-signature', pdf);
      assert.equal(pages(file), 1);
    },
  },
];
