// Stock movements on the products screen against the real local back end: the forecast offers a
// reorder of a product selling faster than its stock lasts, which the bulk grid saves; opening stock
// adds to an existing product and creates a new one under one paid invoice.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

const product = (storeId, over) => ({ id: randomUUID(), storeId, companyId: 'default', buyPrice: 40, sellPrice: 60, unit: 'pcs', type: 'product', category: 'General', vendor: 'Ravi Traders', synced: 0, ...over });

export const tests = [
  {
    name: 'products: the forecast reorders a fast seller through the bulk grid; the phone cards say what needs no reorder',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', qty: 2 });
      const salt = product(s, { name: 'Rock Salt 1kg', qty: 50 });
      const today = new Date().toISOString().slice(0, 10);
      const bill = { id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: 'INV-1', date: today, status: 'Paid', category: 'sales', customerName: 'Walk-in', grandTotal: 1800, receivedAmount: 1800, paymentMethod: 'Cash',
        items: [{ id: randomUUID(), productId: tea.id, description: tea.name, qty: 30, rate: 60 }] };
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [tea, salt], invoices: [bill] } });

      await page.getByRole('tab', { name: 'Smart Forecast' }).click();
      const forecast = page.getByRole('region', { name: 'AI Stock Predictions' });
      const row = forecast.getByRole('row', { name: /Assam Tea 250g/ });
      // 30 sold over the 30-day window: one a day, two left, 28 to last the next 30 days
      await row.getByText('+28 pcs').waitFor();
      await row.getByText('🟠 Low stock').waitFor();
      assert.equal(await forecast.getByRole('button', { name: 'Reorder Rock Salt 1kg' }).count(), 0, 'nothing to reorder for the slow item');
      await page.screenshot({ path: join(artifactsDir, 'products-forecast.png'), fullPage: true });

      await row.getByRole('button', { name: 'Reorder Assam Tea 250g' }).click();
      await page.getByText('Reorder loaded: Assam Tea 250g (+28 suggested)').waitFor();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      assert.equal(await grid.getByLabel('Qty 1', { exact: true }).inputValue(), '28');
      assert.equal(await grid.getByLabel('Qty 3', { exact: true }).inputValue(), '');
      await page.screenshot({ path: join(artifactsDir, 'products-forecast-reorder.png'), fullPage: true });
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      const saved = await until(async () => {
        const p = (await localRows(page, 'products')).filter((x) => x.storeId === s && x.name === tea.name);
        return p.length === 1 && p[0].qty === 30 && p;
      }, 'the reorder added to the same product');
      assert.equal(saved[0].id, tea.id);

      await page.setViewportSize({ width: 390, height: 800 });
      const cards = page.getByRole('region', { name: 'AI Stock Predictions' });
      await cards.getByRole('listitem', { name: 'Rock Salt 1kg' }).getByText('No reorder needed').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-forecast-phone.png'), fullPage: true });
    },
  },
];

tests.push({
  name: 'products: opening stock adds to an existing product and creates a new one under one paid invoice of the automatic supplier',
  backend: true,
  timeoutMs: 90_000,
  async run({ page, artifactsDir }) {
    const b = await backend();
    const owner = await b.createOwner();
    const s = owner.storeId;
    const soap = product(s, { name: 'Neem Soap', qty: 4, buyPrice: 20 });
    await openShop(page, b, owner, { view: 'inventory', seed: { products: [soap] } });

    await page.getByRole('button', { name: 'Opening Stock' }).click();
    const dialog = page.getByRole('dialog', { name: /^Opening Stock — / });
    await dialog.getByLabel('Search existing products to add… (or just type a new name)').fill('neem');
    await dialog.getByRole('button', { name: /Neem Soap/ }).click();
    await dialog.getByLabel('Qty 2', { exact: true }).fill('6');
    await dialog.getByLabel('Product Name 1', { exact: true }).fill('Tulsi Tea');
    await dialog.getByLabel('Qty 1', { exact: true }).fill('10');
    await dialog.getByLabel('Buy rate 1', { exact: true }).fill('55');
    // the stock date is typed day first, as the shop reads it
    const day = new Date(Date.now() + 330 * 60_000 - 3 * 86_400_000).toISOString().slice(0, 10);
    const dateBox = dialog.getByLabel('Opening stock date', { exact: true });
    await dateBox.click();
    await dateBox.press('ControlOrMeta+a');
    await dateBox.press('Backspace');
    await dateBox.pressSequentially(day.split('-').reverse().join(''), { delay: 150 });
    assert.equal(await dateBox.inputValue(), day.split('-').reverse().join('/'));
    await page.screenshot({ path: join(artifactsDir, 'products-opening-stock.png') });
    await dialog.getByRole('button', { name: 'Save Opening Stock' }).click();
    await page.getByText(/^Opening stock saved — OS-\d{6}$/).waitFor();

    const rows = await until(async () => {
      const p = (await localRows(page, 'products')).filter((x) => x.storeId === s);
      return p.length === 2 && p;
    }, 'the new product');
    assert.deepEqual(rows.map((p) => [p.name, p.qty]).sort(), [['Neem Soap', 10], ['Tulsi Tea', 10]]);
    const bills = (await localRows(page, 'purchases')).filter((x) => x.storeId === s);
    assert.equal(bills.length, 1);
    assert.equal(bills[0].status, 'Paid');
    assert.match(bills[0].supplierName, /^Opening Stock — /);
    assert.equal(bills[0].total, 670);
    assert.equal(String(bills[0].date).slice(0, 10), day, 'the typed opening date');
  },
});
