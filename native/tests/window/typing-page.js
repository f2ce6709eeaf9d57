// Run in the real window by the typing test: opens the billing screen as an owner starting offline,
// with one product on the device, puts the cursor in the customer name and tells the test to type.
// The test types through the X server (a person at 70 ms a key, then a scanner at 5 ms a key); the
// page then reports what the field holds and whether the scanned product reached the bill.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const save = (name, value) => I.invoke('plugin:fs|write_file', { path: name, data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: temp });
  const exists = (name) => I.invoke('plugin:fs|read_text_file', { path: name, options: temp }).then(() => true, () => false);
  const until = async (test, ms = 30000) => {
    for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
      const v = await test();
      if (v) return v;
    }
    return null;
  };
  const storeId = '10000000-0000-4000-8000-00000000000b';
  if (!localStorage.getItem('currentUser')) {
    const id = '00000000-0000-4000-8000-0000000000b1';
    const user = {
      id, email: 'meena@shop.example', role: 'owner', permissions: {}, storeId, user_metadata: { full_name: 'Meena Stores' },
      permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [], allowedCompanies: [], allowed_companies: [],
    };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', 'owner');
    localStorage.setItem('cached_permissions', '{}');
    localStorage.setItem('activeStoreId', storeId);
    localStorage.setItem('kestrova_counter_id_asked', '1');
    localStorage.setItem('sb-127-auth-token', JSON.stringify({
      access_token: 'offline.start.token', refresh_token: 'offline-refresh-token', token_type: 'bearer',
      expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, user: { id, email: user.email, aud: 'authenticated' },
    }));
    location.hash = '#billing';
    location.reload();
    return;
  }
  const out = {};
  try {
    if (!sessionStorage.getItem('seeded')) {
      await until(() => document.querySelector('[data-view="billing"]'), 60000);
      // a product written beside the app's own connection is read on the next start
      await new Promise((ok, fail) => {
        const r = indexedDB.open('KestrovaDB');
        r.onerror = () => fail(r.error);
        r.onsuccess = () => {
          const tx = r.result.transaction('products', 'readwrite');
          tx.objectStore('products').put({
            id: '20000000-0000-4000-8000-0000000000t1', storeId, companyId: 'default', name: 'Assam Tea 250g', barcode: '8901000000011',
            sellPrice: 120, buyPrice: 50, qty: 20, gstRate: 0, unit: 'pcs', type: 'product', category: 'General', synced: 1,
          });
          tx.oncomplete = () => { r.result.close(); ok(); };
          tx.onerror = () => fail(tx.error);
        };
      });
      sessionStorage.setItem('seeded', '1');
      location.reload();
      return;
    }
    const name = await until(() => document.querySelector('input[aria-label="Customer name"]'), 60000);
    if (!name) throw new Error(`no customer name field: ${document.body.innerText.slice(0, 300)}`);
    await new Promise((r) => setTimeout(r, 1500));
    name.focus();
    name.click();
    await save('typing-ready.json', { ready: true });
    await until(() => exists('typing-done.json'), 60000);
    const line = await until(() => [...document.querySelectorAll('[aria-label="Item name"]')].find((e) => e.value === 'Assam Tea 250g'), 8000);
    await new Promise((r) => setTimeout(r, 500));
    out.name = name.value;
    out.scanned = !!line;
    out.items = [...document.querySelectorAll('[aria-label="Item name"]')].map((e) => e.value);
  } catch (e) {
    out.failed = String((e && e.stack) || e);
  }
  await save('typing-result.json', out);
})();
