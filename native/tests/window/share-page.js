// Run in the real window by the share test: a bill's PDF copied into Downloads the way the phone
// build's save does, and a WhatsApp chat handed to the system opener as the desktop share does.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const save = (value) => I.invoke('plugin:fs|write_file',
    { path: 'share.json', data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: { baseDir: 'Temp' } });
  try {
    const dir = await I.invoke('plugin:path|resolve_directory', { directory: 'AppCache' });
    const sourcePath = await I.invoke('plugin:path|join', { paths: [dir, 'share_1_INV-7.pdf'] });
    await I.invoke('plugin:fs|write_file', { path: sourcePath, data: Array.from(new TextEncoder().encode('%PDF-1.4 bill INV-7')) });
    const saved = await I.invoke('plugin:contactpicker|save_pdf_to_downloads', { payload: { sourcePath, fileName: 'Invoice_INV-7.pdf' } });
    await I.invoke('plugin:opener|open_url', { url: 'whatsapp://send?phone=919876543210&text=Invoice%20INV-7%20%E2%80%94%20PDF%20attached' });
    let refused = '';
    try {
      await I.invoke('plugin:opener|open_url', { url: 'file:///etc/passwd' });
    } catch (e) {
      refused = String(e && e.message || e);
    }
    await save({ saved, refused });
  } catch (e) {
    await save({ failed: String(e && e.message || e) });
  }
  await I.invoke('plugin:process|exit', { code: 0 });
})();
