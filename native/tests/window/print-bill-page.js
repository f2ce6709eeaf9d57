// Run in the real window by the print-bill test (after page-lib.js): the owner signs in, bills the
// product with a Hindi name that the shop's cloud holds, pays Cash and presses "Save & Print"; in
// "Select Printer" picks the roll queue as an 80 mm thermal printer and saves it. The test then
// looks at what the queue's device got.
(async () => {
  const out = { steps: [], seconds: [] };
  const started = Date.now();
  const step = (s) => (out.steps.push(s), out.seconds.push(Math.round((Date.now() - started) / 100) / 10));
  const productOnDevice = () => new Promise((ok) => {
    const r = indexedDB.open('KestrovaDB');
    r.onerror = () => ok(false);
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains('products')) return (db.close(), ok(false));
      const q = db.transaction('products').objectStore('products').getAll();
      q.onsuccess = () => (db.close(), ok(q.result.some((p) => p.barcode === 'CHAI-1')));
      q.onerror = () => (db.close(), ok(false));
    };
  });
  try {
    localStorage.setItem('kestrova_counter_id_asked', '1');
    await KT.signIn(await KT.shop());
    step('signed in');
    // the first sync brings the shop's product down
    await KT.until(productOnDevice, 'the product from the cloud', 120_000);
    step('product pulled');
    if (!document.querySelector('[data-view="billing"]')) await KT.openView('New Invoice');
    const scan = await KT.until(() => KT.field('Scan box'), 'the scan box', 60_000);
    await KT.until(() => document.querySelector('[data-testid="invoice-number"]')?.textContent.includes('#'), 'the invoice number', 60_000);
    await KT.type(scan, 'CHAI-1', 8, 'Return');
    await KT.until(() => KT.shows('चाय पत्ती 250g added to bill'), 'the scanned line', 30_000);
    step('billed');
    out.invoiceNumber = document.querySelector('[data-testid="invoice-number"]').textContent.replace(/.*#\s*/, '').trim();
    (await KT.until(() => KT.control('Cash'), 'Cash')).click();
    out.namedBefore = Object.keys(localStorage).filter((k) => (localStorage.getItem(k) ?? '').includes('kestrova-laser'));
    (await KT.until(() => KT.control('Save & Print'), 'Save & Print')).click();
    const picker = await KT.until(() => KT.region('Select Printer'), 'Select Printer', 60_000);
    step('picker');
    await KT.until(() => picker.querySelector('[role="option"]'), 'the printer list', 30_000);
    out.options = [...picker.querySelectorAll('[role="option"]')].map((o) => o.textContent.trim());
    (await KT.until(() => KT.control(/^Counter-POS80/, picker, 'button'), 'the roll queue')).click();
    await KT.until(() => picker.querySelector('[role="option"][aria-selected="true"]')?.textContent.startsWith('Counter-POS80'), 'the roll queue chosen');
    const type = await KT.until(() => KT.field('Printer Type', picker), 'Printer Type');
    out.suggestedType = type.value;
    if (type.value !== 'thermal') KT.choose(type, 'thermal');
    const paper = await KT.until(() => KT.field('Paper Width', picker), 'Paper Width');
    out.suggestedPaper = paper.value;
    if (paper.value !== '80mm') KT.choose(paper, '80mm');
    await KT.save('print-picker.json', {});
    await KT.until(() => KT.read('picker-seen'), 'the picker screenshot', 30_000);
    (await KT.until(() => KT.control('Save Printer', picker), 'Save Printer')).click();
    step('printer saved');
  } catch (e) {
    out.failed = String((e && e.message) || e);
  }
  await KT.save('print-bill.json', out);
})();
