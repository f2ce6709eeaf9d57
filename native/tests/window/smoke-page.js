// Run in the real window by the smoke test (KESTROVA_SMOKE_SCRIPT): calls commands through the
// bridge and writes what it saw into the temporary folder, which the test then reads.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  // First load: try to take the window to another origin; the shell must bring it back here.
  if (!sessionStorage.getItem('smoke-left')) {
    sessionStorage.setItem('smoke-left', '1');
    location.href = 'kestrova-app://elsewhere/';
    return;
  }
  const bytes = (text) => Array.from(new TextEncoder().encode(text));
  const save = (name, value) => I.invoke('plugin:fs|write_file',
    { path: name, data: bytes(JSON.stringify(value)), options: { baseDir: 'Temp' } });
  const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));

  const forwarded = [];
  const deepLinks = [];
  I.listen('deep-link://new-url', async (e) => {
    deepLinks.push(e);
    await save('smoke-deep-links.json', deepLinks);
  });
  I.listen('kestrova-oauth-forwarded-urls', async (e) => {
    forwarded.push(e);
    await save('smoke-forwarded.json', forwarded);
    // Two second starts, each delivered twice: then the page ends the program.
    if (forwarded.length === 4) {
      setTimeout(() => I.invoke('plugin:process|exit', { code: 7 }), 300);
    }
  });

  const out = { href: location.href, origin: location.origin, hasPublic: !!window.__KESTROVA__, cameBack: true };
  // A frame has no bridge key, so its calls are refused even where it can reach the channel.
  out.frame = await new Promise((resolve) => {
    window.addEventListener('message', (e) => resolve(String(e.data)), { once: true });
    const code = "<script>const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kestrova;" +
      "if (!h) parent.postMessage('no channel', '*'); else h.postMessage(JSON.stringify({ cmd: 'plugin:app|version', args: {} }))" +
      ".then((r) => parent.postMessage(String(r), '*'), (e) => parent.postMessage('rejected ' + e, '*'));</scr" + "ipt>";
    const f = document.createElement('iframe');
    f.src = URL.createObjectURL(new Blob([code], { type: 'text/html' }));
    document.body.appendChild(f);
    setTimeout(() => resolve('timeout'), 5000);
  });
  out.version = await settle(I.invoke('plugin:app|version'));
  out.current = await settle(I.invoke('plugin:deep-link|get_current'));
  out.unknown = await settle(I.invoke('no_such_command', {}));
  out.refused = await settle(I.invoke('plugin:window|set_size', { width: 10, height: 10 }));
  out.share = await settle(I.invoke('plugin:share|share_file', {}));
  out.title = await settle(I.invoke('plugin:window|set_title', { value: 'Kestrova 1.1.7' }));
  out.write = await settle(I.invoke('oauth_pkce_backup_write', { verifier: '  smoke-verifier  ' }));
  out.read = await settle(I.invoke('oauth_pkce_backup_read'));
  out.asyncBad = await settle(I.invoke('kestrova_tcp_probe', { host: '127.0.0.1', port: 'x' }));
  out.outside = await settle(I.invoke('plugin:fs|write_file', { path: '/etc/kestrova-smoke', data: [1] }));
  out.pluginBytes = await settle(I.invoke('plugin:printer|write_data', new Uint8Array([27, 64])));
  out.uuid = crypto.randomUUID();
  out.digest = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', new Uint8Array([97]))).slice(0, 4));
  out.indexedDB = await new Promise((resolve) => {
    const open = indexedDB.open('smoke', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('kv');
    open.onerror = () => resolve('open failed: ' + open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('kv', 'readwrite');
      tx.objectStore('kv').put('stored', 'k');
      tx.oncomplete = () => {
        const get = open.result.transaction('kv').objectStore('kv').get('k');
        get.onsuccess = () => resolve(get.result);
      };
      tx.onerror = () => resolve('write failed: ' + tx.error);
    };
  });
  // Opener: a _blank https link and window.open go to the system browser, the page stays.
  const link = document.createElement('a');
  link.href = 'https://example.com/docs';
  link.target = '_blank';
  link.textContent = 'docs';
  document.body.appendChild(link);
  link.click();
  out.popup = window.open('https://example.org/popup') === null;
  out.stayed = location.href;
  const page = await fetch('/');
  out.page = { status: page.status, type: page.headers.get('content-type'),
    csp: page.headers.get('content-security-policy'), html: (await page.text()).slice(0, 200) };
  await save('smoke-result.json', out);
})().catch((e) => {
  window.__KESTROVA_INTERNALS__.invoke('plugin:fs|write_file', { path: 'smoke-result.json',
    data: Array.from(new TextEncoder().encode(JSON.stringify({ failed: String(e && e.stack || e) }))),
    options: { baseDir: 'Temp' } });
});
