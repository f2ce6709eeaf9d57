// The selling screens a new shop opens, in Hindi and in Kannada at 1,280 × 800: the billing screen,
// a saved bill's viewer, the touch POS, products, customers, the saved documents' lists and the
// business details; then the Devices & Sync screen with its join dialog and a product's barcode
// popover. The words below were once left in English on them.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

const openView = (page, view) => page.evaluate((v) => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: v })), view);

const ENGLISH = ['Auto Detect HSN', 'Inclusive', 'Bulk Add Stock', 'General', 'Purchase Invoices', 'Order Placed', 'IN STOCK', 'SALES TAX INVOICE', 'Nil',
  'Karnataka', 'Maharashtra', 'To Collect', 'Favorites', 'Wholesale', 'Shipping', 'No address', 'No group', 'Retail', 'Default Price', 'Settled', 'Remove', 'Miss You', 'No inactive customers'];

// English words of the list a shop user can read on the page now
const englishLeft = (page) => page.evaluate((words) => words.filter((w) => new RegExp(`\\b${w}\\b`).test(document.body.innerText)), ENGLISH);

const WORDS = {
  hi: { general: 'सामान्य', settled: 'चुकता', purchases: 'ख़रीद बिल', view: 'देखें', loyalty: 'लॉयल्टी', title: 'बिक्री टैक्स इनवॉइस' },
  kn: { general: 'ಸಾಮಾನ್ಯ', settled: 'ಚುಕ್ತಾ', purchases: 'ಖರೀದಿ ಬಿಲ್‌ಗಳು', view: 'ನೋಡಿ', loyalty: 'ಲಾಯಲ್ಟಿ', title: 'ಮಾರಾಟ ತೆರಿಗೆ ಇನ್‌ವಾಯ್ಸ್' },
};

const HUB_AND_BARCODE_ENGLISH = ['Devices & Sync', 'Hub Mode', 'Enable Hub', 'Hub Connection PIN', 'No PIN saved yet', 'Change PIN', 'Shop Network',
  'Optional', 'Show Pairing QR Code', 'Join another', 'Scan Hub QR Code', 'Cloud sync only', 'Connect to Hub', 'Scan QR Code', 'Cancel', 'Close',
  'Product Barcode', 'Edit and save the barcode', 'Generate', 'Save barcode', 'Already used on'];
const englishOf = (page, list) => page.evaluate((words) => words.filter((w) => new RegExp(`\\b${w}\\b`).test(document.body.innerText)), list);

const HUB_WORDS = {
  hi: { title: 'डिवाइस और सिंक', scanHub: 'हब QR कोड स्कैन करें', join: 'हब से जुड़ें', preview: 'बारकोड देखें और प्रिंट करें', popover: 'उत्पाद बारकोड', field: 'बारकोड', used: 'पहले से इस पर है: Blue Pen', close: 'बंद करें' },
  kn: { title: 'ಸಾಧನಗಳು ಮತ್ತು ಸಿಂಕ್', scanHub: 'ಹಬ್ QR ಕೋಡ್ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ', join: 'ಹಬ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ', preview: 'ಬಾರ್‌ಕೋಡ್ ನೋಡಿ ಮತ್ತು ಮುದ್ರಿಸಿ', popover: 'ಉತ್ಪನ್ನದ ಬಾರ್‌ಕೋಡ್', field: 'ಬಾರ್‌ಕೋಡ್', used: 'ಈಗಾಗಲೇ ಇದರಲ್ಲಿ ಬಳಸಲಾಗಿದೆ: Blue Pen', close: 'ಮುಚ್ಚಿ' },
};

export const tests = [
  {
    name: 'the selling screens speak Hindi and Kannada',
    backend: true,
    timeoutMs: 240_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      for (const lang of ['hi', 'kn']) {
        const w = WORDS[lang];
        const p = lang === 'hi' ? page : await (await newContext()).newPage();
        await p.setViewportSize({ width: 1280, height: 800 });
        const owner = await b.createOwner();
        const s = owner.storeId;
        const dal = product(s, { name: 'Toor Dal 1kg', barcode: 'DAL-1', sellPrice: 140, buyPrice: 110, qty: 20, hsn: '0713' });
        const today = new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);
        const bill = {
          id: randomUUID(), invoiceNo: 'INV-001', storeId: s, companyId: 'default', date: `${today}T10:00:00+05:30`, customerName: 'Asha', customerPhone: '9123456780',
          category: 'sales', documentStatus: 'final', paymentMethod: 'cash', paymentSplit: { cash: 280, upi: 0, card: 0, credit: 0 }, priceListId: '',
          items: [{ id: 'l-dal', productId: dal.id, description: 'Toor Dal 1kg', qty: 2, rate: 140, buyRate: 110, category: 'General' }],
          grandTotal: 280, receivedAmount: 280, tdsReceived: 0, payments: [], synced: 0,
        };
        const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Asha', phone: '9123456780', points: 0, synced: 0 };
        await openShop(p, b, owner, { view: 'billing', language: lang, settings: { isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' }, seed: { products: [dal], invoices: [bill], customers: [customer] } });
        const shot = (name) => p.screenshot({ path: join(artifactsDir, `selling-${lang}-${name}.png`) });
        const screen = async (view, shown) => {
          await openView(p, view);
          await shown.waitFor({ timeout: 30_000 });
          await shot(view);
          assert.deepEqual(await englishLeft(p), [], `English left on ${view} in ${lang}`);
        };

        await screen('billing', p.getByTestId('invoice-number').filter({ hasText: '#' }));
        await screen('touchpos', p.getByRole('button', { name: 'Toor Dal 1kg', exact: true }));
        await screen('inventory', p.getByRole('cell', { name: w.general, exact: true }));
        await screen('customers', p.getByTestId('customer-row').getByText(w.settled, { exact: true }));
        await p.getByRole('tab', { name: w.loyalty, exact: true }).click();
        await p.getByRole('heading', { name: /30/ }).waitFor();
        assert.deepEqual(await englishLeft(p), [], `English left on the loyalty lists in ${lang}`);
        await screen('estimates', p.locator('h1').first());
        await screen('quotations', p.locator('h1').first());
        await screen('purchaseInvoices', p.getByRole('heading', { name: w.purchases }));
        await screen('settings', p.getByRole('tabpanel'));

        // a saved bill's viewer: its heading in the language
        await screen('invoices', p.getByRole('cell', { name: 'Asha', exact: true }));
        await p.getByRole('cell', { name: 'Asha', exact: true }).click();
        await p.locator('[data-bill="INV-001"]').getByRole('button', { name: w.view, exact: true }).click();
        const viewer = p.getByRole('dialog', { name: w.title });
        await viewer.getByRole('heading', { name: w.title }).waitFor();
        await shot('viewer');
        assert.deepEqual(await englishLeft(p), [], `English left on the viewer in ${lang}`);
      }
    },
  },
  {
    name: 'the Devices & Sync screen and a product\'s barcode popover speak Hindi and Kannada',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      for (const lang of ['hi', 'kn']) {
        const w = HUB_WORDS[lang];
        const p = lang === 'hi' ? page : await (await newContext()).newPage();
        await p.setViewportSize({ width: 1280, height: 800 });
        const owner = await b.createOwner();
        const s = owner.storeId;
        const seed = { products: [product(s, { name: 'Neem Soap', barcode: 'ABC', qty: 2 }), product(s, { name: 'Blue Pen', barcode: 'PEN1', qty: 1 })] };
        await openShop(p, b, owner, { view: 'deviceSync', language: lang, seed });
        const shot = (name) => p.screenshot({ path: join(artifactsDir, `selling-${lang}-${name}.png`) });

        await p.getByRole('heading', { name: w.title, level: 1 }).waitFor({ timeout: 30_000 });
        await shot('device-sync');
        assert.deepEqual(await englishOf(p, HUB_AND_BARCODE_ENGLISH), [], `English left on Devices & Sync in ${lang}`);
        await p.getByRole('button', { name: w.scanHub }).click();
        const joining = p.getByRole('dialog', { name: w.join });
        await joining.getByRole('heading', { name: w.join }).waitFor({ timeout: 30_000 });
        await shot('hub-join');
        assert.deepEqual(await englishOf(p, HUB_AND_BARCODE_ENGLISH), [], `English left on the join dialog in ${lang}`);
        await joining.getByRole('button', { name: w.close, exact: true }).click();

        await openView(p, 'inventory');
        await p.getByRole('button', { name: `${w.preview} Neem Soap` }).click();
        const pop = p.getByRole('dialog', { name: w.popover });
        const field = pop.getByLabel(w.field, { exact: true });
        await field.fill('');
        await field.pressSequentially('PEN1', { delay: 80 });
        await pop.getByText(w.used).waitFor({ timeout: 30_000 });
        await shot('barcode-popover');
        assert.deepEqual(await englishOf(p, HUB_AND_BARCODE_ENGLISH), [], `English left on the barcode popover in ${lang}`);
      }
    },
  },
];
