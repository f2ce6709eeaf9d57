// Run in the real window by the force-sync test (after page-lib.js): the owner signs in on the
// sign-in screen against the test's back end, opens Settings → Customer info, syncs with the round
// button, presses "Force Sync Instantly" twice more, and finds the fourth sync of the day refused.
(async () => {
  const out = { steps: [] };
  const step = (s) => out.steps.push(s);
  try {
    // this device was already asked for its counter id
    localStorage.setItem('kestrova_counter_id_asked', '1');
    await KT.signIn(await KT.shop());
    step('signed in');
    await KT.openView('Settings');
    (await KT.until(() => KT.control('Customer info'), 'the Customer info tab', 60_000)).click();
    (await KT.until(() => KT.control('Sync now & open status (upload queue + download latest)'), 'the round sync button')).click();
    const panel = await KT.until(() => KT.region('Sync status'), 'the Sync status panel');
    const log = () => panel.querySelector('ol')?.innerText ?? '';
    await KT.until(() => KT.shows('Sync done (1/3 today)', panel), 'the first sync', 90_000);
    step('1/3');
    for (let n = 2; n <= 3; n++) {
      (await KT.until(() => KT.control('Force Sync Instantly', panel), 'an enabled Force Sync Instantly', 60_000)).click();
      await KT.until(() => KT.shows(`Smart Sync Done — only new changes pulled. (${n}/3 today)`, panel) || /failed/i.test(log()) && log(), `force sync ${n}`, 90_000);
      if (/failed/i.test(log())) throw new Error(`a sync failed: ${log()}`);
      step(`${n}/3`);
    }
    await KT.until(() => KT.shows('Daily limit reached (3/3) — resets at midnight', panel), 'the daily limit');
    const force = [...panel.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Force Sync Instantly');
    out.refused = !!force && force.disabled;
    force?.click();
    await KT.sleep(1000);
    out.log = log();
    out.pushed = (out.log.match(/Pushed -> Inv: \d+, Prod: \d+/g) ?? []).length;
    out.done = (out.log.match(/Smart Sync Done/g) ?? []).length;
    const token = JSON.parse(localStorage.getItem(Object.keys(localStorage).find((k) => /^sb-.*-auth-token$/.test(k)) ?? '') ?? 'null')?.access_token;
    out.signedIn = !!token;
    out.tokenShown = !!token && document.body.innerText.includes(token.slice(-20));
  } catch (e) {
    out.failed = String((e && e.message) || e);
  }
  await KT.save('force-sync.json', out);
})();
