// The billing screen's totals under their labels, a hand-typed item with its picture and a new
// category, a refund of a saved line saved as a bill of its own, and today's bills marked
// returnable in exchange mode — against the real local back end.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==', 'base64');
const today = () => new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);
const rowText = (page, id) => page.getByTestId(id).innerText().then((s) => s.replace(/\s+/g, ' ').trim());
const summary = (page) => page.getByRole('region', { name: 'Summary' }).locator('dl').innerText().then((s) => s.replace(/\s+/g, ' ').trim());

async function openBilling(page, b, owner, seed) {
  await openShop(page, b, owner, { view: 'billing', seed });
  await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
  await page.waitForLoadState('networkidle');
}

export const tests = [
  {
    name: 'a hand-typed item with a picture and a new category is saved with them; the totals show Discount (Fixed) and Additional Charges',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const pen = product(s, { name: 'Gel Pen', barcode: 'PEN-1', sellPrice: 20, buyPrice: 10, qty: 50, category: 'Stationery', subCategory: 'Pens' });
      await openBilling(page, b, owner, { products: [pen] });

      await page.getByLabel('Item name').first().fill('Brass Lamp');
      const panel = page.getByLabel('New Item - Add to Stock?');
      await panel.getByRole('button', { name: 'Standard' }).click();
      await panel.getByLabel('Supplier Name').fill('Lakshmi Metals');
      const category = panel.getByLabel('Category', { exact: true });
      assert.deepEqual(await category.locator('option').allInnerTexts(), ['General', 'Stationery', '+ Add...']);
      await category.selectOption({ label: '+ Add...' });
      await panel.getByLabel('New category').fill('Pooja Items');
      await panel.getByLabel('Sub-category', { exact: true }).selectOption({ label: '+ Add...' });
      await panel.getByLabel('New sub-category').fill('Lamps');
      const row = page.locator('tr', { has: page.locator('input[value="Brass Lamp"]') });
      await row.getByLabel('Rate').fill('300');
      await row.getByLabel('Buy').fill('200');

      await row.getByLabel('Item image').setInputFiles({ name: 'lamp.png', mimeType: 'image/png', buffer: PNG });
      await page.getByText('Uploading item image to server...').waitFor();
      await page.getByText('Image Attached & Saved to Server').waitFor({ timeout: 15_000 });
      await row.getByRole('img', { name: 'Item image' }).waitFor();

      const discount = page.getByRole('spinbutton', { name: 'Discount', exact: true });
      await discount.fill('10');
      assert.equal(await rowText(page, 'summary-discount'), 'Discount (10%) - ₹30.00');
      assert.equal(await rowText(page, 'discount-hint'), 'Discount: ₹30.00');
      await page.getByRole('button', { name: 'Fixed', exact: true }).click();
      await discount.fill('50');
      await page.getByRole('spinbutton', { name: 'Extra Charges' }).fill('20');
      assert.equal(await rowText(page, 'summary-discount'), 'Discount (Fixed) - ₹50.00');
      assert.equal(await rowText(page, 'summary-additional'), 'Additional Charges ₹20.00');
      assert.equal(await rowText(page, 'bill-total'), 'Grand Total ₹270.00');
      assert.equal(await summary(page), 'Subtotal ₹300.00 Discount - ₹50.00');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-labels-typed-item.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });

      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const lamp = bill.items.find((l) => l.description === 'Brass Lamp');
      assert.deepEqual([lamp.category, lamp.subCategory], ['Pooja Items', 'Lamps']);
      assert.match(lamp.image, new RegExp(`^https?://.*/${s}/items/item_img_${lamp.id}_\\d+_[0-9a-f]+\\.jpg$`));
      // The picture is stored where the address points, and the cloud's copy of the bill carries it.
      const res = await fetch(lamp.image);
      assert.equal(res.status, 200);
      assert.equal(res.headers.get('content-type'), 'image/jpeg');
      const packed = await until(() => b.sql(`select coalesce(items_compressed, '') from public.invoices where id = '${bill.id}'`), 'the bill in the cloud');
      const items = JSON.parse(gunzipSync(Buffer.from(packed, 'base64')).toString('utf8'));
      assert.equal(items.find((l) => l.description === 'Brass Lamp')?.image, lamp.image);
    },
  },
  {
    name: 'a refund of a saved line is a bill of its own: Refund Complete, a Pure Refund entry, the daily bill left as it was',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const bill = {
        id: randomUUID(), invoiceNo: 'INV-009', storeId: s, companyId: 'default', date: `${today()}T10:00:00+05:30`, customerName: 'Ravi', customerPhone: '9123456780',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', paymentSplit: { cash: 100, upi: 0, card: 0, credit: 0 }, priceListId: '',
        items: [{ id: 'l-shirt', description: 'Shirt', qty: 2, rate: 200, buyRate: 100, category: 'General' }],
        grandTotal: 400, receivedAmount: 400, tdsReceived: 0, payments: [], synced: 0,
      };
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Ravi', phone: '9123456780', points: 0, synced: 0 };
      await openBilling(page, b, owner, { invoices: [bill], customers: [customer] });

      await page.getByLabel('Phone').fill('9123456780');
      await page.getByText('Daily Bill #INV-009 loaded — continue adding items').waitFor();
      // money already taken on the open bill
      assert.equal(await rowText(page, 'summary-received'), 'Received ₹400.00');
      await page.getByRole('button', { name: 'Refund this saved item: Shirt' }).click();
      await page.getByRole('dialog', { name: 'Product Condition' }).getByRole('button', { name: /^Resellable/ }).click();
      await page.getByRole('dialog', { name: 'Product Condition' }).getByRole('button', { name: 'Confirm' }).click();
      await page.getByText('Return (General) added. Stock will be restored on save.').waitFor();
      await page.getByTestId('invoice-number').filter({ hasNotText: 'INV-009' }).filter({ hasText: '#' }).waitFor();
      assert.equal(await rowText(page, 'summary-purchase'), 'Purchase Total ₹0.00');
      assert.equal(await rowText(page, 'summary-returns'), 'Returns Credit - ₹200.00');
      assert.equal(await rowText(page, 'bill-total'), 'Refund Due ₹200.00');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-labels-refund.png'), fullPage: true });
      await page.getByRole('button', { name: 'Generate refund' }).click();
      await page.getByText('Refund Complete — ₹200.00').waitFor({ timeout: 20_000 });
      await page.screenshot({ path: join(artifactsDir, 'billing-labels-refund-saved.png'), fullPage: true });

      const rows = await until(async () => {
        const list = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
        return list.length === 2 && list.find((i) => i.id !== bill.id)?.payments?.length ? list : null;
      }, 'the refund bill with its entry');
      const kept = rows.find((i) => i.id === bill.id);
      assert.deepEqual([kept.invoiceNo, kept.grandTotal, kept.items.map((l) => [l.description, l.qty])], ['INV-009', 400, [['Shirt', 2]]]);
      const refund = rows.find((i) => i.id !== bill.id);
      assert.notEqual(refund.invoiceNo, 'INV-009');
      assert.deepEqual([refund.category, refund.grandTotal], ['refund', -200]);
      assert.deepEqual(refund.items.map((l) => [l.description, l.qty, l.originalInvoiceId]), [['Shirt', -1, bill.id]]);
      const [entry] = refund.payments;
      assert.deepEqual([entry.type, entry.note, entry.amount, entry.mode, entry.ref], ['refund', 'Pure Refund', 200, 'cash', refund.invoiceNo]);
    },
  },
  {
    name: 'in exchange mode today\'s bills stay on show and those with lines to return are marked RETURNABLE',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const socks = product(s, { name: 'Cotton Socks', barcode: 'SOCK-1', sellPrice: 50, buyPrice: 20, qty: 10 });
      const day = today();
      const base = { storeId: s, companyId: 'default', category: 'sales', documentStatus: 'final', paymentMethod: 'cash', priceListId: '', tdsReceived: 0, payments: [], synced: 0 };
      const open = { ...base, id: randomUUID(), invoiceNo: 'INV-021', date: `${day}T10:00:00+05:30`, customerName: 'Meena', customerPhone: '9000000021', grandTotal: 300, receivedAmount: 300, items: [{ id: 'm1', description: 'Saree Fall', qty: 3, rate: 100, buyRate: 50, category: 'General' }] };
      const done = { ...base, id: randomUUID(), invoiceNo: 'INV-022', date: `${day}T11:00:00+05:30`, customerName: 'Kiran', customerPhone: '9000000022', grandTotal: 0, receivedAmount: 0, items: [{ id: 'k1', description: 'Towel', qty: 1, rate: 150, buyRate: 80, returnedQty: 1, category: 'General' }] };
      await openBilling(page, b, owner, { products: [socks], invoices: [open, done] });

      await page.getByLabel('Exchange Mode').check();
      await page.getByLabel('Daily bill').check();
      const cards = page.getByRole('region', { name: "Today's Bills — Select to Continue" });
      await cards.getByRole('button', { name: '#INV-021' }).getByText('RETURNABLE').waitFor();
      assert.equal(await cards.getByRole('button', { name: '#INV-022' }).getByText('RETURNABLE').count(), 0, 'nothing left to return on the towel bill');
      await page.screenshot({ path: join(artifactsDir, 'billing-labels-returnable.png'), fullPage: true });
      await cards.getByRole('button', { name: '#INV-021' }).click();
      await page.getByText('Bill #INV-021 loaded. Pick lines to return in the red panel below (or add new items).').waitFor();
      await page.getByRole('button', { name: 'RETURN Saree Fall' }).waitFor();
    },
  },
];
