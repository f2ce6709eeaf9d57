// The frame's floating assistant button against the real local back end: it keeps clear of the
// billing screen's controls on a desktop and a phone (scrolled to the top and to the bottom), is
// absent from the till, and a staff member reaches the shop owner's
// assistant through it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { openShop, openView, product } from '../shop.mjs';

const FAB = 'Open Kestrova AI assistant';

// Names of the visible controls the button's box overlaps, with every scroller at its top and then
// at its bottom.
// Leaves the screen scrolled to the bottom, for the screenshot.
async function controlsUnderButton(page) {
  return page.evaluate(async () => {
    const fab = document.querySelector('[data-kestrova-ai-fab="1"]');
    if (!fab) return ['(no button)'];
    const scrollers = [document.scrollingElement, ...[...document.querySelectorAll('*')].filter((el) => el.scrollHeight > el.clientHeight + 2 && /auto|scroll/.test(getComputedStyle(el).overflowY))];
    const hits = new Set();
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    for (const end of ['top', 'bottom']) {
      for (const el of scrollers) el.scrollTop = end === 'top' ? 0 : el.scrollHeight;
      await frame();
      const f = fab.getBoundingClientRect();
      for (const el of document.querySelectorAll('button, a[href], input, select, textarea, [role="button"], [role="tab"]')) {
        if (el === fab || fab.contains(el)) continue;
        const r = el.getBoundingClientRect();
        if (!r.width || !r.height || getComputedStyle(el).visibility === 'hidden') continue;
        if (r.right <= f.left || r.left >= f.right || r.bottom <= f.top || r.top >= f.bottom) continue;
        // only what a person could actually reach at that spot, not a control hidden behind another layer
        const x = Math.max(r.left, f.left) + 1, y = Math.max(r.top, f.top) + 1;
        const stack = document.elementsFromPoint(Math.min(x, f.right - 1), Math.min(y, f.bottom - 1));
        if (!stack.some((s) => s === el || el.contains(s))) continue;
        hits.add(`${end}: ${(el.getAttribute('aria-label') || el.textContent || el.tagName).trim().slice(0, 40)}`);
      }
    }
    return [...hits];
  });
}

// What a person could tap under the button as the screen stands now: at points over its box, the
// first thing below it that is, or sits in, a control or shows a pointer.
const underButtonNow = (page) => page.evaluate(() => {
  const fab = document.querySelector('[data-kestrova-ai-fab="1"]');
  if (!fab) return ['(no button)'];
  const f = fab.getBoundingClientRect();
  const hits = new Set();
  for (let i = 0; i < 5; i++) for (let j = 0; j < 5; j++) {
    const x = f.left + 0.5 + ((f.width - 1) * i) / 4, y = f.top + 0.5 + ((f.height - 1) * j) / 4;
    const under = document.elementsFromPoint(x, y).find((el) => !fab.contains(el));
    if (!under) continue;
    const control = under.closest('button, a[href], input, select, textarea, [role="button"], [role="tab"]');
    if (control || getComputedStyle(under).cursor === 'pointer') hits.add(((control ?? under).getAttribute('aria-label') || (control ?? under).textContent || under.tagName).trim().slice(0, 40));
  }
  return [...hits];
});

export const tests = [
  {
    name: 'assistant: the floating button keeps clear of the billing controls on a desktop and a phone and is absent from the till',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const products = [
        product(s, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, category: 'Grocery' }),
        product(s, { name: 'Neem Soap', sellPrice: 40, qty: 10, category: 'Toiletries' }),
        product(s, { name: 'Blue Pen', sellPrice: 20, qty: 30, category: 'Stationery' }),
      ];
      await page.setViewportSize({ width: 1280, height: 800 });
      await openShop(page, b, owner, { view: 'billing', seed: { products } });
      await page.getByRole('button', { name: FAB }).waitFor();
      await page.getByRole('button', { name: 'Save & Print' }).first().waitFor();
      const underBilling = await controlsUnderButton(page);
      await page.screenshot({ path: join(artifactsDir, 'assistant-billing-desktop.png') });
      assert.deepEqual(underBilling, [], 'billing at 1280×800');

      // the till's cart column runs down to Checkout at the right edge: no button there
      await openView(page, 'touchpos');
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).click();
      await page.getByRole('button', { name: 'Checkout ₹120.00' }).waitFor();
      assert.equal(await page.getByRole('button', { name: FAB }).count(), 0);
      await page.screenshot({ path: join(artifactsDir, 'assistant-touchpos-desktop.png') });

      await page.setViewportSize({ width: 390, height: 844 });
      await openView(page, 'billing');
      await page.getByRole('button', { name: FAB }).waitFor();
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      const underPhone = await controlsUnderButton(page);
      await page.screenshot({ path: join(artifactsDir, 'assistant-billing-phone.png') });
      assert.deepEqual(underPhone, [], 'billing on a phone');

      // the panel opens over the screen and Escape closes it
      await page.getByRole('button', { name: FAB }).click();
      const panel = page.getByRole('dialog', { name: 'Kestrova AI Assistant' });
      await panel.getByText('Instant help for billing & stock').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'assistant-panel-phone.png') });
      await page.keyboard.press('Escape');
      await panel.waitFor({ state: 'detached' });
    },
  },
  {
    name: "assistant: a staff member asks through the button and the answer lands in the shop owner's chat",
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '5678', permissions: { invoicesCreate: true } });
      await openShop(page, b, { email: staff.email, password: staffPassword('5678'), storeId: owner.storeId, userId: staff.id }, { view: 'billing' });
      await page.getByRole('button', { name: FAB }).click();
      const panel = page.getByRole('dialog', { name: 'Kestrova AI Assistant' });
      const ask = panel.getByLabel('Ask a question...');
      // sending waits for the owner's address, looked up from the store
      await ask.waitFor();
      await page.waitForFunction(() => !document.querySelector('[aria-label="Ask a question..."]')?.disabled, null, { timeout: 15_000 });
      await ask.pressSequentially('how do I create a bill', { delay: 25 });
      await ask.press('Enter');
      await panel.getByText(/Open Billing, add products by search or barcode scan/).first().waitFor({ timeout: 20_000 });
      await page.screenshot({ path: join(artifactsDir, 'assistant-staff-answer.png') });
      const kept = await b.sql(`select string_agg(role || ':' || content, ' | ' order by id) from kestrova_support.assistant_messages where owner_id = '${owner.userId}'`);
      assert.match(kept, /^user:how do I create a bill \| assistant:Open Billing/);
    },
  },
  {
    name: 'assistant: on a phone the button keeps off every card control as a long list scrolls under it, and still opens',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const products = Array.from({ length: 30 }, (_, i) => product(owner.storeId, { name: `Item ${String(i + 1).padStart(2, '0')} Basmati Rice 5kg`, sellPrice: 300 + i, qty: 5 + i, category: 'Grocery' }));
      await page.setViewportSize({ width: 390, height: 844 });
      await openShop(page, b, owner, { view: 'inventory', seed: { products } });
      await page.getByText('Item 01 Basmati Rice 5kg').first().waitFor({ timeout: 30_000 });
      const fab = page.getByRole('button', { name: FAB });
      await fab.waitFor();
      const covered = [];
      let tuckedSeen = false;
      // scrolls the screen top to bottom a step at a time, checking what is under the button at each stop
      const walk = async (label) => {
        for (let step = 0; step < 80; step++) {
          const end = await page.evaluate((y) => {
            window.scrollTo(0, y);
            const el = document.scrollingElement;
            return el.scrollTop + el.clientHeight >= el.scrollHeight - 2;
          }, step * 160);
          // the button settles a frame or so after the scroll; a person sees the settled screen
          let hits = [];
          for (let i = 0; i < 20; i++) {
            hits = await underButtonNow(page);
            if (!hits.length) break;
            await page.waitForTimeout(100);
          }
          if (hits.length) covered.push(`${label} ${step * 160}px: ${hits.join(', ')}`);
          if (await fab.getAttribute('data-tucked')) {
            if (!tuckedSeen) await page.screenshot({ path: join(artifactsDir, `assistant-phone-tucked-${label}.png`) });
            tuckedSeen = true;
          }
          if (end) break;
        }
      };
      await walk('inventory');
      await page.screenshot({ path: join(artifactsDir, 'assistant-phone-list-end.png') });
      // the settings list runs its rows' controls to the right edge
      await openView(page, 'settings');
      await page.waitForFunction(() => document.scrollingElement.scrollHeight > window.innerHeight * 1.5, null, { timeout: 30_000 });
      await walk('settings');
      await page.screenshot({ path: join(artifactsDir, 'assistant-phone-settings-end.png') });
      assert.deepEqual(covered, [], 'no reachable control under the button at any scroll position');
      assert.ok(tuckedSeen, 'a control passed under the button somewhere');
      // tucked or not, it opens the assistant
      await page.evaluate(() => window.scrollTo(0, 480));
      await fab.click();
      const panel = page.getByRole('dialog', { name: 'Kestrova AI Assistant' });
      await panel.getByText('Instant help for billing & stock').waitFor();
      await page.keyboard.press('Escape');
      await panel.waitFor({ state: 'detached' });
    },
  },
];
