// The billing screen's buyer and document details against the real local back end: a PIN code's
// localities picked into the city, the bill made at one of the store's warehouses, and an
// estimate's promised time on the 12-hour clock, saved and read back when the estimate is opened.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const indiaMinute = () => String(new Date(Date.now() + 330 * 60_000).getUTCMinutes()).padStart(2, '0');

export const tests = [
  {
    name: 'a PIN\'s localities fill the city, the bill keeps its warehouse, an estimate keeps its ready-by time',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await b.sql(`update public.stores set name = 'Lakshmi Stores' where id = '${s}'`);
      await b.sql(`insert into public.warehouses (id, store_id, name) values ('${randomUUID()}', '${s}', 'Godown 1')`);
      const kettle = product(s, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 800, buyPrice: 500, qty: 10 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kettle] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      // ---- the PIN fills city, district and state; its localities are offered for the city
      await page.getByLabel('PIN code').fill('560004');
      await page.getByText('PIN matched — saved on this device').waitFor();
      assert.equal(await page.getByLabel('City', { exact: true }).inputValue(), 'Bangalore South');
      assert.equal(await page.getByLabel('District').inputValue(), 'Bangalore');
      assert.equal(await page.getByLabel('State', { exact: true }).inputValue(), 'Karnataka');
      await page.getByRole('button', { name: 'View all localities for this PIN' }).click();
      const picker = page.getByRole('dialog', { name: 'Localities for PIN 560004' });
      await picker.getByRole('button', { name: /Bangalore South/ }).filter({ hasText: '✓ Selected' }).waitFor();
      assert.deepEqual(await picker.getByRole('list').getByRole('button', { pressed: false }).allInnerTexts().then((t) => t.map((x) => x.replace(/\s+/g, ' '))),
        ['Basavanagudi H.O Tap to select', 'Gavipuram Extension Tap to select']);
      await page.screenshot({ path: join(artifactsDir, 'billing-lookups-localities.png'), fullPage: true });
      await picker.getByRole('button', { name: /Gavipuram Extension/ }).click();
      await picker.waitFor({ state: 'detached' });
      assert.equal(await page.getByLabel('City', { exact: true }).inputValue(), 'Gavipuram Extension');
      await page.getByRole('button', { name: 'View all localities for this PIN' }).click();
      await picker.getByRole('button', { name: /Gavipuram Extension/ }).filter({ hasText: '✓ Selected' }).waitFor();
      await page.keyboard.press('Escape');
      await picker.waitFor({ state: 'detached' });
      assert.equal(await page.getByLabel('City', { exact: true }).inputValue(), 'Gavipuram Extension', 'closing the list keeps the city');

      // ---- the bill is made at the store unless a warehouse is chosen
      const location = page.getByLabel('Location', { exact: true });
      await until(async () => (await location.inputValue()) === 'Lakshmi Stores', 'the store as the location');
      await until(async () => (await location.locator('option').allInnerTexts()).includes('Godown 1'), 'the warehouse offered');
      await location.selectOption('Godown 1');
      await page.getByLabel('Scan box').fill('KET-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Kavya');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-lookups-bill.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const bill = await until(async () => (await localRows(page, 'invoices')).find((i) => i.customerName === 'Kavya'), 'the saved bill');
      assert.equal(bill.location, 'Godown 1');
      assert.deepEqual([bill.customerPincode, bill.customerCity, bill.customerDistrict, bill.customerState], ['560004', 'Gavipuram Extension', 'Bangalore', 'Karnataka']);
      const backToEdit = page.getByRole('button', { name: 'Back to edit' });
      if (await backToEdit.isVisible()) await backToEdit.click();
      await until(async () => (await location.inputValue()) === 'Lakshmi Stores', 'the next bill back at the store');

      // ---- an estimate: today at 6 PM unless changed; the 12-hour clock is stored as 24-hour time
      const before = indiaMinute();
      await page.getByRole('button', { name: 'Estimate', exact: true }).click();
      const after = indiaMinute();
      await page.getByText('Ready By (promised to customer)').waitFor();
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      assert.equal(await page.getByLabel('Ready by date').inputValue(), today.split('-').reverse().join('/'));
      assert.deepEqual([await page.getByLabel('Hour').inputValue(), await page.getByLabel('Minute').inputValue(), await page.getByLabel('AM / PM').inputValue()], ['6', '00', 'PM']);
      const minutes = await page.getByLabel('Minute').locator('option').allInnerTexts();
      assert.ok(minutes.includes(before) || minutes.includes(after), `the current minute is offered: ${minutes}`);
      await page.getByLabel('Ready by date').fill('15/01/2030');
      await page.getByLabel('Hour').selectOption('11');
      await page.getByLabel('Minute').selectOption('30');
      await page.getByLabel('AM / PM').selectOption('AM');
      await page.getByLabel('Show timing on the printed bill').uncheck();
      await page.getByText('(hidden)').waitFor();
      await page.getByLabel('Scan box').fill('KET-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Ramesh');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-lookups-estimate.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save Estimate' }).click();
      await page.getByText(/Estimate .* saved/).waitFor({ timeout: 20_000 });
      const estimate = await until(async () => (await localRows(page, 'quotations')).find((q) => q.customerName === 'Ramesh'), 'the saved estimate');
      assert.equal(estimate.readyBy, '2030-01-15T11:30:00+05:30');
      assert.equal(estimate.showReadyBy, false);

      // ---- opened again from the estimates list, the form shows the promised time it was saved with
      await page.evaluate(() => { window.location.hash = '#estimates'; window.location.reload(); });
      await page.getByRole('row', { name: /Ramesh/ }).getByRole('button', { name: 'Edit', exact: true }).click();
      await page.getByText('Estimate loaded for editing').waitFor();
      assert.equal(await page.getByLabel('Ready by date').inputValue(), '15/01/2030');
      assert.deepEqual([await page.getByLabel('Hour').inputValue(), await page.getByLabel('Minute').inputValue(), await page.getByLabel('AM / PM').inputValue()], ['11', '30', 'AM']);
      assert.equal(await page.getByLabel('Show timing on the printed bill').isChecked(), false);
      await page.screenshot({ path: join(artifactsDir, 'billing-lookups-estimate-edit.png'), fullPage: true });
    },
  },
  {
    name: 'the touch POS form offers the same locality list, a picked locality goes with its PIN, and a malformed GSTIN says so instead of a portal status',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'touchpos', settings: { isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' } });
      await page.getByLabel('PIN code').fill('110001');
      await until(async () => (await page.getByLabel('City', { exact: true }).inputValue()) === 'New Delhi', 'the city from the head post office');
      await page.getByRole('button', { name: 'View all localities for this PIN' }).click();
      const picker = page.getByRole('dialog', { name: 'Localities for PIN 110001' });
      await picker.getByRole('button', { name: /Connaught Place/ }).click();
      await picker.waitFor({ state: 'detached' });
      assert.equal(await page.getByLabel('City', { exact: true }).inputValue(), 'Connaught Place');
      assert.equal(await page.getByLabel('State', { exact: true }).inputValue(), 'Delhi');
      // a locality picked from the old PIN's list goes with the PIN; a city typed by hand stays
      await page.getByLabel('PIN code').fill('400001');
      await until(async () => (await page.getByLabel('City', { exact: true }).inputValue()) === 'Mumbai', 'the new PIN\'s city');
      assert.equal(await page.getByLabel('State', { exact: true }).inputValue(), 'Maharashtra');
      await page.getByLabel('City', { exact: true }).fill('Colaba');
      await page.getByLabel('PIN code').fill('411001');
      await until(async () => (await page.getByLabel('State', { exact: true }).inputValue()) === 'Maharashtra' && (await page.getByText('PIN matched — saved on this device').count()) > 0, 'the third PIN looked up');
      assert.equal(await page.getByLabel('City', { exact: true }).inputValue(), 'Colaba');

      // the 14th character must be Z
      await page.getByLabel('GSTIN').fill('29ABCDE1234F1A5');
      await page.getByText('Invalid GSTIN format', { exact: true }).waitFor();
      assert.equal(await page.getByText(/GST portal status/).count(), 0);
      await page.screenshot({ path: join(artifactsDir, 'billing-lookups-touchpos.png'), fullPage: true });
    },
  },
];
