// Run in the real window by the console-dump test: an owner opens the app offline (the kept sign-in),
// the page logs lines that carry the session's tokens and the hub PIN, then Settings → Customer info →
// "Download Console Dump" saves the dump the way a shop would send it to support.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const report = (value) => I.invoke('plugin:fs|write_file',
    { path: 'console-dump.json', data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: temp });
  const secrets = JSON.parse(String(await I.invoke('plugin:fs|read_text_file', { path: 'secrets.json', options: temp })));
  if (!localStorage.getItem('currentUser')) {
    const id = '00000000-0000-4000-8000-0000000000a1';
    const user = {
      id, email: 'asha@shop.example', role: 'owner', permissions: {}, storeId: '10000000-0000-4000-8000-00000000000a',
      user_metadata: { full_name: 'Asha Traders' }, permissionScope: 'global',
      allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [], allowedCompanies: [], allowed_companies: [],
    };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', 'owner');
    localStorage.setItem('cached_permissions', '{}');
    localStorage.setItem('sb-127-auth-token', JSON.stringify({
      access_token: secrets.access, refresh_token: secrets.refresh, token_type: 'bearer',
      expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, user: { id, email: user.email, aud: 'authenticated' },
    }));
    location.reload();
    return;
  }
  const until = async (find, what, ms = 30_000) => {
    for (let t = 0; t < ms; t += 100) {
      const found = find();
      if (found) return found;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`${what} did not appear`);
  };
  const byText = (selector, text) => [...document.querySelectorAll(selector)]
    .find((n) => (n.getAttribute('aria-label') || n.textContent || '').trim() === text && !n.disabled);
  try {
    console.log('[window-test] signed in', { access_token: secrets.access, refresh_token: secrets.refresh });
    console.info(`[window-test] hub paired pin=${secrets.pin}`);
    console.warn(`[window-test] request Authorization: Bearer ${secrets.access}`);
    const aside = await until(() => document.querySelector('aside[aria-label="Main navigation"]'), 'the sidebar');
    (await until(() => byText('aside[aria-label="Main navigation"] nav button', 'Settings'), 'Settings')).click();
    (await until(() => byText('button, [role="tab"]', 'Customer info'), 'the Customer info tab')).click();
    (await until(() => byText('button', 'Download Console Dump'), 'Download Console Dump')).click();
    await report({ clicked: true, sidebar: !!aside });
  } catch (e) {
    await report({ failed: String(e && e.message || e), body: document.body.innerText.slice(0, 400) });
  }
})();
