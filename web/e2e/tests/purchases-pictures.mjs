// Supplier pictures against the real local back end: the payment QR on a supplier's sheet, three
// bills of a day (two picked, one pasted) stepped through in the viewer and downloaded, the payment
// proof of a partly paid day, and the proof of a 💰 Pay on Supplier Management; each goes up to the
// store's own picture folder.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, openView, until } from '../shop.mjs';

const PHOTO = readFileSync(new URL('../fixtures/bill-photo.png', import.meta.url));
// a 2×2 red PNG
const RED = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==', 'base64');

export const tests = [
  {
    name: 'purchases-pictures: a supplier\'s QR, three bills of a day with their viewer, and payment proofs reach the store\'s picture folder',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const hosted = (kind) => (v) => typeof v === 'string' && v.startsWith(`${b.url}/storage/v1/object/public/media/${s}/payouts/${kind}`);
      const today = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
      const supplierId = crypto.randomUUID();
      const suppliers = [{ id: supplierId, storeId: s, companyId: 'default', name: 'Flower Mandi', supplierBucket: 'sales-daily', vendorType: 'inventory', dailyPayments: {}, synced: 0 }];
      const sale = {
        id: crypto.randomUUID(), storeId: s, companyId: 'default', type: 'invoice', invoiceNo: 'INV-P1', date: `${today}T10:00:00.000Z`, created_at: `${today}T10:00:00.000Z`,
        customerName: 'Walk-in', category: 'sales', grandTotal: 300, receivedAmount: 300, synced: 0,
        items: [
          { name: 'Marigold Garland', description: 'Marigold Garland', vendor: 'Flower Mandi', qty: 2, buyRate: 40, price: 60, addToStockMode: 'daily' },
          { name: 'Rose Bunch', description: 'Rose Bunch', vendor: 'Flower Mandi', qty: 1, buyRate: 120, price: 180, addToStockMode: 'daily' },
        ],
      };
      const bill = {
        id: crypto.randomUUID(), type: 'purchase_invoice', storeId: s, companyId: 'default', supplierName: 'Flower Mandi', date: today, invoiceNo: 'PI-PROOF1',
        status: 'Unpaid', paymentStatus: 'unpaid', total: 500, amount: 500, scope: 'sales', synced: 0, items: [{ name: 'Lotus', qty: 10, buyRate: 50 }],
      };
      await openShop(page, b, owner, { view: 'payouts', seed: { invoices: [sale], suppliers, purchases: [bill] } });
      await page.getByRole('switch', { name: 'Switch to Daily Mode' }).click();
      const row = page.getByRole('row', { name: 'Supplier Flower Mandi' });
      await row.getByRole('button', { name: 'View Details' }).click();
      const sheet = page.getByRole('dialog', { name: 'Flower Mandi' });

      // the payment QR
      await sheet.getByRole('region', { name: 'Banking & Payment QR' }).getByLabel('Upload QR').setInputFiles({ name: 'qr.png', mimeType: 'image/png', buffer: RED });
      await page.getByText('Payment QR Uploaded to Server').waitFor({ timeout: 30_000 });
      await until(async () => (await localRows(page, 'suppliers')).some((x) => hosted('vendor_qr_')(x.paymentQr) && x.qrCodeUrl === x.paymentQr), 'the QR hosted');
      await sheet.getByRole('img', { name: 'Payment QR' }).waitFor();

      // three bills of the day: two picked, one pasted; a fourth has no room
      const day = sheet.getByRole('region', { name: /^Day / });
      await day.getByRole('region', { name: 'Purchase Bills (0/3)' }).waitFor();
      for (const n of [1, 2]) {
        await day.getByLabel('ADD').setInputFiles({ name: `bill${n}.png`, mimeType: 'image/png', buffer: n === 1 ? PHOTO : RED });
        await day.getByRole('region', { name: `Purchase Bills (${n}/3)` }).waitFor({ timeout: 30_000 });
      }
      await day.getByRole('textbox', { name: 'Ctrl+V to paste bill' }).click();
      await page.evaluate(async (b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const dt = new DataTransfer();
        dt.items.add(new File([bytes], 'pasted.png', { type: 'image/png' }));
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: dt, bubbles: true, cancelable: true }));
      }, PHOTO.toString('base64'));
      const bills = day.getByRole('region', { name: 'Purchase Bills (3/3)' });
      await bills.waitFor({ timeout: 30_000 });
      assert.ok(await day.getByLabel('ADD').isDisabled(), 'a full day takes no more bills');
      await day.getByRole('textbox', { name: 'Ctrl+V to paste bill' }).waitFor({ state: 'detached' });
      const stored = await until(async () => {
        const list = (await localRows(page, 'suppliers')).find((x) => x.id === supplierId)?.dailyBills?.[today];
        return list?.length === 3 && list;
      }, 'three bills kept on the supplier');
      assert.ok(stored.every(hosted(`vendor_bill_${supplierId}_${today}_`)), stored.join(' '));

      // the viewer steps round with the arrow keys and downloads the bill shown (each kept as a small JPEG)
      await bills.getByRole('button', { name: 'Open bill 2' }).click();
      const viewer = page.getByRole('dialog', { name: 'Purchase Bill' });
      await viewer.getByText('2 of 3').waitFor();
      await page.keyboard.press('ArrowRight');
      await viewer.getByText('3 of 3').waitFor();
      await page.keyboard.press('ArrowRight');
      await viewer.getByText('1 of 3').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'pictures-bill-viewer.png'), fullPage: true });
      const [download] = await Promise.all([page.waitForEvent('download'), viewer.getByRole('button', { name: 'Download' }).click()]);
      assert.equal(download.suggestedFilename(), `purchase-bill_${today}_1.jpg`);
      await page.getByText('Bill image downloaded').waitFor();
      await page.keyboard.press('Escape');
      await viewer.waitFor({ state: 'detached' });
      await sheet.waitFor();
      await bills.getByRole('button', { name: 'Remove bill 1' }).click();
      await day.getByRole('region', { name: 'Purchase Bills (2/3)' }).waitFor();
      await until(async () => (await localRows(page, 'suppliers')).find((x) => x.id === supplierId)?.dailyBills?.[today]?.join() === stored.slice(1).join(), 'the first bill gone');

      // a partly paid day takes its payment proof
      await day.getByRole('listitem', { name: 'Line Marigold Garland' }).getByRole('button', { name: 'Mark Paid' }).click();
      await page.getByRole('dialog', { name: 'Pay for Item' }).getByRole('button', { name: 'Confirm Payment' }).click();
      await until(async () => (await day.getByTestId('day-badge').textContent()) === 'Partial', 'the day partly paid');
      await day.getByRole('group', { name: 'Payment proof' }).getByLabel('Attach screenshot').setInputFiles({ name: 'upi.png', mimeType: 'image/png', buffer: PHOTO });
      await page.getByText('Screenshot Uploaded to Server').waitFor({ timeout: 30_000 });
      await day.getByRole('group', { name: 'Payment proof' }).getByRole('img', { name: 'Payment proof' }).waitFor();
      await until(async () => hosted(`vendor_payout_proof_${supplierId}`)((await localRows(page, 'suppliers')).find((x) => x.id === supplierId)?.dailyPayments?.[today]?.screenshot), 'the day\'s proof hosted');
      await page.screenshot({ path: join(artifactsDir, 'pictures-payout-sheet.png'), fullPage: true });
      await sheet.getByRole('button', { name: 'Close' }).click();

      // 💰 Pay on Supplier Management keeps its proof on the payment row
      await openView(page, 'suppliers');
      await page.getByRole('button', { name: /Flower Mandi/ }).click();
      const ledger = page.getByRole('dialog', { name: 'Flower Mandi' });
      await ledger.getByRole('row', { name: 'Bill PI-PROOF1' }).getByRole('button', { name: '💰 Pay' }).click();
      const pay = page.getByRole('dialog', { name: 'Pay bill PI-PROOF1' });
      await pay.getByRole('group', { name: 'Payment proof' }).getByLabel('Attach screenshot').setInputFiles({ name: 'cash.png', mimeType: 'image/png', buffer: RED });
      await page.getByText('Screenshot Uploaded to Server').first().waitFor({ timeout: 30_000 });
      await pay.getByRole('img', { name: 'Payment proof' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'pictures-pay-proof.png'), fullPage: true });
      await pay.getByRole('button', { name: 'Confirm Payment' }).click();
      await until(async () => (await localRows(page, 'purchases')).some((p) => p.type === 'payment_out' && p.linkedPurchaseId === bill.id && hosted(`vendor_payout_proof_${supplierId}_`)(p.screenshot)), 'the payment row with its proof');
      // the hosted bill is served back by the back end
      const served = await page.request.get(stored[1]);
      assert.equal(served.status(), 200);
    },
  },
];
