// Run in the real window by the hub test as the owner starting offline: turns Hub Mode on with a new
// PIN and the shop Wi-Fi, shows the pairing QR code and tells the test the hub's port; then waits for
// a staff device to join and sell, checks the device list and the bill, and removes the device.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const save = (name, value) => I.invoke('plugin:fs|write_file', { path: name, data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: temp });
  const read = (name) => I.invoke('plugin:fs|read_text_file', { path: name, options: temp }).then((t) => JSON.parse(String(t)), () => null);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const until = async (test, ms = 30000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const v = await test();
      if (v) return v;
    }
    return null;
  };
  const byText = (selector, text) => [...document.querySelectorAll(selector)].find((e) => e.textContent.trim() === text);
  const press = async (selector, text) => {
    const el = await until(() => byText(selector, text));
    if (!el) throw new Error(`no ${selector} "${text}": ${document.body.innerText.slice(0, 400)}`);
    el.click();
    return el;
  };
  // as typing would: React sees the field's own value setter and an input event
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const storeId = '10000000-0000-4000-8000-00000000000c';
  if (!localStorage.getItem('currentUser')) {
    const id = '00000000-0000-4000-8000-0000000000c1';
    const user = {
      id, email: 'owner@hub.example', role: 'owner', permissions: {}, storeId, user_metadata: { full_name: 'Hub Owner' },
      permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [], allowedCompanies: [], allowed_companies: [],
    };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', 'owner');
    localStorage.setItem('cached_permissions', '{}');
    localStorage.setItem('activeStoreId', storeId);
    localStorage.setItem('sb-127-auth-token', JSON.stringify({
      access_token: 'offline.start.token', refresh_token: 'offline-refresh-token', token_type: 'bearer',
      expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, user: { id, email: user.email, aud: 'authenticated' },
    }));
    location.hash = '#settings';
    location.reload();
    return;
  }
  const out = {};
  const step = (name) => { out.step = name; };
  try {
    const pin = '24681357';
    step('settings');
    await press('[role="tab"]', 'Devices & Sync');
    const hubSwitch = await until(() => document.querySelector('[role="switch"][aria-label="Hub Mode"]'));
    if (!hubSwitch) throw new Error('no Hub Mode switch');
    step('pin');
    hubSwitch.click();
    const pinField = await until(() => document.querySelector('section[aria-label="Hub Connection PIN"] input'));
    if (!pinField) throw new Error(`no PIN field: ${document.body.innerText.slice(0, 300)}`);
    pinField.focus();
    type(pinField, pin);
    await sleep(300);
    await press('section[aria-label="Hub Connection PIN"] button', 'Save');
    await until(() => !document.querySelector('section[aria-label="Hub Connection PIN"] input'), 10000);

    step('wifi');
    hubSwitch.click();
    const wifiPassword = await until(() => document.querySelector('section[aria-label="Shop Network"] input[type="password"]'), 10000);
    if (wifiPassword) {
      type(document.querySelector('section[aria-label="Shop Network"] input:not([type="password"])'), 'ShopNet');
      type(wifiPassword, 'counter-wifi-1');
      await press('section[aria-label="Shop Network"] button', 'Save');
      await sleep(500);
      hubSwitch.click();
    }
    step('hub on');
    await until(() => hubSwitch.getAttribute('aria-checked') === 'true', 20000);
    if (hubSwitch.getAttribute('aria-checked') !== 'true') throw new Error(`hub did not start: ${document.body.innerText.slice(0, 400)}`);
    step('pairing');
    await press('button', 'Show Pairing QR Code');
    out.qr = !!(await until(() => document.querySelector('img[alt="Pairing QR code"]'), 10000));
    const info = JSON.parse(await I.invoke('get_hub_info'));
    out.port = Number(info.port);
    await save('hub-ready.json', { port: out.port, pin });
    step('waiting for the staff device');
    const sold = await until(() => read('staff-sold.json'), 150000);
    if (!sold) throw new Error('the staff device did not sell');
    document.querySelector('button[aria-label="Close"]')?.click();
    step('device list');
    const list = await until(() => {
      const s = document.querySelector('section[aria-label="Connected Devices"]');
      return s && /Connected Devices \(1\)/.test(s.textContent) ? s : null;
    }, 20000);
    out.devices = list ? list.textContent : document.querySelector('section[aria-label="Connected Devices"]')?.textContent ?? '';
    out.online = /Online/.test(out.devices);
    step('bill');
    out.bill = !!(await until(() => new Promise((ok) => {
      const r = indexedDB.open('KestrovaDB');
      r.onerror = () => ok(false);
      r.onsuccess = () => {
        const q = r.result.transaction('invoices').objectStore('invoices').get(sold.billId);
        q.onsuccess = () => { r.result.close(); ok(!!q.result); };
        q.onerror = () => { r.result.close(); ok(false); };
      };
    }), 20000));
    await save('hub-owner-listed.json', { ok: true });
    step('remove');
    window.confirm = () => true;
    const remove = await until(() => document.querySelector('section[aria-label="Connected Devices"] button[aria-label^="Remove"]'));
    if (!remove) throw new Error('no Remove button');
    remove.click();
    // the removed device tries to come back with its old session: it must stay out
    await sleep(8000);
    byText('section[aria-label="Connected Devices"] button', 'Refresh')?.click();
    await sleep(1000);
    out.after = JSON.parse(await I.invoke('get_hub_info')).devices?.length ?? null;
    out.afterText = document.querySelector('section[aria-label="Connected Devices"]')?.textContent ?? '';
    step('done');
  } catch (e) {
    out.failed = `${(e && e.message) || e} ${(e && e.stack) || ''}`;
    out.text = document.body.innerText.slice(0, 800);
  }
  await save('hub-result.json', out);
})();
