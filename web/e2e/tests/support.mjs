// Support against the real local back end: an owner opens a ticket and sends a picture with it,
// the support team's reply comes in within the 10-second reload with its unread count, and a
// staff member is told support is for owners.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { backend, staffPassword } from '../backend.mjs';
import { openShop } from '../shop.mjs';

const picture = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'cloud', 'tests', 'fixtures', 'scan-bill.png');

export const tests = [
  {
    name: 'support: a ticket with a picture, the team reply arriving with its unread count, and staff kept out',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir, newContext }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'support' });
      await page.getByRole('button', { name: /My Support Tickets/ }).click();
      await page.getByText('No support tickets yet. Tap New Ticket if you need help.').waitFor();
      await page.getByRole('button', { name: 'New Ticket' }).click();
      await page.getByRole('button', { name: 'Send Ticket' }).click();
      await page.getByText('Please fill in all fields.').waitFor();
      await page.getByLabel('Subject').pressSequentially('Printer does not print', { delay: 30 });
      await page.getByLabel('Category').selectOption('billing');
      await page.getByLabel('Message').pressSequentially('The bill comes out blank.', { delay: 20 });
      await page.getByRole('button', { name: 'Send Ticket' }).click();
      await page.getByText(/Ticket submitted!/).waitFor();
      const row = page.getByRole('button', { name: /Printer does not print/ });
      await row.waitFor();
      assert.match(await row.innerText(), /Billing · Open/);

      await row.click();
      const chat = page.getByRole('region', { name: 'Printer does not print' });
      await chat.getByText('The bill comes out blank.').waitFor();
      await chat.getByLabel('Attach image').setInputFiles(picture);
      await chat.getByRole('button', { name: 'Send Image' }).click();
      const sent = chat.getByRole('img', { name: 'Picture sent with the ticket' });
      await sent.waitFor();
      await page.waitForFunction(() => [...document.querySelectorAll('img')].some((i) => i.alt === 'Picture sent with the ticket' && i.complete && i.naturalWidth > 0));
      await page.screenshot({ path: join(artifactsDir, 'support-ticket-picture.png'), fullPage: true });

      // the team answers; the list's reload shows it unread within 10 s
      await chat.getByRole('button', { name: 'Back' }).click();
      await b.sql(`insert into kestrova_support.messages (ticket_id, sender_type, message)
        select id, 'admin', 'Please check the paper roll.' from kestrova_support.tickets where owner_id = '${owner.userId}';
        update kestrova_support.tickets set owner_unread = owner_unread + 1 where owner_id = '${owner.userId}'`);
      await page.getByRole('button', { name: /Printer does not print/ }).getByText('1 unread').waitFor({ timeout: 12_000 });
      await page.screenshot({ path: join(artifactsDir, 'support-unread.png'), fullPage: true });
      await page.getByRole('button', { name: /Printer does not print/ }).click();
      await chat.getByText('Please check the paper roll.').waitFor();
      await chat.getByRole('button', { name: 'Back' }).click();
      // reading the reply clears its count
      await page.getByRole('button', { name: /Printer does not print/ }).getByText('1 unread').waitFor({ state: 'detached' });

      const staff = await b.createStaff(owner, { pin: '5678', permissions: {} });
      const ctx = await newContext();
      const staffPage = await ctx.newPage();
      await openShop(staffPage, b, { email: staff.email, password: staffPassword('5678'), storeId: owner.storeId, userId: staff.id }, { view: 'support' });
      await staffPage.getByText('Support is available for store owners only.').waitFor();
      await staffPage.screenshot({ path: join(artifactsDir, 'support-staff.png') });
    },
  },
  {
    name: 'support: the assistant suggests a matching FAQ, and an unanswered question with a phone number becomes an escalation ticket',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'support' });
      await page.getByRole('button', { name: /Ask AI Assistant/ }).click();
      const ask = page.getByLabel('Ask a question...');
      await ask.pressSequentially('how do I create a bill', { delay: 25 });
      await ask.press('Enter');
      const suggestion = page.getByRole('button', { name: /How do I create a bill\?/ });
      await suggestion.waitFor();
      await page.screenshot({ path: join(artifactsDir, 'support-assistant-suggestion.png'), fullPage: true });
      await suggestion.click();
      await page.getByText(/Open Billing, add products by search or barcode scan/).last().waitFor();
      await page.getByRole('tab', { name: 'Assistant' }).click();

      await ask.pressSequentially('the screen smells of smoke', { delay: 20 });
      await ask.press('Enter');
      await page.getByText(/share your 10-digit mobile number/).waitFor();
      await ask.pressSequentially('+91 98765 43210', { delay: 30 });
      await ask.press('Enter');
      await page.getByText('✅ Thank you! Your request is registered and our team will contact you shortly on 9876543210.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'support-assistant-escalation.png'), fullPage: true });
      const message = await b.sql(`select message from kestrova_support.messages m join kestrova_support.tickets t on t.id = m.ticket_id
        where t.owner_id = '${owner.userId}' and t.subject = 'AI Chat Escalation'`);
      assert.match(message, /^Customer Phone: 9876543210\n\nCustomer: how do I create a bill\nAI: Open Billing/);
      assert.match(message, /Customer: \+91 98765 43210$/);
    },
  },
  {
    name: 'support: a tutorial plays in the embedded player with its video id, and a Facebook one is sent to the browser',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into kestrova_support.tutorials (title, description, category, url, sort_order) values
        ('First bill in a minute', 'Billing basics', 'Billing', 'https://youtube.com/shorts/dQw4w9WgXcQ', 1),
        ('Stock tips', 'From our page', 'Stock', 'https://www.facebook.com/watch/?v=123', 2)`);
      // the service's player and still are answered here, so nothing leaves the machine
      await page.route('https://www.youtube-nocookie.com/**', (r) => r.fulfill({ status: 204 }));
      const still = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+M8AAwUBAb8gqNcAAAAASUVORK5CYII=', 'base64');
      await page.route('https://i.ytimg.com/**', (r) => r.fulfill({ contentType: 'image/png', body: still }));
      await openShop(page, b, owner, { view: 'support' });
      await page.getByRole('button', { name: /Video Tutorials/ }).click();
      // the category chips and the search narrow the list
      await page.getByRole('group', { name: 'Video categories' }).getByRole('button', { name: 'Stock', exact: true }).click();
      await page.getByRole('button', { name: /First bill in a minute/ }).waitFor({ state: 'detached' });
      await page.getByLabel('Search video guides...').pressSequentially('billing', { delay: 40 });
      await page.getByText('No tutorial videos found').waitFor();
      await page.getByRole('button', { name: 'Clear search' }).click();
      await page.getByRole('button', { name: /First bill in a minute/ }).click();
      const player = page.getByRole('dialog', { name: 'First bill in a minute' });
      const frame = player.locator('iframe');
      await frame.waitFor();
      assert.match(await frame.getAttribute('src'), /^https:\/\/www\.youtube-nocookie\.com\/embed\/dQw4w9WgXcQ\?autoplay=1&rel=0&playsinline=1&origin=/);
      await page.screenshot({ path: join(artifactsDir, 'support-video-player.png') });
      await page.keyboard.press('Escape');
      await player.waitFor({ state: 'detached' });

      await page.getByRole('button', { name: /Stock tips/ }).click();
      const outside = page.getByRole('dialog', { name: 'Stock tips' });
      await outside.getByText('This video is hosted on an external platform and will open directly in your browser.').waitFor();
      // the browser's new tab gets a stand-in page
      await page.context().route('https://www.facebook.com/**', (r) => r.fulfill({ contentType: 'text/html', body: '<p>video</p>' }));
      const tab = page.waitForEvent('popup');
      await outside.getByRole('button', { name: 'Watch in Browser' }).click();
      assert.equal((await tab).url(), 'https://www.facebook.com/watch/?v=123');
      await outside.getByRole('button', { name: 'Close' }).click();
      await outside.waitFor({ state: 'detached' });
    },
  },
  {
    name: 'support: a voice note recorded from the microphone is sent with the ticket and plays back',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into kestrova_support.tickets (owner_id, subject) values ('${owner.userId}', 'Scanner beeps');
        insert into kestrova_support.messages (ticket_id, sender_type, message) select id, 'owner', 'It beeps twice.' from kestrova_support.tickets where owner_id = '${owner.userId}'`);
      // a stand-in microphone: a steady tone, started once the page asks (after the tap)
      await page.addInitScript(() => {
        navigator.mediaDevices.getUserMedia = async () => {
          const ctx = new AudioContext();
          await ctx.resume();
          const tone = ctx.createOscillator();
          const out = ctx.createMediaStreamDestination();
          tone.connect(out);
          tone.start();
          return out.stream;
        };
      });
      await openShop(page, b, owner, { view: 'support' });
      await page.getByRole('button', { name: /My Support Tickets/ }).click();
      await page.getByRole('button', { name: /Scanner beeps/ }).click();
      const chat = page.getByRole('region', { name: 'Scanner beeps' });
      await chat.getByText('It beeps twice.').waitFor();
      await chat.getByRole('button', { name: 'Record voice message' }).click();
      await chat.getByText('2 s').waitFor({ timeout: 10_000 });
      await chat.getByRole('button', { name: 'Stop and send' }).click();
      const note = chat.locator('audio[aria-label="Voice message"]');
      await note.waitFor({ timeout: 20_000 });
      const kept = await b.sql(`select m.attachment_type || ':' || length(x.bytes) from kestrova_support.messages m join kestrova_support.media x on x.id = m.media_id
        join kestrova_support.tickets t on t.id = m.ticket_id where t.owner_id = '${owner.userId}'`);
      assert.match(kept, /^audio:\d{3,}$/);
      // it plays: the element loads the note and its time moves
      const played = await note.evaluate(async (a) => {
        a.muted = true;
        await a.play();
        await new Promise((r) => setTimeout(r, 800));
        return a.currentTime;
      });
      assert.ok(played > 0.2, `played ${played} s`);
      await page.screenshot({ path: join(artifactsDir, 'support-voice-note.png'), fullPage: true });
    },
  },
];
