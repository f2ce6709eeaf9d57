// Run in the real window by the frame test: starts the app as a signed-in owner or cashier opening
// it offline (the cached sign-in), then reports the window title and the sidebar's entries.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const who = String(await I.invoke('plugin:fs|read_text_file', { path: 'frame-role.txt', options: temp })).trim();
  if (!localStorage.getItem('currentUser')) {
    const owner = who === 'owner';
    const id = owner ? '00000000-0000-4000-8000-0000000000a1' : '00000000-0000-4000-8000-00000000005a';
    const permissions = owner ? {} : { invoicesCreate: true, posAccess: true, productsView: true, customersView: true };
    const user = {
      id,
      email: owner ? 'asha@shop.example' : 'pos_9812345670@staff.kestrova.invalid',
      role: owner ? 'owner' : 'staff',
      permissions,
      storeId: '10000000-0000-4000-8000-00000000000a',
      user_metadata: { full_name: owner ? 'Asha Traders' : 'Ravi Kumar' },
      permissionScope: 'global',
      allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [],
      allowedCompanies: [], allowed_companies: [],
    };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', user.role);
    localStorage.setItem('cached_permissions', JSON.stringify(permissions));
    // the sign-in the device keeps between starts; the back end is not reachable in this test
    const expires = Math.floor(Date.now() / 1000) + 3600;
    localStorage.setItem('sb-127-auth-token', JSON.stringify({
      access_token: 'offline.start.token', refresh_token: 'offline-refresh-token', token_type: 'bearer',
      expires_in: 3600, expires_at: expires, user: { id, email: user.email, aud: 'authenticated' },
    }));
    location.reload();
    return;
  }
  let aside = null;
  for (let i = 0; i < 300 && !(aside = document.querySelector('aside[aria-label="Main navigation"]')); i++) {
    await new Promise((r) => setTimeout(r, 100));
  }
  await new Promise((r) => setTimeout(r, 500));
  const views = aside
    ? Array.from(aside.querySelectorAll('nav button')).map((b) => b.getAttribute('aria-label') || b.textContent.trim())
    : [];
  const out = { who, title: document.title, views, body: aside ? '' : document.body.innerText.slice(0, 300) };
  const data = Array.from(new TextEncoder().encode(JSON.stringify(out)));
  await I.invoke('plugin:fs|write_file', { path: `frame-${who}.json`, data, options: temp });
})();
