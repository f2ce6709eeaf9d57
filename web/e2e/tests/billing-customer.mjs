// The customer half of the billing screen against the real local back end: a returning customer's
// loyalty points and their redemption, the UPI scan-to-pay code, the
// template's custom field and the job status on the saved bill; and a service drop-off whose
// signature is skipped with a reason, saved with its checklist into the cloud.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product as shopProduct, until } from '../shop.mjs';

async function openBilling(page, b, owner, seed, settings) {
  await openShop(page, b, owner, { view: 'billing', seed, settings });
  await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
}

const product = (storeId, over) => shopProduct(storeId, { synced: 0, ...over });

export const tests = [
  {
    name: 'a returning customer redeems loyalty points, pays by UPI, and the bill keeps the custom field and job status',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const lamp = product(s, { name: 'Desk Lamp', barcode: 'LAMP-1', sellPrice: 1000, qty: 5 });
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Meena Rao', phone: '9876543210', points: 60, synced: 0 };
      await openBilling(page, b, owner, { products: [lamp], customers: [customer] }, {
        loyalty: { enabled: true, rupeesPerPoint: 1, pointsPer100: 1, minRedeemPoints: 10 },
        upiId: 'shop&am=1@upi', upiName: 'Lamp House',
        invoiceStatusTracking: { enabled: true },
        templateSettings: { sales: { customFieldTitle1: 'Vehicle No' } },
      });

      await page.getByLabel('Scan box').fill('LAMP-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Phone').fill('9876543210');
      await page.getByText('Returning Customer').waitFor();
      const box = page.getByRole('region', { name: 'Loyalty points' });
      await box.getByText('60 pts').waitFor();
      await box.getByText('(worth ₹60.00)').waitFor();
      await box.getByRole('button', { name: 'Redeem' }).click();
      await box.getByText('-₹60.00 applied to this bill').waitFor();
      assert.equal(await page.getByTestId('summary-total').innerText(), '₹940.00');

      // A new phone drops the redemption; the returning customer's phone shows it offered again.
      await page.getByLabel('Phone').fill('98765432');
      await page.getByLabel('Phone').fill('9876543210');
      await box.getByRole('button', { name: 'Redeem' }).waitFor();
      assert.equal(await page.getByTestId('summary-total').innerText(), '₹1,000.00');

      await page.getByRole('spinbutton', { name: 'Discount' }).fill('10');
      assert.equal(await page.getByTestId('summary-total').innerText(), '₹900.00');

      await page.getByLabel('Vehicle No').fill('KA01AB1234');
      await page.getByLabel('Job or delivery status').selectOption('Ready to Collect');
      await page.getByRole('button', { name: 'UPI', exact: true }).click();
      const qr = page.getByRole('img', { name: 'Scan to Pay via UPI' });
      await qr.waitFor();
      const uri = new URL((await qr.getAttribute('data-upi-uri')).replace('upi://', 'http://'));
      assert.deepEqual([uri.searchParams.get('pa'), uri.searchParams.get('am'), uri.searchParams.getAll('am').length], ['shop&am=1@upi', '900.00', 1], 'the stored id cannot add an amount');
      await page.screenshot({ path: join(artifactsDir, 'billing-customer-loyalty-upi.png'), fullPage: true });

      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.deepEqual([bill.customField1, bill.fulfillmentStatus, bill.grandTotal], ['KA01AB1234', 'Ready to Collect', 900]);
      const row = await until(() => b.sql(`select fulfillment_status || '|' || grand_total || '|' || payment_mode from public.invoices where store_id = '${s}'`), 'the bill in the cloud');
      assert.equal(row, 'Ready to Collect|900|upi');
    },
  },
  {
    name: "the supply type follows the buyer's state until the cashier picks one; the buyer's e-mail and group are kept on the bill",
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const fan = product(s, { name: 'Table Fan', barcode: 'FAN-1', sellPrice: 2000, gstRate: 18, qty: 4 });
      await openBilling(page, b, owner, { products: [fan] }, { isGSTEnabled: true, state: 'Karnataka' });
      await page.getByLabel('Scan box').fill('FAN-1');
      await page.getByLabel('Scan box').press('Enter');
      const intra = page.getByRole('radio', { name: 'Intra-State (CGST+SGST)' });
      const inter = page.getByRole('radio', { name: 'Inter-State (IGST)' });
      await page.getByLabel('State', { exact: true }).selectOption('Maharashtra');
      await until(() => inter.isChecked(), 'inter-state for a buyer in another state');
      await intra.check();
      await page.getByLabel('Customer name').fill('Kiran');
      await page.getByLabel('Email').fill('kiran@example.com');
      await page.getByLabel('Group / Block / Route').fill('Route 7');
      assert.equal(await intra.isChecked(), true, "the cashier's pick stands while the state stays");
      await page.getByLabel('State', { exact: true }).selectOption('Goa');
      await until(() => inter.isChecked(), 'a new state decides again');
      await page.screenshot({ path: join(artifactsDir, 'billing-customer-supply.png'), fullPage: true });

      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.deepEqual([bill.customerEmail, bill.customerGroup, bill.type, bill.customerState], ['kiran@example.com', 'Route 7', 'inter', 'Goa']);
    },
  },
  {
    name: 'a signed bill opened again for editing keeps its signature and custom field and saves without asking again',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kit = product(s, { name: 'Tool Kit', barcode: 'KIT-1', sellPrice: 700, qty: 6 });
      const now = new Date().toISOString();
      const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';
      const signed = {
        id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: 'INV-050', date: now, createdAt: now, customerName: 'Lata', customerPhone: '9000011111',
        category: 'sales', type: 'intra', documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 700, receivedAmount: 700, synced: 0, customField1: 'KA05MN0001',
        items: [{ id: randomUUID(), productId: kit.id, description: 'Tool Kit', qty: 1, rate: 700, gstRate: 0, isTaxInclusive: true }],
        serviceWorkflow: {
          version: 1, companyId: 'default', category: 'sales', signatureRequired: true, status: 'signed', acknowledgmentText: 'Goods received.', conditionLabel: '', conditionText: '',
          checklistItems: [], signatureDataUrl: PNG, signMethod: 'in_shop', signatureReason: 'Customer has no phone', signedAt: now, signedByName: 'Lata', signedByMobile: '9000011111',
        },
      };
      await openShop(page, b, owner, {
        view: 'invoices', seed: { products: [kit], invoices: [signed] },
        settings: { serviceDropoffSigning: { salesSignatureRequired: true, salesAcknowledgment: 'Goods received.' }, templateSettings: { sales: { customFieldTitle1: 'Vehicle No' } } },
      });
      await page.getByRole('cell', { name: 'Lata', exact: true }).click();
      await page.getByRole('dialog', { name: 'Lata' }).getByRole('button', { name: 'Edit', exact: true }).click();
      await page.getByText('Invoice Loaded into Editor').waitFor();
      await page.getByTestId('sign-status').filter({ hasText: 'Signed on this phone' }).waitFor();
      assert.equal(await page.getByLabel('Vehicle No').inputValue(), 'KA05MN0001');
      const indiaDay = new Date(Date.parse(now) + 5.5 * 3600e3).toISOString().slice(0, 10);
      assert.equal(await page.getByLabel('Invoice Date').inputValue(), indiaDay.split('-').reverse().join('/'), "the bill's own date, not an empty field");
      assert.equal(await page.getByRole('button', { name: 'Send sign link first' }).count(), 0, 'no new signature is asked for');
      await page.screenshot({ path: join(artifactsDir, 'billing-customer-edit-signed.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      const bill = await until(async () => (await localRows(page, 'invoices')).find((i) => i.id === signed.id && i.synced === 1 && i.invoiceNo === 'INV-050' && i.updated_at !== undefined), 'the edited bill pushed');
      assert.deepEqual([bill.serviceWorkflow.status, bill.serviceWorkflow.signatureDataUrl, bill.serviceWorkflow.signatureReason, bill.customField1], ['signed', PNG, 'Customer has no phone', 'KA05MN0001']);
    },
  },
  {
    name: 'a service drop-off: checklist and condition on the pad, the signature skipped with a reason, the bill final in the cloud',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const repair = product(s, { name: 'Screen Repair', barcode: 'SRV-1', sellPrice: 800, type: 'service', category: 'service', qty: 10 });
      await openBilling(page, b, owner, { products: [repair] }, {
        serviceDropoffSigning: {
          serviceSignatureRequired: true, serviceAcknowledgment: 'I handed over my phone for repair.', conditionLabel: 'Body condition',
          checklistItems: [{ id: 'sim', label: 'SIM tray' }, { id: 'cover', label: 'Back cover' }],
        },
      });
      await page.getByRole('button', { name: 'Service', exact: true }).click();
      await page.getByLabel('Scan box').fill('SRV-1');
      await page.getByLabel('Scan box').press('Enter');
      const received = page.getByLabel('Items received from customer Screen Repair');
      await received.waitFor();
      await received.getByRole('button', { name: 'Yes' }).first().click();
      await page.getByLabel('Body condition').fill('Scratch on the back');
      await page.getByLabel('Customer name').fill('Arun');
      await page.getByRole('button', { name: 'Cash' }).click();

      // Without a phone the pad opens at once, showing what was received.
      await page.getByRole('button', { name: 'Send sign link first' }).click();
      await page.getByText('Add the customer phone to send a link. You can still sign on this phone or skip.').waitFor();
      const pad = page.getByRole('dialog', { name: 'Customer signature' });
      await pad.getByText('SIM tray: Yes').waitFor();
      await pad.getByText('Back cover: No').waitFor();
      await pad.getByText('Scratch on the back').waitFor();
      await pad.getByText('Use finger on mobile or mouse on PC.', { exact: false }).waitFor();
      await pad.getByRole('button', { name: 'Submit' }).click();
      await page.getByText('Please draw your signature before submitting').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-dropoff-pad.png'), fullPage: true });

      await pad.getByRole('button', { name: 'Skip signature' }).click();
      const reason = page.getByRole('dialog', { name: 'Why skip the signature?' });
      await reason.getByRole('textbox').fill('ok');
      await reason.getByRole('button', { name: 'Skip and save reason' }).click();
      await reason.getByText('Write a short reason. At least a few words.').waitFor();
      await reason.getByRole('textbox').fill('Customer left the phone with a friend');
      await reason.getByRole('button', { name: 'Skip and save reason' }).click();
      await page.getByText('Signature skipped. You can generate the bill.').waitFor();
      await page.getByTestId('sign-status').filter({ hasText: 'Signature skipped' }).waitFor();

      // The preview shows the hand-over the bill will carry.
      await page.getByRole('button', { name: 'Preview' }).click();
      const handover = page.getByTestId('bill-preview').getByRole('region', { name: 'Customer signature' });
      await handover.getByText('SIM tray: Yes').waitFor();
      await handover.getByText('Signature skipped').waitFor();
      await handover.getByText('Scratch on the back').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-dropoff-preview.png') });
      await page.getByRole('button', { name: 'Edit' }).click();

      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const wf = bill.serviceWorkflow;
      assert.deepEqual([wf.status, wf.signMethod, wf.signatureReason, bill.documentStatus], ['skipped', 'skipped', 'Customer left the phone with a friend', 'final']);
      assert.deepEqual(wf.checklistItems, [{ id: 'sim', label: 'SIM tray', answer: 'yes' }, { id: 'cover', label: 'Back cover', answer: 'no' }]);
      assert.equal(wf.conditionLabel, 'Body condition');
      assert.equal(wf.conditionText, 'Scratch on the back');
      const row = await until(() => b.sql(`select (service_workflow->>'status') || '|' || document_status from public.invoices where store_id = '${s}'`), 'the bill in the cloud');
      assert.equal(row, 'skipped|final');
    },
  },
];
