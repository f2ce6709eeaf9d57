// Loans, Rent & Notes against the real local back end: a monthly loan taken three months ago with
// one earlier payment (the editor's installment suggestion and shortfall warning on the way), its
// missed dates, a payment of 2.5 installments moving the next due date two months, a daily late
// fee, a payment's time set afterwards, the statement and ledger PDFs and a receipt on WhatsApp.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { randomUUID } from 'node:crypto';
import { localRows, openShop, openView, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
const monthStart = (ymd, add) => {
  const [y, m] = ymd.split('-').map(Number);
  const i = y * 12 + (m - 1) + add;
  return `${Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-01`;
};
const dmy = (ymd) => ymd.split('-').reverse().join('-');
const addDays = (ymd, n) => new Date(Date.parse(`${ymd}T00:00:00Z`) + n * 86_400_000).toISOString().slice(0, 10);
const slashed = (ymd) => ymd.split('-').reverse().join('/');

async function typeSlowly(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 30 });
}

// A daily loan of ₹100 a day from five days ago, with ₹250 paid three days ago: that day, the missed
// day before it and half of the next. Two days are missed now and today's is due. The words below
// were once English inside the translated counts.
const LOAN_WORDS = {
  hi: (d) => ({
    card: 'ऋण Shop loan', badge: 'छूटे · 2 दिन', missedRow: 'छूटे 2 दिन:', nextDue: `${d(0)} · आज देय`, history: 'भुगतान इतिहास',
    paidFor: `इसके लिए चुकाया: ${d(-3)} + ${d(-4)} (छूटा) + ${d(-2)} के लिए ₹50 (अग्रिम)`, missedDay: `छूटा: ${d(-1)} · 1 दिन`,
    record: 'भुगतान दर्ज करें', head: `अगली देय तारीख: ${d(0)} (आज देय)`, quick: 'छूटे 2 दिन: ₹150', amount: 'राशि (₹)', preview: 'यह भुगतान क्या करेगा',
    addCharge: 'अतिरिक्त शुल्क जोड़ें (देर शुल्क)', chargeTitle: 'अतिरिक्त शुल्क जोड़ें', reason: 'कारण', lateFee: 'देर शुल्क',
    cancel: 'रद्द करें', reportTab: 'ऋण', report: ['रोज़ाना', 'छूटा 2 दिन (₹150.00)', 'समय से ऊपर कोई नहीं'],
    lines: [`आज (${d(0)}) और छूटे 2 दिन (${d(-2)} से ${d(-1)}) चुकाता है।`, `अगली देय: ${d(1)} (कल देय)।`, 'अब भी छूटे: 1 दिन ₹50।'],
  }),
  kn: (d) => ({
    card: 'ಸಾಲ Shop loan', badge: 'ತಪ್ಪಿದ · 2 ದಿನಗಳು', missedRow: 'ತಪ್ಪಿದ 2 ದಿನಗಳು:', nextDue: `${d(0)} · ಇಂದು ಬಾಕಿ`, history: 'ಪಾವತಿ ಇತಿಹಾಸ',
    paidFor: `ಇದಕ್ಕಾಗಿ ಪಾವತಿ: ${d(-3)} + ${d(-4)} (ತಪ್ಪಿದ) + ${d(-2)} ಗಾಗಿ ₹50 (ಮುಂಗಡ)`, missedDay: `ತಪ್ಪಿದೆ: ${d(-1)} · 1 ದಿನ`,
    record: 'ಪಾವತಿ ದಾಖಲಿಸಿ', head: `ಮುಂದಿನ ಬಾಕಿ ದಿನಾಂಕ: ${d(0)} (ಇಂದು ಬಾಕಿ)`, quick: 'ತಪ್ಪಿದ 2 ದಿನಗಳು: ₹150', amount: 'ಮೊತ್ತ (₹)', preview: 'ಈ ಪಾವತಿ ಏನು ಮಾಡುತ್ತದೆ',
    addCharge: 'ಹೆಚ್ಚುವರಿ ಶುಲ್ಕ ಸೇರಿಸಿ (ತಡ ಶುಲ್ಕ)', chargeTitle: 'ಹೆಚ್ಚುವರಿ ಶುಲ್ಕ ಸೇರಿಸಿ', reason: 'ಕಾರಣ', lateFee: 'ತಡ ಶುಲ್ಕ',
    cancel: 'ರದ್ದುಮಾಡಿ', reportTab: 'ಸಾಲಗಳು', report: ['ದೈನಂದಿನ', '2 ದಿನಗಳು (₹150.00)', 'ಯಾವುದೂ ಇಲ್ಲ'],
    lines: [`ಇಂದಿನದು (${d(0)}) ಮತ್ತು ತಪ್ಪಿದ 2 ದಿನಗಳು (${d(-2)} ರಿಂದ ${d(-1)}) ಪಾವತಿಸುತ್ತದೆ.`, `ಮುಂದಿನ ಬಾಕಿ: ${d(1)} (ನಾಳೆ ಬಾಕಿ).`, 'ಇನ್ನೂ ತಪ್ಪಿದೆ: 1 ದಿನ ₹50.'],
  }),
};
const LOAN_ENGLISH = ['Loan', 'Cash', 'Pays', 'missed', 'ahead', 'towards', 'Next due', 'Still missed', 'Due today', 'Due tomorrow', 'Oldest missed day', 'Ended', 'Settled', 'In \\d+ days?', 'and', '/day'];
const englishInLoan = (locator) => locator.evaluate((el, words) => words.filter((w) => new RegExp(`(^|[^\\w])${w}($|[^\\w])`).test(el.innerText)), LOAN_ENGLISH);

export const tests = [
  {
    name: 'loans: a monthly loan with an earlier payment, a payment of 2.5 installments and a daily late fee',
    backend: true,
    timeoutMs: 150_000,
    // Chromium refuses the app link ("Not allowed to launch 'whatsapp://…'") when the hand-over runs after the tap
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      // the WhatsApp hand-over opens a link in a new tab or window: keep it for the test
      await page.addInitScript(() => {
        const keep = (href) => { (window.__opened ??= []).push(String(href)); };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          if (/^(https?|whatsapp):/i.test(this.href) && this.target === '_blank') return void keep(this.href);
          return click.call(this);
        };
        window.open = (href) => { keep(href); return null; };
      });
      await openShop(page, b, owner, { view: 'loansNotes' });
      const today = todayIST();
      const taken = monthStart(today, -3);
      const firstDue = monthStart(today, -2);

      await page.getByRole('heading', { name: 'Loans, Rent & Notes' }).waitFor();
      await page.getByRole('button', { name: 'New Loan / Rent' }).click();
      const editor = page.getByRole('dialog', { name: 'New Loan / Rent Item' });
      await typeSlowly(editor.getByLabel('Title *'), 'Shop rent');
      await typeSlowly(editor.getByLabel('Total Taken Amount (₹) *'), '12000');
      // dates are typed as the shop reads them, day first; the slashes come by themselves
      await typeSlowly(editor.getByLabel('Taken Date *', { exact: true }), slashed(taken).replaceAll('/', ''));
      assert.equal(await editor.getByLabel('Taken Date *', { exact: true }).inputValue(), slashed(taken));
      // a return date in three months: six installments of 2,000 would finish by then
      const giving = monthStart(today, 3);
      await typeSlowly(editor.getByLabel('Giving Date', { exact: true }), slashed(giving).replaceAll('/', ''));
      await editor.getByRole('button', { name: `Use ₹2,000 to finish by ${dmy(giving)}` }).waitFor();
      await typeSlowly(editor.getByLabel('Monthly Amount / Rent (₹) *'), '1000');
      const last = monthStart(today, 9);
      const warning = editor.getByRole('alert');
      await warning.getByText(`₹1,000 per installment finishes on ${dmy(last)}. By ${dmy(giving)} only ₹6,000 is collected (₹6,000 still owed`).waitFor();
      await warning.getByRole('button', { name: 'or Use ₹2,000 per installment (6 installments' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'loans-editor-plan.png'), fullPage: true });
      await warning.getByRole('button', { name: `Use ${dmy(last)}`, exact: true }).click();
      assert.equal(await editor.getByLabel('Giving Date', { exact: true }).inputValue(), slashed(last));
      assert.equal(await editor.getByLabel('Next Due *', { exact: true }).inputValue(), slashed(firstDue));
      await editor.getByLabel(dmy(firstDue)).check();
      const after = editor.getByLabel('After saving:');
      await after.getByText('✓ Paid ₹1,000 for 1 installment').waitFor();
      await after.getByText(/Still to pay: ₹11,000/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'loans-editor.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Create Loan / Rent' }).click();
      await page.getByText('Loan created with 1 earlier payment').waitFor();

      const card = page.getByRole('listitem', { name: 'Loan Shop rent' });
      // last month's installment is missed: its list opens from the card
      await card.getByRole('button', { name: /^Oldest: / }).click();
      const missed = page.getByRole('dialog', { name: 'Missed dates' });
      await missed.getByRole('listitem').filter({ hasText: dmy(monthStart(today, -1)) }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'loans-missed.png'), fullPage: true });
      await missed.getByRole('button', { name: 'Close', exact: true }).click();
      await page.getByLabel('Category', { exact: true }).selectOption('Rent');
      await card.waitFor();
      await card.getByRole('button', { name: 'Record Payment' }).click();
      const pay = page.getByRole('dialog', { name: 'Record Payment' });
      // a quick amount fills the missed installments' sum
      const missedQuick = pay.getByRole('button', { name: /^Missed .+: ₹[\d,]+$/ });
      const quickText = await missedQuick.textContent();
      await missedQuick.click();
      assert.equal(await pay.getByLabel('Amount (₹)').inputValue(), quickText.split('₹').pop().replace(/,/g, ''));
      await pay.getByRole('button', { name: /^Full balance: ₹11,000$/ }).waitFor();
      await typeSlowly(pay.getByLabel('Amount (₹)'), '2500');
      await pay.getByText(/^Pays /).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'loans-payment.png'), fullPage: true });
      await pay.getByRole('button', { name: 'Save Payment' }).click();
      const newDue = monthStart(today, 0);
      await page.getByText(`Paid ₹2,500. Next due date advanced to ${dmy(newDue)}.`).waitFor();
      const loan = await until(async () => (await localRows(page, 'loan_items')).find((l) => l.title === 'Shop rent' && l.nextDueDate === newDue), 'the loan advanced');
      assert.equal(loan.nextDueDate, newDue);

      await card.getByRole('button', { name: 'Add extra charge (late fee)' }).click();
      const charge = page.getByRole('dialog', { name: 'Add Extra Charge' });
      await charge.getByText(/^Ends \d\d-\d\d-\d{4}\. Balance ₹/).waitFor();
      await charge.getByLabel('Daily late fee').check();
      await typeSlowly(charge.getByLabel('Amount per day (₹) *'), '50');
      await typeSlowly(charge.getByLabel('Charge every day from *', { exact: true }), slashed(today));
      await charge.getByText('Adds up every day until the loan amount is paid back. So far: 1 × ₹50 = ₹50.').waitFor();
      await charge.getByRole('button', { name: 'Add Charge' }).click();
      await page.getByText(`Daily charge of ₹50 added from ${dmy(today)}.`).waitFor();
      await card.getByRole('button', { name: 'Payment History' }).click();
      await card.getByText(/Daily Charge/).waitFor();
      const payments = await localRows(page, 'loan_payments');
      assert.deepEqual(payments.map((p) => Number(p.amount)).sort((x, y) => x - y), [-50, 1000, 2500]);
      assert.equal(payments.find((p) => Number(p.amount) === 2500).cyclesAdvanced, 2);
      await until(async () => (await b.sql(`select count(*) from public.loan_payments where store_id = '${owner.storeId}'`)) === '3', 'the payments in the cloud');
      await page.screenshot({ path: join(artifactsDir, 'loans-card.png'), fullPage: true });
      const [download] = await Promise.all([page.waitForEvent('download'), card.getByRole('button', { name: 'Download Loan Statement (PDF)' }).click()]);
      assert.equal(download.suggestedFilename(), `Loan_Statement_Shop_rent_${today}.pdf`);
      const pdf = await download.createReadStream().then(async (stream) => { const chunks = []; for await (const c of stream) chunks.push(c); return Buffer.concat(chunks); });
      assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
      writeFileSync(join(artifactsDir, 'loan-statement.pdf'), pdf);
      await page.getByText(`Downloaded: Loan_Statement_Shop_rent_${today}.pdf`).waitFor();

      // the earlier payment had no time: set it afterwards
      await card.getByRole('button', { name: 'Set time' }).click();
      await card.getByLabel('Payment time').fill('09:15');
      await card.getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByText(`Time saved: ${dmy(firstDue)}, 09:15 AM`).waitFor();
      await card.getByText(`Paid on: ${dmy(firstDue)}, 09:15 AM`, { exact: false }).waitFor();
      const [ledger] = await Promise.all([page.waitForEvent('download'), card.getByRole('button', { name: 'Download PDF', exact: true }).click()]);
      assert.equal(ledger.suggestedFilename(), `Loan_Ledger_Shop_rent_${today}.pdf`);
      const ledgerPdf = await ledger.createReadStream().then(async (stream) => { const chunks = []; for await (const c of stream) chunks.push(c); return Buffer.concat(chunks); });
      assert.equal(ledgerPdf.subarray(0, 5).toString(), '%PDF-');
      writeFileSync(join(artifactsDir, 'loan-ledger.pdf'), ledgerPdf);
      await page.screenshot({ path: join(artifactsDir, 'loans-history.png'), fullPage: true });
      await card.getByRole('button', { name: 'Share Payment Receipt via WhatsApp' }).first().click();
      await page.getByText('Opening WhatsApp to share payment receipt...').waitFor();
      const opened = await until(async () => (await page.evaluate(() => window.__opened ?? [])).at(-1), 'the receipt handed to WhatsApp');
      assert.match(new URL(opened).searchParams.get('text'), /^🧾 \*PAYMENT RECEIPT\*\n/);
    },
  },
  {
    name: 'loans: a note from a quick template with a photo and a phone, its monthly reminder made into a checklist, seen overdue, ticked and done moves to next month; customer requests by scope, one told on WhatsApp, and the note shared',
    backend: true,
    timeoutMs: 150_000,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await page.addInitScript(() => {
        // WhatsApp through the send link: the app link's hidden prompt would swallow later clicks in headless Chromium
        localStorage.setItem('wa_desktop_channel', 'api');
        const keep = (href) => { (window.__opened ??= []).push(String(href)); };
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          if (/^(https?|whatsapp):/i.test(this.href) && this.target === '_blank') return void keep(this.href);
          return click.call(this);
        };
        window.open = (href) => { keep(href); return null; };
      });
      await openShop(page, b, owner, { view: 'loansNotes' });
      await page.getByRole('tab', { name: /^Notes/ }).click();
      await page.getByRole('button', { name: 'New Note' }).click();
      const editor = page.getByRole('dialog', { name: 'New Note' });
      await editor.getByRole('button', { name: 'Electricity Bill' }).click();
      assert.equal(await editor.getByLabel('Title *').inputValue(), 'Pay electricity bill');
      assert.equal(await editor.getByLabel('Category').inputValue(), 'Personal');
      await typeSlowly(editor.getByLabel('Note details'), 'Meter reading\nPay at counter');
      await editor.getByRole('button', { name: 'Make checklist' }).click();
      assert.equal(await editor.getByLabel('Note details').inputValue(), '[ ] Meter reading\n[ ] Pay at counter');
      await editor.locator('input[type="file"]').setInputFiles(join(import.meta.dirname, '..', 'fixtures', 'bill-photo.png'));
      await editor.getByRole('img', { name: 'Attach photo / bill (optional)' }).waitFor({ timeout: 20_000 });
      await editor.getByRole('button', { name: 'Remove photo' }).waitFor();
      await typeSlowly(editor.getByLabel('Phone (WhatsApp)'), '9812345670');
      // two hours ago on an Indian clock
      const past = new Date(Date.now() - 2 * 3600_000 + 5.5 * 3600_000).toISOString();
      await editor.getByLabel('Date', { exact: true }).fill(past.slice(0, 10));
      await editor.getByLabel('Time', { exact: true }).fill(past.slice(11, 16));
      // the template's repeat holds once a reminder is set
      assert.equal(await editor.getByLabel('Repeat').inputValue(), 'monthly');
      await page.screenshot({ path: join(artifactsDir, 'notes-editor.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByText('Note saved').waitFor();
      const saved = await until(async () => (await localRows(page, 'owner_notes')).find((n) => n.title === 'Pay electricity bill'), 'the note stored');
      assert.equal(saved.category, 'Personal');
      assert.equal(saved.phone, '9812345670');
      assert.match(saved.image, /^data:image\/jpeg;base64,/);
      assert.equal(saved.reminderAt, new Date(Date.parse(`${past.slice(0, 16)}:00.000Z`) - 5.5 * 3600_000).toISOString());

      const card = page.getByRole('listitem', { name: 'Note Pay electricity bill' });
      await card.getByTestId('note-badge').filter({ hasText: 'Overdue' }).waitFor();
      await card.getByText('0 of 2 done').waitFor();
      // the tick is saved first, then the card redraws from the stored note
      await card.getByLabel('Meter reading').click();
      await card.getByText('1 of 2 done').waitFor();
      await page.getByRole('button', { name: 'Overdue (1)' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'notes-overdue.png'), fullPage: true });
      await card.getByRole('button', { name: 'Done', exact: true }).click();
      await page.getByText(/^Done — next reminder /).waitFor();
      await page.getByRole('button', { name: 'Overdue (0)' }).waitFor();
      const note = await until(async () => (await localRows(page, 'owner_notes')).find((n) => n.title === 'Pay electricity bill' && new Date(n.reminderAt) > new Date()), 'the reminder moved on');
      assert.equal(note.meta.done, null);
      assert.equal(note.meta.repeat, 'monthly');
      await page.screenshot({ path: join(artifactsDir, 'notes-done.png'), fullPage: true });

      await page.getByRole('tab', { name: 'Customer Requests' }).click();
      await page.getByRole('button', { name: '+ Add Customer Request' }).click();
      const request = page.getByRole('dialog', { name: 'New Customer Request' });
      await typeSlowly(request.getByLabel('Customer name *'), 'Ravi');
      await typeSlowly(request.getByLabel('Item wanted *'), 'Basmati rice');
      await typeSlowly(request.getByLabel('Phone (WhatsApp)'), '9812345670');
      await request.getByRole('button', { name: 'Save', exact: true }).click();
      const ask = page.getByRole('listitem', { name: 'Request Ravi: Basmati rice' });
      await ask.getByTestId('request-status').filter({ hasText: 'Waiting' }).waitFor();
      await page.getByRole('button', { name: '+ Add Customer Request' }).click();
      await typeSlowly(request.getByLabel('Customer name *'), 'Meena');
      await typeSlowly(request.getByLabel('Item wanted *'), 'Mixer jar seal');
      await request.getByLabel('Sales or Service *').selectOption('service');
      await request.getByText('Spare part / service item').waitFor();
      await request.getByLabel('Date', { exact: true }).fill(todayIST());
      await typeSlowly(request.getByLabel('Other notes'), 'Bring the old seal');
      await request.getByRole('button', { name: 'Save', exact: true }).click();
      const seal = page.getByRole('listitem', { name: 'Request Meena: Mixer jar seal' });
      await seal.waitFor();
      const scopes = page.getByRole('group', { name: 'Sales or Service *' });
      await scopes.getByRole('button', { name: 'Service' }).click();
      await ask.waitFor({ state: 'detached' });
      await seal.waitFor();
      await scopes.getByRole('button', { name: 'Sales' }).click();
      await seal.waitFor({ state: 'detached' });
      await ask.waitFor();
      await page.screenshot({ path: join(artifactsDir, 'notes-requests-sales.png'), fullPage: true });
      await scopes.getByRole('button', { name: 'All' }).click();
      await seal.waitFor();
      const stored = await until(async () => (await localRows(page, 'owner_notes')).find((n) => n.title === 'Meena: Mixer jar seal'), 'the service request stored');
      assert.equal(stored.meta.request.scope, 'service');
      assert.equal(stored.body, 'Bring the old seal');
      assert.equal(stored.reminderAt, new Date(Date.parse(`${todayIST()}T10:00:00.000Z`) - 5.5 * 3600_000).toISOString());
      await ask.getByRole('button', { name: 'Mark arrived' }).click();
      await page.getByRole('alert').getByText('Stock came in — tell these customers').waitFor();
      await ask.getByRole('button', { name: 'Tell on WhatsApp' }).click();
      await ask.getByTestId('request-status').filter({ hasText: 'Informed' }).waitFor();
      const told = await until(async () => (await page.evaluate(() => window.__opened ?? [])).at(-1), 'the arrival message handed to WhatsApp');
      const url = new URL(told);
      assert.equal(url.searchParams.get('phone') ?? url.pathname.slice(1), '919812345670');
      assert.match(url.searchParams.get('text'), /^Namaste Ravi,\nThe Basmati rice you asked for has arrived at /);
      const [y, m, d] = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10).split('-');
      await ask.getByText(`Told on ${d}-${m}-${y}`).waitFor();
      await ask.getByRole('button', { name: 'Call' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'notes-request.png'), fullPage: true });

      await page.getByRole('tab', { name: 'Notes', exact: true }).click();
      await card.getByRole('button', { name: 'WhatsApp' }).click();
      const shared = new URL(await until(async () => (await page.evaluate(() => window.__opened ?? [])).find((h) => /Pay%20electricity|Pay\+electricity|Pay electricity/.test(decodeURIComponent(h))), 'the note handed to WhatsApp'));
      assert.equal(shared.searchParams.get('phone') ?? shared.pathname.slice(1), '919812345670');
      assert.match(shared.searchParams.get('text'), /^\*Pay electricity bill\* \(.+\)\n\n\[x\] Meter reading\n\[ \] Pay at counter$/);
    },
  },
{
    name: 'loans: a daily loan with missed and due days reads in Hindi and Kannada, its payment preview included',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const today = todayIST();
      const d = (n) => dmy(addDays(today, n));
      for (const lang of ['hi', 'kn']) {
        const w = LOAN_WORDS[lang](d);
        const p = lang === 'hi' ? page : await (await newContext()).newPage();
        await p.setViewportSize({ width: 1280, height: 800 });
        const owner = await b.createOwner();
        const loanId = randomUUID();
        const at = { storeId: owner.storeId, store_id: owner.storeId, companyId: 'default', company_id: 'default', synced: 0 };
        await openShop(p, b, owner, {
          view: 'loansNotes', language: lang, seed: {
            loan_items: [{ ...at, id: loanId, title: 'Shop loan', category: 'Loan', repeat: 'daily', takenAmount: 1000, repayAmount: 1000, monthlyAmount: 100,
              takenDate: addDays(today, -5), nextDueDate: addDays(today, -4), givingDate: null, payFrom: 'business', archivedAt: null, createdAt: new Date().toISOString() }],
            loan_payments: [{ ...at, id: randomUUID(), loanItemId: loanId, loan_item_id: loanId, amount: 250, paidDate: addDays(today, -3),
              paidAt: `${addDays(today, -3)}T06:30:00.000Z`, forDueDate: addDays(today, -3), isExtra: false, mode: 'Cash', pocket: 'loan_only' }],
          },
        });
        const card = p.getByRole('listitem', { name: w.card });
        await card.getByTestId('loan-badge').filter({ hasText: w.badge }).waitFor({ timeout: 30_000 });
        await card.getByText(w.missedRow, { exact: true }).waitFor();
        assert.equal(await card.getByTestId('loan-next-due').textContent(), w.nextDue);
        await card.getByRole('button', { name: w.history }).click();
        // the line of what the payment paid for holds its date and pocket below it
        await until(async () => (await card.innerText()).split('\n').includes(w.paidFor), `what the payment paid for in ${lang}`);
        await card.getByText(w.missedDay, { exact: true }).waitFor();
        assert.deepEqual(await englishInLoan(card), []);
        await p.screenshot({ path: join(artifactsDir, `loans-${lang}-card.png`) });

        await card.getByRole('button', { name: w.record, exact: true }).click();
        const pay = p.getByRole('dialog', { name: w.record });
        await pay.getByText(w.head, { exact: true }).waitFor();
        await pay.getByRole('button', { name: w.quick, exact: true }).waitFor();
        await typeSlowly(pay.getByLabel(w.amount), '200');
        const preview = pay.getByRole('list', { name: w.preview });
        await until(async () => JSON.stringify(await preview.getByRole('listitem').allTextContents()) === JSON.stringify(w.lines), `the ${lang} payment preview`);
        assert.deepEqual(await englishInLoan(pay), []);
        await p.screenshot({ path: join(artifactsDir, `loans-${lang}-payment.png`) });
        await pay.getByRole('button', { name: w.cancel, exact: true }).click();
        // a late fee's reason starts in the shop's language
        await card.getByRole('button', { name: w.addCharge, exact: true }).click();
        const charge = p.getByRole('dialog', { name: w.chargeTitle });
        assert.equal(await charge.getByLabel(w.reason).inputValue(), w.lateFee);
        await charge.getByRole('button', { name: w.cancel, exact: true }).click();

        // the loans report words the same states
        await openView(p, 'reports');
        await p.getByRole('tab', { name: w.reportTab, exact: true }).click();
        const report = p.getByRole('region', { name: w.reportTab, exact: true });
        await report.getByText('Shop loan').waitFor({ timeout: 20_000 });
        const text = await report.innerText();
        for (const words of w.report) assert.ok(text.includes(words), `${words} in the ${lang} loans report: ${text}`);
        assert.deepEqual(['None', 'Daily', 'after', 'days'].filter((x) => text.includes(x)), []);
        await p.screenshot({ path: join(artifactsDir, `loans-${lang}-report.png`) });
      }
    },
  },
];
