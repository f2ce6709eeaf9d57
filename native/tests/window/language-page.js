// Run in the real window by the language-list test: reports where the language list is drawn,
// so the test can open it with the pointer.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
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
