// Run in the real window by the sign-in test: looks at the sign-in screen the embedded files show,
// as a user would (labels and roles), writes what it saw, then ends the program.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const bytes = (text) => Array.from(new TextEncoder().encode(text));
  const save = (name, value) => I.invoke('plugin:fs|write_file', { path: name, data: bytes(JSON.stringify(value)), options: { baseDir: 'Temp' } });
  const until = async (test, ms = 30000) => {
    for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
      const v = test();
      if (v) return v;
    }
    return null;
  };
  const out = {};
  try {
    const screen = await until(() => document.querySelector('[data-testid="login-screen"]'));
    out.screen = !!screen;
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    out.tabs = tabs.map((t) => [t.textContent.trim(), t.getAttribute('aria-selected')]);
    out.businessLabels = [...document.querySelectorAll('label')].map((l) => l.textContent.trim());
    out.google = [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Continue with Google');
    tabs.find((t) => t.textContent.trim() === 'Staff Login')?.click();
    await until(() => document.querySelector('#staff-phone'));
    out.staffLabels = [...document.querySelectorAll('label')].map((l) => l.textContent.trim());
    out.devtools = await I.invoke('plugin:webview|internal_toggle_devtools', {}).then(() => 'opened', (e) => String(e));
  } catch (e) {
    out.failed = String(e && e.stack || e);
  }
  await save('sign-in-result.json', out);
  setTimeout(() => I.invoke('plugin:process|exit', { code: 0 }), 5000);
})();
