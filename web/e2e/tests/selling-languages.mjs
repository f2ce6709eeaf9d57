// The selling screens a new shop opens, in Hindi and in Kannada at 1,280 × 800: the billing screen,
// a saved bill's viewer, the touch POS, products, customers, the saved documents' lists and the
// business details; then the Suppliers screen, the Ledger Book with a party's statement and the
// WhatsApp campaign dialog; then the Devices & Sync screen with its join dialog and a product's
// barcode popover. The words below were once left in English on them.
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

const LEDGER_ENGLISH = ['Supplier Management', 'Inventory Vendors', 'Service Vendors', 'Add Supplier', 'Balance due', 'Pay Balance', 'Statement PDF', 'Unpaid',
  'Receive Payment', 'Payment Mode', 'Store Cash', 'Confirm Payment', 'Party', 'Transactions', 'View History', 'To Collect', 'View Details', 'WhatsApp', 'Invoice Generated', 'Total Credit', 'Due now', 'Share bill', 'Remaining', 'Give',
  'Campaign Dashboard', 'Saved Campaigns', 'Create Campaign', 'No Campaigns Saved Yet', 'Campaign Name', 'Target Category', 'Message Template', 'Save Campaign', 'Cancel'];

// the words of that list a user reads inside one part of the page
const englishIn = (locator) => locator.evaluate((el, words) => words.filter((w) => new RegExp(`\\b${w}\\b`).test(el.innerText)), LEDGER_ENGLISH);

const LEDGER_WORDS = {
  hi: { suppliers: 'आपूर्तिकर्ता प्रबंधन', unpaid: 'बकाया', ledger: 'लेजर बुक (खाता)', allTime: 'सारा समय', details: 'विवरण देखें', billed: 'बिल बना', campaign: 'व्हाट्सऐप अभियान', dash: 'व्हाट्सऐप अभियान डैशबोर्ड', create: 'अभियान बनाएँ', name: 'अभियान का नाम', cancel: 'रद्द करें', closeStatement: 'विवरण बंद करें', receive: 'प्राप्त करें', receiveTitle: 'भुगतान प्राप्त करें' },
  kn: { suppliers: 'ಪೂರೈಕೆದಾರರ ನಿರ್ವಹಣೆ', unpaid: 'ಬಾಕಿ', ledger: 'ಲೆಡ್ಜರ್ ಪುಸ್ತಕ (ಖಾತೆ)', allTime: 'ಎಲ್ಲಾ ಸಮಯ', details: 'ವಿವರ ನೋಡಿ', billed: 'ಬಿಲ್ ರಚಿಸಲಾಗಿದೆ', campaign: 'ವಾಟ್ಸಾಪ್ ಅಭಿಯಾನ', dash: 'ವಾಟ್ಸಾಪ್ ಅಭಿಯಾನ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್', create: 'ಅಭಿಯಾನ ರಚಿಸಿ', name: 'ಅಭಿಯಾನದ ಹೆಸರು', cancel: 'ರದ್ದುಮಾಡಿ', closeStatement: 'ವಿವರ ಮುಚ್ಚಿ', receive: 'ಸ್ವೀಕರಿಸಿ', receiveTitle: 'ಪಾವತಿ ಸ್ವೀಕರಿಸಿ' },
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
    name: 'the suppliers, the ledger with a statement and the campaign dialog speak Hindi and Kannada',
    backend: true,
    timeoutMs: 240_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      for (const lang of ['hi', 'kn']) {
        const w = LEDGER_WORDS[lang];
        const p = lang === 'hi' ? page : await (await newContext()).newPage();
        await p.setViewportSize({ width: 1280, height: 800 });
        const owner = await b.createOwner();
        const s = owner.storeId;
        const today = new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);
        const bill = {
          id: randomUUID(), invoiceNo: 'INV-101', storeId: s, companyId: 'default', date: `${today}T10:00:00+05:30`, createdAt: `${today}T10:00:00+05:30`, customerName: 'Meena Stores',
          customerPhone: '9876501234', category: 'sales', type: 'intra', paymentMethod: 'credit', status: 'Unpaid', items: [{ name: 'Rice 25kg', qty: 2 }], grandTotal: 1000, total: 1000, payments: [], synced: 0,
        };
        const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Meena Stores', phone: '9876501234', points: 0, synced: 0 };
        const supplier = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Star Traders', shopName: 'Star Traders', phone: '9000000001', vendorType: 'inventory', dailyPayments: {}, synced: 1 };
        const purchase = {
          id: randomUUID(), storeId: s, companyId: 'default', type: 'purchase_invoice', supplierId: supplier.id, supplierName: 'Star Traders', date: today, invoiceNo: 'PB-7', scope: 'sales',
          items: [{ name: 'Rice 25kg', qty: 4, rate: 125 }], total: 500, amount: 500, paid: 0, paidAmount: 0, status: 'Unpaid', paymentStatus: 'unpaid', synced: 1,
        };
        // the supplier and its bill are in the cloud already, so no upload races the supplier's own
        await b.sql(`insert into public.suppliers (id, store_id, company_id, name, shop_name, phone, vendor_type) values ('${supplier.id}', '${s}', 'default', 'Star Traders', 'Star Traders', '9000000001', 'inventory')`);
        await b.sql(`insert into public.purchases (id, store_id, company_id, supplier_id, date, status, payment_status, invoice_no, type, items, total, amount, paid)
          values ('${purchase.id}', '${s}', 'default', '${supplier.id}', '${today}', 'Unpaid', 'unpaid', 'PB-7', 'purchase_invoice', '${JSON.stringify(purchase.items)}'::jsonb, 500, 500, 0)`);
        await openShop(p, b, owner, { view: 'suppliers', language: lang, seed: { invoices: [bill], customers: [customer], suppliers: [supplier], purchases: [purchase] } });
        const shot = (name) => p.screenshot({ path: join(artifactsDir, `selling-${lang}-${name}.png`) });
        const noEnglish = async (where, what) => assert.deepEqual(await englishIn(where), [], `English left on ${what} in ${lang}`);

        await p.locator('[data-view="suppliers"]').getByRole('heading', { name: w.suppliers }).waitFor({ timeout: 30_000 });
        await shot('suppliers');
        await noEnglish(p.locator('body'), 'the suppliers');
        await p.getByRole('button', { name: /Star Traders/ }).click();
        const sheet = p.getByRole('dialog', { name: 'Star Traders' });
        await sheet.getByRole('cell', { name: w.unpaid, exact: true }).waitFor({ timeout: 15_000 });
        await shot('supplier-sheet');
        await noEnglish(sheet, "a supplier's bills");
        await sheet.getByRole('button', { name: HUB_WORDS[lang].close, exact: true }).click();

        await openView(p, 'ledger');
        await p.getByRole('heading', { name: w.ledger }).waitFor({ timeout: 30_000 });
        await p.getByRole('button', { name: w.allTime, exact: true }).click();
        const party = p.getByTestId('ledger-party').filter({ hasText: 'Meena Stores' });
        await party.waitFor({ timeout: 20_000 });
        await shot('ledger');
        await noEnglish(p.locator('main'), 'the Ledger Book');
        await party.getByRole('button', { name: w.receive, exact: true }).click();
        const receive = p.getByRole('dialog', { name: w.receiveTitle });
        await receive.getByRole('combobox').first().waitFor();
        await shot('receive-payment');
        await noEnglish(receive, 'the receive-payment dialog');
        await receive.getByRole('button', { name: HUB_WORDS[lang].close, exact: true }).click();
        await party.getByRole('button', { name: w.details }).click();
        const statement = p.getByRole('complementary', { name: /Meena Stores/ });
        await statement.getByText(w.billed, { exact: true }).waitFor({ timeout: 15_000 });
        await shot('statement');
        await noEnglish(statement, "a party's statement");
        await statement.getByRole('button', { name: w.closeStatement, exact: true }).click();

        await openView(p, 'customers');
        await p.getByRole('button', { name: w.campaign, exact: true }).click();
        const campaigns = p.getByRole('dialog', { name: w.dash });
        await campaigns.getByRole('button', { name: w.create, exact: true }).waitFor({ timeout: 15_000 });
        await shot('campaigns');
        await noEnglish(campaigns, 'the campaign dashboard');
        await campaigns.getByRole('button', { name: w.create, exact: true }).click();
        const editor = p.getByRole('dialog').filter({ has: p.getByLabel(w.name) });
        await editor.getByLabel(w.name).pressSequentially('Diwali', { delay: 80 });
        await shot('campaign-editor');
        await noEnglish(editor, 'the campaign editor');
        await editor.getByRole('button', { name: w.cancel, exact: true }).click();
        await campaigns.getByRole('button', { name: w.create, exact: true }).waitFor();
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
