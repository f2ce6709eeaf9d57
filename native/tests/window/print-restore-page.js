// Run in the real window by the print-restore test: the page makes the receipt queue the default
// as a bill print does, prints raw bytes to it, and closes the program before any restore.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const out = { facilities: window.__KESTROVA__?.platform?.facilities ?? [] };
  try {
    out.was = await I.invoke('set_default_printer', { printerName: 'kestrova-receipt' });
    out.now = await I.invoke('get_default_printer');
    await I.invoke('kestrova_win_print_raw', { printerName: 'kestrova-receipt', data: [0x1b, 0x40, 0x48, 0x69, 0x0a, 0x1d, 0x56, 0x00] });
    out.printed = true;
  } catch (e) {
    out.failed = String(e);
  }
  const data = Array.from(new TextEncoder().encode(JSON.stringify(out)));
  await I.invoke('plugin:fs|write_file', { path: 'print-restore.json', data, options: { baseDir: 'Temp' } });
  await I.invoke('plugin:process|exit', { code: 0 });
})();
