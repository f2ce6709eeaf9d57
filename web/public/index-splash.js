// Splash watchdog: background tabs may not run the application's scripts until they are focused.
// Shows a hint after a while or when the page comes back, and reloads a stuck splash at most once
// per browser session.
(function () {
  var HINT_AFTER_MS = 14000;
  var RELOAD_AFTER_HIDDEN_MS = 1500;
  var RELOAD_KEY = 'kestrova_splash_reload';
  var HINT_TEXT =
    'If this stays here: bring this window to the front. Browsers limit background tabs, so scripts may not load until you focus this tab again.';
  var hiddenAt = null;
  var hintShown = false;

  function splash() {
    return document.getElementById('app-splash');
  }

  function showHint() {
    var box = splash();
    if (!box || hintShown) return;
    hintShown = true;
    var hint = document.createElement('p');
    hint.className = 'kestrova-splash-hint is-visible';
    hint.textContent = HINT_TEXT;
    (box.querySelector('.kestrova-splash-inner') || box).appendChild(hint);
  }

  function reloadedBefore() {
    try {
      return sessionStorage.getItem(RELOAD_KEY) !== null;
    } catch (_e) {
      return true;
    }
  }

  setTimeout(showHint, HINT_AFTER_MS);

  document.addEventListener('visibilitychange', function () {
    if (!splash()) return;
    if (document.visibilityState === 'hidden') {
      hiddenAt = Date.now();
      return;
    }
    showHint();
    var hiddenFor = hiddenAt === null ? 0 : Date.now() - hiddenAt;
    hiddenAt = null;
    if (hiddenFor >= RELOAD_AFTER_HIDDEN_MS && !reloadedBefore()) {
      try {
        sessionStorage.setItem(RELOAD_KEY, '1');
      } catch (_e) {
        return;
      }
      location.reload();
    }
  });
})();
