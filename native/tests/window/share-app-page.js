// Run in the real window by the app-share test: an owner opens the app offline (the kept sign-in)
// with a bill on the device, opens it from the invoices list, and from its WhatsApp share dialog
// uses "Save PDF" and then "WhatsApp — paste text", as a shop without a connection would.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const report = (value) => I.invoke('plugin:fs|write_file',
    { path: 'share-app.json', data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: temp });
  const storeId = '10000000-0000-4000-8000-00000000000a';
  const until = async (find, what, ms = 30_000) => {
    for (let t = 0; t < ms; t += 100) {
      const found = find();
      if (found) return found;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`${what} did not appear`);
  };
  const named = (root, selector, text) => [...root.querySelectorAll(selector)]
    .find((n) => (n.getAttribute('aria-label') || n.textContent || '').trim() === text && !n.disabled);
  const dialog = (name) => document.querySelector(`[role="dialog"][aria-label="${name}"]`);
  try {
    if (!localStorage.getItem('currentUser')) {
      const id = '00000000-0000-4000-8000-0000000000a1';
      const user = {
        id, email: 'asha@shop.example', role: 'owner', permissions: {}, storeId, user_metadata: { full_name: 'Asha Traders' },
        permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [],
        allowedCompanies: [], allowed_companies: [],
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
      location.reload();
      return;
    }
    await until(() => document.querySelector('aside[aria-label="Main navigation"]'), 'the sidebar');
    if (!localStorage.getItem('window-test-bill')) {
      // the bill is written beside the app's own connection, so it is read on the next start
      const now = new Date().toISOString();
      const bill = {
        id: '20000000-0000-4000-8000-000000000201', storeId, companyId: 'default', invoiceNo: 'INV-201', date: now, createdAt: now,
        customerName: 'Meena Stores', customerPhone: '9876543210', category: 'sales', type: 'intra', documentStatus: 'final',
        paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 1600, receivedAmount: 1600, synced: 1,
        items: [{ id: '30000000-0000-4000-8000-000000000001', description: 'Steel Kettle', qty: 2, rate: 800, gstRate: 0, isTaxInclusive: true }],
      };
      await new Promise((ok, fail) => {
        const r = indexedDB.open('KestrovaDB');
        r.onerror = () => fail(r.error);
        r.onsuccess = () => {
          const tx = r.result.transaction('invoices', 'readwrite');
          tx.objectStore('invoices').put(bill);
          tx.oncomplete = () => { r.result.close(); ok(); };
          tx.onerror = () => fail(tx.error);
        };
      });
      localStorage.setItem('window-test-bill', '1');
      location.reload();
      return;
    }
    // asked again until the frame, still starting, follows it
    await until(() => {
      if (document.querySelector('[data-view="invoices"]')) return true;
      window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'invoices' }));
      return false;
    }, 'the invoices list');
    (await until(() => named(document, '[role="cell"], td', 'Meena Stores'), 'the bill in the list')).click();
    const panel = await until(() => dialog('Meena Stores'), 'the customer panel');
    (await until(() => panel.querySelector('[data-bill="INV-201"]') && named(panel.querySelector('[data-bill="INV-201"]'), 'button', 'View'), 'View')).click();
    const viewer = await until(() => dialog('SALES INVOICE'), 'the bill viewer');
    (await until(() => named(viewer, 'button', 'WhatsApp'), 'WhatsApp')).click();
    let chooser = await until(() => dialog('Share invoice'), 'the share dialog');
    (await until(() => named(chooser, 'button', 'Save PDF'), 'Save PDF')).click();
    await until(() => [...document.querySelectorAll('[role="status"], [role="alert"]')].some((n) => /PDF downloaded/i.test(n.textContent)), 'the download toast', 60_000);
    (await until(() => named(viewer, 'button', 'WhatsApp'), 'WhatsApp again')).click();
    chooser = await until(() => dialog('Share invoice'), 'the share dialog again');
    (await until(() => named(chooser, 'button', 'WhatsApp — paste text'), 'WhatsApp — paste text')).click();
    await report({ done: true });
  } catch (e) {
    await report({ failed: String(e && e.message || e), body: document.body.innerText.slice(0, 600) });
  }
})();
