// Helpers the signed-in window tests put before their page script (lib.sh's with_page_lib):
// reports through the temp folder, waiting for what the user sees, keys typed through the X server
// (lib.sh's type_for_page) and the owner's sign-in on the real login screen.
const KT = (() => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const bytes = (t) => Array.from(new TextEncoder().encode(t));
  const save = (name, value) =>
    I.invoke('plugin:fs|write_file', { path: name, data: bytes(typeof value === 'string' ? value : JSON.stringify(value)), options: temp });
  const read = (name) => I.invoke('plugin:fs|read_text_file', { path: name, options: temp }).then(String, () => null);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const until = async (find, what, ms = 30_000) => {
    for (const end = Date.now() + ms; ; await sleep(100)) {
      const v = await find();
      if (v) return v;
      if (Date.now() > end) throw new Error(`${what} did not appear within ${ms / 1000} s; the page shows: ${(document.body?.innerText ?? '').slice(0, 400)}`);
    }
  };
  const shown = (el) => !!el && el.getClientRects().length > 0;
  const nameOf = (el) => (el.getAttribute('aria-label') || el.textContent || '').trim();
  // A shown, enabled control by its accessible name (a RegExp or the exact text).
  const control = (name, root = document, selector = 'button, [role="button"], [role="tab"], [role="option"]') =>
    [...root.querySelectorAll(selector)].find((b) => (name instanceof RegExp ? name.test(nameOf(b)) : nameOf(b) === name) && shown(b) && !b.disabled) ?? null;
  const field = (label, root = document) => {
    // a label's own words, without the options of a select inside it
    const own = (l) => [...l.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim();
    for (const l of root.querySelectorAll('label')) {
      if (l.textContent.trim() !== label && own(l) !== label) continue;
      const f = l.htmlFor ? document.getElementById(l.htmlFor) : l.querySelector('input, select, textarea');
      if (f) return f;
    }
    return [...root.querySelectorAll('input, select, textarea')].find((f) => f.getAttribute('aria-label') === label) ?? null;
  };
  const region = (name) => [...document.querySelectorAll('section, [role="region"], [role="dialog"]')].find((r) => r.getAttribute('aria-label') === name && shown(r)) ?? null;
  const shows = (text, root = document.body) => !!root && root.innerText.includes(text);
  // Types `value` into `el` key by key through the X server, as a person would.
  // `msPerKey`: 60 as a person types; a few ms as a barcode scanner sends. `then`: a key pressed
  // after, such as 'Return'.
  const type = async (el, value, msPerKey = 60, then = '') => {
    el.focus();
    const n = Number(sessionStorage.getItem('kt-typed') || 0) + 1;
    sessionStorage.setItem('kt-typed', String(n));
    await save(`type-${n}.txt`, value);
    await save(`type-${n}.go`, `${msPerKey} ${then}`.trim());
    await until(() => read(`typed-${n}`), `typing #${n}`, 60_000);
  };
  // Picks `value` in a select as a person choosing from its list would.
  const choose = (select, value) => {
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(select, value);
    select.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const shop = async () => JSON.parse(await until(() => read('shop.json'), 'shop.json'));
  // The owner's e-mail and password typed on the sign-in screen; resolves once the app is open.
  const signIn = async ({ email, password }) => {
    const login = await until(() => document.querySelector('[data-testid="login-screen"]') || document.querySelector('aside[aria-label="Main navigation"]'), 'the sign-in screen', 90_000);
    if (login.matches('[data-testid="login-screen"]')) {
      await type(await until(() => field('Email'), 'the Email field'), email);
      await type(await until(() => field('Password'), 'the Password field'), password);
      (await until(() => control('Login'), 'the Login button')).click();
    }
    return until(() => document.querySelector('aside[aria-label="Main navigation"]'), 'the signed-in app', 90_000);
  };
  const openView = async (label) => {
    (await until(() => control(label, document.querySelector('aside[aria-label="Main navigation"]') ?? document), `the ${label} menu`)).click();
  };
  return { I, save, read, sleep, until, control, field, region, shows, type, choose, shop, signIn, openView };
})();
