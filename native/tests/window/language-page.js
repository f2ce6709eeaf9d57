// Run in the real window by the language-list test: reports where the language list is drawn,
// so the test can open it with the pointer.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  // the list is on the home screen: start as an owner this device remembers, offline
  if (!localStorage.getItem('currentUser')) {
    const id = '00000000-0000-4000-8000-0000000000a1';
    const user = { id, email: 'asha@shop.example', role: 'owner', permissions: {}, storeId: '10000000-0000-4000-8000-00000000000a', user_metadata: { full_name: 'Asha Traders' } };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', 'owner');
    const expires = Math.floor(Date.now() / 1000) + 3600;
    localStorage.setItem('sb-127-auth-token', JSON.stringify({ access_token: 'offline.start.token', refresh_token: 'offline-refresh-token', token_type: 'bearer', expires_in: 3600, expires_at: expires, user: { id, email: user.email } }));
    location.reload();
    return;
  }
  const bytes = (text) => Array.from(new TextEncoder().encode(text));
  for (let i = 0; i < 300 && !document.getElementById('app-language'); i++) await new Promise((r) => setTimeout(r, 100));
  const select = document.getElementById('app-language');
  const r = select ? select.getBoundingClientRect() : null;
  const out = {
    found: !!select,
    options: select ? Array.from(select.options).map((o) => o.textContent) : [],
    x: r ? Math.round(r.left + r.width / 2) : 0,
    y: r ? Math.round(r.top + r.height / 2) : 0,
  };
  await I.invoke('plugin:fs|write_file', { path: 'language-list.json', data: bytes(JSON.stringify(out)), options: { baseDir: 'Temp' } });
})();
