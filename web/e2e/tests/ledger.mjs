// The credit ledger against the real back end: a customer with three credit bills pays part, the
// Ledger Book, the statement and the Customer Hub show one balance, the statement prints to PDF;
// staff are turned away from khata money by the back end itself, not only by the screen.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';

async function signedInPage(newContext, b, email, password) {
  const { session } = await b.signIn(email, password);
  const context = await newContext({ viewport: { width: 1280, height: 900 } });
  const host = new URL(b.url).hostname.split('.')[0];
  await context.addInitScript(
    ([key, value]) => {
      if (!sessionStorage.getItem('e2e-seeded')) {
        localStorage.setItem(key, value);
        sessionStorage.setItem('e2e-seeded', '1');
      }
      // the print dialog would block a headless run; remember that it was asked for
      window.print = () => { window.__printed = (window.__printed ?? 0) + 1; };
      // links to WhatsApp open outside the app; keep them for the test instead
      window.open = (url) => { (window.__opened ??= []).push(String(url)); return null; };
      // as is a link the app clicks open in a new tab
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (this.target === '_blank' && /^(https?|whatsapp):/i.test(this.href)) return void (window.__opened ??= []).push(this.href);
        return click.call(this);
      };
    },
    [`sb-${host}-auth-token`, JSON.stringify(session)],
  );
  const page = await context.newPage();
  page.on('console', (msg) => process.env.KESTROVA_E2E_DEBUG && console.log(`  [page] ${msg.type()}: ${msg.text()}`));
  return page;
}

/** Writes rows straight into the app's local database, as a sync would have left them. */
function seedLocal(page, tables) {
  return page.evaluate(async (tables) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open('KestrovaDB');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    await new Promise((resolve, reject) => {
      const tx = db.transaction(Object.keys(tables), 'readwrite');
      for (const [name, rows] of Object.entries(tables)) for (const row of rows) tx.objectStore(name).put(row);
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }, tables);
}

const daysAgo = (n) => new Date(Date.now() - n * 86_400_000).toISOString();

export const tests = [
  {
    name: 'three credit bills, a part payment: one balance in the Ledger Book, the statement and the Customer Hub; the statement prints to PDF',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await signedInPage(newContext, b, owner.email, owner.password);
      await page.goto(b.origin + '/#ledger');
      await page.getByRole('heading', { name: 'Ledger Book (Khata)' }).waitFor({ timeout: 30_000 });

      const bill = (id, no, total, ago) => ({
        id, invoiceNo: no, date: daysAgo(ago), createdAt: daysAgo(ago), grandTotal: total, total, paymentMethod: 'credit', category: 'sales', type: 'intra',
        customerName: 'Meena Stores', customerPhone: '9876501234', storeId: owner.storeId, companyId: 'default', status: 'Unpaid', payments: [],
        items: [{ name: 'Rice 25kg', qty: 2 }], synced: 0, updated_at: daysAgo(ago),
      });
      await seedLocal(page, {
        invoices: [
          bill('00000000-0000-4000-8000-00000000b001', 'INV-101', 1000, 10),
          bill('00000000-0000-4000-8000-00000000b002', 'INV-102', 500, 8),
          bill('00000000-0000-4000-8000-00000000b003', 'INV-103', 700, 6),
        ],
        customers: [{ id: '00000000-0000-4000-8000-00000000c001', name: 'Meena Stores', phone: '9876501234', companyId: 'default', storeId: owner.storeId, synced: 0 }],
      });
      await page.reload();
      await page.getByRole('heading', { name: 'Ledger Book (Khata)' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: 'All Time' }).click();
      const toCollect = page.getByTestId('ledger-to-collect');
      await page.waitForFunction(() => document.querySelector('[data-testid="ledger-to-collect"]')?.textContent === '₹2,200.00', null, { timeout: 20_000 })
        .catch(async (e) => {
          await page.screenshot({ path: join(artifactsDir, 'ledger-seed-failed.png') });
          throw new Error(`${e.message}; shown ${await toCollect.textContent()}; rows ${await page.evaluate(async () => new Promise((r) => { const q = indexedDB.open('KestrovaDB'); q.onsuccess = () => { const g = q.result.transaction('invoices').objectStore('invoices').count(); g.onsuccess = () => r(g.result); }; }))}`);
        });

      const row = page.getByTestId('ledger-party').filter({ hasText: 'Meena Stores' });
      await row.getByRole('button', { name: 'Receive' }).click();
      const dialog = page.getByRole('dialog', { name: 'Receive Payment' });
      await dialog.getByText('Max: ₹2,200.00').waitFor();
      await dialog.getByLabel('Amount (₹)').fill('1200');
      await dialog.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Received ₹1200. Updated 2 invoices.').waitFor();
      await page.waitForFunction(() => document.querySelector('[data-testid="ledger-to-collect"]')?.textContent === '₹1,000.00', null, { timeout: 10_000 });
      assert.equal(await toCollect.textContent(), '₹1,000.00');
      await page.screenshot({ path: join(artifactsDir, 'ledger-book-after-payment.png') });

      await row.getByRole('button', { name: 'View Details' }).click();
      const statement = page.getByRole('complementary', { name: 'Statement of Meena Stores' });
      await statement.waitFor();
      assert.equal(await statement.getByTestId('statement-to-collect').textContent(), '₹1,000.00');
      // oldest bill paid in full, the second in part, the newest untouched
      assert.equal(await statement.getByTestId('statement-row').count(), 5);
      await statement.getByText('Due now + ₹300.00').waitFor();
      await statement.getByText('Due now + ₹700.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'ledger-statement.png') });

      await statement.getByRole('button', { name: 'PDF' }).click();
      await page.getByText(/^PDF downloaded: Ledger_Meena_Stores_\d{4}-\d{2}-\d{2}\.pdf$/).waitFor();
      // the print waits for the pictures' device copies first
      await page.waitForFunction(() => window.__printed === 1, null, { timeout: 10_000 });
      assert.ok(await page.evaluate(() => document.body.classList.contains('ledger-printing')));
      await page.emulateMedia({ media: 'print' });
      const sheet = page.getByTestId('ledger-statement-sheet');
      assert.ok(await sheet.isVisible(), 'only the statement sheet prints');
      assert.match(await sheet.textContent(), /Amount to collect₹1,000\.00/);
      const pdfPath = join(artifactsDir, 'ledger-statement.pdf');
      await page.pdf({ path: pdfPath, format: 'A4', printBackground: true });
      assert.ok(statSync(pdfPath).size > 5_000, 'the statement PDF has content');
      await page.emulateMedia({ media: 'screen' });
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));

      await statement.getByRole('button', { name: 'Close statement' }).click();
      await page.getByRole('button', { name: 'Customers' }).click();
      await page.getByRole('heading', { name: 'Customer Hub' }).waitFor();
      await page.getByRole('button', { name: 'All Time' }).click();
      await page.getByTestId('customer-row').filter({ hasText: 'Meena Stores' }).getByText('Due ₹1,000.00').waitFor();
      assert.equal(await page.getByTestId('customers-to-collect').textContent(), '₹1,000.00');
      // a range typed day first: From today (To is already today) is the Today filter
      const todayDmy = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10).split('-').reverse().join('/');
      const from = page.getByLabel('From', { exact: true });
      await from.click();
      await from.press('ControlOrMeta+a');
      await from.press('Backspace');
      await from.pressSequentially(todayDmy.replaceAll('/', ''), { delay: 150 });
      await page.getByRole('button', { name: 'Today', pressed: true }).waitFor();
      assert.equal(await from.inputValue(), todayDmy);
      await page.screenshot({ path: join(artifactsDir, 'customer-hub.png') });
    },
  },
  {
    name: 'a staff member without the owner\'s rights is refused khata money by the screen and by the back end',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '2468', permissions: { ledgerView: true, customersView: true } });

      const { client } = await b.signIn(staffEmail(staff.phone), staffPassword('2468'));
      const entry = { store_id: owner.storeId, type: 'debit', amount: 500, date: new Date().toISOString(), description: JSON.stringify({ partyName: 'Ravi', accountType: 'business' }) };
      const refused = await client.from('ledger_entries').insert(entry);
      assert.equal(refused.error?.code, '42501', `staff insert: ${JSON.stringify(refused.error)}`);
      const expense = await client.from('expenses').insert({ store_id: owner.storeId, category: 'Khata Given', amount: 500 });
      assert.equal(expense.error?.code, '42501', 'staff cannot write the expense of credit given');
      const ok = await owner.client.from('ledger_entries').insert(entry);
      assert.equal(ok.error, null, 'the owner may');

      const page = await signedInPage(newContext, b, staffEmail(staff.phone), staffPassword('2468'));
      await page.goto(b.origin + '/#ledger');
      await page.getByRole('heading', { name: 'Ledger Book (Khata)' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: '+ Give Credit (Diye)' }).click();
      const dialog = page.getByRole('dialog', { name: 'Give Credit (Maine Diye)' });
      await dialog.getByLabel('Customer / Party Name *').fill('Ravi');
      await dialog.getByLabel('Amount Given (₹) *').fill('500');
      await dialog.getByRole('button', { name: 'Give Credit' }).click();
      await page.getByText('Only the store owner can give credit').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'ledger-staff-refused.png') });
    },
  },
  {
    name: 'a credit-reminder campaign: created, resumed and sent, with the customer\'s own balance in an encoded link',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await signedInPage(newContext, b, owner.email, owner.password);
      await page.goto(b.origin + '/#customers');
      await page.getByRole('heading', { name: 'Customer Hub' }).waitFor({ timeout: 30_000 });
      await seedLocal(page, {
        invoices: [{
          id: '00000000-0000-4000-8000-00000000b101', invoiceNo: 'INV-7', date: daysAgo(3), grandTotal: 1000, paymentMethod: 'credit', category: 'sales',
          customerName: 'R&D Traders #2', customerPhone: '9876501299', storeId: owner.storeId, companyId: 'default', payments: [], items: [], synced: 0,
        }],
        customers: [{ id: '00000000-0000-4000-8000-00000000c101', name: 'R&D Traders #2', phone: '9876501299', companyId: 'default', storeId: owner.storeId, synced: 0 }],
      });
      await page.reload();
      await page.getByRole('heading', { name: 'Customer Hub' }).waitFor({ timeout: 30_000 });
      await page.getByTestId('customer-row').filter({ hasText: 'R&D Traders #2' }).getByText('Due ₹1,000.00').waitFor({ timeout: 20_000 });

      await page.getByRole('button', { name: 'WhatsApp Campaign' }).click();
      const dialog = page.getByRole('dialog', { name: 'WhatsApp Campaign Dashboard' });
      await dialog.getByText('No Campaigns Saved Yet').waitFor();
      await dialog.getByRole('button', { name: 'Create Campaign' }).click();
      const editor = page.getByRole('dialog', { name: 'Create New Campaign' });
      await editor.getByLabel('Campaign Name').fill('Dues reminder');
      await editor.getByLabel('Target Category').selectOption('credit');
      await editor.getByRole('button', { name: 'Save Campaign' }).click();
      await page.getByText('Campaign Created Successfully!').waitFor();
      await dialog.getByText('Sent: 0 / 1').waitFor();
      await dialog.getByRole('button', { name: 'Resume' }).click();
      const send = page.getByRole('dialog', { name: 'Campaign: Dues reminder' });
      await send.getByRole('button', { name: 'Send to R&D Traders #2 (1 left)' }).click();
      await send.getByText('Progress: 1 of 1 sent').waitFor();
      await send.getByText('All Campaign Customers Processed!').waitFor();
      // the opener first tries the WhatsApp app, then hands over the chat link
      await page.waitForFunction(() => (window.__opened ?? []).length > 0, null, { timeout: 15_000 });
      const [link] = await page.evaluate(() => window.__opened ?? []);
      const url = new URL(link);
      // a chat link (wa.me/<number>) or the desktop send link (…/send?phone=<number>)
      assert.equal(url.searchParams.get('phone') ?? url.pathname.slice(1), '919876501299');
      assert.deepEqual([...url.searchParams.keys()].filter((k) => k !== 'phone'), ['text'], 'the name\'s & and # stay inside the message');
      const text = url.searchParams.get('text');
      assert.match(text, /^Dear R&D Traders #2,/);
      assert.match(text, /outstanding balance of \*₹1000\.00\*/);
      await page.screenshot({ path: join(artifactsDir, 'campaign-sent.png') });
    },
  },
];
